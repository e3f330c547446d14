#include "models/fl900/THARTVtlFLxxxMeasWForm.h"

#include "controls/TTriangle.h"
#include "hart/THART_Generic.h"
#include "models/fl900/FL900WindowRules.h"
#include "models/fl900/THART_VtlFLxxxMeasBlock.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

THARTVtlFLxxxMeasWForm::THARTVtlFLxxxMeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlGenericMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlFLxxxMeasWForm"));
    TotaliserStaticText->hide();
}

void THARTVtlFLxxxMeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlFLxxxMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    BeforeMeasValueUpdate();
    const THARTVtlGenericMeasTexts texts = FLxxxMeasTexts(*block, Now());
    LastUpdateStaticText->setText(texts.LastUpdate);
    PrimaryValueStaticText->setText(texts.PV);
    CurrentStaticText->setText(texts.Current);
    LevelStaticText->setText(texts.Level);
    // The bar takes 0..100; a sensor range outside it shows on the indicators.
    LevelProgressBar->setValue(std::clamp(texts.LevelBarPosition, 0, 100));
    LevelProgressBar->setFormat(texts.LevelBarText);
    Over100Triangle->SetStateOn(texts.Over100On);
    Less0Triangle->SetStateOn(texts.Less0On);
    TotaliserStaticText->setText(texts.Totalisers);
    StatusStaticText->setText(texts.Status);
    StatusStaticText->setToolTip(texts.Status);
    MeasModeStaticText->setText(texts.Mode);
    SetRelayBoxOn(texts.RelayPresent);
    RelayStateStaticText->setText(texts.Relay);
    AfterMeasValueUpdate();
}

THARTVtlFL900MeasWForm::THARTVtlFL900MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlFLxxxMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlFL900MeasWForm"));
}
