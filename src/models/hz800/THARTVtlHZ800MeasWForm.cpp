#include "models/hz800/THARTVtlHZ800MeasWForm.h"

#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "models/hz800/THART_VtlHZ800MeasBlock.h"
#include "models/hz800/rules/HZ800WindowTexts.h"
#include "platform/Clock.h"

#include <QLabel>

THARTVtlHZ800MeasWForm::THARTVtlHZ800MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlHZ800MeasWForm"));
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    SecondaryValueStaticText = AddMeasRow(tr("Secondary value:"), QStringLiteral("SecondaryValueStaticText"));
    StatusStaticText = AddMeasRow(tr("Status:"), QStringLiteral("StatusStaticText"));
}

void THARTVtlHZ800MeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlHZ800MeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    BeforeMeasValueUpdate();
    const THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(*block, Now());
    LastUpdateStaticText->setText(texts.LastUpdate);
    PrimaryValueStaticText->setText(texts.PV);
    CurrentStaticText->setText(texts.Current);
    SecondaryValueStaticText->setText(HZ800TemperatureText(block->GetSensorTemp(), block->GetSensorTempUnit()));
    StatusStaticText->setText(texts.Status);
    StatusStaticText->setToolTip(texts.Status);
    MeasModeStaticText->setText(texts.Mode);
    SetRelayBoxOn(texts.RelayPresent);
    RelayStateStaticText->setText(texts.Relay);
    AfterMeasValueUpdate();
}
