// A device parameter's units, marks and combined states over the items of its filled slots, and its bulk
// value operations.

#include "params/TBaseParamItem.h"
#include "params/TRealParamItem.h"
#include "platform/UpdateBracket.h"

#include <algorithm>

namespace {

// The third segmented type, ptype_Segmented_D_C_BA, is not named here, so it does show the unit of
// its slot A item; a new type also shows a unit unless it is added to this test.
bool HasNoUnit(TRParamType aType)
{
    return aType == TRParamType::ptype_Segmented || aType == TRParamType::ptype_Segmented_DC_BA;
}

} // namespace

// Units -------------------------------------------------------------------------------------------------

QString TRealParamItem::GetValueUnit() const
{
    // Slot A is read directly because GetParameter answers null for segmented types, and that
    // would lose the unit of ptype_Segmented_D_C_BA.
    TBaseParamItem* item = FParamSegments[0].Get();
    return item && !HasNoUnit(FParamType) ? item->GetValueUnit() : QString();
}

QString TRealParamItem::GetValueUnitForced() const
{
    // There is no type test here, so this also answers for the two types whose unit GetValueUnit
    // leaves empty.
    TBaseParamItem* item = FParamSegments[0].Get();
    return item ? item->GetValueUnitForced() : QString();
}

void TRealParamItem::SetValueUnit(const QString& Value)
{
    TBaseParamItem* item = FParamSegments[0].Get();
    const QString shown = GetValueUnit();
    // The comparison is with the unit as shown, so where GetValueUnit answers an empty text the
    // write is dropped and a first unit cannot be set this way. IsSegmentedType also stops
    // ptype_Segmented_D_C_BA, whose unit can be read but not written through the parameter.
    if (shown.isEmpty() || shown == Value || IsSegmentedType() || !item)
        return;
    item->SetValueUnit(Value);
    Changed(false);
}

uint8_t TRealParamItem::GetValueUnitCode() const
{
    TBaseParamItem* item = FParamSegments[0].Get();
    return item && !HasNoUnit(FParamType) ? item->GetValueUnitCode() : 0;
}

void TRealParamItem::SetValueUnitCode(uint8_t Value)
{
    // GetParameter is null for segmented types, so this write does nothing for them, although
    // GetValueUnitCode still reads the code of a ptype_Segmented_D_C_BA parameter from slot A.
    TBaseParamItem* item = GetParameter();
    if (!item || item->GetValueUnitCode() == Value)
        return;
    item->SetValueUnitCode(Value);
    Changed(false);
}

bool TRealParamItem::GetValueUnitVisible() const
{
    // Answers false for a segmented parameter, even one of type ptype_Segmented_D_C_BA whose unit
    // GetValueUnit passes on; do not use it to decide whether that text is empty.
    TBaseParamItem* item = GetParameter();
    return item && item->GetValueUnitVisible();
}

void TRealParamItem::SetValueUnitVisible(bool Value)
{
    TBaseParamItem* item = GetParameter();
    if (!item || item->GetValueUnitVisible() == Value)
        return;
    item->SetValueUnitVisible(Value);
    Changed(false);
}

bool TRealParamItem::GetAutoValueUnitByValueUnitCodeOn() const
{
    TBaseParamItem* item = GetParameter();
    return item && item->GetAutoValueUnitByValueUnitCodeOn();
}

void TRealParamItem::SetAutoValueUnitByValueUnitCodeOn(bool Value)
{
    TBaseParamItem* item = GetParameter();
    // An equal value returns before Changed, so repeating a setting announces nothing.
    if (!item || item->GetAutoValueUnitByValueUnitCodeOn() == Value)
        return;
    item->SetAutoValueUnitByValueUnitCodeOn(Value);
    Changed(false);
}

// Combined states ------------------------------------------------------------------------------------------

