#pragma once
// "Archive Save List": the list of archived fields alone, with OK and Cancel. Esc and Alt+F4 close it
// with Cancel.

#include <QDialog>

class TArchiveCheckListFrame;

class TArchiveListSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TArchiveListSettingsForm(QWidget* Parent = nullptr);

    TArchiveCheckListFrame* CheckList() const { return FCheckList; }

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    TArchiveCheckListFrame* FCheckList = nullptr;
};
