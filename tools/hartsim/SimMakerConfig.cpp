/*
 * Reads a device's JSON description into its SimDevice: the motion first, then the fields of its
 * SimMaker. Small typed readers do the work, and each returns false with Error set when a value
 * does not fit. An absent optional key counts as success and leaves the field alone, so a
 * description overrides only what it names. Nothing is rolled back on failure, though the motion
 * and each echo list are built aside and stored whole.
 */
#include "SimMakerConfig.h"

#include "SimDevice.h"
#include "platform/CheckedConvert.h"

#include <QJsonArray>

#include <cmath>
#include <type_traits>

namespace hartsim {

namespace {

// A whole number from 0 to Max, given as a JSON number or a text ("0x1234", "17").
bool MakerConfigNumber(const QJsonValue& Value, const QString& Key, uint32_t Max, uint32_t& Out, QString& Error)
{
    bool ok = false;
    qint64 number = -1;
    if (Value.isDouble()) {
        const double d = Value.toDouble();
        // The range test comes before the cast because converting a double that qint64 cannot hold
        // is undefined. With Max 255, 45.0 passes, while 5.5 fails the floor test and 256 the
        // range.
        ok = d >= 0 && d <= static_cast<double>(Max) && d == std::floor(d);
        number = ok ? static_cast<qint64>(d) : -1;
    } else if (Value.isString()) {
        // Base 0 takes the base from the prefix, so "0x10" gives 16, "17" gives 17 and "017", read
        // as octal, gives 15.
        number = Value.toString().toLongLong(&ok, 0);
    }
    // A value of another kind, null and undefined included, arrives here with ok still false. A
    // caller that passes an absent key's value straight in therefore makes that key mandatory.
    if (!ok || number < 0 || number > Max) {
        Error = QStringLiteral("\"%1\" must be a number from 0 to %2").arg(Key).arg(Max);
        return false;
    }
    Out = static_cast<uint32_t>(number);
    return true;
}

// Max has to fit T, since the cast to T checks nothing itself. JSON null is not undefined, so it
// is refused rather than treated as an absent key.
template <class T>
bool MakerConfigField(const QJsonObject& Object, const char* Key, uint32_t Max, T& Field, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    uint32_t number = 0;
    if (!MakerConfigNumber(value, QLatin1String(Key), Max, number, Error))
        return false;
    Field = static_cast<T>(number);
    return true;
}

// Unlike the whole-number fields, a text is refused here, even one that spells a number.
template <class T> bool MakerConfigFloat(const QJsonObject& Object, const char* Key, T& Field, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    // A single takes only what it can hold.
    const bool fits = value.isDouble()
        && (std::is_same_v<T, float> ? CheckedSingle(value.toDouble()).has_value() : std::isfinite(value.toDouble()));
    if (!fits) {
        Error = QStringLiteral("\"%1\" must be a number").arg(QLatin1String(Key));
        return false;
    }
    Field = static_cast<T>(value.toDouble());
    return true;
}

bool MakerConfigBool(const QJsonObject& Object, const char* Key, bool& Field, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    if (!value.isBool()) {
        Error = QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(Key));
        return false;
    }
    Field = value.toBool();
    return true;
}

// Present tells an absent key from an empty list, as Out is empty in both cases.
bool MakerConfigArray(const QJsonObject& Object, const char* Key, QJsonArray& Out, bool& Present, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    Present = !value.isUndefined();
    if (!Present)
        return true;
    if (!value.isArray()) {
        Error = QStringLiteral("\"%1\" must be a list").arg(QLatin1String(Key));
        return false;
    }
    Out = value.toArray();
    return true;
}

bool MakerConfigParams(const QJsonObject& Maker, SimMaker& M, QString& Error)
{
    QJsonArray params;
    bool present = false;
    if (!MakerConfigArray(Maker, "params", params, present, Error))
        return false;
    for (const QJsonValue& item : params) {
        const QJsonObject p = item.toObject();
        uint32_t number = 0;
        // The number is required: an item without it, or one that is no object and so becomes an
        // empty one, stops here. The limit ParamCount - 1 keeps the indexing below in bounds.
        if (!MakerConfigNumber(
                p.value(QStringLiteral("number")), QStringLiteral("number"), SimMaker::ParamCount - 1, number, Error))
            return false;
        // The entry is changed in place, so keys the item omits keep their earlier values, and a
        // repeated number builds on the item before it.
        SimMakerParam& param = M.Params[number];
        if (!MakerConfigFloat(p, "value", param.Value, Error)
            || !MakerConfigField(p, "attribute", 255, param.Attribute, Error)
            || !MakerConfigField(p, "unit", 255, param.UnitCode, Error))
            return false;
        // A raw 32-bit pattern for the value in replies, which can express what a JSON number
        // cannot, such as the NaN 0x7FC00000.
        if (const QJsonValue bits = p.value(QStringLiteral("bits")); !bits.isUndefined()) {
            uint32_t pattern = 0;
            if (!MakerConfigNumber(bits, QStringLiteral("bits"), 0xFFFFFFFFu, pattern, Error))
                return false;
            M.ParamBits[number] = pattern;
        }
        // Reached only once the whole item has passed. With value 5.5 and attribute 300, Params
        // already holds 5.5 while the default stays as it was. The pattern from "bits" is not part
        // of the default.
        M.DefaultParams[number] = param;
    }
    return true;
}

// An absent key keeps the present echoes, whereas an empty list clears them. Echoes is assigned
// after the last item has passed, so a bad item leaves the old list intact.
bool MakerConfigEchoes(const QJsonObject& Maker, const char* Key, QList<SimEcho>& Echoes, QString& Error)
{
    QJsonArray items;
    bool present = false;
    if (!MakerConfigArray(Maker, Key, items, present, Error))
        return false;
    if (!present)
        return true;
    QList<SimEcho> echoes;
    for (const QJsonValue& item : items) {
        SimEcho echo;
        const QJsonObject o = item.toObject();
        if (!MakerConfigFloat(o, "distance", echo.Distance, Error)
            || !MakerConfigFloat(o, "amplitude", echo.Amplitude, Error))
            return false;
        echoes.append(echo);
    }
    Echoes = echoes;
    return true;
}

// Curve i of the list is what command 144 serves as table 4 + i. Curves are stored one by one, so
// those ahead of a bad sample stay replaced, and those past the end of a shorter list are
// untouched.
bool MakerConfigSamples(const QJsonObject& Maker, SimMaker& M, QString& Error)
{
    QJsonArray curves;
    bool present = false;
    if (!MakerConfigArray(Maker, "echoSamples", curves, present, Error))
        return false;
    if (curves.size() > static_cast<qsizetype>(M.EchoSamples.size())) {
        Error = QStringLiteral("\"echoSamples\" holds at most %1 curves").arg(M.EchoSamples.size());
        return false;
    }
    for (qsizetype curve = 0; curve < curves.size(); ++curve) {
        QList<uint16_t> samples;
        for (const QJsonValue& value : curves[curve].toArray()) {
            uint32_t sample = 0;
            // 4095 is the largest 12-bit value, and the page packing keeps just 12 bits of a
            // sample: the pair 220, 4095 goes out as DC F0 FF.
            if (!MakerConfigNumber(value, QStringLiteral("echoSamples"), 4095, sample, Error))
                return false;
            samples.append(static_cast<uint16_t>(sample));
        }
        M.EchoSamples[static_cast<size_t>(curve)] = samples;
    }
    return true;
}

// Once "motion" is present its kind is mandatory: a missing kind, or a motion that is no object,
// reads as an empty text and ends in the unknown-kind error.
bool MakerConfigMotion(const QJsonObject& Object, SimMotion& Motion, QString& Error)
{
    const QJsonValue value = Object.value(QStringLiteral("motion"));
    if (value.isUndefined())
        return true;
    const QJsonObject o = value.toObject();
    const QString kind = o.value(QStringLiteral("kind")).toString();
    // Starting from the current motion lets min, max and periodS be omitted, and working on a copy
    // keeps the device's motion whole if a later key fails.
    SimMotion motion = Motion;
    if (kind == QLatin1String("ramp"))
        motion.MotionKind = SimMotion::Ramp;
    else if (kind == QLatin1String("sine"))
        motion.MotionKind = SimMotion::Sine;
    else if (kind == QLatin1String("none"))
        motion.MotionKind = SimMotion::None;
    else {
        Error = QStringLiteral("unknown motion kind \"%1\" (ramp, sine or none)").arg(kind);
        return false;
    }
    if (!MakerConfigFloat(o, "min", motion.Minimum, Error) || !MakerConfigFloat(o, "max", motion.Maximum, Error)
        || !MakerConfigFloat(o, "periodS", motion.PeriodS, Error))
        return false;
    // Tests the merged period, whether given here or kept from before, and does so for every kind,
    // "none" included.
    if (!(motion.PeriodS > 0)) {
        Error = QStringLiteral("\"periodS\" must be above 0");
        return false;
    }
    Motion = motion;
    return true;
}

} // namespace

