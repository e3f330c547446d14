#pragma once
// levra-probe commands over the parameter-set (".par") and level-to-volume table (".lin") files.

#include <QStringList>

// The usage lines of these commands.
extern const char* const ParamFileProbeUsage;

// Runs Args when its first word is "par" or "lin" and returns the exit code (0 load code 0, or -6 of a table
// file that announces no record count and loaded; 1 another load code, 2 a usage error); -1 for any other
// command.
int RunParamFileProbe(const QStringList& Args);
