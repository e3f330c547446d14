#pragma once
// What the enabled-state dependence and the secondary enabled-state dependence share: the mode, the on
// and off values, the switch that also requires the dependence parameter to be enabled, and the
// computation of the state each asks for. The two form a pair: when the other one is switched on, the
// owner's state is both answers combined by the primary's calculation mode.

#include "params/DependenceTypes.h"
#include "params/TBaseDependenceSettings.h"

class TParamItemEnabledBaseDependenceSettings : public TBaseDependenceSettings {
public:
    using TBaseDependenceSettings::TBaseDependenceSettings;

    bool GetDependenceOn() const override { return FDepedenceMode != TDependenceEnabledMode::dpeMode_Off; }
    void RefreshFromDependence() override;

    TDependenceEnabledMode GetDependenceMode() const { return FDepedenceMode; }
    void SetDependenceMode(TDependenceEnabledMode Value);
    double GetDependenceOnValue() const { return FDependenceOnValue; }
    void SetDependenceOnValue(double Value);
    double GetDependenceOffValue() const { return FDependenceOffValue; }
    void SetDependenceOffValue(double Value);
    bool GetUseAndDependenceParamEnabledState() const { return FUseDependenceParamEnabledState; }
    void SetUseAndDependenceParamEnabledState(bool Value);

    // The enabled state this setting asks for; false when it is not active.
    bool ComputeEnabledState() const;

    void AssignTo(TPersistent* Dest) override;

protected:
    void SetupLinkEvents() override;
    void WriteOwnAttributes(TXmlNode& aNode) const override;
    void ReadOwnAttributes(const TXmlNode& aNode) override;
    // The other setting of the pair.
    virtual TParamItemEnabledBaseDependenceSettings* Partner() const = 0;

private:
    void OnDependenceValueChanged(TObject* Sender);
    void OnDependenceEnabledStateChanged(TObject* Sender);
    void ApplyEnabledState(bool aState);

    TDependenceEnabledMode FDepedenceMode = TDependenceEnabledMode::dpeMode_Off;
    double FDependenceOnValue = 0;
    double FDependenceOffValue = 0;
    bool FUseDependenceParamEnabledState = false;
};
