#pragma once
// The display format of the windows' date editors: the program's short date format (the one the device
// list writes dates in), in the date editor's own pattern syntax.

#include <QChar>
#include <QString>

// ShortDateFormat in the program's pattern syntax ("dd/mm/yyyy": m the month, "/" the date separator, text
// in quotes literal) as a date editor's pattern ("dd.MM.yyyy" for the separator '.').
QString DateEditDisplayFormat(const QString& ShortDateFormat, QChar DateSeparator);
