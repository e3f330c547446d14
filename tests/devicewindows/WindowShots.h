#pragma once
// Pictures of the windows for a person to look at: saved only when LEVRA_SHOTS names a folder.

#include <QDir>
#include <QWidget>

inline void SaveWindowShot(QWidget* Window, const QString& Name)
{
    const QString folder = qEnvironmentVariable("LEVRA_SHOTS");
    if (folder.isEmpty() || !Window)
        return;
    QDir().mkpath(folder);
    Window->grab().save(QDir(folder).filePath(Name + QStringLiteral(".png")));
}

inline void SaveWindowShot(QWidget& Window, const QString& Name)
{
    SaveWindowShot(&Window, Name);
}
