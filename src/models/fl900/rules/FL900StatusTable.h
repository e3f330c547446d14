#pragma once
// The FL900's status texts and colours: status bits lime, the error bits red for the errors (0 to 7 and 15),
// yellow for the warnings (8, 9, 11 to 14), none for bit 10, which has no meaning. The texts are translated
// where the status window shows them (context "ModelStatusTable").

#include "models/common/rules/ModelStatusTable.h"

const TModelStatusTable& FL900StatusTable();
