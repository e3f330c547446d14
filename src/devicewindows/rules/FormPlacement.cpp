/*
 * Computes a dialog's new top-left corner from its size, the owner's rectangle and the wanted
 * side. Both centred coordinates are worked out first, and each position then combines one of them
 * with an edge of the owner, or uses both.
 */
#include "devicewindows/rules/FormPlacement.h"

std::optional<QPoint> FormRepozTopLeft(const QRect& Dialog, const QRect& Owner, TFormPozType Position)
{
    const int w = Dialog.width();
    const int h = Dialog.height();
    // The owner's right and bottom edges as the platform counts them: one past the last pixel.
    const int ownerRight = Owner.left() + Owner.width();
    const int ownerBottom = Owner.top() + Owner.height();
    // Owner left 100 and width 400 with a dialog 300 wide gives 150. A dialog wider than its owner
    // makes the half negative, so it sticks out on both sides.
    const int centredLeft = Owner.left() + (Owner.width() - w) / 2;
    const int centredTop = Owner.top() + (Owner.height() - h) / 2;
    switch (Position) {
    case TFormPozType::fp_Top:
        // The result can be negative: owner top 50 and height 200 give -150.
        return QPoint(centredLeft, Owner.top() - h);
    case TFormPozType::fp_TopTop:
        return QPoint(centredLeft, Owner.top());
    case TFormPozType::fp_Bottom:
        return QPoint(centredLeft, ownerBottom);
    case TFormPozType::fp_BottomBottom:
        return QPoint(centredLeft, ownerBottom - h);
    case TFormPozType::fp_Left:
        return QPoint(Owner.left() - w, centredTop);
    case TFormPozType::fp_LeftLeft:
        return QPoint(Owner.left(), centredTop);
    case TFormPozType::fp_Right:
        return QPoint(ownerRight, centredTop);
    case TFormPozType::fp_RightRight:
        return QPoint(ownerRight - w, centredTop);
    case TFormPozType::fp_Center:
        return QPoint(centredLeft, centredTop);
    }
    return std::nullopt;
}
