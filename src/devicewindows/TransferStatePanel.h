#pragma once
// The status-bar panel that shows the transport's state: waiting and sending on yellow, receiving on
// green, a failure on red, anything else plain on Face. The colour follows the state, the panel shows the
// state's text.
//
// A transaction passes through several states within milliseconds; the panel shows them at most every
// TShowThrottle::DefaultMinGapMs (the latest state wins), keeps one width that fits every state's text and
// keeps its font, so a change repaints the panel alone and never lays the status bar out again. A
// TPanelLabel shows the text as its panel text; a plain label takes it with setText, which lays its window
// out anew whenever the text changes.

#include "transport/TComEngine.h"

#include <QColor>
#include <QString>

#include <optional>

class QLabel;

// The panel's background for a state; none: plain on the panel's face.
std::optional<QColor> TransferStateColour(TComState State);

// Shows State on Panel (at once, or once the gap since the last show has passed). The first call fixes
// the panel's width to the widest state text in the panel's font.
void PaintTransferStatePanel(QLabel* Panel, const QString& Text, TComState State, const QColor& Face);
