#include "ProbeSupport.h"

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
