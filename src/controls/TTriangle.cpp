/*
 * Draws the indicator from a few fields that the setters and the blink timer change; a change to
 * its look calls update(), and paintEvent then rebuilds the picture slot by slot. For a slot,
 * TriangleSlotOn chooses the on or off style and TrianglePolygon gives the outline. UpdateTimer
 * runs the timer while a blinking type is set, and BlinkTick flips FStateOn or advances
 * FRunningLight, so normal blinking writes the same field as SetStateOn.
 */
#include "controls/TTriangle.h"

#include <QPainter>

QPolygon TrianglePolygon(TTriangleDirection Direction, int W, int H, int Count, int Slot, int Space)
{
    // Count must not be zero. The division drops the remainder, which stays empty at the far edge:
    // W 50 and Count 3 give 16 a slot, so with Space 4 slot 1 pointing right runs from x 16 to 28.
    const int sw = W / Count;
    const int sh = H / Count;
    switch (Direction) {
    case TTriangleDirection::tdTriangleRight:
        return QPolygon({ QPoint(sw * Slot, 0), QPoint(sw * (Slot + 1) - Space, H / 2), QPoint(sw * Slot, H) });
    case TTriangleDirection::tdTriangleLeft:
        return QPolygon(
            { QPoint(sw * Slot, H / 2), QPoint(sw * (Slot + 1) - Space, 0), QPoint(sw * (Slot + 1) - Space, H) });
    case TTriangleDirection::tdTriangleUp:
        return QPolygon(
            { QPoint(W / 2, sh * Slot), QPoint(W, sh * (Slot + 1) - Space), QPoint(0, sh * (Slot + 1) - Space) });
    case TTriangleDirection::tdTriangleDown:
        return QPolygon({ QPoint(0, sh * Slot), QPoint(W, sh * Slot), QPoint(W / 2, sh * (Slot + 1) - Space) });
    }
    return {};
}

bool TriangleSlotOn(
    TTriangleDirection Direction, TBlinkingType Blinking, bool StateOn, int RunningLight, int Count, int Slot)
{
    if (Blinking != TBlinkingType::tBlinkingOnRunningLight)
        return StateOn;
    const bool fromLast
        = Direction == TTriangleDirection::tdTriangleLeft || Direction == TTriangleDirection::tdTriangleUp;
    // The position at which this slot lights. Left and up point towards slot 0, so the light
    // starts at the last slot: with Count 3, slot 2 gives 1 and slot 0 gives 3.
    const int k = fromLast ? Count - Slot : Slot + 1;
    return RunningLight >= k;
}

TTriangle::TTriangle(QWidget* Parent)
    : QWidget(Parent)
    , FTimer(new QTimer(this))
{
    resize(16, 16);
    FOnStateStyle.SetPen(QPen(palette().color(QPalette::WindowText)));
    FOnStateStyle.SetBrush(QBrush(QColor(0, 255, 0)));
    FOffStateStyle.SetPen(QPen(palette().color(QPalette::WindowText)));
    FOffStateStyle.SetBrush(QBrush(QColor(0, 128, 0)));
    FOnStateStyle.SetOnChanged([this](TObject*) { update(); });
    FOffStateStyle.SetOnChanged([this](TObject*) { update(); });
    FTimer->setInterval(static_cast<int>(FBlinkingInterval));
    connect(FTimer, &QTimer::timeout, this, &TTriangle::BlinkTick);
}

void TTriangle::SetTriangleDirection(TTriangleDirection Value)
{
    FDirection = Value;
    update();
}

void TTriangle::SetStateOn(bool Value)
{
    if (FStateOn != Value) {
        FStateOn = Value;
        update();
    }
}

void TTriangle::SetBlinking(bool Value)
{
    SetBlinkingType(Value ? TBlinkingType::tBlinkingOnNormal : TBlinkingType::tBlinkingOff);
}

void TTriangle::SetBlinkingInterval(uint32_t Value)
{
    FBlinkingInterval = Value;
    FTimer->setInterval(static_cast<int>(Value));
}

void TTriangle::SetBlinkingType(TBlinkingType Value)
{
    FBlinkingType = Value;
    // The running light starts again with no slot lit. FStateOn keeps what the last tick gave it,
    // so blinking may end with the triangles on.
    FRunningLight = 0;
    UpdateTimer();
    update();
}

void TTriangle::SetSpaceWidth(int Value)
{
    FSpaceWidth = Value;
    update();
}

void TTriangle::SetTriangleNCount(int Value)
{
    if (Value >= 1 && Value <= 5) {
        FCount = Value;
        update();
    }
}

void TTriangle::UpdateTimer()
{
    if (FBlinkingType != TBlinkingType::tBlinkingOff)
        FTimer->start();
    else
        FTimer->stop();
}

// The running light goes through FCount + 2 positions: with 3 triangles 0 shows none lit, 1 to 3
// add one each, and 4 holds the full row for one more tick.
void TTriangle::BlinkTick()
{
    if (FBlinkingType == TBlinkingType::tBlinkingOnNormal)
        FStateOn = !FStateOn;
    else if (FBlinkingType == TBlinkingType::tBlinkingOnRunningLight)
        FRunningLight = (FRunningLight + 1) % (FCount + 2);
    update();
}

void TTriangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int slot = 0; slot < FCount; ++slot) {
        const bool on = TriangleSlotOn(FDirection, FBlinkingType, FStateOn, FRunningLight, FCount, slot);
        const TStyleSettings& style = on ? FOnStateStyle : FOffStateStyle;
        painter.setPen(style.GetPen());
        painter.setBrush(style.GetBrush());
        painter.drawPolygon(TrianglePolygon(FDirection, width(), height(), FCount, slot, FSpaceWidth));
    }
}
