#pragma once
// A parameter a page codes from several controls, one digit field each (the application page's operating
// mode, unit and calculation system in P00, the logger's modes in P34, the clock's month and day in P38, the
// HZ800's unit and temperature compensation in P10). While the device has given no value for it, a part
// alone is sent nowhere (the parameter waits for every part the pages show); the page says which are left.

#include <QString>
#include <QStringList>

// The page's text naming the parts still to choose before parameter Parameter is sent; empty for none.
QString MissingPartsText(int Parameter, const QStringList& Missing);
// The page's text naming the parts of parameter Parameter whose lists a row the device gave no value for
// (LayoutParameter, the firmware version) decides: none of them can be chosen, and nothing of Parameter is
// sent until a read gives that row.
QString LayoutNotReadText(int Parameter, int LayoutParameter, const QStringList& Parts);
