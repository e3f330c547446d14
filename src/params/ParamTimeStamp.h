#pragma once
// Item time stamps in the parameter table document: "yyyy.mm.dd@h:mm:ss", the date, an at sign and the
// 24-hour time without a leading zero for the hour ("2024.06.24@16:52:53"; a zero stamp is
// "1899.12.30@0:00:00").

#include "platform/TDateTime.h"

#include <QString>

QString ParamTimeStampText(TDateTime aValue);

// Reads a stamp in exactly that order (year, month, day; hours, minutes, seconds), whatever the user's
// date order. False for a text without the at sign or one that is not a valid date and time.
bool ParseParamTimeStamp(const QString& aText, TDateTime& aValue);
