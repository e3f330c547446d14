/*
 * Groups parameter items into device parameters by parameter number and gives access to those
 * parameters by number. Placing an item looks up its number, founds a parameter of the type the
 * item implies when there is none, and otherwise puts the item into a free slot that fits it.
 * Removing an item empties its slot and may delete the parameter left without items. Values and
 * transfer marks are handed to the parameter, which passes them to its items, while the transfer
 * state stays with the parameter itself. Additions, removals and changes leave the collection as
 * events.
 */
#include "params/TRealParamItems.h"

#include "params/TBaseParamItem.h"
#include "platform/UpdateBracket.h"

namespace {

// The slot a parameter item's segment names: A to D, or -1 for a whole parameter or no segment.
int SegmentSlot(TParamSegmentedType aSegment)
{
    switch (aSegment) {
    case TParamSegmentedType::pst_SegmentedA:
        return 0;
    case TParamSegmentedType::pst_SegmentedB:
        return 1;
    case TParamSegmentedType::pst_SegmentedC:
        return 2;
    case TParamSegmentedType::pst_SegmentedD:
        return 3;
    // AddParamFromSubItem turns away pst_NotDefined and handles pst_NotSegmented before it asks
    // for a slot, so -1 does not reach a parameter from there.
    default:
        return -1;
    }
}

// The device parameter type that a parameter item founds when it is the first of its number.
TRParamType FoundedType(const TBaseParamItem* aItem)
{
    switch (aItem->GetParameterType()) {
    case TParamValueType::pvt_Float:
        return TRParamType::ptype_Float;
    case TParamValueType::pvt_Integer:
        return TRParamType::ptype_Integer;
    case TParamValueType::pvt_String:
        return TRParamType::ptype_String;
    case TParamValueType::pvt_Byte:
        // Only a byte can be a digit of a larger value, so only bytes go on to the segment test
        // below; the item itself then says which segmented type it belongs to.
        break;
    }
    return aItem->GetParameterSegmentedType() == TParamSegmentedType::pst_NotSegmented ? TRParamType::ptype_Byte
                                                                                       : aItem->GetRealParamTypeValue();
}

// Whether a parameter item's value type is the one of a plain device parameter type.
bool ValueTypeFits(TRParamType aType, TParamValueType aValueType)
{
    switch (aType) {
    case TRParamType::ptype_Float:
        return aValueType == TParamValueType::pvt_Float;
    case TRParamType::ptype_Integer:
        return aValueType == TParamValueType::pvt_Integer;
    case TRParamType::ptype_Byte:
        return aValueType == TParamValueType::pvt_Byte;
    case TRParamType::ptype_String:
        return aValueType == TParamValueType::pvt_String;
    // Segmented types end here; AddParamFromSubItem tests their items for pvt_Byte itself and does
    // not ask this function.
    default:
        return false;
    }
}

} // namespace

TRealParamItems::TRealParamItems(TPersistent* AOwner)
    : TBaseItems(AOwner, ItemClassOf<TRealParamItem>)
{
}

TRealParamItem* TRealParamItems::Add(int32_t aParamNumberID, TRParamType aParamType)
{
    // Refusing a number already present keeps lookups by number unambiguous. Callers must expect
    // null, also for the -1 that a parameter without a number carries.
    if (aParamNumberID < 0 || ItemIsExist(aParamNumberID))
        return nullptr;
    auto* item = new TRealParamItem();
    item->Create(this, aParamNumberID, aParamType);
    FLastParamNumberID = aParamNumberID;
    return item;
}

TRealParamItem* TRealParamItems::Insert(int Index, int32_t aParamNumberID, TRParamType aParamType)
{
    // The item is added first and moved afterwards, so a refused number leaves the order of the
    // collection untouched.
    TRealParamItem* item = Add(aParamNumberID, aParamType);
    if (item)
        item->SetIndex(Index);
    return item;
}

bool TRealParamItems::DeleteItem(int32_t aParamNumberID)
{
    TRealParamItem* item = GetItemByParamNumberID(aParamNumberID);
    return item && Delete(item->GetIndex());
}

