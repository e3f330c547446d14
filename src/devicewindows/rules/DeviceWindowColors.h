#pragma once
// The named colours the device windows use (polling LED, measurement box, status bits and roll-out
// headers), each mapped to one fixed screen colour. clNone means "no colour": the control keeps its own
// background (a list entry) or shows as switched off (the LED).

#include <QColor>

#include <cstdint>

enum class TWinColor : uint8_t { clNone, clBtnFace, clLime, clGreen, clRed, clYellow, clBlack, clWindow };

// The screen colour of a named colour; clNone gives an invalid QColor.
QColor WinColorToQColor(TWinColor Color);
