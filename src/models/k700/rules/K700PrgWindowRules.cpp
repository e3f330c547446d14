/*
 * Interprets raw parameter values, security levels, unit codes and transfer results for the
 * programming window. Each function answers from its arguments and constant tables alone, and
 * where a value cannot be read or converted it mostly returns an empty optional, which the caller
 * has to test. Hexadecimal parameters and the firmware version share one digit helper. The two
 * software text functions work on the same label, each replacing its own part and leaving the
 * other's.
 */
#include "models/k700/rules/K700PrgWindowRules.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The number after "=" in each caption repeats the mode beside it, so both must be changed
// together. The modes with true in the last field are the ones K700FactoryResetQuestion has a
// question for.
constexpr std::array K700ResetModeRows {
    TK700FactoryResetMode { QT_TRANSLATE_NOOP("K700PrgWindowRules", "Restart=0"), 0, false },
    TK700FactoryResetMode { QT_TRANSLATE_NOOP("K700PrgWindowRules", "Clear User Lock, Restart=1"), 1, false },
    TK700FactoryResetMode {
        QT_TRANSLATE_NOOP("K700PrgWindowRules", "Clear User Lock, Load Defaults, Restart=2"), 2, false },
    TK700FactoryResetMode { QT_TRANSLATE_NOOP("K700PrgWindowRules", "P98=Default HWID, Reinit=3"), 3, false },
    TK700FactoryResetMode { QT_TRANSLATE_NOOP("K700PrgWindowRules", "Reset Calibration Data=4"), 4, false },
    TK700FactoryResetMode { QT_TRANSLATE_NOOP("K700PrgWindowRules", "Overwrite USR Threshold with CAL=10"), 10, true },
    TK700FactoryResetMode {
        QT_TRANSLATE_NOOP("K700PrgWindowRules", "Reset CAL and USR Threshold to FW defaults=11"), 11, true },
    TK700FactoryResetMode { QT_TRANSLATE_NOOP("K700PrgWindowRules", "Full Factory Reset=85"), 85, true },
};

// 245 and 246 are a million times the units 41 and 40, and K700MakerUnitConversion converts them
// by way of those two.
constexpr uint16_t K700Litres = 41;
constexpr uint16_t K700Gallons = 40;
constexpr uint16_t K700MillionLitres = 245;
constexpr uint16_t K700MillionGallons = 246;
constexpr uint16_t K700MetresPerHour = 120;
constexpr uint16_t K700FeetPerHour = 243;
constexpr double K700Million = 1000000.0;

// The digits of a whole number from 0 to 16 digits long, written in the given base.
std::optional<QString> K700DigitsOf(double aValue, int aBase, int aWidth)
{
    if (!std::isfinite(aValue))
        return std::nullopt;
    const double whole = std::trunc(aValue);
    // The limit is 2^53 - 1, up to which a double holds every whole number exactly; beyond it the
    // low digits could be wrong.
    if (whole < 0 || whole > 9007199254740991.0)
        return std::nullopt;
    // The width only pads and never cuts, so a longer number keeps all its digits.
    return QString::number(static_cast<qulonglong>(whole), aBase).rightJustified(aWidth, u'0');
}

} // namespace

TUserTypeAccessLevel K700AccessLevelOf(uint8_t aUserSecurityLevel)
{
    // The tests rise, so each needs only its upper limit: 0 to 50, 51 to 118, 119 to 126, and 127
    // to 255 for the service user.
    if (aUserSecurityLevel <= 50)
        return TUserTypeAccessLevel::uALev_NUser;
    if (aUserSecurityLevel <= 118)
        return TUserTypeAccessLevel::uALev_SUser;
    if (aUserSecurityLevel <= 126)
        return TUserTypeAccessLevel::uALev_CalUser;
    return TUserTypeAccessLevel::uALev_ServiceUser;
}

bool K700FactoryResetEnabled(uint8_t aUserSecurityLevel)
{
    // 127 is where K700AccessLevelOf starts the service user, so the two limits must stay in step.
    return aUserSecurityLevel >= 127;
}

