/*
 * Keeps a numeric edit field and one parameter item in step, with the binding object standing
 * between them. Item to field runs through RefreshFromParameterItem and ShowItemValue; field to
 * item runs from Change, Enter or focus loss into WriteToParameterItem. Two marks held by the
 * binding steer this: the event lock, set while the control changes its own text, and the
 * user-edited mark, which decides whether a delayed write happens. The unit is part of the shown
 * text only, so GetText strips it before typed text is read or tested.
 */
#include "controls/TMyPHSpinEditCustom.h"

#include "controls/SpinEditText.h"
#include "params/TBaseParamItem.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TStringParamItem.h"

#include <QKeyEvent>

TMyPHSpinEditCustom::TMyPHSpinEditCustom(QWidget* Parent)
    : TParamBoundControl<TMyCustomSpinEdit>(Parent)
{
    // The field starts with no check options of its own; limits are tested against the item in
    // CheckValue and WriteToParameterItem.
    SetCheckOptions({});
    FBinding = std::make_unique<TParamBinding>(this, [this] { RefreshFromParameterItem(); });
}

TMyPHSpinEditCustom::~TMyPHSpinEditCustom()
{
    // The refresh callback captures this, so the binding goes while the object is still whole. The
    // null tests on FBinding elsewhere cover calls that come before it exists or after this point.
    FBinding.reset();
}

bool TMyPHSpinEditCustom::WriteImmediately() const
{
    // No binding or no settings counts as immediate writing.
    const TCompPHSettings* settings = FBinding ? FBinding->GetCPHSettings() : nullptr;
    return !settings || settings->GetImmediatelyRefreshFromEdit();
}

QString TMyPHSpinEditCustom::GetText() const
{
    QString text = TMyCustomSpinEdit::GetText();
    const TBaseParamItem* item = FBinding ? FBinding->GetParameterItem() : nullptr;
    if (!item)
        return text;
    const QString unit = item->GetValueUnitForced();
    const qsizetype at = unit.isEmpty() ? -1 : text.indexOf(unit);
    if (at < 0)
        return text;
    // The blank that ShowItemValue puts before the unit goes with it. For "12.5 mA" and unit "mA",
    // at is 5 and text[4] is a blank, so three characters from index 4 are removed, leaving
    // "12.5"; "12.5mA" loses just the two unit characters.
    if (at > 0 && text[at - 1] == u' ')
        text.remove(at - 1, unit.size() + 1);
    else
        text.remove(at, unit.size());
    return text;
}

// The item's limits replace the field's own. While the control shows the item's value (events locked)
// nothing is checked: the value shown is the item's own, valid or not.
double TMyPHSpinEditCustom::CheckValue(double NewValue)
{
    if (!FBinding || !FBinding->GetParameterHolder() || !FBinding->GetParameterItem() || FBinding->GetEventLocked())
        return NewValue;
    TBaseParamItem* item = FBinding->GetParameterItem();
    FBinding->SetAssigmentValueWrong(false);
    // A number means nothing to a text item, so the held value stays; its typed text is tested in
    // WriteToParameterItem.
    if (dynamic_cast<TStringParamItem*>(item))
        return GetValue();
    // An item that does not block wrong values lets a number outside its limits through.
    if (!item->GetDisabledWrongValueAssigment())
        return NewValue;
    if (item->NewValueIsPossibleAssignIn(NewValue)) {
        FBinding->Accept();
        return NewValue;
    }
    FBinding->Refuse();
    return GetValue();
}

// RaiseOnError is ignored: a refused number comes back as the held value, as in CheckValue.
double TMyPHSpinEditCustom::CheckValueRange(bool, double NewValue)
{
    return CheckValue(NewValue);
}

void TMyPHSpinEditCustom::Loaded()
{
    TMyCustomSpinEdit::Loaded();
    FBinding->Loaded();
}

