#include "ProbeSupport.h"

#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <cstdio>

int ProbeFail(const QString& Message, int ExitCode)
{
    std::fprintf(stderr, "levra-probe: %s\n", qPrintable(Message));
    return ExitCode;
}

std::optional<int> ParseProbeNumber(const QString& Text, int Min, int Max)
{
    bool ok = false;
    const int value = Text.toInt(&ok, 0);
    if (!ok || value < Min || value > Max)
        return std::nullopt;
    return value;
}

QString ProbeLastOptionError(const QString& Option, const QStringList& ValueOptions)
{
    return ValueOptions.contains(Option) ? QStringLiteral("%1 needs a value").arg(Option)
                                         : QStringLiteral("unknown option '%1'").arg(Option);
}

QString ProbeOpenFailure(const TComEngine& Engine, const QString& Port)
{
    const TCustomComPort* port = Engine.GetComPort();
    if (Engine.GetComMode() == TComMode::tComM_PolyNODEModBUSOverHART)
        port = Engine.GetComPortForMBusMode();
    const QString reason = port ? port->LastErrorText() : QString();
    return reason.isEmpty() ? QStringLiteral("cannot open %1").arg(Port)
                            : QStringLiteral("cannot open %1: %2").arg(Port, reason);
}
