#pragma once
// Line edit with the extended facilities, a filter on the clipboard commands (keyboard shortcuts and the
// context menu) and a beep on refused input.

#include "controls/ControlEx.h"
#include "platform/Events.h"

#include <QLineEdit>

enum class TMyClipboardCommand { mccCopy, mccCut, mccPaste, mccClear, mccUndo };
using TMyClipboardCommands = TSet<TMyClipboardCommand>;

class TMyCustomMaskEditEx : public TMyControlEx<QLineEdit> {
    Q_OBJECT
public:
    explicit TMyCustomMaskEditEx(QWidget* Parent = nullptr);

    TMyClipboardCommands GetClipboardCommands() const { return FClipboardCommands; }
    virtual void SetClipboardCommands(TMyClipboardCommands Value) { FClipboardCommands = Value; }
    bool GetBeepOnError() const { return FBeepOnError; }
    virtual void SetBeepOnError(bool Value) { FBeepOnError = Value; }

    // Runs a clipboard command as a request from outside would: 1 (and nothing happens) when the command
    // is not in ClipboardCommands, otherwise the command's own answer (0).
    virtual int PerformClipboardCommand(TMyClipboardCommand Command);
    // Sounds the beep of refused input when BeepOnError is on.
    virtual void ErrorBeep();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    TMyClipboardCommands FClipboardCommands { TMyClipboardCommand::mccCopy, TMyClipboardCommand::mccCut,
        TMyClipboardCommand::mccPaste, TMyClipboardCommand::mccClear, TMyClipboardCommand::mccUndo };
    bool FBeepOnError = true;
};
