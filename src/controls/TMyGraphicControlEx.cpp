/*
 * Passes the parent widget through to the shared control template.
 */
#include "controls/TMyGraphicControlEx.h"

TMyGraphicControlEx::TMyGraphicControlEx(QWidget* Parent)
    : TMyControlEx<QWidget>(Parent)
{
}
