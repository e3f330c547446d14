#pragma once
// The program's built-in HART unit codes: code, short text and unit class, in the order pick lists show
// them; and the older code-to-text list that table rows and echo-map points still use.

#include "params/THARTValueUnitClassType.h"

#include <QString>

#include <cstdint>
#include <span>

struct THARTUnitCodeTableOneItemType {
    uint16_t UnitCode;
    const char* UnitStr; // UTF-8, the program's own abbreviation; empty for codes it shows bare
    THARTValueUnitClassType UnitClassType;
};

// The 142 records of the built-in table, in table order.
std::span<const THARTUnitCodeTableOneItemType> HARTUnitCodeTableItems();

// The record of aUnitCode, none when the built-in table does not hold it.
const THARTUnitCodeTableOneItemType* FindHARTUnitCodeTableItem(uint16_t aUnitCode);

// The unit text of the older list; empty for codes it does not name, except 244 which gives "dB".
QString HARTUnitCodeToStr(uint8_t aUnitCode);
