/*
 * Lets the user pick a gas from a fixed table and hands back its sound velocity in m/s or ft/s.
 * List rows stand in table order, and the row index is what links a list item to its velocity. The
 * check box picks the unit of the value column, of SetSelectedValue and of GetSelectedValue, so
 * set the unit before selecting a value.
 */
#include "devicewindows/THangTerjedeseSelectForm.h"
#include "ui_THangTerjedeseSelectForm.h"

#include "devicewindows/PageFrameTables.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString HangTerjedeseValueText(double Value)
{
    // Always with a point, whatever the locale.
    return QString::number(Value, 'f', 1);
}

} // namespace

THangTerjedeseSelectForm::THangTerjedeseSelectForm(QWidget* Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("HangTerjedeseSelectForm"));
    // Needed only while the form is set up: the widgets belong to the dialog, so the pointers kept
    // below outlive this object.
    Ui::THangTerjedeseSelectForm ui;
    ui.setupUi(this);
    SoundVelocityListView = ui.SoundVelocityListView;
    MeterFtCheckBox = ui.MeterFtCheckBox;
    OkGomb = ui.OkGomb;
    QPushButton* cancel = ui.CancelGomb;
    SoundVelocityListView->setColumnWidth(0, 170);
    SoundVelocityListView->setColumnWidth(1, 90);
    // The rows come from the velocity table.
    for (int i = 0; i < SoundVelocityRowCount; ++i) {
        const TSoundVelocityRow& row = SoundVelocityRows()[static_cast<size_t>(i)];
        // The list given as parent appends the item and owns it. The value goes in as m/s and
        // RewriteValueColumn then puts it in the shown unit.
        new QTreeWidgetItem(SoundVelocityListView,
            { QString::fromLatin1(row.Name), QString::fromLatin1(row.Formula),
                HangTerjedeseValueText(row.MetresPerSecond) });
    }
    RewriteValueColumn();

    connect(MeterFtCheckBox, &QCheckBox::toggled, this, [this] { RewriteValueColumn(); });
    connect(OkGomb, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SoundVelocityListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Item) {
        if (Item && Item->isSelected())
            OkGomb->click();
    });
}

bool THangTerjedeseSelectForm::GetDisplayMeterMode() const
{
    return MeterFtCheckBox->isChecked();
}

void THangTerjedeseSelectForm::SetDisplayMeterMode(bool Value)
{
    MeterFtCheckBox->setChecked(Value);
    // setChecked signals only a change, so this call also covers a Value equal to the present
    // state.
    RewriteValueColumn();
}

void THangTerjedeseSelectForm::RewriteValueColumn()
{
    const bool meter = GetDisplayMeterMode();
    SoundVelocityListView->setHeaderLabels({ tr("Material (Gas) Name"), tr("Formula"),
        tr("Sound Velocity") + (meter ? QStringLiteral("[m/s]") : QStringLiteral("[ft/s]")) });
    // Rows are reached by index below, and topLevelItem returns null past the end.
    if (SoundVelocityListView->topLevelItemCount() != SoundVelocityRowCount)
        return;
    for (int i = 0; i < SoundVelocityRowCount; ++i)
        SoundVelocityListView->topLevelItem(i)->setText(2, HangTerjedeseValueText(SoundVelocityShown(i, meter)));
}

void THangTerjedeseSelectForm::SetSelectedValue(float Value)
{
    QTreeWidgetItem* row = SoundVelocityListView->topLevelItem(SoundVelocityRowOf(Value, GetDisplayMeterMode()));
    SoundVelocityListView->setCurrentItem(row);
    row->setSelected(true);
    SoundVelocityListView->scrollToItem(row);
}

float THangTerjedeseSelectForm::GetSelectedValue() const
{
    QTreeWidgetItem* row = SoundVelocityListView->currentItem();
    // A dialog's result is Rejected until it is accepted, so this gives -1 before OK as well as
    // after Cancel.
    if (!row || !row->isSelected() || result() == QDialog::Rejected)
        return -1;
    return static_cast<float>(
        SoundVelocityShown(SoundVelocityListView->indexOfTopLevelItem(row), GetDisplayMeterMode()));
}

void THangTerjedeseSelectForm::keyPressEvent(QKeyEvent* Event)
{
    // The base class would press the default button on Enter; here Enter only moves the focus to
    // OK and the dialog stays open.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        OkGomb->setFocus();
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void THangTerjedeseSelectForm::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    FitValueColumn();
}

void THangTerjedeseSelectForm::FitValueColumn()
{
    // The value column takes what the other two leave: a viewport of 400 with columns of 170 and
    // 90 gives 140, while one of 300 would leave 40 and gets the minimum of 60.
    const int rest = SoundVelocityListView->viewport()->width() - SoundVelocityListView->columnWidth(0)
        - SoundVelocityListView->columnWidth(1);
    SoundVelocityListView->setColumnWidth(2, std::max(60, rest));
}
