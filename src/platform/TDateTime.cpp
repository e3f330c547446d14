#include "platform/TDateTime.h"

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
