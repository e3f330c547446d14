// levra-probe: checks over the program's libraries without the GUI (file dumps, checksums, ports, frames).

#include "HartCommands.h"
#include "ParamsCommands.h"
#include "ParamFileProbe.h"
#include "ParamsFileCommands.h"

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
    "  --help           show this text\n"
    "  crc32 FILE       CRC-32 of a file (8 hexadecimal digits)\n"
    "  units            HART unit codes: code, class, text\n"
    "  convert VALUE FROM_CODE TO_CODE  convert a value between HART unit codes\n"
    "  inipath [--program-dir DIR] [--net-root DIR] [DEFAULT_NAME]\n"
    "                   first network adapter and the settings file the program would use (nothing moved)\n";

void PrintUsage(FILE* Out)
{
    std::fputs(Usage, Out);
    std::fputs(HartCommandsUsage, Out);
    std::fputs(ParamFileProbeUsage, Out);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    if (int exitCode = 0; RunParamsCommand(args, exitCode))
        return exitCode;
    if (int exitCode = 0; RunParamsFileCommand(args, exitCode))
        return exitCode;
    if (int exitCode = 0; RunParamFileProbe(args, exitCode))
        return exitCode;
    if (const int result = RunHartCommand(args); result >= 0)
        return result;
    std::fprintf(stderr, "levra-probe: unknown command '%s'\n", qPrintable(args.first()));
    PrintUsage(stderr);
    return 2;
}
