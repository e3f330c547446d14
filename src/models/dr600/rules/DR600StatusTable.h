#pragma once
// The DR600's status texts and colours: status bits lime, errors 0 to 7 red, 8 to 14 yellow. The texts are translated
// where the status window shows them (context "ModelStatusTable").

#include "models/common/rules/ModelStatusTable.h"

const TModelStatusTable& DR600StatusTable();
