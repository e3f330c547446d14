/*
 * Passes the parent widget through to the shared control template.
 */
#include "controls/TMyCustomCheckBoxEx.h"

TMyCustomCheckBoxEx::TMyCustomCheckBoxEx(QWidget* Parent)
    : TMyControlEx<QCheckBox>(Parent)
{
}
