#pragma once
// Label with the extended facilities and tests for clipped and multi-line captions.

#include "controls/ControlEx.h"

#include <QLabel>

class TMyCustomLabelEx : public TMyControlEx<QLabel> {
    Q_OBJECT
public:
    explicit TMyCustomLabelEx(QWidget* Parent = nullptr);

    // True when the caption does not fit the client area. The caption is measured into the client area
    // less the width of "...", wrapped at that width when word wrap is on.
    bool IsTextClipped() const;
    // True when the caption holds a CR LF pair; wrapping does not count.
    bool IsTextMultiLine() const;
    bool IsWordWrap() const { return wordWrap(); }
};

// Label base of the parameter-bound labels.
class TMyBaseLabel : public TMyCustomLabelEx {
    Q_OBJECT
public:
    using TMyCustomLabelEx::TMyCustomLabelEx;
};

// Whether Caption, drawn with Metrics into a client area of ClientSize, needs more room than it has.
bool LabelTextClipped(const QString& Caption, const QFontMetrics& Metrics, QSize ClientSize, bool WordWrap);
