#pragma once
// The parameter tables that window types carry: one table document per window class, a Qt resource named
// ":/formdata/<window class>.ParametersData". The K700 and KR700 programming windows carry the same
// table; their documents differ only in the time of their creation.

#include <QString>
#include <QStringList>

// Registers the tables with the resource system; safe to call more than once.
void InitFormDataResources();

// The resource name of a window class's table.
QString FormParametersDataResourceName(const QString& aWindowClassName);

// The window classes that carry a table.
QStringList FormParametersDataWindowClasses();
