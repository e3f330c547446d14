#pragma once
// levra-probe commands over the parameter library: checksums, the unit table, unit conversion.

#include <QStringList>

// Runs Args (the command and its arguments) when it names one of these commands and stores the exit
// code in ExitCode; false (ExitCode untouched) for any other command.
bool RunParamsCommand(const QStringList& Args, int& ExitCode);
