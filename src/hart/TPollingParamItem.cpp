/*
 * Stores one parameter record and reports its changes. Each setter goes through Store, so
 * assigning an equal value stays silent; a real change runs Changed, or ValueChanged for the value
 * itself. Init and AssignTo write the fields directly and bypass that path.
 */
#include "hart/TPollingParamItem.h"

#include "hart/TPollingParamItems.h"

// Compares exactly, without tolerance: a NaN in FValue never equals itself, so storing NaN again
// counts as a change each time.
template <class T> bool TPollingParamItem::Store(T& Field, const T& Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

void TPollingParamItem::Init()
{
    TBaseItem::Init();
    FSelected = false;
    FChecked = true;
    FUplDwnlChecked = false;
    FValueValid = false;
    FParameterNumberID = -1;
    FValue = 0;
    FValueUnitCode = 0;
    FValueUnitStr.clear();
    FParamCaptionName.clear();
    FGroupID = -1;
}

void TPollingParamItem::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    // The base class is told even during an update; OnChanged is held back then, and this method
    // keeps no note of the skipped call.
    if (!UpdateInProgress())
        CallEvent(OnChanged, this, GetIndex());
}

void TPollingParamItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TPollingParamItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    dest->FSelected = FSelected;
    dest->FChecked = FChecked;
    dest->FUplDwnlChecked = FUplDwnlChecked;
    dest->FValueValid = FValueValid;
    dest->FParameterNumberID = FParameterNumberID;
    dest->FValue = FValue;
    dest->FValueUnitCode = FValueUnitCode;
    dest->FValueUnitStr = FValueUnitStr;
    dest->FParamCaptionName = FParamCaptionName;
    dest->FGroupID = FGroupID;
    // Runs last, so the base step meets a destination whose fields are already copied.
    TBaseItem::AssignTo(Dest);
}

void TPollingParamItem::SetSelected(bool Value)
{
    if (!Store(FSelected, Value))
        return;
    Changed(false);
    // Called for deselection as well, after FSelected is stored, so a nested call with the same
    // value ends at Store.
    if (auto* list = dynamic_cast<TPollingParamItems*>(GetCollection()))
        list->ItemSelected(this);
}

void TPollingParamItem::SetChecked(bool Value)
{
    if (Store(FChecked, Value))
        Changed(false);
}

void TPollingParamItem::SetUplDwnl(bool Value)
{
    if (Store(FUplDwnlChecked, Value))
        Changed(false);
}

void TPollingParamItem::SetValidValue(bool Value)
{
    if (Store(FValueValid, Value))
        Changed(false);
}

void TPollingParamItem::SetNumberID(int32_t Value)
{
    if (Store(FParameterNumberID, Value))
        Changed(false);
}

void TPollingParamItem::SetValue(double Value)
{
    if (Store(FValue, Value))
        ValueChanged();
}

void TPollingParamItem::SetValueUnitCode(int32_t Value)
{
    if (Store(FValueUnitCode, Value))
        Changed(false);
}

void TPollingParamItem::SetValueUnitStr(const QString& Value)
{
    if (Store(FValueUnitStr, Value))
        Changed(false);
}

void TPollingParamItem::SetCaptionName(const QString& Value)
{
    if (Store(FParamCaptionName, Value))
        Changed(false);
}

void TPollingParamItem::SetGroupID(int32_t Value)
{
    if (Store(FGroupID, Value))
        Changed(false);
}
