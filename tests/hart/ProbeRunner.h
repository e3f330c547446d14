#pragma once
// Runs levra-probe as a person runs it, while the event loop serves a simulator of this process.

#include "support/WaitUntil.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct TProbeRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// Runs levra-probe while the event loop serves the simulator.
inline TProbeRun RunProbe(const QStringList& Args, int Ms = 30000)
{
    QProcess process;
    process.start(QStringLiteral(LEVRA_PROBE_EXECUTABLE), Args);
    TProbeRun run;
    if (!process.waitForStarted(5000))
        return run;
    if (!WaitUntil([&] { return process.state() == QProcess::NotRunning; }, Ms)) {
        process.kill();
        process.waitForFinished(2000);
        return run;
    }
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}
