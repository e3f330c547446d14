/*
 * Keeps a list of typed parameter items in step with a second list, FRealParamItems, that holds
 * one device parameter per parameter number. A plain parameter has a single item, a segmented one
 * has an item for each digit. Items enter through Add, which checks IDs and numbers, picks the
 * item class and hands over the shared components; Notify and Update then carry joins, departures
 * and changes to the device parameters, the time stamps and the listeners. Links are told before
 * the collection's own event. Once FDestroying is set, add, delete, update and change events stay
 * silent.
 */
#include "params/TParameterItemsPHV3.h"

#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TStringParamItem.h"
#include "platform/UpdateBracket.h"

#include <algorithm>
#include <limits>

// Hears the free notification of the converter the collection hands out; the collection is no component.
class TParameterItemsPHV3::TConverterWatch : public TComponent {
public:
    explicit TConverterWatch(TParameterItemsPHV3* aItems)
        : TComponent(nullptr)
        , FItems(aItems)
    {
    }

protected:
    // Passes on every removal it hears of; ConverterFreed decides whether it concerns the
    // converter in use.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove)
            FItems->ConverterFreed(AComponent);
    }

private:
    TParameterItemsPHV3* FItems;
};

namespace {

// Null means that no item class fits, which Add treats as a refusal. Digits are held in byte
// items, and a segmented type needs a segment from A to D; the plain types ignore the segment.
TBaseParamItemClass ItemClassOfType(TRParamType aParamType, TParamSegmentedType aSegmentType)
{
    // The range test relies on pst_SegmentedA to pst_SegmentedD standing together in the
    // enumeration.
    const bool digit
        = aSegmentType >= TParamSegmentedType::pst_SegmentedA && aSegmentType <= TParamSegmentedType::pst_SegmentedD;
    switch (aParamType) {
    case TRParamType::ptype_Float:
        return ParamItemClassOf<TFloatParamItem>;
    case TRParamType::ptype_Integer:
        return ParamItemClassOf<TIntegerParamItem>;
    case TRParamType::ptype_Byte:
        return ParamItemClassOf<TByteParamItem>;
    case TRParamType::ptype_String:
        return ParamItemClassOf<TStringParamItem>;
    case TRParamType::ptype_Segmented:
    case TRParamType::ptype_Segmented_DC_BA:
    case TRParamType::ptype_Segmented_D_C_BA:
        return digit ? ParamItemClassOf<TByteParamItem> : nullptr;
    }
    return nullptr;
}

// Gives the type with which Add makes the matching class for a whole item; a value type not named
// here becomes a float.
TRParamType PlainTypeOf(TParamValueType aValueType)
{
    switch (aValueType) {
    case TParamValueType::pvt_Integer:
        return TRParamType::ptype_Integer;
    case TParamValueType::pvt_Byte:
        return TRParamType::ptype_Byte;
    case TParamValueType::pvt_String:
        return TRParamType::ptype_String;
    default:
        return TRParamType::ptype_Float;
    }
}

bool IsDigitSegment(TParamSegmentedType aSegment)
{
    return aSegment >= TParamSegmentedType::pst_SegmentedA && aSegment <= TParamSegmentedType::pst_SegmentedD;
}

} // namespace

// The watch is made up front because SetValueConverterComp uses it without testing for null.
TParameterItemsPHV3::TParameterItemsPHV3(TPersistent* AOwner, TCollectionItemClass ItemClass)
    : TBaseItems(AOwner, ItemClass)
    , FRealParamItems(std::make_unique<TRealParamItems>(this))
    , FConverterWatch(std::make_unique<TConverterWatch>(this))
{
}

TParameterItemsPHV3::~TParameterItemsPHV3()
{
    // Listeners hear of the end first, while the items and device parameters can still be read.
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnBeforeDestroy, static_cast<TObject*>(this));
    // The items leave while the device parameters still exist, and nobody hears of it any more.
    FDestroying = true;
    Clear();
    FRealParamItems.reset();
}

// Creation ---------------------------------------------------------------------------------------------------

