#include "devicewindows/TSavingProgressForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TSavingProgressForm::TSavingProgressForm(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SavingProgressForm"));
    setWindowTitle(tr("Saving progress..."));
    auto* layout = new QVBoxLayout(this);
    auto* wait = new QLabel(tr("Please wait!"), this);
    wait->setAlignment(Qt::AlignCenter);
    layout->addWidget(wait);
    FBar = new QProgressBar(this);
    FBar->setObjectName(QStringLiteral("SavingProgressBar"));
    FBar->setTextVisible(false);
    FBar->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { width: 8px; margin: 1px;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 blue, stop:1 lime); }"));
    layout->addWidget(FBar);
    setFixedSize(300, 90);
}

void TSavingProgressForm::Show(int MaxPoz, int AktPoz)
{
    FBar->setMaximum(MaxPoz);
    FBar->setValue(AktPoz);
    show();
}

void TSavingProgressForm::UpdateForm(int AktPoz, int MaxPoz)
{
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