TRealParamItem* TRealParamItems::GetItemByParamNumberID(int32_t aParamNumberID) const
{
    // This is a linear search that returns the first match, so each call that takes a parameter
    // number costs up to one pass over the collection.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterNumberID() == aParamNumberID)
            return GetItem(i);
    return nullptr;
}

bool TRealParamItems::ItemIsEmpty(int32_t aParamNumberID) const
{
    TRealParamItem* item = GetItemByParamNumberID(aParamNumberID);
    // An unknown number also gives false, so false does not prove that the parameter exists and
    // has items.
    return item && item->IsAssignedEmpty();
}

bool TRealParamItems::SetParameterValue(int32_t aParamNumberID, double aParameterValue)
{
    TRealParamItem* item = GetItemByParamNumberID(aParamNumberID);
    if (!item)
        return false;
    item->SetValue(aParameterValue);
    return true;
}

bool TRealParamItems::SetParameterValue(int32_t aParamNumberID, const QString& aParameterValue)
{
    TRealParamItem* item = GetItemByParamNumberID(aParamNumberID);
    if (!item)
        return false;
    // The result tells only that the parameter was found: a text that does not parse assigns
    // nothing, yet the answer is still true.
    item->SetValueInStr(aParameterValue);
    return true;
}

// Placement --------------------------------------------------------------------------------------------

bool TRealParamItems::AddParamFromSubItem(TBaseParamItem* aParamSubItem)
{
    if (!aParamSubItem || aParamSubItem->GetParameterSegmentedType() == TParamSegmentedType::pst_NotDefined)
        return false;
    const TParamSegmentedType segment = aParamSubItem->GetParameterSegmentedType();
    TRealParamItem* parameter = GetItemByParamNumberID(aParamSubItem->GetParameterNumberID());
    if (!parameter) {
        // The first item fixes the type for those that follow. If an unsegmented byte founds a
        // ptype_Byte parameter, a later byte of segment B with the same number is sent to slot 0,
        // found occupied, and refused.
        parameter = Add(aParamSubItem->GetParameterNumberID(), FoundedType(aParamSubItem));
        // The number was just found to be free, so what Add refuses here is a negative number.
        if (!parameter)
            return false;
        if (segment == TParamSegmentedType::pst_NotSegmented)
            parameter->SetParameter(aParamSubItem);
        else
            parameter->SetParamSegment(SegmentSlot(segment), aParamSubItem);
        return true;
    }
    int slot = 0;
    if (parameter->IsSegmentedType()) {
        if (aParamSubItem->GetParameterType() != TParamValueType::pvt_Byte)
            return false;
        // A byte without a segment is taken as the lowest digit. A byte of segment C gets slot 2,
        // which ptype_Segmented weighs by 100.
        slot = segment == TParamSegmentedType::pst_NotSegmented ? 0 : SegmentSlot(segment);
    } else if (!ValueTypeFits(parameter->GetParameterType(), aParamSubItem->GetParameterType())) {
        return false;
    }
    TBaseParamItem* present = parameter->GetParamSubItem(slot);
    if (present == aParamSubItem)
        return true; // already placed: nothing to announce
    // An occupied slot is not overwritten; the present item has to be removed before another can
    // take its place.
    if (present)
        return false;
    // The bracket opens before the slot changes, so the new item is not among the items it opened;
    // the parameter's EndUpdate closes just those it opened.
    TUpdateBracket update(parameter);
    if (parameter->IsSegmentedType())
        parameter->SetParamSegment(slot, aParamSubItem);
    else
        parameter->SetParameter(aParamSubItem);
    return true;
}

