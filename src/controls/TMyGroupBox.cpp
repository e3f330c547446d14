/*
 * Moves the focus outwards on a click, after the normal press handling; a box without a parent
 * leaves it alone.
 */
#include "controls/TMyGroupBox.h"

void TMyGroupBox::mousePressEvent(QMouseEvent* Event)
{
    QGroupBox::mousePressEvent(Event);
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    if (qobject_cast<TMyGroupBox*>(parent))
        parent->setFocus(Qt::MouseFocusReason);
    else if (QWidget* grand = parent->parentWidget())
        grand->setFocus(Qt::MouseFocusReason);
}
