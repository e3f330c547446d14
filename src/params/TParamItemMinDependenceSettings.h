#pragma once
// Moves the minimum of the owner's range limit WhichLimitItem to the dependence parameter's value plus the offset.

#include "params/ParamModelRoutines.h"
#include "params/TParamItemMaxMinEqBaseDependenceSettings.h"

class TParamItemMinDependenceSettings : public TParamItemMaxMinEqBaseDependenceSettings {
public:
    using TParamItemMaxMinEqBaseDependenceSettings::TParamItemMaxMinEqBaseDependenceSettings;

    QString XmlElementName() const override { return QStringLiteral("MinValueDependenceSettings"); }

protected:
    bool ApplyFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner) override
    {
        return SetMinLimitFromDependence(aDependence, aOwner, GetWhichLimitItem());
    }
};
