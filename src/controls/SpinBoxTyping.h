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

// The text Edit would hold once a paste of Pasted replaced its selection or went in at its caret.
QString TextAfterPaste(const QLineEdit* Edit, const QString& Pasted);

// Handles the paste shortcut of Event in Edit: when the text the clipboard's paste would leave fails Takes, the
// paste is refused with the error beep, so the field never shows a pasted text the reader cannot read. False
// when Event is no paste or the paste is taken (and left to the caller).
bool SpinBoxRefusesPaste(QLineEdit* Edit, QKeyEvent* Event, const std::function<bool(const QString&)>& Takes);

// The paste of a spin box's context menu goes straight to its line edit, past the key handling. While the menu
// runs, the box's validation refuses, with the error beep, a changed text that holds the clipboard's text and
// that the box does not take, as the paste shortcut is refused.
class TSpinBoxMenuPaste {
public:
    // Runs Menu (the box's own context menu handling) with the paste into Edit watched.
    void Run(const QLineEdit* Edit, const std::function<void()>& Menu);
    // Whether Input, which the box's validation is asked about, is the menu's paste and Takes refuses it; the
    // error beep sounds then.
    bool Refuses(const QString& Input, const std::function<bool(const QString&)>& Takes) const;

private:
    bool FRunning = false;
    QString FBefore;
    QString FPasted;
};

// Whether a spin box's number text (prefix and suffix cut) says a number the box can take: read by
// SpinEditReadNumber and not refused by SpinBoxValidate.
bool SpinBoxTakesNumber(
    const QString& Text, TValueType ValueType, bool Thousands, int Decimals, double Min, double Max);

// The state of a spin box's number text (prefix and suffix cut): Acceptable for a number inside the limits
// with at most Decimals decimals; Intermediate for what typing may still make one (an empty text, a lone
// sign, "1e", a number beyond a limit it may come back within); Invalid for anything else, as Qt's own
// spin boxes judge the limits.
QValidator::State SpinBoxValidate(
    const QString& Text, TValueType ValueType, bool Thousands, int Decimals, double Min, double Max);

// Text less Prefix at its start and Suffix at its end, blanks cut.
QString SpinBoxNumberText(const QString& Text, const QString& Prefix, const QString& Suffix);
