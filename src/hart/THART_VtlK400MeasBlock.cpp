/*
 * Holds the K400's own measured values beside the inherited ones and turns the error word into
 * status texts. The engine's reply parsers fill it through the setters, which compare before they
 * store so that an unchanged value causes no notification. Both status texts go through one lookup
 * that picks the lowest set error bit, so they name the same error. The level and distance unit is
 * passed on to the SV when the SV follows the level.
 */
#include "hart/THART_VtlK400MeasBlock.h"

#include <QCoreApplication>

namespace {

// Short is shown as it stands, while Long is the source text for the translation, looked up each
// time a status is asked for. Two empty strings mark a bit without text; they are not null, so
// callers can read the first character.
struct TK400ErrorText {
    const char* Short;
    const char* Long;
};

// By error bit 0 to 15; bit 10 has no meaning.
const TK400ErrorText K400ErrorTexts[16] = {
    { "Err2", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "No Echo") },
    { "Err3", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Hardware error (EEPROM communication error)") },
    { "Err16", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Parameter checksum error") },
    { "Err13",
        QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock",
            "Linearization table error: monotonicity error in the input (level) side of the table") },
    { "Err14",
        QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock",
            "Linearization table error: monotonicity error in the output (volume or mass) side of the table") },
    { "Err12",
        QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Linearization error: Less than two items are in the table") },
    { "Err15",
        QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock",
            "Linearization table error: The measured level is greater than the highest level of the table's input "
            "side") },
    { "Err18", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Hardware error (Analogue card failure)") },
    { "Err7",
        QT_TRANSLATE_NOOP(
            "THART_VtlK400MeasBlock", "Sensor or calibration error (Measured value is in the far-blocking zone)") },
    { "Err5",
        QT_TRANSLATE_NOOP(
            "THART_VtlK400MeasBlock", "Sensor or calibration error (Measured value is in the close-end dead-zone)") },
    { "", "" },
    { "Temp. Error", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Temperature sensor error") },
    { "Err4", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Display overflow") },
    { "Relay Error", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Relay error (hardware error)") },
    { "Err17",
        QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock",
            "Incorrect parameter values. Stored parameters are damaged (Automatically corrected internal error)") },
    { "Calibration error", QT_TRANSLATE_NOOP("THART_VtlK400MeasBlock", "Sensor calibration error") },
};

// The row of the lowest set bit, or null for an error word of 0.
const TK400ErrorText* k400ErrorRow(uint16_t Error)
{
    // The shift binds tighter than the mask, so this tests a single bit. For 0x0204 bits 2 and 9
    // are set, and the loop stops at bit 2, "Err16". The position in the table is the bit number,
    // so rows must not be reordered or left out.
    for (int bit = 0; bit < 16; ++bit)
        if (Error >> bit & 1)
            return &K400ErrorTexts[bit];
    return nullptr;
}

// HART unit codes, compared with the code byte that came with the temperature.
constexpr uint8_t CelsiusUnitCode = 32;
constexpr uint8_t FahrenheitUnitCode = 33;

} // namespace

void THART_VtlK400MeasBlock::ClearValues()
{
    THART_VtlGenericMeasBlock::ClearValues();
    ClearK400Values();
}

// Writes the fields directly instead of through the setters, so this part sends no notification of
// its own. A new K400 field must be added here too, or it keeps its old value after a clear.
void THART_VtlK400MeasBlock::ClearK400Values()
{
    FWarningBits = 0;
    FBaseValue = 0;
    FBaseUnit.clear();
    FBaseUnitCode = 0;
    FSensorTemp = 0;
    FSensorTempUnit.clear();
    FSensorTempUnitCode = 0;
    FSensorPercentRange = 0;
    FSensorPercentRangeExt = 0;
    FOutputPercentRangeExt = 0;
}

QString THART_VtlK400MeasBlock::GetStatusStateInStr() const
{
    // Hold is looked at only when the error word is 0; with an error set, the error text alone is
    // returned.
    const TK400ErrorText* row = k400ErrorRow(es().error);
    if (!row) {
        QString text = QCoreApplication::translate("THART_VtlK400MeasBlock", "Ok");
        if (IsHoldState())
            text += QLatin1Char('-') + QCoreApplication::translate("THART_VtlK400MeasBlock", "Hold");
        return text;
    }
    // The row for bit 10 exists but is empty, so 0x0400 gives an empty text rather than "Ok" or a
    // bare arrow.
    if (*row->Long == '\0')
        return {};
    return QString::fromLatin1(row->Short) + QStringLiteral(" -> ")
        + QCoreApplication::translate("THART_VtlK400MeasBlock", row->Long);
}

QString THART_VtlK400MeasBlock::GetShortStatusStateInStr() const
{
    const TK400ErrorText* row = k400ErrorRow(es().error);
    // An empty result means either no error or a bit without text; a caller that must tell them
    // apart needs the error word itself.
    return row ? QString::fromLatin1(row->Short) : QString();
}

void THART_VtlK400MeasBlock::SetWarningBits(uint16_t Value)
{
    if (FWarningBits == Value)
        return;
    FWarningBits = Value;
    Changed();
}

void THART_VtlK400MeasBlock::SetBaseValue(float Value)
{
    StoreFloat(FBaseValue, Value);
}

// Only a changed text can notify; the code is stored on each call, even when the text stays the
// same.
void THART_VtlK400MeasBlock::SetBaseUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    StoreText(FBaseUnit, Unit);
    FBaseUnitCode = Code;
}

void THART_VtlK400MeasBlock::SetSensorTemperature(float Value)
{
    StoreFloat(FSensorTemp, Value);
}

void THART_VtlK400MeasBlock::SetSensorTemperatureUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    StoreText(FSensorTempUnit, Unit);
    FSensorTempUnitCode = Code;
}

// The code takes precedence over the stored text: with code 32 the result is "°C" whatever text
// was set. Other codes, including the 0 left by a clear, fall back to that text.
QString THART_VtlK400MeasBlock::SensorTemperatureUnit() const
{
    if (FSensorTempUnitCode == CelsiusUnitCode)
        return QStringLiteral("°C");
    if (FSensorTempUnitCode == FahrenheitUnitCode)
        return QStringLiteral("°F");
    return FSensorTempUnit;
}

void THART_VtlK400MeasBlock::SetSensorPercentRange(float Value)
{
    StoreFloat(FSensorPercentRange, Value);
}

// Kept apart from the single that the volume reply sets, so a 141 reply does not overwrite the
// finer value of command 128.
void THART_VtlK400MeasBlock::SetSensorPercentRangeExt(uint8_t Value)
{
    StoreByte(FSensorPercentRangeExt, Value);
}

void THART_VtlK400MeasBlock::SetOutputPercentRangeExt(uint8_t Value)
{
    StoreByte(FOutputPercentRangeExt, Value);
}

void THART_VtlK400MeasBlock::SetLEVDISTUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    // Either text differing is enough to set both, which brings them back in step if only one had
    // been changed, and still gives a single notification here.
    if (FLEVUnit != Unit || FDISTUnit != Unit) {
        FLEVUnit = Unit;
        FDISTUnit = Unit;
        Changed();
    }
    FLEVUnitCode = Code;
    FDISTUnitCode = Code;
    // Stands outside the comparison so that the SV also receives a code that changed while the
    // text did not.
    if (FEnabledSetLevValueToSVValue)
        SetSVUnitANDUnitCode(Unit, Code);
}