void TMyPHSpinEditCustom::RefreshFromParameterItem()
{
    if (!FBinding || !FBinding->GetParameterHolder())
        return;
    // A holder without an item shows a dash. The lock keeps Change from marking this text as a
    // user edit.
    if (!FBinding->GetParameterItem()) {
        FBinding->SetEventLocked(true);
        SetText(QStringLiteral("-"));
        FBinding->SetEventLocked(false);
        return;
    }
    FBinding->RunRefresh(
        [this](bool readOnly) { setReadOnly(readOnly); }, [this](TBaseParamItem* item) { ShowItemValue(item); });
}

void TMyPHSpinEditCustom::ShowItemValue(TBaseParamItem* Item)
{
    TCompPHSettings* settings = FBinding->GetCPHSettings();
    const bool itemDecimals = settings && settings->GetCheckDecimalState();
    // A value the device never gave is not shown; typing one gives it, as a number of the item's kind (a
    // float takes its decimal separator).
    const bool notRead = Item->GetValueNotRead();
    if (auto* real = dynamic_cast<TFloatParamItem*>(Item)) {
        // FDecimalNumOrig is the fallback when the settings do not take decimals from the item.
        // With its default of 2, an integer item shows no decimals when they do and two when they
        // don't.
        TMyCustomSpinEdit::SetDecimal(itemDecimals ? Item->GetDecimalNum() : FDecimalNumOrig);
        SetValueType(TValueType::vtFloat);
        if (!notRead)
            SetValue(real->GetValue());
    } else if (auto* integer = dynamic_cast<TIntegerParamItem*>(Item)) {
        TMyCustomSpinEdit::SetDecimal(itemDecimals ? 0 : FDecimalNumOrig);
        // The type is set even when no value is shown, because WriteToParameterItem reads the
        // typed text by it.
        SetValueType(TValueType::vtInteger);
        if (!notRead)
            SetValue(integer->GetValue());
    } else if (auto* byte = dynamic_cast<TByteParamItem*>(Item)) {
        TMyCustomSpinEdit::SetDecimal(itemDecimals ? 0 : FDecimalNumOrig);
        SetValueType(TValueType::vtInteger);
        if (!notRead)
            SetValue(byte->GetValue());
    } else if (!notRead)
        SetValue(-1);
    if (notRead) {
        SetText(QString());
        return;
    }
    // The custom format gets the number's text before the unit is added, and may return an empty
    // text, which then gets no unit.
    if (settings && settings->GetCustomFormatModeOn())
        SetText(settings->ExecuteCustomFormatFunction(text(), Item));
    // No unit is added while the field has focus, so the user edits the bare number, nor when the
    // settings come from outside.
    if (!settings || hasFocus() || FBinding->GetUseExternalCPHSettings() || text().isEmpty())
        return;
    // Auto mode respects the item's unit visibility; On mode shows the forced unit regardless.
    // Other modes leave the unit empty.
    QString unit;
    if (settings->GetDimUnitShowMode() == TParamDimUnitMode::pdum_ShowUnitAuto && Item->GetValueUnitVisible())
        unit = Item->GetValueUnit();
    else if (settings->GetDimUnitShowMode() == TParamDimUnitMode::pdum_ShowUnitOn)
        unit = Item->GetValueUnitForced();
    if (!unit.isEmpty())
        SetText(text() + u' ' + unit);
}

