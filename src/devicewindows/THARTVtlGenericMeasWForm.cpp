#include "devicewindows/THARTVtlGenericMeasWForm.h"

#include "controls/TTriangle.h"
#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

THARTVtlGenericMeasWForm::THARTVtlGenericMeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
    , LevelProgressBar(new QProgressBar)
    , Over100Triangle(new TTriangle)
    , Less0Triangle(new TTriangle)
{
    setObjectName(QStringLiteral("THARTVtlGenericMeasWForm"));
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    LevelStaticText = AddMeasRow(tr("Level:"), QStringLiteral("LevelStaticText"));

    LevelProgressBar->setObjectName(QStringLiteral("LevelProgressBar"));
    LevelProgressBar->setRange(0, 100);
    LevelProgressBar->setValue(0);
    LevelProgressBar->setFormat(QString());
    auto* levelPercent = new QWidget;
    auto* levelLayout = new QHBoxLayout(levelPercent);
    levelLayout->setContentsMargins(0, 0, 0, 0);
    Less0Triangle->setObjectName(QStringLiteral("Less0Triangle"));
    Less0Triangle->setToolTip(tr("Less 0%"));
    Less0Triangle->SetTriangleDirection(TTriangleDirection::tdTriangleLeft);
    Over100Triangle->setObjectName(QStringLiteral("Over100Triangle"));
    Over100Triangle->setToolTip(tr("Over 100%"));
    Over100Triangle->SetTriangleDirection(TTriangleDirection::tdTriangleRight);
    levelLayout->addWidget(Less0Triangle);
    levelLayout->addWidget(LevelProgressBar, 1);
    levelLayout->addWidget(Over100Triangle);
    AddMeasRowWidget(tr("Level %:"), levelPercent);

    TotaliserStaticText = AddMeasRow(QString(), QStringLiteral("TotaliserStaticText"));
    StatusStaticText = AddMeasRow(tr("Status:"), QStringLiteral("StatusStaticText"));
}

void THARTVtlGenericMeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlGenericMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    BeforeMeasValueUpdate();
    const THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(*block, Now());
    LastUpdateStaticText->setText(texts.LastUpdate);
    PrimaryValueStaticText->setText(texts.PV);
    CurrentStaticText->setText(texts.Current);
    LevelStaticText->setText(texts.Level);
    // The bar's range is 0..100; a level outside it shows on the indicators.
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
