/*
 * Turns a JSON description into configured simulated devices. LoadConfigFile adds a device to the
 * server for each entry and hands it to ApplyDeviceConfig, which applies the model, then the
 * identity, variables, status and maker keys, and finally the faults. The number and hex readers
 * share one contract: a missing key succeeds and leaves the field as it was, while a bad value
 * sets the error and returns false, which stops the chain. Values go straight into the device, so
 * a failure leaves the settings already read in place.
 */
#include "SimConfig.h"

#include "SimMakerConfig.h"
#include "SimModelHZ800.h"
#include "SimModels.h"
#include "platform/CheckedConvert.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cctype>
#include <optional>

namespace hartsim {

namespace {

// Reads an unsigned number no larger than Max from a JSON number or a decimal or 0x-hex text.
bool ReadNumber(const QJsonObject& Object, const char* Key, uint32_t Max, uint32_t& Out, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    // Stays false for a JSON null, boolean, list or object, since neither branch below runs, and
    // such values end in the range error.
    bool ok = false;
    qint64 number = -1;
    if (value.isDouble()) {
        const double d = value.toDouble();
        const std::optional<qint64> whole = CheckedTrunc<qint64>(d);
        // Comparing with the truncated value rejects fractions: 1.5 truncates to 1, which differs
        // from 1.5, so it is refused, while 2.0 passes as 2.
        ok = whole && *whole >= 0 && d == static_cast<double>(*whole);
        number = whole.value_or(-1);
    } else if (value.isString()) {
        // Base 0 picks the base from the prefix, so "0x97" gives 151. A leading zero means octal:
        // "010" is read as 8.
        number = value.toString().toLongLong(&ok, 0);
    }
    if (!ok || number < 0 || number > Max) {
        Error = QStringLiteral("\"%1\" must be a number from 0 to %2").arg(QLatin1String(Key)).arg(Max);
        return false;
    }
    Out = static_cast<uint32_t>(number);
    return true;
}

// Goes through a uint32_t that starts with the field's present value, so a missing key writes the
// same value back. Max must fit in T, or the cast would cut off high bits of an accepted number.
template <class T> bool ReadField(const QJsonObject& Object, const char* Key, uint32_t Max, T& Field, QString& Error)
{
    uint32_t value = Field;
    if (!ReadNumber(Object, Key, Max, value, Error))
        return false;
    Field = static_cast<T>(value);
    return true;
}

bool ReadFloat(const QJsonObject& Object, const char* Key, float& Field, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    // Unlike ReadNumber this takes no numbers written as text. A number that CheckedSingle turns
    // down gets the same error as a value of the wrong kind.
    const std::optional<float> single = value.isDouble() ? CheckedSingle(value.toDouble()) : std::nullopt;
    if (!single) {
        Error = QStringLiteral("\"%1\" must be a number").arg(QLatin1String(Key));
        return false;
    }
    Field = *single;
    return true;
}

// Cannot fail: a value that is not text is passed over and Field keeps what it had.
void ReadText(const QJsonObject& Object, const char* Key, QString& Field)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isString())
        Field = value.toString();
}

bool ReadHex(const QJsonObject& Object, const char* Key, int MaxBytes, QByteArray& Field, QString& Error)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    // Spaces may separate the bytes, so "12 34" and "1234" give the same two bytes.
    const QByteArray text = value.toString().toLatin1().replace(' ', "");
    const QByteArray bytes = QByteArray::fromHex(text);
    // fromHex skips characters that are not hex digits, so the text has to be checked separately.
    // The cast to uchar matters because isxdigit is undefined for negative values, which Latin-1
    // bytes above 127 may be as char.
    const bool allHex = std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    // The size comparison catches an odd number of digits: "123" decodes to two bytes, and 4 is
    // not 3. The isString test is needed because other kinds convert to an empty text, which would
    // otherwise pass; a real empty string is accepted and clears the field.
    if (!value.isString() || !allHex || bytes.size() * 2 != text.size() || bytes.size() > MaxBytes) {
        Error = QStringLiteral("\"%1\" must be hexadecimal bytes (at most %2)").arg(QLatin1String(Key)).arg(MaxBytes);
        return false;
    }
    Field = bytes;
    return true;
}

