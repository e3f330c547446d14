#pragma once
// The GOB900's measurement block: no relay; the error word's texts follow the model's own table, and the
// long form names a fixed set of errors or else shows the whole error word as a number.

#include "hart/THART_VtlGenericMeasBlock.h"

class THART_VtlGOB900MeasBlock : public THART_VtlGenericMeasBlock {
public:
    THART_VtlGOB900MeasBlock();

    // "Distance" (mode 0), "Level" (mode 1), else empty.
    QString GetModeStateInStr() const override;
    // "Dist", "Lev", else empty.
    QString GetShortModeStateInStr() const override;
    // "Ok" without an error; else the short text, " -> " and the long text: the first of bits 0, 2, 3, 11
    // and 15 that is set names it, otherwise "Error: " and the error word as a decimal number.
    QString GetStatusStateInStr() const override;
    // "" without an error; else the short text of the lowest set bit (empty when that bit has none).
    QString GetShortStatusStateInStr() const override;
};
