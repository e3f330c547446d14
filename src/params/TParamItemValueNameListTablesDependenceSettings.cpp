#include "params/TParamItemValueNameListTablesDependenceSettings.h"

#include "params/ParamModelRoutines.h"
#include "params/TBaseParamItem.h"

void TParamItemValueNameListTablesDependenceSettings::SelectOwnerList(TBaseParamItem* aOwner, int32_t aIndex)
{
    aOwner->SetSelectedValueNameListIndex(aIndex);
}

void TParamItemValueNameListTablesDependenceSettings::OnDependenceValueChanged(TObject* Sender)
{
    TBaseParamItem* owner = GetOwnerParamItem();
    // Items whose lists depend on each other in a ring would hand the change round without end: a change
    // that comes back while this one is being passed on stops here.
    if (!owner || !IsActive() || !IsFromDependence(Sender) || FRefreshing)
        return;
    FRefreshing = true;
    try {
        SelectOwnerList(owner, GetParamValueAsInteger(GetDependenceParamItem()));
        owner->SetValueToFirstLimitOkValueWithUnit();
        owner->DoLinksValueChanged();
    } catch (...) {
        FRefreshing = false;
        throw;
    }
    FRefreshing = false;
}

void TParamItemValueNameListTablesDependenceSettings::RefreshFromDependence()
{
    OnDependenceValueChanged(GetDependenceParamItem());
}
