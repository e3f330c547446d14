#pragma once
// Shared names of the calibration table: its five columns and the column value with unit that the add,
// insert and update forms take.

#include <QString>

#include <cstdint>

// The columns of a calibration row, in the order the files write them after target and source.
enum class TCalColumn { Source, Target, Extra, Extra2, Extra3 };
constexpr int CalColumnCount = 5;

// One column of a new or updated row: the value and its unit (an empty text and code 0 when not given).
struct TCalColumnValue {
    double Value = 0;
    QString UnitStr;
    uint8_t UnitCode = 0;
};

enum class TCalTableItemsSortSettings {
    tcSort_ByTargetValueInc,
    tcSort_ByTargetValueDesc,
    tcSort_ByNoNumberInc,
    tcSort_ByNoNumberDesc,
};
