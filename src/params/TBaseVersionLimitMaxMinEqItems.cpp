/*
 * Keeps a parameter item's version limits as a list, tests a version against them, and copies,
 * writes and reads them. The usable and the editable question share one loop, IsValueInLimitsBy,
 * and differ only in the item method passed in. New limits come from Add or AddEqual, which
 * settles whether a limit is a range or one exact version before its values are filled in. The XML
 * read makes its items in a temporary list through GetLimitItemFromXMLNode, from attributes that
 * AddLimitItemToXMLNode writes.
 */
#include "params/TBaseVersionLimitMaxMinEqItems.h"

#include "params/LimitItemsCommon.h"
#include "params/ParamXml.h"
#include "params/TBaseParamItem.h"
#include "params/TVersionLimitMaxMinEqItems.h"

#include <memory>

TBaseVersionLimitMaxMinEqItems::TBaseVersionLimitMaxMinEqItems(TPersistent* AOwner, TCollectionItemClass ItemClass)
    : TParamLimitCollection(AOwner, ItemClass)
{
}

// The cast relies on the ItemClass given to the constructor being TBaseVersionLimitMaxMinEqItem or
// a class derived from it.
TBaseVersionLimitMaxMinEqItem* TBaseVersionLimitMaxMinEqItems::Add()
{
    return static_cast<TBaseVersionLimitMaxMinEqItem*>(TMyCollection::Add());
}

TBaseVersionLimitMaxMinEqItem* TBaseVersionLimitMaxMinEqItems::AddEqual()
{
    TBaseVersionLimitMaxMinEqItem* item = Add();
    // Set before the caller gets the item, because SetLimitCheckOn does nothing on a limit that is
    // not in this mode.
    item->FEqModeOn = true;
    return item;
}

TBaseVersionLimitMaxMinEqItem* TBaseVersionLimitMaxMinEqItems::Insert(int Index)
{
    return static_cast<TBaseVersionLimitMaxMinEqItem*>(TMyCollection::Insert(Index));
}

TBaseVersionLimitMaxMinEqItem* TBaseVersionLimitMaxMinEqItems::InsertEqual(int Index)
{
    // The item joins at the end and is then moved. InsertEqual(0) on a list of three therefore
    // stores ordinal 3 in FNoIndex although the item ends up first.
    TBaseVersionLimitMaxMinEqItem* item = AddEqual();
    item->SetIndex(Index);
    return item;
}

TBaseVersionLimitMaxMinEqItem* TBaseVersionLimitMaxMinEqItems::GetItem(int Index) const
{
    return static_cast<TBaseVersionLimitMaxMinEqItem*>(TMyCollection::GetItem(Index));
}

bool TBaseVersionLimitMaxMinEqItems::IsAnyCheckOn() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetLimitCheckOn())
            return true;
    return false;
}

bool TBaseVersionLimitMaxMinEqItems::AddFromOtherItem(TBaseVersionLimitMaxMinEqItem* aOtherItem)
{
    if (!aOtherItem)
        return false;
    TBaseVersionLimitMaxMinEqItem* item = aOtherItem->GetEqModeOn() ? AddEqual() : Add();
    item->Assign(aOtherItem);
    return true;
}

bool TBaseVersionLimitMaxMinEqItems::IsValueInLimitsBy(
    bool (TNumTypeVersionLimitMaxMinItem::*aCheck)(uint32_t), uint32_t aValue)
{
    // An empty list restricts nothing, so every version passes.
    if (Count() == 0)
        return true;
    // The limits are alternatives: if the first fails aCheck and the second passes, the answer is
    // true. Limits that are switched off are skipped, so a list holding only those answers false.
    for (int i = 0; i < Count(); ++i) {
        auto* item = dynamic_cast<TNumTypeVersionLimitMaxMinItem*>(GetItem(i));
        if (item && item->GetLimitCheckOn() && (item->*aCheck)(aValue))
            return true;
    }
    return false;
}

bool TBaseVersionLimitMaxMinEqItems::IsValueInLimitsUseable(uint32_t aValue)
{
    return IsValueInLimitsBy(&TNumTypeVersionLimitMaxMinItem::IsValueInLimitUseable, aValue);
}

bool TBaseVersionLimitMaxMinEqItems::IsValueInLimitsEditable(uint32_t aValue)
{
    return IsValueInLimitsBy(&TNumTypeVersionLimitMaxMinItem::IsValueInLimitEditable, aValue);
}

void TBaseVersionLimitMaxMinEqItems::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TBaseVersionLimitMaxMinEqItems*>(Source))
        AssignLimitsFrom(*source);
    else
        TParamLimitCollection::Assign(Source);
}

// The cast is unchecked and needs an item of this kind; Assign hands only lists of this class to
// AssignLimitsFrom.
void TBaseVersionLimitMaxMinEqItems::AddCopyOfLimit(TCollectionItem* aItem)
{
    AddFromOtherItem(static_cast<TBaseVersionLimitMaxMinEqItem*>(aItem));
}

void TBaseVersionLimitMaxMinEqItems::TellOwnerLimitsChanged(TBaseParamItem& aOwner)
{
    aOwner.VersionLimitsChanged();
}