namespace {

template <class P> bool AllFilled(const std::vector<TBaseParamItem*>& aItems, P&& aHas)
{
    // all_of answers true for an empty list, so without the emptiness test a parameter with no
    // filled slot would count as used, enabled, valid and accessible.
    return !aItems.empty() && std::all_of(aItems.begin(), aItems.end(), aHas);
}

template <class P> bool AnyFilled(const std::vector<TBaseParamItem*>& aItems, P&& aHas)
{
    // No emptiness test is needed here: any_of answers false for an empty list, so a parameter
    // without items is neither changed nor insecure nor unread.
    return std::any_of(aItems.begin(), aItems.end(), aHas);
}

// True when some item has the state and none after the first such item lacks it.
template <class P> bool FromFirstOn(const std::vector<TBaseParamItem*>& aItems, P&& aHas)
{
    // Items ahead of the first one with the state are ignored. For three items answering no, yes,
    // yes the result is true; for yes, yes, no it is false, because the third lacks the state
    // after it was seen.
    bool seen = false;
    for (TBaseParamItem* item : aItems) {
        if (aHas(item))
            seen = true;
        else if (seen)
            return false;
    }
    return seen;
}

} // namespace

bool TRealParamItem::GetUsed() const
{
    return AllFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetUsed(); });
}

bool TRealParamItem::GetEnabled() const
{
    return AllFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetEnabled(); });
}

bool TRealParamItem::GetValueValid() const
{
    return AllFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetValueValid(); });
}

bool TRealParamItem::GetValueChanged() const
{
    return AnyFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetValueChanged(); });
}

bool TRealParamItem::GetValueInsecure() const
{
    return AnyFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetValueInsecure(); });
}

bool TRealParamItem::GetValueNotRead() const
{
    return AnyFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetValueNotRead(); });
}

bool TRealParamItem::IsReadAccess() const
{
    return AllFilled(FilledItems(), [](TBaseParamItem* i) { return i->IsReadAccess(); });
}

bool TRealParamItem::IsWriteAccess() const
{
    return AllFilled(FilledItems(), [](TBaseParamItem* i) { return i->IsWriteAccess(); });
}

bool TRealParamItem::IsVisibleMe(uint16_t user_security_level) const
{
    // One item hidden at this security level hides the whole parameter, since a value with a digit
    // left out would mislead; IsEditableMe combines its items the same way.
    return AllFilled(FilledItems(), [&](TBaseParamItem* i) { return i->IsVisibleMe(user_security_level); });
}

bool TRealParamItem::IsEditableMe(uint16_t user_security_level) const
{
    return AllFilled(FilledItems(), [&](TBaseParamItem* i) { return i->IsEditableMe(user_security_level); });
}

bool TRealParamItem::GetReadOnly() const
{
    return FromFirstOn(FilledItems(), [](TBaseParamItem* i) { return i->IsReadOnly(); });
}

bool TRealParamItem::GetWriteOnly() const
{
    return FromFirstOn(FilledItems(), [](TBaseParamItem* i) { return i->IsWriteOnly(); });
}

// Marks ---------------------------------------------------------------------------------------------------

bool TRealParamItem::GetChecked() const
{
    if (!IsSegmentedType()) {
        TBaseParamItem* item = FParamSegments[0].Get();
        return item && item->GetChecked();
    }
    return AnyFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetChecked(); });
}

void TRealParamItem::SetChecked(bool Value)
{
    // The comparison is with the combined mark. In a segmented parameter with A marked and B not,
    // GetChecked is already true, so writing true returns here and B stays unmarked, while writing
    // false clears both.
    if (Value == GetChecked())
        return;
    TUpdateBracket update(this);
    // The mark lives in the items alone. With no filled slot the loop does nothing, and GetChecked
    // goes on answering false after a write of true.
    for (TBaseParamItem* item : FilledItems()) {
        item->SetChecked(Value);
        Changed(false);
    }
}

bool TRealParamItem::GetUplDwnChecked() const
{
    if (!IsSegmentedType()) {
        TBaseParamItem* item = FParamSegments[0].Get();
        return item && item->GetUplDwnChecked();
    }
    return AnyFilled(FilledItems(), [](TBaseParamItem* i) { return i->GetUplDwnChecked(); });
}

