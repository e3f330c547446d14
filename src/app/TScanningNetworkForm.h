#pragma once
// The progress window of a detection: the message, a bar, and one cell per searched address that shows
// "__" (not yet or nothing), "xx" (being asked) or the address of a found device.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TScanningNetworkForm : public QDialog, public TObject {
    Q_OBJECT

public:
    explicit TScanningNetworkForm(QWidget* AOwner);

    void InitState(int max_poz);
    // State 0 "__", 1 "xx", 2 the position as two digits, anything else "__".
    void UpdateLabelsAndProgressBar(const QString& message_label, int progress_pos, int found_device_state);
    void UpdateLabels(const QString& message_label);
    void ShowFormCenterOnOwner();
    QString FoundDevicesText() const;
    QString MessageText() const;

    TNotifyEvent OnAbortNetworkScanning;

    // The Abort button and Esc.
    void reject() override;

private:
    QLabel* FMessageLabel = nullptr;
    QLabel* FFoundLabel = nullptr;
    QProgressBar* FProgressBar = nullptr;
};
