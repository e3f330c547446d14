#pragma once
// The collection of parameter items of a parameter holder, with its device parameters.
//
// It creates items of the class their type asks for, keeps item IDs unique and parameter numbers with
// their digit segments free of clashes (Duplicates), keeps its device parameters (RealParameterItems) in
// step with the items, finds items by ID, number, type, segment or digit, sets marks and values in bulk,
// stamps the time of the last change, and tells observers through TParameterItemsPHV3EventLink objects
// (first) and its own events (then).
//
// Placement: an item joins with its segment still undefined; Add sets its number and segment inside one
// update bracket of the item, and the item's change at the closing EndUpdate places it in its device
// parameter. Every later change of an item places it again when its number or segment was set since.
//
// Components: the unit table and the value converter are given to every item. The collection watches the
// converter it hands out and takes it back from every item when the converter is freed (the items hold it
// as a plain reference).

#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterItemsPHV3EventLink.h"
#include "params/TRealParamItems.h"
#include "platform/TComponent.h"
#include "platform/TXmlNode.h"

#include <memory>

class TFloatParamItem;
class TIntegerParamItem;
class TByteParamItem;
class TStringParamItem;

class TParameterItemsPHV3 : public TBaseItems {
public:
    explicit TParameterItemsPHV3(TPersistent* AOwner, TCollectionItemClass ItemClass = ItemClassOf<TBaseParamItem>);
    // Links hear OnBeforeDestroy first; then the items leave (and their device parameters with them).
    ~TParameterItemsPHV3() override;

    // Items -----------------------------------------------------------------------------------------------
    TBaseParamItem* GetItem(int Index) const { return static_cast<TBaseParamItem*>(TBaseItems::GetItem(Index)); }
    TBaseParamItem* FirstItem() const { return GetItem(0); }
    TBaseParamItem* LastItem() const { return GetItem(Count() - 1); }
    // A new item of aItemClass with item ID aParamID at the end, with no number and no segment.
    TBaseParamItem* AddItemOfClass(TBaseParamItemClass aItemClass, int32_t aParamID);
    // A new item of the class of aParamType with that ID, number and segment; null when the ID is used,
    // the ID or the number is negative, the number and segment clash with an item present (unless
    // Duplicates is dupAccept), or the type cannot have that segment (segmented types need A to D). With
    // Duplicates dupError a clash raises EListError "Already exist in this item ID (PID = %d)" or
    // "Already exist in this item ID (ParameterNumberID = %d)" and nothing changes.
    TBaseParamItem* Add(
        int32_t aParamID, TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType);
    // The same with GetNextFreeParamID.
    TBaseParamItem* Add(TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType);
    TBaseParamItem* Insert(
        int Index, int32_t aParamID, TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType);
    TBaseParamItem* Insert(int Index, TRParamType aParamType, int32_t aParamNumberID, TParamSegmentedType aSegmentType);
    // A new item with aOtherItem's ID, number, segment and type, then assigned from it (its time stamps
    // kept); null for null or when Add refuses.
    TBaseParamItem* AddFromOtherItem(TBaseParamItem* aOtherItem);
    bool DelItem(int Index) { return Delete(Index); }
    void DelAllItems();
    void DelAllSelectedItems();
    // From LastParamID + 1 (0 for an empty collection) the first ID not in use; -1 past the largest.
    int32_t GetNextFreeParamID() const;
    int32_t GetLastParamID() const { return FLastParamID; }
    bool MoveItem(int aIndex, int aNewItemIndex) { return MoveIndexTo(aIndex, aNewItemIndex); }
    void MoveItemUp(TBaseParamItem* WhichItem, int StepUp);
    void MoveItemDown(TBaseParamItem* WhichItem, int StepDown);

