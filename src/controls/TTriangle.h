#pragma once
// Painted indicator of one to five triangles in a row, on or off, optionally blinking (all together) or
// running (lit one after the other in the pointing direction).

#include "controls/TStyleSettings.h"

#include <QPolygon>
#include <QTimer>
#include <QWidget>

enum class TTriangleDirection { tdTriangleRight, tdTriangleLeft, tdTriangleUp, tdTriangleDown };
enum class TBlinkingType { tBlinkingOff, tBlinkingOnNormal, tBlinkingOnRunningLight };

// Triangle Slot (from 0) of Count in a W x H control; each slot is W div Count wide (H div Count high for
// the vertical directions) and Space is left free after each triangle.
QPolygon TrianglePolygon(TTriangleDirection Direction, int W, int H, int Count, int Slot, int Space);
// Whether triangle Slot is drawn with the on look.
bool TriangleSlotOn(
    TTriangleDirection Direction, TBlinkingType Blinking, bool StateOn, int RunningLight, int Count, int Slot);

class TTriangle : public QWidget {
    Q_OBJECT
public:
    explicit TTriangle(QWidget* Parent = nullptr);

    TTriangleDirection GetTriangleDirection() const { return FDirection; }
    void SetTriangleDirection(TTriangleDirection Value);
    bool GetStateOn() const { return FStateOn; }
    // Repaints only on a change.
    void SetStateOn(bool Value);
    bool GetBlinking() const { return FBlinkingType != TBlinkingType::tBlinkingOff; }
    void SetBlinking(bool Value);
    uint32_t GetBlinkingInterval() const { return FBlinkingInterval; }
    void SetBlinkingInterval(uint32_t Value);
    TBlinkingType GetBlinkingType() const { return FBlinkingType; }
    void SetBlinkingType(TBlinkingType Value);
    TStyleSettings* GetOnStateStyle() { return &FOnStateStyle; }
    void SetOnStateStyle(TStyleSettings* Value) { FOnStateStyle.Assign(Value); }
    TStyleSettings* GetOffStateStyle() { return &FOffStateStyle; }
    void SetOffStateStyle(TStyleSettings* Value) { FOffStateStyle.Assign(Value); }
    int GetSpaceWidth() const { return FSpaceWidth; }
    void SetSpaceWidth(int Value);
    int GetTriangleNCount() const { return FCount; }
    // 1 to 5; other values are ignored.
    void SetTriangleNCount(int Value);
    int GetRunningLightPosition() const { return FRunningLight; }

    // The blink timer and its tick, so that tests can step it.
    QTimer* BlinkTimer() const { return FTimer; }
    void BlinkTick();

    QSize sizeHint() const override { return { 16, 16 }; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void UpdateTimer();

    TTriangleDirection FDirection = TTriangleDirection::tdTriangleRight;
    bool FStateOn = false;
    uint32_t FBlinkingInterval = 1000;
    TBlinkingType FBlinkingType = TBlinkingType::tBlinkingOff;
    TStyleSettings FOnStateStyle;
    TStyleSettings FOffStateStyle;
    int FSpaceWidth = 4;
    int FCount = 1;
    int FRunningLight = 0;
    QTimer* FTimer;
};
