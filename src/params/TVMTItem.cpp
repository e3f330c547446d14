/*
 * Keeps one table row's data and reports its changes. Most setters return early when the new value
 * equals the stored one; otherwise they store it and hand a change kind to Notify, which stamps
 * the time and tells the table first, then the row's own handler. Between BeginUpdate and the
 * outermost EndUpdate these reports are held back and replaced by a single vmcAll. The row does
 * not store its position: index, name path and display name ask the table each time.
 */
#include "params/TVMTItem.h"

#include "params/HARTUnitCodeTable.h"
#include "params/TVMTHolder.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <cmath>

namespace {

// NaN differs from everything, itself included, so writing NaN over NaN is reported again; 0 and
// -0 count as equal.
bool FloatsDiffer(float A, float B)
{
    return std::isnan(A) || std::isnan(B) || A != B;
}

} // namespace

void TVMTItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TVMTItem*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // The fields are written directly, not through the setters, so Dest reports once. Dest keeps
    // its own table, handler and unit mode, and the texts arrive as they are even when its
    // automatic mode is on.
    dest->FNoIndex = FNoIndex;
    dest->FInputValue = FInputValue;
    dest->FInputDimStr = FInputDimStr;
    dest->FInputDimCode = FInputDimCode;
    dest->FOutputValue = FOutputValue;
    dest->FOutputDimStr = FOutputDimStr;
    dest->FOutputDimCode = FOutputDimCode;
    dest->FStatus = FStatus;
    dest->FValueOkValid = FValueOkValid;
    dest->FSelected = FSelected;
    dest->FLastChangedTimeStamp = FLastChangedTimeStamp;
    dest->FLastValueChangedTimeStamp = FLastValueChangedTimeStamp;
    dest->Notify(TVMTItemChangedList::vmcAll);
}

TPersistent* TVMTItem::GetOwner() const
{
    return FVMTHolder;
}

QString TVMTItem::GetNamePath() const
{
    if (!FVMTHolder)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FVMTHolder->GetNamePath()).arg(GetIndex());
}

int TVMTItem::GetIndex() const
{
    return FVMTHolder ? FVMTHolder->IndexOf(this) : -1;
}

void TVMTItem::SetIndex(int Value)
{
    if (FVMTHolder)
        FVMTHolder->MoveItem(this, Value);
}

QString TVMTItem::GetDisplayName() const
{
    if (!FVMTHolder)
        return QStringLiteral("VMT_Item_xx");
    // At least two digits: index 7 gives VMT_Item_07, index 123 gives VMT_Item_123.
    return Format(QStringLiteral("VMT_Item_%0.2d"), { GetIndex() });
}

void TVMTItem::SetNoIndex(int32_t Value)
{
    if (Value == FNoIndex)
        return;
    FNoIndex = Value;
    Notify(TVMTItemChangedList::vmcMyNoIndex);
}

void TVMTItem::SetInputValue(float Value)
{
    // An equal value also leaves the valid flag alone: a new row holds 0, so writing 0 to it keeps
    // it not valid.
    if (!FloatsDiffer(Value, FInputValue))
        return;
    FInputValue = Value;
    // Set before Notify so that observers already see a valid row; no separate vmcValidState is
    // sent.
    FValueOkValid = true;
    Notify(TVMTItemChangedList::vmcInputValue);
}

void TVMTItem::SetOutputValue(float Value)
{
    if (!FloatsDiffer(Value, FOutputValue))
        return;
    FOutputValue = Value;
    FValueOkValid = true;
    Notify(TVMTItemChangedList::vmcOutputValue);
}

void TVMTItem::SetInputDimStr(const QString& Value)
{
    if (Value == FInputDimStr || FAutoUnitByUnitCodeOn)
        return;
    FInputDimStr = Value;
    Notify(TVMTItemChangedList::vmcInputDim);
}

void TVMTItem::SetOutputDimStr(const QString& Value)
{
    if (Value == FOutputDimStr || FAutoUnitByUnitCodeOn)
        return;
    FOutputDimStr = Value;
    Notify(TVMTItemChangedList::vmcOutputDim);
}

void TVMTItem::SetInputDimCode(uint8_t Value)
{
    if (Value == FInputDimCode)
        return;
    FInputDimCode = Value;
    // The text must follow before Notify, as observers of vmcInputDim may read both. Outside
    // automatic mode the old text stays beside the new code.
    if (FAutoUnitByUnitCodeOn)
        FInputDimStr = HARTUnitCodeToStr(Value);
    Notify(TVMTItemChangedList::vmcInputDim);
}

