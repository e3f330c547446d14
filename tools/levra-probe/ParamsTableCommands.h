#pragma once
// levra-probe commands over the parameter table documents of the newer parameter model.

#include <QStringList>

extern const char* const ParamsTableCommandsUsage;

// Runs Args when its first word is one of these commands and returns the exit code; -1 for any other command.
int RunParamsTableCommand(const QStringList& Args);
