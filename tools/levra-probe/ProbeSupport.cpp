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

QString ProbeSerialPortPath(const QString& Port)
{
    const bool asGiven = Port.startsWith(QLatin1Char('/')) || Port.startsWith(QLatin1String("./"))
        || Port.startsWith(QLatin1String("../"));
    return asGiven ? Port : QStringLiteral("/dev/") + Port;
}

QString ProbeOpenFailure(const TComEngine& Engine, const QString& Port)
{
    const TCustomComPort* port = Engine.GetComPort();
    if (Engine.GetComMode() == TComMode::tComM_PolyNODEModBUSOverHART)
        port = Engine.GetComPortForMBusMode();
    // A serial port's name is a path the serial driver may have put under /dev: the reason is that path's.
    QString tried = Port;
    if (Engine.GetComMode() != TComMode::tComM_BluetoothBLE && ProbeSerialPortPath(Port) != Port)
        tried = QStringLiteral("%1 (opened as %2)").arg(Port, ProbeSerialPortPath(Port));
    const QString reason = port ? port->LastErrorText() : QString();
    return reason.isEmpty() ? QStringLiteral("cannot open %1").arg(tried)
                            : QStringLiteral("cannot open %1: %2").arg(tried, reason);
}