void TVMTItem::SetOutputDimCode(uint8_t Value)
{
    if (Value == FOutputDimCode)
        return;
    FOutputDimCode = Value;
    if (FAutoUnitByUnitCodeOn)
        FOutputDimStr = HARTUnitCodeToStr(Value);
    Notify(TVMTItemChangedList::vmcOutputDim);
}

void TVMTItem::SetInputDimUnit(const QString& Text, uint8_t Code)
{
    if (Text == FInputDimStr && Code == FInputDimCode)
        return;
    // Both parts are stored before the one report; the two single setters would send two.
    FInputDimCode = Code;
    FInputDimStr = FAutoUnitByUnitCodeOn ? HARTUnitCodeToStr(Code) : Text;
    Notify(TVMTItemChangedList::vmcInputDim);
}

void TVMTItem::SetOutputDimUnit(const QString& Text, uint8_t Code)
{
    if (Text == FOutputDimStr && Code == FOutputDimCode)
        return;
    FOutputDimCode = Code;
    FOutputDimStr = FAutoUnitByUnitCodeOn ? HARTUnitCodeToStr(Code) : Text;
    Notify(TVMTItemChangedList::vmcOutputDim);
}

void TVMTItem::SetStatus(const QString& Value)
{
    if (Value == FStatus)
        return;
    FStatus = Value;
    Notify(TVMTItemChangedList::vmcStatus);
}

void TVMTItem::SetValueOkValid(bool Value)
{
    if (Value == FValueOkValid)
        return;
    FValueOkValid = Value;
    Notify(TVMTItemChangedList::vmcValidState);
}

void TVMTItem::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    Notify(TVMTItemChangedList::vmcSelectedState);
}

void TVMTItem::SetAutoUnitByUnitCodeOn(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    // The text setters ignore calls in automatic mode, so they must run before the flag is set.
    // Code 0 leaves a typed text standing, and switching off keeps the current texts.
    if (Value) {
        if (FInputDimCode != 0)
            SetInputDimStr(HARTUnitCodeToStr(FInputDimCode));
        if (FOutputDimCode != 0)
            SetOutputDimStr(HARTUnitCodeToStr(FOutputDimCode));
    }
    FAutoUnitByUnitCodeOn = Value;
}

void TVMTItem::ClearValues()
{
    // Direct writes, because SetInputValue and SetOutputValue would mark the row valid. The row
    // number, selection and unit mode are kept.
    FInputValue = 0;
    FOutputValue = 0;
    FInputDimStr.clear();
    FOutputDimStr.clear();
    FInputDimCode = 0;
    FOutputDimCode = 0;
    FStatus.clear();
    FValueOkValid = false;
    Notify(TVMTItemChangedList::vmcAll);
}

void TVMTItem::BeginUpdate()
{
    FUpdate.Begin();
}

void TVMTItem::EndUpdate()
{
    if (!FUpdate.End())
        return;
    if (FUpdate.Changed())
        Notify(TVMTItemChangedList::vmcAll);
    // Taken only after Notify, which marks a change itself; taken earlier, that mark would be left
    // for the next bracket.
    FUpdate.TakeChanged();
}

void TVMTItem::Notify(TVMTItemChangedList WhichChanged)
{
    FUpdate.Mark();
    const TDateTime now = Now();
    FLastChangedTimeStamp = now;
    // A range test that relies on the enum's order: a kind placed between these two would also
    // count as a value change.
    if (WhichChanged >= TVMTItemChangedList::vmcInputValue && WhichChanged <= TVMTItemChangedList::vmcOutputDim)
        FLastValueChangedTimeStamp = now;
    if (FUpdate.Active()) {
        // Selection reaches the table at once even inside a bracket, while OnChanged waits. It was
        // marked above too, so the closing vmcAll still follows.
        if (WhichChanged == TVMTItemChangedList::vmcSelectedState && FVMTHolder)
            FVMTHolder->NotifyItemSelected(this);
        return;
    }
    if (FVMTHolder)
        FVMTHolder->ItemChanged(this, WhichChanged);
    CallEvent(FOnChanged, this, WhichChanged);
}
