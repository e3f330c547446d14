#pragma once
// levra-probe commands over the parameter library: checksums, the unit table, unit conversion.

#include <QStringList>

extern const char* const ParamsCommandsUsage;

// Runs Args (the command and its arguments) when it names one of these commands and returns the exit code;
// -1 for any other command.
int RunParamsCommand(const QStringList& Args);
