/*
 * Turns a masked line edit into a numeric field whose value lives mainly in its text. Keys and
 * pastes are filtered before they reach the base class, and each resulting text change arrives in
 * Change, which applies the limits, remembers the last readable number and reports a new value.
 * Button, arrow and wheel steps go through UpClick and DownClick, which hold Change back with
 * FChanging and then call it once themselves. SetValue is the one route from number to text.
 * Leaving the field restores or clamps the value, or brings the focus back with a message.
 */
#include "controls/TMyBaseSpinEdit.h"

#include "controls/SpinBoxTyping.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>

namespace {
// The style's scroll bar width, capped at 15 pixels: an extent of 17 gives 15, one of 12 stays 12.
int spinEditDefaultButtonWidth(const QWidget* Widget)
{
    return std::min(Widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Widget), 15);
}

// Looks only at the characters left of Position: for "1,234,567", position 5 and a comma the
// result is 1.
int spinEditCountBefore(const QString& Text, int Position, QChar What)
{
    return static_cast<int>(Text.left(Position).count(What));
}
} // namespace

QRect SpinButtonContainerRect(TMySpinButtonKind Kind, int W, int H, int D, bool Ctl3DBorder, bool RightToLeft)
{
    // For W 100, H 24, D 15 and a 3D border, the classic kind gives x 81, y -1, 15 by 21. The
    // other kinds take a square from the height: x 75, y -1, 21 by 21. Both leave out the frame
    // offset, which ResizeButton adds.
    QRect r;
    if (Kind == TMySpinButtonKind::mysbkClassic)
        r = Ctl3DBorder ? QRect(W - D - 4, -1, D, H - 3) : QRect(W - D, 0, D, H);
    else
        r = Ctl3DBorder ? QRect(W - H - 1, -1, H - 3, H - 3) : QRect(W - H, 0, H, H);
    // Mirroring moves the rectangle without resizing it, so the width chosen above holds for both
    // directions.
    if (RightToLeft)
        r.moveLeft(Ctl3DBorder ? -1 : 0);
    return r;
}

TMyBaseSpinEdit::TMyBaseSpinEdit(QWidget* Parent)
    : TMyCustomMaskEditEx(Parent)
{
    // Typing and program writes both reach Change through this one signal, so code that must write
    // text quietly has to set FChanging first.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    RecreateButton();
}

void TMyBaseSpinEdit::Loaded()
{
    TMyCustomMaskEditEx::Loaded();
    // The marks set by writing a check flag during loading end here, so later limit changes can
    // switch the flags again.
    FLCheckMaxValue = true;
    FLCheckMinValue = true;
    // The loaded value becomes the baseline against which Change decides whether to fire OnChange.
    FOldValue = GetValue();
}

void TMyBaseSpinEdit::SetShowButton(bool Value)
{
    if (FShowButton != Value) {
        FShowButton = Value;
        RecreateButton();
    }
}

void TMyBaseSpinEdit::SetButtonKind(TMySpinButtonKind Value)
{
    if (FButtonKind != Value) {
        FButtonKind = Value;
        RecreateButton();
    }
}

void TMyBaseSpinEdit::SetCheckMaxValue(bool Value)
{
    if (IsLoading())
        FLCheckMaxValue = false;
    // A non-zero limit keeps its check on whatever is asked: with MaxValue 100, passing false
    // still leaves true. Only a zero limit takes the argument as given.
    FCheckMaxValue = FMaxValue != 0 ? true : Value;
    // Reading and writing back the value applies the new flag to what is already shown.
    SetValue(GetValue());
}

void TMyBaseSpinEdit::SetCheckMinValue(bool Value)
{
    if (IsLoading())
        FLCheckMinValue = false;
    FCheckMinValue = FMinValue != 0 ? true : Value;
    SetValue(GetValue());
}

void TMyBaseSpinEdit::SetDisplayFormat(const QString& Value)
{
    FDisplayFormat = Value;
    update();
}

