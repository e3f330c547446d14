/*
 * Adapts the family's measurement window to a float transmitter by reusing its widgets. The
 * constructor hides the totaliser row and renames the captions of the level rows;
 * UpdateMeasValueInWindow then fills the rows with texts made from the engine's measurement block.
 */
#include "models/fl900/THARTVtlFLxxxMeasWForm.h"

#include "hart/THART_Generic.h"
#include "models/fl900/engine/THART_VtlFLxxxMeasBlock.h"
#include "models/fl900/rules/FL900WindowRules.h"
#include "platform/Clock.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

// The caption beside Value in the window's measurement grid.
QLabel* FLxxxRowCaption(QWidget* Value)
{
    QWidget* parent = Value ? Value->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    // The search includes nested grids, and indexOf gives -1 for those that do not hold Value
    // directly.
    for (QGridLayout* grid : parent->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(Value);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // The caption is whatever label stands in column 0 of the same row: a value at row 3,
        // column 1 gets the item at row 3, column 0. An empty cell or another kind of widget gives
        // null, so callers must check.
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
    // No totaliser: its row goes with its (empty) caption, so that no gap is left in the grid.
    TotaliserStaticText->hide();
    if (QLabel* caption = FLxxxRowCaption(TotaliserStaticText))
        caption->hide();
    // The level rows of the family window show the temperature and the sensor range here.
    if (QLabel* caption = FLxxxRowCaption(LevelStaticText))
        caption->setText(tr("Temperature; sensor range:"));
    // The grid holds the bar's container, not the bar, so the caption is looked up through the
    // parent.
    if (QLabel* caption = FLxxxRowCaption(LevelProgressBar->parentWidget()))
        caption->setText(tr("Sensor range %:"));
}

void THARTVtlFLxxxMeasWForm::UpdateMeasValueInWindow()
{
    const auto* block = Engine() ? dynamic_cast<const THART_VtlFLxxxMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    // Without a block of this type the last texts stay and neither update hook runs.
    if (!block)
        return;
    BeforeMeasValueUpdate();
    ShowMeasTexts(FLxxxMeasTexts(
        *block, { block->TempValue(), block->TempUnit(), block->SensPRange(), block->TempValidNotNAN() }, Now()));
    AfterMeasValueUpdate();
}

THARTVtlFL900MeasWForm::THARTVtlFL900MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlFLxxxMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTVtlFL900MeasWForm"));
}
