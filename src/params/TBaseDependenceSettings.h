#pragma once
// One dependence of a parameter item (the owner) on another item of its collection (the dependence
// parameter), named by item ID. While the setting refers to its dependence parameter its link is
// registered there, so that the other item's value, enabled-state and unit changes reach the setting,
// which then changes the owner. The reference is weak: a dependence parameter freed first simply reads
// as none.
//
// A setting is active while its dependence parameter is resolved, it is switched on and not suspended.
// Setting or loading a dependence does not apply it; only events of the dependence parameter and an
// explicit RefreshFromDependence do.

#include "foundation/WeakRef.h"
#include "params/TParamItemEventLink.h"
#include "platform/TObject.h"
#include "platform/TXmlNode.h"

#include <QString>

#include <memory>

class TBaseParamItem;
class TBaseParamItemDependenceSettings;

class TBaseDependenceSettings : public TPersistent {
public:
    // The container and the owner item; either may be null (a container being read from a file).
    TBaseDependenceSettings(TBaseParamItemDependenceSettings* AOwner, TBaseParamItem* AOwnerParamItem);
    ~TBaseDependenceSettings() override;
    // Connects the link's events to the kind's handlers (NewObject runs it once).
    void AfterConstruction() override { SetupLinkEvents(); }

    // The switch: the kinds without a mode keep it as a flag, the others answer mode != off.
    virtual bool GetDependenceOn() const { return FDependenceOn; }
    // Re-applies the dependence from the dependence parameter's current state.
    virtual void RefreshFromDependence() = 0;
    // The element name of the kind in a "DependenceSettings" element.
    virtual QString XmlElementName() const = 0;
    // Writes the common attributes and then the kind's own; false when writing failed.
    bool AddSettingsToXMLNode(TXmlNode aNode) const;
    // Reads the kind's own attributes and then the common ones; false for a null element or a missing
    // or malformed required attribute (the setting may then be partly read).
    bool GetSettingsFromXMLNode(const TXmlNode& aNode);

    bool IsOn() const { return GetDependenceOn(); }
    bool IsActive() const { return GetDependenceParamItem() && IsOn() && !FDependenceTemporaryDisabled; }

    TBaseParamItemDependenceSettings* Container() const { return FOwner; }
    TBaseParamItem* GetOwnerParamItem() const { return FOwnerParamItem; }
    // The resolved dependence parameter, or null.
    TBaseParamItem* GetDependenceParamItem() const { return FDependenceParamItem.Get(); }
    // Moves the link from the previous parameter to Value and takes its item ID (null keeps the ID);
    // then the owner re-resolves its settings.
    void SetDependenceParamItem(TBaseParamItem* Value);
    int32_t GetDependenceParamItemID() const { return FDependenceParamItemID; }
    void SetDependenceParamItemID(int32_t Value);
    void SetDependenceOn(bool Value);
    bool GetTemporaryDisabled() const { return FDependenceTemporaryDisabled; }
    void SetTemporaryDisabled(bool Value);

    // Into a setting of the same kind: the kind's own fields, the on state and the item ID. The copy
    // refers to the item with that ID in its own owner's collection (none outside a collection), never to
    // an item of the source's collection, and registers its link there.
    void AssignTo(TPersistent* Dest) override;
    // Looks the item ID up in the owner's collection and refers to what it finds (none outside one).
    void ResolveDependenceParamItem();

protected:
    virtual void SetupLinkEvents() = 0;
    virtual void WriteOwnAttributes(TXmlNode& aNode) const = 0;
    virtual void ReadOwnAttributes(const TXmlNode& aNode) = 0;
    // Every setter ends here: the owner item re-resolves all its settings.
    void SettingChanged();
    // Whether Sender is this setting's dependence parameter.
    bool IsFromDependence(TObject* Sender) const;
    TParamItemEventLink* GetLink() const { return FLinks.get(); }
    // Stores the on flag without notification (mode setters keep it as mode != off).
    void StoreDependenceOn(bool Value) { FDependenceOn = Value; }

private:
    void ReferTo(TBaseParamItem* Value);

    TBaseParamItemDependenceSettings* FOwner;
    TBaseParamItem* FOwnerParamItem;
    TWeakRef<TBaseParamItem> FDependenceParamItem;
    int32_t FDependenceParamItemID = -1;
    bool FDependenceOn = false;
    bool FDependenceTemporaryDisabled = false;
    std::unique_ptr<TParamItemEventLink> FLinks;
};
