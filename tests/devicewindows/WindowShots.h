#pragma once
// Pictures of windows for a person to look at: saved only when LEVRA_SHOTS_DIR names a folder.

#include <QDir>
#include <QWidget>

inline void SaveWindowShot(QWidget& Widget, const QString& Name)
{
    const QString dir = qEnvironmentVariable("LEVRA_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    Widget.grab().save(QDir(dir).filePath(Name + QStringLiteral(".png")));
}
