/*
 * Adds the model's row ahead of the status row and refreshes the window from the engine's
 * measurement block.
 */
#include "models/common/TVtlModelMeasWForm.h"

#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/Clock.h"

#include <QLabel>

TVtlModelMeasWForm::TVtlModelMeasWForm(THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop,
    int mwWidth, int mwHeight, const QString& ModelRowCaption, const QString& ModelRowName)
    : THARTVtlMeasWFormBase(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    ModelRowStaticText = AddMeasRow(ModelRowCaption, ModelRowName);
    AddStatusRow();
}

void TVtlModelMeasWForm::UpdateMeasValueInWindow()
{
    // Without an engine, or with a block of another type, the previous texts stay.
    const auto* block = Engine() ? dynamic_cast<const THART_VtlGenericMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    // Asked before BeforeMeasValueUpdate, so that a refusal does not leave an update begun without
    // its end.
    const std::optional<QString> modelRow = ModelRowText(*block);
    if (!modelRow)
        return;
    BeforeMeasValueUpdate();
    ModelRowStaticText->setText(*modelRow);
    ShowCommonMeasTexts(HARTVtlGenericMeasTexts(*block, Now()));
    AfterMeasValueUpdate();
}