bool TBaseVersionLimitMaxMinEqItems::AddMaxMinEqLimitItemsToXMLNode(TXmlNode aRoot) const
{
    return LimitItemsXml::WriteItems(aRoot, 0, Count(), GetModified(),
        [this](int Index, TXmlNode Node) { return AddLimitItemToXMLNode(Index, Node); });
}

bool TBaseVersionLimitMaxMinEqItems::AddLimitItemToXMLNode(int Index, TXmlNode aNode) const
{
    auto* item = dynamic_cast<TNumTypeVersionLimitMaxMinItem*>(GetItem(Index));
    if (!item || aNode.IsNull())
        return false;
    // ID repeats NoIndex, and GetLimitItemFromXMLNode reads neither ID nor ValueType; the ordinal
    // comes back from NoIndex.
    ParamXml::SetInt(aNode, QStringLiteral("ID"), item->GetNoIndex());
    ParamXml::SetInt(aNode, QStringLiteral("NoIndex"), item->GetNoIndex());
    ParamXml::SetInt(aNode, QStringLiteral("ValueType"), 0);
    aNode.SetAttribute(QStringLiteral("LimitCaption"), item->GetLimitCaption());
    ParamXml::SetBool(aNode, QStringLiteral("EqModeOn"), item->GetEqModeOn());
    ParamXml::SetBool(aNode, QStringLiteral("LimitCheckOnEnabled"), item->GetLimitCheckOnEnabled());
    ParamXml::SetBool(aNode, QStringLiteral("LimitCheckOn"), item->GetLimitCheckOn());
    ParamXml::SetBool(aNode, QStringLiteral("Useable"), item->GetUseable());
    ParamXml::SetBool(aNode, QStringLiteral("Editable"), item->GetEditable());
    ParamXml::SetBool(aNode, QStringLiteral("MaxValueCheckOn"), item->GetMaxValueCheckOn());
    ParamXml::SetBool(aNode, QStringLiteral("MinValueCheckOn"), item->GetMinValueCheckOn());
    // An exact limit has a single version, held as the maximum, so one EqualValue replaces the
    // pair. The reader branches on the same mode and expects the same names.
    if (item->GetEqModeOn()) {
        ParamXml::SetInt(aNode, QStringLiteral("EqualValue"), item->GetMaxValue());
    } else {
        ParamXml::SetInt(aNode, QStringLiteral("MaxValue"), item->GetMaxValue());
        ParamXml::SetInt(aNode, QStringLiteral("MinValue"), item->GetMinValue());
    }
    return true;
}

bool TBaseVersionLimitMaxMinEqItems::GetMaxMinEqLimitItemsFromXMLNode(const TXmlNode& aRoot)
{
    auto temporary = std::make_unique<TVersionLimitMaxMinEqItems>(nullptr);
    return LimitItemsXml::ReadItemsInto(
        *this, *temporary, aRoot, 0, [](TVersionLimitMaxMinEqItems& List, const TXmlNode& Node) {
            // Starting from null makes GetLimitItemFromXMLNode add a new item to List for this
            // element.
            TBaseVersionLimitMaxMinEqItem* item = nullptr;
            return List.GetLimitItemFromXMLNode(Node, item);
        });
}

bool TBaseVersionLimitMaxMinEqItems::GetLimitItemFromXMLNode(
    const TXmlNode& aNode, TBaseVersionLimitMaxMinEqItem*& aItem)
{
    if (aNode.Name() != LimitItemsXml::ItemTag())
        return false;
    // EqModeOn is read only when the item is made here. An item passed in keeps its own mode,
    // which then decides which values are read. A new item is in the list from this point, so a
    // later failure leaves it there.
    if (!aItem)
        aItem = ParamXml::ReqBool(aNode, QStringLiteral("EqModeOn")) ? AddEqual() : Add();
    auto* item = dynamic_cast<TNumTypeVersionLimitMaxMinItem*>(aItem);
    if (!item)
        return false;
    item->SetMaxValueCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("MaxValueCheckOn")));
    item->SetMinValueCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("MinValueCheckOn")));
    if (item->GetEqModeOn()) {
        // Read as 64 bits because a version can use the full uint32_t range: 4294967295 does not
        // fit a signed 32-bit integer.
        item->SetMaxValue(static_cast<uint32_t>(ParamXml::ReqInt64(aNode, QStringLiteral("EqualValue"))));
    } else {
        item->SetMaxValue(static_cast<uint32_t>(ParamXml::ReqInt64(aNode, QStringLiteral("MaxValue"))));
        item->SetMinValue(static_cast<uint32_t>(ParamXml::ReqInt64(aNode, QStringLiteral("MinValue"))));
    }
    item->SetNoIndex(ParamXml::ReqInt(aNode, QStringLiteral("NoIndex")));
    item->SetLimitCheckOnEnabled(ParamXml::ReqBool(aNode, QStringLiteral("LimitCheckOnEnabled")));
    const bool checkOn = ParamXml::ReqBool(aNode, QStringLiteral("LimitCheckOn"));
    item->SetLimitCheckOn(checkOn);
    item->SetLimitCaption(ParamXml::ReqStr(aNode, QStringLiteral("LimitCaption")));
    item->SetUseable(ParamXml::ReqBool(aNode, QStringLiteral("Useable")));
    item->SetEditable(ParamXml::ReqBool(aNode, QStringLiteral("Editable")));
    return true;
}
