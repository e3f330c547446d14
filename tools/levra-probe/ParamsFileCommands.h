#pragma once
// levra-probe commands over the settings files of the parameter library.

#include <QStringList>

extern const char* const ParamsFileCommandsUsage;

// Runs Args when its first word is one of these commands and returns the exit code; -1 for any other command.
int RunParamsFileCommand(const QStringList& Args);
