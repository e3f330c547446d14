/*
 * Converts between stored 32-bit colour values and QColor. System colours are looked up in the
 * application palette at each call, so a changed palette shows at the next conversion; FromQColor
 * gives only component values or clNone.
 */
#include "devicewindows/ChartColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace {

// The system colours the charts use; any other index draws as window text.
constexpr std::array<std::pair<uint8_t, QPalette::ColorRole>, 5> ChartColorsSystemRoles { {
    { 0x05, QPalette::Base },
    { 0x08, QPalette::WindowText },
    { 0x0D, QPalette::Highlight },
    { 0x0F, QPalette::Button },
    { 0x12, QPalette::ButtonText },
} };

QPalette::ColorRole ChartColorsRoleOf(uint8_t Index)
{
    for (const auto& [index, role] : ChartColorsSystemRoles)
        if (index == Index)
            return role;
    return QPalette::WindowText;
}

} // namespace

bool IsSystemColor(TColor Value)
{
    return (static_cast<uint32_t>(Value) & 0xFF000000u) == 0xFF000000u;
}

QColor ToQColor(TColor Value)
{
    // Tested first, because clNone has no system colour mark and its low three bytes would
    // otherwise come out as white.
    if (Value == clNone)
        return {};
    const auto bits = static_cast<uint32_t>(Value);
    if (IsSystemColor(Value))
        return QGuiApplication::palette().color(ChartColorsRoleOf(static_cast<uint8_t>(bits & 0xFF)));
    // Red is the lowest byte: 0x000080 gives red 128, green 0, blue 0.
    return QColor(
        static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

TColor FromQColor(const QColor& Value)
{
    if (!Value.isValid())
        return clNone;
    return static_cast<TColor>(static_cast<uint32_t>(Value.red()) | (static_cast<uint32_t>(Value.green()) << 8)
        | (static_cast<uint32_t>(Value.blue()) << 16));
}
