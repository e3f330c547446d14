/*
 * Chooses a status text by the lowest set bit of an error word and translates it in the caller's
 * context. Both public functions deal with 0 first, since no bit can be looked up then.
 */
#include "models/common/rules/ErrorWordText.h"

#include <QCoreApplication>

#include <bit>

namespace {

const TErrorBitText* LowestSetBitRow(uint16_t ErrorWord, std::span<const TErrorBitText> Table)
{
    // The count of trailing zeros is the index of the lowest set bit: 0x0014 gives 2, and bit 4 is
    // ignored.
    const int bit = std::countr_zero(ErrorWord);
    for (const TErrorBitText& row : Table)
        if (row.Bit == bit)
            return &row;
    return nullptr;
}

QString Translated(const char* Context, const char* Text)
{
    return Text && *Text ? QCoreApplication::translate(Context, Text) : QString();
}

} // namespace

QString ErrorWordShortText(uint16_t ErrorWord, std::span<const TErrorBitText> Table, const char* Context)
{
    if (ErrorWord == 0)
        return {};
    const TErrorBitText* row = LowestSetBitRow(ErrorWord, Table);
    return row ? Translated(Context, row->Short) : QString();
}

QString ErrorWordText(uint16_t ErrorWord, std::span<const TErrorBitText> Table, const char* Context, bool ShortOnly)
{
    if (ErrorWord == 0)
        return QCoreApplication::translate("ErrorWordText", "Ok");
    const TErrorBitText* row = LowestSetBitRow(ErrorWord, Table);
    if (!row)
        return {};
    // Decided before the long text is looked at, so a row without one still gives its short text
    // here.
    if (ShortOnly)
        return Translated(Context, row->Short);
    const QString longText = Translated(Context, row->Long);
    if (longText.isEmpty())
        return {};
    return Translated(Context, row->Short) + QStringLiteral(" -> ") + longText;
}
