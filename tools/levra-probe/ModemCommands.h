#pragma once
// levra-probe's modem commands: the request bytes of a modem command, and a modem reply parsed.

#include <QStringList>

// Usage lines of the modem commands.
extern const char* const ModemCommandsUsage;

// Runs args when its first word is a modem command and returns the exit code; -1 for any other command.
int RunModemCommand(const QStringList& args);
