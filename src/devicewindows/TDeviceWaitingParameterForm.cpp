#include "devicewindows/TDeviceWaitingParameterForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TDeviceWaitingParameterForm::TDeviceWaitingParameterForm(QWidget* Owner)
    : TWaitDialogBase(Owner)
    , MessageLabel(new QLabel(this))
    , ScanningNetworkProgressBar(new QProgressBar(this))
    , BitBtn_Abort(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("TDeviceWaitingParameterForm"));
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    ScanningNetworkProgressBar->setObjectName(QStringLiteral("ScanningNetworkProgressBar"));
    BitBtn_Abort->setObjectName(QStringLiteral("BitBtn_Abort"));

    auto* group = new QGroupBox(tr("Please wait!"), this);
    auto* groupLayout = new QVBoxLayout(group);
    MessageLabel->setAlignment(Qt::AlignCenter);
    MessageLabel->setWordWrap(true);
    groupLayout->addWidget(MessageLabel);
    groupLayout->addWidget(ScanningNetworkProgressBar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(BitBtn_Abort, 0, Qt::AlignHCenter);
    connect(BitBtn_Abort, &QPushButton::clicked, this, [this] { RequestAbort(); });
    setMinimumWidth(340);
}

void TDeviceWaitingParameterForm::Show(const QString& Caption, const QString& Message, int Maximum)
{
    ScanningNetworkProgressBar->setMaximum(Maximum);
    ScanningNetworkProgressBar->setValue(0);
    setWindowTitle(Caption);
    MessageLabel->setText(Message);
    QDialog::show();
}

void TDeviceWaitingParameterForm::Update(const QString& Message, int Position)
{
    if (!Message.isEmpty())
        MessageLabel->setText(Message);
    ScanningNetworkProgressBar->setValue(Position);
}
