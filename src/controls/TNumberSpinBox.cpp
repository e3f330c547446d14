/*
 * Replaces the text handling of Qt's double spin box with the shared spin edit functions, while Qt
 * keeps the value, range and stepping. Keys and pastes are filtered first, validate then judges
 * the resulting text, and valueFromText and textFromValue convert it. Prefix and suffix are
 * stripped before a text is read.
 */
#include "controls/TNumberSpinBox.h"

#include <QLineEdit>

TNumberSpinBox::TNumberSpinBox(QWidget* Parent)
    : QDoubleSpinBox(Parent)
{
}

QValidator::State TNumberSpinBox::validate(QString& Input, int&) const
{
    // A paste from the context menu does not pass through keyPressEvent, so it is checked here;
    // Invalid makes Qt refuse the change.
    if (FMenuPaste.Refuses(Input, [this](const QString& Text) { return TakesText(Text); }))
        return QValidator::Invalid;
    return SpinBoxValidate(SpinBoxNumberText(Input, prefix(), suffix()), TValueType::vtFloat, isGroupSeparatorShown(),
        decimals(), minimum(), maximum());
}

double TNumberSpinBox::valueFromText(const QString& Text) const
{
    const std::optional<double> number = SpinEditReadNumber(SpinBoxNumberText(Text, prefix(), suffix()),
        TValueType::vtFloat, isGroupSeparatorShown(), DefaultFormatSettings());
    return number ? *number : value();
}

QString TNumberSpinBox::textFromValue(double Value) const
{
    return SpinEditValueToText(
        Value, TValueType::vtFloat, QString(), isGroupSeparatorShown(), decimals(), DefaultFormatSettings());
}

// Qt's own fixup drops every thousands separator of its locale, which would make "2.4" 24 under a decimal
// comma; a text that does not read is put back to the held value instead.
void TNumberSpinBox::fixup(QString&) const { }

void TNumberSpinBox::keyPressEvent(QKeyEvent* Event)
{
    if (SpinBoxRefusesPaste(lineEdit(), Event, [this](const QString& Text) { return TakesText(Text); }))
        return;
    // Qt's own handler is passed in for the helper to use, and runs here only when the helper did
    // not handle the key.
    if (!SpinBoxKeyPress(lineEdit(), Event, TValueType::vtFloat, isGroupSeparatorShown(),
            [this](QKeyEvent* Key) { QDoubleSpinBox::keyPressEvent(Key); }))
        QDoubleSpinBox::keyPressEvent(Event);
}

void TNumberSpinBox::contextMenuEvent(QContextMenuEvent* Event)
{
    FMenuPaste.Run(lineEdit(), [&] { QDoubleSpinBox::contextMenuEvent(Event); });
}

bool TNumberSpinBox::TakesText(const QString& Text) const
{
    return SpinBoxTakesNumber(SpinBoxNumberText(Text, prefix(), suffix()), TValueType::vtFloat, isGroupSeparatorShown(),
        decimals(), minimum(), maximum());
}
