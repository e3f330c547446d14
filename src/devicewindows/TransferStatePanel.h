#pragma once
// The status-bar panel that shows the transport's state: "WAIT" and "TX" bold on yellow, "RX" bold on
// green, "FAILED" bold on red, anything else plain on Face.

#include <QColor>
#include <QString>

class QLabel;

void PaintTransferStatePanel(QLabel* Panel, const QString& Text, const QColor& Face);
