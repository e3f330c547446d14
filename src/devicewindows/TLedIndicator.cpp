/*
 * Paints a round lamp of fixed size from one stored colour: SetColor keeps it and asks for a
 * repaint, paintEvent turns it into a shaded disc.
 */
#include "devicewindows/TLedIndicator.h"

#include <QPainter>

TLedIndicator::TLedIndicator(QWidget* Parent)
    : QWidget(Parent)
{
    setFixedSize(sizeHint());
}

void TLedIndicator::SetColor(TWinColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TLedIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor lit = WinColorToQColor(FColor);
    // A colour without a valid QColor is painted as a dark grey face.
    const QColor face = lit.isValid() ? lit : QColor(0x40, 0x40, 0x40);
    // Centred two pixels up and left, so the highlight looks lit from there.
    QRadialGradient gradient(rect().center() - QPoint(2, 2), width() / 2.0);
    gradient.setColorAt(0, face.lighter(160));
    gradient.setColorAt(1, face);
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
}
