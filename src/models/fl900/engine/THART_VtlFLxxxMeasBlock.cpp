/*
 * Holds the temperature and sensor range that the family's replies carry, and puts the FL900's
 * error word into text. The engine's parsers call the setters, which tell observers about a value
 * that differs from the stored one. The status texts are not stored: they are worked out from the
 * current error word at each call, through the one table below.
 */
#include "models/fl900/engine/THART_VtlFLxxxMeasBlock.h"

#include "models/common/rules/ErrorWordText.h"

#include <QCoreApplication>

namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP entries below, or the lookup finds no
// translation and the English text is shown.
constexpr const char* FL900BlockContext = "THART_VtlFL900MeasBlock";

// Bit 10 has no row: it has no text, and as the lowest set bit it hides the higher ones.
const TErrorBitText FL900ErrorTexts[] = {
    { 0, "Err2", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Probe error") },
    { 1, "Err3", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Hardware error (EEPROM communication error)") },
    { 2, "Err16", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Parameter checksum error") },
    { 3, "Err13",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock",
            "Linearization table error: monotonicity error in the input (level) side of the table") },
    { 4, "Err14",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock",
            "Linearization table error: monotonicity error in the output (volume or mass) side of the table") },
    { 5, "Err12",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Linearization error: Less than two items are in the table") },
    { 6, "Err15",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock",
            "Linearization table error: The measured level is greater than the highest level of the table\u2019s "
            "input side") },
    { 7, "Err18", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Hardware error (Analogue card failure)") },
    { 8, "Err7",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Probe or calibration error (Signal is in far dead band)") },
    { 9, "Err5",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Probe or calibration error (Signal is in near dead band)") },
    { 11, "Temp. Error", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Temperature sensor error") },
    { 12, "Err4", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Display overflow") },
    { 13, "Err19", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Relay error (hardware error)") },
    { 14, "Err17",
        QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Parameter consistency error (error corrected automatically)") },
    { 15, "Calibration error", QT_TRANSLATE_NOOP("THART_VtlFL900MeasBlock", "Sensor calibration error") },
};

} // namespace

void THART_VtlFLxxxMeasBlock::ClearValues()
{
    THART_VtlGenericMeasBlock::ClearValues();
    FTempValue = 0;
    FSensPRange = 0;
    FTempUnit.clear();
    FTempUnitCode = 0;
    // True is also the initial value: the cleared temperature of 0 counts as a number until a
    // reply says otherwise.
    FTempValidNotNAN = true;
}

void THART_VtlFLxxxMeasBlock::SetTempValue(float Value)
{
    StoreFloat(FTempValue, Value);
}

void THART_VtlFLxxxMeasBlock::SetTempValidStateNonNAN(bool Valid)
{
    // Returning on an equal value keeps repeated polls with the same validity from notifying
    // observers.
    if (FTempValidNotNAN == Valid)
        return;
    FTempValidNotNAN = Valid;
    Changed();
}

void THART_VtlFLxxxMeasBlock::SetSensPRange(float Value)
{
    StoreFloat(FSensPRange, Value);
}

// Unit and code come from the same reply byte, so they are set together to keep the text matched
// to its code.
void THART_VtlFLxxxMeasBlock::SetTempUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    StoreText(FTempUnit, Unit);
    StoreByte(FTempUnitCode, Code);
}

QString THART_VtlFL900MeasBlock::GetStatusStateInStr() const
{
    // The lowest set bit wins: with bits 4 and 12 set (0x1010) the text is that of Err14, and the
    // display overflow stays unseen until bit 4 clears. With bits 10 and 11 set (0x0C00) the text
    // is empty.
    return ErrorWordText(es().error, FL900ErrorTexts, FL900BlockContext);
}

QString THART_VtlFL900MeasBlock::GetShortStatusStateInStr() const
{
    return ErrorWordShortText(es().error, FL900ErrorTexts, FL900BlockContext);
}
