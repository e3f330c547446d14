#pragma once
// The value limits of one parameter item. A value passes when no limit is switched on, or when at least
// one switched-on limit accepts it. While the item's value-limits dependence has a mode, the collection
// holds the dependence parameter's current value (the selected dependence value) and applies first the
// limits tied to that value, then, when none of those accepted, the limits tied to no value.
//
// Adding, removing or changing a limit marks the collection modified and lets the owning item re-check
// its value; OnChanged follows (once per update bracket).

#include "params/TBaseMaxMinEqLimitItem.h"
#include "params/TParamLimitCollection.h"
#include "platform/TXmlNode.h"

#include <functional>

class TBaseParamItem;

class TBaseMaxMinEqLimitItems : public TParamLimitCollection {
public:
    // The owning parameter item is AOwner when that is one.
    TBaseMaxMinEqLimitItems(TPersistent* AOwner, TCollectionItemClass ItemClass,
        TMaxMinEqLimitValueType aValueType = TMaxMinEqLimitValueType::mmLvT_Float);

    TBaseMaxMinEqLimitItem* Add();
    // A new equality limit (the typed collections make their Equal class).
    virtual TBaseMaxMinEqLimitItem* AddEqual();
    TBaseMaxMinEqLimitItem* Insert(int Index);
    TBaseMaxMinEqLimitItem* InsertEqual(int Index);
    bool DelItem(int Index) { return Delete(Index); }
    TBaseMaxMinEqLimitItem* GetItem(int Index) const;
    void SetItem(int Index, TBaseMaxMinEqLimitItem* Value) { TMyCollection::SetItem(Index, Value); }
    TBaseMaxMinEqLimitItem* FirstItem() const { return GetItem(0); }
    TBaseMaxMinEqLimitItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int Index, int NewIndex) { return MoveIndexTo(Index, NewIndex); }

    // A copy of aOtherItem (of its own type and mode) at the end; false for null.
    bool AddFromOtherItem(TBaseMaxMinEqLimitItem* aOtherItem);
    // Whether any limit is switched on (LimitCheckOn).
    bool IsAnyCheckOn() const;

    TMaxMinEqLimitValueType GetValueType() const { return FMaxMinEqType; }
    // The index of the last limit that refused a value in the last check, -1 when none did.
    int32_t GetLastNotInLimitsSelectedLimitItemIndex() const { return FLastNotInLimitsSelectedItemIndex; }
    TBaseMaxMinEqLimitItem* GetLastNotInLimitsSelectedLimitItem() const
    {
        return GetItem(FLastNotInLimitsSelectedItemIndex);
    }

    // The dependence parameter's current value, as the limits' own dependence values (a string
    // collection keeps the text; numbers are written and read in invariant form). A change re-checks the
    // owner's value.
    double GetSelectedDependenceValueInFloat() const { return FSelectedDependenceValueInFloat; }
    void SetSelectedDependenceValueInFloat(double Value);
    QString GetSelectedDependenceValueInStr() const;
    void SetSelectedDependenceValueInStr(const QString& Value);
    // Whether the owner's value-limits dependence has a mode, so tied limits apply.
    bool IsDependenceModeOn() const;

    // aValue converted between unit codes by the owner's value converter; equal codes pass unchanged;
    // false without owner or converter, or when the converter cannot convert.
    bool ConvertValueByUnitCode(double aValue, uint8_t aFromUnitCode, uint8_t aToUnitCode, double& aResult) const;

    // From another limit collection: a copy of every limit, the last refused index, the selected
    // dependence value and the modified flag, in one bracket; anything else: the inherited assignment.
    void Assign(TPersistent* Source) override;

    // Writes the collection into the given element; false for a null element or a limit that cannot be
    // written.
    bool AddMaxMinEqLimitItemsToXMLNode(TXmlNode aMaxMinEqLimitItemsXMLRoot) const;
    // Reads a collection written by AddMaxMinEqLimitItemsToXMLNode. All or nothing: a wrong ValueType, a
    // limit that cannot be read, or fewer readable limits than ItemsCount leave the collection as it
    // was and answer false.
    bool GetMaxMinEqLimitItemsFromXMLNode(const TXmlNode& aMaxMinEqLimitItemsXMLRoot);

protected:
    // Writes limit Index into its element (common attributes, then the bounds of its type).
    virtual bool AddLimitItemToXMLNode(int Index, TXmlNode aNode) const;
    // Reads one limit element into aItem, creating the limit (range or equality after "EqModeOn") when
    // aItem is null. Raises on a missing or malformed attribute.
    virtual bool GetLimitItemFromXMLNode(const TXmlNode& aNode, TBaseMaxMinEqLimitItem*& aItem);
    // An empty collection of this collection's class, for reading.
    virtual TBaseMaxMinEqLimitItems* NewSameCollection() const;

    // The check every typed IsValueInLimits runs: aAccepts says whether one limit accepts the value
    // (false for a limit of another kind).
    bool IsValueInLimitsBy(const std::function<bool(TBaseMaxMinEqLimitItem*)>& aAccepts);
    // The first limit (tied to the selected value in dependence mode) for which aTake succeeds.
    bool GetFirstLimitInOkValueBy(const std::function<bool(TBaseMaxMinEqLimitItem*)>& aTake);

    // A limit change lets the owning item re-check its value.
    void TellOwnerLimitsChanged(TBaseParamItem& aOwner) override;
    void AddCopyOfLimit(TCollectionItem* aItem) override;
    void AssignLimitStateFrom(const TParamLimitCollection& aSource) override;

private:
    bool TiedToSelectedValue(const TBaseMaxMinEqLimitItem* aItem) const;
    void ReadNumericBounds(const TXmlNode& aNode, TBaseMaxMinEqLimitItem* aItem) const;
    void ReadStringBounds(const TXmlNode& aNode, TBaseMaxMinEqLimitItem* aItem) const;
    static void ReadCommonAttributes(const TXmlNode& aNode, TBaseMaxMinEqLimitItem* aItem);

    TMaxMinEqLimitValueType FMaxMinEqType;
    double FSelectedDependenceValueInFloat = -1;
    QString FSelectedDependenceValueInStr;
    int32_t FLastNotInLimitsSelectedItemIndex = -1;
};
