#pragma once
// The library's drawn resources (spin-button glyphs, tank pictures), compiled into the static library and
// registered on first use.

#include <QColor>
#include <QPixmap>
#include <QString>

void InitControlsResources();
// The glyph of that resource name ("MySpinUP", "MySpinDOWN", "MySpinUPPOLE", "MySpinDOWNPOLE"); null when
// missing.
QPixmap ControlsGlyph(const QString& Name);
// Glyph's shape filled with Color (the embossed look of a disabled glyph).
QPixmap ControlsTintedGlyph(const QPixmap& Glyph, const QColor& Color);
