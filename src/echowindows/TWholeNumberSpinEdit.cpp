/*
 * Lets the box hold three decimals, so a typed fraction survives, while the text of a whole value
 * is cut at its decimal separator.
 */
#include "echowindows/TWholeNumberSpinEdit.h"

#include "platform/FormatSettings.h"

#include <cmath>

TWholeNumberSpinEdit::TWholeNumberSpinEdit(QWidget* Parent)
    : TNumberSpinBox(Parent)
{
    setDecimals(3);
    setSingleStep(1);
}

QString TWholeNumberSpinEdit::textFromValue(double Value) const
{
    QString text = TNumberSpinBox::textFromValue(Value);
    if (Value == std::trunc(Value)) {
        const qsizetype point = text.indexOf(DefaultFormatSettings().DecimalSeparator);
        // 12.5 is not whole and keeps its decimals.
        if (point >= 0)
            text.truncate(point);
    }
    return text;
}
