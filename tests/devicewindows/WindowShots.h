#pragma once
// Pictures of the windows for a person to look at: saved only when LEVRA_SHOTS names a folder.

#include "support/Shots.h"

#include <QDir>
#include <QWidget>

inline void SaveWindowShot(QWidget* Window, const QString& Name)
{
    SaveShotIfAsked(Window, Name);
}

inline void SaveWindowShot(QWidget& Window, const QString& Name)
{
    SaveWindowShot(&Window, Name);
}