    // Device parameters -------------------------------------------------------------------------------------
    TRealParamItems* GetRealParameterItems() const { return FRealParamItems.get(); }
    TRealParamItem* GetRealParameterItem(int aIndex) const { return FRealParamItems->GetItem(aIndex); }
    int GetParameterItemsCount() const { return FRealParamItems->Count(); }
    // New items for a device parameter: one whole item for the plain types; one byte item per digit of
    // aParamDigits for segmented types. The device parameter, or null (number -1, no digits for a
    // segmented type, or the last add refused).
    TRealParamItem* AddNewParameters(int32_t aParamNumberID, TRParamType aParamType, TParamDigits aParamDigits);
    // Makes the digits of a segmented device parameter those of aParamDigits: missing ones are added,
    // others deleted. False for number -1, no digits, no segmented parameter of that number, or an add
    // that failed (the walk stops there).
    bool UpdateParameters(int32_t aParamNumberID, TParamDigits aParamDigits);
    // Deletes every item with the number; with aDelEmptyItem (and no automatic deletion) the emptied
    // device parameter too, whose deletion is then the answer. Otherwise true when an item was deleted.
    bool DelParameters(int32_t aParamNumberID, bool aDelEmptyItem);
    void DelAllParameters();
    // Each device parameter takes the value of the one at the same index of aParameters (string
    // parameters their text); indexes aParameters lacks are skipped. Answers 0.
    int CopyValuesOnly(TParameterItemsPHV3* aParameters);

    // From another parameter collection: everything cleared, then its flags, items (with their
    // dependences resolved here), device parameter texts, LastParamID, time stamps and Modified. Any other
    // source goes to the inherited assignment.
    void Assign(TPersistent* Source) override;

    // Lookups (first match in collection order; null when none) ---------------------------------------------
    TBaseParamItem* GetItemByParamID(int32_t aParamID) const;
    bool ItemIsExist(int32_t aParamID) const { return GetItemByParamID(aParamID) != nullptr; }
    TBaseParamItem* GetItemByType(int32_t aParamID, TParamValueType aParamType) const;
    TFloatParamItem* GetItemFloatType(int32_t aParamID) const;
    TIntegerParamItem* GetItemIntegerType(int32_t aParamID) const;
    TByteParamItem* GetItemByteType(int32_t aParamID) const;
    TStringParamItem* GetItemStringType(int32_t aParamID) const;
    TBaseParamItem* GetItemByParamNumberID(int32_t aParamNumberID) const;
    bool ItemIsExitByParamNumberID(int32_t aParamNumberID) const
    {
        return GetItemByParamNumberID(aParamNumberID) != nullptr;
    }
    TBaseParamItem* GetItemByParamNumberIDByType(int32_t aParamNumberID, TParamValueType aParamType) const;
    TFloatParamItem* GetItemByParamNumberIDFloatType(int32_t aParamNumberID) const;
    TIntegerParamItem* GetItemByParamNumberIDIntegerType(int32_t aParamNumberID) const;
    TByteParamItem* GetItemByParamNumberIDByteType(int32_t aParamNumberID) const;
    TStringParamItem* GetItemByParamNumberIDStringType(int32_t aParamNumberID) const;
    TBaseParamItem* GetItemByParamNumberIDAndSegmentType(
        int32_t aParamNumberID, TParamSegmentedType aSegmentType) const;
    bool ItemIsExitByParamNumberIDAndSegmentType(int32_t aParamNumberID, TParamSegmentedType aSegmentType) const
    {
        return GetItemByParamNumberIDAndSegmentType(aParamNumberID, aSegmentType) != nullptr;
    }
    // The item a binding names: digits A to D are segments A to D, anything else the whole parameter.
    TBaseParamItem* GetItemByParamNumberIDAndParamDigitSType(
        int32_t aParamNumberID, TParamDigitSType aParamDigitSType) const;

    // Values by number: true when an item of a fitting type was found (whether or not it took the value).
    // Numbers go to numeric items (integers truncated toward zero, bytes their low 8 bits); texts only to
    // string items.
    bool SetParamValueByParamNumberID(int32_t aParamNumberID, double aValue, TParamDigitSType aParamDigitSType);
    bool SetParamValueByParamNumberID(int32_t aParamNumberID, int32_t aValue, TParamDigitSType aParamDigitSType);
    bool SetParamValueByParamNumberID(int32_t aParamNumberID, uint8_t aValue, TParamDigitSType aParamDigitSType);
    bool SetParamValueByParamNumberID(int32_t aParamNumberID, const QString& aValue, TParamDigitSType aParamDigitSType);
    // Forces the changed flag of the first item with the number; false when none.
    bool SetParamValueChangeStateByParamNumberID(int32_t aParamNumberID, bool aValueChangeState);

