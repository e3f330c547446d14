#pragma once
// The secondary enabled-state dependence: the same rule on a second dependence parameter, combined with
// the primary's answer by the primary's calculation mode.

#include "params/TParamItemEnabledBaseDependenceSettings.h"

class TParamItemSecondaryEnabledDependenceSettings : public TParamItemEnabledBaseDependenceSettings {
public:
    using TParamItemEnabledBaseDependenceSettings::TParamItemEnabledBaseDependenceSettings;

    QString XmlElementName() const override { return QStringLiteral("SecondaryEnabledDependenceSettings"); }

protected:
    TParamItemEnabledBaseDependenceSettings* Partner() const override;
};
