// hartsim: simulated HART field devices on a pseudo-terminal, for trying the program without hardware.
//
//   hartsim --pty [--config FILE] [--transcript] [--baud N]
//
// Prints the device path it serves (open it as the serial port) and serves until interrupted. Without
// --config one HART 5 device answers at polling address 0. --transcript prints every request and reply
// to standard error. --baud N acts out a line of N baud: replies begin once the request would have
// arrived at that rate and go out at that rate, so the program's timing can be measured without hardware.

#include "SimConfig.h"
#include "SimServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const Usage = "Usage: hartsim --pty [--config FILE] [--transcript] [--baud N]\n"
                          "\n"
                          "Serves simulated HART field devices on a pseudo-terminal and prints its device path.\n"
                          "  --pty          serve on a fresh pseudo-terminal (the only transport)\n"
                          "  --config FILE  devices, values and faults as JSON (see tools/hartsim/SimConfig.h)\n"
                          "  --transcript   print every request and reply to standard error\n"
                          "  --baud N       pace requests and replies as a line of N baud (11 bits a character)\n";

int SignalPipe[2] = { -1, -1 };

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool pty = false;
    bool transcript = false;
    QString config;
    int baud = 0;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pty")) {
            pty = true;
        } else if (args[i] == QLatin1String("--transcript")) {
            transcript = true;
        } else if (args[i] == QLatin1String("--config") && i + 1 < args.size()) {
            config = args[++i];
        } else if (args[i] == QLatin1String("--baud") && i + 1 < args.size()) {
            bool ok = false;
            baud = args[++i].toInt(&ok);
            if (!ok || baud <= 0) {
                std::fprintf(stderr, "hartsim: --baud needs a positive number, not '%s'\n", qPrintable(args[i]));
                return 2;
            }
        } else if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "hartsim: unknown argument '%s'\n%s", qPrintable(args[i]), Usage);
            return 2;
        }
    }
    if (!pty) {
        std::fputs(Usage, stderr);
        return 2;
    }

    hartsim::SimServer server;
    if (config.isEmpty()) {
        server.AddDevice();
    } else {
        QString error;
        if (!hartsim::LoadConfigFile(config, server, error)) {
            std::fprintf(stderr, "hartsim: %s\n", qPrintable(error));
            return 1;
        }
    }
    server.BaudRate = baud;
    // The command keeps no transcript in memory: --transcript prints each entry as it comes, and a server
    // left running for hours would otherwise grow with every transaction.
    server.KeepTranscript = false;
    if (transcript)
        server.OnTranscript = [](const hartsim::SimTranscriptEntry& entry) {
            std::fprintf(stderr, "%s\n", qPrintable(entry.ToLine()));
        };
    if (!server.Open()) {
        std::fputs("hartsim: no pseudo-terminal could be opened\n", stderr);
        return 1;
    }
    std::printf("%s\n", qPrintable(server.SlavePath()));
    std::fflush(stdout);

    // Interrupts end the event loop through a pipe, so the server closes its terminal cleanly.
    if (::pipe(SignalPipe) != 0)
        return 1;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    QSocketNotifier stop(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}
