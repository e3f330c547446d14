#pragma once
// levra-probe poll: find the devices on a port's polling addresses and poll them as the program does,
// printing every device's measured values after each polling cycle.

#include <QStringList>

// The usage lines of the poll command.
extern const char* const PollCommandsUsage;

// Runs Args (the command name first) when it names the poll command and returns the exit code; returns -1
// for any other command.
int RunPollCommand(const QStringList& Args);
