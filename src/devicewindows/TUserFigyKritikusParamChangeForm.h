#pragma once
// "Attention...": asks before a critical (calibration) parameter is changed. Only Yes lets the caller go on;
// No (the control with the focus at opening) ends with Cancel.

#include <QDialog>

class QPushButton;

// Figy(elmeztetes) kritikus: warning, critical. The warning before a critical parameter is changed.
class TUserFigyKritikusParamChangeForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultYes = 6;

    explicit TUserFigyKritikusParamChangeForm(QWidget* Owner = nullptr);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QPushButton* YesGomb;
    QPushButton* NoGomb;
};
