#pragma once
// The small "Saving progress..." dialog shown while a file is written.

#include <QDialog>

class QProgressBar;

class TSavingProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TSavingProgressForm(QWidget* Owner);

    void Show(int MaxPoz, int AktPoz);
    // A MaxPoz of 0 keeps the maximum.
    void UpdateForm(int AktPoz, int MaxPoz);
    int Position() const;
    int Maximum() const;

private:
    QProgressBar* FBar = nullptr;
};
