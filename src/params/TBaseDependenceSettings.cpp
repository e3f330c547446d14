/*
 * Keeps three things in step: the weak reference to the dependence parameter, the link registered
 * there and the stored item ID. The reference changes only in ReferTo, which moves the link along
 * with it. The setters store their value and then tell the owner item through SettingChanged.
 * Turning an ID into a reference is a separate step, ResolveDependenceParamItem, which needs the
 * owner's collection; reading from XML therefore sets the ID and leaves the lookup to that step.
 */
#include "params/TBaseDependenceSettings.h"

#include "params/ParamXml.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterItemsPHV3.h"

#include <typeinfo>

TBaseDependenceSettings::TBaseDependenceSettings(
    TBaseParamItemDependenceSettings* AOwner, TBaseParamItem* AOwnerParamItem)
    : FOwner(AOwner)
    , FOwnerParamItem(AOwnerParamItem)
    , FLinks(std::make_unique<TParamItemEventLink>(this))
{
}

TBaseDependenceSettings::~TBaseDependenceSettings()
{
    // The link is taken off while FLinks still owns it, as members are destroyed only after this
    // body. A parameter freed earlier reads as null and needs no call.
    if (TBaseParamItem* previous = FDependenceParamItem.Get())
        previous->UnRegisterLink(FLinks.get());
    FOwner = nullptr;
}

void TBaseDependenceSettings::ReferTo(TBaseParamItem* Value)
{
    if (FDependenceParamItem.Holds(Value))
        return;
    // The previous item must be fetched before Reset replaces the reference, or the link would
    // stay registered there.
    if (TBaseParamItem* previous = FDependenceParamItem.Get())
        previous->UnRegisterLink(FLinks.get());
    FDependenceParamItem.Reset(Value);
    if (Value)
        Value->RegisterLink(FLinks.get());
}

void TBaseDependenceSettings::SetDependenceParamItem(TBaseParamItem* Value)
{
    if (FDependenceParamItem.Holds(Value))
        return;
    ReferTo(Value);
    // A null Value keeps the old ID, so a later resolve can look the same item up again.
    if (Value)
        FDependenceParamItemID = Value->GetParameterID();
    SettingChanged();
}

void TBaseDependenceSettings::ResolveDependenceParamItem()
{
    TParameterItemsPHV3* items = FOwnerParamItem ? FOwnerParamItem->GetParameterItems() : nullptr;
    // An ID that finds nothing clears the reference but stays stored. SettingChanged is not
    // called, since it makes the owner resolve its settings again.
    ReferTo(items ? items->GetItemByParamID(FDependenceParamItemID) : nullptr);
}

void TBaseDependenceSettings::SetDependenceParamItemID(int32_t Value)
{
    if (Value == FDependenceParamItemID)
        return;
    FDependenceParamItemID = Value;
    SettingChanged();
}

void TBaseDependenceSettings::SetDependenceOn(bool Value)
{
    if (Value == FDependenceOn)
        return;
    FDependenceOn = Value;
    SettingChanged();
}

void TBaseDependenceSettings::SetTemporaryDisabled(bool Value)
{
    if (Value == FDependenceTemporaryDisabled)
        return;
    FDependenceTemporaryDisabled = Value;
    SettingChanged();
}

void TBaseDependenceSettings::SettingChanged()
{
    if (FOwnerParamItem)
        FOwnerParamItem->ReBuildDepencenceSettings();
}

bool TBaseDependenceSettings::IsFromDependence(TObject* Sender) const
{
    // Without a resolved parameter the answer is false, even for a null Sender.
    TBaseParamItem* dependence = GetDependenceParamItem();
    return dependence && Sender == static_cast<TObject*>(dependence);
}

void TBaseDependenceSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseDependenceSettings*>(Dest);
    // The cast alone would also accept a setting of another kind, so the exact types must match.
    if (!dest || typeid(*dest) != typeid(*this)) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // Read through the virtual getter, so a kind that derives its state from a mode passes on the
    // effective value.
    dest->FDependenceOn = GetDependenceOn();
    dest->FDependenceParamItemID = FDependenceParamItemID;
    // The source's reference may point into another collection: the copy looks its item up again in
    // its own collection, so that it never keeps a reference its collection does not hold.
    dest->ResolveDependenceParamItem();
    dest->SettingChanged();
}

bool TBaseDependenceSettings::AddSettingsToXMLNode(TXmlNode aNode) const
{
    if (aNode.IsNull())
        return false;
    try {
        ParamXml::SetBool(aNode, QStringLiteral("DependenceOn"), GetDependenceOn());
        ParamXml::SetInt(aNode, QStringLiteral("DependenceParamItemID"), FDependenceParamItemID);
        WriteOwnAttributes(aNode);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool TBaseDependenceSettings::GetSettingsFromXMLNode(const TXmlNode& aNode)
{
    if (aNode.IsNull())
        return false;
    try {
        ReadOwnAttributes(aNode);
        // A required attribute that fails ends in the catch, and what was set before it stays:
        // with a bad DependenceParamItemID the switch has already changed.
        SetDependenceOn(ParamXml::ReqBool(aNode, QStringLiteral("DependenceOn")));
        SetDependenceParamItemID(ParamXml::ReqInt(aNode, QStringLiteral("DependenceParamItemID")));
    } catch (const Exception&) {
        return false;
    }
    return true;
}
