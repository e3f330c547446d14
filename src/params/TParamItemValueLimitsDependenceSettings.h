#pragma once
// The value-limits dependence: publishes the dependence parameter's value (or the ordinal of its
// selected value-name list) into the owner's limit collection, which then applies the limits tied to
// that value.

#include "params/DependenceTypes.h"
#include "params/TBaseDependenceSettings.h"

class TParamItemValueLimitsDependenceSettings : public TBaseDependenceSettings {
public:
    using TBaseDependenceSettings::TBaseDependenceSettings;

    bool GetDependenceOn() const override { return FDepedenceMode != TDependenceValueLimitsMode::dpVLMode_Off; }
    void RefreshFromDependence() override;
    QString XmlElementName() const override { return QStringLiteral("ValueLimitsDependenceSettings"); }

    TDependenceValueLimitsMode GetDependenceMode() const { return FDepedenceMode; }
    void SetDependenceMode(TDependenceValueLimitsMode Value);

    void AssignTo(TPersistent* Dest) override;

protected:
    void SetupLinkEvents() override
    {
        GetLink()->SetOnValueChanged([this](TObject* Sender) { OnDependenceValueChanged(Sender); });
    }
    void WriteOwnAttributes(TXmlNode& aNode) const override;
    void ReadOwnAttributes(const TXmlNode& aNode) override;

private:
    void OnDependenceValueChanged(TObject* Sender);

    TDependenceValueLimitsMode FDepedenceMode = TDependenceValueLimitsMode::dpVLMode_Off;
};
