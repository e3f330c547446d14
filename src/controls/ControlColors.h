#pragma once
// Colours as the program stores them: 0x00BBGGRR for a colour given by its components, 0xFF000000 plus an
// index for a system colour, and two special values that controls give a meaning of their own.

#include <QColor>
#include <QPalette>

#include <cstdint>

using TColor = int32_t;

// "No colour": a hint in this colour takes the application's hint colour.
constexpr TColor clNone = 0x1FFFFFFF;
// "Default colour": a hint in this colour takes the colour its parent supplies.
constexpr TColor clDefault = 0x20000000;

// A component colour as a QColor; system colours come from Palette; the two special values give an
// invalid QColor.
QColor ColorToQColor(TColor Color, const QPalette& Palette = QPalette());
TColor QColorToColor(const QColor& Color);
