// Marks and bulk value operations of a parameter collection.

#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "platform/UpdateBracket.h"

// Sets selection, check and transfer marks over many items at once, resets or confirms their
// values in bulk, and answers whether items are valid or changed. The mark methods hand a small
// function to this walk, directly or through ForEachItemOfGroups, which adds the enabled and group
// filters; the walk keeps one update bracket of the collection open around all those calls. The
// bulk value methods and the queries loop on their own without that bracket. Where aOnlyUsed is
// set, unused items are skipped and keep their state.
template <class F> void TParameterItemsPHV3::ForEachItem(bool aOnlyUsed, F&& aDo)
{
    TUpdateBracket update(this);
    for (int i = 0; i < Count(); ++i)
        if (!aOnlyUsed || GetItem(i)->GetUsed())
            aDo(GetItem(i));
}

template <class F>
void TParameterItemsPHV3::ForEachItemOfGroups(
    TParamItemGroupTypes aGroupTypes, bool aOnlyUsed, bool IgnoreEnabled, F&& aDo)
{
    // The filters sit inside the function given to ForEachItem, so a return there skips one item
    // and the walk goes on.
    ForEachItem(aOnlyUsed, [&](TBaseParamItem* item) {
        // The enabled test also holds for an empty group set, so an empty set means every group
        // but not necessarily every item.
        if (!IgnoreEnabled && !item->GetEnabled())
            return;
        if (aGroupTypes.Empty() || aGroupTypes.Contains(item->GetParamGroup()))
            aDo(item);
    });
}

// Selection and check marks ------------------------------------------------------------------------------------

void TParameterItemsPHV3::SelectAll(bool aOnlyUsed)
{
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetSelected(true); });
}

void TParameterItemsPHV3::DeSelectAll(bool aOnlyUsed)
{
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetSelected(false); });
}

void TParameterItemsPHV3::SelectInvert(bool aOnlyUsed)
{
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetSelected(!item->GetSelected()); });
}

void TParameterItemsPHV3::CheckedAll(bool aOnlyUsed)
{
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetChecked(true); });
}

void TParameterItemsPHV3::UnCheckedAll(bool aOnlyUsed)
{
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetChecked(false); });
}

void TParameterItemsPHV3::CheckedInvert(bool aOnlyUsed)
{
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetChecked(!item->GetChecked()); });
}

void TParameterItemsPHV3::CheckedSelected(bool aOnlyUsed)
{
    // Copies the selection in both directions: items that are not selected lose their check mark.
    ForEachItem(aOnlyUsed, [](TBaseParamItem* item) { item->SetChecked(item->GetSelected()); });
}

void TParameterItemsPHV3::CheckedAll(TParamItemGroupTypes aGroupTypes, bool aNotReadOnly, bool aOnlyUsed)
{
    // Every item of the groups gets a definite mark, so with aNotReadOnly a read-only item is
    // unchecked rather than left alone: !(true && true) is false. Items outside the groups keep
    // their mark. The fixed true lets disabled items take part.
    ForEachItemOfGroups(aGroupTypes, aOnlyUsed, true,
        [&](TBaseParamItem* item) { item->SetChecked(!(aNotReadOnly && item->IsReadOnly())); });
}

void TParameterItemsPHV3::CheckedAllDwnlUpl(TParamItemGroupTypes aGroupTypes, bool aDwnlUplOnly, bool aOnlyUsed)
{
    // With aDwnlUplOnly an item without the transfer mark is unchecked, not skipped. Disabled
    // items take part here too.
    ForEachItemOfGroups(aGroupTypes, aOnlyUsed, true,
        [&](TBaseParamItem* item) { item->SetChecked(aDwnlUplOnly ? item->GetUplDwnChecked() : true); });
}

// Transfer marks -------------------------------------------------------------------------------------------------

void TParameterItemsPHV3::DwnlUplCheckedAll(bool aOnlyUsed, bool IgnoreEnabled)
{
    // The empty braces are an empty group set, which lets every group through, so only the used
    // and enabled filters remain.
    ForEachItemOfGroups({}, aOnlyUsed, IgnoreEnabled, [](TBaseParamItem* item) { item->SetUplDwnChecked(true); });
}

void TParameterItemsPHV3::DwnlUplUnCheckedAll(bool aOnlyUsed, bool IgnoreEnabled)
{
    ForEachItemOfGroups({}, aOnlyUsed, IgnoreEnabled, [](TBaseParamItem* item) { item->SetUplDwnChecked(false); });
}

void TParameterItemsPHV3::DwnlUplCheckedInvert(bool aOnlyUsed, bool IgnoreEnabled)
{
    ForEachItemOfGroups(
        {}, aOnlyUsed, IgnoreEnabled, [](TBaseParamItem* item) { item->SetUplDwnChecked(!item->GetUplDwnChecked()); });
}

void TParameterItemsPHV3::DwnlUplCheckedSelected(bool aOnlyUsed, bool IgnoreEnabled)
{
    ForEachItemOfGroups(
        {}, aOnlyUsed, IgnoreEnabled, [](TBaseParamItem* item) { item->SetUplDwnChecked(item->GetSelected()); });
}

void TParameterItemsPHV3::DwnlUplCheckedAll(
    TParamItemGroupTypes aGroupTypes, bool aNotReadOnly, bool aOnlyUsed, bool IgnoreEnabled)
{
    // Read-only items that pass the filters lose their transfer mark when aNotReadOnly is set;
    // otherwise every item that passes is marked.
    ForEachItemOfGroups(aGroupTypes, aOnlyUsed, IgnoreEnabled,
        [&](TBaseParamItem* item) { item->SetUplDwnChecked(!(aNotReadOnly && item->IsReadOnly())); });
}

