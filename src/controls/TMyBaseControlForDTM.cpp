/*
 * Arranges and paints one composed row. Sizes, spaces and alignments of the child widgets are
 * gathered into one input, ArrangeComposedRow computes the positions, and the parts are moved
 * there. Changed label or icon settings, a new value control and a turned reading direction all
 * lead to ArrangeControls. Visibility and enabling are handed down to the parts before the
 * matching hook runs, and the application's focus changes become DoEnter and DoExit.
 */
#include "controls/TMyBaseControlForDTM.h"

#include <QApplication>
#include <QPainter>

namespace {
// Draws Width nested one-pixel frames and shrinks Rect by a pixel on each side per frame, so the
// caller can go on inside it. With Width 2, corners (0,0) and (178,20) come back as (2,2) and
// (176,18). bvSpace shrinks without drawing; bvNone leaves Rect as it is.
void composedRowDrawBevel(QPainter& Painter, QRect& Rect, TBevelCut Cut, int Width, const QPalette& Palette)
{
    if (Cut == TBevelCut::bvNone)
        return;
    const QColor light = Palette.color(QPalette::Light);
    const QColor dark = Palette.color(QPalette::Mid);
    const QColor topLeft = Cut == TBevelCut::bvLowered ? dark : light;
    const QColor bottomRight = Cut == TBevelCut::bvLowered ? light : dark;
    for (int i = 0; i < Width; ++i) {
        if (Cut != TBevelCut::bvSpace) {
            Painter.setPen(topLeft);
            Painter.drawLine(Rect.topLeft(), Rect.topRight());
            Painter.drawLine(Rect.topLeft(), Rect.bottomLeft());
            Painter.setPen(bottomRight);
            Painter.drawLine(Rect.bottomLeft(), Rect.bottomRight());
            Painter.drawLine(Rect.topRight(), Rect.bottomRight());
        }
        Rect.adjust(1, 1, -1, -1);
    }
}
} // namespace

TMyBaseControlForDTM::TMyBaseControlForDTM(QWidget* Parent)
    : TMyControlEx<QWidget>(Parent)
    , FCaptionLabel(new TCaptionLabel(this))
    , FUnitLabel(new TUnitLabel(this))
    , FStateImage(new TMyStateImage(this))
{
    resize(180, 22);
    const auto relayout = [this](TObject*) { ArrangeControls(); };
    FCaptionLabel->setObjectName(QStringLiteral("CaptionLabelName"));
    FCaptionLabel->setText(QStringLiteral("CaptionValue"));
    FCaptionLabel->SetOnSettingsChanged(relayout);
    FStateImage->SetOnSettingsChanged(relayout);
    FUnitLabel->setObjectName(QStringLiteral("UnitLabelName"));
    FUnitLabel->SetUnitText(QStringLiteral("UnitValue"));
    FUnitLabel->SetOnSettingsChanged(relayout);
    connect(qApp, &QApplication::focusChanged, this, &TMyBaseControlForDTM::ApplicationFocusChanged);
}

