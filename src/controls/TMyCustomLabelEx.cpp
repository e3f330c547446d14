/*
 * Measures a label's caption against the room the label has, and looks for line breaks in it.
 */
#include "controls/TMyCustomLabelEx.h"

#include <QFontMetrics>

bool LabelTextClipped(const QString& Caption, const QFontMetrics& Metrics, QSize ClientSize, bool WordWrap)
{
    // The dots narrow the wrapping width but not the limit: with 100 pixels and dots of 12, text
    // wraps at 88 and is compared with 100.
    const int width = ClientSize.width() - Metrics.horizontalAdvance(QStringLiteral("..."));
    QString text = Caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (WordWrap)
        flags |= Qt::TextWordWrap;
    // The huge height keeps the rectangle from limiting the measured text.
    const QRect measured = Metrics.boundingRect(QRect(0, 0, std::max(width, 0), 1 << 20), flags, text);
    return ClientSize.width() < measured.width() || ClientSize.height() < measured.height();
}

TMyCustomLabelEx::TMyCustomLabelEx(QWidget* Parent)
    : TMyControlEx<QLabel>(Parent)
{
}

bool TMyCustomLabelEx::IsTextClipped() const
{
    return LabelTextClipped(text(), fontMetrics(), contentsRect().size(), wordWrap());
}

bool TMyCustomLabelEx::IsTextMultiLine() const
{
    return text().contains(QStringLiteral("\r\n"));
}
