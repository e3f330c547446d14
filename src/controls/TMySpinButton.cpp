/*
 * Turns presses on a two-halved button into top and bottom click events that repeat while the
 * mouse button is held. A press hit-tests the point, draws that half down, fires its click and
 * starts the timer; release stops the timer and clears the state. FDragging says that a press is
 * in progress, FLastDown which half it began on, and FDown which half is drawn down and repeats.
 * FDown drops to mysbstNotDown while the pointer is off that half, so painting and repeating
 * follow it together.
 */
#include "controls/TMySpinButton.h"

#include "controls/ControlsResources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

TMySpinButtonState SpinButtonHitHalf(TMySpinButtonStyle Style, int W, int H, int X, int Y)
{
    // The diagonal test is X/W + Y/H > 1 multiplied out by W * H; the 64-bit casts keep the
    // products from overflowing. On a 20 x 20 button (5, 5) gives 200 against 400 and is top, (15,
    // 10) gives 500 and is bottom, and (10, 10), exactly on the line, is top.
    const bool bottom = Style == TMySpinButtonStyle::mysbsClassic
        ? Y >= H / 2
        : static_cast<int64_t>(X) * H + static_cast<int64_t>(Y) * W > static_cast<int64_t>(W) * H;
    return bottom ? TMySpinButtonState::msbstBottomDown : TMySpinButtonState::mysbstTopDown;
}

TMySpinButton::TMySpinButton(QWidget* Parent)
    : TMyGraphicControlEx(Parent)
{
    InitControlsResources();
    resize(20, 20);
}

void TMySpinButton::SetDown(TMySpinButtonState Value)
{
    if (FDown != Value) {
        FDown = Value;
        update();
    }
}

void TMySpinButton::SetButtonStyle(TMySpinButtonStyle Value)
{
    FButtonStyle = Value;
    update();
}

void TMySpinButton::SetUpGlyph(const QPixmap& Value)
{
    FUpBitmap = Value;
    update();
}

void TMySpinButton::SetDownGlyph(const QPixmap& Value)
{
    FDownBitmap = Value;
    update();
}

void TMySpinButton::DoClick(TMySpinButtonState Half)
{
    if (!FDragging)
        SetDown(TMySpinButtonState::mysbstNotDown);
    CallEvent(Half == TMySpinButtonState::mysbstTopDown ? FOnTopClick : FOnBottomClick, this);
}

void TMySpinButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The focus is requested before the click fires; a control that is disabled or no tab stop is
    // left alone.
    if (FFocusControl && (FFocusControl->focusPolicy() & Qt::TabFocus) && FFocusControl->isEnabled()
        && !FFocusControl->hasFocus())
        FFocusControl->setFocus(Qt::MouseFocusReason);
    if (FDown != TMySpinButtonState::mysbstNotDown)
        return;
    // Must be set before DoClick, which raises the half again when no press is in progress.
    FDragging = true;
    FLastDown = SpinButtonHitHalf(FButtonStyle, width(), height(), Event->pos().x(), Event->pos().y());
    SetDown(FLastDown);
    DoClick(FLastDown);
    if (!FRepeatTimer) {
        FRepeatTimer = new QTimer(this);
        // A coarse timer may fire 5% early; the first repeat must not come before its pause.
        FRepeatTimer->setTimerType(Qt::PreciseTimer);
        connect(FRepeatTimer, &QTimer::timeout, this, &TMySpinButton::TimerExpired);
    }
    // Started after the first click, so the time its handler takes does not eat into the pause.
    FRepeatTimer->start(FInitRepeatPause);
}

void TMySpinButton::TimerExpired()
{
    // The first tick ends the long initial pause; later ticks come at FRepeatPause.
    FRepeatTimer->setInterval(FRepeatPause);
    // The timer keeps running while the pointer is off the pressed half, so coming back resumes
    // the clicks without a new initial pause.
    if (FDown == TMySpinButtonState::mysbstNotDown || !FDragging)
        return;
    // An exception from the click handler ends the repetition, or the next tick would call the
    // failing handler again.
    try {
        DoClick(FDown);
    } catch (...) {
        FRepeatTimer->stop();
        throw;
    }
}

void TMySpinButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FDragging)
        return;
    const QPoint p = Event->pos();
    if (rect().contains(p)) {
        const TMySpinButtonState hit = SpinButtonHitHalf(FButtonStyle, width(), height(), p.x(), p.y());
        // Only the half the press began on can go down again; sliding onto the other one shows
        // both raised and fires nothing.
        SetDown(hit == FLastDown ? FLastDown : TMySpinButtonState::mysbstNotDown);
    } else
        SetDown(TMySpinButtonState::mysbstNotDown);
}

void TMySpinButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (!FDragging)
        return;
    FDragging = false;
    if (FRepeatTimer)
        FRepeatTimer->stop();
    FDown = TMySpinButtonState::mysbstNotDown;
    FLastDown = TMySpinButtonState::mysbstNotDown;
    update();
}

