#pragma once
// The firmware-version limits of one parameter item. With no limits at all every version is usable and
// editable; once there are limits, a version is usable (editable) only when a switched-on limit matches
// it and says so, so limits that are all switched off make the parameter neither.
//
// Adding, removing or changing a limit marks the collection modified and tells the owning item, which
// reports itself changed while any limit is switched on; OnChanged follows.

#include "params/TNumTypeVersionLimitMaxMinItem.h"
#include "params/TParamLimitCollection.h"
#include "platform/TXmlNode.h"

class TBaseParamItem;

class TBaseVersionLimitMaxMinEqItems : public TParamLimitCollection {
public:
    // The owning parameter item is AOwner when that is one.
    TBaseVersionLimitMaxMinEqItems(TPersistent* AOwner, TCollectionItemClass ItemClass);

    TBaseVersionLimitMaxMinEqItem* Add();
    // A new exact-version limit.
    virtual TBaseVersionLimitMaxMinEqItem* AddEqual();
    TBaseVersionLimitMaxMinEqItem* Insert(int Index);
    TBaseVersionLimitMaxMinEqItem* InsertEqual(int Index);
    bool DelItem(int Index) { return Delete(Index); }
    TBaseVersionLimitMaxMinEqItem* GetItem(int Index) const;
    void SetItem(int Index, TBaseVersionLimitMaxMinEqItem* Value) { TMyCollection::SetItem(Index, Value); }
    TBaseVersionLimitMaxMinEqItem* FirstItem() const { return GetItem(0); }
    TBaseVersionLimitMaxMinEqItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int Index, int NewIndex) { return MoveIndexTo(Index, NewIndex); }
    bool IsAnyCheckOn() const;

    // A copy of aOtherItem (exact or range after its mode) at the end; false for null.
    bool AddFromOtherItem(TBaseVersionLimitMaxMinEqItem* aOtherItem);

    bool IsValueInLimitsUseable(uint32_t aValue);
    bool IsValueInLimitsEditable(uint32_t aValue);

    // From another version-limit collection: copies of its limits and its modified flag, in one bracket.
    void Assign(TPersistent* Source) override;

    bool AddMaxMinEqLimitItemsToXMLNode(TXmlNode aMaxMinEqVLimitItemsXMLRoot) const;
    // All or nothing, as the value limits' reader: a wrong ValueType, an unreadable limit or fewer
    // readable limits than ItemsCount leave the collection as it was and answer false.
    bool GetMaxMinEqLimitItemsFromXMLNode(const TXmlNode& aMaxMinEqVLimitItemsXMLRoot);

protected:
    virtual bool AddLimitItemToXMLNode(int Index, TXmlNode aNode) const;
    // Reads one limit element into aItem, creating it when null; raises on a missing attribute.
    virtual bool GetLimitItemFromXMLNode(const TXmlNode& aNode, TBaseVersionLimitMaxMinEqItem*& aItem);

    // A limit change lets the owning item report itself changed.
    void TellOwnerLimitsChanged(TBaseParamItem& aOwner) override;
    void AddCopyOfLimit(TCollectionItem* aItem) override;

private:
    bool IsValueInLimitsBy(bool (TNumTypeVersionLimitMaxMinItem::*aCheck)(uint32_t), uint32_t aValue);
};
