#pragma once
// Runs levra-probe as a person runs it, while the event loop serves a simulator of this process.

#include "ProbeCommandLine.h"
#include "support/WaitUntil.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>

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

// Runs a probe command line in this process, with what it prints on its two streams. For command lines that
// the probe refuses before it touches a port: a refusal costs no process start.
inline TProbeRun RunProbeInProcess(const QStringList& Args)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    TProbeRun run;
    run.ExitCode = RunProbeCommandLine(Args);
    std::fflush(stdout);
    std::fflush(stderr);
    run.Out = QByteArray::fromStdString(testing::internal::GetCapturedStdout());
    run.Err = QByteArray::fromStdString(testing::internal::GetCapturedStderr());
    return run;
}
