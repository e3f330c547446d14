#pragma once
// The value-name list group dependence: the dependence parameter's value (as an integer) selects the
// owner's group of value-name lists.

#include "params/TBaseParamItem.h"
#include "params/TParamItemValueNameListTablesDependenceSettings.h"

class TParamItemValueNameListTablesSecondaryDependenceSettings
    : public TParamItemValueNameListTablesDependenceSettings {
public:
    using TParamItemValueNameListTablesDependenceSettings::TParamItemValueNameListTablesDependenceSettings;

    QString XmlElementName() const override { return QStringLiteral("ValueNameTableSecondaryDependenceSettings"); }

protected:
    void SelectOwnerList(TBaseParamItem* aOwner, int32_t aIndex) override
    {
        aOwner->SetSelectedValueNameListGroupIndex(aIndex);
    }
};