bool TRealParamItems::RemoveParamFromSubItem(TBaseParamItem* aParamSubItem)
{
    if (!aParamSubItem || aParamSubItem->GetParameterNumberID() == -1)
        return false;
    // The parameter is found through the item's current number, so an item must be removed before
    // its number changes. Afterwards the lookup would miss the parameter that holds it, and the
    // slot would stay filled.
    TRealParamItem* parameter = GetItemByParamNumberID(aParamSubItem->GetParameterNumberID());
    // This is only a starting value; the slot that counts is the one ParameterItemIsIn reports.
    TParamDigitType slot = TParamDigitType::pDigT_SegmentA;
    if (!parameter || !parameter->ParameterItemIsIn(aParamSubItem, slot))
        return false;
    if (!parameter->RemoveSubitemFromSegment(slot))
        return false;
    // While an update is open on the parameter it is kept even when empty, because whoever opened
    // that update still has to end it on a living object. After Delete the pointer must not be
    // used again.
    if (FDelEmptyItemOn && parameter->IsAssignedEmpty() && !parameter->UpdateInProgress())
        Delete(parameter->GetIndex());
    return true;
}

// Transfer marks and states ------------------------------------------------------------------------------

bool TRealParamItems::DwnlUplCheckedParamNumberID(int32_t aParamNumberID, bool aDwnlUplSelected)
{
    TRealParamItem* item = GetItemByParamNumberID(aParamNumberID);
    if (!item)
        return false;
    // For a segmented parameter the mark goes to its filled digits together; true is returned even
    // if the mark did not change.
    item->SetUplDwnChecked(aDwnlUplSelected);
    return true;
}

int TRealParamItems::GetDwnlUplSCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetUplDwnChecked())
            ++count;
    // No marked parameter gives -1, not 0, so test the result before using it as a size or adding
    // it up. Two marked out of five give 2.
    return count == 0 ? -1 : count;
}

void TRealParamItems::SetAllItemDwnlUplStatusState(
    TRealParamUploadDownloadState aDwnlUplStatusState, bool aOnlyDwnlUplSelected)
{
    // The filter reads the combined mark, so a segmented parameter takes part as soon as one of
    // its digits is marked.
    for (int i = 0; i < Count(); ++i)
        if (!aOnlyDwnlUplSelected || GetItem(i)->GetUplDwnChecked())
            GetItem(i)->SetUploadDownloadState(aDwnlUplStatusState);
}

void TRealParamItems::ClearAllItemDwnlUplStatusState(bool aOnlyDwnlUplSelected)
{
    // rpUDS_NotDef is the state a new parameter starts with, so clearing puts the transfer state
    // back to that.
    SetAllItemDwnlUplStatusState(TRealParamUploadDownloadState::rpUDS_NotDef, aOnlyDwnlUplSelected);
}

int TRealParamItems::CountDwnlUplStatusStateItems(
    TRealParamUploadDownloadStates aWhichCount, bool aOnlyDwnlUplSelected) const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        TRealParamItem* item = GetItem(i);
        // Both conditions must hold: the mark, when asked for, and a state contained in the given
        // set. Unlike GetDwnlUplSCount, this answers 0 when nothing matches.
        if ((!aOnlyDwnlUplSelected || item->GetUplDwnChecked()) && aWhichCount.Contains(item->GetUploadDownloadState()))
            ++count;
    }
    return count;
}

// Notifications ----------------------------------------------------------------------------------------------

void TRealParamItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    // The base collection handles the notification before listeners hear of it. The cast below
    // relies on the constructor naming TRealParamItem as the item class. Every action other than
    // cnAdded is announced as OnItemDel.
    TBaseItems::Notify(Item, Action);
    auto* item = static_cast<TRealParamItem*>(Item);
    if (Action == TCollectionNotification::cnAdded)
        CallEvent(OnItemAdd, this, item);
    else
        CallEvent(OnItemDel, this, item);
}

void TRealParamItems::Update(TCollectionItem* Item)
{
    TBaseItems::Update(Item);
    // A null item means the change concerns the collection as a whole, so there is no single
    // parameter to announce.
    if (Item)
        CallEvent(OnItemChanged, this, static_cast<TRealParamItem*>(Item));
}

void TRealParamItems::DoChanged()
{
    // OnChanged is held back while an update of the collection is open, so listeners are not
    // called for each step in between.
    if (!UpdateInProgress())
        CallEvent(OnChanged, this);
}
