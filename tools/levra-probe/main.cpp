// levra-probe: checks over the program's libraries without the GUI (file dumps, checksums, ports, frames).

#include "HartCommands.h"
#include "ModemCommands.h"
#include "NetworkCommands.h"
#include "ParamFileProbe.h"
#include "ParamsCommands.h"
#include "ParamsFileCommands.h"
#include "ParamsTableCommands.h"
#include "PollCommands.h"
#include "PortCommands.h"
#include "TransportCommands.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Each group runs the commands it knows and returns their exit code, or -1 for a command of another group.
struct CommandGroup {
    const char* const& Usage;
    int (*Run)(const QStringList& Args);
};

const CommandGroup Groups[] = {
    {ParamsCommandsUsage, RunParamsCommand},   {ParamsFileCommandsUsage, RunParamsFileCommand},
    {HartCommandsUsage, RunHartCommand},       {ModemCommandsUsage, RunModemCommand},
    {TransportCommandsUsage, RunTransportCommand},
    {ParamFileProbeUsage, RunParamFileProbe},
    {ParamsTableCommandsUsage, RunParamsTableCommand},
    {NetworkCommandsUsage, RunNetworkCommand},
    {PollCommandsUsage, RunPollCommand},
    {PortCommandsUsage, RunPortCommand},
};

void PrintUsage(FILE* Out)
{
    std::fputs("Usage: levra-probe COMMAND [ARGS...]\n"
               "\n"
               "Checks over the program's libraries without the GUI.\n"
               "\n"
               "Commands:\n"
               "  --help           show this text\n",
               Out);
    for (const CommandGroup& group : Groups)
        std::fputs(group.Usage, Out);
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
    for (const CommandGroup& group : Groups)
        if (const int result = group.Run(args); result >= 0)
            return result;
    std::fprintf(stderr, "levra-probe: unknown command '%s'\n", qPrintable(args.first()));
    PrintUsage(stderr);
    return 2;
}
