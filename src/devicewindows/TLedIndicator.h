#pragma once
// A small round lamp: lit in a named colour, or dark (clNone).

#include "devicewindows/rules/DeviceWindowColors.h"

#include <QWidget>

class TLedIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TLedIndicator(QWidget* Parent = nullptr);

    TWinColor GetColor() const { return FColor; }
    // Repaints only on a change.
    void SetColor(TWinColor Value);
    bool IsLit() const { return FColor != TWinColor::clNone; }

    QSize sizeHint() const override { return { 16, 16 }; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TWinColor FColor = TWinColor::clNone;
};
