/*
 * Shows the generic family's measured values in rows added to the base window. Each update turns
 * the measurement block into a complete set of texts, bar position and indicator states, which
 * ShowMeasTexts then puts into the widgets. The base class displays the texts common to its
 * windows and brackets the update with its before and after steps.
 */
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
    : THARTVtlMeasWFormBase(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlGenericMeasWForm"));
    LevelStaticText = AddMeasRow(tr("Level:"), QStringLiteral("LevelStaticText"));

    auto* levelPercent = new QWidget;
    // Needed only while the row is built: the widgets belong to levelPercent, and the members keep
    // the pointers used later.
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
    AddStatusRow();
}

void THARTVtlGenericMeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlGenericMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    // With no engine, no block or a block of another type, the window keeps what it shows. Leaving
    // before BeforeMeasValueUpdate also keeps the before and after calls paired.
    if (!block)
        return;
    BeforeMeasValueUpdate();
    ShowMeasTexts(HARTVtlGenericMeasTexts(*block, Now()));
    AfterMeasValueUpdate();
}

void THARTVtlGenericMeasWForm::ShowMeasTexts(const THARTVtlGenericMeasTexts& Texts)
{
    LevelStaticText->setText(Texts.Level);
    // The bar's range is 0..100; a value outside it shows on the indicators.
    LevelProgressBar->setValue(std::clamp(Texts.LevelBarPosition, 0, 100));
    LevelProgressBar->setFormat(Texts.LevelBarText);
    Over100Triangle->SetStateOn(Texts.Over100On);
    Less0Triangle->SetStateOn(Texts.Less0On);
    TotaliserStaticText->setText(Texts.Totalisers);
    ShowCommonMeasTexts(Texts);
}
