#pragma once
// Date and time as the program stores it: days since 1899-12-30 as a double, the fraction being the time
// of day.

#include <QDateTime>

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;
constexpr double SecsPerDay = 86400.0;
// Days between 1899-12-30 and 1970-01-01.
constexpr double UnixDateDelta = 25569.0;

TDateTime DateTimeFromQt(const QDateTime& Value);
QDateTime DateTimeToQt(TDateTime Value);
