#pragma once
// Typing into a window's fields and reading them as a user does, for the model window tests.

#include "controls/TMyBaseSpinEdit.h"
#include "platform/FormatSettings.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <cmath>

// Types Text over the field's value as a user does: a spin box takes each key as it comes, a parameter
// field the text confirmed with Enter (a spin box passes Enter on to the window's default button).
inline void TypeOver(QWidget* Field, const QString& Text)
{
    Field->setFocus();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(Field)) {
        spin->selectAll();
        QTest::keyClicks(spin, Text);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(Field))
        line->selectAll();
    QTest::keyClicks(Field, Text);
    QTest::keyClick(Field, Qt::Key_Return);
}

// Value as a user types it into Field with Decimals decimals: every number field reads the program's screen
// format, its decimal separator and no group separators.
inline QString TypedNumber(QWidget*, double Value, int Decimals)
{
    return QString::number(Value, 'f', Decimals).replace(u'.', DefaultFormatSettings().DecimalSeparator);
}

// The number a field shows (NaN for a field that shows none, or no field).
inline double FieldValue(QWidget* Field)
{
    if (auto* spin = qobject_cast<TMyBaseSpinEdit*>(Field))
        return spin->GetValue();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(Field))
        return spin->value();
    if (auto* spin = qobject_cast<QSpinBox*>(Field))
        return spin->cleanText().isEmpty() ? std::nan("") : spin->value();
    if (auto* line = qobject_cast<QLineEdit*>(Field))
        return QLocale().toDouble(line->text());
    return std::nan("");
}
