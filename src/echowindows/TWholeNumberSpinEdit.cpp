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
    QString text = QDoubleSpinBox::textFromValue(Value);
    if (Value == std::trunc(Value)) {
        const qsizetype point = text.indexOf(locale().decimalPoint());
        if (point >= 0)
            text.truncate(point);
    }
    return text;
}