// A limit that moves between zero and non-zero brings the check flags along while they follow the limits.
void TMyBaseSpinEdit::SetMaxValue(double Value)
{
    if (Value == FMaxValue)
        return;
    // Must be taken before FMaxValue changes, since AutoCheckValue reads both limits and would
    // otherwise compare the flag with the new state.
    const bool hadAutomatic = FCheckMaxValue == AutoCheckValue();
    const bool zeroChanged = (FMaxValue == 0) != (Value == 0);
    FMaxValue = Value;
    // From limits 0 and 0 with both flags off, MaxValue 100 turns both on, so the zero minimum is
    // now checked too. Setting MaxValue back to 0 turns both off, but with MinValue -5
    // AutoCheckValue stays true and so do the flags.
    if (zeroChanged && FLCheckMaxValue) {
        SetCheckMaxValue(AutoCheckValue());
        if (hadAutomatic && FLCheckMinValue)
            SetCheckMinValue(AutoCheckValue());
    }
    SetValue(GetValue());
}

void TMyBaseSpinEdit::SetMinValue(double Value)
{
    if (Value == FMinValue)
        return;
    const bool hadAutomatic = FCheckMinValue == AutoCheckValue();
    const bool zeroChanged = (FMinValue == 0) != (Value == 0);
    FMinValue = Value;
    if (zeroChanged && FLCheckMinValue) {
        SetCheckMinValue(AutoCheckValue());
        if (hadAutomatic && FLCheckMaxValue)
            SetCheckMaxValue(AutoCheckValue());
    }
    // Needed even when no flag moved: raising MinValue from 5 to 10 must still lift a shown 7 to
    // 10.
    SetValue(GetValue());
}

void TMyBaseSpinEdit::SetDecimal(uint8_t Value)
{
    if (FDecimal != Value) {
        FDecimal = Value;
        // The value is read back from the text, so decimals already rounded away do not return
        // when Decimal is raised again.
        SetValue(GetValue());
    }
}

void TMyBaseSpinEdit::SetThousands(bool Value)
{
    if (FValueType != TValueType::vtHex && FThousands != Value) {
        FThousands = Value;
        SetValue(GetValue());
    }
}

void TMyBaseSpinEdit::SetValueType(TValueType NewType)
{
    // Read under the old type, because the type decides how the text is parsed: hexadecimal "FF"
    // is taken as 255 here and then written as "255" for an integer.
    const double value = GetValue();
    FValueType = NewType;
    // Cleared directly, since SetThousands does nothing once the type is hexadecimal.
    if (NewType == TValueType::vtHex)
        FThousands = false;
    SetValue(value);
    if (NewType != TValueType::vtFloat) {
        // A whole-number type needs a whole step: 2.7 becomes 3, while 0.25 rounds to 0 and is
        // replaced by 1, as a zero step would leave the buttons without effect.
        FIncrement = static_cast<double>(Round(FIncrement));
        if (FIncrement == 0)
            FIncrement = 1;
    }
}

double TMyBaseSpinEdit::CheckValue(double NewValue)
{
    return SpinEditCheckValue(NewValue, { FMinValue, FMaxValue, FCheckMinValue, FCheckMaxValue });
}

// With RaiseOnError a value outside the limits ends in ERangeError. Change and DoExit call this
// for that exception alone and take the adjusted value from CheckValue.
double TMyBaseSpinEdit::CheckValueRange(bool RaiseOnError, double NewValue)
{
    return SpinEditCheckValueRange(NewValue, RaiseOnError, { FMinValue, FMaxValue, FCheckMinValue, FCheckMaxValue });
}

void TMyBaseSpinEdit::RefreshFocusedText()
{
    if (FValueType != TValueType::vtFloat || FDisplayFormat.isEmpty() || !FFocused)
        return;
    // Setting the text of a line edit clears its modified flag, so a mere switch to the editing
    // form has to restore it.
    const bool modified = isModified();
    SetText(SpinEditFocusedText(GetValue(), FDecimal, DefaultFormatSettings()));
    setModified(modified);
}

// The key replaces the selection: a separator or an "e" typed over a selected value is judged without it.
bool TMyBaseSpinEdit::IsValidChar(QChar Key)
{
    return SpinEditIsValidChar(
        Key, TextLessSelection(this), FValueType, FThousands, FEditorEnabled, DefaultFormatSettings());
}

