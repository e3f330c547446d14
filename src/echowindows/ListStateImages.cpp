/*
 * Draws the small state pictures of list rows and keeps each one after its first use. A row's
 * picture is found by reading its image index from the model and passing it to ListStateImage,
 * which calls DrawStateImage only for a picture not drawn before.
 */
#include "echowindows/ListStateImages.h"

#include "echowindows/rules/TTaggedListModel.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int ImageSize = 12;

QPixmap DrawStateImage(int Index)
{
    QPixmap image(ImageSize, ImageSize);
    // A new pixmap has undefined content, so it is cleared before drawing; the corners around the
    // shapes stay see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The box runs from 1.5 to 10.5 in both directions, which leaves room for the outline and its
    // smoothed edge inside the 12 pixels.
    const QRectF box(1.5, 1.5, ImageSize - 3, ImageSize - 3);
    switch (Index) {
    case 0: { // written: a green tick on a green disc
        p.setBrush(QColor(0x2e, 0x9d, 0x3a));
        p.setPen(Qt::NoPen);
        p.drawEllipse(box);
        p.setPen(QPen(Qt::white, 1.6));
        QPainterPath tick;
        tick.moveTo(3.5, 6.2);
        tick.lineTo(5.3, 8.2);
        tick.lineTo(8.8, 3.9);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    case 1: // valid: a green disc
        p.setBrush(QColor(0x4c, 0xb8, 0x4f));
        p.setPen(QColor(0x2e, 0x7d, 0x32));
        p.drawEllipse(box);
        break;
    case 2: // wrong: a red disc with a cross
        p.setBrush(QColor(0xd3, 0x2f, 0x2f));
        p.setPen(Qt::NoPen);
        p.drawEllipse(box);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(4, 4), QPointF(8, 8));
        p.drawLine(QPointF(8, 4), QPointF(4, 8));
        break;
    case 3: // changed by the user: an amber diamond
    {
        QPainterPath diamond;
        diamond.moveTo(6, 1);
        diamond.lineTo(11, 6);
        diamond.lineTo(6, 11);
        diamond.lineTo(1, 6);
        diamond.closeSubpath();
        p.setBrush(QColor(0xf5, 0xa6, 0x23));
        p.setPen(QColor(0xb2, 0x6a, 0x00));
        p.drawPath(diamond);
        break;
    }
    case 4: // changed: an amber disc
        p.setBrush(QColor(0xf5, 0xa6, 0x23));
        p.setPen(QColor(0xb2, 0x6a, 0x00));
        p.drawEllipse(box);
        break;
    case 5: // not read yet: a grey ring
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.5));
        p.drawEllipse(box);
        break;
    default:
        break;
    }
    return image;
}

} // namespace

QPixmap ListStateImage(int Index)
{
    // The size must match the cases 0 to 5 of DrawStateImage; a further picture needs a larger
    // array, or its index is turned away below.
    static std::array<QPixmap, 6> images;
    if (Index < 0 || Index >= static_cast<int>(images.size()))
        return {};
    // A null pixmap marks a picture not drawn yet.
    if (images[Index].isNull())
        images[Index] = DrawStateImage(Index);
    return images[Index];
}

QPixmap ListRowStateImage(const QAbstractItemModel& Model, int Row)
{
    return ListStateImage(Model.index(Row, 0).data(ListRole::ImageIndex).toInt());
}
