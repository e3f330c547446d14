#pragma once
// Side buttons of the spin edit's standard kind: two stacked arrow buttons that repeat while held.

#include "platform/Events.h"

#include <QToolButton>
#include <QWidget>

class TMyUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TMyUpDown(QWidget* Parent = nullptr);

    void SetOnTopClick(TNotifyEvent Value) { FOnTopClick = std::move(Value); }
    void SetOnBottomClick(TNotifyEvent Value) { FOnBottomClick = std::move(Value); }
    // The widget that takes the focus on a click (when it is a tab stop and enabled).
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Clicked(bool Up);

    QToolButton* FUp;
    QToolButton* FDown;
    QWidget* FFocusControl = nullptr;
    TNotifyEvent FOnTopClick;
    TNotifyEvent FOnBottomClick;
};
