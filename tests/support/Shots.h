#pragma once
// Pictures of windows for a person to look at. A test run writes none unless LEVRA_SHOTS names a folder
// (best a private one, e.g. made by mktemp -d): nothing lands in a shared place on every run, and two runs
// beside each other never write into one another's pictures.

#include <QCoreApplication>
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

// The window at the two screen sizes the program is made for (a small laptop's 1016x595 and a desktop's
// 1600x1000), each saved as Name_WxH; its size is given back after. Only when LEVRA_SHOTS names a folder.
inline void SaveShotsAtScreenSizes(QWidget* Window, const QString& Name)
{
    if (qEnvironmentVariable("LEVRA_SHOTS").isEmpty() || !Window)
        return;
    const QSize before = Window->size();
    for (const QSize size : { QSize(1016, 595), QSize(1600, 1000) }) {
        Window->resize(size);
        QCoreApplication::processEvents();
        SaveShotIfAsked(Window, QStringLiteral("%1_%2x%3").arg(Name).arg(size.width()).arg(size.height()));
    }
    Window->resize(before);
}
