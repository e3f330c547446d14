#include "controls/TMyCustomMaskEditEx.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <optional>

namespace {
std::optional<TMyClipboardCommand> maskEditShortcutCommand(QKeyEvent* Event)
{
    if (Event->matches(QKeySequence::Copy))
        return TMyClipboardCommand::mccCopy;
    if (Event->matches(QKeySequence::Cut))
        return TMyClipboardCommand::mccCut;
    if (Event->matches(QKeySequence::Paste))
        return TMyClipboardCommand::mccPaste;
    if (Event->matches(QKeySequence::Undo))
        return TMyClipboardCommand::mccUndo;
    return std::nullopt;
}

// Names Qt gives the actions of a line edit's standard context menu.
std::optional<TMyClipboardCommand> maskEditMenuCommand(const QString& ActionName)
{
    if (ActionName == QLatin1String("edit-copy"))
        return TMyClipboardCommand::mccCopy;
    if (ActionName == QLatin1String("edit-cut"))
        return TMyClipboardCommand::mccCut;
    if (ActionName == QLatin1String("edit-paste"))
        return TMyClipboardCommand::mccPaste;
    if (ActionName == QLatin1String("edit-delete"))
        return TMyClipboardCommand::mccClear;
    if (ActionName == QLatin1String("edit-undo"))
        return TMyClipboardCommand::mccUndo;
    return std::nullopt;
}
} // namespace

TMyCustomMaskEditEx::TMyCustomMaskEditEx(QWidget* Parent)
    : TMyControlEx<QLineEdit>(Parent)
{
}

int TMyCustomMaskEditEx::PerformClipboardCommand(TMyClipboardCommand Command)
{
    if (!FClipboardCommands.Contains(Command))
        return 1;
    switch (Command) {
    case TMyClipboardCommand::mccCopy:
        copy();
        break;
    case TMyClipboardCommand::mccCut:
        cut();
        break;
    case TMyClipboardCommand::mccPaste:
        paste();
        break;
    case TMyClipboardCommand::mccClear:
        del();
        break;
    case TMyClipboardCommand::mccUndo:
        undo();
        break;
    }
    return 0;
}

void TMyCustomMaskEditEx::ErrorBeep()
{
    if (FBeepOnError && ErrorBeepHook())
        ErrorBeepHook()();
}

void TMyCustomMaskEditEx::keyPressEvent(QKeyEvent* Event)
{
    if (const auto command = maskEditShortcutCommand(Event)) {
        PerformClipboardCommand(*command);
        Event->accept();
        return;
    }
    // Redo is the second of the two undo requests.
    if (Event->matches(QKeySequence::Redo) && !FClipboardCommands.Contains(TMyClipboardCommand::mccUndo)) {
        Event->accept();
        return;
    }
    TMyControlEx<QLineEdit>::keyPressEvent(Event);
}

// Every clipboard entry of the menu goes through PerformClipboardCommand, so the filter and the
// overrides of subclasses hold for the menu as for the keys.
void TMyCustomMaskEditEx::contextMenuEvent(QContextMenuEvent* Event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-redo")
            && !FClipboardCommands.Contains(TMyClipboardCommand::mccUndo))
            action->setEnabled(false);
        const auto command = maskEditMenuCommand(action->objectName());
        if (!command)
            continue;
        if (!FClipboardCommands.Contains(*command))
            action->setEnabled(false);
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, c = *command] { PerformClipboardCommand(c); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
}
