/*
 * Lets the family window show a new measurement first, then sets the level bar, the two range
 * markers and the totaliser line from the engine's measurement block.
 */
#include "models/common/THARTVtlDx600MeasWForm.h"

#include "controls/TTriangle.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "models/common/rules/ModelWindowRules.h"
#include "platform/SysUtils.h"

#include <QLabel>
#include <QProgressBar>

THARTVtlDx600MeasWForm::THARTVtlDx600MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlGenericMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlDx600MeasWForm"));
}

void THARTVtlDx600MeasWForm::UpdateMeasValueInWindow()
{
    THARTVtlGenericMeasWForm::UpdateMeasValueInWindow();
    // The cast gives null for a missing block as well as for one of another type; what the base
    // update showed then stays.
    const auto* block = Engine() ? dynamic_cast<const THART_VtlGenericMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    const double percent = block->GetLEVpercent();
    LevelProgressBar->setValue(LevelBarPosition(percent));
    // Both comparisons are strict: exactly 100.0 or 0.0 lights neither marker, 100.5 only the
    // upper one.
    Over100Triangle->SetStateOn(percent > 100.0);
    Less0Triangle->SetStateOn(percent < 0.0);
    TotaliserStaticText->setText(Format(QStringLiteral("TOT1: %0.3f; TOT2: %0.3f %s"),
        { double(block->GetTOT1()), double(block->GetTOT2()), block->GetTOTunit() }));
}
