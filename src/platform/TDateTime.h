#pragma once
// Date and time as the program stores it: days since 1899-12-30 as a double, the fraction being the time
// of day. A negative value counts whole days backwards, but its fraction is still the time of day
// (-1.25 is 1899-12-29 06:00).

#include "platform/FormatSettings.h"
#include "platform/TObject.h"

#include <QDateTime>

#include <cstdint>

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;
constexpr double SecsPerDay = 86400.0;
// Days between 1899-12-30 and 1970-01-01.
constexpr double UnixDateDelta = 25569.0;

TDateTime DateTimeFromQt(const QDateTime& Value);
QDateTime DateTimeToQt(TDateTime Value);

// Date of year 1..9999, month 1..12 and a day of that month; anything else raises EConvertError
// "Invalid argument to date encode" (the Try form returns false and leaves Value alone).
TDateTime EncodeDate(uint16_t Year, uint16_t Month, uint16_t Day);
bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Value);
// Time of day from hours 0..23, minutes and seconds 0..59 and milliseconds 0..999; anything else
// raises EConvertError "Invalid argument to time encode".
TDateTime EncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec);
bool TryEncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec, TDateTime& Value);

// Splitting a value works on the nearest whole millisecond, so a time stored as 11:59:59.9999999 reads
// as 12:00:00. A value outside years 1..9999 (or not a number) raises EConvertError
// "Invalid argument to date decode".
void DecodeDate(TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day);
void DecodeTime(TDateTime Value, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime Value);
// The date part (midnight of the day) and the time-of-day part.
TDateTime DateOf(TDateTime Value);
TDateTime TimeOf(TDateTime Value);

// Formats a value in the platform's format language (letters are case-insensitive, a run of the same
// letter is one field):
//   d dd      day without / with leading zero;   ddd dddd  short / long day name;
//   ddddd     ShortDateFormat;  dddddd  LongDateFormat;
//   m mm      month (or minutes right after an h/hh field);  mmm mmmm  short / long month name;
//   yy yyyy   two- / four-digit year;
//   h hh      hour (12-hour clock when an am/pm field follows);  n nn  minutes;  s ss  seconds;
//   z zzz     milliseconds;  am/pm a/p  the marker as written;  ampm  TimeAMString / TimePMString;
//   t tt      ShortTimeFormat / LongTimeFormat;
//   c         ShortDateFormat, then a blank and LongTimeFormat unless the time is midnight;
//   /         the DateSeparator;  :  the TimeSeparator;  "..." '...'  literal text.
// Any other character is copied. "hh:nn:ss", "yyyy.mm.dd", "h:mm:ss" (minutes), "yyyymmddhhnnss".
QString FormatDateTime(
    const QString& Format, TDateTime Value, const TFormatSettings& Settings = DefaultFormatSettings());
// FormatDateTime with "c", "ddddd" (ShortDateFormat) and "tt" (LongTimeFormat).
QString DateTimeToStr(TDateTime Value, const TFormatSettings& Settings = DefaultFormatSettings());
QString DateToStr(TDateTime Value, const TFormatSettings& Settings = DefaultFormatSettings());
QString TimeToStr(TDateTime Value, const TFormatSettings& Settings = DefaultFormatSettings());

// Reads a date as up to three numbers separated by the DateSeparator, in the order of ShortDateFormat
// (day-month-year, month-day-year or year-month-day, decided by the first of d, m, y in it). With two
// numbers the year is the current one; a year of one or two digits is placed by
// TwoDigitYearCenturyWindow. Bad text raises EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const QString& S, const TFormatSettings& Settings = DefaultFormatSettings());
bool TryStrToDate(const QString& S, TDateTime& Value, const TFormatSettings& Settings = DefaultFormatSettings());
// Reads hours[:minutes[:seconds[<DecimalSeparator>milliseconds]]] with the TimeSeparator, optionally
// followed or preceded by AM/PM (or the settings' own markers). Bad text raises EConvertError
// "'<text>' is not a valid time".
TDateTime StrToTime(const QString& S, const TFormatSettings& Settings = DefaultFormatSettings());
bool TryStrToTime(const QString& S, TDateTime& Value, const TFormatSettings& Settings = DefaultFormatSettings());
// A date, optionally followed by a time; or a time alone. Bad text raises EConvertError
// "'<text>' is not a valid date and time".
TDateTime StrToDateTime(const QString& S, const TFormatSettings& Settings = DefaultFormatSettings());
bool TryStrToDateTime(const QString& S, TDateTime& Value, const TFormatSettings& Settings = DefaultFormatSettings());
