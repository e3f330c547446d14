#pragma once
// Chart colours keep the program's 32-bit colour values, as the settings file stores them:
// 0x00BBGGRR for a colour given by its components, 0xFF000000 plus an index for a system colour (taken
// from the palette when drawn), 0x1FFFFFFF for "none". ToQColor is the one way from such a value to a
// QColor.

#include "controls/ControlColors.h"

#include <QColor>

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor SystemColor(uint8_t Index)
{
    return static_cast<TColor>(0xFF000000u | Index);
}
constexpr TColor clWindow = SystemColor(0x05);
constexpr TColor clWindowText = SystemColor(0x08);
constexpr TColor clHighlight = SystemColor(0x0D);
constexpr TColor clBtnFace = SystemColor(0x0F);
constexpr TColor clBtnText = SystemColor(0x12);

bool IsSystemColor(TColor Value);
// The colour to draw with; "none" gives an invalid QColor, a system colour its palette role.
QColor ToQColor(TColor Value);
// The component value (0x00BBGGRR) of an opaque colour; an invalid one gives "none".
TColor FromQColor(const QColor& Value);
