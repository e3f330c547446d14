#include "models/common/TVtlModelMeasWForm.h"

#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/Clock.h"

#include <QLabel>

TVtlModelMeasWForm::TVtlModelMeasWForm(THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop,
    int mwWidth, int mwHeight, const QString& ModelRowCaption, const QString& ModelRowName)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    ModelRowStaticText = AddMeasRow(ModelRowCaption, ModelRowName);
    StatusStaticText = AddMeasRow(tr("Status:"), QStringLiteral("StatusStaticText"));
}

void TVtlModelMeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlGenericMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    const std::optional<QString> modelRow = ModelRowText(*block);
    if (!modelRow)
        return;
    BeforeMeasValueUpdate();
    const THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(*block, Now());
    LastUpdateStaticText->setText(texts.LastUpdate);
    PrimaryValueStaticText->setText(texts.PV);
    CurrentStaticText->setText(texts.Current);
    ModelRowStaticText->setText(*modelRow);
    StatusStaticText->setText(texts.Status);
    StatusStaticText->setToolTip(texts.Status);
    MeasModeStaticText->setText(texts.Mode);
    SetRelayBoxOn(texts.RelayPresent);
    RelayStateStaticText->setText(texts.Relay);
    AfterMeasValueUpdate();
}
