#pragma once
// The small window shown while the program's end waits for networks that send the cancel their devices are
// owed before their ports close: it names the networks and the time left, and "Stop waiting" ends the wait
// at once (the devices may then stay in their remote programming mode).

#include "platform/TClockTimer.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

class QLabel;

class TClosingWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit TClosingWaitForm(QWidget* Parent = nullptr);

    // What the window waits for, and until when (a tick of the program's clock); the text follows the
    // clock once a second.
    void SetWaitingFor(const QStringList& Networks, int64_t DeadlineMs);
    // Runs when the user presses "Stop waiting" or closes the window.
    std::function<void()> OnStopWaiting;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Refresh();
    void StopWaiting();

    QLabel* FWaitingForLabel = nullptr;
    QStringList FNetworks;
    int64_t FDeadlineMs = 0;
    TClockTimer FCountdown;
};