bool K700ThresholdSetKnown(bool aReadFromDevice, bool aEditsHeld)
{
    return aReadFromDevice || aEditsHeld;
}

std::span<const TK700FactoryResetMode> K700FactoryResetModes()
{
    return K700ResetModeRows;
}

QString K700FactoryResetQuestion(uint8_t aMode)
{
    switch (aMode) {
    case 10:
        return QCoreApplication::translate("K700PrgWindowRules",
            "The user threshold settings of the device will be overwritten with the calibration threshold "
            "settings. Continue?");
    case 11:
        return QCoreApplication::translate("K700PrgWindowRules",
            "The calibration and user threshold settings of the device will be reset to the firmware "
            "defaults. Continue?");
    case 85:
        return QCoreApplication::translate(
            "K700PrgWindowRules", "Every setting of the device will be reset to its factory state. Continue?");
    default:
        return {};
    }
}

std::span<const TK700FlowPageRow> K700FlowPageRows()
{
    static constexpr TK700FlowPageRow rows[] = { { 340, 40 }, { 341, 41 }, { 342, 42 } };
    return rows;
}

std::optional<int> K700FlowMethodOfP40(double aP40)
{
    if (!std::isfinite(aP40) || aP40 < 0)
        return std::nullopt;
    // Only the last three digits are the method: 1021 gives 21 and 2121 gives 121. The remainder
    // is below 1000, so the cast to int cannot overflow.
    return static_cast<int>(std::fmod(std::trunc(aP40), 1000.0));
}

