#pragma once
// Pictures of the windows for a person to look at: saved only when LEVRA_SHOTS names a folder. Every window
// pictured is also walked for inputs without a label or an accessible name.

#include "support/NamedInputs.h"
#include "support/Shots.h"

#include <QDir>
#include <QWidget>

inline void SaveWindowShot(QWidget* Window, const QString& Name)
{
    ExpectEveryInputNamed(Window, Name);
    SaveShotIfAsked(Window, Name);
}

inline void SaveWindowShot(QWidget& Window, const QString& Name)
{
    SaveWindowShot(&Window, Name);
}
