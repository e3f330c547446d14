#include "params/TParameterItemsPHV3.h"

TBaseParamItem* TParameterItemsPHV3::GetItemByParamID(int32_t aParamID) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterID() == aParamID)
            return GetItem(i);
    return nullptr;
}

TBaseParamItem* TParameterItemsPHV3::AddItemOfClass(TBaseParamItemClass aItemClass, int32_t aParamID)
{
    return NewParamItem(aItemClass, this, aParamID);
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
