#pragma once
// How large the echo windows are: the least a user can make them and the size they open at.

#include <QSize>

// Every echo chart window can be made this small; below the size at which it shows everything, its lists
// scroll and cut their texts with dots (whole in their tooltips).
constexpr QSize EchoWindowMinimumSize(625, 500);

// The size a window opens at: Wanted (the size at which it shows everything, never below Minimum) within
// the screen's Available area less the window's Frame (title bar and borders, outside the client size). On
// a screen smaller than Minimum the area wins; the window system keeps the minimum then.
QSize EchoWindowStartSize(const QSize& Wanted, const QSize& Minimum, const QSize& Available, const QSize& Frame);
