#pragma once
// Typing into a window's fields as a user does, for the model window tests.

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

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
