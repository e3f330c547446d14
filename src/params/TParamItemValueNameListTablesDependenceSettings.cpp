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
    if (!owner || !IsActive() || !IsFromDependence(Sender))
        return;
    SelectOwnerList(owner, GetParamValueAsInteger(GetDependenceParamItem()));
    owner->SetValueToFirstLimitOkValueWithUnit();
    owner->DoLinksValueChanged();
}

void TParamItemValueNameListTablesDependenceSettings::RefreshFromDependence()
{
    OnDependenceValueChanged(GetDependenceParamItem());
}
