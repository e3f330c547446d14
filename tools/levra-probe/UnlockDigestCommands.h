#pragma once
// levra-probe command that provisions a user security level: the settings lines whose digests unlock it
// for a password read from standard input (never from the command line, where other users and the shell
// history would see it).

#include <QStringList>

extern const char* const UnlockDigestCommandsUsage;

// Runs Args (the command name first) when it names the unlock-digest command and returns the exit code;
// returns -1 for any other command.
int RunUnlockDigestCommand(const QStringList& Args);
