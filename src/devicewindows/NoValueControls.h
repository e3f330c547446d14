#pragma once
// How a page control shows a parameter that holds no value of the device's (its read was refused or never
// reached it, and the user gave none since): no value, and its hint says why. A combo box shows no item, a
// spin box or a line edit no text, a check box its third state (neither checked nor unchecked), a label (a
// picture, a computed text) nothing, and a composite caption-value-unit row no value in its value part. The
// control's own hint comes back, and a check box has two states again, once it shows a value: one the
// window fills in (EndNoValue), or one the user gives it (picked, typed, clicked).
//
// A spin box keeps a number behind its empty text; the user who types that very number gets it reported
// as any typed value when the edit is confirmed (Enter, or leaving the field), through the spin box's own
// change signal, so every handler of the field runs as for any typed value.

class QAbstractSpinBox;
class QObject;
class QString;
class QWidget;

// Control shows no value, with Reason as its hint.
void ShowNoValue(QWidget* Control, const QString& Reason);
// Control shows a value again (filled in after this): its own hint comes back.
void EndNoValue(QWidget* Control);
// Control was given no value: it is marked by ShowNoValue and still shows none. A page reports nothing from
// such a control (a report of the value behind it would send what neither the device nor the user gave).
bool ShowsNoValue(const QObject* Control);
// Spin shows no value again after a change of its format (decimals, range), which would show the number
// behind its empty text.
void KeepNoValueShown(QAbstractSpinBox* Spin);
