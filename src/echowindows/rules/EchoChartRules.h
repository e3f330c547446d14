#pragma once
// The echo chart window's decisions that need no widget: the access level a user security level gives,
// axis titles with units, series-menu shortcuts, the 5 % zoom steps, the vertical scroll bar and the keys.

#include "params/ParamItemTypes.h"

#include <QKeySequence>
#include <QString>

#include <utility>

// The echo windows' own mapping (not the programming windows'): 120 to 126 fall back to the normal user.
TUserTypeAccessLevel EchoChartAccessLevel(uint8_t UserSecurityLevel);

// Caption with Unit in brackets: "Amplitude [dB]" + "ADInc." gives "Amplitude [ADInc.]", a caption
// without brackets gets " [unit]" appended. An empty unit, or the unit already shown, leaves it as it is.
QString EchoChartAxisTitleWithUnit(const QString& Caption, const QString& Unit);

// Shift+0 .. Shift+9 for series 0 to 9, Shift+A .. Shift+Z for 10 to 35, none beyond.
QKeySequence EchoChartSeriesShortcut(int SeriesPosition);

// The range of an axis after one Zoom + (ZoomIn) or Zoom - step: 5 % of the span off (on) each end.
std::pair<double, double> EchoChartZoomStep(double Minimum, double Maximum, bool ZoomIn);
// Zoom - works only while the distance axis starts above 0 (or has no number yet).
bool EchoChartZoomOutAllowed(double BottomMinimum);

// The vertical bar at Position (0 to 100) shows the span from the smallest value up.
std::pair<double, double> EchoChartVertRangeForScrollBar(int Position, double MinY, double Span);

enum class TEchoChartKey { None, Close, ScrollLeft, ScrollRight, ScrollUp, ScrollDown, ZoomIn, ZoomOut };
// Alt+F4 closes and Alt with any other key does nothing; the arrows scroll, the keypad's + and - zoom.
TEchoChartKey EchoChartKeyCommand(int Key, Qt::KeyboardModifiers Modifiers);
