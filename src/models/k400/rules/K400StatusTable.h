#pragma once
// The K400's status texts and colours: status bits lime, errors 0 to 7 red, 8, 9 and 11 to 15 yellow, 10
// without meaning. The texts are translated where the status window shows them (context "ModelStatusTable").

#include "models/common/rules/ModelStatusTable.h"

const TModelStatusTable& K400StatusTable();