std::optional<int64_t> K700HexParameterAsDecimal(double aRawValue)
{
    // The value is written in hexadecimal and those digits are read back as decimal: 4660 is
    // 0x1234 and gives 1234. A digit from a to f makes the reading fail, so 26 (0x1A) gives no
    // value.
    const std::optional<QString> digits = K700DigitsOf(aRawValue, 16, 16);
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = digits->toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

std::optional<double> K700DecimalAsHexParameter(double aShownValue)
{
    // A fraction is refused here, not cut off, as the shown number must be a whole row of digits.
    if (!std::isfinite(aShownValue) || aShownValue != std::trunc(aShownValue) || aShownValue < 0
        || aShownValue > 9999999999999999.0)
        return std::nullopt;
    bool ok = false;
    // The way back from K700HexParameterAsDecimal: the decimal digits 1234 are read as hexadecimal
    // and give 4660.
    const qulonglong value = QString::number(static_cast<qulonglong>(aShownValue)).toULongLong(&ok, 16);
    return ok ? std::optional<double>(static_cast<double>(value)) : std::nullopt;
}

std::optional<double> K700FirmwareVersionOf(double aDependentValue, bool aHexAttribute)
{
    // Eight digits are needed because the parts are taken by position: index 5, then 6 and 7. A
    // longer number would shift them and is refused. Both 515 (0x203) with the attribute and 203
    // without it become "00000203", so a is 2, b is 3 and the result is 203.
    const std::optional<QString> digits = K700DigitsOf(aDependentValue, aHexAttribute ? 16 : 10, 8);
    if (!digits || digits->size() != 8)
        return std::nullopt;
    bool okA = false;
    bool okB = false;
    const int a = digits->mid(5, 1).toInt(&okA, 10);
    const int b = digits->mid(6, 2).toInt(&okB, 10);
    if (!okA || !okB)
        return std::nullopt;
    // (a + b / 100) x 100, formed without the fraction so that 2.03 gives exactly 203.
    return a * 100.0 + b;
}

std::optional<double> K700MakerUnitConversion(
    double aValue, uint16_t aFromCode, uint16_t aToCode, const TK700UnitConvert& Convert)
{
    // The caller's value and codes stay untouched beside these working copies, because the
    // velocity table at the end needs the originals.
    double source = aValue;
    uint16_t from = aFromCode;
    if (aFromCode == K700MillionLitres) {
        from = K700Litres;
        source *= K700Million;
    } else if (aFromCode == K700MillionGallons) {
        from = K700Gallons;
        source *= K700Million;
    }
    uint16_t to = aToCode;
    if (aToCode == K700MillionLitres)
        to = K700Litres;
    else if (aToCode == K700MillionGallons)
        to = K700Gallons;
    double result = 0;
    // The converter sees only the base units. From 245, a value of 2 goes in as 2000000 of code
    // 41; towards 245 the result is divided by a million again.
    if (Convert && Convert(source, from, to, result)) {
        if (aToCode == K700MillionLitres || aToCode == K700MillionGallons)
            result /= K700Million;
        return result;
    }
    // Velocities: the converter knows neither maker code.
    struct TSpeedPair {
        uint16_t From;
        uint16_t To;
        double (*Apply)(double);
    };
    // Metres become feet by way of inches: 1 / 0.0254 / 12 is about 3.2808. Equal codes have rows
    // too, so that an unchanged unit returns its value and not an empty result.
    static constexpr TSpeedPair speedPairs[] = {
        { K700MetresPerHour, K700MetresPerHour, [](double v) { return v; } },
        { K700MetresPerHour, K700FeetPerHour, [](double v) { return v / 0.0254 / 12; } },
        { K700FeetPerHour, K700MetresPerHour, [](double v) { return v / 0.0032808 / 1000; } },
        { K700FeetPerHour, K700FeetPerHour, [](double v) { return v; } },
    };
    for (const TSpeedPair& pair : speedPairs)
        if (pair.From == aFromCode && pair.To == aToCode)
            return pair.Apply(aValue);
    return std::nullopt;
}

bool K700RelayPresentByHardwareDigit(int aSecondDigitFromRight)
{
    return aSecondDigitFromRight == 1 || aSecondDigitFromRight == 3 || aSecondDigitFromRight == 5;
}

bool K700RelayPresentByHardwareCode(double aHardwareCode)
{
    if (!std::isfinite(aHardwareCode) || aHardwareCode < 0)
        return false;
    // The cap keeps the cast within the range of int64_t. The tens digit is then picked out: 1234
    // / 10 is 123, its last digit is 3, and a relay is present.
    const auto code = static_cast<int64_t>(std::trunc(std::min(aHardwareCode, 1e15)));
    return K700RelayPresentByHardwareDigit(static_cast<int>((code / 10) % 10));
}

bool K700TableUnitHolds(THARTValueUnitClassType aClass, std::optional<double> aP00, std::optional<double> aP02)
{
    using C = THARTValueUnitClassType;
    // Drops the places below aPlace, then keeps one digit: for 1230 and place 100 this is 12, then
    // 2.
    const auto digit = [](double aValue, int aPlace) {
        return static_cast<int>(static_cast<int64_t>(std::trunc(aValue)) / aPlace % 10);
    };
    const bool p00Read = aP00 && std::isfinite(*aP00) && *aP00 >= 0 && *aP00 < 1e9;
    // The calculation systems whose units are the metric ones (1 and 3 are the imperial ones).
    const int system = p00Read ? digit(*aP00, 100) : -1;
    // An unread P00 gives system -1, so metric is false. The cases below test metric or p00Read
    // before they dereference aP00, and that order must be kept.
    const bool metric = system == 0 || system == 2 || system == 4 || system == 5;
    switch (aClass) {
    case C::hvucType_Time:
    case C::hvucType_ElectronicPotencial:
    case C::hvucType_ElectronicCurrent:
    case C::hvucType_Resistance:
        return true;
    case C::hvucType_Temperature:
        // With P00 = 1200 the thousands digit is 1, so temperature does not hold, while system 2
        // is metric and the tens digit 0 lets length hold.
        return p00Read && digit(*aP00, 1000) == 0;
    case C::hvucType_Length:
        return metric && digit(*aP00, 10) == 0;
    case C::hvucType_Velocity:
    case C::hvucType_MassPerVolume:
        return metric;
    case C::hvucType_Volume:
    case C::hvucType_VolumetricFlow:
    case C::hvucType_Mass:
    case C::hvucType_MassFlow:
        // P02 only has to have been read; its value is not looked at.
        return metric && aP02.has_value();
    default:
        return p00Read;
    }
}

TK700RowConversion K700ConvertTableRow(double aOldValue, bool aConverted, double aConvertedValue)
{
    // A conversion that failed or gave no finite number keeps the old value, and the second field
    // tells the caller so.
    if (!aConverted || !std::isfinite(aConvertedValue))
        return { aOldValue, true };
    return { aConvertedValue, false };
}

std::optional<int> K700VMTEndMarkerRow(const QList<TVMTCheckPair>& aFilledPairs)
{
    // The last filled pair is left out on purpose of the bound: a (0, 0) there has no row after it
    // to be refused. The result is the pair's row in the list, not its index here, as the two can
    // differ.
    for (qsizetype i = 0; i + 1 < aFilledPairs.size(); ++i)
        if (aFilledPairs[i].Input == 0 && aFilledPairs[i].Output == 0)
            return aFilledPairs[i].ListRow;
    return std::nullopt;
}

QString K700VMTEndMarkerMessage(int aRow)
{
    // One arg call fills both places of %1.
    return QCoreApplication::translate("K700PrgWindowRules",
        "Row %1 of the table is the pair (0, 0), which the device takes for the end of its table: it would "
        "refuse every row after it.\r\nPlease give row %1 an input value above 0!")
        .arg(aRow);
}

bool K700RefusedWriteIsFinal(
    TSystemStatus aState, THART_FRAMERROR aFrameError, const THART_ResponsesCode_ErrorStatus& aCodes)
{
    using S = TSystemStatus;
    // Only the states that send data count; a refused read is never final.
    const bool write = aState == S::sys_stat_SendParams || aState == S::sys_stat_SendVMT
        || aState == S::sys_stat_SendSettings || aState == S::sys_stat_SendCalData;
    // A busy device may take the same write later; a garbled reply or a communication error says nothing
    // about the write.
    return write && aFrameError == THART_FRAMERROR::hferr_NONE && aCodes.Com_Error == 0 && aCodes.ResponsesCMD != 0
        && aCodes.ResponsesCMD != HARTBusyResponseCode;
}

TK700TransferEndMarks K700TransferEndMarksOf(int aWParam)
{
    TK700TransferEndMarks marks;
    // 2 marks everything saved, 1 only the items that were read. Any other value returns the marks
    // at their defaults.
    if (aWParam == 2) {
        marks.ClearNewChecksFirst = true;
        marks.MarkAllSaved = true;
        marks.ClearChangedFlag = true;
    } else if (aWParam == 1) {
        marks.MarkReadItemsSaved = true;
        marks.ClearChangedFlag = true;
    }
    return marks;
}

QString K700SoftwareTextWithCoProc(const QString& aCurrentText, std::optional<double> aP95)
{
    QString shortText;
    if (aP95 && std::isfinite(*aP95)) {
        // Clamping to 9999 keeps the number within four digits, from which the first two are
        // shown: 1234 gives "1.2", and 123 becomes "0123" and gives "0.1". Without a usable P95
        // the brackets stay empty.
        const double rounded = std::round(std::clamp(*aP95, 0.0, 9999.0));
        const QString digits = QString::number(static_cast<int>(rounded)).rightJustified(4, u'0');
        shortText = digits.left(1) + u'.' + digits.mid(1, 1);
    }
    // The text before " (" belongs to K700SoftwareTextWithMain and is carried over unchanged.
    const qsizetype bracket = aCurrentText.indexOf(QLatin1String(" ("));
    const QString head = bracket < 0 ? QString() : aCurrentText.left(bracket);
    return head + QStringLiteral(" (") + shortText + u')';
}

QString K700SoftwareTextWithMain(const QString& aCurrentText, int aSpecVer, int aMajorVer, int aMinorVer)
{
    const QString version = QStringLiteral("%1:%2.%3").arg(aSpecVer).arg(aMajorVer).arg(aMinorVer, 2, 10, QChar(u'0'));
    const qsizetype bracket = aCurrentText.indexOf(QLatin1String(" ("));
    // The bracket part is kept, or added empty, so the two functions may run in either order: 1,
    // 2, 3 and a P95 of 1234 end as "1:2.03 (1.2)" both ways.
    return bracket < 0 ? version + QStringLiteral(" ()") : version + aCurrentText.mid(bracket);
}
