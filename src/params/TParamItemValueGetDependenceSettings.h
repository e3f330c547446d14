#pragma once
// The value dependence: copies the dependence parameter's value (and unit) into the owner when it
// changes. The setting suspends itself while it writes the owner, so two parameters that copy each
// other's value do not call each other without end.

#include "params/TParamItemValueBaseDependenceSettings.h"

class TParamItemValueGetDependenceSettings : public TParamItemValueBaseDependenceSettings {
public:
    using TParamItemValueBaseDependenceSettings::TParamItemValueBaseDependenceSettings;

    // The value handler, the unit handler and the enabled handler, in this order.
    void RefreshFromDependence() override;
    void TransferValue() override;

protected:
    void SetupLinkEvents() override;

private:
    bool Applies(TObject* Sender) const;
    bool ModeAllows(TBaseParamItem* aOwner, TBaseParamItem* aDependence) const;
    void CopySubParamValue(TBaseParamItem* aOwner, TBaseParamItem* aDependence);
    void CopyRealParamValue(TBaseParamItem* aOwner, TBaseParamItem* aDependence);
    void OnDependenceValueChanged(TObject* Sender);
    void OnDependenceUnitChanged(TObject* Sender);
    void OnDependenceEnabledStateChanged(TObject* Sender);
};
