/*
 * Puts Alt-key marks into the captions of menus, buttons and labels. Each group's captions are
 * collected, handed to WithMnemonics in one call, and written back where the result differs. The
 * keeper's event filter starts this for top-level widgets and lets the event go on. Inside a
 * window the menu bar comes first, because the letters it ends up holding are reserved before
 * buttons and labels are marked together.
 */
#include "controls/TMnemonicKeeper.h"

#include "controls/FieldLabels.h"
#include "platform/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

// Marks the actions' texts as one group; returns the characters they hold.
QString MarkActions(const QList<QAction*>& Actions, const QString& Reserved = QString())
{
    // The two lists grow in step, so index i means the same action here, in captions and in
    // marked; skipped entries must stay out of both.
    QList<QAction*> shown;
    QStringList captions;
    for (QAction* action : Actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        shown << action;
        captions << action->text();
    }
    const QStringList marked = WithMnemonics(captions, Reserved);
    QString held;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i]->text() != marked[i])
            shown[i]->setText(marked[i]);
        if (const QChar c = MnemonicOf(marked[i]); !c.isNull())
            held += c;
    }
    return held;
}

void MarkMenu(QMenu* Menu)
{
    MarkActions(Menu->actions());
}

} // namespace

void ApplyMnemonics(QWidget* Window)
{
    if (!Window)
        return;
    // An opening menu is a window of its own and arrives here directly. Only its own entries are
    // marked; a submenu gets its turn when it opens.
    if (auto* menu = qobject_cast<QMenu*>(Window)) {
        MarkMenu(menu);
        return;
    }
    QString reserved;
    // findChildren also reaches into child dialogs, whose letters answer in another window, hence
    // the window() test.
    for (QMenuBar* bar : Window->findChildren<QMenuBar*>())
        if (bar->window() == Window)
            reserved += MarkActions(bar->actions());
    for (QMenu* menu : Window->findChildren<QMenu*>())
        MarkMenu(menu);
    // Buttons and field labels share the window's letters: Alt+letter presses the button or enters the field.
    LinkFieldLabels(Window);
    QList<QAbstractButton*> buttons;
    QList<QLabel*> labels;
    QStringList captions;
    for (QAbstractButton* button : Window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QToolButton*>(button) || button->window() != Window || button->text().isEmpty())
            continue;
        buttons << button;
        captions << button->text();
    }
    for (QLabel* label : Window->findChildren<QLabel*>()) {
        if (!label->buddy() || label->window() != Window || label->text().isEmpty()
            || Qt::mightBeRichText(label->text()))
            continue;
        labels << label;
        captions << label->text();
    }
    // Buttons fill the front of the list and labels follow: with 3 buttons, the first label's text
    // is marked[3].
    const QStringList marked = WithMnemonics(captions, reserved);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i]->text() != marked[i])
            buttons[i]->setText(marked[i]);
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (const QString& text = marked[buttons.size() + i]; labels[i]->text() != text)
            labels[i]->setText(text);
}

TMnemonicKeeper::TMnemonicKeeper(QObject* Parent)
    : QObject(Parent)
{
}

bool TMnemonicKeeper::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (!widget || !widget->isWindow())
        return false;
    if (Event->type() == QEvent::Show) {
        ApplyMnemonics(widget);
    } else if (Event->type() == QEvent::LanguageChange) {
        // The window retranslates itself after this filter has seen the event: mark it on the next turn.
        QTimer::singleShot(0, widget, [window = QPointer<QWidget>(widget)] { ApplyMnemonics(window); });
    }
    return false;
}
