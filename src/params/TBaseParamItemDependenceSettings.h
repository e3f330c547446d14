#pragma once
// The dependences of one parameter item: one setting of each of the ten kinds, always present, in the
// order enabled, secondary enabled, maximum, minimum, equal, unit, value-name list, value-name list
// group, value limits, value. That order is the order of resolution, refresh and the XML form.

#include "params/TParamItemEnabledDependenceSettings.h"
#include "params/TParamItemEqDependenceSettings.h"
#include "params/TParamItemMaxDependenceSettings.h"
#include "params/TParamItemMinDependenceSettings.h"
#include "params/TParamItemSecondaryEnabledDependenceSettings.h"
#include "params/TParamItemUnitDependenceSettings.h"
#include "params/TParamItemValueGetDependenceSettings.h"
#include "params/TParamItemValueLimitsDependenceSettings.h"
#include "params/TParamItemValueNameListTablesDependenceSettings.h"
#include "params/TParamItemValueNameListTablesSecondaryDependenceSettings.h"

#include <array>

class TBaseParamItemDependenceSettings : public TPersistent {
public:
    // AOwner is the dependent item; null for a container that only carries settings (a file read).
    explicit TBaseParamItemDependenceSettings(TBaseParamItem* AOwner);
    ~TBaseParamItemDependenceSettings() override;

    TBaseParamItem* Owner() const { return FOwnerParamItem; }

    TParamItemEnabledDependenceSettings* GetEnabledDependenceSettings() const { return FEnabled; }
    TParamItemSecondaryEnabledDependenceSettings* GetSecondaryEnabledDependenceSettings() const
    {
        return FSecondaryEnabled;
    }
    TParamItemMaxDependenceSettings* GetMaxValueDependenceSettings() const { return FMax; }
    TParamItemMinDependenceSettings* GetMinValueDependenceSettings() const { return FMin; }
    TParamItemEqDependenceSettings* GetEqValueDependenceSettings() const { return FEq; }
    TParamItemUnitDependenceSettings* GetUnitDependenceSettings() const { return FUnit; }
    TParamItemValueNameListTablesDependenceSettings* GetValueNameTableDependenceSettings() const { return FVnl; }
    TParamItemValueNameListTablesSecondaryDependenceSettings* GetValueNameTableSecondaryDependenceSettings() const
    {
        return FVnlGroup;
    }
    TParamItemValueLimitsDependenceSettings* GetValueLimitsDependenceSettings() const { return FValueLimits; }
    TParamItemValueGetDependenceSettings* GetValueGetDependenceSettings() const { return FValueGet; }
    // The ten settings in their order.
    std::array<TBaseDependenceSettings*, 10> Settings() const;

    // RefreshFromDependence of every setting, in order.
    void RefreshAllDependences();
    // Suspends (or resumes) every setting.
    void SetTemporaryDisabled(bool Value);
    // Into another container: each setting into the destination's setting of the same kind.
    void AssignTo(TPersistent* Dest) override;

    // One child element per setting under the given element; false for a null element or at the first
    // setting that cannot be written.
    bool AddDependenceSettingsToXMLNode(TXmlNode aDependenceSettingsXMLRoot) const;
    // Reads a "DependenceSettings" element. All or nothing: a wrong element or an unreadable required
    // setting answers false and changes nothing; an unreadable secondary enabled-state or value setting
    // is read as switched off.
    bool GetDependenceSettingsFromXMLNode(const TXmlNode& aDependenceSettingsXMLRoot);

private:
    TBaseParamItem* FOwnerParamItem;
    TParamItemEnabledDependenceSettings* FEnabled;
    TParamItemSecondaryEnabledDependenceSettings* FSecondaryEnabled;
    TParamItemMaxDependenceSettings* FMax;
    TParamItemMinDependenceSettings* FMin;
    TParamItemEqDependenceSettings* FEq;
    TParamItemUnitDependenceSettings* FUnit;
    TParamItemValueNameListTablesDependenceSettings* FVnl;
    TParamItemValueNameListTablesSecondaryDependenceSettings* FVnlGroup;
    TParamItemValueLimitsDependenceSettings* FValueLimits;
    TParamItemValueGetDependenceSettings* FValueGet;
};
