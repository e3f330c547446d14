#pragma once
// Where the program keeps its own settings file: one ini file per computer, named after the computer's
// first network adapter address, beside the program when that folder can be written, else in a folder of
// the user's own. A program run from the build tree of a source checkout keeps it in the user's
// configuration folder instead, so that a rebuild or a fresh build folder neither loses nor hides it.

#include "params/NetworkAdapters.h"

#include <QString>

// What the location depends on; System() reads the real computer, tests fill it themselves.
struct TProgramIniEnvironment {
    QList<TNetworkAdapter> Adapters;
    // The program file's folder.
    QString ProgramFolder;
    // The folder used when the program folder cannot be written; empty: UserSettingsFallbackFolder().
    QString UserFolder;
    // The folder used when the program runs from a build tree; empty: UserConfigFolder().
    QString ConfigFolder;

    static TProgramIniEnvironment System();
};

// Full path of the settings file; empty until InitProgramIniFileName has run.
const QString& ProgramIniFileName();

// Decides the settings file's path and stores it in ProgramIniFileName. The folder is the program folder, or
// Env.ConfigFolder when the program folder lies in a build tree (IsInBuildTree). With an adapter address the
// name is the address's twelve hexadecimal digits plus ".ini", and an old DefaultName file in that folder is
// renamed to it when no file of the new name is there yet (a failed rename is ignored: the new name is used
// and starts from defaults). Without an adapter the name is DefaultName. When the chosen folder cannot be
// written, the same name in Env.UserFolder is used instead. Reports nothing and raises nothing.
void InitProgramIniFileName(const QString& DefaultName);
void InitProgramIniFileName(const QString& DefaultName, const TProgramIniEnvironment& Env);

// The path InitProgramIniFileName would choose; renames the old file only when MoveOldFile.
QString ResolveProgramIniFileName(const QString& DefaultName, const TProgramIniEnvironment& Env, bool MoveOldFile);

// True when Folder or a folder above it holds a CMake cache ("CMakeCache.txt"): a program built from a
// source checkout and run where it was built, not an installed one.
bool IsInBuildTree(const QString& Folder);

// The user's configuration folder for the program: "levra" in $XDG_CONFIG_HOME (~/.config), created with
// owner-only access.
QString UserConfigFolder();

// True when a new file of a unique name ("chk.XXXXXX.tmp") can be created in Folder for reading and writing;
// the file is removed at once, and files already in the folder are never touched.
bool IsFolderWritable(const QString& Folder);

// The user's own folder for the settings file when the program folder cannot be written: $TMPDIR when it is
// set and names a folder only its owner can write, else "levra" in the user's cache folder (created with
// owner-only access). Never a fixed name in a shared temporary folder, where another user could plant or read
// the file.
QString UserSettingsFallbackFolder();