TBaseParamItem* TParameterItemsPHV3::AddItemOfClass(TBaseParamItemClass aItemClass, int32_t aParamID)
{
    return NewParamItem(aItemClass, this, aParamID);
}

// A whole parameter clashes with any item of the same number; a digit clashes with the same digit
// or with a whole item. If number 12 has digits A and B, adding C passes, while adding B again or
// a whole 12 clashes. A segment that is neither whole nor a digit never clashes.
bool TParameterItemsPHV3::NumberClashes(int32_t aParamNumberID, TParamSegmentedType aSegmentType) const
{
    const bool whole = aSegmentType == TParamSegmentedType::pst_NotSegmented;
    if (!whole && !IsDigitSegment(aSegmentType))
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TBaseParamItem* other = GetItem(i);
        if (other->GetParameterNumberID() != aParamNumberID)
            continue;
        const TParamSegmentedType segment = other->GetParameterSegmentedType();
        if (whole || segment == aSegmentType || segment == TParamSegmentedType::pst_NotSegmented)
            return true;
    }
    return false;
}

TBaseParamItem* TParameterItemsPHV3::Add(
    int32_t aParamID, TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType)
{
    // An ID or number of -1 is refused without an error even under dupError, so a failed
    // GetNextFreeParamID ends in a quiet null.
    const bool raise = FDuplicates == TDuplicates::dupError && aParamID != -1 && aParamNumberID != -1;
    // The ID must be unique in every duplicates mode; FDuplicates only relaxes the check on the
    // number that follows.
    if (ItemIsExist(aParamID) || aParamID < 0 || aParamNumberID < 0) {
        if (raise)
            Error(QStringLiteral("Already exist in this item ID (PID = %d)"), aParamID);
        return nullptr;
    }
    if (FDuplicates != TDuplicates::dupAccept && NumberClashes(aParamNumberID, aSegmentType)) {
        if (FDuplicates == TDuplicates::dupError)
            Error(QStringLiteral("Already exist in this item ID (ParameterNumberID = %d)"), aParamNumberID);
        return nullptr;
    }
    // Chosen before anything is created, so an unsupported type and segment leave the collection
    // as it was.
    const TBaseParamItemClass itemClass = ItemClassOfType(aParamType, aSegmentType);
    if (!itemClass)
        return nullptr;
    TBaseParamItem* item = AddItemOfClass(itemClass, aParamID);
    // GetNextFreeParamID continues from here, also after an ID chosen by the caller.
    FLastParamID = aParamID;
    // Keeps the settings below in one update of the item, closed on return.
    TUpdateBracket update(item);
    item->SetParameterNumberID(aParamNumberID);
    item->SetUnitCodeTableComp(GetUnitCodeTableComp());
    item->SetValueConverterComp(FMyValueConverter);
    item->SetAutoValueConvertEnabledByUnitCode(FAutoValueConvertEnabled);
    item->SetParameterSegmentedType(aSegmentType);
    item->SetUsed(true);
    item->SetRealParamTypeValue(aParamType);
    return item;
}

TBaseParamItem* TParameterItemsPHV3::Add(
    TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType)
{
    return Add(GetNextFreeParamID(), aParamType, aParamNumberID, aSegmentType);
}

TBaseParamItem* TParameterItemsPHV3::Insert(
    int Index, int32_t aParamID, TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType)
{
    // The item joins at the end and moves afterwards, so a handler of the add event sees it before
    // it has its final index.
    TBaseParamItem* item = Add(aParamID, aParamType, aParamNumberID, aSegmentType);
    if (item)
        item->SetIndex(Index);
    return item;
}

TBaseParamItem* TParameterItemsPHV3::Insert(
    int Index, TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType)
{
    return Insert(Index, GetNextFreeParamID(), aParamType, aParamNumberID, aSegmentType);
}

