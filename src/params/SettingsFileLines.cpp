/*
 * Counts the line ends up front without decoding, then cuts and decodes one line per Next call,
 * both starting behind a byte-order mark.
 */
#include "params/SettingsFileLines.h"

#include <algorithm>
#include <limits>

TSettingsFileLines::TSettingsFileLines(const QByteArray& Data)
    : FData(Data)
{
    if (FData.startsWith("\xEF\xBB\xBF"))
        FPos = 3;
    if (FPos >= FData.size())
        return;
    const qsizetype ends = std::count(FData.cbegin() + FPos, FData.cend(), '\n');
    // A last line without a line end still counts: "a\nb" and "a\nb\n" both give 2.
    const qsizetype lines = ends + (FData.endsWith('\n') ? 0 : 1);
    FCount = static_cast<int>(std::min<qsizetype>(lines, std::numeric_limits<int>::max()));
}

bool TSettingsFileLines::Next(QString& Line)
{
    if (FTaken >= FCount)
        return false;
    qsizetype end = FData.indexOf('\n', FPos);
    if (end < 0)
        end = FData.size();
    qsizetype length = end - FPos;
    if (length > 0 && FData.at(FPos + length - 1) == '\r')
        --length;
    Line = QString::fromUtf8(FData.constData() + FPos, length);
    FPos = end + 1;
    ++FTaken;
    return true;
}
