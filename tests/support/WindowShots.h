#pragma once
// Pictures of the windows for a person to look at: saved only when LEVRA_SHOTS names a folder. Every window
// pictured is also walked for inputs without a label or an accessible name; ExpectChildrenInsideParents is the
// walk for controls that stick out of their parent, ExpectLabelWhole and ExpectButtonWhole the checks for a
// text cut short.

#include "support/NamedInputs.h"
#include "support/Shots.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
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
