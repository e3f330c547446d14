#pragma once
// What the command line asks before any window exists: a help or version request is answered on standard
// output and the program ends, without a display and without handing over to a running copy.

#include <QString>
#include <QStringList>

enum class TProgramCommandLineRequest { Run, Help, Version };

// Help for "--help" or "-h", Version for "--version" (the first such argument wins); otherwise Run.
TProgramCommandLineRequest ProgramCommandLineRequest(const QStringList& Arguments);

// The arguments the program takes, as printed by "--help".
QString ProgramCommandLineHelpText(const QString& ProgramName);

// "PYL-PWR-PHX-SW <version>", as printed by "--version".
QString ProgramCommandLineVersionText();
