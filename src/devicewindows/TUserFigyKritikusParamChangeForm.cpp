/*
 * Shows the warning under a red title, ends with ResultYes or with a rejection, and puts the focus
 * back on No at each showing.
 */
#include "devicewindows/TUserFigyKritikusParamChangeForm.h"
#include "ui_TUserFigyKritikusParamChangeForm.h"

#include <QLabel>
#include <QPushButton>

TUserFigyKritikusParamChangeForm::TUserFigyKritikusParamChangeForm(QWidget* Owner)
    : QDialog(Owner)
{
    setObjectName(QStringLiteral("TUserFigyKritikusParamChangeForm"));
    Ui::TUserFigyKritikusParamChangeForm ui;
    ui.setupUi(this);
    YesGomb = ui.YesGomb;
    NoGomb = ui.NoGomb;
    // White on red, and larger than the dialog's font, whatever that is.
    QLabel* title = ui.AttentionTitleLabel;
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    QFont bold = title->font();
    bold.setBold(true);
    // A 9-point title font becomes 13 points.
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    // exec() then returns 6 and not QDialog::Accepted, which is 1, so callers must compare with
    // ResultYes.
    connect(YesGomb, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(NoGomb, &QPushButton::clicked, this, &QDialog::reject);
}

void TUserFigyKritikusParamChangeForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    NoGomb->setFocus();
}