    // Marks, each over all items or the used ones only, in one update of the collection --------------------
    void SelectAll(bool aOnlyUsed);
    void DeSelectAll(bool aOnlyUsed);
    void SelectInvert(bool aOnlyUsed);
    void CheckedAll(bool aOnlyUsed);
    void UnCheckedAll(bool aOnlyUsed);
    void CheckedInvert(bool aOnlyUsed);
    void CheckedSelected(bool aOnlyUsed);
    // Items of the groups (all for an empty set): checked unless aNotReadOnly and read-only.
    void CheckedAll(TParamItemGroupTypes aGroupTypes, bool aNotReadOnly, bool aOnlyUsed);
    // Items of the groups: checked := their transfer mark, or true when aDwnlUplOnly is false.
    void CheckedAllDwnlUpl(TParamItemGroupTypes aGroupTypes, bool aDwnlUplOnly, bool aOnlyUsed);
    // Transfer marks; disabled items are skipped unless IgnoreEnabled.
    void DwnlUplCheckedAll(bool aOnlyUsed, bool IgnoreEnabled);
    void DwnlUplUnCheckedAll(bool aOnlyUsed, bool IgnoreEnabled);
    void DwnlUplCheckedInvert(bool aOnlyUsed, bool IgnoreEnabled);
    void DwnlUplCheckedSelected(bool aOnlyUsed, bool IgnoreEnabled);
    void DwnlUplCheckedAll(TParamItemGroupTypes aGroupTypes, bool aNotReadOnly, bool aOnlyUsed, bool IgnoreEnabled);
    void DwnlUplCheckedAllChecked(
        TParamItemGroupTypes aGroupTypes, bool aCheckedOnly, bool aOnlyUsed, bool IgnoreEnabled);
    void DwnlUplCheckedAllChanged(TParamItemGroupTypes aGroupTypes, bool aOnlyUsed, bool IgnoreEnabled);
    // Some (used) item is selected (checked) and every such item is valid.
    bool IsAllSelectedItemValid(bool aOnlyUsed) const;
    bool IsAllCheckedItemValid(bool aOnlyUsed) const;

    // Bulk values (read-only items are left alone, except by SetAllParamValueOkSaved) ---------------------
    void SetAllParamValueToSavedValue(bool aWithUnit, bool aOnlyUsed);
    void SetAllParamValueToDefaultValue(bool aWithUnit, bool aOnlyUsed);
    void SetAllParamValueToLast(bool aOnlyUsed);
    // Every item marks its value and unit saved; windows call it after a successful transfer.
    void SetAllParamValueOkSaved(bool aOnlyUsed);
    // Some item is not valid (changed). With a holder that checks the firmware version, only items usable
    // and editable at that version count.
    bool IsAnyParamInvalid(bool aOnlyUsed) const;
    bool IsAnyParamValueChanged(bool aOnlyUsed) const;
    // Stores the flag in the collection and in every item, without notification.
    void SetAllAutoValueConvertEnabledByUnitCode(bool aAutoValueConvertEnabled, bool aOnlyUsed);
    bool GetValid() const;

