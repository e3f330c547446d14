#pragma once
// What the probe's commands share on their command lines.

#include <QString>
#include <QStringList>

#include <optional>

class TComEngine;

// The error of Option standing last on the command line, with no value after it: "Option needs a value"
// when it is one of ValueOptions (the options that take one), else that it is unknown.
QString ProbeLastOptionError(const QString& Option, const QStringList& ValueOptions);

// Prints "levra-probe: " Message on the error stream; returns ExitCode for the command to end with.
int ProbeFail(const QString& Message, int ExitCode = 2);

// Text as a whole number written as C writes one (0x hexadecimal, a leading 0 octal, else decimal) from
// Min to Max; none otherwise.
std::optional<int> ParseProbeNumber(const QString& Text, int Min, int Max);

// The path a serial port named Port is opened at: Port itself when it is absolute or starts with "./" or
// "../", else Port under /dev (the serial driver's rule: "ttyUSB0" is /dev/ttyUSB0, and so is any other bare
// relative name).
QString ProbeSerialPortPath(const QString& Port);

// "cannot open Port", with the system's reason when the engine's port gave one ("Is a directory"); a serial
// port opened at another path than Port names that path, whose reason it is.
QString ProbeOpenFailure(const TComEngine& Engine, const QString& Port);
