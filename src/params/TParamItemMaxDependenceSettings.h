#pragma once
// Moves the maximum of the owner's range limit WhichLimitItem to the dependence parameter's value plus the offset.

#include "params/ParamModelRoutines.h"
#include "params/TParamItemMaxMinEqBaseDependenceSettings.h"

class TParamItemMaxDependenceSettings : public TParamItemMaxMinEqBaseDependenceSettings {
public:
    using TParamItemMaxMinEqBaseDependenceSettings::TParamItemMaxMinEqBaseDependenceSettings;

    QString XmlElementName() const override { return QStringLiteral("MaxValueDependenceSettings"); }

protected:
    bool ApplyFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner) override
    {
        return SetMaxLimitFromDependence(aDependence, aOwner, GetWhichLimitItem());
    }
};
