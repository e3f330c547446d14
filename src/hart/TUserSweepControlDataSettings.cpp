/*
 * Resets, copies and edits the sweep values, where only an item edit checks for a difference
 * before it reports a change.
 */
#include "hart/TUserSweepControlDataSettings.h"

void TUserSweepControlDataSettings::Init()
{
    FValues = {};
}

void TUserSweepControlDataSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TUserSweepControlDataSettings*>(Dest);
    if (!dest) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    // Written past the setters, so the target reports one change for the whole copy, even when
    // nothing differed.
    dest->FValues = FValues;
    dest->EditModeEnabled = EditModeEnabled;
    dest->Changed();
}

double TUserSweepControlDataSettings::GetItemValue(TUSwChangedType Item) const
{
    return SweepControlItemValue(FValues, Item);
}

void TUserSweepControlDataSettings::SetItemValue(TUSwChangedType Item, double Value)
{
    if (SweepControlStoreItemValue(FValues, Item, Value))
        Changed();
}
