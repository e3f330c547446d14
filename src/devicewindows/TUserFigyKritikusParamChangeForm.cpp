#include "devicewindows/TUserFigyKritikusParamChangeForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TUserFigyKritikusParamChangeForm::TUserFigyKritikusParamChangeForm(QWidget* Owner)
    : QDialog(Owner)
    , YesGomb(new QPushButton(tr("Yes"), this))
    , NoGomb(new QPushButton(tr("No"), this))
{
    setObjectName(QStringLiteral("TUserFigyKritikusParamChangeForm"));
    setWindowTitle(tr("Attention..."));
    YesGomb->setObjectName(QStringLiteral("YesGomb"));
    NoGomb->setObjectName(QStringLiteral("NoGomb"));
    auto* title = new QLabel(tr("Attention!"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    title->setMargin(6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    for (const QString& line :
        { tr("You want to change the critical parameters of the measurement system. Are you sure to continue?"),
            tr("If you want to change the calibration and the critical parameters, click the \"Yes\" button."),
            tr("If not, click \"No\" to exit!") }) {
        auto* label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(YesGomb);
    buttons->addWidget(NoGomb);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    connect(YesGomb, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(NoGomb, &QPushButton::clicked, this, &QDialog::reject);
}

void TUserFigyKritikusParamChangeForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    NoGomb->setFocus();
}
