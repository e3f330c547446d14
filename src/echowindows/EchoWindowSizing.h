#pragma once
// Opens an echo window at the size at which it shows everything, as far as its screen's available area
// allows (EchoWindowStartSize).

#include <QSize>

class QWidget;

void ResizeEchoWindowToStartSize(QWidget* Window, const QSize& Wanted);
