/*
 * Splits lines at their first separator and builds the lookups by caption and by value on the two
 * pieces. Comparisons are exact: case counts and spaces are not trimmed.
 */
#include "controls/CaptionValueLines.h"

QString CaptionValueLineCaption(const QString& Line, QChar Separator)
{
    const qsizetype at = Line.indexOf(Separator);
    return at < 0 ? QString() : Line.left(at);
}

QString CaptionValueLineValuePart(const QString& Line, QChar Separator)
{
    const qsizetype at = Line.indexOf(Separator);
    // "Mode=a=b" gives "a=b", as later separators belong to the value.
    return at < 0 ? QString() : Line.mid(at + 1);
}

QString CaptionValueLineShown(const QString& Line, QChar Separator)
{
    const QString caption = CaptionValueLineCaption(Line, Separator);
    // A line starting with the separator also has an empty caption, so "=5" is shown as "=5".
    return caption.isEmpty() ? Line : caption;
}

QString CaptionValueFirstValue(const QString& ValuePart, const QString& MultiSeparator)
{
    if (MultiSeparator.isEmpty())
        return ValuePart;
    const qsizetype at = ValuePart.indexOf(MultiSeparator);
    return at < 0 ? ValuePart : ValuePart.left(at);
}

bool CaptionValueMatches(const QString& ValuePart, const QString& Value, const QString& MultiSeparator)
{
    // An undivided value part is compared whole, so an empty one matches an empty Value. In "1;;2"
    // the empty piece is skipped and an empty Value does not match.
    if (MultiSeparator.isEmpty() || !ValuePart.contains(MultiSeparator))
        return ValuePart == Value;
    const QStringList parts = ValuePart.split(MultiSeparator, Qt::SkipEmptyParts);
    return parts.contains(Value);
}

int CaptionValueFindByValue(
    const QStringList& Lines, const QString& Value, QChar Separator, const QString& MultiSeparator)
{
    for (int i = 0; i < Lines.size(); ++i)
        if (CaptionValueMatches(CaptionValueLineValuePart(Lines[i], Separator), Value, MultiSeparator))
            return i;
    return -1;
}

int CaptionValueFindByCaption(const QStringList& Lines, const QString& Caption, QChar Separator)
{
    // A line without a separator has an empty caption, so searching for its shown text does not
    // find it.
    for (int i = 0; i < Lines.size(); ++i)
        if (CaptionValueLineCaption(Lines[i], Separator) == Caption)
            return i;
    return -1;
}
