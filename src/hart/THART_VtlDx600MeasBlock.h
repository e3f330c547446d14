#pragma once
// The measurement block of the Dx600 family: the maker's block with a relay.

#include "hart/THART_VtlGenericMeasBlock.h"

class THART_VtlDx600MeasBlock : public THART_VtlGenericMeasBlock {
public:
    THART_VtlDx600MeasBlock() { SetRelayPresentState(true); }
};

// The DR600's block: the status texts name the lowest error bit of the error word.
class THART_VtlDR600MeasBlock : public THART_VtlDx600MeasBlock {
public:
    // "Ok" without an error; else the short text, " -> " and the long text of the lowest error bit (bits 0
    // to 14); empty when only bit 15 is set.
    QString GetStatusStateInStr() const override;
    // "" without an error; else the short text ("Err3", "No Echo (Err2)", ...).
    QString GetShortStatusStateInStr() const override;
};
