#pragma once
// The whole-number field of the page frames and dialogs: a Qt spin box that takes keys and pasted text and
// shows its value by the spin edit's rules and the screen's number format (see SpinBoxTyping.h).

#include "controls/SpinBoxTyping.h"

#include <QSpinBox>

class TIntegerSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit TIntegerSpinBox(QWidget* Parent = nullptr);

    QValidator::State validate(QString& Input, int& Position) const override;
    // Text that says no number keeps the value the field holds.
    int valueFromText(const QString& Text) const override;
    QString textFromValue(int Value) const override;
    void fixup(QString& Input) const override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    // Whether the box takes Text (a paste's outcome): a number it can hold.
    bool TakesText(const QString& Text) const;

    TSpinBoxMenuPaste FMenuPaste;
};
