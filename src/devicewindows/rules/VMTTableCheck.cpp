/*
 * Checks a level-to-volume table by collecting its filled rows and comparing each with the next,
 * stopping at the first fault. CheckVMTTable joins the two steps.
 */
#include "devicewindows/rules/VMTTableCheck.h"

#include "params/TVMTHolder.h"
#include "params/TVMTItem.h"

TVMTCheckResult CheckVMTPairs(const QList<TVMTCheckPair>& FilledPairs, bool LehetNullaKetOutElem)
{
    const int n = static_cast<int>(FilledPairs.size());
    if (n == 0)
        return { false, 255, -1 };
    if (n == 1) {
        const TVMTCheckPair& only = FilledPairs.first();
        // A single pair has no neighbour to compare with, so its own two values are tested
        // instead.
        if (only.Input != 0 && only.Output != 0)
            return { true, 0, -1 };
        return { false, -1, only.ListRow };
    }
    for (int i = 0; i + 1 < n; ++i) {
        const TVMTCheckPair& a = FilledPairs[i];
        const TVMTCheckPair& b = FilledPairs[i + 1];
        // Written as "not below" so that a NaN fails too.
        if (!(a.Input < b.Input))
            return { false, 1, b.ListRow };
        // A zero output among the first two skips the output comparison: 0, 0, 5, 9 passes, while
        // without the flag the second zero gives code 2 at its row.
        if (LehetNullaKetOutElem && a.Output == 0) {
            if (i < 2)
                continue;
            return { false, 2, b.ListRow };
        }
        if (!(a.Output < b.Output))
            return { false, 2, b.ListRow };
    }
    return { true, 0, -1 };
}

QList<TVMTCheckPair> FilledVMTPairs(const TVMTHolder* Table)
{
    QList<TVMTCheckPair> pairs;
    if (!Table)
        return pairs;
    for (int i = 0; i < Table->GetTableSize(); ++i) {
        const TVMTItem* item = Table->GetItem(i);
        // i + 1 counts unfilled rows too: filled rows at indexes 0 and 3 get ListRow 1 and 4, so
        // an error names the row the user sees.
        if (item && item->GetValueOkValid())
            pairs << TVMTCheckPair { item->GetInputValue(), item->GetOutputValue(), i + 1 };
    }
    return pairs;
}

TVMTCheckResult CheckVMTTable(const TVMTHolder* Table, bool LehetNullaKetOutElem)
{
    const QList<TVMTCheckPair> pairs = FilledVMTPairs(Table);
    if (pairs.isEmpty())
        return { false, 255, -1 };
    if (!Table)
        return { false, -255, -1 };
    return CheckVMTPairs(pairs, LehetNullaKetOutElem);
}