TBaseParamItem* TParameterItemsPHV3::AddFromOtherItem(TBaseParamItem* aOtherItem)
{
    if (!aOtherItem)
        return nullptr;
    const TParamSegmentedType segment = aOtherItem->GetParameterSegmentedType();
    // A digit needs its segmented type, since ItemClassOfType refuses other ways to a digit item;
    // a whole item is typed by the kind of value it holds.
    const TRParamType type
        = IsDigitSegment(segment) ? aOtherItem->GetRealParamTypeValue() : PlainTypeOf(aOtherItem->GetParameterType());
    // The usual checks apply, so an ID already present here is refused, as is a clashing number
    // unless duplicates are accepted.
    TBaseParamItem* item = Add(aOtherItem->GetParameterID(), type, aOtherItem->GetParameterNumberID(), segment);
    if (!item)
        return nullptr;
    item->Assign(aOtherItem);
    // Set again after Assign so that this collection's setting holds, whatever the source item
    // had.
    item->SetAutoValueConvertEnabledByUnitCode(FAutoValueConvertEnabled);
    // A copy has the history of its source: its change times are the source's, not the time of copying.
    item->SetLastChangedTimeStamp(aOtherItem->GetLastChangedTimeStamp());
    item->SetLastValueChangedTimeStamp(aOtherItem->GetLastValueChangedTimeStamp());
    return item;
}

void TParameterItemsPHV3::DelAllItems()
{
    TUpdateBracket update(this);
    while (Count() > 0)
        Delete(0);
}

void TParameterItemsPHV3::DelAllSelectedItems()
{
    TUpdateBracket update(this);
    // Runs backwards because a deletion shifts the items after it; going forwards would skip the
    // neighbour of each deleted item.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->GetSelected())
            Delete(i);
}

// Searches upwards from the last ID added and does not return to gaps below it. With last ID 7 and
// IDs 8 and 9 taken, the answer is 10. Nothing is reserved: until an item is added, a second call
// gives the same number.
int32_t TParameterItemsPHV3::GetNextFreeParamID() const
{
    constexpr int64_t largest = std::numeric_limits<int32_t>::max();
    // Counted in 64 bits so that adding 1 to the largest 32-bit ID cannot overflow.
    int64_t id = Count() == 0 ? 0 : int64_t(FLastParamID) + 1;
    while (id <= largest && ItemIsExist(static_cast<int32_t>(id)))
        ++id;
    // The largest 32-bit value itself is not handed out; reaching it gives -1.
    return id >= largest ? -1 : static_cast<int32_t>(id);
}

void TParameterItemsPHV3::MoveItemUp(TBaseParamItem* WhichItem, int StepUp)
{
    if (!WhichItem || StepUp == 0)
        return;
    // Stops at the top: from index 2, a step of 5 gives max(0, -3), which is 0.
    MoveItemTo(WhichItem, std::max(0, WhichItem->GetIndex() - StepUp));
}

void TParameterItemsPHV3::MoveItemDown(TBaseParamItem* WhichItem, int StepDown)
{
    if (!WhichItem || StepDown == 0)
        return;
    // Stops at the last item: with 5 items, a step of 4 from index 3 gives min(4, 7), which is 4.
    MoveItemTo(WhichItem, std::min(Count() - 1, WhichItem->GetIndex() + StepDown));
}

// Device parameters -------------------------------------------------------------------------------------------

TRealParamItem* TParameterItemsPHV3::AddNewParameters(
    int32_t aParamNumberID, TRParamType aParamType, TParamDigits aParamDigits)
{
    if (aParamNumberID == -1)
        return nullptr;
    const bool segmented = aParamType == TRParamType::ptype_Segmented
        || aParamType == TRParamType::ptype_Segmented_DC_BA || aParamType == TRParamType::ptype_Segmented_D_C_BA;
    TBaseParamItem* last = nullptr;
    if (!segmented) {
        last = Add(aParamType, aParamNumberID, TParamSegmentedType::pst_NotSegmented);
    } else {
        if (aParamDigits.Empty())
            return nullptr;
        TUpdateBracket update(this);
        // Slot numbers serve both enumerations: slot 2 is the third digit of the set and the
        // segment two after pst_SegmentedA.
        for (int slot = 0; slot < 4; ++slot)
            if (aParamDigits.Contains(static_cast<TParamDigitType>(slot)))
                last = Add(aParamType, aParamNumberID,
                    static_cast<TParamSegmentedType>(int(TParamSegmentedType::pst_SegmentedA) + slot));
    }
    return last ? FRealParamItems->GetItemByParamNumberID(aParamNumberID) : nullptr;
}

