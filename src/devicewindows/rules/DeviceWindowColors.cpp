#include "devicewindows/rules/DeviceWindowColors.h"

#include <array>
#include <utility>

namespace {

// Fixed values rather than the style's palette, so a status bit reads the same on every desktop theme.
constexpr std::array<std::pair<TWinColor, QRgb>, 7> DeviceWindowColorTable { {
    { TWinColor::clBtnFace, 0xFFF0F0F0 },
    { TWinColor::clLime, 0xFF00FF00 },
    { TWinColor::clGreen, 0xFF008000 },
    { TWinColor::clRed, 0xFFFF0000 },
    { TWinColor::clYellow, 0xFFFFFF00 },
    { TWinColor::clBlack, 0xFF000000 },
    { TWinColor::clWindow, 0xFFFFFFFF },
} };

} // namespace

QColor WinColorToQColor(TWinColor Color)
{
    for (const auto& [name, rgb] : DeviceWindowColorTable)
        if (name == Color)
            return QColor::fromRgba(rgb);
    return {};
}
