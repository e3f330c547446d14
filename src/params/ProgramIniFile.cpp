#include "params/ProgramIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString& ProgramIniFileNameStorage()
{
    static QString name;
    return name;
}

QString WithTrailingSlash(const QString& Folder)
{
    return Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

// A folder that only its owner can write, so no other user can plant or swap files in it.
bool IsPrivateFolder(const QString& Folder)
{
    const QFileInfo info(Folder);
    if (!info.isDir())
        return false;
    return !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// Creates Folder (and the folders above it) and keeps it to its owner; the folder's path.
QString OwnerOnlyFolder(const QString& Folder)
{
    if (QDir().mkpath(Folder))
        QFile::setPermissions(Folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return Folder;
}

QString SettingsFolder(const TProgramIniEnvironment& Env)
{
    if (!IsInBuildTree(Env.ProgramFolder))
        return Env.ProgramFolder;
    return Env.ConfigFolder.isEmpty() ? UserConfigFolder() : Env.ConfigFolder;
}

QString ChooseInSettingsFolder(const QString& DefaultName, const TProgramIniEnvironment& Env, bool MoveOldFile)
{
    const QString folder = WithTrailingSlash(SettingsFolder(Env));
    const QStringList addresses = GetMacAddressList(Env.Adapters);
    if (addresses.isEmpty() || addresses.first().isEmpty())
        return folder + DefaultName;
    const QString newName = QString(addresses.first()).remove(QLatin1Char('-')) + QStringLiteral(".ini");
    if (MoveOldFile && QFileInfo::exists(folder + DefaultName) && !QFileInfo::exists(folder + newName))
        QFile::rename(folder + DefaultName, folder + newName);
    return folder + newName;
}

} // namespace

TProgramIniEnvironment TProgramIniEnvironment::System()
{
    // The user and configuration folders are looked up (and created) only when they are needed.
    return { ReadNetworkAdapters(), QCoreApplication::applicationDirPath(), QString(), QString() };
}

const QString& ProgramIniFileName()
{
    return ProgramIniFileNameStorage();
}

QString ResolveProgramIniFileName(const QString& DefaultName, const TProgramIniEnvironment& Env, bool MoveOldFile)
{
    const QString fileName = ChooseInSettingsFolder(DefaultName, Env, MoveOldFile);
    const QFileInfo info(fileName);
    if (IsFolderWritable(info.path()))
        return fileName;
    const QString userFolder = Env.UserFolder.isEmpty() ? UserSettingsFallbackFolder() : Env.UserFolder;
    return WithTrailingSlash(userFolder) + info.fileName();
}

void InitProgramIniFileName(const QString& DefaultName, const TProgramIniEnvironment& Env)
{
    ProgramIniFileNameStorage() = ResolveProgramIniFileName(DefaultName, Env, true);
}

void InitProgramIniFileName(const QString& DefaultName)
{
    InitProgramIniFileName(DefaultName, TProgramIniEnvironment::System());
}

bool IsFolderWritable(const QString& Folder)
{
    // A name of its own for every check: a file some earlier check or anyone else left behind can neither
    // make the check fail nor be touched by it. The file is created exclusively and removed when it goes.
    QTemporaryFile check(WithTrailingSlash(Folder) + QStringLiteral("chk.XXXXXX.tmp"));
    return check.open();
}

QString UserSettingsFallbackFolder()
{
    const QString tmpDir = qEnvironmentVariable("TMPDIR");
    if (!tmpDir.isEmpty() && IsPrivateFolder(tmpDir))
        return QDir::cleanPath(tmpDir);
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return OwnerOnlyFolder(cache + QStringLiteral("/levra"));
}

bool IsInBuildTree(const QString& Folder)
{
    if (Folder.isEmpty())
        return false;
    for (QDir dir(QDir::cleanPath(QDir(Folder).absolutePath()));;) {
        if (dir.exists(QStringLiteral("CMakeCache.txt")))
            return true;
        if (!dir.cdUp())
            return false;
    }
}

QString UserConfigFolder()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return OwnerOnlyFolder(config + QStringLiteral("/levra"));
}
