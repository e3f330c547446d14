#pragma once
// The side button of the spin edit: one square split along its diagonal (default style) or two stacked
// halves (classic style). Pressing a half fires its click at once and, while the button stays held,
// again after InitRepeatPause (400 ms) and then every RepeatPause (100 ms).

#include "controls/TMyGraphicControlEx.h"
#include "platform/Events.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>

enum class TMySpinButtonState { mysbstNotDown, mysbstTopDown, msbstBottomDown };
enum class TMySpinButtonStyle { mysbsDefault, mysbsClassic };

// Which half of a W x H button the point (X, Y) hits: below the diagonal from the bottom-left to the
// top-right corner (default style), or below half the height (classic style), is the bottom half.
TMySpinButtonState SpinButtonHitHalf(TMySpinButtonStyle Style, int W, int H, int X, int Y);

class TMySpinButton : public TMyGraphicControlEx {
    Q_OBJECT
public:
    explicit TMySpinButton(QWidget* Parent = nullptr);

    TMySpinButtonState GetDown() const { return FDown; }
    void SetDown(TMySpinButtonState Value);
    TMySpinButtonStyle GetButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TMySpinButtonStyle Value);
    QWidget* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }
    const QPixmap& GetUpGlyph() const { return FUpBitmap; }
    void SetUpGlyph(const QPixmap& Value);
    const QPixmap& GetDownGlyph() const { return FDownBitmap; }
    void SetDownGlyph(const QPixmap& Value);
    int GetInitRepeatPause() const { return FInitRepeatPause; }
    void SetInitRepeatPause(int Value) { FInitRepeatPause = Value; }
    int GetRepeatPause() const { return FRepeatPause; }
    void SetRepeatPause(int Value) { FRepeatPause = Value; }
    void SetOnTopClick(TNotifyEvent Value) { FOnTopClick = std::move(Value); }
    void SetOnBottomClick(TNotifyEvent Value) { FOnBottomClick = std::move(Value); }

    // The repeat timer (null before the first press) and its tick, so that tests can step it.
    QTimer* RepeatTimer() const { return FRepeatTimer; }
    void TimerExpired();

    QSize sizeHint() const override { return { 20, 20 }; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void DoClick(TMySpinButtonState Half);
    void PaintDefault(QPainter& Painter);
    void PaintClassic(QPainter& Painter);
    void DrawGlyph(QPainter& Painter, const QPixmap& Glyph, QPoint Centre, const QRect& Clip);

    TMySpinButtonState FDown = TMySpinButtonState::mysbstNotDown;
    bool FDragging = false;
    QPixmap FUpBitmap;
    QPixmap FDownBitmap;
    QTimer* FRepeatTimer = nullptr;
    TMySpinButtonState FLastDown = TMySpinButtonState::mysbstNotDown;
    QPointer<QWidget> FFocusControl;
    TNotifyEvent FOnTopClick;
    TNotifyEvent FOnBottomClick;
    TMySpinButtonStyle FButtonStyle = TMySpinButtonStyle::mysbsDefault;
    int FInitRepeatPause = 400;
    int FRepeatPause = 100;
};
