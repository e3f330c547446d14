#pragma once
// The DJ600 level transmitter of the Dx600 family: the DR600 without simulation, display rounding and
// bar-graph setting. It polls the echo amplitude (P72) and totaliser TOT1 (P77) when a trend
// window asks for them, and reads its measured values with commands 128 and 129.

#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlDx600MeasBlock.h"

class THART_VtlDJ600 : public THART_VtlDx600 {
public:
    explicit THART_VtlDJ600(TComponent* AOwner);

    QString GetClassName() const override { return QStringLiteral("HART_VtlDJ600"); }
    // 128, 129, then the polling parameters when reading them is enabled.
    void PrepareMeasBatch() override;

protected:
    void AllocMeasBlock() override;
};

// The DJ600's block: the status texts name the lowest error bit of the error word; bits 14 and 15 carry
// no text, so a word with only those set reads empty, not "Ok".
class THART_VtlDJ600MeasBlock : public THART_VtlDx600MeasBlock {
public:
    QString GetStatusStateInStr() const override;
    QString GetShortStatusStateInStr() const override;
};
