/*
 * Joins a colour's name and a key's text with QtCore and QtGui types alone.
 */
#include <QColor>
#include <QKeySequence>
#include <QString>

QString Good()
{
    return QColor(Qt::red).name() + QKeySequence(Qt::Key_A).toString();
}
