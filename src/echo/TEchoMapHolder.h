#pragma once
// The echo map the generic echo-map device engine reads from a device: echo points (distance, amplitude,
// units, the selected peak) and the device values shown beside the map (EchoMapParamInfos). The engine
// fills it; the echo-map window and frame draw it and save it (TEchomapSaveAndLoader).
//
// The holder owns its points and its device values. Observers register TEchomapEventsLink objects (called
// in registration order, before the holder's own event of the same kind) or set the events. While an update
// bracket is open, point changes, additions, insertions, deletions and OnChanged are held back and the
// outermost EndUpdate reports one OnChanged (and OnParamInfoChanged(-1) when device values changed). The
// device-value notification reaches the links only outside a bracket, the holder's own event always; the
// bracket, refresh-flag, enabled and selection notifications are always sent.
//
// Out-of-range positions and missing points are ignored (null, no action); adding to a full table gives
// null.

#include "echo/EchomapContainerItem.h"
#include "echo/TEchoMapParametersInfos.h"
#include "echo/TEchomapEventsLink.h"
#include "foundation/EventLinkList.h"
#include "platform/OwnedObject.h"
#include "platform/TComponent.h"
#include "platform/TXmlNode.h"

#include <QString>

#include <vector>

class TEchoMapHolder : public TComponent {
public:
    using TItem = EchomapContainer::TEchoMapItem;

    explicit TEchoMapHolder(TComponent* AOwner);
    // Deletes the points (each reports OnItemDel while the holder is still whole; no OnChanged).
    ~TEchoMapHolder() override;

    // From another holder, in one bracket: TableMaxSize, TableSize, every point by position, the time stamp
    // and Valid. Anything else goes to the inherited assignment (EConvertError).
    void Assign(TPersistent* Source) override;

    // A new point at the end, numbered by the point count, in the holder's unit mode; null when full.
    TItem* Add();
    // As Add, then moved to item_index when that lies inside the list; insert notification instead of add.
    TItem* Insert(int item_index);

