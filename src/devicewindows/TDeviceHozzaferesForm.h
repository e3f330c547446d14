#pragma once
// The wait dialog of the programming windows and the parameter-set editor: a title, "Please wait!", a
// message, an optional progress bar and an optional Cancel, shown modeless while a batch runs and placed
// relative to its owner window. Every programming window owns one; the owner binds OnAbortDevice while a
// batch runs.

#include "devicewindows/TWaitDialogBase.h"
#include "devicewindows/rules/FormPlacement.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Hozzaferes: access. The device access form.
class TDeviceHozzaferesForm : public TWaitDialogBase {
    Q_OBJECT
public:
    // Heights of the dialog with and without Cancel.
    static constexpr int HeightWithCancel = 180;
    static constexpr int HeightWithoutCancel = 143;

    explicit TDeviceHozzaferesForm(QWidget* Owner);

    // The title label; an empty text shows "Device read / write in progress...".
    void SetMessageTitle(const QString& Text);
    // Shows Text, or the one-cycle message instead when one is pending (which is then used up).
    void SetMessageStr(const QString& Text);
    QString GetMessageStr() const;
    // A message that replaces the next message once.
    void SetFixMessageOneCycle(const QString& Value) { FixMessageStr = Value; }
    QString GetFixMessageOneCycle() const { return FixMessageStr; }

    // Progress 0, the pending one-cycle message shown, the dialog shown modeless.
    void Show();
    // Show, then placed relative to the owner, when the owner is a window.
    void ShowInOwnerFormPoz();
    void SetProgressBarState(int Maximum, bool Visible);
    // The message, and when the bar is visible its maximum and position; then the dialog repaints.
    void UpdateForm(const QString& Message, int Position, int Maximum);
    void UpdateForm(const QString& Message, int Position);
    void UpdateProgressbarMax(int Maximum);
    void UpdateProgressBar(int Maximum, int Position);

    bool GetCancelAbortGombVisible() const { return FCancelGombEnabled; }
    // Shows or hides Cancel; the dialog is 180 pixels high with it, 143 without.
    void SetCancelAbortGombVisible(bool Value);
    TFormPozType GetOwnerFormPozSettings() const { return FOwnerFormPoz; }
    // A change repositions a visible dialog that has an owner window.
    void SetOwnerFormPozSettings(TFormPozType Value);

    // Places the dialog relative to Owner's window (its own rectangle when Owner is none) and repaints it
    // at once. It does not run the event loop: it is called from inside the network's handlers, where a
    // reply must not be handled re-entrantly.
    void FormRepozToOwnerFormPoz(QWidget* Owner, TFormPozType Position);

protected:
    QLabel* AbortMessageLabel() const override { return MessageLabel; }

private:
    QWidget* OwnerForm() const;

    QLabel* MessageTitleLabel;
    QLabel* WaitLabel;
    QProgressBar* ProgressBar;
    QLabel* MessageLabel;
    QPushButton* CancelGomb;
    TFormPozType FOwnerFormPoz = TFormPozType::fp_Center;
    QString FixMessageStr;
    bool FCancelGombEnabled = false;
};
