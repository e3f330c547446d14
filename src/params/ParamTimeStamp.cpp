#include "params/ParamTimeStamp.h"

#include <QRegularExpression>

QString ParamTimeStampText(TDateTime aValue)
{
    return FormatDateTime(QStringLiteral("yyyy.mm.dd@h:nn:ss"), aValue, TFormatSettings::Invariant());
}

bool ParseParamTimeStamp(const QString& aText, TDateTime& aValue)
{
    // The stamps are written in one fixed order; reading them in the user's date order (as a date in
    // the short date format would be read) takes 2024.06.11 for the 6th of November, or fails.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})\\.(\\d{1,2})\\.(\\d{1,2})@(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(aText);
    if (!match.hasMatch())
        return false;
    auto number = [&](int group) { return static_cast<uint16_t>(match.captured(group).toUInt()); };
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TryEncodeDate(number(1), number(2), number(3), date)
        || !TryEncodeTime(number(4), number(5), number(6), 0, time))
        return false;
    // Before 1899-12-30 the whole days count backwards while the time still counts forwards.
    aValue = date >= 0 ? date + time : date - time;
    return true;
}
