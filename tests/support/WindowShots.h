#pragma once
// Pictures of the windows for a person to look at: saved only when LEVRA_SHOTS names a folder. Every window
// pictured is also walked for inputs without a label or an accessible name; ExpectChildrenInsideParents is the
// walk for controls that stick out of their parent, ExpectLabelWhole, ExpectButtonWhole and ExpectTreeCellsWhole the
// checks for a text cut short.

#include "support/NamedInputs.h"
#include "support/Shots.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

inline void SaveWindowShot(QWidget* Window, const QString& Name)
{
    ExpectEveryInputNamed(Window, Name);
    SaveShotIfAsked(Window, Name);
}

inline void SaveWindowShot(QWidget& Window, const QString& Name)
{
    SaveWindowShot(&Window, Name);
}

// Every visible control lies inside its parent, so nothing is cut at the window's size.
inline void ExpectChildrenInsideParents(QWidget& Window, const QString& Name)
{
    for (QWidget* child : Window.findChildren<QWidget*>()) {
        if (!child->isVisible() || !child->parentWidget() || child->isWindow())
            continue;
        EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
            << qPrintable(Name) << ": " << qPrintable(child->objectName());
    }
}

// A label shows its whole text: on one line the text is no wider than the label, word-wrapped the label is
// tall enough for all its lines.
inline void ExpectLabelWhole(const QLabel* Label)
{
    ASSERT_NE(Label, nullptr);
    QString shown = Label->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    const int width = Label->contentsRect().width();
    if (Label->wordWrap())
        EXPECT_GE(Label->height(), Label->heightForWidth(Label->width()))
            << qPrintable(Label->objectName()) << ": " << qPrintable(shown);
    else
        EXPECT_LE(Label->fontMetrics().horizontalAdvance(shown), width)
            << qPrintable(Label->objectName()) << ": " << qPrintable(shown);
}

// A button is as wide and as high as its text and frame need.
inline void ExpectButtonWhole(const QAbstractButton* Button)
{
    ASSERT_NE(Button, nullptr);
    EXPECT_GE(Button->width(), Button->sizeHint().width()) << qPrintable(Button->objectName());
    EXPECT_GE(Button->height(), Button->sizeHint().height()) << qPrintable(Button->objectName());
}

// Every row a tree shows (its groups expanded or not, scrolled into view or not) reads whole in Columns: the
// column is as wide as the cell's text needs, and the tree's scroll bar, shown, reaches the column's end.
// The tree is to be laid out first (its scroll bars follow their ranges on a later turn of the loop). The tree
// itself is not cut by the widgets it sits in. Rows whose first column spans the line (group captions) are
// left out.
inline void ExpectTreeCellsWhole(const QTreeView& Tree, const QList<int>& Columns, const QString& Name)
{
    for (const QWidget* w = &Tree; w->parentWidget() && !w->isWindow(); w = w->parentWidget())
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << qPrintable(Name) << ": the list is cut by " << qPrintable(w->parentWidget()->objectName());
    const QHeaderView* header = Tree.header();
    const QScrollBar* sideways = Tree.horizontalScrollBar();
    const bool scrolls = Tree.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int reach = Tree.viewport()->width() + (scrolls ? sideways->maximum() : 0);
    for (int column : Columns)
        EXPECT_LE(header->sectionPosition(column) + header->sectionSize(column), reach)
            << qPrintable(Name) << ": column " << column << " lies out of the scroll bar's reach";
    if (sideways->maximum() > 0) {
        EXPECT_TRUE(sideways->isVisible()) << qPrintable(Name) << ": the list scrolls sideways, but shows no bar";
    }
    for (QModelIndex row = Tree.model()->index(0, 0); row.isValid(); row = Tree.indexBelow(row)) {
        if (Tree.isFirstColumnSpanned(row.row(), row.parent()))
            continue;
        for (int column : Columns) {
            const QModelIndex cell = row.siblingAtColumn(column);
            EXPECT_LE(Tree.sizeHintForIndex(cell).width(), Tree.visualRect(cell).width())
                << qPrintable(Name) << ": \"" << qPrintable(cell.data().toString()) << "\" is cut";
        }
    }
}
