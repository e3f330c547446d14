/*
 * Keeps the bookkeeping of one table row and announces real changes. The plain setters compare,
 * store and then call Changed, so setting the current value again stays silent. StepItemState
 * moves the state on after an edit, while SetItemOk, SetItemValueWrong and SetItemOkDownloaded set
 * it outright through one shared bracket helper, and ClearValue takes it back to the start.
 */
#include "foundation/TBaseTableItem.h"

#include "foundation/TBaseTableItems.h"

using State = TBaseTableItemItemState;

void TBaseTableItem::Create(TCollection* Collection)
{
    TBaseItem::Create(Collection);
    FAutoUnitByUnitCodeOn = false;
}

void TBaseTableItem::Init()
{
    TBaseItem::Init();
    // The fields are written directly, without Changed, because the row has not joined its table
    // yet.
    FNoIndex = -1;
    FItemState = State::BTItemS_UnInitialized;
    FSelected = false;
    FChecked = false;
    FStatus.clear();
}

TBaseTableItems* TBaseTableItem::GetTable() const
{
    return dynamic_cast<TBaseTableItems*>(GetCollection());
}

void TBaseTableItem::Changed(bool AllItems)
{
    // The base goes first, so the row's own event is the last to hear of a change.
    TBaseItem::Changed(AllItems);
    if (!UpdateInProgress())
        CallEvent(TTableItemChangedEvent(FOnChanged), this, GetIndex());
}

void TBaseTableItem::SetNoIndex(int32_t Value)
{
    // -1 is accepted and takes the number away again; -2 is ignored without any notice.
    if (Value < -1 || Value == FNoIndex)
        return;
    FNoIndex = Value;
    Changed(false);
}

void TBaseTableItem::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    SelectedChanged();
}

void TBaseTableItem::SelectedChanged()
{
    Changed(false);
    if (TBaseTableItems* table = GetTable())
        table->DoItemSelected(this);
}

void TBaseTableItem::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    Changed(false);
}

void TBaseTableItem::SetStatus(const QString& Value)
{
    if (Value == FStatus)
        return;
    FStatus = Value;
    Changed(false);
}

void TBaseTableItem::SetAutoUnitStrByUnitCodeOn(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    // The hook runs before the flag is stored, so it can still read the old setting, and the flag
    // stays as it was if the hook throws.
    AutoUnitChanged(Value);
    FAutoUnitByUnitCodeOn = Value;
}

void TBaseTableItem::SetUnitCodeToUnitStrConverter(TCustomUnitCodeTableComp* Value)
{
    if (FUnitCodeToUnitStrConverter.Holds(Value))
        return;
    FUnitCodeToUnitStrConverter.Reset(Value);
    UnitConverterChanged();
}

void TBaseTableItem::SetItemStateValue(TBaseTableItemItemState Value)
{
    if (Value == FItemState)
        return;
    FItemState = Value;
    Changed(false);
}

void TBaseTableItem::ClearValue()
{
    // The three setters can each report a change; inside the bracket the row's own event stays
    // silent. EndUpdate must run on the throwing path too, or the row would stay in the bracket
    // and never fire again.
    BeginUpdate();
    try {
        SetValueOkValid(false);
        SetStatus(QString());
        SetItemStateValue(State::BTItemS_UnInitialized);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TBaseTableItem::StepItemState()
{
    // The first edit moves an uninitialized row on even without a valid value (picture 0 to 1);
    // the next edit needs a valid value to reach ItemValueChanged (1 to 2). Further edits leave it
    // there.
    switch (FItemState) {
    case State::BTItemS_UnInitialized:
        SetItemStateValue(State::BTItemS_NewItemValueChanged);
        break;
    case State::BTItemS_NewItemValueChanged:
    case State::BTItemS_ItemValueDownloadedOk:
    case State::BTItemS_ItemValueWrong:
        if (GetValueOkValid())
            SetItemStateValue(State::BTItemS_ItemValueChanged);
        break;
    default:
        break;
    }
}

bool TBaseTableItem::IsDownloadedOkState() const
{
    return FItemState == State::BTItemS_ItemValueDownloadedOk;
}

bool TBaseTableItem::GetItemDownloaded() const
{
    return IsDownloadedOkState() && GetValueOkValid();
}

bool TBaseTableItem::RefreshValueValidState()
{
    const bool valid = GetValueOkValid();
    if (valid != FValueValidState) {
        // Stored before the notification, so that listeners already read the new state.
        FValueValidState = valid;
        Changed(false);
    }
    return FValueValidState;
}

int32_t TBaseTableItem::GetItemState() const
{
    // The numbers are written out, so the pictures do not depend on the order of the enumerators.
    switch (FItemState) {
    case State::BTItemS_UnInitialized:
        return 0;
    case State::BTItemS_NewItemValueChanged:
        return 1;
    case State::BTItemS_ItemValueChanged:
        return 2;
    case State::BTItemS_ItemValueDownloadedOk:
        return 3;
    case State::BTItemS_ItemValueOk:
        return 4;
    case State::BTItemS_ItemValueWrong:
        return 5;
    case State::BTItemS_NotDefined:
        break;
    }
    return -1;
}

void TBaseTableItem::SetStateInBracket(TBaseTableItemItemState Value)
{
    if (FItemState == Value)
        return;
    BeginUpdate();
    try {
        SetValueOkValid(true);
        SetItemStateValue(Value);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TBaseTableItem::SetItemOk()
{
    SetStateInBracket(State::BTItemS_ItemValueOk);
}

void TBaseTableItem::SetItemValueWrong()
{
    SetStateInBracket(State::BTItemS_ItemValueWrong);
}

void TBaseTableItem::SetItemOkDownloaded()
{
    SetStateInBracket(State::BTItemS_ItemValueDownloadedOk);
}

void TBaseTableItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseTableItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    // The fields are written directly so that no half-copied row is announced; the base call at
    // the end reports the finished copy. The event handler and the unit-code table of the target
    // stay its own.
    dest->FNoIndex = FNoIndex;
    dest->FItemState = FItemState;
    dest->FStatus = FStatus;
    dest->FSelected = FSelected;
    dest->FChecked = FChecked;
    dest->FAutoUnitByUnitCodeOn = FAutoUnitByUnitCodeOn;
    // Read through the virtual getters, so a subclass that computes these states passes on the
    // computed result.
    dest->FValueValidState = GetValueValidState();
    dest->FValueChangedState = GetValueChangedState();
    dest->FValueInsecureState = GetValueInsecureState();
    TBaseItem::AssignTo(Dest);
}
