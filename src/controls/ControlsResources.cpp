#include "controls/ControlsResources.h"

#include "platform/TResourceStream.h"

#include <QPainter>

#include <mutex>

// Q_INIT_RESOURCE declares the resource's registration function at the scope it is used in, so it must run
// in a function outside every namespace.
static void InitControlsResourcesOnce()
{
    Q_INIT_RESOURCE(Controls);
}

void InitControlsResources()
{
    static std::once_flag once;
    std::call_once(once, InitControlsResourcesOnce);
}

QPixmap ControlsGlyph(const QString& Name)
{
    InitControlsResources();
    QPixmap glyph;
    if (const auto data = TryReadResource(Name))
        glyph.loadFromData(*data);
    return glyph;
}

QPixmap ControlsTintedGlyph(const QPixmap& Glyph, const QColor& Color)
{
    QPixmap tinted(Glyph.size());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, Glyph);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), Color);
    return tinted;
}