bool ReadIdentity(const QJsonObject& o, SimIdentity& id, QString& e)
{
    ReadText(o, "tag", id.Tag);
    ReadText(o, "descriptor", id.Descriptor);
    ReadText(o, "message", id.Message);
    // LongTag is kept as bytes, so it takes a detour through QString for ReadText. Starting from
    // the present tag preserves it when the key is missing; a longer text is cut to 32 bytes
    // without an error.
    QString longTag = QString::fromLatin1(id.LongTag);
    ReadText(o, "longTag", longTag);
    id.LongTag = longTag.toLatin1().left(32);
    // The chain stops at the first bad key, so the error names that one and the fields after it
    // are not read.
    return ReadField(o, "pollingAddress", 63, id.PollingAddress, e)
        && ReadField(o, "hartRevision", 7, id.HARTRevision, e)
        && ReadField(o, "manufacturerId", 0xFFFF, id.ManufacturerID, e)
        && ReadField(o, "deviceType", 0xFFFF, id.DeviceType, e) && ReadField(o, "deviceId", 0xFFFFFF, id.DeviceID, e)
        && ReadField(o, "privateLabel", 0xFFFF, id.PrivateLabel, e)
        && ReadField(o, "requestPreambles", 255, id.RequestPreambles, e)
        && ReadField(o, "responsePreambles", 255, id.ResponsePreambles, e)
        && ReadField(o, "deviceRevision", 255, id.DeviceRevision, e)
        && ReadField(o, "softwareRevision", 255, id.SoftwareRevision, e)
        && ReadField(o, "hardwareRevision", 31, id.HardwareRevision, e)
        && ReadField(o, "physicalSignaling", 7, id.PhysicalSignaling, e) && ReadField(o, "flags", 255, id.Flags, e)
        && ReadField(o, "maxDeviceVariables", 255, id.MaxDeviceVariables, e)
        && ReadField(o, "profile", 255, id.Profile, e)
        && ReadField(o, "finalAssemblyNumber", 0xFFFFFF, id.FinalAssemblyNumber, e)
        && ReadField(o, "day", 31, id.Day, e) && ReadField(o, "month", 12, id.Month, e)
        && ReadField(o, "year", 255, id.Year, e);
}

bool ReadVariables(const QJsonObject& o, const char* Key, QList<SimVariable>& Variables, QString& e)
{
    const QJsonValue value = o.value(QLatin1String(Key));
    if (value.isUndefined())
        return true;
    if (!value.isArray()) {
        e = QStringLiteral("\"%1\" must be a list").arg(QLatin1String(Key));
        return false;
    }
    // Collected apart and assigned only once all entries are read, so a bad entry leaves the old
    // list intact. The new list replaces the old one whole, including its length.
    QList<SimVariable> result;
    for (const QJsonValue& item : value.toArray()) {
        SimVariable v;
        // result.size() is the index of the entry being read. Without a "code" key it keeps the
        // code of the old entry at that position, or 0 beyond the old end: old codes 5 and 6 with
        // three new entries give 5, 6 and 0. The other members start from SimVariable's own
        // defaults.
        v.Code = static_cast<uint8_t>(Variables.size() > result.size() ? Variables[result.size()].Code : 0);
        const QJsonObject vo = item.toObject();
        if (!ReadField(vo, "code", 255, v.Code, e) || !ReadFloat(vo, "value", v.Value, e)
            || !ReadField(vo, "unit", 255, v.UnitCode, e) || !ReadField(vo, "class", 255, v.Class, e)
            || !ReadField(vo, "status", 255, v.Status, e))
            return false;
        result.append(v);
    }
    Variables = result;
    return true;
}

} // namespace

bool ParseFault(const QJsonObject& Object, SimFault& Fault, QString& Error)
{
    // A new fault kind needs an entry here to be usable from JSON. Names are matched with case,
    // and a missing "kind" reads as an empty text that matches none of them.
    static const std::pair<const char*, SimFault::Kind> Kinds[] = {
        { "silence", SimFault::Silence },
        { "badChecksum", SimFault::BadChecksum },
        { "foreignAddress", SimFault::ForeignAddress },
        { "shortByteCount", SimFault::ShortByteCount },
        { "responseCode", SimFault::ResponseCode },
        { "commError", SimFault::CommError },
        { "noise", SimFault::Noise },
        { "garbled", SimFault::Garbled },
        { "cut", SimFault::Cut },
        { "stale", SimFault::Stale },
        { "late", SimFault::Late },
    };
    const QString kind = Object.value(QStringLiteral("kind")).toString();
    bool known = false;
    for (const auto& [name, value] : Kinds)
        if (kind == QLatin1String(name)) {
            Fault.FaultKind = value;
            known = true;
        }
    if (!known) {
        Error = QStringLiteral("unknown fault kind \"%1\"").arg(kind);
        return false;
    }
    // These conversions fall back to the given default for a missing key and also for a value of
    // the wrong kind, so a count written as the text "2" becomes 1 without an error.
    Fault.Count = Object.value(QStringLiteral("count")).toInt(1);
    Fault.Command = Object.value(QStringLiteral("command")).toInt(-1);
    Fault.Value = Object.value(QStringLiteral("value")).toInt(0);
    Fault.KeepData = Object.value(QStringLiteral("keepData")).toBool(false);
    Fault.IntervalMs = Object.value(QStringLiteral("intervalMs")).toInt(300);
    return ReadHex(Object, "bytes", 255, Fault.Bytes, Error)
        && ReadHex(Object, "dataPrefix", 255, Fault.DataPrefix, Error);
}

