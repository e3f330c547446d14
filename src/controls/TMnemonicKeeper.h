#pragma once
// Gives menu bars, menus and buttons their keyboard mnemonics (platform/Mnemonics.h) without changing
// the texts they show. A window is marked when it is shown, a menu when it opens, and every window again
// after a change of language (the windows' own retranslation writes their texts anew, without marks).

#include <QObject>

class QWidget;

// Marks the window's menu bar titles, each of its menus' entries, its buttons (tool buttons keep their
// texts: they show icons) and its field labels (after LinkFieldLabels). Buttons and labels avoid the menu
// bar's letters: all answer to Alt in one window.
void ApplyMnemonics(QWidget* Window);

// Installed on the application: marks every window as it is shown and after a language change.
class TMnemonicKeeper : public QObject {
public:
    explicit TMnemonicKeeper(QObject* Parent = nullptr);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