// Makes the digits of an existing segmented parameter match the given set: missing digits are
// added, surplus ones freed, and those present and wanted keep their items. An empty set is
// refused; DelParameters removes a whole parameter.
bool TParameterItemsPHV3::UpdateParameters(int32_t aParamNumberID, TParamDigits aParamDigits)
{
    TRealParamItem* parameter = FRealParamItems->GetItemByParamNumberID(aParamNumberID);
    if (aParamNumberID == -1 || aParamDigits.Empty() || !parameter || !parameter->IsSegmentedType())
        return false;
    bool handled = true;
    {
        TUpdateBracket items(this);
        TUpdateBracket real(parameter);
        // A refused add ends the loop with false; the slots handled before it stay changed.
        for (int slot = 0; slot < 4 && handled; ++slot) {
            const bool wanted = aParamDigits.Contains(static_cast<TParamDigitType>(slot));
            TBaseParamItem* present = parameter->GetParamSubItem(slot);
            if (wanted && !present)
                handled = Add(TRParamType::ptype_Segmented, aParamNumberID,
                              static_cast<TParamSegmentedType>(int(TParamSegmentedType::pst_SegmentedA) + slot))
                    != nullptr;
            else if (!wanted && present)
                FreeObject(present);
        }
    }
    // Stands outside the block above so that the bracket on the parameter has closed before the
    // parameter may be deleted.
    if (handled && FRealParamItems->GetAutoDelEmptyItem() && parameter->IsAssignedEmpty())
        FRealParamItems->Delete(parameter->GetIndex());
    return handled;
}

bool TParameterItemsPHV3::DelParameters(int32_t aParamNumberID, bool aDelEmptyItem)
{
    if (aParamNumberID == -1)
        return false;
    bool deleted = false;
    // A segmented parameter has several items with this number, so the search goes on after a hit,
    // backwards because deletions shift what follows.
    for (int i = Count() - 1; i >= 0; --i) {
        if (GetItem(i)->GetParameterNumberID() != aParamNumberID)
            continue;
        if (!Delete(i))
            return false;
        deleted = true;
    }
    // With automatic deletion on, the device parameter list is left to drop the empty entry
    // itself. Otherwise it is dropped here, and the result is that of this deletion.
    if (aDelEmptyItem && !FRealParamItems->GetAutoDelEmptyItem() && FRealParamItems->ItemIsEmpty(aParamNumberID))
        return FRealParamItems->DeleteItem(aParamNumberID);
    return deleted;
}

void TParameterItemsPHV3::DelAllParameters()
{
    TUpdateBracket update(this);
    // The items go first, so that each can still be taken out of its device parameter.
    Clear();
    FRealParamItems->Clear();
}

// Pairs the device parameters by position, not by number, so both collections should hold them in
// the same order. Entries beyond the shorter list are left alone, and the type of the receiving
// parameter decides how the value is copied.
int TParameterItemsPHV3::CopyValuesOnly(TParameterItemsPHV3* aParameters)
{
    if (!aParameters)
        return 0;
    TRealParamItems* source = aParameters->GetRealParameterItems();
    for (int i = 0; i < FRealParamItems->Count() && i < source->Count(); ++i) {
        TRealParamItem* parameter = FRealParamItems->GetItem(i);
        // A text parameter's value is its text; as a number it would turn into "0".
        if (parameter->GetParameterType() == TRParamType::ptype_String)
            parameter->SetValueInStr(source->GetItem(i)->GetValueInStr());
        else
            parameter->SetValue(source->GetItem(i)->GetValue());
    }
    return 0;
}

