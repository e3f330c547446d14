#pragma once
// What the probe's commands share on their command lines.

#include <QString>

#include <optional>

// Prints "levra-probe: " Message on the error stream; returns ExitCode for the command to end with.
int ProbeFail(const QString& Message, int ExitCode = 2);

// Text as a whole number written as C writes one (0x hexadecimal, a leading 0 octal, else decimal) from
// Min to Max; none otherwise.
std::optional<int> ParseProbeNumber(const QString& Text, int Min, int Max);