void TMyPHSpinEditCustom::WriteToParameterItem()
{
    TBaseParamItem* item = FBinding->BeginWrite();
    if (!item)
        return;
    // Kept so that a refusal or a write leaves the caret where the user was typing.
    const int caret = cursorPosition();
    const QString typed = GetText();
    // A number is read as the field reads it, not by the item's own text reader, so that "2.4" and "2,4"
    // under a decimal comma, or "1.234,5", say to the item what the field shows; a text that says no number
    // yet (an emptied field, a lone "-") writes nothing.
    const bool isText = dynamic_cast<TStringParamItem*>(item) != nullptr;
    const std::optional<double> number
        = isText ? std::nullopt : SpinEditReadNumber(typed, GetValueType(), GetThousands(), DefaultFormatSettings());
    if (!isText && !number)
        return;
    const bool possible = isText ? item->NewValueIsPossibleAssignIn(typed) : item->NewValueIsPossibleAssignIn(*number);
    // A refused value never reaches the item. If the item does not block wrong values, an
    // impossible one is still written below.
    if (item->GetDisabledWrongValueAssigment() && !possible) {
        FBinding->Refuse();
        setCursorPosition(caret);
        return;
    }
    if (item->GetDisabledWrongValueAssigment())
        FBinding->Accept();
    FBinding->WriteValue([&] {
        if (auto* real = dynamic_cast<TFloatParamItem*>(item))
            real->SetValue(GetValue());
        else if (auto* integer = dynamic_cast<TIntegerParamItem*>(item))
            integer->SetValue(static_cast<int32_t>(GetAsInteger()));
        else if (auto* byte = dynamic_cast<TByteParamItem*>(item))
            byte->SetValue(static_cast<uint8_t>(GetAsInteger()));
        else if (auto* text = dynamic_cast<TStringParamItem*>(item))
            text->SetValue(typed);
    });
    setCursorPosition(caret);
}

void TMyPHSpinEditCustom::Change()
{
    // Marked before the write and before the base Change; text set under the lock is the control's
    // own and does not count.
    if (FBinding && !FBinding->GetEventLocked())
        FBinding->SetUserEdited(true);
    if (FBinding && WriteImmediately())
        WriteToParameterItem();
    TMyCustomSpinEdit::Change();
}

// Enter is consumed in both modes; without immediate writing it writes the typed value.
void TMyPHSpinEditCustom::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        // Clearing the mark stops focus loss from writing the same text a second time, even when
        // this write was refused.
        if (!WriteImmediately() && FBinding->GetUserEdited()) {
            WriteToParameterItem();
            FBinding->SetUserEdited(false);
        }
        Event->accept();
        return;
    }
    TMyCustomSpinEdit::keyPressEvent(Event);
}

void TMyPHSpinEditCustom::focusInEvent(QFocusEvent* Event)
{
    TMyCustomSpinEdit::focusInEvent(Event);
    FBinding->ShowNotValidParamHint();
    FBinding->SetEventLocked(true);
    // Taking the unit off on entry is not an edit, so the mark is saved and put back around
    // SetText.
    const bool edited = FBinding->GetUserEdited();
    SetText(GetText());
    FBinding->SetUserEdited(edited);
    FBinding->SetEventLocked(false);
    // A mouse click keeps the caret where the user clicked; other ways in select the whole text.
    if (Event->reason() != Qt::MouseFocusReason)
        selectAll();
}

// Leaving writes back only what the user changed since the last refresh: a focus visit without typing
// leaves the item, its value and its changed mark as they were.
void TMyPHSpinEditCustom::focusOutEvent(QFocusEvent* Event)
{
    TMyCustomSpinEdit::focusOutEvent(Event);
    // Switching windows or opening a popup is not leaving: the typed text stays pending, neither
    // written nor replaced.
    if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
        return;
    FBinding->HideNotValidParamHint();
    FBinding->HideNotAssignedHint();
    if (!WriteImmediately() && FBinding->GetUserEdited())
        WriteToParameterItem();
    // Runs after the write, so a refused text gives way to the item's value and the unit can
    // return.
    RefreshFromParameterItem();
}

TValueSpinEdit::TValueSpinEdit(QWidget* Parent)
    : TMyPHSpinEditCustom(Parent)
{
    SetUseExternalCPHSettings(true);
}

void TValueSpinEdit::SetDecimal(uint8_t Value)
{
    const TCompPHSettings* settings = GetCPHSettings();
    if (!settings || !settings->GetCheckDecimalState())
        TMyPHSpinEditCustom::SetDecimal(Value);
    // Stored in both cases, so a later refresh can use it. With Value 3 while the item supplies
    // the decimals, the display does not change now, but shows three once the settings stop doing
    // so.
    FDecimalNumOrig = Value;
}
