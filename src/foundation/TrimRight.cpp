/*
 * Moves an end index back over matching characters, then copies once; all-matching text becomes
 * empty.
 */
#include "foundation/TrimRight.h"

QString TrimRightChar(const QString& Text, QChar Char)
{
    qsizetype end = Text.size();
    while (end > 0 && Text.at(end - 1) == Char)
        --end;
    return Text.left(end);
}

QString TrimRightSpaces(const QString& Text)
{
    return TrimRightChar(Text, QLatin1Char(' '));
}
