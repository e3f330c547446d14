#pragma once
// The texts and colours of a model's status window as one table: 16 status texts, 16 error texts and the
// colour of each error bit (every status bit is lime). The texts are translated where they are shown
// (context "ModelStatusTable").

#include "devicewindows/rules/StatusBitTables.h"

struct TModelStatusTable {
    TStatusBitTexts StatusTexts;
    TStatusBitTexts ErrorTexts;
    TDevErrorStatusColorArrayTypes ErrorColors;
};
