#pragma once
// levra-probe's commands as a function, so that tests can check a command line in their own process.

#include <QStringList>

// Runs the command that Args names (without the program name); returns the exit code. Output goes to the
// standard output and error streams.
int RunProbeCommandLine(const QStringList& Args);