void TParameterItemsPHV3::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TParameterItemsPHV3*>(Source);
    if (!source) {
        TBaseItems::Assign(Source);
        return;
    }
    // Must come before DelAllParameters, which would otherwise empty the source as well.
    if (source == this)
        return;
    TUpdateBracket update(this);
    DelAllParameters();
    // The settings come before the items because Add works by them: a source that accepts
    // duplicate numbers could not be copied completely under a stricter mode.
    FEnabled = source->FEnabled;
    FAutoValueConvertEnabled = source->FAutoValueConvertEnabled;
    FDuplicates = source->FDuplicates;
    for (int i = 0; i < source->Count(); ++i)
        AddFromOtherItem(source->GetItem(i));
    // Dependences on items later in the list could not be resolved while the items arrived one by one.
    ReBuildAllItemsDepencenceSettings();
    TRealParamItems* sourceParameters = source->GetRealParameterItems();
    for (int i = 0; i < sourceParameters->Count(); ++i) {
        TRealParamItem* from = sourceParameters->GetItem(i);
        TRealParamItem* to = FRealParamItems->GetItemByParamNumberID(from->GetParameterNumberID());
        // A device parameter without items was not created by the copying above, so it is added
        // here by number and type.
        if (!to)
            to = FRealParamItems->Add(from->GetParameterNumberID(), from->GetParameterType());
        if (!to)
            continue;
        TUpdateBracket parameterUpdate(to);
        to->SetCaptionName(from->GetCaptionName());
        to->SetDescription(from->GetDescription());
        to->SetStatusStr(from->GetStatusStr());
        to->SetStatusIndex(from->GetStatusIndex());
    }
    // The adds left the ID of the last item copied, which can differ. If the source had IDs 0 to 5
    // and lost 5, the copies leave 4; taking over 5 makes the next free ID 6 in both.
    FLastParamID = source->FLastParamID;
    // Taken last: the items copied in above moved them.
    FChangedTimeStamp = source->FChangedTimeStamp;
    FValueChangedTimeStamp = source->FValueChangedTimeStamp;
    FModified = source->FModified;
}

// Components ----------------------------------------------------------------------------------------------------

void TParameterItemsPHV3::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    if (FMyUnitCodeToUnitConverter.Holds(Value))
        return;
    FMyUnitCodeToUnitConverter.Reset(Value);
    TUpdateBracket update(this);
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetUnitCodeTableComp(Value);
}

void TParameterItemsPHV3::SetValueConverterComp(THARTValueConverter* Value)
{
    if (Value == FMyValueConverter)
        return;
    // Ends the watch on the old converter, so that only the one in use is followed.
    if (FMyValueConverter)
        FConverterWatch->RemoveFreeNotification(FMyValueConverter);
    FMyValueConverter = Value;
    if (Value)
        FConverterWatch->FreeNotification(Value);
    TUpdateBracket update(this);
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetValueConverterComp(Value);
}

// Clears the pointer here and in all items, which share it. SetValueConverterComp(nullptr) would
// instead call RemoveFreeNotification on the component being freed.
void TParameterItemsPHV3::ConverterFreed(TComponent* aConverter)
{
    if (aConverter != FMyValueConverter)
        return;
    FMyValueConverter = nullptr;
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetValueConverterComp(nullptr);
}

// Hands out the current components even when they are unchanged, a case in which the two setters
// return early.
void TParameterItemsPHV3::GiveComponentsToItems()
{
    for (int i = 0; i < Count(); ++i) {
        GetItem(i)->SetUnitCodeTableComp(GetUnitCodeTableComp());
        GetItem(i)->SetValueConverterComp(FMyValueConverter);
    }
}

void TParameterItemsPHV3::SetAllAutoValueConvertEnabledByUnitCode(bool aAutoValueConvertEnabled, bool aOnlyUsed)
{
    // Kept for the whole collection even with aOnlyUsed, so items added later take this setting
    // too.
    FAutoValueConvertEnabled = aAutoValueConvertEnabled;
    for (int i = 0; i < Count(); ++i)
        if (!aOnlyUsed || GetItem(i)->GetUsed())
            GetItem(i)->SetAutoValueConvertEnabledByUnitCode(aAutoValueConvertEnabled);
}

void TParameterItemsPHV3::ReBuildAllItemsDepencenceSettings()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->ReBuildDepencenceSettings();
}

void TParameterItemsPHV3::ReRefreshAllParamsValuesFromDepencence()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->RefreshDependenceParamsValues();
}

