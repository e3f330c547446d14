#pragma once
// What the command line asks before any window exists: a help or version request is answered on standard
// output and the program ends, without a display and without handing over to a running copy; an option the
// program does not know ends it with the usage line.

#include <QString>
#include <QStringList>

enum class TProgramCommandLineRequest { Run, Help, Version };

// Help for "--help" or "-h", Version for "--version" (the first such argument wins); otherwise Run.
TProgramCommandLineRequest ProgramCommandLineRequest(const QStringList& Arguments);

// The first argument that looks like an option ("-x", "--x") and is none of the program's nor Qt's (the
// application object's own, such as "-platform offscreen" or "-style=fusion"), or empty. A file argument
// (".dat" or ".par") is never taken for one; other words are the program's to ignore. Asked of the whole
// command line before the application object exists, so an unknown option is answered without a display.
QString ProgramCommandLineUnknownOption(const QStringList& Arguments);

// "Usage: <name> [LOG_FORM_ON] [DEVID=0] [FILE]".
QString ProgramCommandLineUsageLine(const QString& ProgramName);

// The arguments the program takes, as printed by "--help".
QString ProgramCommandLineHelpText(const QString& ProgramName);

// "PYL-PWR-PHX-SW <version>", as printed by "--version".
QString ProgramCommandLineVersionText();

// The echo recording the command line names: the only argument that contains ".dat"; empty when none or
// more than one does.
QString ProgramCommandLineEchoFile(const QStringList& Arguments);

// The parameter file the command line names: the only argument that contains ".par", when it names no echo
// recording; empty otherwise.
QString ProgramCommandLineParameterFile(const QStringList& Arguments);

// The command line as a later start hands it to the running copy: the file arguments (those naming a
// ".dat" or ".par" file) made absolute against this start's WorkingFolder, since the running copy works in
// its own folder.
QStringList ProgramCommandLineForHandOver(const QStringList& Arguments, const QString& WorkingFolder);
