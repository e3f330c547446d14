#pragma once
// levra-probe commands over a HART network on a port: detect the devices, read one device's identity and
// measured values, write the maker's parameters.

#include <QStringList>

// The usage lines of the network commands.
extern const char* const NetworkCommandsUsage;

// Runs Args (the command name first) when it names a network command and returns the exit code;
// returns -1 for any other command.
int RunNetworkCommand(const QStringList& Args);
