/*
 * Turns the error word of the block into the status texts, one long and one short. Both methods
 * read the word through es() and look it up in the same table, so they name the same error. A word
 * with several bits set shows just the lowest one, and a higher one appears once the lower ones
 * have cleared.
 */
#include "hart/THART_VtlDx600MeasBlock.h"

#include <QCoreApplication>

namespace {

// Long is a translation key, translated when the text is asked for; Short is shown untranslated.
struct TDR600ErrorText {
    const char* Long;
    const char* Short;
};

// By error bit 0 to 14.
const TDR600ErrorText DR600ErrorTexts[] = {
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Echo loss (No echo received (no reflection))"), "No Echo (Err2)" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Hardware error (EEPROM communication error)"), "Err3" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "EEProm checksum error, Logical error in any block"), "Err16" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Linearisation table error: L values monotonicity error"), "Err13" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Linearisation table error: R values monotonicity error"), "Err14" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Linearisation table error: Item count < 2"), "Err12" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Linearisation table error: Table overloaded"), "Err15" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Internal comm. error. Analog card error"), "Err18" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Long fall, Long finish"), "Err7" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Echo in blocking range"), "Err5" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Echo in far blocking range"), "Sub0" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Break in the temperature sensor circuit"), "Pt. Err" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Calculation overflow or display error"), "Err4" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Relay state update error. Internal comm. error"), "Err19" },
    { QT_TRANSLATE_NOOP("THART_VtlDR600MeasBlock", "Parameter integrity error (error corrected automatically)"),
        "Er17" },
};

// The text row of the lowest set bit 0 to 14, or null.
const TDR600ErrorText* dr600ErrorRow(uint16_t Error)
{
    // The bound must match the number of table rows. For 0x0014 (bits 2 and 4) the loop stops at
    // bit 2 and gives the "Err16" row.
    for (int bit = 0; bit < 15; ++bit)
        if (Error >> bit & 1)
            return &DR600ErrorTexts[bit];
    return nullptr;
}

} // namespace

QString THART_VtlDR600MeasBlock::GetStatusStateInStr() const
{
    const uint16_t error = es().error;
    if (error == 0)
        return QCoreApplication::translate("THART_VtlDR600MeasBlock", "Ok");
    const TDR600ErrorText* row = dr600ErrorRow(error);
    // A word that is not zero gets here without a row only as 0x8000.
    if (!row)
        return {};
    // The translation context must equal the one in the table's QT_TRANSLATE_NOOP entries, or the
    // lookup finds no translation.
    return QString::fromLatin1(row->Short) + QStringLiteral(" -> ")
        + QCoreApplication::translate("THART_VtlDR600MeasBlock", row->Long);
}

QString THART_VtlDR600MeasBlock::GetShortStatusStateInStr() const
{
    // There is no "Ok" here: 0 and 0x8000 both give an empty string.
    const TDR600ErrorText* row = dr600ErrorRow(es().error);
    return row ? QString::fromLatin1(row->Short) : QString();
}
