/*
 * Turns the mode and the error word of a measurement into translated display text. Both mode
 * getters share one bounds-checked row lookup. Both status getters read the error word through
 * es() and work from one table of bit, short text and long text, the long form being put together
 * from the short form and its own search. The tables hold untranslated literals, which are looked
 * up at each call.
 */
#include "models/gob900/engine/THART_VtlGOB900MeasBlock.h"

#include "models/common/rules/ErrorWordText.h"

#include <QCoreApplication>

namespace {

// Must stay equal to the context literal in the QT_TRANSLATE_NOOP entries below; a text looked up
// under another context comes back untranslated.
constexpr const char* GOB900BlockContext = "THART_VtlGOB900MeasBlock";

// The short texts by bit; the long texts of the bits the long form names, in the order it tests them.
const TErrorBitText GOB900ErrorTexts[] = {
    { 0, "Err2", QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "No Input Signal, Sensor Error") },
    { 2, "Err16", QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Memory Error") },
    { 3, "", QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Value Error") },
    { 11, "Temp. sens. err.", QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Temp. Sensor Error") },
    { 15, "Cal. err.", QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Calibration Error") },
};

struct TGOB900ModeText {
    const char* Long;
    const char* Short;
};

const TGOB900ModeText GOB900ModeTexts[] = {
    { QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Distance"),
        QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Dist") },
    { QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Level"), QT_TRANSLATE_NOOP("THART_VtlGOB900MeasBlock", "Lev") },
};

// Mode 2 and above has no row and gives null, which both callers turn into an empty string.
const TGOB900ModeText* gob900ModeRow(uint8_t Mode)
{
    return Mode < std::size(GOB900ModeTexts) ? &GOB900ModeTexts[Mode] : nullptr;
}

} // namespace

THART_VtlGOB900MeasBlock::THART_VtlGOB900MeasBlock()
{
    SetRelayPresentState(false);
}

QString THART_VtlGOB900MeasBlock::GetModeStateInStr() const
{
    const TGOB900ModeText* row = gob900ModeRow(GetModeState());
    return row ? QCoreApplication::translate(GOB900BlockContext, row->Long) : QString();
}

QString THART_VtlGOB900MeasBlock::GetShortModeStateInStr() const
{
    const TGOB900ModeText* row = gob900ModeRow(GetModeState());
    return row ? QCoreApplication::translate(GOB900BlockContext, row->Short) : QString();
}

QString THART_VtlGOB900MeasBlock::GetStatusStateInStr() const
{
    const uint16_t error = es().error;
    if (error == 0)
        return QCoreApplication::translate(GOB900BlockContext, "Ok");
    QString longText;
    // The table order decides, not the number of errors: 2049 (bits 0 and 11) stops at bit 0 and
    // names the input signal. Error 2 (bit 1) matches no row, so the number is shown instead.
    for (const TErrorBitText& row : GOB900ErrorTexts)
        if (error >> row.Bit & 1) {
            longText = QCoreApplication::translate(GOB900BlockContext, row.Long);
            break;
        }
    if (longText.isEmpty())
        longText = QCoreApplication::translate(GOB900BlockContext, "Error:") + QStringLiteral(" %1").arg(error);
    return GetShortStatusStateInStr() + QStringLiteral(" -> ") + longText;
}

QString THART_VtlGOB900MeasBlock::GetShortStatusStateInStr() const
{
    return ErrorWordShortText(es().error, GOB900ErrorTexts, GOB900BlockContext);
}