void TMyBaseSpinEdit::UpClick()
{
    if (isReadOnly()) {
        ErrorBeep();
        return;
    }
    const QString old = text();
    // Keeps Change out while SetValue writes, so that a step is handled once, below, after the
    // text is marked as modified by the user.
    FChanging = true;
    SetValue(GetValue() + FIncrement);
    FChanging = false;
    // At a limit the text stays the same and Change is not called, though the click event below
    // still fires. Ignoring case keeps a hexadecimal "ff" rewritten as "FF" from counting as a
    // change.
    if (QString::compare(text(), old, Qt::CaseInsensitive) != 0) {
        setModified(true);
        Change();
    }
    CallEvent(FOnTopClick, this);
}

void TMyBaseSpinEdit::DownClick()
{
    if (isReadOnly()) {
        ErrorBeep();
        return;
    }
    const QString old = text();
    FChanging = true;
    // When the text says no number the step starts from the held value: an emptied field that held
    // 5 goes to 4 with an increment of 1.
    SetValue(GetValue() - FIncrement);
    FChanging = false;
    if (QString::compare(text(), old, Qt::CaseInsensitive) != 0) {
        setModified(true);
        Change();
    }
    CallEvent(FOnBottomClick, this);
}

void TMyBaseSpinEdit::Change()
{
    // SetValue below writes the text and so triggers this method again; the nested call must end
    // here.
    if (FChanging)
        return;
    FChanging = true;
    const QString typed = text();
    const int caret = cursorPosition();
    FIsNegative = typed.startsWith(u'-');
    // The text is written out again only where the limits moved its value. Written out at every key, "1e"
    // would lose its "e" before the exponent's digits come, "1,5234" would show "1,523" while another number
    // was typed, and a text that says no number yet (emptied, a lone "-") would show a 0 nobody typed: the
    // field shows what was typed, which is the number it gives.
    const bool number = SaysNumber(GetText());
    if (number && !IsLoading() && FCheckOptions.Contains(TMyCheckOption::coCheckOnChange)) {
        const double typedValue = GetValue();
        double checked = typedValue;
        // Without coCropBeyondLimit the check raises, but the exception is caught here and both
        // paths end in the value from CheckValue, so typing is clamped without a message.
        try {
            CheckValueRange(!FCheckOptions.Contains(TMyCheckOption::coCropBeyondLimit), typedValue);
            checked = CheckValue(typedValue);
        } catch (const ERangeError&) {
            checked = CheckValue(typedValue);
        }
        if (checked != typedValue)
            SetValue(checked);
    }
    FChanging = false;
    FIsNegative = false;
    // Writing the text puts the caret at its end. A text now shorter than the old position leaves
    // it there, which the comparison with caret below detects.
    setCursorPosition(caret);
    const double value = GetValue();
    // A number becomes the held value. Without one, a text the user emptied keeps the earlier
    // value for leaving the field, while a text set by the program drops it.
    if (number) {
        FHeldValue = value;
        FHeldText = text();
        FHeldTyped = isModified();
    } else if (!isModified()) {
        FHeldValue.reset(); // the program shows no value
    }
    // Texts with equal values, such as "1" and "1.0" in a float field, raise no event, and neither
    // does a text without a number.
    if (!number || value == FOldValue)
        return;
    const QChar thousand = DefaultFormatSettings().ThousandSeparator;
    if (FThousands && !thousand.isNull() && cursorPosition() == caret) {
        // Separators added left of the caret push it along: "1234" clamped to 1000 and shown as
        // "1,000" has one more comma before position 4, so the caret moves to 5.
        const int shift = spinEditCountBefore(text(), caret, thousand) - spinEditCountBefore(typed, caret, thousand);
        setCursorPosition(std::clamp(caret + shift, 0, static_cast<int>(text().size())));
    }
    // Stored before the event, so a handler that writes the field is compared with the value it
    // was just told about.
    FOldValue = value;
    CallEvent(FOnChange, this);
}

int TMyBaseSpinEdit::PerformClipboardCommand(TMyClipboardCommand Command)
{
    const bool edits = Command == TMyClipboardCommand::mccCut || Command == TMyClipboardCommand::mccPaste;
    if (edits && (!FEditorEnabled || isReadOnly()))
        return 1;
    // Only pasting is tested; cutting may leave a text without a number, as deleting by key may.
    if (Command == TMyClipboardCommand::mccPaste && !PastedTextReads()) {
        ErrorBeep();
        return 1;
    }
    return TMyCustomMaskEditEx::PerformClipboardCommand(Command);
}

