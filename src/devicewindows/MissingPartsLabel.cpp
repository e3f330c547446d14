/*
 * Finds the name a page gives to a control and shows a warning line under the page's controls. The
 * caption functions try the nearest source of a name first and fall back step by step, ending at
 * the object name. The warning label is not kept in a variable: ShowMissingPartsText and
 * MissingPartsShown both find it by object name among the frame's direct children.
 */
#include "devicewindows/MissingPartsLabel.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>

namespace {

const QString LabelName = QStringLiteral("MissingPartsLabel");

// "&Range :" becomes "Range": the mnemonic mark goes, trimming exposes the colon at the end, and
// the second trim removes the blank that stood before it.
QString Bare(QString Text)
{
    Text.remove(QLatin1Char('&'));
    Text = Text.trimmed();
    while (Text.endsWith(QLatin1Char(':')))
        Text.chop(1);
    return Text.trimmed();
}

// The label left of Control in a grid or form row of its parent's layout.
const QLabel* RowLabel(const QWidget* Control)
{
    const QWidget* parent = Control->parentWidget();
    if (!parent)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(parent->layout()))
        return qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(Control)));
    auto* grid = qobject_cast<QGridLayout*>(parent->layout());
    if (!grid)
        return nullptr;
    const int at = grid->indexOf(Control);
    if (at < 0)
        return nullptr;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // Goes leftwards cell by cell and takes the nearest label with text, passing over empty cells
    // and other widgets.
    for (int c = column - 1; c >= 0; --c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c))
            if (auto* label = qobject_cast<const QLabel*>(item->widget()); label && !label->text().isEmpty())
                return label;
    return nullptr;
}

} // namespace

QString PageCaptionOf(const QWidget* Control)
{
    if (!Control)
        return QString();
    if (auto* button = qobject_cast<const QAbstractButton*>(Control); button && !button->text().isEmpty())
        return Bare(button->text());
    // Buddies are sought only among the labels sharing the control's parent.
    if (const QWidget* parent = Control->parentWidget())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == Control && !label->text().isEmpty())
                return Bare(label->text());
    if (const QLabel* label = RowLabel(Control))
        return Bare(label->text());
    for (const QWidget* w = Control->parentWidget(); w; w = w->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty())
            return Bare(group->title());
    return Control->objectName();
}

QString GroupCaptionOf(const QWidget* Control)
{
    for (const QWidget* w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty())
            return Bare(group->title());
    return PageCaptionOf(Control);
}

void ShowMissingPartsText(QWidget* Frame, const QString& Text)
{
    if (!Frame)
        return;
    auto* label = Frame->findChild<QLabel*>(LabelName, Qt::FindDirectChildrenOnly);
    if (!label) {
        // An empty text never creates the label, so pages that had nothing to report stay
        // unchanged.
        if (Text.isEmpty())
            return;
        label = new QLabel(Frame);
        label->setObjectName(LabelName);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #c00000;"));
        if (auto* box = qobject_cast<QBoxLayout*>(Frame->layout()))
            box->addWidget(label);
        else if (auto* grid = qobject_cast<QGridLayout*>(Frame->layout()))
            grid->addWidget(label, grid->rowCount(), 0, 1, -1);
        else if (auto* form = qobject_cast<QFormLayout*>(Frame->layout()))
            form->addRow(label);
    }
    label->setText(Text);
    label->setVisible(!Text.isEmpty());
}

QString MissingPartsShown(const QWidget* Frame)
{
    const auto* label = Frame ? Frame->findChild<QLabel*>(LabelName, Qt::FindDirectChildrenOnly) : nullptr;
    // isHidden looks at the label's own state; isVisible would also be false while the window
    // around it is not yet shown.
    return label && !label->isHidden() ? label->text() : QString();
}
