#pragma once
// The status-bar panel that shows the transport's state: waiting and sending bold on yellow, receiving
// bold on green, a failure bold on red, anything else plain on Face. The colour follows the state, the
// panel shows the state's text.

#include "transport/TComEngine.h"

#include <QColor>
#include <QString>

#include <optional>

class QLabel;

// The panel's background for a state; none: plain on the panel's face.
std::optional<QColor> TransferStateColour(TComState State);

void PaintTransferStatePanel(QLabel* Panel, const QString& Text, TComState State, const QColor& Face);
