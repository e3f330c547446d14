#pragma once
// levra-probe commands over the HART codec: build a request frame, analyse a reply.

#include <QStringList>

// The usage lines of the HART commands.
extern const char* const HartCommandsUsage;

// Runs Args (the command name first) when it names a HART command and returns the exit code;
// returns -1 for any other command.
int RunHartCommand(const QStringList& Args);