TMyBaseControlForDTM::~TMyBaseControlForDTM()
{
    // Cut before the base destructors run: tearing down a focused widget can change the focus, and
    // the handler must not be called on a half-destroyed row.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TMyBaseControlForDTM::InstallValueObject(QWidget* Value)
{
    FValueObj = Value;
    if (Value) {
        Value->setObjectName(QStringLiteral("ValueObj"));
        Value->setParent(this);
        // A change of parent hides a widget in Qt, so it has to be shown again.
        Value->show();
    }
    ArrangeControls();
}

// Keeps the bare pointer and takes no ownership. The refresh goes through the virtual method, so a
// derived row can react to the new list.
void TMyBaseControlForDTM::SetStateImageList(TMyImageList* Value)
{
    FStateImageList = Value;
    RefreshFromParameterItem();
}

// With a border of 2, an outer bevel of width 1 and no inner bevel, the inset is 3: a row of 180
// by 22 leaves 174 by 16. bvSpace counts like a drawn bevel.
QRect TMyBaseControlForDTM::AdjustClientRect() const
{
    int inset = FBorderWidth;
    if (FBevelOuter != TBevelCut::bvNone)
        inset += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone)
        inset += FBevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TMyBaseControlForDTM::ArrangeControls()
{
    // FValueObj is a QPointer, so the layout is skipped both before a value control is installed
    // and after it has been deleted.
    if (!parentWidget() || !FValueObj)
        return;
    TComposedRowInput in;
    in.Client = AdjustClientRect();
    in.Caption = FCaptionLabel->size();
    in.Image = FStateImage->size();
    in.Value = FValueObj->size();
    in.Unit = FUnitLabel->size();
    in.CaptionSpace = FCaptionLabel->GetSpace();
    in.ImageSpace = FStateImage->GetSpace();
    in.UnitSpace = FUnitLabel->GetSpace();
    in.Position = FCaptionLabel->GetPosition();
    in.FloatLeft = FCaptionLabel->GetFloatLeft();
    in.FloatTop = FCaptionLabel->GetFloatTop();
    in.AlignTo = FCaptionLabel->GetAlignTo();
    in.Alignment = FAlignment;
    in.VerticalAlignment = FVerticalAlignment;
    in.OffsetX = FOffsetX;
    in.OffsetY = FOffsetY;
    in.RightToLeft = layoutDirection() == Qt::RightToLeft;
    // isHidden reads the label's own flag; isVisible would also be false while the row or its
    // window is not shown yet.
    in.UnitVisible = !FUnitLabel->isHidden();
    in.ImagePoz = FStateImage->GetVerticalPoz();
    const TComposedRowLayout out = ArrangeComposedRow(in);
    FCaptionLabel->move(out.Caption);
    FStateImage->move(out.Image);
    FValueObj->move(out.Value);
    FUnitLabel->move(out.Unit);
}

void TMyBaseControlForDTM::VisibleChanged()
{
    const bool visible = GetVisible();
    for (QWidget* part : { static_cast<QWidget*>(FCaptionLabel), static_cast<QWidget*>(FStateImage), FValueObj.data(),
             static_cast<QWidget*>(FUnitLabel) })
        if (part)
            part->setVisible(visible);
    DoVisibleChanged();
}

// A caption with a forced enabling keeps it (within what Qt allows: a child of a disabled widget is
// drawn disabled).
void TMyBaseControlForDTM::EnabledChanged()
{
    const bool enabled = isEnabled();
    for (QWidget* part : { static_cast<QWidget*>(FStateImage), FValueObj.data(), static_cast<QWidget*>(FUnitLabel) })
        if (part)
            part->setEnabled(enabled);
    if (!FCaptionLabel->GetForcedEnabledPropertyOn())
        FCaptionLabel->setEnabled(enabled);
    DoEnabledChanged();
}

void TMyBaseControlForDTM::changeEvent(QEvent* Event)
{
    TMyControlEx<QWidget>::changeEvent(Event);
    if (Event->type() == QEvent::LayoutDirectionChange)
        ArrangeControls();
}

void TMyBaseControlForDTM::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    // r is narrowed on the way: outer bevel, then border, then inner bevel. The order of the calls
    // is what nests them.
    composedRowDrawBevel(painter, r, FBevelOuter, FBevelWidth, palette());
    r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    composedRowDrawBevel(painter, r, FBevelInner, FBevelWidth, palette());
}

bool TMyBaseControlForDTM::InSubtree(const QWidget* Widget) const
{
    // isAncestorOf is false for the widget itself, hence the first test. It also stops at window
    // borders, so focus in a separate popup window counts as outside.
    return Widget && (Widget == this || isAncestorOf(Widget));
}

bool TMyBaseControlForDTM::HasFocusWithin() const
{
    return InSubtree(QApplication::focusWidget());
}

void TMyBaseControlForDTM::ApplicationFocusChanged(QWidget* Old, QWidget* Now)
{
    // A move between two parts of the row gives true twice and fires nothing. A null widget, as
    // when the application loses the focus, counts as outside.
    const bool wasIn = InSubtree(Old);
    const bool isIn = InSubtree(Now);
    if (!wasIn && isIn)
        DoEnter();
    else if (wasIn && !isIn)
        DoExit();
}
