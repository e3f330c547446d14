/*
 * Cuts the user name to its limit and converts the calibration date to and from a fixed run of
 * fourteen digits. Incoming text is checked in stages, first length, then digits, then calendar
 * and clock ranges, and SetDate is reached only when it passes them all.
 */
#include "hart/TCalibrationUserDataHolderToSubCommandEngine.h"

namespace {

// Here nn stands for the minutes, since mm is the month.
const QString CalUserDateFormat = QStringLiteral("yyyymmddhhnnss");

// The number in Text[From, From + Length), when every character there is a decimal digit.
bool calUserDigits(const QString& Text, int From, int Length, uint16_t& Value)
{
    Value = 0;
    for (int i = From; i < From + Length; ++i) {
        const QChar c = Text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // The longest field read is four digits, so 9999 at most, which fits uint16_t.
        Value = static_cast<uint16_t>(Value * 10 + (c.unicode() - '0'));
    }
    return true;
}

} // namespace

void TCalibrationUserDataHolderToSubCommandEngine::SetUserName(const QString& Value)
{
    Store(&TCalibrationUserDataFields::FCalibrationUserName, Value.left(UserNameLength));
}

QString TCalibrationUserDataHolderToSubCommandEngine::GetDateInStr() const
{
    try {
        // A device value: the same digits whatever the screen's format.
        return FormatDateTime(CalUserDateFormat, FFields.FCalibrationDate, TFormatSettings::Invariant());
    } catch (const EConvertError&) {
        return {};
    }
}

void TCalibrationUserDataHolderToSubCommandEngine::SetDateInStr(const QString& Value)
{
    // Text equal to the present one changes nothing, so a fraction of a second held in the date
    // survives.
    if (Value.size() != DateInStrLength || Value == GetDateInStr())
        return;
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!calUserDigits(Value, 0, 4, year) || !calUserDigits(Value, 4, 2, month) || !calUserDigits(Value, 6, 2, day)
        || !calUserDigits(Value, 8, 2, hour) || !calUserDigits(Value, 10, 2, minute)
        || !calUserDigits(Value, 12, 2, second))
        return;
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
        return;
    SetDate(date + time);
}
