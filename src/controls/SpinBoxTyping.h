#pragma once
// The spin edit's typing rules for the page fields built on Qt's spin boxes (TNumberSpinBox,
// TIntegerSpinBox), so that one set of keys or one pasted text gives one number in every field of the
// program: the "." key, a second decimal separator, refused keys, and the reading of the whole text, all by
// the screen's number format rather than by Qt's locale.

#include "controls/SpinEditText.h"

#include <QString>
#include <QValidator>

#include <functional>

class QKeyEvent;
class QLineEdit;

// The text of Edit as it is once a typed key has replaced its selection.
QString TextLessSelection(const QLineEdit* Edit);

// Handles a typed character of Event in Edit: a refused key beeps and is dropped, a second decimal separator
// moves the caret, the "." key is passed on as the decimal separator (through PassOn). False when the key
// is no character of a number (arrows, shortcuts, Enter) and is left to the caller.
bool SpinBoxKeyPress(QLineEdit* Edit, QKeyEvent* Event, TValueType ValueType, bool Thousands,
    const std::function<void(QKeyEvent*)>& PassOn);

// The state of a spin box's number text (prefix and suffix cut): Acceptable for a number inside the limits
// with at most Decimals decimals; Intermediate for what typing may still make one (an empty text, a lone
// sign, "1e", a number beyond a limit it may come back within); Invalid for anything else, as Qt's own
// spin boxes judge the limits.
QValidator::State SpinBoxValidate(
    const QString& Text, TValueType ValueType, bool Thousands, int Decimals, double Min, double Max);

// Text less Prefix at its start and Suffix at its end, blanks cut.
QString SpinBoxNumberText(const QString& Text, const QString& Prefix, const QString& Suffix);
