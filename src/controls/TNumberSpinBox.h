#pragma once
// The float field of the page frames and dialogs: a Qt spin box that takes keys and pasted text and shows
// its value by the spin edit's rules and the screen's number format (see SpinBoxTyping.h), not by Qt's
// locale, so that "2.4" typed under a decimal comma is 2.4 here as in every other number field.

#include "controls/SpinBoxTyping.h"

#include <QDoubleSpinBox>

class TNumberSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TNumberSpinBox(QWidget* Parent = nullptr);

    QValidator::State validate(QString& Input, int& Position) const override;
    // Text that says no number keeps the value the field holds; Qt puts the held value back when the
    // field is left with such a text.
    double valueFromText(const QString& Text) const override;
    QString textFromValue(double Value) const override;
    void fixup(QString& Input) const override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    // Whether the box takes Text (a paste's outcome): a number it can hold.
    bool TakesText(const QString& Text) const;

    TSpinBoxMenuPaste FMenuPaste;
};