void TParameterItemsPHV3::DwnlUplCheckedAllChecked(
    TParamItemGroupTypes aGroupTypes, bool aCheckedOnly, bool aOnlyUsed, bool IgnoreEnabled)
{
    // The opposite direction of CheckedAllDwnlUpl: here the check mark is the source and the
    // transfer mark the target.
    ForEachItemOfGroups(aGroupTypes, aOnlyUsed, IgnoreEnabled,
        [&](TBaseParamItem* item) { item->SetUplDwnChecked(aCheckedOnly ? item->GetChecked() : true); });
}

void TParameterItemsPHV3::DwnlUplCheckedAllChanged(TParamItemGroupTypes aGroupTypes, bool aOnlyUsed, bool IgnoreEnabled)
{
    // Items with an unchanged value lose the mark, so earlier transfer marks within the filters do
    // not survive the call.
    ForEachItemOfGroups(aGroupTypes, aOnlyUsed, IgnoreEnabled,
        [](TBaseParamItem* item) { item->SetUplDwnChecked(item->GetValueChanged()); });
}

bool TParameterItemsPHV3::IsAllSelectedItemValid(bool aOnlyUsed) const
{
    // Records that at least one item took part; without it an empty selection would pass as all
    // valid.
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        const TBaseParamItem* item = GetItem(i);
        if ((aOnlyUsed && !item->GetUsed()) || !item->GetSelected())
            continue;
        if (!item->GetValueValid())
            return false;
        any = true;
    }
    return any;
}

bool TParameterItemsPHV3::IsAllCheckedItemValid(bool aOnlyUsed) const
{
    // Same rule as for the selection: with a valid checked item followed by an invalid one, any is
    // already true, yet the second still makes the answer false.
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        const TBaseParamItem* item = GetItem(i);
        if ((aOnlyUsed && !item->GetUsed()) || !item->GetChecked())
            continue;
        if (!item->GetValueValid())
            return false;
        any = true;
    }
    return any;
}

// Bulk values -----------------------------------------------------------------------------------------------------

void TParameterItemsPHV3::SetAllParamValueToSavedValue(bool aWithUnit, bool aOnlyUsed)
{
    for (int i = 0; i < Count(); ++i) {
        TBaseParamItem* item = GetItem(i);
        if ((aOnlyUsed && !item->GetUsed()) || item->IsReadOnly())
            continue;
        if (aWithUnit)
            item->SetValueToSavedWithUnit();
        else
            item->ResetValueToSaved();
    }
}

void TParameterItemsPHV3::SetAllParamValueToDefaultValue(bool aWithUnit, bool aOnlyUsed)
{
    for (int i = 0; i < Count(); ++i) {
        TBaseParamItem* item = GetItem(i);
        if ((aOnlyUsed && !item->GetUsed()) || item->IsReadOnly())
            continue;
        if (aWithUnit)
            item->SetValueToDefaultWithUnit();
        else
            item->ResetValueToDefault();
    }
}

void TParameterItemsPHV3::SetAllParamValueToLast(bool aOnlyUsed)
{
    for (int i = 0; i < Count(); ++i) {
        TBaseParamItem* item = GetItem(i);
        // The same filter as in the two resets above, written as the condition to act instead of
        // the condition to skip.
        if ((!aOnlyUsed || item->GetUsed()) && !item->IsReadOnly())
            item->SetValueToLast();
    }
}

void TParameterItemsPHV3::SetAllParamValueOkSaved(bool aOnlyUsed)
{
    for (int i = 0; i < Count(); ++i)
        if (!aOnlyUsed || GetItem(i)->GetUsed())
            GetItem(i)->SetValueOkSavedWithUnit();
}

bool TParameterItemsPHV3::CountsForChecks(const TBaseParamItem* aItem, bool aOnlyUsed) const
{
    if (aOnlyUsed && !aItem->GetUsed())
        return false;
    // The cast gives null when the owner is no parameter holder, and then every item that passed
    // the used test counts. The order of the tests below matters: the holder must be known to
    // exist before it is asked, and the item's version is looked at only while the holder's check
    // is on.
    auto* holder = dynamic_cast<TParameterHolderV3*>(GetOwner());
    return !holder || !holder->GetCheckOnActualVersion() || holder->GetVersionUseAndEditable(aItem);
}

bool TParameterItemsPHV3::IsAnyParamInvalid(bool aOnlyUsed) const
{
    // Items that do not count are passed over, so a collection that is empty or has no counting
    // item answers false.
    for (int i = 0; i < Count(); ++i)
        if (CountsForChecks(GetItem(i), aOnlyUsed) && !GetItem(i)->GetValueValid())
            return true;
    return false;
}

bool TParameterItemsPHV3::IsAnyParamValueChanged(bool aOnlyUsed) const
{
    for (int i = 0; i < Count(); ++i)
        if (CountsForChecks(GetItem(i), aOnlyUsed) && GetItem(i)->GetValueChanged())
            return true;
    return false;
}

bool TParameterItemsPHV3::GetValid() const
{
    // IsAnyParamInvalid answers false for an empty collection as well, so the two are not
    // opposites. This check also ignores the used mark and the firmware version: one invalid
    // unused item makes it false, while IsAnyParamInvalid(true) skips that item.
    if (Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->GetValueValid())
            return false;
    return true;
}
