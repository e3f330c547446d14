#include "controls/TVerticalLabel.h"

#include <QPainter>
#include <QStyle>

TVerticalLabel::TVerticalLabel(QWidget* Parent)
    : QLabel(Parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize TVerticalLabel::sizeHint() const
{
    return QLabel::sizeHint().transposed();
}

QSize TVerticalLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint().transposed();
}

void TVerticalLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Turned a quarter to the left: the text runs upward, its top towards the label's left edge.
    painter.translate(0, height());
    painter.rotate(-90);
    const QRect turned(0, 0, height(), width());
    style()->drawItemText(&painter, turned, Qt::AlignCenter, palette(), isEnabled(), text(), foregroundRole());
}
