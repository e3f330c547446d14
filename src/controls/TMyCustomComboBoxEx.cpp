/*
 * Passes the parent widget through to the shared control template.
 */
#include "controls/TMyCustomComboBoxEx.h"

TMyCustomComboBoxEx::TMyCustomComboBoxEx(QWidget* Parent)
    : TMyControlEx<QComboBox>(Parent)
{
}
