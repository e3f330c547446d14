#include "devicewindows/THARTVtlGenericMeasWForm.h"
#include "ui_THARTVtlGenericMeasWForm.h"

#include "controls/TTriangle.h"
#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QProgressBar>

THARTVtlGenericMeasWForm::THARTVtlGenericMeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlGenericMeasWForm"));
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    LevelStaticText = AddMeasRow(tr("Level:"), QStringLiteral("LevelStaticText"));

    auto* levelPercent = new QWidget;
    Ui::THARTVtlGenericMeasWForm ui;
    ui.setupUi(levelPercent);
    LevelProgressBar = ui.LevelProgressBar;
    Less0Triangle = ui.Less0Triangle;
    Over100Triangle = ui.Over100Triangle;
    LevelProgressBar->setRange(0, 100);
    Less0Triangle->SetTriangleDirection(TTriangleDirection::tdTriangleLeft);
    Over100Triangle->SetTriangleDirection(TTriangleDirection::tdTriangleRight);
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
