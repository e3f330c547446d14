/*
 * Finds a row by a case-blind prefix match, reading key texts through the callback only until one
 * fits.
 */
#include "echowindows/rules/ListTypeAheadSearch.h"

#include <algorithm>

int ListTypeAheadFindRow(TListSearchKind Kind, int RowCount, const std::function<QString(int Row)>& KeyText,
    const QString& Typed, int Start, bool Wrap)
{
    if (Kind == TListSearchKind::Other || RowCount <= 0 || !KeyText)
        return -1;
    const QString wanted = Typed.toUpper();
    // RowCount itself is a valid start: the first loop is then skipped and only wrapping can find
    // a row.
    const int first = std::clamp(Start, 0, RowCount);
    auto matches = [&](int row) { return KeyText(row).toUpper().startsWith(wanted); };
    for (int row = first; row < RowCount; ++row)
        if (matches(row))
            return row;
    if (Wrap)
        for (int row = 0; row < first; ++row)
            if (matches(row))
                return row;
    return -1;
}
