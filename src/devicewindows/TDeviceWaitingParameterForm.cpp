/*
 * Shows a progress dialog that Show opens and resets, Update advances, and the abort button ends
 * through the base's RequestAbort.
 */
#include "devicewindows/TDeviceWaitingParameterForm.h"
#include "ui_TDeviceWaitingParameterForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TDeviceWaitingParameterForm::TDeviceWaitingParameterForm(QWidget* Owner)
    : TWaitDialogBase(Owner)
{
    setObjectName(QStringLiteral("TDeviceWaitingParameterForm"));
    // The ui object may be local because the widgets belong to the form; only the pointers used
    // later are kept.
    Ui::TDeviceWaitingParameterForm ui;
    ui.setupUi(this);
    MessageLabel = ui.MessageLabel;
    ScanningNetworkProgressBar = ui.ScanningNetworkProgressBar;
    BitBtn_Abort = ui.BitBtn_Abort;
    connect(BitBtn_Abort, &QPushButton::clicked, this, [this] { RequestAbort(); });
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
    // An empty message keeps the previous text, so a caller can move the bar alone.
    if (!Message.isEmpty())
        MessageLabel->setText(Message);
    // QProgressBar ignores values outside its range: with a maximum of 10, position 11 leaves the
    // bar unchanged.
    ScanningNetworkProgressBar->setValue(Position);
}
