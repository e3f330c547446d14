#pragma once
// Where a dialog stands relative to its owner window.

#include <QPoint>
#include <QRect>

#include <optional>

enum class TFormPozType {
    fp_Top, // above the owner, centred
    fp_TopTop, // inside the owner, at its top
    fp_Bottom, // below the owner
    fp_BottomBottom, // inside, at the bottom
    fp_Left, // left of the owner, centred vertically
    fp_LeftLeft, // inside, at the left
    fp_Right, // right of the owner
    fp_RightRight, // inside, at the right
    fp_Center, // centred on the owner
};

// The new top-left corner of a dialog whose window rectangle is Dialog, placed at Position relative to
// the owner's window rectangle Owner (pass Dialog itself when there is no owner window). Halves are
// truncated toward zero; the size stays. No value for a position outside the table: the dialog stays.
std::optional<QPoint> FormRepozTopLeft(const QRect& Dialog, const QRect& Owner, TFormPozType Position);