    // Components and dependences -----------------------------------------------------------------------------
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const { return FMyUnitCodeToUnitConverter.Get(); }
    // A differing table is stored and given to every item in one update.
    void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);
    THARTValueConverter* GetValueConverterComp() const { return FMyValueConverter; }
    // A differing converter is stored and given to every item in one update; when it is freed, every
    // item loses it.
    void SetValueConverterComp(THARTValueConverter* Value);
    // Gives the collection's unit table and converter to every item again (after items were copied in).
    void GiveComponentsToItems();
    bool GetAutoValueConvertByUnitCodeEnabled() const { return FAutoValueConvertEnabled; }
    // Stores the flag and gives it to every item.
    void SetAutoValueConvertByUnitCodeEnabled(bool Value) { SetAllAutoValueConvertEnabledByUnitCode(Value, false); }
    void ReBuildAllItemsDepencenceSettings();
    void ReRefreshAllParamsValuesFromDepencence();

    // Flags and time stamps ----------------------------------------------------------------------------------
    bool GetEnabled() const { return FEnabled; }
    // A differing value is stored; OnEnabledStateChanged of the links, then the event.
    void SetEnabled(bool Value);
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    TTimeStampModeType GetLastChangedTimeMode() const { return FTimeStampMode; }
    void SetLastChangedTimeMode(TTimeStampModeType Value) { FTimeStampMode = Value; }
    bool GetModified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TDateTime GetLastChanged() const { return FChangedTimeStamp; }
    TDateTime GetLastValuesChanged() const { return FValueChangedTimeStamp; }

    // Links and events -------------------------------------------------------------------------------------
    void RegisterLink(TParameterItemsPHV3EventLink* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TParameterItemsPHV3EventLink* aEventLink) { FEventLinks.Unregister(aEventLink); }
    // An item of the collection became selected: OnItemSelected of the links, then the event.
    virtual void ItemSelected(TBaseParamItem* aItem);
    // The holder's access-level and firmware-version notifications, to the links.
    void FireUserSecurityLevelChanged();
    void FireVersionCInfoChanged();

    TNotifyEvent OnChanged;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnEnabledStateChanged;
    TParamItemsItemEvent OnItemChanged;
    TParamItemsItemEvent OnItemAdd;
    TParamItemsItemEvent OnItemDel;
    TParamItemsItemEvent OnItemSelected;

    // XML of the parameter table document --------------------------------------------------------------------
    // Appends the "Item" element of a parameter item (attributes, then its limits, version limits,
    // dependences and value-name lists) under aParent; false when a part could not be written (the
    // element is then removed again).
    bool AddParamItemToXMLNode(const TBaseParamItem* aItem, TXmlNode aParent) const;
    // Reads one parameter "Item" element and adds the item (placed in its device parameter); false for
    // another element, a missing or malformed attribute or child, or an ID or number clash. A value
    // outside the element's limits is kept and the item marked not valid.
    bool GetParamItemFromXMLNode(const TXmlNode& aNode);
    // Appends the "Item" element of a device parameter under aParent.
    bool AddRealParamItemToXMLNode(const TRealParamItem* aItem, TXmlNode aParent) const;
    // Reads one device parameter "Item": the parameter of that number (added when missing) takes its
    // caption, description, status text and index. False when PID or Type is missing or malformed.
    bool GetRealParamItemFromXMLNode(const TXmlNode& aNode);

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    class TConverterWatch;
    void StampItemChange(const TBaseParamItem* aItem);
    bool NumberClashes(int32_t aParamNumberID, TParamSegmentedType aSegmentType) const;
    // Whether an item takes part in IsAnyParamInvalid / IsAnyParamValueChanged.
    bool CountsForChecks(const TBaseParamItem* aItem, bool aOnlyUsed) const;
    // Runs aDo for every (used) item inside one update of the collection.
    template <class F> void ForEachItem(bool aOnlyUsed, F&& aDo);
    // The same for the enabled items of the groups (every item for an empty set).
    template <class F>
    void ForEachItemOfGroups(TParamItemGroupTypes aGroupTypes, bool aOnlyUsed, bool IgnoreEnabled, F&& aDo);
    void ConverterFreed(TComponent* aConverter);

    int32_t FLastParamID = -1;
    TEventLinkList<TParameterItemsPHV3EventLink> FEventLinks;
    std::unique_ptr<TRealParamItems> FRealParamItems;
    TWeakRef<TCustomUnitCodeTableComp> FMyUnitCodeToUnitConverter;
    THARTValueConverter* FMyValueConverter = nullptr;
    std::unique_ptr<TComponent> FConverterWatch;
    bool FAutoValueConvertEnabled = false;
    bool FEnabled = true;
    bool FModified = false;
    TDateTime FChangedTimeStamp = 0;
    TDateTime FValueChangedTimeStamp = 0;
    TTimeStampModeType FTimeStampMode = TTimeStampModeType::tsmt_All;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    bool FDestroying = false;
};
