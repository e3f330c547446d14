/*
 * Includes QPainter, a QtGui class, and returns zero without painting.
 */
#include <QPainter>

int Painter()
{
    return 0;
}