bool ApplyDeviceConfig(const QJsonObject& o, SimDevice& d, QString& e)
{
    // A device model first, so the keys below can still change what the model set.
    const QString model = o.value(QStringLiteral("model")).toString();
    if (!model.isEmpty()) {
        // Stays empty when the key is absent, which lets ConfigureSimModel tell no choice of type
        // from an explicit 0.
        std::optional<uint16_t> type;
        if (o.contains(QStringLiteral("deviceType"))) {
            uint16_t value = 0;
            if (!ReadField(o, "deviceType", 0xFFFF, value, e))
                return false;
            type = value;
        }
        if (!ConfigureSimModel(d, model, type, e))
            return false;
    }
    // Evaluated left to right, so the maker and HZ800 settings are applied to a device whose
    // identity and variables are already read.
    if (!ReadIdentity(o, d.Identity, e) || !ReadVariables(o, "dynamic", d.Dynamic, e)
        || !ReadVariables(o, "deviceVariables", d.DeviceVariables, e) || !ReadFloat(o, "loopCurrent", d.LoopCurrent, e)
        || !ReadFloat(o, "percentOfRange", d.PercentOfRange, e) || !ReadField(o, "status", 255, d.Status, e)
        || !ReadField(o, "extendedDeviceStatus", 255, d.ExtendedDeviceStatus, e)
        || !ReadField(o, "writeProtect", 255, d.Output.WriteProtect, e)
        || !ReadHex(o, "additionalStatus", 25, d.AdditionalStatus, e) || !ApplyMakerConfig(o, d, e)
        || !ApplyHZ800Config(o, d, e))
        return false;
    // Checked after all the keys, so it holds for the final list whether the model or the JSON
    // supplied it. WriteAssignment likewise handles at most four slots.
    if (d.Dynamic.isEmpty() || d.Dynamic.size() > 4) {
        e = QStringLiteral("\"dynamic\" must hold 1 to 4 variables");
        return false;
    }
    // Added last, so a device whose settings fail gets no faults from this list. A missing
    // "faults" key gives an empty list, and a bad entry stops the loop after the earlier ones were
    // added.
    for (const QJsonValue& item : o.value(QStringLiteral("faults")).toArray()) {
        SimFault fault;
        if (!ParseFault(item.toObject(), fault, e))
            return false;
        d.AddFault(fault);
    }
    return true;
}

bool LoadConfigFile(const QString& FileName, SimServer& Server, QString& Error)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("cannot read %1: %2").arg(FileName, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Covers both a syntax error and valid JSON whose top level is a list.
    if (!document.isObject()) {
        Error = QStringLiteral("%1: not a JSON object (%2)").arg(FileName, parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    Server.ReplyDelayMs = root.value(QStringLiteral("replyDelayMs")).toInt(Server.ReplyDelayMs);
    const QJsonArray devices = root.value(QStringLiteral("devices")).toArray();
    for (int i = 0; i < devices.size(); ++i) {
        // The device joins the server before it is configured, and is filled in place through the
        // reference. When an entry fails, that device and the ones before it remain in the server,
        // so a caller that gets false holds a partly loaded line.
        SimDevice& device = Server.AddDevice();
        if (!ApplyDeviceConfig(devices[i].toObject(), device, Error)) {
            // Puts the file name and the index, counted from 0, in front of the message that
            // ApplyDeviceConfig left in Error.
            Error = QStringLiteral("%1: device %2: %3").arg(FileName).arg(i).arg(Error);
            return false;
        }
    }
    return true;
}

} // namespace hartsim
