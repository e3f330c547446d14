/*
 * Stacks two Qt tool buttons and passes their clicks on as top and bottom events. Qt's auto-repeat
 * emits clicked again while a button is held, so each repeat also goes through Clicked.
 */
#include "controls/TMyUpDown.h"

namespace {
QToolButton* upDownArrowButton(QWidget* Parent, Qt::ArrowType Arrow, const QString& Name)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setArrowType(Arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    // The arrows never take the focus themselves; Clicked hands it to FFocusControl instead.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

TMyUpDown::TMyUpDown(QWidget* Parent)
    : QWidget(Parent)
    , FUp(upDownArrowButton(this, Qt::UpArrow, QStringLiteral("UpButton")))
    , FDown(upDownArrowButton(this, Qt::DownArrow, QStringLiteral("DownButton")))
{
    connect(FUp, &QToolButton::clicked, this, [this] { Clicked(true); });
    connect(FDown, &QToolButton::clicked, this, [this] { Clicked(false); });
}

void TMyUpDown::resizeEvent(QResizeEvent*)
{
    // The lower button takes the spare pixel of an odd height, leaving no gap.
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
}

void TMyUpDown::Clicked(bool Up)
{
    if (FFocusControl && (FFocusControl->focusPolicy() & Qt::TabFocus) && FFocusControl->isEnabled())
        FFocusControl->setFocus(Qt::MouseFocusReason);
    CallEvent(Up ? FOnTopClick : FOnBottomClick, nullptr);
}
