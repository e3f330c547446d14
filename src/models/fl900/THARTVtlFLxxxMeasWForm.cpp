#include "models/fl900/THARTVtlFLxxxMeasWForm.h"

#include "controls/TTriangle.h"
#include "hart/THART_Generic.h"
#include "models/fl900/THART_VtlFLxxxMeasBlock.h"
#include "models/fl900/rules/FL900WindowRules.h"
#include "platform/Clock.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

// The caption beside Value in the window's measurement grid.
QLabel* FLxxxRowCaption(QWidget* Value)
{
    QWidget* parent = Value ? Value->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    for (QGridLayout* grid : parent->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(Value);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem* caption = grid->itemAtPosition(row, 0);
        return caption ? qobject_cast<QLabel*>(caption->widget()) : nullptr;
    }
    return nullptr;
}

} // namespace

THARTVtlFLxxxMeasWForm::THARTVtlFLxxxMeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlGenericMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlFLxxxMeasWForm"));
    TotaliserStaticText->hide();
    // The level rows of the family window show the temperature and the sensor range here.
    if (QLabel* caption = FLxxxRowCaption(LevelStaticText))
        caption->setText(tr("Temperature; sensor range:"));
    if (QLabel* caption = FLxxxRowCaption(LevelProgressBar->parentWidget()))
        caption->setText(tr("Sensor range %:"));
}

void THARTVtlFLxxxMeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlFLxxxMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    BeforeMeasValueUpdate();
    const THARTVtlGenericMeasTexts texts
        = FLxxxMeasTexts(*block, { block->TempValue(), block->TempUnit(), block->SensPRange() }, Now());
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
