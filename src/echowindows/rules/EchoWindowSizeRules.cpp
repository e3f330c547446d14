/*
 * Clamps width and height independently; the room left counts as at least 1 by 1.
 */
#include "echowindows/rules/EchoWindowSizeRules.h"

QSize EchoWindowStartSize(const QSize& Wanted, const QSize& Minimum, const QSize& Available, const QSize& Frame)
{
    const QSize room = (Available - Frame).expandedTo(QSize(1, 1));
    return Wanted.expandedTo(Minimum).boundedTo(room);
}
