#pragma once
// Pictures of the windows for a person to look at: saved only when LEVRA_SHOTS names a folder. Every window
// pictured is also walked for inputs without a label or an accessible name; ExpectChildrenInsideParents is the
// walk for controls that stick out of their parent.

#include "support/NamedInputs.h"
#include "support/Shots.h"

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
