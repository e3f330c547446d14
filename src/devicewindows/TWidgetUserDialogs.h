#pragma once
// The user-dialog service shown on screen: message boxes and the file dialogs of Qt Widgets. The
// application installs it (SetUserDialogs); tests keep the scripted one.

#include "devicewindows/FileDialogFolder.h"
#include "platform/UserDialogs.h"

#include <QString>

class QWidget;

class TWidgetUserDialogs : public IUserDialogs {
public:
    // Dialogs are centred on Parent (the main window), or on the active window when none is given.
    // ProgramTitle captions the messages that have no caption of their own (ShowMessage, custom
    // messages); empty means the application's name.
    explicit TWidgetUserDialogs(QWidget* Parent = nullptr, const QString& ProgramTitle = QString());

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
    QString MessageTitle(TMsgDlgType Type) const;
    QWidget* FParent;
    QString FProgramTitle;
    TFileDialogFolder FFolder;
};
