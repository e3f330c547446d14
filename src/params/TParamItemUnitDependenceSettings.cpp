/*
 * Gives the owner parameter a unit derived from a dependence parameter, either its unit directly
 * or an entry found in a value-name list. Value changes and unit changes arrive at separate
 * handlers, each acting only in its own modes, and both write through TakeUnit. One mode goes
 * through a further parameter chosen by the dependence's value; a second link follows that
 * parameter so that its later changes also update the unit.
 */
#include "params/TParamItemUnitDependenceSettings.h"

#include "params/ParamModelRoutines.h"
#include "params/ParamXml.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterItemsPHV3.h"

TParamItemUnitDependenceSettings::~TParamItemUnitDependenceSettings()
{
    if (TBaseParamItem* other = FAnyOtherParamItem.Get())
        other->UnRegisterLink(FAnyOtherParamLink.get());
}

void TParamItemUnitDependenceSettings::SetupLinkEvents()
{
    GetLink()->SetOnValueChanged([this](TObject* Sender) { OnDependenceValueChanged(Sender); });
    GetLink()->SetOnValueUnitChanged([this](TObject* Sender) { OnDependenceUnitChanged(Sender); });
    // The link stays registered when the mode changes, hence the mode test. The dependence is
    // passed on as sender because the handler rejects events from other items.
    FAnyOtherParamLink->SetOnValueChanged([this](TObject*) {
        if (FDepedenceMode == TDependenceUnitMode::dpuMode_OtherParamValueAndSelfVNLTableATParamID)
            OnDependenceValueChanged(GetDependenceParamItem());
    });
    FAnyOtherParamLink->SetOnBeforeDestroy([this](TObject* Sender) { OnAnyOtherParamDestroy(Sender); });
}

void TParamItemUnitDependenceSettings::SetDependenceMode(TDependenceUnitMode Value)
{
    if (Value == FDepedenceMode)
        return;
    FDepedenceMode = Value;
    StoreDependenceOn(Value != TDependenceUnitMode::dpuMode_Off);
    SettingChanged();
}

// Callers must have checked that there is an owner. Unit text and code change inside one update
// bracket, with automatic value conversion allowed during it; on success and on an exception alike
// the bracket is closed and the disabling flag ends as true.
void TParamItemUnitDependenceSettings::TakeUnit(const QString& aUnit, uint8_t aUnitCode)
{
    TBaseParamItem* owner = GetOwnerParamItem();
    owner->BeginUpdate();
    owner->SetDisabledAutoValueConvertAtUpdateInProgress(false);
    try {
        owner->SetValueUnit(aUnit);
        owner->SetValueUnitCode(aUnitCode);
    } catch (...) {
        owner->EndUpdate();
        owner->SetDisabledAutoValueConvertAtUpdateInProgress(true);
        throw;
    }
    owner->EndUpdate();
    owner->SetDisabledAutoValueConvertAtUpdateInProgress(true);
}

void TParamItemUnitDependenceSettings::OnDependenceValueChanged(TObject* Sender)
{
    TBaseParamItem* owner = GetOwnerParamItem();
    TBaseParamItem* dependence = GetDependenceParamItem();
    if (!owner || !IsActive() || !IsFromDependence(Sender))
        return;
    switch (FDepedenceMode) {
    case TDependenceUnitMode::dpuMode_OtherParamValueAndNameListTable:
        TakeUnit(dependence->GetNameFromSelectedVNListBySelfValue(),
            static_cast<uint8_t>(dependence->GetCodeFromSelectedVNListBySelfValue()));
        break;
    case TDependenceUnitMode::dpuMode_OtherParamValueAndSelfNameListTable: {
        // Here the owner's list is searched with the dependence's value: if entry 3 has the name
        // "bar" and code 7, a value of 3 gives unit "bar" with code 7.
        const double value = GetParamValueAsInteger(dependence);
        TakeUnit(owner->GetNameFromSelectedVNListByValue(value),
            static_cast<uint8_t>(owner->GetCodeFromSelectedVNListByValue(value)));
        break;
    }
    case TDependenceUnitMode::dpuMode_OtherParamValueAndSelfVNLTableATParamID: {
        // The code found in the owner's list serves as a parameter ID. For example, value 2 gives
        // code 40, and item 40 then looks up its own value in its own list to get the unit. If no
        // such item exists, the unit and the item followed so far stay as they are.
        const int32_t pid = owner->GetCodeFromSelectedVNListByValue(GetParamValueAsInteger(dependence));
        TParameterItemsPHV3* items = owner->GetParameterItems();
        TBaseParamItem* other = items ? items->GetItemByParamID(pid) : nullptr;
        if (!other)
            return;
        ListenToAnyOtherParam(other);
        const double otherValue = GetParamValueAsInteger(other);
        TakeUnit(other->GetNameFromSelectedVNListByValue(otherValue),
            static_cast<uint8_t>(other->GetCodeFromSelectedVNListByValue(otherValue)));
        break;
    }
    default:
        break;
    }
}

void TParamItemUnitDependenceSettings::OnDependenceUnitChanged(TObject* Sender)
{
    TBaseParamItem* dependence = GetDependenceParamItem();
    if (!GetOwnerParamItem() || !IsActive() || !IsFromDependence(Sender)
        || FDepedenceMode != TDependenceUnitMode::dpuMode_OtherParamUnit)
        return;
    TakeUnit(dependence->GetValueUnit(), dependence->GetValueUnitCode());
}

// Returning early for the item already followed avoids registering the link with it twice, as this
// runs on every value change in that mode.
void TParamItemUnitDependenceSettings::ListenToAnyOtherParam(TBaseParamItem* aItem)
{
    if (FAnyOtherParamItem.Holds(aItem))
        return;
    // Only the item the current entry names is followed; the previous one is let go.
    if (TBaseParamItem* previous = FAnyOtherParamItem.Get())
        previous->UnRegisterLink(FAnyOtherParamLink.get());
    FAnyOtherParamItem.Reset(aItem);
    aItem->RegisterLink(FAnyOtherParamLink.get());
}

// Forgets the item before it goes, so that neither the destructor nor the next switch tries to
// unregister from it.
void TParamItemUnitDependenceSettings::OnAnyOtherParamDestroy(TObject* Sender)
{
    if (auto* item = dynamic_cast<TBaseParamItem*>(Sender))
        item->UnRegisterLink(FAnyOtherParamLink.get());
    FAnyOtherParamItem.Reset();
}

// At most one of the two calls changes the unit, since the handlers serve different modes.
void TParamItemUnitDependenceSettings::RefreshFromDependence()
{
    TBaseParamItem* dependence = GetDependenceParamItem();
    OnDependenceValueChanged(dependence);
    OnDependenceUnitChanged(dependence);
}

// The followed parameter is not copied; the destination finds its own when its value handler next
// runs.
void TParamItemUnitDependenceSettings::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TParamItemUnitDependenceSettings*>(Dest))
        dest->FDepedenceMode = FDepedenceMode;
    TBaseDependenceSettings::AssignTo(Dest);
}

void TParamItemUnitDependenceSettings::WriteOwnAttributes(TXmlNode& aNode) const
{
    ParamXml::SetInt(aNode, QStringLiteral("DependenceMode"), static_cast<int>(FDepedenceMode));
}

void TParamItemUnitDependenceSettings::ReadOwnAttributes(const TXmlNode& aNode)
{
    SetDependenceMode(ReadEnumAttribute<TDependenceUnitMode>(
        aNode, QStringLiteral("DependenceMode"), TDependenceUnitMode::dpuMode_OtherParamValueAndSelfVNLTableATParamID));
}
