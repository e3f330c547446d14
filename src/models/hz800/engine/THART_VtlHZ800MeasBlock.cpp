/*
 * Stores the sensor temperature with its unit and turns the status and error words into texts. The
 * reply parser feeds the three setters, each of which writes the temperature field together with
 * its secondary value twin and then calls Changed(). The texts are worked out and translated on
 * each call from the mode and error bits, so no text has to be kept in step with the words.
 */
#include "models/hz800/engine/THART_VtlHZ800MeasBlock.h"

#include "models/common/rules/ErrorWordText.h"

#include <QCoreApplication>

#include <cmath>
#include <iterator>

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP marks below: the texts are collected
// under that literal and looked up under this one, and a mismatch would leave them untranslated.
constexpr const char* HZ800BlockContext = "THART_VtlHZ800MeasBlock";

struct THZ800ModeText {
    const char* Long;
    const char* Short;
};

// By the mode bits of the status word (status AND 7); the other status bits (remote mode, simulation)
// leave the mode text alone.
const THZ800ModeText HZ800ModeTexts[] = {
    { QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Pressure"), QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Pres.") },
    { QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Level"), QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Lev") },
    { QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Temperature"),
        QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Temp.") },
};

// The HZ800 shows one text per error bit; the others have none.
const TErrorBitText HZ800ErrorTexts[] = {
    { 0, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Sensor Error"), nullptr },
    { 1, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Memory Error"), nullptr },
    { 2, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Programming Error"), nullptr },
    { 3, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Value out of range"), nullptr },
    { 12, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Parameter Error"), nullptr },
    { 13, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Current Test Error"), nullptr },
    { 14, QT_TRANSLATE_NOOP("THART_VtlHZ800MeasBlock", "Value Error"), nullptr },
};

// The mode is the row index, so the order of HZ800ModeTexts matters. Mode 2 gives the temperature
// row; 3 and above give null, which the callers turn into an empty string.
const THZ800ModeText* ModeRow(uint8_t Mode)
{
    return Mode < std::size(HZ800ModeTexts) ? &HZ800ModeTexts[Mode] : nullptr;
}

} // namespace

QString THART_VtlHZ800MeasBlock::GetModeStateInStr() const
{
    const THZ800ModeText* row = ModeRow(GetModeState());
    return row ? QCoreApplication::translate(HZ800BlockContext, row->Long) : QString();
}

QString THART_VtlHZ800MeasBlock::GetShortModeStateInStr() const
{
    const THZ800ModeText* row = ModeRow(GetModeState());
    return row ? QCoreApplication::translate(HZ800BlockContext, row->Short) : QString();
}

QString THART_VtlHZ800MeasBlock::GetStatusStateInStr() const
{
    // Any set bit leads past "Ok", even one that has no text in the table.
    if (Fes.error == 0)
        return QCoreApplication::translate(HZ800BlockContext, "Ok");
    return GetShortStatusStateInStr();
}

QString THART_VtlHZ800MeasBlock::GetShortStatusStateInStr() const
{
    return ErrorWordShortText(Fes.error, HZ800ErrorTexts, HZ800BlockContext);
}

void THART_VtlHZ800MeasBlock::ClearValues()
{
    // The fields are written directly and not through the setters, so the lines below add no
    // Changed() calls of their own.
    THART_VtlGenericMeasBlock::ClearValues();
    FTempSensorValue = 0;
    FTempSensorValueUnitCode = 0;
    FTempSensorValueUnitStr.clear();
}

QString THART_VtlHZ800MeasBlock::GetSensorTempUnit() const
{
    return TemperatureUnitText(FTempSensorValueUnitCode, FTempSensorValueUnitStr);
}

QString THART_VtlHZ800MeasBlock::TemperatureUnitText(uint8_t Code, const QString& Text)
{
    if (Code == 32)
        return QStringLiteral("°C");
    if (Code == 33)
        return QStringLiteral("°F");
    return Text;
}

void THART_VtlHZ800MeasBlock::SetSensorTemp(float Value)
{
    // A NaN never equals itself, so it is always taken (and notified).
    if (FTempSensorValue == Value && !std::isnan(Value))
        return;
    // The secondary value is written with the temperature, so a change notifies once.
    FTempSensorValue = Value;
    FSV = Value;
    // Evaluated at this moment, so the status and valid state of the same reply have to be set
    // before the temperature, as the command 128 parser does.
    FSVValid = IsMeasValueOk2();
    Changed();
}

void THART_VtlHZ800MeasBlock::SetSensorTempUnitCode(uint8_t Value)
{
    // Only the temperature's own code is compared; the secondary copy simply follows it.
    if (FTempSensorValueUnitCode == Value)
        return;
    FTempSensorValueUnitCode = Value;
    FSVUnitCode = Value;
    Changed();
}

void THART_VtlHZ800MeasBlock::SetSensorTempUnitStr(const QString& Value)
{
    if (FTempSensorValueUnitStr == Value)
        return;
    // The text is stored as given. The "°C" and "°F" forms are chosen only when GetSensorTempUnit
    // is read, so the secondary unit keeps the raw text.
    FTempSensorValueUnitStr = Value;
    FSVUnit = Value;
    Changed();
}
