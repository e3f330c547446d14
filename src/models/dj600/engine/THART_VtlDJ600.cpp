/*
 * Adapts the Dx600 engine to the DJ600 in two places. The engine appends the polled parameters to
 * the measuring batch, and it allocates a measuring block of its own, whose overrides turn the
 * error word into text through one table of bits.
 */
#include "models/dj600/engine/THART_VtlDJ600.h"

#include "hart/TPollingParameterHolder.h"
#include "models/common/rules/ErrorWordText.h"

#include <QCoreApplication>

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP entries below, since translations are
// extracted under that literal and looked up under this one.
constexpr const char* DJ600BlockContext = "THART_VtlDJ600MeasBlock";

// Each row holds a bit number, a short text and a long text. Only the long texts are marked for
// translation. The number is written out, so it, and not the row's position, ties a text to its
// bit: bit 3 is "Err13".
const TErrorBitText DJ600ErrorTexts[] = {
    { 0, "No Echo (Err2)",
        QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Echo loss (No echo received (no reflection))") },
    { 1, "Err3", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Hardware error (EEPROM communication error)") },
    { 2, "Err16", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "The checksum of the program in the EEPROM is wrong") },
    { 3, "Err13",
        QT_TRANSLATE_NOOP(
            "THART_VtlDJ600MeasBlock", "Linearisation table error: there are two same L(i) data in the table") },
    { 4, "Err14",
        QT_TRANSLATE_NOOP(
            "THART_VtlDJ600MeasBlock", "Linearisation table error: the r(i) values are not monotone increasing") },
    { 5, "Err12",
        QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock",
            "Linearisation table error: L(1) and L(2) are both zero (no valid data-pairs)") },
    { 6, "Err15",
        QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock",
            "Linearisation table error: measured Level is higher than the last Volume or Flow data-pair") },
    { 7, "Err18", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Hardware failure (failure of the master PCB)") },
    { 8, "Err7",
        QT_TRANSLATE_NOOP(
            "THART_VtlDJ600MeasBlock", "No signal received within the measuring range specified in P04 and P05") },
    { 9, "Err5",
        QT_TRANSLATE_NOOP(
            "THART_VtlDJ600MeasBlock", "Sensor error or improper installation/mounting, level in the dead band") },
    { 10, "Sub0", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Sub0") },
    { 11, "Pt. Err", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Break in the temperature sensor circuit") },
    { 12, "Err4", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Display overflow") },
    { 13, "Err19", QT_TRANSLATE_NOOP("THART_VtlDJ600MeasBlock", "Range adjustment failure") },
};

} // namespace

THART_VtlDJ600::THART_VtlDJ600(TComponent* AOwner)
    : THART_VtlDx600(AOwner)
{
    SetUpEchoModelPolling();
}

void THART_VtlDJ600::AllocMeasBlock()
{
    // Puts the DJ600 block in the base engine's member, so that status queries made through the
    // base type reach the overrides below.
    FMeasBlock.reset(new THART_VtlDJ600MeasBlock());
}

void THART_VtlDJ600::PrepareMeasBatch()
{
    // The base call comes first so that the measured-value commands stand in the batch ahead of
    // the polled parameters.
    THART_VtlDx600::PrepareMeasBatch();
    AddBatchTo_ReadPollingParametersIfEnabledRead();
}

QString THART_VtlDJ600MeasBlock::GetStatusStateInStr() const
{
    // The long and the short text read the same error word and table, so a new row serves both.
    return ErrorWordText(es().error, DJ600ErrorTexts, DJ600BlockContext);
}

QString THART_VtlDJ600MeasBlock::GetShortStatusStateInStr() const
{
    return ErrorWordShortText(es().error, DJ600ErrorTexts, DJ600BlockContext);
}
