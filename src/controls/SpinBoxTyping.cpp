/*
 * Applies the spin edit's text rules to a Qt line edit at three points: a key press, a paste and
 * the validation of the whole text. Keys are mapped and checked one by one, while a paste is
 * judged by the text it would leave. A menu paste bypasses the key handling, so it is caught in
 * validation, by state that Run sets up around the menu.
 */
#include "controls/SpinBoxTyping.h"

#include "controls/ControlEx.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

QString TextLessSelection(const QLineEdit* Edit)
{
    QString text = Edit->text();
    if (Edit->hasSelectedText())
        text.remove(Edit->selectionStart(), Edit->selectedText().size());
    return text;
}

QString TextAfterPaste(const QLineEdit* Edit, const QString& Pasted)
{
    QString text = TextLessSelection(Edit);
    text.insert(Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition(), Pasted);
    return text;
}

namespace {
void errorBeep()
{
    if (ErrorBeepHook())
        ErrorBeepHook()();
}
} // namespace

bool SpinBoxRefusesPaste(QLineEdit* Edit, QKeyEvent* Event, const std::function<bool(const QString&)>& Takes)
{
    // Takes sees the complete resulting text, since a harmless fragment can spoil the number:
    // "5,5" pasted behind "1," would leave two decimal separators.
    if (!Event->matches(QKeySequence::Paste) || Edit->isReadOnly()
        || Takes(TextAfterPaste(Edit, QApplication::clipboard()->text())))
        return false;
    errorBeep();
    Event->accept();
    return true;
}

void TSpinBoxMenuPaste::Run(const QLineEdit* Edit, const std::function<void()>& Menu)
{
    // The menu's own focus handling may move the selection: the paste is known by its outcome, not foretold.
    FBefore = Edit->text();
    FPasted = QApplication::clipboard()->text();
    // Refuses acts only while this is set, so Menu must not return before the paste has been
    // validated.
    FRunning = true;
    Menu();
    FRunning = false;
}

bool TSpinBoxMenuPaste::Refuses(const QString& Input, const std::function<bool(const QString&)>& Takes) const
{
    // An unchanged text, or one without the clipboard's text, did not come from the paste and is
    // left to normal validation.
    if (!FRunning || FPasted.isEmpty() || Input == FBefore || !Input.contains(FPasted) || Takes(Input))
        return false;
    errorBeep();
    return true;
}

bool SpinBoxTakesNumber(const QString& Text, TValueType ValueType, bool Thousands, int Decimals, double Min, double Max)
{
    // The number must be readable too, because validation lets unfinished text through: "1e" is
    // Intermediate there but no number. With limits 10 to 100, "5" is Intermediate as well and is
    // taken.
    return SpinEditReadNumber(Text, ValueType, Thousands, DefaultFormatSettings()).has_value()
        && SpinBoxValidate(Text, ValueType, Thousands, Decimals, Min, Max) != QValidator::Invalid;
}

bool SpinBoxKeyPress(QLineEdit* Edit, QKeyEvent* Event, TValueType ValueType, bool Thousands,
    const std::function<void(QKeyEvent*)>& PassOn)
{
    const QString keyText = Event->text();
    // Enter, Backspace and the like carry a control character or no text, and shortcuts carry a
    // modifier; they all go back to the caller.
    if (keyText.size() != 1 || keyText[0].unicode() < 0x20 || keyText[0].unicode() == 0x7F
        || (Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const TFormatSettings& settings = DefaultFormatSettings();
    const QString text = TextLessSelection(Edit);
    const TSpinEditKey mapped = SpinEditMapKey(keyText[0], text, ValueType, Thousands, settings);
    if (mapped.CaretTo >= 0) {
        Edit->setCursorPosition(mapped.CaretTo);
    } else if (!SpinEditIsValidChar(mapped.Character, text, ValueType, Thousands, true, settings)) {
        errorBeep();
    } else {
        // The original event still carries the typed character, so a "." mapped to "," needs a new
        // one. It lives on the stack: PassOn must finish with it before returning.
        QKeyEvent replaced(QEvent::KeyPress, Event->key(), Event->modifiers(), QString(mapped.Character));
        PassOn(&replaced);
    }
    Event->accept();
    return true;
}

QValidator::State SpinBoxValidate(
    const QString& Text, TValueType ValueType, bool Thousands, int Decimals, double Min, double Max)
{
    const TFormatSettings& settings = DefaultFormatSettings();
    int places = 0;
    const std::optional<double> number = SpinEditReadNumber(Text, ValueType, Thousands, settings, &places);
    if (!number) {
        // What the keys can still make a number is not refused while it is typed.
        for (QChar c : Text)
            if (!SpinEditIsValidChar(c, QString(), ValueType, Thousands, true, settings) && c != u' '
                && c != settings.ThousandSeparator && c != settings.DecimalSeparator && c != u'.')
                return QValidator::Invalid;
        return QValidator::Intermediate;
    }
    // Written places count, even zeros: "2,50" is Invalid with one decimal.
    if (places > Decimals)
        return QValidator::Invalid;
    const double value = *number;
    if (value >= Min && value <= Max)
        return QValidator::Acceptable;
    // More digits only move a number away from zero. With limits 10 to 100, "5" may still become
    // 50, but "200" can't come back; with equal limits, every other number is refused.
    if (Max == Min || (value >= 0 && value > Max) || (value < 0 && value < Min))
        return QValidator::Invalid;
    return QValidator::Intermediate;
}

QString SpinBoxNumberText(const QString& Text, const QString& Prefix, const QString& Suffix)
{
    QString text = Text;
    // Prefix and suffix are cut only where present, before the blanks: "~ 12 kg" with "~" and "
    // kg" gives "12".
    if (!Prefix.isEmpty() && text.startsWith(Prefix))
        text.remove(0, Prefix.size());
    if (!Suffix.isEmpty() && text.endsWith(Suffix))
        text.chop(Suffix.size());
    return text.trimmed();
}
