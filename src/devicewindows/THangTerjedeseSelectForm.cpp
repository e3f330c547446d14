#include "devicewindows/THangTerjedeseSelectForm.h"

#include "devicewindows/PageFrameTables.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString HangTerjedeseValueText(double Value)
{
    // Always with a point, whatever the locale.
    return QString::number(Value, 'f', 1);
}

} // namespace

THangTerjedeseSelectForm::THangTerjedeseSelectForm(QWidget* Parent)
    : QDialog(Parent)
    , SoundVelocityListView(new QTreeWidget(this))
    , MeterFtCheckBox(new QCheckBox(tr("meter/ft"), this))
    , OkGomb(new QPushButton(tr("Ok"), this))
{
    setObjectName(QStringLiteral("HangTerjedeseSelectForm"));
    setWindowTitle(tr("Sound Velocity..."));
    SoundVelocityListView->setObjectName(QStringLiteral("SoundVelocityListView"));
    SoundVelocityListView->setToolTip(tr("Sound Velocity table"));
    SoundVelocityListView->setRootIsDecorated(false);
    SoundVelocityListView->setColumnCount(3);
    SoundVelocityListView->setColumnWidth(0, 170);
    SoundVelocityListView->setColumnWidth(1, 90);
    for (int i = 0; i < SoundVelocityRowCount; ++i) {
        const TSoundVelocityRow& row = SoundVelocityRows()[static_cast<size_t>(i)];
        new QTreeWidgetItem(SoundVelocityListView,
            { QString::fromLatin1(row.Name), QString::fromLatin1(row.Formula),
                HangTerjedeseValueText(row.MetresPerSecond) });
    }
    MeterFtCheckBox->setObjectName(QStringLiteral("MeterFtCheckBox"));
    MeterFtCheckBox->setEnabled(false);
    MeterFtCheckBox->setChecked(true);
    OkGomb->setObjectName(QStringLiteral("OkGomb"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelGomb"));
    auto* comment = new QLabel(tr("The following table contains the sound velocity of various gases measured at 20°C !")
            + QStringLiteral("\n") + tr("1ft=0.3048 meter"),
        this);
    comment->setObjectName(QStringLiteral("CommentLabel"));
    comment->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MeterFtCheckBox);
    buttons->addStretch(1);
    buttons->addWidget(OkGomb);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comment);
    layout->addWidget(SoundVelocityListView, 1);
    layout->addLayout(buttons);
    resize(460, 480);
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
    RewriteValueColumn();
}

void THangTerjedeseSelectForm::RewriteValueColumn()
{
    const bool meter = GetDisplayMeterMode();
    SoundVelocityListView->setHeaderLabels({ tr("Material (Gas) Name"), tr("Formula"),
        tr("Sound Velocity") + (meter ? QStringLiteral("[m/s]") : QStringLiteral("[ft/s]")) });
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
    if (!row || !row->isSelected() || result() == QDialog::Rejected)
        return -1;
    return static_cast<float>(
        SoundVelocityShown(SoundVelocityListView->indexOfTopLevelItem(row), GetDisplayMeterMode()));
}

void THangTerjedeseSelectForm::keyPressEvent(QKeyEvent* Event)
{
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
    const int rest = SoundVelocityListView->viewport()->width() - SoundVelocityListView->columnWidth(0)
        - SoundVelocityListView->columnWidth(1);
    SoundVelocityListView->setColumnWidth(2, std::max(60, rest));
}
