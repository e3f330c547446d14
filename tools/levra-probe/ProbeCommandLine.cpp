// The probe's command line: every command group in turn, and the usage text.

#include "ProbeCommandLine.h"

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
#include "UnlockDigestCommands.h"

#include <QStringList>

#include <cstdio>

namespace {

// Each group runs the commands it knows and returns their exit code, or -1 for a command of another group.
struct CommandGroup {
    // A reference to the pointer defined in the group's own file. It is read only when the usage
    // is printed, so this table does not depend on the order in which files are initialized.
    const char* const& Usage;
    int (*Run)(const QStringList& Args);
};

// The order is both that of the usage text and that of the search; if two groups knew the same
// command, the earlier one would run it. A new group works only once it is entered here.
const CommandGroup Groups[] = {
    { ParamsCommandsUsage, RunParamsCommand },
    { ParamsFileCommandsUsage, RunParamsFileCommand },
    { HartCommandsUsage, RunHartCommand },
    { ModemCommandsUsage, RunModemCommand },
    { TransportCommandsUsage, RunTransportCommand },
    { ParamFileProbeUsage, RunParamFileProbe },
    { ParamsTableCommandsUsage, RunParamsTableCommand },
    { NetworkCommandsUsage, RunNetworkCommand },
    { PollCommandsUsage, RunPollCommand },
    { PortCommandsUsage, RunPortCommand },
    { UnlockDigestCommandsUsage, RunUnlockDigestCommand },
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

} // namespace

int RunProbeCommandLine(const QStringList& Args)
{
    // The empty list is tested first because first() needs an element. Help that was asked for
    // goes to stdout with exit code 0; a missing command prints the same text to stderr with 2.
    if (Args.isEmpty() || Args.first() == QLatin1String("--help") || Args.first() == QLatin1String("-h")) {
        PrintUsage(Args.isEmpty() ? stderr : stdout);
        return Args.isEmpty() ? 2 : 0;
    }
    // Any result from 0 up ends the search, so a group must not use a negative exit code for a
    // command it ran: the search would go on and could end in "unknown command".
    for (const CommandGroup& group : Groups)
        if (const int result = group.Run(Args); result >= 0)
            return result;
    std::fprintf(stderr, "levra-probe: unknown command '%s'\n", qPrintable(Args.first()));
    PrintUsage(stderr);
    return 2;
}