void TRealParamItem::SetUplDwnChecked(bool Value)
{
    // As with SetChecked, a partly marked segmented parameter already reads as marked, so only a
    // write of false reaches its items.
    if (Value == GetUplDwnChecked())
        return;
    TUpdateBracket update(this);
    for (TBaseParamItem* item : FilledItems()) {
        item->SetUplDwnChecked(Value);
        Changed(false);
    }
}

int32_t TRealParamItem::GetAttribute() const
{
    const std::vector<TBaseParamItem*> items = FilledItems();
    return items.empty() ? 0 : items.front()->GetAttribute();
}

void TRealParamItem::SetAttribute(int32_t Value)
{
    // Only the first filled item is compared. With attributes 3 and 7, writing 3 returns here and
    // the 7 stays; writing 7 sets both.
    if (Value == GetAttribute())
        return;
    TUpdateBracket update(this);
    for (TBaseParamItem* item : FilledItems())
        item->SetAttribute(Value);
    Changed(false);
}

TParamItemGroupType TRealParamItem::GetParamGroup() const
{
    const std::vector<TBaseParamItem*> items = FilledItems();
    // pt_NotDefined stands for a parameter without items, so SetParamGroup with that value returns
    // early on an empty parameter.
    return items.empty() ? TParamItemGroupType::pt_NotDefined : items.front()->GetParamGroup();
}

void TRealParamItem::SetParamGroup(TParamItemGroupType Value)
{
    if (Value == GetParamGroup())
        return;
    for (TBaseParamItem* item : FilledItems())
        item->SetParamGroup(Value);
    Changed(false);
}

// Bulk value operations -------------------------------------------------------------------------------------

template <class F> void TRealParamItem::ForEachWritableItem(F&& aDo)
{
    // The bracket also opens an update on the items, so their changes are grouped with the
    // parameter's. The body is in this source, so the template can be instantiated only from here.
    TUpdateBracket update(this);
    // The list is built before the first call of aDo, so a slot change made meanwhile does not
    // alter which items are visited. Skipping read-only items can leave a mixed value: in a
    // ptype_Segmented parameter of 25 with B read-only and A defaulting to 0, SetValueToDefault
    // gives 20.
    for (TBaseParamItem* item : FilledItems())
        if (!item->IsReadOnly())
            aDo(item);
}

void TRealParamItem::SetValueToSaved()
{
    // Each item goes back to its own saved value; nothing is spread from a combined number, so
    // SetValue is not involved and ValueChangeingProgress is not set by this path.
    ForEachWritableItem([](TBaseParamItem* item) { item->ResetValueToSaved(); });
}

void TRealParamItem::SetValueToDefault()
{
    ForEachWritableItem([](TBaseParamItem* item) { item->ResetValueToDefault(); });
}

void TRealParamItem::SetValueToDefaultWithUnit()
{
    ForEachWritableItem([](TBaseParamItem* item) { item->SetValueToDefaultWithUnit(); });
}

void TRealParamItem::SetValueToLast()
{
    ForEachWritableItem([](TBaseParamItem* item) { item->SetValueToLast(); });
}

void TRealParamItem::SetValueOkSaved()
{
    TUpdateBracket update(this);
    // This loop does not go through ForEachWritableItem: marking is wanted on read-only items too,
    // and they would be skipped there.
    for (TBaseParamItem* item : FilledItems())
        item->MarkValueSaved();
}

void TRealParamItem::SetValueToFirstLimitOkValue()
{
    TUpdateBracket update(this);
    // Limits are met item by item, so in a segmented parameter each digit is fitted to its own
    // range rather than the combined value to one range. Read-only items are included, unlike in
    // the reset operations above.
    for (TBaseParamItem* item : FilledItems())
        item->SetValueToFirstLimitOkValueWithUnit();
}
