#pragma once
// Every input of a window must say what it is: a screen reader reads a field's buddy label or its
// accessible name, and the label's mnemonic takes the keyboard there. Forms built in Designer name their
// buddies; LinkFieldLabels gives the rest the label that stands before them in their layout row.

#include <QList>

class QWidget;

// True for the widgets a user types or picks a value in (edits, spin boxes, combo boxes, sliders, lists).
// An input's own parts (a spin box's edit, a combo's edit, a cell editor) are not inputs of their own.
bool IsFieldInput(const QWidget* Widget);

// Sets, for each label of Window without a buddy, the input that follows it in its layout row (the field
// of a form row, the next cell of a grid row, the next item of a horizontal box) as its buddy, when that
// input has neither a buddy nor an accessible name yet. The one input of a titled group box without
// either takes the group's title as its accessible name.
void LinkFieldLabels(QWidget* Window);

// The inputs of Window (not of its child windows) that have neither a buddy label nor an accessible name.
QList<QWidget*> InputsWithoutName(QWidget* Window);
