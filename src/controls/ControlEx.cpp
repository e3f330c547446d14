/*
 * Supplies the type-independent half of the control template: the replaceable refusal beep, the
 * two frame colours and the showing of a hint whose colour and window class HintShow has already
 * settled.
 */
#include "controls/ControlEx.h"

#include "controls/WindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>

std::function<void()>& ErrorBeepHook()
{
    // Built on the first call, so code running during static initialisation already finds the
    // default beep.
    static std::function<void()> hook = ErrorBeepDefault;
    return hook;
}

void ErrorBeepDefault()
{
    QApplication::beep();
}

QColor ControlExFocusColor()
{
    // Stored as 0x00BBGGRR: blue 0x73, green 0x38, red 0, a dark blue.
    return ColorToQColor(0x733800);
}

QColor ControlExUnfocusedColor()
{
    return ColorToQColor(0x808080);
}

void ShowHintFromInfo(const THintInfo& HintInfo)
{
    if (HintInfo.HintWindowClass) {
        QWidget* window = HintInfo.HintWindowClass(HintInfo.HintControl);
        if (auto* label = qobject_cast<QLabel*>(window))
            label->setText(HintInfo.HintStr);
        if (window) {
            QPalette palette = window->palette();
            palette.setColor(QPalette::Window, HintInfo.HintColor);
            window->setPalette(palette);
            window->setAutoFillBackground(true);
            window->adjustSize();
            PlaceWindowOnScreen(*window, HintInfo.HintPos);
            window->show();
        }
        return;
    }
    QPalette palette = QToolTip::palette();
    // An invalid colour keeps the current tool tip base.
    if (HintInfo.HintColor.isValid())
        palette.setColor(QPalette::ToolTipBase, HintInfo.HintColor);
    QToolTip::setPalette(palette);
    QToolTip::showText(HintInfo.HintPos, HintInfo.HintStr, HintInfo.HintControl);
}
