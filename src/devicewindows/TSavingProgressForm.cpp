/*
 * Shows a progress bar in a dialog whose window hints ask for a title bar but no close button.
 */
#include "devicewindows/TSavingProgressForm.h"
#include "ui_TSavingProgressForm.h"

#include <QProgressBar>

TSavingProgressForm::TSavingProgressForm(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SavingProgressForm"));
    Ui::TSavingProgressForm ui;
    ui.setupUi(this);
    FBar = ui.SavingProgressBar;
}

void TSavingProgressForm::Show(int MaxPoz, int AktPoz)
{
    FBar->setMaximum(MaxPoz);
    FBar->setValue(AktPoz);
    show();
}

void TSavingProgressForm::UpdateForm(int AktPoz, int MaxPoz)
{
    // The maximum goes first because QProgressBar ignores a value outside its range: at maximum
    // 100, a value of 150 needs the new 200 set beforehand.
    if (MaxPoz != 0)
        FBar->setMaximum(MaxPoz);
    FBar->setValue(AktPoz);
}

int TSavingProgressForm::Position() const
{
    return FBar->value();
}

int TSavingProgressForm::Maximum() const
{
    return FBar->maximum();
}