    // Add or insert a point and set, inside its bracket, its number, peak, values, units and status; the
    // point is then valid. The overloads without aNoIndex number the point by the point count + 1, those
    // without unit texts pass empty texts, those without codes pass 0. Null when the table is full.
    TItem* AddNewItem(int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
        uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode,
        const QString& aStatus);
    TItem* AddNewItem(int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr, uint8_t aDistUnitCode,
        float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode, const QString& aStatus);
    TItem* AddNewItem(int32_t aIndexSPeak, float aDistValue, uint8_t aDistUnitCode, float aAmplValue,
        uint8_t aAmplUnitCode, const QString& aStatus);
    TItem* AddNewItem(int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr, float aAmplValue,
        const QString& aAmplUnitStr, const QString& aStatus);
    TItem* InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
        const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
        uint8_t aAmplUnitCode, const QString& aStatus);
    TItem* InsertNewItem(int aIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
        uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode,
        const QString& aStatus);
    TItem* InsertNewItem(int aIndex, int32_t aIndexSPeak, float aDistValue, uint8_t aDistUnitCode, float aAmplValue,
        uint8_t aAmplUnitCode, const QString& aStatus);
    TItem* InsertNewItem(int aIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
        float aAmplValue, const QString& aAmplUnitStr, const QString& aStatus);
    // The same on the point at aIndex; null when there is none.
    TItem* UpdateItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
        uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode,
        const QString& aStatus);
    TItem* UpdateItem(int aIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
        uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode,
        const QString& aStatus);
    TItem* UpdateItem(int aIndex, int32_t aIndexSPeak, float aDistValue, uint8_t aDistUnitCode, float aAmplValue,
        uint8_t aAmplUnitCode, const QString& aStatus);
    TItem* UpdateItem(int aIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr, float aAmplValue,
        const QString& aAmplUnitStr, const QString& aStatus);
    bool AddNewItemIsSuccess(int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr, uint8_t aDistUnitCode,
        float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode, const QString& aStatus)
    {
        return AddNewItem(aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue, aAmplUnitStr, aAmplUnitCode,
                   aStatus)
            != nullptr;
    }
    bool InsertNewItemIsSuccess(int aIndex, int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
        uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode,
        const QString& aStatus)
    {
        return InsertNewItem(aIndex, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue, aAmplUnitStr,
                   aAmplUnitCode, aStatus)
            != nullptr;
    }

    void DelItem(int item_index);
    // Deletes every point from the front, then reports OnChanged.
    void DelAllItems();
    void DelAllSelectedItems();
    // Deletes the points that hold no value.
    void DelEmptyItems();
    void ClearAllSelectedItemsValue();
    void ClearAllItemsValue();
    // Moves a point towards the front / the end by the steps, stopping at the ends; a real move reports
    // OnChanged. The overloads taking a number use FoundItem.
    void MoveItemUp(TItem* WhichItem, int StepUp);
    void MoveItemDown(TItem* WhichItem, int StepDown);
    void MoveItemUp(int32_t ItemNoIndex, int StepUp) { MoveItemUp(FoundItem(ItemNoIndex), StepUp); }
    void MoveItemDown(int32_t ItemNoIndex, int StepDown) { MoveItemDown(FoundItem(ItemNoIndex), StepDown); }
    // The first point with that number, or null.
    TItem* FoundItem(int32_t ItemNoIndex) const;
    void SelectAll();
    void DeSelectAll();
    void SelectInvert();

    TItem* GetItem(int item_index) const;
    // Assigns item into the point at item_index; nothing outside the list.
    void SetItem(int item_index, TItem* item);
    int IndexOf(const TItem* item) const;
    TItem* GetFirstItem() const { return GetItem(0); }
    TItem* GetLastItem() const { return GetItem(GetTableSize() - 1); }
    int ValidItemCount() const;

    // The first point that is the selected peak, its position or its number (-1 when none).
    TItem* GetSelectedPeakItem() const;
    int32_t GetSelectedPeakIndex() const;
    int32_t GetSelectedPeakNoIndex() const;

    int GetTableSize() const { return static_cast<int>(FItems.size()); }
    // Deletes points from the end or adds points at the end in one bracket; ignored for a negative or
    // unchanged size and for one the maximum does not allow.
    void SetTableSize(int Value);
    int GetTableMaxSize() const { return FTableMaxSize; }
    // Negative: unlimited; 0: always full; n: at most n points (a larger table is cut to n).
    void SetTableMaxSize(int Value);
    bool TableIsFull() const;
    bool TableIsEmpty() const { return FItems.empty(); }
    bool UpdateInProgress() const { return FUpdateCount > 0; }

    bool GetEnabled() const { return FEnabled; }
    // A change goes to every link's OnEnabledStateChanged.
    void SetEnabled(bool Value);
    bool GetAutoUnitDimByUnitCode() const { return FAutoUnitByUnitCodeOn; }
    // A change switches every point in one bracket.
    void SetAutoUnitDimByUnitCode(bool Value);
    bool GetValid() const { return FValid; }
    void SetValidState(bool aValid) { FValid = aValid; }
    TDateTime GetLastChanged() const { return FChangedTimeStamp; }
    TEchoMapParametersInfos* GetEchoMapParamInfos() const { return FEchoMapParametersInfos.get(); }

    bool GetRefreshFlag() const { return FRefreshFlag; }
    // A change of the flag reports OnRefreshFlagChanged; then OnSetRefreshFlag / OnClearRefreshFlag always.
    void SetRefreshFlag();
    void ClearRefreshFlag();

    // The map element: Node gets Record_Number (valid points), the units of the first point, Selected_Peak
    // (the peak's number) and an Item (ID, Distance_Value, Amplitude_Value) per valid point. False, writing
    // nothing, without a node or a valid point.
    bool GetValuesInXmlNode(TXmlNode aXmlRootItem);
    // Replaces all points by those of a map element; Selected_Peak names the peak by its ID and marks that
    // point's position. Every Item is read first; a node whose header or any
    // Item does not read, whose Item count differs from Record_Number, or whose points the table cannot
    // take, gives false and changes nothing.
    bool LoadValuesFromXmlNode(const TXmlNode& aXmlRootItem);

    void RegisterLink(TEchomapEventsLink* Item) { FEventLinks.Register(Item); }
    void UnRegisterLink(TEchomapEventsLink* Item) { FEventLinks.Unregister(Item); }
    void BeginUpdate();
    void EndUpdate();

    void SetOnItemChanged(TEchoMapItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    void SetOnItemAdd(TEchoMapItemChangedEvent Value) { FOnItemAdd = std::move(Value); }
    void SetOnItemInsert(TEchoMapItemChangedEvent Value) { FOnItemInsert = std::move(Value); }
    void SetOnItemDel(TEchoMapItemDelEvent Value) { FOnItemDel = std::move(Value); }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    void SetOnParamInfoChanged(TEchoMapParamInfoChangedEvent Value) { FOnParamInfoChanged = std::move(Value); }
    void SetOnSetRefreshFlag(TNotifyEvent Value) { FOnSetRefreshFlag = std::move(Value); }
    void SetOnClearRefreshFlag(TNotifyEvent Value) { FOnClearRefreshFlag = std::move(Value); }
    void SetOnRefreshFlagChanged(TEchoMapRefreshFlagChangedEvent Value) { FOnRefreshFlagChanged = std::move(Value); }
    void SetOnSaveStart(TNotifyEvent Value) { FOnSaveStart = std::move(Value); }
    void SetOnSaveProgress(TEchoMapItemsProgressEvent Value) { FOnSaveProgress = std::move(Value); }
    void SetOnSaveComplete(TEchoMapLoadSavedCompleteEvent Value) { FOnSaveComplete = std::move(Value); }
    void SetOnLoadStart(TNotifyEvent Value) { FOnLoadStart = std::move(Value); }
    void SetOnLoadProgress(TEchoMapItemsProgressEvent Value) { FOnLoadProgress = std::move(Value); }
    void SetOnLoadComplete(TEchoMapLoadSavedCompleteEvent Value) { FOnLoadComplete = std::move(Value); }

private:
    friend class EchomapContainer::TEchoMapItem;
    friend class TEchoMapParametersInfos;
    // Point side: joining, leaving, moving, changes.
    void AttachItem(TItem* item);
    void DetachItem(TItem* item);
    bool MoveItem(TItem* item, int NewIndex);
    void ItemChanged(TItem* item, EchomapContainer::TEchoMapItemChange Kind);
    void ItemSelected(TItem* item);
    void ParamInfoChanged(int32_t ParamID);
    void TableChanged();
    void NotifyItemAdded(TItem* item, bool Inserted);
    void SetRefreshFlagState(bool Value);
    static void FillItem(TItem* item, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
        const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
        uint8_t aAmplUnitCode, const QString& aStatus);
    int32_t WriteXmlItems(TXmlNode aXmlRootItem, int32_t Valid);
    // Visits a copy of the point list: a visit may delete points.
    template <class Visit> void ForEachItem(Visit&& visit)
    {
        const std::vector<TItem*> items = FItems;
        for (TItem* item : items)
            visit(item);
    }

    int32_t FUpdateCount = 0;
    bool FChanged = false;
    std::vector<TItem*> FItems;
    TEventLinkList<TEchomapEventsLink> FEventLinks;
    int32_t FTableMaxSize = -1;
    TDateTime FChangedTimeStamp = 0;
    bool FValid = false;
    bool FEnabled = true;
    bool FAutoUnitByUnitCodeOn = false;
    TOwnedObject<TEchoMapParametersInfos> FEchoMapParametersInfos;
    bool FEchoMapParametersInfoChanged = false;
    // Insert makes its point without the add notification.
    bool FInserting = false;
    TEchoMapItemChangedEvent FOnItemChanged;
    TEchoMapItemChangedEvent FOnItemAdd;
    TEchoMapItemChangedEvent FOnItemInsert;
    TEchoMapItemDelEvent FOnItemDel;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TEchoMapParamInfoChangedEvent FOnParamInfoChanged;
    bool FRefreshFlag = false;
    TNotifyEvent FOnSetRefreshFlag;
    TNotifyEvent FOnClearRefreshFlag;
    TEchoMapRefreshFlagChangedEvent FOnRefreshFlagChanged;
    TNotifyEvent FOnSaveStart;
    TEchoMapItemsProgressEvent FOnSaveProgress;
    TEchoMapLoadSavedCompleteEvent FOnSaveComplete;
    TNotifyEvent FOnLoadStart;
    TEchoMapItemsProgressEvent FOnLoadProgress;
    TEchoMapLoadSavedCompleteEvent FOnLoadComplete;
};
