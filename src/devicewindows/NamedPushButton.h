#pragma once
// A push button with its caption, object name and hint, as the device windows' button rows make them.

#include <QPushButton>

inline QPushButton* NamedPushButton(const QString& Caption, const char* Name, const QString& Hint, QWidget* Parent)
{
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setToolTip(Hint);
    return button;
}
