#pragma once
// levra-probe commands over the parameter-set (".par") and level-to-volume table (".lin") files.

#include <QStringList>

// The usage lines of these commands.
extern const char* const ParamFileProbeUsage;

// Runs Args when its first word is "par" or "lin" and sets ExitCode (0 load code 0, 1 another load code,
// 2 a usage error); false for any other command.
bool RunParamFileProbe(const QStringList& Args, int& ExitCode);
