#include "platform/TDateTime.h"

#include "platform/TObject.h"

#include <cmath>

TDateTime DateTimeFromQt(const QDateTime& Value)
{
    // Local wall time, as the program shows and stores it.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Value.timeSpec() == Qt::UTC ? Qt::UTC : Qt::LocalTime);
    const QDate date = Value.date();
    const QTime time = Value.time();
    return static_cast<double>(base.date().daysTo(date)) + time.msecsSinceStartOfDay() / MSecsPerDay;
}

QDateTime DateTimeToQt(TDateTime Value)
{
    double days = 0;
    double fraction = std::modf(Value, &days);
    // Negative values count days backwards but their fraction is still the time of day.
    fraction = std::fabs(fraction);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    int msecs = static_cast<int>(std::llround(fraction * MSecsPerDay));
    if (msecs >= 86400000)
        msecs = 86399999;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

namespace {

// 0001-01-01 and the day after 9999-12-31 as day numbers.
constexpr double MinDateValue = -693593.0;
constexpr double MaxDateValue = 2958466.0;
constexpr int64_t MSecsPerDayInt = 86400000;

const QDate& baseDate()
{
    static const QDate base(1899, 12, 30);
    return base;
}

struct TTimeStamp {
    int64_t Days = 0; // days from 1899-12-30
    int64_t MSecs = 0; // milliseconds into the day
};

// The value rounded to the nearest millisecond and split into day and time of day; a negative value's
// fraction is the time of day of the day it counts back to.
TTimeStamp toTimeStamp(TDateTime value)
{
    if (!(value > MinDateValue - 1 && value < MaxDateValue))
        throw EConvertError(QStringLiteral("Invalid argument to date decode"));
    const auto msecs = static_cast<int64_t>(std::nearbyint(value * MSecsPerDay));
    return TTimeStamp { msecs / MSecsPerDayInt, std::abs(msecs) % MSecsPerDayInt };
}

} // namespace

bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Value)
{
    const QDate date(Year, Month, Day);
    if (Year < 1 || Year > 9999 || !date.isValid())
        return false;
    Value = static_cast<double>(baseDate().daysTo(date));
    return true;
}

TDateTime EncodeDate(uint16_t Year, uint16_t Month, uint16_t Day)
{
    TDateTime value = 0;
    if (!TryEncodeDate(Year, Month, Day, value))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return value;
}

bool TryEncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec, TDateTime& Value)
{
    if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999)
        return false;
    Value = ((Hour * 60 + Min) * 60 + Sec) * 1000.0 + MSec;
    Value /= MSecsPerDay;
    return true;
}

TDateTime EncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec)
{
    TDateTime value = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, value))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return value;
}

void DecodeDate(TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day)
{
    const QDate date = baseDate().addDays(toTimeStamp(Value).Days);
    Year = static_cast<uint16_t>(date.year());
    Month = static_cast<uint16_t>(date.month());
    Day = static_cast<uint16_t>(date.day());
}

void DecodeTime(TDateTime Value, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec)
{
    const int64_t msecs = toTimeStamp(Value).MSecs;
    Hour = static_cast<uint16_t>(msecs / 3600000);
    Min = static_cast<uint16_t>(msecs / 60000 % 60);
    Sec = static_cast<uint16_t>(msecs / 1000 % 60);
    MSec = static_cast<uint16_t>(msecs % 1000);
}

int DayOfWeek(TDateTime Value)
{
    // Qt counts Monday = 1 .. Sunday = 7.
    return baseDate().addDays(toTimeStamp(Value).Days).dayOfWeek() % 7 + 1;
}

TDateTime DateOf(TDateTime Value)
{
    return std::trunc(Value);
}

TDateTime TimeOf(TDateTime Value)
{
    double days = 0;
    return std::modf(Value, &days);
}