// Paste goes past the key filter: the field's text after it must still say a number, read as the keys would
// make it, or the paste is refused as a key would be, not read as some other number.
bool TMyBaseSpinEdit::PastedTextReads() const
{
    QString after = TextLessSelection(this);
    // The selection start is a valid index in the shortened text, while the caret may stand at the
    // selection's end. With "23" selected in "1234", pasting "9" inserts at 1 in "14" and tests
    // "194".
    after.insert(hasSelectedText() ? selectionStart() : cursorPosition(), QApplication::clipboard()->text().trimmed());
    return SaysNumber(after);
}

bool TMyBaseSpinEdit::SaysNumber(const QString& Text) const
{
    // Judges the form only: the limits are not consulted, so a number out of range still counts.
    return SpinEditReadNumber(Text, FValueType, FThousands, DefaultFormatSettings()).has_value();
}

void TMyBaseSpinEdit::keyPressEvent(QKeyEvent* Event)
{
    const int key = Event->key();
    // Tested before the character filter. An arrow with a modifier is left to the handling below.
    if (FArrowKeys && (key == Qt::Key_Up || key == Qt::Key_Down) && Event->modifiers() == Qt::NoModifier) {
        key == Qt::Key_Up ? UpClick() : DownClick();
        Event->accept();
        return;
    }
    const QChar decimal = DefaultFormatSettings().DecimalSeparator;
    const QString current = text();
    const int caret = cursorPosition();
    // Deleting the separator would join the digits and turn "12.5" into "125", so Delete steps
    // over it as a Right key would.
    if (key == Qt::Key_Delete && !hasSelectedText() && caret < current.size() && current[caret] == decimal) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        TMyCustomMaskEditEx::keyPressEvent(&right);
        return;
    }
    // The mirror case: with the caret just behind the separator, Backspace only moves to its left.
    if (key == Qt::Key_Backspace && !hasSelectedText() && caret > 0 && current[caret - 1] == decimal) {
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        TMyCustomMaskEditEx::keyPressEvent(&left);
        return;
    }
    if (HandleKeyChar(Event))
        return;
    TMyCustomMaskEditEx::keyPressEvent(Event);
}

