#pragma once
// levra-probe command over the port list: the ports as the program builds its list.

#include <QStringList>

extern const char* const PortCommandsUsage;

// Runs Args (the command name first) when it names the ports command and returns the exit code;
// returns -1 for any other command.
int RunPortCommand(const QStringList& Args);
