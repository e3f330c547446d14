#include "models/k400/THARTVtlK400MeasWForm.h"

#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlK400MeasBlock.h"
#include "models/k400/K400WindowRules.h"
#include "platform/Clock.h"

#include <QLabel>

THARTVtlK400MeasWForm::THARTVtlK400MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlK400MeasWForm"));
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    TemperatureStaticText = AddMeasRow(tr("Temperature:"), QStringLiteral("TemperatureStaticText"));
    StatusStaticText = AddMeasRow(tr("Status:"), QStringLiteral("StatusStaticText"));
}

void THARTVtlK400MeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlK400MeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    BeforeMeasValueUpdate();
    const THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(*block, Now());
    LastUpdateStaticText->setText(texts.LastUpdate);
    PrimaryValueStaticText->setText(texts.PV);
    CurrentStaticText->setText(texts.Current);
    TemperatureStaticText->setText(K400TemperatureText(*block));
    StatusStaticText->setText(texts.Status);
    StatusStaticText->setToolTip(texts.Status);
    MeasModeStaticText->setText(texts.Mode);
    SetRelayBoxOn(texts.RelayPresent);
    RelayStateStaticText->setText(texts.Relay);
    AfterMeasValueUpdate();
}
