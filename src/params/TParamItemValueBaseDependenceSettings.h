#pragma once
// The value dependence's settings: when the value is copied (mode), whether the unit comes along, which
// value is taken, and whether the owner's special conversion is used. TransferValue does the copy.

#include "params/DependenceTypes.h"
#include "params/TBaseDependenceSettings.h"

class TParamItemValueBaseDependenceSettings : public TBaseDependenceSettings {
public:
    using TBaseDependenceSettings::TBaseDependenceSettings;

    bool GetDependenceOn() const override { return FDepedenceMode != TDependenceValueMode::dpVMode_Off; }
    QString XmlElementName() const override { return QStringLiteral("GetValueDependenceSettings"); }

    TDependenceValueMode GetDependenceMode() const { return FDepedenceMode; }
    void SetDependenceMode(TDependenceValueMode Value);
    TDependenceValueUnitUseSettings GetUnitUseSettings() const { return FValueUnitUseSettings; }
    void SetUnitUseSettings(TDependenceValueUnitUseSettings Value);
    TDependenceValueWhichValueSettings GetWhichValueUseSettings() const { return FWhichValueUseSettings; }
    void SetWhichValueUseSettings(TDependenceValueWhichValueSettings Value);
    bool GetMyConvertFunctionEnabled() const { return FMyConvertFuctionEnabled; }
    void SetMyConvertFunctionEnabled(bool Value);

    // Copies the dependence parameter's value (and unit) into the owner.
    virtual void TransferValue() = 0;

    void AssignTo(TPersistent* Dest) override;

protected:
    void WriteOwnAttributes(TXmlNode& aNode) const override;
    void ReadOwnAttributes(const TXmlNode& aNode) override;

private:
    TDependenceValueMode FDepedenceMode = TDependenceValueMode::dpVMode_Off;
    TDependenceValueUnitUseSettings FValueUnitUseSettings = TDependenceValueUnitUseSettings::dpVUnitUSet_UseUnitCode;
    TDependenceValueWhichValueSettings FWhichValueUseSettings
        = TDependenceValueWhichValueSettings::dpVWhichValueSet_SubParamValue;
    bool FMyConvertFuctionEnabled = false;
};
