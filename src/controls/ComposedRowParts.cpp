/*
 * Provides the widgets of a composed row, namely caption, unit and state image, and the list that
 * draws the state icons. Setters that affect the arrangement store their value and report it
 * through SettingsChanged, while a new picture only asks for a repaint. The image list draws its
 * icons once, on construction, and later finds them by index or by state.
 */
#include "controls/ComposedRowParts.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The drawn state icons, 16 by 16: empty, a green tick, a red cross, a yellow pencil mark, an orange "!".
QPixmap composedRowStateIcon(int Index)
{
    QPixmap icon(16, 16);
    // A new pixmap's pixels are uninitialised, so this fill is needed. It is also all there is to
    // icon 0, which has no case below.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    switch (Index) {
    case 1:
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawPolyline(QPolygonF({ QPointF(3, 8), QPointF(7, 12), QPointF(13, 4) }));
        break;
    case 2:
        p.setPen(QPen(QColor(210, 0, 0), 2.5));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case 3:
        p.setBrush(QColor(240, 200, 0));
        p.setPen(QColor(120, 90, 0));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(6, 10), QPointF(10, 6));
        break;
    case 4:
        p.setBrush(QColor(255, 140, 0));
        p.setPen(QColor(150, 70, 0));
        p.drawPolygon(QPolygonF({ QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5) }));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    default:
        break;
    }
    return icon;
}
} // namespace

TMyBoundLabelCustom::TMyBoundLabelCustom(QWidget* Parent)
    : TMyBaseLabel(Parent)
{
    setObjectName(QStringLiteral("SubLabel"));
}

void TMyBoundLabelCustom::SetLabelHeight(int Value)
{
    // Only the height changes here, and SettingsChanged is called even when Value equals the
    // present height.
    resize(width(), Value);
    SettingsChanged();
}

void TMyBoundLabelCustom::SetLabelWidth(int Value)
{
    resize(Value, height());
    SettingsChanged();
}

TCaptionLabelCustom::TCaptionLabelCustom(QWidget* Parent)
    : TMyBoundLabelCustom(Parent)
{
    resize(80, fontMetrics().height() + 2);
}

int TCaptionLabelCustom::GetFloatLeft() const
{
    // Outside float mode the real widget position is returned, while the stored float position is
    // kept for a later return to that mode.
    return FCaptionLabelPosition == TBoundLabelPosition::blpFloat ? FCaptionLabelFloatLeft : x();
}

int TCaptionLabelCustom::GetFloatTop() const
{
    return FCaptionLabelPosition == TBoundLabelPosition::blpFloat ? FCaptionLabelFloatTop : y();
}

void TCaptionLabelCustom::SetFloatLeft(int Value)
{
    // Values arriving outside float mode are discarded, not remembered, so the position mode has
    // to be blpFloat before the float coordinates are set.
    if (FCaptionLabelPosition != TBoundLabelPosition::blpFloat || Value == FCaptionLabelFloatLeft)
        return;
    FCaptionLabelFloatLeft = Value;
    SettingsChanged();
}

void TCaptionLabelCustom::SetFloatTop(int Value)
{
    if (FCaptionLabelPosition != TBoundLabelPosition::blpFloat || Value == FCaptionLabelFloatTop)
        return;
    FCaptionLabelFloatTop = Value;
    SettingsChanged();
}

void TCaptionLabelCustom::SetForcedEnabledPropertyOn(bool Value)
{
    Store(FForcedEnabledPropertyOn, Value);
    // Runs even when the stored value did not change, which reapplies the forced state. Switching
    // the property off restores nothing: the label keeps the enabled state it last had.
    ApplyForcedEnabled();
}

void TCaptionLabelCustom::SetForcedEnabledState(bool Value)
{
    Store(FForcedEnabledState, Value);
    ApplyForcedEnabled();
}

void TCaptionLabelCustom::ApplyForcedEnabled()
{
    if (FForcedEnabledPropertyOn)
        setEnabled(FForcedEnabledState);
}

void TCaptionLabelCustom::SetCaptionText(const QString& Value)
{
    // While the caption is taken from the parameter item, text set here is ignored. SetCaption
    // below writes regardless of this flag and does not call SettingsChanged.
    if (FUsedParamItemCaption)
        return;
    setText(Value);
    SettingsChanged();
}

void TCaptionLabelCustom::SetCaption(const QString& Value)
{
    setText(Value);
}

TUnitLabelCustom::TUnitLabelCustom(QWidget* Parent)
    : TMyBoundLabelCustom(Parent)
{
    // Changing a copy keeps the font's other attributes. The bold font is in place before
    // SetUnitText measures with it.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void TUnitLabelCustom::SetSpace(int Value)
{
    if (FUnitLabelSpace != Value) {
        FUnitLabelSpace = Value;
        SettingsChanged();
    }
}

void TUnitLabelCustom::SetUnitText(const QString& Value)
{
    setText(Value);
    // The width follows the text in the current font, so a later font change needs another
    // SetUnitText to fit. Empty text gives width 0.
    resize(fontMetrics().horizontalAdvance(Value), fontMetrics().height() + 2);
    SettingsChanged();
}

TMyCustomImage::TMyCustomImage(QWidget* Parent)
    : TMyGraphicControlEx(Parent)
{
    setObjectName(QStringLiteral("ImageIcon"));
    // Pictures are painted unscaled at the top-left corner, so a 16 by 16 icon leaves two pixels
    // free at the right and bottom.
    resize(18, 18);
}

void TMyCustomImage::SetPicture(const QPixmap& Value)
{
    FPicture = Value;
    // The widget's size does not depend on the picture, so a repaint is enough and SettingsChanged
    // is not called.
    update();
}

void TMyCustomImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, FPicture);
}

TMyCustomStateImage::TMyCustomStateImage(QWidget* Parent)
    : TMyCustomImage(Parent)
{
}

void TMyCustomStateImage::SetSpace(int Value)
{
    if (FStateImageSpace != Value) {
        FStateImageSpace = Value;
        SettingsChanged();
    }
}

void TMyCustomStateImage::SetVerticalPoz(TStateImageVertPoz Value)
{
    if (FStateImageVerticalPoz != Value) {
        FStateImageVerticalPoz = Value;
        SettingsChanged();
    }
}

TMyCustomImageList::TMyCustomImageList()
{
    // The count must match the cases of composedRowStateIcon, as a higher index would only add an
    // empty icon. Creating pixmaps requires a running QGuiApplication.
    for (int i = 0; i < 5; ++i)
        FImages.push_back(composedRowStateIcon(i));
}

QPixmap TMyCustomImageList::GetImage(int Index) const
{
    // An index out of range gives a null pixmap, for which TMyCustomImage paints nothing.
    return Index >= 0 && Index < Count() ? FImages[static_cast<size_t>(Index)] : QPixmap();
}

bool TMyCustomImageList::GetIcon(TMyImageIndexType State, QPixmap& Icon) const
{
    const int slot = static_cast<int>(State);
    // The state is range-checked before it indexes FIndex, which maps it to an image: if FIndex[2]
    // holds 4, state value 2 shows the orange "!".
    if (slot < 0 || slot > 4)
        return false;
    const int index = FIndex[slot];
    // An entry outside the image list means the state has no icon; the result is false and the
    // caller's Icon keeps its content.
    if (index < 0 || index >= Count())
        return false;
    Icon = FImages[static_cast<size_t>(index)];
    return true;
}
