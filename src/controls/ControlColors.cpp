#include "controls/ControlColors.h"

namespace {
// The system colour indexes the controls use, mapped onto the palette roles that stand for them.
QPalette::ColorRole controlColorsSystemRole(int Index)
{
    switch (Index) {
    case 2:
        return QPalette::Highlight; // active caption, the selection bar of owner-drawn lists
    case 5:
        return QPalette::Base; // window background
    case 8:
        return QPalette::Text; // window text
    case 9:
        return QPalette::HighlightedText; // caption text
    case 15:
        return QPalette::Button; // button face
    case 16:
        return QPalette::Mid; // button shadow
    case 17:
        return QPalette::PlaceholderText; // grey text
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light; // button highlight
    case 21:
        return QPalette::Dark; // dark 3D shadow
    case 23:
        return QPalette::ToolTipText; // info text
    case 24:
        return QPalette::ToolTipBase; // info background
    default:
        return QPalette::Window;
    }
}
} // namespace

QColor ColorToQColor(TColor Color, const QPalette& Palette)
{
    if (Color == clNone || Color == clDefault)
        return {};
    const auto bits = static_cast<uint32_t>(Color);
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return Palette.color(controlColorsSystemRole(static_cast<int>(bits & 0xFFu)));
    return QColor(
        static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& Color)
{
    if (!Color.isValid())
        return clNone;
    return static_cast<TColor>(static_cast<uint32_t>(Color.red()) | (static_cast<uint32_t>(Color.green()) << 8)
        | (static_cast<uint32_t>(Color.blue()) << 16));
}
