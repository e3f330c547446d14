#pragma once
// The GOB900's status texts and colours: status bits lime; error bits red, except 3, 8, 9 and 11 to 14
// yellow and 10 without colour. Its status window shows them beside the command 48 bytes, so the descriptor
// names no table, and translates them in the window's own context ("TVtlGOB900DeviceStatusANDErrorForm").

#include "models/common/rules/ModelStatusTable.h"

const TModelStatusTable& GOB900StatusTable();