void TMySpinButton::paintEvent(QPaintEvent*)
{
    if (!isEnabled() && FDragging) {
        FDragging = false;
        if (FRepeatTimer)
            FRepeatTimer->stop();
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (FButtonStyle == TMySpinButtonStyle::mysbsClassic)
        PaintClassic(painter);
    else
        PaintDefault(painter);
}

// Raised or sunken 3D edges, the diagonal split and the arrows on the quarter points.
void TMySpinButton::PaintDefault(QPainter& Painter)
{
    const int w = width();
    const int h = height();
    const bool topDown = FDown == TMySpinButtonState::mysbstTopDown;
    const bool bottomDown = FDown == TMySpinButtonState::mysbstNotDown ? false : !topDown;
    const QPalette& pal = palette();
    Painter.setPen(pal.color(topDown ? QPalette::Dark : QPalette::Light));
    Painter.drawLine(0, 0, w - 1, 0);
    Painter.drawLine(0, 0, 0, h - 1);
    Painter.setPen(pal.color(bottomDown ? QPalette::Light : QPalette::Dark));
    Painter.drawLine(w - 1, 0, w - 1, h - 1);
    Painter.drawLine(0, h - 1, w - 1, h - 1);
    Painter.setPen(pal.color(topDown ? QPalette::Button : QPalette::Mid));
    Painter.drawLine(1, h - 2, w - 2, 1);
    Painter.setPen(pal.color(bottomDown ? QPalette::Mid : (topDown ? QPalette::Light : QPalette::Dark)));
    Painter.drawLine(w - 2, 1, 1, h - 2);
    Painter.setPen(pal.color(bottomDown ? QPalette::Shadow : QPalette::Light));
    Painter.drawLine(w - 2, 2, 2, h - 2);
    const QPixmap up = FUpBitmap.isNull() ? ControlsGlyph(QStringLiteral("MySpinUP")) : FUpBitmap;
    const QPixmap down = FDownBitmap.isNull() ? ControlsGlyph(QStringLiteral("MySpinDOWN")) : FDownBitmap;
    // At 20 x 20 the upper glyph is centred on (6, 6), or (7, 7) when pressed; the lower one stays
    // at (14, 14), its press showing in the lines alone.
    const int upShift = topDown ? 2 : 1;
    DrawGlyph(Painter, up, QPoint(w / 4 + upShift, h / 4 + upShift), rect());
    DrawGlyph(Painter, down, QPoint(w * 3 / 4 - 1, h * 3 / 4 - 1), rect());
}

// Two halves split at half the height, each with its own 3D frame and centred triangle.
void TMySpinButton::PaintClassic(QPainter& Painter)
{
    // An odd height gives its spare pixel to the bottom half: 21 splits into 10 and 11.
    // SpinButtonHitHalf divides the same way, so the drawn halves and the clickable ones agree.
    const int half = height() / 2;
    const QRect top(0, 0, width(), half);
    const QRect bottom(0, half, width(), height() - half);
    const bool topDown = FDown == TMySpinButtonState::mysbstTopDown;
    const bool bottomDown = FDown == TMySpinButtonState::msbstBottomDown;
    qDrawShadePanel(&Painter, top, palette(), topDown, 1);
    qDrawShadePanel(&Painter, bottom, palette(), bottomDown, 1);
    const QPixmap up = FUpBitmap.isNull() ? ControlsGlyph(QStringLiteral("MySpinUPPOLE")) : FUpBitmap;
    const QPixmap down = FDownBitmap.isNull() ? ControlsGlyph(QStringLiteral("MySpinDOWNPOLE")) : FDownBitmap;
    DrawGlyph(Painter, up, top.center() + QPoint(topDown ? 1 : 0, topDown ? 1 : 0), top);
    DrawGlyph(Painter, down, bottom.center() + QPoint(bottomDown ? 1 : 0, bottomDown ? 1 : 0), bottom);
}

// A disabled glyph is drawn embossed: its shape in the highlight colour one pixel down and right, then in
// the shadow colour.
void TMySpinButton::DrawGlyph(QPainter& Painter, const QPixmap& Glyph, QPoint Centre, const QRect& Clip)
{
    if (Glyph.isNull())
        return;
    Painter.save();
    // The clip keeps a large glyph inside its own area; save and restore stop it from limiting
    // what is painted next.
    Painter.setClipRect(Clip);
    const QPoint topLeft = Centre - QPoint(Glyph.width() / 2, Glyph.height() / 2);
    if (isEnabled())
        Painter.drawPixmap(topLeft, Glyph);
    else {
        // The light copy goes first, so that the darker one covers it where they overlap.
        Painter.drawPixmap(topLeft + QPoint(1, 1), ControlsTintedGlyph(Glyph, palette().color(QPalette::Light)));
        Painter.drawPixmap(topLeft, ControlsTintedGlyph(Glyph, palette().color(QPalette::Mid)));
    }
    Painter.restore();
}