// The character filter; true when the key was dealt with here.
bool TMyBaseSpinEdit::HandleKeyChar(QKeyEvent* Event)
{
    const QString keyText = Event->text();
    // Keys without a character, such as Home or Tab-free navigation, have nothing to filter.
    // Return, Enter and Escape do carry one, and would be refused as invalid if they were not let
    // through here.
    if (keyText.size() != 1 || Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter
        || Event->key() == Qt::Key_Escape)
        return false;
    if (Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false; // shortcuts, filtered by the clipboard commands
    const TSpinEditKey mapped
        = SpinEditMapKey(keyText[0], TextLessSelection(this), FValueType, FThousands, DefaultFormatSettings());
    // Some keys only move the caret, and the character itself is then not entered.
    if (mapped.CaretTo >= 0) {
        setCursorPosition(mapped.CaretTo);
        Event->accept();
        return true;
    }
    const QChar c = mapped.Character;
    // Backspace and Delete arrive with a control character as their text, so they pass through
    // this filter and need their own test against FEditorEnabled.
    const bool editingKey = Event->key() == Qt::Key_Backspace || Event->key() == Qt::Key_Delete;
    if (!IsValidChar(c) || (editingKey && !FEditorEnabled)) {
        ErrorBeep();
        Event->accept();
        return true;
    }
    // The mapped character needs an event of its own: where the decimal separator is ",", a typed
    // "." is passed on as ",".
    if (c != keyText[0]) {
        QKeyEvent replaced(QEvent::KeyPress, Event->key(), Event->modifiers(), QString(c));
        TMyCustomMaskEditEx::keyPressEvent(&replaced);
        Event->accept();
        return true;
    }
    return false;
}

void TMyBaseSpinEdit::wheelEvent(QWheelEvent* Event)
{
    // Ignoring the event lets a parent scroll, and keeps the value from changing when the wheel
    // merely passes over the field.
    if (!hasFocus()) {
        Event->ignore();
        return;
    }
    if (Event->angleDelta().y() > 0)
        UpClick();
    else
        DownClick();
    Event->accept();
}

void TMyBaseSpinEdit::focusInEvent(QFocusEvent* Event)
{
    // Set before RefreshFocusedText, which does nothing while the field counts as unfocused.
    FFocused = true;
    update();
    RefreshFocusedText();
    TMyCustomMaskEditEx::focusInEvent(Event);
    // Entry by keyboard selects the whole value for overtyping; a mouse click keeps the caret
    // where it was placed.
    if (Event->reason() != Qt::MouseFocusReason && QApplication::mouseButtons() == Qt::NoButton)
        selectAll();
}

void TMyBaseSpinEdit::focusOutEvent(QFocusEvent* Event)
{
    // A window deactivation or a popup is no leaving of the field (it is also how the message about a
    // refused value takes the focus).
    const bool leaving = Event->reason() != Qt::ActiveWindowFocusReason && Event->reason() != Qt::PopupFocusReason;
    // Settled before the base handler runs, so whatever that signals finds the final text.
    if (leaving && !TextSaysNumber())
        PutBackHeldValue();
    else if (leaving && FCheckOptions.Contains(TMyCheckOption::coCheckOnExit)
        && FCheckOptions.Contains(TMyCheckOption::coCropBeyondLimit))
        SetValue(CheckValue(GetValue()));
    TMyCustomMaskEditEx::focusOutEvent(Event);
    if (leaving) {
        // Cleared before DoExit, so that its SetValue leaves the display format in place rather
        // than switching back to the editing form.
        FFocused = false;
        update();
        DoExit();
    }
}

// An exception must not leave a Qt event handler: a refused value is reported through the dialogs
// service on the next turn of the loop, and the field takes the focus back.
void TMyBaseSpinEdit::DoExit()
{
    // A text without a number, left so when the field held no value, has no value to check.
    if (IsLoading() || !FCheckOptions.Contains(TMyCheckOption::coCheckOnExit) || !TextSaysNumber())
        return;
    try {
        // Without cropping, an exception here skips the write below, and the refused text stays
        // for the user to correct.
        CheckValueRange(!FCheckOptions.Contains(TMyCheckOption::coCropBeyondLimit), GetValue());
        SetValue(CheckValue(GetValue()));
    } catch (const ERangeError& error) {
        RefuseExit(error.Message());
    }
}

// A text without a number gives none: neither MinValue nor 0 takes the place of the value the field held.
void TMyBaseSpinEdit::PutBackHeldValue()
{
    if (!FHeldValue)
        return;
    // Saved first because SetText runs Change, which finds the modified flag cleared and
    // overwrites FHeldTyped with false.
    const bool typed = FHeldTyped;
    SetText(FHeldText);
    setModified(typed);
    FHeldTyped = typed;
}

void TMyBaseSpinEdit::RefuseExit(const QString& Message)
{
    // Undoes the reset made in focusOutEvent, as the field is about to take the focus again.
    FFocused = true;
    // Naming the field as context cancels the call if it is destroyed first, and a field hidden by
    // then shows no message.
    QTimer::singleShot(0, this, [this, Message] {
        if (!isVisible())
            return;
        UserDialogs().MessageDlg(Message, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        if (isEnabled())
            setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void TMyBaseSpinEdit::resizeEvent(QResizeEvent* Event)
{
    TMyCustomMaskEditEx::resizeEvent(Event);
    ResizeButton();
}

void TMyBaseSpinEdit::changeEvent(QEvent* Event)
{
    TMyCustomMaskEditEx::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        if (FButton)
            FButton->setEnabled(isEnabled());
        if (FUpDown)
            FUpDown->setEnabled(isEnabled());
    } else if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LayoutDirectionChange)
        ResizeButton();
}

void TMyBaseSpinEdit::RecreateButton()
{
    // The button is a child of FBtnWindow and is deleted with it, so the plain pointer is cleared
    // first.
    FButton = nullptr;
    FBtnWindow.reset();
    FUpDown.reset();
    if (FShowButton) {
        if (FButtonKind == TMySpinButtonKind::mysbkStandard) {
            FUpDown = std::make_unique<TMyUpDown>(this);
            FUpDown->setObjectName(QStringLiteral("UpDown"));
            FUpDown->SetFocusControl(this);
            FUpDown->SetOnTopClick([this](TObject*) { UpClick(); });
            FUpDown->SetOnBottomClick([this](TObject*) { DownClick(); });
            // A child added to a parent already on screen stays hidden until shown, as happens
            // when the kind is changed at run time.
            FUpDown->show();
        } else {
            FBtnWindow = std::make_unique<QWidget>(this);
            FBtnWindow->setObjectName(QStringLiteral("BtnWindow"));
            FButton = new TMySpinButton(FBtnWindow.get());
            FButton->setObjectName(QStringLiteral("SpinButton"));
            FButton->SetFocusControl(this);
            FButton->SetButtonStyle(FButtonKind == TMySpinButtonKind::mysbkClassic ? TMySpinButtonStyle::mysbsClassic
                                                                                   : TMySpinButtonStyle::mysbsDefault);
            FButton->SetOnTopClick([this](TObject*) { UpClick(); });
            FButton->SetOnBottomClick([this](TObject*) { DownClick(); });
            FButton->setEnabled(isEnabled());
            FBtnWindow->show();
        }
    }
    // Also runs without buttons, to give their room back to the text.
    ResizeButton();
}

// Lays the buttons out in client coordinates, moved inside the Qt frame, and leaves the text room beside
// them.
void TMyBaseSpinEdit::ResizeButton()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const int d = spinEditDefaultButtonWidth(this);
    int buttonWidth = 0;
    if (FUpDown) {
        buttonWidth = d;
        // With width 100, a frame of 2 and a button of 15, x is 83, or 2 from right to left.
        const int x = rtl ? frame : width() - frame - d;
        FUpDown->setGeometry(x, frame, d, height() - 2 * frame);
    } else if (FBtnWindow) {
        QRect r = SpinButtonContainerRect(FButtonKind, width(), height(), d, hasFrame(), rtl);
        // Carries the client rectangle past the frame: a diagonal button at x 75, y -1 in a 100 by
        // 24 field with a frame of 2 lands at 77, 1.
        r.translate(frame, frame);
        FBtnWindow->setGeometry(r);
        FButton->setGeometry(1, 1, r.width() - 1, r.height() - 1);
        buttonWidth = r.width();
    }
    if (rtl)
        setTextMargins(buttonWidth + 1, 0, 0, 0);
    else
        setTextMargins(0, 0, buttonWidth + 2, 0);
}

TMyCustomSpinEdit::TMyCustomSpinEdit(QWidget* Parent)
    : TMyBaseSpinEdit(Parent)
{
    // With Change held back, the first text raises no event, so the held value and its text are
    // filled in by hand below.
    FChanging = true;
    SetText(QStringLiteral("0"));
    FChanging = false;
    FHeldValue = 0;
    FHeldText = text();
}

double TMyCustomSpinEdit::GetValue()
{
    // The fallback serves a text that says no number: the held value, or MinValue when nothing is
    // held.
    return SpinEditTextToValue(GetText(), GetValueType(), GetDisplayFormat(), GetThousands(),
        FHeldValue.value_or(GetMinValue()), DefaultFormatSettings());
}

void TMyCustomSpinEdit::SetValue(double NewValue)
{
    const bool modified = isModified();
    const double checked = CheckValue(NewValue);
    QString shown = SpinEditValueToText(
        checked, GetValueType(), GetDisplayFormat(), GetThousands(), GetDecimal(), DefaultFormatSettings());
    if (FIsNegative && !shown.startsWith(u'-'))
        shown.prepend(u'-');
    SetText(shown);
    // SetText cleared the flag; a write by the program must neither mark nor unmark the user's
    // editing.
    setModified(modified);
    RefreshFocusedText();
    // The value as given, not as its text rounds it.
    FHeldValue = checked;
    // The held fields are set last, because Change, run by SetText, stores what it reads back:
    // 1.23456 shown as "1.23" would be held as 1.23.
    FHeldText = text();
    FHeldTyped = modified;
}
