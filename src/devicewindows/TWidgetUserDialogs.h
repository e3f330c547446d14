#pragma once
// The user-dialog service shown on screen: message boxes and the file dialogs of Qt Widgets. The
// application installs it (SetUserDialogs); tests keep the scripted one.

#include "platform/UserDialogs.h"

class QWidget;

class TWidgetUserDialogs : public IUserDialogs {
public:
    // Dialogs are centred on Parent (the main window), or on the active window when none is given.
    explicit TWidgetUserDialogs(QWidget* Parent = nullptr);

    TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) override;
    void ShowMessage(const QString& Msg) override;
    std::optional<QString> OpenFileName(
        const QString& Title, const QString& Filter, const QString& InitialDir) override;
    std::optional<QString> SaveFileName(
        const QString& Title, const QString& Filter, const QString& InitialName) override;
    std::optional<TSaveFileChoice> SaveFileNameAndFilter(
        const QString& Title, const QString& Filter, const QString& InitialName) override;

private:
    QWidget* DialogParent() const;
    QWidget* FParent;
};
