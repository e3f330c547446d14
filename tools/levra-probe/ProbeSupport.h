#pragma once
// What the probe's commands share on their command lines.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class TComEngine;

// A command's words after its name, sorted by the options the command takes.
struct TProbeArgs {
    // Each option given, in order, with its value (empty for one that takes none); an option given twice is
    // listed twice.
    QList<std::pair<QString, QString>> Options;
    // The words that are no option and no option's value, in order.
    QStringList Words;
};

// Sorts Args (the words after the command's name) into Out: a word of Flags is an option on its own, one of
// ValueOptions takes the word after it as its value; a word starting with "--" is an option wherever it
// stands, and is never a value. Returns the first fault ("unknown option '--x'", "--x needs a value"), or
// nothing.
QString SplitProbeArgs(
    const QStringList& Args, const QStringList& Flags, const QStringList& ValueOptions, TProbeArgs& Out);

// Whether Words (TProbeArgs::Words) are the plain words Command takes: one for each of Required (named as the
// usage names them) and at most Optional more. Returns the fault ("crc32 needs FILE", "unexpected argument
// 'x'" for the first word too many), or nothing.
QString ProbeCheckWords(
    const QString& Command, const QStringList& Words, const QStringList& Required, int Optional = 0);

// "Option takes What, not 'Value'": a value the option cannot take.
QString ProbeBadValue(const QString& Option, const QString& What, const QString& Value);

// "Name must be What, not 'Word'": a plain word (Name as the usage names it: FILE, HEX) that is not what the
// command takes there.
QString ProbeBadWord(const QString& Name, const QString& What, const QString& Word);

// "cannot read 'Path': " and why, in the words the windows use when they cannot load a file (a folder, a
// pipe, no permission, a link to a file that does not exist), else the system's ("No such file or
// directory"); empty when Path can be read. A pipe is not opened, so nothing waits for its writer.
QString ProbeUnreadableFile(const QString& Path);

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
