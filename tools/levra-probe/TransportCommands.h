#pragma once
// levra-probe command over the transport engine: send one HART frame through a port and show what the
// engine logs and receives.

#include <QStringList>

// The usage lines of the transport command.
extern const char* const TransportCommandsUsage;

// Runs Args (the command name first) when it names the transport command and returns the exit code;
// returns -1 for any other command.
int RunTransportCommand(const QStringList& Args);
