/*
 * Creates and frees the ten settings objects of one parameter item and runs each bulk operation
 * over the array that Settings() builds. The fixed order of that array lets AssignTo pair two
 * containers by position. Reading XML fills and checks a temporary container first and copies it
 * over through Assign, so a rejected element leaves the live settings as they were.
 */
#include "params/TBaseParamItemDependenceSettings.h"

#include <memory>

TBaseParamItemDependenceSettings::TBaseParamItemDependenceSettings(TBaseParamItem* AOwner)
    : FOwnerParamItem(AOwner)
    , FEnabled(NewObject<TParamItemEnabledDependenceSettings>(this, AOwner))
    , FSecondaryEnabled(NewObject<TParamItemSecondaryEnabledDependenceSettings>(this, AOwner))
    , FMax(NewObject<TParamItemMaxDependenceSettings>(this, AOwner))
    , FMin(NewObject<TParamItemMinDependenceSettings>(this, AOwner))
    , FEq(NewObject<TParamItemEqDependenceSettings>(this, AOwner))
    , FUnit(NewObject<TParamItemUnitDependenceSettings>(this, AOwner))
    , FVnl(NewObject<TParamItemValueNameListTablesDependenceSettings>(this, AOwner))
    , FVnlGroup(NewObject<TParamItemValueNameListTablesSecondaryDependenceSettings>(this, AOwner))
    , FValueLimits(NewObject<TParamItemValueLimitsDependenceSettings>(this, AOwner))
    , FValueGet(NewObject<TParamItemValueGetDependenceSettings>(this, AOwner))
{
}

TBaseParamItemDependenceSettings::~TBaseParamItemDependenceSettings()
{
    // Cleared first, so Owner() already answers null to code that runs while the settings are
    // being freed.
    FOwnerParamItem = nullptr;
    for (TBaseDependenceSettings* setting : Settings())
        FreeObject(setting);
}

std::array<TBaseDependenceSettings*, 10> TBaseParamItemDependenceSettings::Settings() const
{
    return { FEnabled, FSecondaryEnabled, FMax, FMin, FEq, FUnit, FVnl, FVnlGroup, FValueLimits, FValueGet };
}

void TBaseParamItemDependenceSettings::RefreshAllDependences()
{
    for (TBaseDependenceSettings* setting : Settings())
        setting->RefreshFromDependence();
}

void TBaseParamItemDependenceSettings::SetTemporaryDisabled(bool Value)
{
    for (TBaseDependenceSettings* setting : Settings())
        setting->SetTemporaryDisabled(Value);
}

void TBaseParamItemDependenceSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseParamItemDependenceSettings*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    const auto source = Settings();
    const auto target = dest->Settings();
    // Both arrays come from Settings(), so index 2 is FMax on either side. FOwnerParamItem is not
    // copied; the destination keeps its own item.
    for (size_t i = 0; i < source.size(); ++i)
        target[i]->Assign(source[i]);
}

bool TBaseParamItemDependenceSettings::AddDependenceSettingsToXMLNode(TXmlNode aRoot) const
{
    if (aRoot.IsNull())
        return false;
    // Children are added one by one, so after a false the elements added up to then, the failing
    // setting's included, are still under aRoot.
    for (const TBaseDependenceSettings* setting : Settings())
        if (!setting->AddSettingsToXMLNode(aRoot.AddChild(setting->XmlElementName())))
            return false;
    return true;
}

bool TBaseParamItemDependenceSettings::GetDependenceSettingsFromXMLNode(const TXmlNode& aRoot)
{
    if (aRoot.IsNull() || aRoot.Name() != QLatin1String("DependenceSettings"))
        return false;
    auto temporary = std::make_unique<TBaseParamItemDependenceSettings>(nullptr);
    for (TBaseDependenceSettings* setting : temporary->Settings()) {
        if (setting->GetSettingsFromXMLNode(aRoot.Child(setting->XmlElementName())))
            continue;
        // Only these two kinds may be unreadable; a failure in one of the other eight ends the
        // read before the live settings are touched.
        if (setting == temporary->FSecondaryEnabled)
            temporary->FSecondaryEnabled->SetDependenceMode(TDependenceEnabledMode::dpeMode_Off);
        else if (setting == temporary->FValueGet)
            temporary->FValueGet->SetDependenceMode(TDependenceValueMode::dpVMode_Off);
        else
            return false;
    }
    // An item that depends on itself would refresh itself from its own change without end.
    for (const TBaseDependenceSettings* setting : temporary->Settings()) {
        // With an owner whose ID is 12, a setting that names item 12 is refused. A negative ID is
        // not compared, and without an owner there is nothing to compare with.
        const int32_t id = setting->GetDependenceParamItemID();
        if (FOwnerParamItem && id >= 0 && id == FOwnerParamItem->GetParameterID())
            return false;
    }
    Assign(temporary.get());
    return true;
}
