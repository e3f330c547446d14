#pragma once
// The enabled-state dependence: the owner is enabled or disabled by the dependence parameter's value or
// enabled state. Its calculation mode also decides how the secondary setting's answer combines.

#include "params/TParamItemEnabledBaseDependenceSettings.h"

class TParamItemEnabledDependenceSettings : public TParamItemEnabledBaseDependenceSettings {
public:
    using TParamItemEnabledBaseDependenceSettings::TParamItemEnabledBaseDependenceSettings;

    TSecDepEnabledCalcMode GetSecDepEnabledCalcMode() const { return FSecDepEnabledCalcMode; }
    void SetSecDepEnabledCalcMode(TSecDepEnabledCalcMode Value);

    QString XmlElementName() const override { return QStringLiteral("EnabledDependenceSettings"); }
    void AssignTo(TPersistent* Dest) override;

protected:
    TParamItemEnabledBaseDependenceSettings* Partner() const override;
    void WriteOwnAttributes(TXmlNode& aNode) const override;
    void ReadOwnAttributes(const TXmlNode& aNode) override;

private:
    TSecDepEnabledCalcMode FSecDepEnabledCalcMode = TSecDepEnabledCalcMode::sdepCalMode_LogicAND;
};
