#pragma once
// The about dialog: picture, program title, version and date. "Ok" and Esc end it with OK.

#include <QDialog>

class QLabel;

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* AOwner);
    // The main window's version and date texts, shown from the next show on.
    void SetVersionAndDate(const QString& Version, const QString& Date);

protected:
    void reject() override { accept(); }

private:
    QLabel* FVersionLabel = nullptr;
    QLabel* FDateLabel = nullptr;
};
