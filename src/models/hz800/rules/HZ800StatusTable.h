#pragma once
// The HZ800's status texts and colours: status bits lime, bit 3, the range warning, yellow; the others red. The texts
// are translated where the status window shows them (context "ModelStatusTable").

#include "models/common/rules/ModelStatusTable.h"

const TModelStatusTable& HZ800StatusTable();
