#pragma once
// Moves the value of the owner's equality limit to the dependence parameter's value plus the offset.

#include "params/ParamModelRoutines.h"
#include "params/TParamItemMaxMinEqBaseDependenceSettings.h"

class TParamItemEqDependenceSettings : public TParamItemMaxMinEqBaseDependenceSettings {
public:
    using TParamItemMaxMinEqBaseDependenceSettings::TParamItemMaxMinEqBaseDependenceSettings;

    QString XmlElementName() const override { return QStringLiteral("EqValueDependenceSettings"); }

protected:
    bool ApplyFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner) override
    {
        return SetEqualLimitFromDependence(aDependence, aOwner);
    }
};
