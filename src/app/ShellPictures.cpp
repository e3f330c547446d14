/*
 * Paints the shell's pictures with QPainter in fixed pixel coordinates, so moving or resizing one
 * shape means adjusting the numbers of those around it. Each picture starts from a transparent
 * canvas of its own size and lays its shapes over one another from back to front. Nothing is
 * cached: a call paints afresh.
 */
#include "app/ShellPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap shellPicturesCanvas(int Width, int Height)
{
    QPixmap pixmap(Width, Height);
    // A new QPixmap holds undefined pixels; the fill clears them and leaves the parts an icon does
    // not paint see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

namespace ShellPictures {

QPixmap SplashPicture()
{
    QPixmap pixmap = shellPicturesCanvas(360, 150);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(40, 70, 120));
    sky.setColorAt(1, QColor(110, 150, 200));
    p.fillRect(pixmap.rect(), sky);
    // Tank with its liquid.
    const QRectF tank(40, 40, 110, 95);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(220, 220, 225));
    p.drawRoundedRect(tank, 6, 6);
    QLinearGradient liquid(0, 80, 0, 135);
    liquid.setColorAt(0, QColor(255, 200, 80));
    liquid.setColorAt(1, QColor(255, 150, 30));
    p.setBrush(liquid);
    p.setPen(Qt::NoPen);
    // The liquid lies 2 pixels inside the tank's left, right and bottom edges (42 to 148 across,
    // in a tank from 40 to 150), so the tank's outline stays visible.
    p.drawRoundedRect(QRectF(42, 80, 106, 53), 5, 5);
    // Transmitter on the tank's roof, with its beam.
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(85, 22, 20, 18));
    p.drawEllipse(QRectF(80, 10, 30, 16));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.5, Qt::DashLine));
    // The beam runs from y 42, just under the roof at 40, to y 78, just above the liquid at 80.
    p.drawLine(QPointF(90, 42), QPointF(80, 78));
    p.drawLine(QPointF(100, 42), QPointF(110, 78));
    // Name.
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(170, 35, 180, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Levra"));
    font.setPointSize(10);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(170, 75, 180, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("HART configuration software"));
    return pixmap;
}

QIcon TreeRootIcon()
{
    QPixmap pixmap = shellPicturesCanvas(16, 16);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(120, 170, 230));
    // Without antialiasing the one-pixel pen adds a pixel to width and height: 13 by 9 covers 14
    // by 10.
    p.drawRect(1, 1, 13, 9);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(5, 11, 5, 2);
    p.drawRect(2, 13, 11, 2);
    return QIcon(pixmap);
}

QIcon TreeNetworkIcon()
{
    QPixmap pixmap = shellPicturesCanvas(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 100, 30), 1.5));
    p.drawLine(QPointF(8, 3), QPointF(8, 8));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
    p.drawLine(QPointF(3, 8), QPointF(3, 12));
    p.drawLine(QPointF(13, 8), QPointF(13, 12));
    p.setBrush(QColor(90, 190, 90));
    p.drawEllipse(QPointF(8, 3), 2.5, 2.5);
    p.drawEllipse(QPointF(3, 13), 2.5, 2.5);
    p.drawEllipse(QPointF(13, 13), 2.5, 2.5);
    return QIcon(pixmap);
}

QIcon TreeDeviceIcon()
{
    QPixmap pixmap = shellPicturesCanvas(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(255, 175, 43));
    p.drawEllipse(QRectF(3, 1, 10, 7));
    p.setBrush(QColor(110, 110, 120));
    p.drawRect(QRectF(6, 8, 4, 7));
    return QIcon(pixmap);
}

} // namespace ShellPictures
