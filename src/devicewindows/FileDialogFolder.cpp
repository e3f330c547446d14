/*
 * Picks a dialog's starting path from one remembered folder, which Chosen sets and StartPath
 * checks again at each use.
 */
#include "devicewindows/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>

TFileDialogFolder::TFileDialogFolder(const QString& Home)
    : FHome(Home)
{
}

QString TFileDialogFolder::StartPath(const QString& InitialName) const
{
    if (!InitialName.isEmpty() && QFileInfo(InitialName).isAbsolute())
        return InitialName;
    // A remembered folder that has vanished is passed over but not forgotten, so it counts again
    // once it exists.
    const QString folder = !FLastFolder.isEmpty() && QFileInfo(FLastFolder).isDir() ? FLastFolder : FHome;
    if (InitialName.isEmpty())
        return folder;
    return QDir(folder).filePath(InitialName);
}

void TFileDialogFolder::Chosen(const QString& FileName)
{
    if (!FileName.isEmpty())
        FLastFolder = QFileInfo(FileName).absolutePath();
}
