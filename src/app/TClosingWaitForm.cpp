#include "app/TClosingWaitForm.h"

#include "app/rules/ClosingWaitText.h"
#include "platform/Clock.h"

#include "ui_TClosingWaitForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

TClosingWaitForm::TClosingWaitForm(QWidget* Parent)
    : QDialog(Parent)
    , FCountdown(1000, [this] { Refresh(); })
{
    Ui::TClosingWaitForm ui;
    ui.setupUi(this);
    setObjectName(QStringLiteral("ClosingWaitForm"));
    FWaitingForLabel = ui.WaitingForLabel;
    connect(ui.StopWaitingButton, &QPushButton::clicked, this, [this] { StopWaiting(); });
}

void TClosingWaitForm::SetWaitingFor(const QStringList& Networks, int64_t DeadlineMs)
{
    FNetworks = Networks;
    FDeadlineMs = DeadlineMs;
    Refresh();
    if (!FCountdown.IsRunning())
        FCountdown.Start();
}

void TClosingWaitForm::Refresh()
{
    FWaitingForLabel->setText(ClosingWaitText(FNetworks, FDeadlineMs - Clock().TickCountMs()));
}

void TClosingWaitForm::StopWaiting()
{
    FCountdown.Stop();
    if (const auto stop = OnStopWaiting)
        stop();
}

void TClosingWaitForm::closeEvent(QCloseEvent* Event)
{
    // Closing the window is the same choice as the button; the owner hides it once the wait has ended.
    Event->ignore();
    StopWaiting();
}

void TClosingWaitForm::hideEvent(QHideEvent* Event)
{
    // Nothing is waited for once the owner hides the window; SetWaitingFor starts the count again.
    FCountdown.Stop();
    QDialog::hideEvent(Event);
}

void TClosingWaitForm::keyPressEvent(QKeyEvent* Event)
{
    // Escape would only hide the window and leave the wait going unseen.
    if (Event->key() == Qt::Key_Escape) {
        StopWaiting();
        return;
    }
    QDialog::keyPressEvent(Event);
}