void TParameterItemsPHV3::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
    CallEvent(OnEnabledStateChanged, this);
}

// Notifications ---------------------------------------------------------------------------------------------------

void TParameterItemsPHV3::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* item = static_cast<TBaseParamItem*>(Item);
    if (Action == TCollectionNotification::cnAdded) {
        FRealParamItems->AddParamFromSubItem(item);
        if (!FDestroying) {
            FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnItemAdd, static_cast<TObject*>(this), item);
            CallEvent(OnItemAdd, this, item);
        }
    } else {
        // Taking the item out of its device parameter goes on during destruction; only the events
        // are silenced.
        if (FRealParamItems)
            FRealParamItems->RemoveParamFromSubItem(item);
        if (!FDestroying) {
            FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnItemDel, static_cast<TObject*>(this), item);
            CallEvent(OnItemDel, this, item);
        }
    }
    FModified = true;
}

// Takes the collection's times from the item rather than from the clock. An item the mode excludes
// moves neither stamp.
void TParameterItemsPHV3::StampItemChange(const TBaseParamItem* aItem)
{
    const int mode = static_cast<int>(FTimeStampMode);
    // Relies on the value modes standing from tsmt_AllValue onwards in the enumeration. Under
    // tsmt_AllValue, an item changed at 10:05 whose value last changed at 10:00 sets both stamps
    // to 10:00.
    const bool valueTime = mode >= static_cast<int>(TTimeStampModeType::tsmt_AllValue);
    bool counts = true;
    switch (FTimeStampMode) {
    case TTimeStampModeType::tsmt_ExceptReadOnly:
    case TTimeStampModeType::tsmt_ExceptReadOnlyValue:
        counts = !aItem->IsReadOnly();
        break;
    case TTimeStampModeType::tsmt_ExceptManual:
    case TTimeStampModeType::tsmt_ExceptManualValue:
        counts = !aItem->GetLastChangedExcludedOn();
        break;
    default:
        break;
    }
    if (!counts)
        return;
    FChangedTimeStamp = valueTime ? aItem->GetLastValueChangedTimeStamp() : aItem->GetLastChangedTimeStamp();
    FValueChangedTimeStamp = aItem->GetLastValueChangedTimeStamp();
}

void TParameterItemsPHV3::Update(TCollectionItem* Item)
{
    // A null item stands for a change of the collection as a whole and skips the item steps.
    if (auto* item = static_cast<TBaseParamItem*>(Item)) {
        // Done on each change because an item gets its number and segment after it is created, as
        // in Add. It precedes the events, so handlers find the device parameter and the stamps up
        // to date.
        FRealParamItems->AddParamFromSubItem(item);
        StampItemChange(item);
        FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnItemChanged, static_cast<TObject*>(this), item);
        CallEvent(OnItemChanged, this, item);
    }
    TBaseItems::Update(Item);
    FModified = true;
}

void TParameterItemsPHV3::DoBeginUpdate()
{
    if (FDestroying)
        return;
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(OnBeginUpdate, this);
}

void TParameterItemsPHV3::DoEndUpdate()
{
    if (FDestroying)
        return;
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(OnEndUpdate, this);
}

void TParameterItemsPHV3::DoChanged()
{
    // Quiet while an update is open, so a group of changes does not send OnChanged for every step.
    if (UpdateInProgress() || FDestroying)
        return;
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(OnChanged, this);
}

void TParameterItemsPHV3::ItemSelected(TBaseParamItem* aItem)
{
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnItemSelected, static_cast<TObject*>(this), aItem);
    CallEvent(OnItemSelected, this, aItem);
}

// Only the links hear this and the version notice below; neither calls an event of the collection
// itself.
void TParameterItemsPHV3::FireUserSecurityLevelChanged()
{
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnUserSecurityLevelChanged, static_cast<TObject*>(this));
}

void TParameterItemsPHV3::FireVersionCInfoChanged()
{
    FEventLinks.Fire(&TParameterItemsPHV3EventLink::GetOnVersionCInfoChanged, static_cast<TObject*>(this));
}
