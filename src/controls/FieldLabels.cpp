/*
 * Gives unnamed inputs of a window a caption in two passes, first from group box titles, then from
 * labels matched by their place in the layout. Both passes and the InputsWithoutName check share
 * one test of being named: an accessible name, or membership in a set of buddies gathered from the
 * labels. LinkFieldLabels grows that set as it links, so later labels see earlier links. Names and
 * buddies already present are kept, and only labels already placed in a layout can be matched.
 */
#include "controls/FieldLabels.h"

#include "platform/Mnemonics.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTextEdit>

namespace {

// The climb ends at the nearest window, so an edit in a dialog parented to a combo box is still an
// input of its own, while a spin box's inner edit is not.
bool IsPartOfAnotherInput(const QWidget* Widget)
{
    for (const QWidget* up = Widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up)
            || qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QCalendarWidget*>(up)
            || qobject_cast<const QTextEdit*>(up) || qobject_cast<const QPlainTextEdit*>(up))
            return true;
    return false;
}

// The layout (Root or one nested in it) that holds Widget directly.
QLayout* LayoutHolding(QLayout* Root, const QWidget* Widget)
{
    if (!Root)
        return nullptr;
    for (int i = 0; i < Root->count(); ++i) {
        QLayoutItem* item = Root->itemAt(i);
        if (item->widget() == Widget)
            return Root;
        // Widget and spacer items have a null layout(), which the check at the top turns into not
        // found.
        if (QLayout* found = LayoutHolding(item->layout(), Widget))
            return found;
    }
    return nullptr;
}

// The input an item stands for: its widget, or the first input of its layout.
QWidget* InputOf(QLayoutItem* Item)
{
    if (!Item)
        return nullptr;
    // A widget item settles the answer: a button or a container gives null, and its children are
    // not searched.
    if (QWidget* widget = Item->widget())
        return IsFieldInput(widget) ? widget : nullptr;
    if (QLayout* layout = Item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* input = InputOf(layout->itemAt(i)))
                return input;
    return nullptr;
}

QWidget* FieldAfter(QLayout* Layout, QLabel* Label)
{
    // A null Layout, from a label that no layout holds, fails all three casts and ends in null.
    if (auto* form = qobject_cast<QFormLayout*>(Layout)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(Label, &row, &role);
        // row is tested first because role stays unset when the label is not found.
        return row >= 0 && role == QFormLayout::LabelRole ? InputOf(form->itemAt(row, QFormLayout::FieldRole))
                                                          : nullptr;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(Layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(Label), &row, &column, &rowSpan, &columnSpan);
        // A label at column 0 spanning 2 columns looks at column 2; past the grid's edge the item
        // is null, which InputOf accepts.
        return InputOf(grid->itemAtPosition(row, column + columnSpan));
    }
    if (auto* box = qobject_cast<QBoxLayout*>(Layout)) {
        if (box->direction() != QBoxLayout::LeftToRight)
            return nullptr;
        const int index = box->indexOf(Label);
        return index >= 0 && index + 1 < box->count() ? InputOf(box->itemAt(index + 1)) : nullptr;
    }
    return nullptr;
}

QSet<const QWidget*> BuddiesOf(QWidget* Window)
{
    QSet<const QWidget*> buddies;
    for (QLabel* label : Window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy())
            buddies.insert(buddy);
    return buddies;
}

// A caption as read aloud: no mnemonic mark, no closing colon.
QString CaptionOf(const QString& Title)
{
    QString caption = WithoutMnemonic(Title).trimmed();
    // "Speed :" becomes "Speed " here, so the second trim is needed.
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

bool IsNamed(const QWidget* Input, const QSet<const QWidget*>& Buddies)
{
    return !Input->accessibleName().isEmpty() || Buddies.contains(Input);
}

} // namespace

bool IsFieldInput(const QWidget* Widget)
{
    // A scroll bar is a QAbstractSlider too, so it must be turned away before the casts below.
    if (!Widget || qobject_cast<const QScrollBar*>(Widget))
        return false;
    const bool input = qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QAbstractSpinBox*>(Widget)
        || qobject_cast<const QComboBox*>(Widget) || qobject_cast<const QTextEdit*>(Widget)
        || qobject_cast<const QPlainTextEdit*>(Widget) || qobject_cast<const QAbstractSlider*>(Widget)
        || qobject_cast<const QListView*>(Widget);
    return input && !IsPartOfAnotherInput(Widget);
}

void LinkFieldLabels(QWidget* Window)
{
    if (!Window)
        return;
    QSet<const QWidget*> buddies = BuddiesOf(Window);
    // A titled group around one input is that input's caption.
    for (QGroupBox* group : Window->findChildren<QGroupBox*>()) {
        // findChildren also descends into child windows, whose groups are left out here.
        if (group->title().isEmpty() || group->window() != Window)
            continue;
        QList<QWidget*> inputs;
        for (QWidget* widget : group->findChildren<QWidget*>())
            if (widget->window() == Window && IsFieldInput(widget))
                inputs << widget;
        // With two or more inputs the title could not tell them apart. A name set here also makes
        // the label pass skip this input.
        if (inputs.size() == 1 && !IsNamed(inputs.first(), buddies))
            inputs.first()->setAccessibleName(CaptionOf(group->title()));
    }
    for (QLabel* label : Window->findChildren<QLabel*>()) {
        if (label->buddy() || label->text().isEmpty() || label->window() != Window)
            continue;
        QWidget* holder = label->parentWidget();
        QWidget* field = holder ? FieldAfter(LayoutHolding(holder->layout(), label), label) : nullptr;
        if (!field || IsNamed(field, buddies))
            continue;
        label->setBuddy(field);
        // Without this, a second label leading to the same input would take it as its buddy too.
        buddies.insert(field);
    }
}

QList<QWidget*> InputsWithoutName(QWidget* Window)
{
    QList<QWidget*> unnamed;
    if (!Window)
        return unnamed;
    const QSet<const QWidget*> buddies = BuddiesOf(Window);
    for (QWidget* widget : Window->findChildren<QWidget*>())
        if (widget->window() == Window && IsFieldInput(widget) && !IsNamed(widget, buddies))
            unnamed << widget;
    return unnamed;
}
