#pragma once
// The simple progress dialog the main window makes once at start-up (one shared instance, see
// TSharedDeviceDialogs): a caption, "Please wait!", a message, a progress bar and Cancel.

#include "devicewindows/TWaitDialogBase.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TDeviceWaitingParameterForm : public TWaitDialogBase {
    Q_OBJECT
public:
    explicit TDeviceWaitingParameterForm(QWidget* Owner = nullptr);

    // Bar maximum and position 0, the caption and the message; shown modeless.
    void Show(const QString& Caption, const QString& Message, int Maximum);
    // Replaces the message when one is given, and sets the position.
    void Update(const QString& Message, int Position);

protected:
    QLabel* AbortMessageLabel() const override { return MessageLabel; }

private:
    QLabel* MessageLabel;
    QProgressBar* ScanningNetworkProgressBar;
    QPushButton* BitBtn_Abort;
};
