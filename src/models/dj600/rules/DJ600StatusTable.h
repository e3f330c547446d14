#pragma once
// The DJ600's status texts and colours: status bits lime, errors 0 to 7 red, 8 to 13 yellow, 14 and 15 without meaning.
// The texts are translated where the status window shows them (context "ModelStatusTable").

#include "models/common/rules/ModelStatusTable.h"

const TModelStatusTable& DJ600StatusTable();
