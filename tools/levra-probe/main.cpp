// levra-probe: checks over the program's libraries without the GUI (file dumps, checksums, ports, frames).

#include "ModemCommands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const Usage =
    "Usage: levra-probe COMMAND [ARGS...]\n"
    "\n"
    "Checks over the program's libraries without the GUI.\n"
    "\n"
    "Commands:\n"
    "  --help           show this text\n";

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        std::fputs(ModemCommandsUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    if (const int code = RunModemCommand(args); code >= 0)
        return code;
    std::fprintf(stderr, "levra-probe: unknown command '%s'\n%s", qPrintable(args.first()), Usage);
    return 2;
}
