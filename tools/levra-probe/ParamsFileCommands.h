#pragma once
// levra-probe commands over the settings files of the parameter library.

#include <QStringList>

// Runs Args when its first word is one of these commands and sets ExitCode; false for any other command.
//   inipath [--program-dir DIR] [--net-root DIR] [DEFAULT_NAME]
//       the first network adapter address and the settings file the program would use (nothing is moved).
bool RunParamsFileCommand(const QStringList& Args, int& ExitCode);
