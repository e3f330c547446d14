/*
 * Makes an integer spin box read, check and print its text through shared helpers instead of the
 * rules of QSpinBox. Prefix and suffix are stripped before a text is judged, and both paste
 * routes, key and context menu, are decided by TakesText.
 */
#include "controls/TIntegerSpinBox.h"

#include <QLineEdit>

#include <algorithm>

TIntegerSpinBox::TIntegerSpinBox(QWidget* Parent)
    : QSpinBox(Parent)
{
}

QValidator::State TIntegerSpinBox::validate(QString& Input, int&) const
{
    if (FMenuPaste.Refuses(Input, [this](const QString& Text) { return TakesText(Text); }))
        return QValidator::Invalid;
    return SpinBoxValidate(SpinBoxNumberText(Input, prefix(), suffix()), TValueType::vtInteger, isGroupSeparatorShown(),
        0, minimum(), maximum());
}

int TIntegerSpinBox::valueFromText(const QString& Text) const
{
    const std::optional<double> number = SpinEditReadNumber(SpinBoxNumberText(Text, prefix(), suffix()),
        TValueType::vtInteger, isGroupSeparatorShown(), DefaultFormatSettings());
    // An unreadable text keeps the current value. Clamping comes before the cast, so 3000000000
    // with a maximum of 100 gives 100 instead of overflowing int.
    return number ? static_cast<int>(std::clamp<double>(*number, minimum(), maximum())) : value();
}

QString TIntegerSpinBox::textFromValue(int Value) const
{
    return SpinEditValueToText(
        Value, TValueType::vtInteger, QString(), isGroupSeparatorShown(), 0, DefaultFormatSettings());
}

// As TNumberSpinBox::fixup: no separator is dropped to make a text read.
void TIntegerSpinBox::fixup(QString&) const { }

void TIntegerSpinBox::keyPressEvent(QKeyEvent* Event)
{
    if (SpinBoxRefusesPaste(lineEdit(), Event, [this](const QString& Text) { return TakesText(Text); }))
        return;
    // The callback lets the helper run the base handling itself; the key is passed on below only
    // when the helper returns false.
    if (!SpinBoxKeyPress(lineEdit(), Event, TValueType::vtInteger, isGroupSeparatorShown(),
            [this](QKeyEvent* Key) { QSpinBox::keyPressEvent(Key); }))
        QSpinBox::keyPressEvent(Event);
}

void TIntegerSpinBox::contextMenuEvent(QContextMenuEvent* Event)
{
    // FMenuPaste wraps the menu here and is asked again in validate, which is where a menu paste
    // gets refused.
    FMenuPaste.Run(lineEdit(), [&] { QSpinBox::contextMenuEvent(Event); });
}

bool TIntegerSpinBox::TakesText(const QString& Text) const
{
    return SpinBoxTakesNumber(SpinBoxNumberText(Text, prefix(), suffix()), TValueType::vtInteger,
        isGroupSeparatorShown(), 0, minimum(), maximum());
}
