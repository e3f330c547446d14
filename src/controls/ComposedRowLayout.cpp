/*
 * Computes the corners relative to the client area and adds its top-left corner at the end. Image,
 * value and unit are placed first, left to right, because a caption above or below the row takes
 * its left edge from their finished positions. A left caption instead pushes the other three to
 * the right.
 */
#include "controls/ComposedRowLayout.h"

#include <algorithm>

namespace {
// The caption's left edge when it stands above or below the row.
int composedRowCaptionLeft(const TComposedRowInput& In, const TComposedRowLayout& Out)
{
    // Right-to-left only swaps left and right alignment of the caption; centring and the order of
    // the parts stay as they are.
    TAlignment align = In.Alignment;
    if (In.RightToLeft && align == TAlignment::taLeftJustify)
        align = TAlignment::taRightJustify;
    else if (In.RightToLeft && align == TAlignment::taRightJustify)
        align = TAlignment::taLeftJustify;
    const int capW = In.Caption.width();
    const int valRight = Out.Value.x() + In.Value.width();
    switch (align) {
    case TAlignment::taLeftJustify:
        return In.AlignTo ? Out.Value.x() : In.OffsetX;
    case TAlignment::taRightJustify:
        if (In.AlignTo || !In.UnitVisible)
            return valRight - capW;
        return Out.Unit.x() + In.Unit.width() - capW;
    case TAlignment::taCenter:
        // Signed: a caption wider than the value is centred over it, reaching out on both sides.
        if (In.AlignTo)
            return Out.Value.x() + (In.Value.width() - capW) / 2;
        // Without AlignTo the caption is centred over the whole span from the image's left edge to
        // the unit's right edge, gaps included.
        if (In.UnitVisible)
            return Out.Image.x()
                + (In.Image.width() + In.ImageSpace + In.Value.width() + In.Unit.width() + In.UnitSpace - capW) / 2;
        return Out.Image.x() + (In.Image.width() + In.ImageSpace + In.Value.width() - capW) / 2;
    }
    return In.OffsetX;
}
} // namespace

TComposedRowLayout ArrangeComposedRow(const TComposedRowInput& In)
{
    const int capH = In.Caption.height() < 1 ? 0 : In.Caption.height();
    const int r = std::max({ capH, In.Image.height(), In.Unit.height(), In.Value.height() });
    const bool stacked = In.Position == TBoundLabelPosition::blpAbove || In.Position == TBoundLabelPosition::blpBelow;
    // With a caption 14 high, a space of 3 and a tallest part of 20, a stacked block is 37.
    // Centred in a client 100 high, v is 63 / 2 = 31, and with the caption above and no offset the
    // row starts at 31 + 17 = 48.
    const int block = stacked ? In.Caption.height() + In.CaptionSpace + r : r;
    int v = 0;
    if (In.VerticalAlignment == TVerticalAlignment::taAlignBottom)
        v = In.Client.height() - block;
    else if (In.VerticalAlignment == TVerticalAlignment::taVerticalCenter)
        v = (In.Client.height() - block) / 2;
    const int top
        = v + In.OffsetY + (In.Position == TBoundLabelPosition::blpAbove ? In.Caption.height() + In.CaptionSpace : 0);
    const int imageX
        = In.Position == TBoundLabelPosition::blpLeft ? In.OffsetX + In.Caption.width() + In.CaptionSpace : In.OffsetX;
    TComposedRowLayout out;
    out.Image = QPoint(imageX, top + (r - In.Image.height()) / 2);
    out.Value = QPoint(imageX + In.Image.width() + In.ImageSpace, top + (r - In.Value.height()) / 2);
    out.Unit = QPoint(
        out.Value.x() + In.Value.width() + In.UnitSpace, out.Value.y() + (In.Value.height() - In.Unit.height()) / 2);
    switch (In.Position) {
    case TBoundLabelPosition::blpLeft:
        out.Caption = QPoint(In.OffsetX, v + In.OffsetY + (r - In.Caption.height()) / 2);
        break;
    case TBoundLabelPosition::blpRight:
        out.Caption
            = QPoint(out.Unit.x() + In.Unit.width() + In.CaptionSpace, v + In.OffsetY + (r - In.Caption.height()) / 2);
        break;
    case TBoundLabelPosition::blpFloat:
        // A floating caption leaves out v, so vertical alignment does not move it, though the
        // offsets and the client origin still do.
        out.Caption = QPoint(In.FloatLeft + In.OffsetX, In.FloatTop + In.OffsetY);
        break;
    case TBoundLabelPosition::blpAbove:
        out.Caption = QPoint(composedRowCaptionLeft(In, out), v + In.OffsetY);
        break;
    case TBoundLabelPosition::blpBelow:
        out.Caption = QPoint(composedRowCaptionLeft(In, out), out.Value.y() + In.Value.height() + In.CaptionSpace);
        break;
    }
    // The image was centred, so moving it by half the spare height takes it to an edge: with r 30
    // and an image of 16, shift is 7 and the image lands at 0 or 14 below the row's top.
    const int shift = (r - In.Image.height()) / 2;
    if (In.ImagePoz == TStateImageVertPoz::stImgVPoz_Top)
        out.Image.ry() -= shift;
    else if (In.ImagePoz == TStateImageVertPoz::stImgVPoz_Bottom)
        out.Image.ry() += shift;
    const QPoint origin = In.Client.topLeft();
    out.Caption += origin;
    out.Image += origin;
    out.Value += origin;
    out.Unit += origin;
    return out;
}