bool ApplyMakerConfig(const QJsonObject& Object, SimDevice& Device, QString& Error)
{
    if (!MakerConfigMotion(Object, Device.Motion, Error))
        return false;
    const QJsonValue value = Object.value(QStringLiteral("maker"));
    if (value.isUndefined())
        return true;
    if (!value.isObject()) {
        Error = QStringLiteral("\"maker\" must be an object");
        return false;
    }
    const QJsonObject maker = value.toObject();
    SimMaker& M = Device.Maker;
    // The chain runs left to right and stops at the first failure, so Error names the first bad
    // key in this order, not in the JSON's. Fields ahead of it keep their new values.
    return MakerConfigParams(maker, M, Error) && MakerConfigField(maker, "errorWord", 0xFFFF, M.ErrorWord, Error)
        && MakerConfigField(maker, "statusWord", 0xFFFF, M.StatusWord, Error)
        && MakerConfigField(maker, "password", 0xFFFF, M.Password, Error)
        && MakerConfigBool(maker, "userLock", M.UserLock, Error)
        && MakerConfigFloat(maker, "levelPercent", M.LevelPercent, Error)
        && MakerConfigField(maker, "totalizerUnit", 255, M.TotalizerUnit, Error)
        && MakerConfigFloat(maker, "tot1", M.TOT1, Error) && MakerConfigFloat(maker, "tot2", M.TOT2, Error)
        && MakerConfigEchoes(maker, "echoList", M.EchoList, Error)
        && MakerConfigField(maker, "echoUnit", 255, M.EchoUnit, Error)
        && MakerConfigField(maker, "echoSelectedPeak", 255, M.EchoSelectedPeak, Error)
        && MakerConfigEchoes(maker, "echoMap", M.EchoMap, Error) && MakerConfigSamples(maker, M, Error);
}

} // namespace hartsim
