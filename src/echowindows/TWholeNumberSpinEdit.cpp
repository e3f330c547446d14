#include "echowindows/TWholeNumberSpinEdit.h"

#include <cmath>

TWholeNumberSpinEdit::TWholeNumberSpinEdit(QWidget* Parent)
    : QDoubleSpinBox(Parent)
{
    setDecimals(3);
    setSingleStep(1);
}

QString TWholeNumberSpinEdit::textFromValue(double Value) const
{
    if (Value == std::trunc(Value))
        return locale().toString(static_cast<qlonglong>(Value));
    return QDoubleSpinBox::textFromValue(Value);
}
