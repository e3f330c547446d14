/*
 * Lets a line edit run just the clipboard commands in its permitted set. Shortcuts and context
 * menu entries are both translated into a TMyClipboardCommand and handed to
 * PerformClipboardCommand, which tests the set and then calls the line edit's own operation. Redo
 * has no command of its own and is tied to the permission for undo.
 */
#include "controls/TMyCustomMaskEditEx.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <optional>

namespace {
// An empty result means the key is no clipboard shortcut and is left to the line edit's normal
// handling.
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

// The entries of a line edit's standard context menu. Newer Qt names their actions ("edit-paste"); Qt 6.4
// names none, so an entry is also known by its text less the shortcut, as the line edit translates it.
std::optional<TMyClipboardCommand> maskEditMenuCommand(const QAction* Action)
{
    // Text holds the untranslated source string; QT_TRANSLATE_NOOP just marks it for translation,
    // and the lookup happens when entries are compared.
    struct TEntry {
        const char* Name;
        const char* Text;
        TMyClipboardCommand Command;
    };
    static const TEntry Entries[] = {
        { "edit-copy", QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), TMyClipboardCommand::mccCopy },
        { "edit-cut", QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), TMyClipboardCommand::mccCut },
        { "edit-paste", QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), TMyClipboardCommand::mccPaste },
        { "edit-delete", QT_TRANSLATE_NOOP("QLineEdit", "Delete"), TMyClipboardCommand::mccClear },
        { "edit-undo", QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), TMyClipboardCommand::mccUndo },
    };
    // Menu texts carry the shortcut after a tab: "&Copy\tCtrl+C" becomes "&Copy".
    const QString text = Action->text().section(u'\t', 0, 0);
    // The text counts only for an action without a name, so a named entry is not matched by its
    // wording.
    for (const TEntry& entry : Entries)
        if (Action->objectName() == QLatin1String(entry.Name)
            || (Action->objectName().isEmpty() && text == QCoreApplication::translate("QLineEdit", entry.Text)))
            return entry.Command;
    return std::nullopt;
}

bool IsRedoEntry(const QAction* Action)
{
    return Action->objectName() == QLatin1String("edit-redo")
        || (Action->objectName().isEmpty()
            && Action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", "&Redo"));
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
        // Deletes the selection or, with nothing selected, the character to the right of the
        // cursor.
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
    // The hook may be unset; the error then stays silent.
    if (FBeepOnError && ErrorBeepHook())
        ErrorBeepHook()();
}

void TMyCustomMaskEditEx::keyPressEvent(QKeyEvent* Event)
{
    if (const auto command = maskEditShortcutCommand(Event)) {
        // The answer is ignored and the key is consumed even when the command is refused; passed
        // on, it would make the line edit run the command itself.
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
    // The caller owns this menu, so it has to be disposed of below.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (IsRedoEntry(action) && !FClipboardCommands.Contains(TMyClipboardCommand::mccUndo))
            action->setEnabled(false);
        const auto command = maskEditMenuCommand(action);
        if (!command)
            continue;
        // Entries are only ever disabled here, so one the line edit has already turned off, such
        // as Copy without a selection, stays off.
        if (!FClipboardCommands.Contains(*command))
            action->setEnabled(false);
        // Cuts the action from the line edit's own slot; otherwise a click would run the command
        // twice, once past the filter.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, c = *command] { PerformClipboardCommand(c); });
    }
    // popup returns while the menu is still open, so the menu deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
}
