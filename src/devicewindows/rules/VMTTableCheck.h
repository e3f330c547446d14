#pragma once
// The check of a level-to-volume table before it is sent: the filled pairs, in table order, must rise
// strictly in input and in output. Unfilled rows in between are left out of the check (they are dropped
// before sending); an error names the row of the list where it shows.

#include <QList>

class TVMTHolder;

struct TVMTCheckPair {
    float Input = 0;
    float Output = 0;
    int ListRow = 0; // 1-based row of the list
};

struct TVMTCheckResult {
    bool Ok = false;
    // 0 none; 255 no filled pair; -255 no table; -1 a single pair with a zero value; 1 inputs not rising;
    // 2 outputs not rising.
    int ErrorCode = 0;
    // The list row where the problem shows (1-based); -1 when none.
    int ErrorHely = -1;
};

// With LehetNullaKetOutElem the first two outputs may be zero.
TVMTCheckResult CheckVMTPairs(const QList<TVMTCheckPair>& FilledPairs, bool LehetNullaKetOutElem);
// The filled pairs of Table in table order (none for a null table).
QList<TVMTCheckPair> FilledVMTPairs(const TVMTHolder* Table);
// The whole check of a bound table (Table null: -255).
TVMTCheckResult CheckVMTTable(const TVMTHolder* Table, bool LehetNullaKetOutElem);
