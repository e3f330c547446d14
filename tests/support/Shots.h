#pragma once
// Pictures of windows for a person to look at. A test run writes none unless LEVRA_SHOTS names a folder
// (best a private one, e.g. made by mktemp -d): nothing lands in a shared place on every run, and two runs
// beside each other never write into one another's pictures.

#include <QDir>
#include <QString>
#include <QWidget>

inline void SaveShotIfAsked(QWidget* Window, const QString& Name)
{
    const QString folder = qEnvironmentVariable("LEVRA_SHOTS");
    if (folder.isEmpty() || !Window)
        return;
    QDir().mkpath(folder);
    Window->grab().save(QDir(folder).filePath(Name + QStringLiteral(".png")));
}
