#pragma once
// The echo map the generic echo-map device engine reads from a device: echo points (distance, amplitude,
// units, the selected peak) and the device values shown beside the map (EchoMapParamInfos). The engine
// fills it; the echo-map window and frame draw it and save it (TEchomapSaveAndLoader).
//
// The point list, its notifications, update bracket and size limit are those of TRowTableHolder: the
// holder owns its points (and its device values) and hands them out as observing pointers. Observers
// register TEchomapEventsLink objects (called in registration order, before the holder's own event of the
// same kind) or set the events. The outermost EndUpdate also reports OnParamInfoChanged(-1) when device
// values changed inside the bracket. The device-value notification reaches the links only outside a
// bracket, the holder's own event always; the bracket, refresh-flag, enabled and selection notifications
// are always sent.

#include "echo/EchomapContainer/TEchoMapItem.h"
#include "echo/TEchoMapParametersInfos.h"
#include "echo/TEchomapEventsLink.h"
#include "foundation/TRowTableHolder.h"
#include "platform/OwnedObject.h"
#include "platform/TXmlNode.h"

#include <QString>

#include <vector>

class TEchoMapHolder : public TRowTableHolder<EchomapContainer::TEchoMapItem, TEchomapEventsLink> {
public:
    using TItem = EchomapContainer::TEchoMapItem;

    explicit TEchoMapHolder(TComponent* AOwner);
    // Deletes the points (each reports OnItemDel while the holder is still whole; no OnChanged).
    ~TEchoMapHolder() override;

    // From another holder, in one bracket: TableMaxSize, TableSize, every point by position, the time stamp
    // and Valid. Anything else goes to the inherited assignment (EConvertError).
    void Assign(TPersistent* Source) override;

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

    // The first point that is the selected peak, its position or its number (-1 when none).
    TItem* GetSelectedPeakItem() const;
    int32_t GetSelectedPeakIndex() const;
    int32_t GetSelectedPeakNoIndex() const;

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

    void SetOnParamInfoChanged(TEchoMapParamInfoChangedEvent Value) { FOnParamInfoChanged = std::move(Value); }
    void SetOnSetRefreshFlag(TNotifyEvent Value) { FOnSetRefreshFlag = std::move(Value); }
    void SetOnClearRefreshFlag(TNotifyEvent Value) { FOnClearRefreshFlag = std::move(Value); }
    void SetOnRefreshFlagChanged(TEchoMapRefreshFlagChangedEvent Value) { FOnRefreshFlagChanged = std::move(Value); }

protected:
    void RowJoined(TItem* item) override;
    void RowLeft(TItem* item) override;
    bool RowHoldsValue(const TItem* item) const override { return item->GetValueValidOk(); }
    void ClearRowValue(TItem* item) override { item->ResetValues(); }
    void UpdateOpened() override { FEchoMapParametersInfoChanged = false; }
    // After the rows' OnChanged, the device values' OnParamInfoChanged(-1) when they changed in the bracket.
    void UpdateClosed(bool RowsChanged) override;

private:
    friend class EchomapContainer::TEchoMapItem;
    friend class TEchoMapParametersInfos;
    // Point side: changes.
    void ItemChanged(TItem* item, EchomapContainer::TEchoMapItemChange Kind);
    void ParamInfoChanged(int32_t ParamID);
    void SetRefreshFlagState(bool Value);
    static void FillItem(TItem* item, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
        const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
        uint8_t aAmplUnitCode, const QString& aStatus);
    int32_t WriteXmlItems(TXmlNode aXmlRootItem, int32_t Valid);

    TOwnedObject<TEchoMapParametersInfos> FEchoMapParametersInfos;
    bool FEchoMapParametersInfoChanged = false;
    TEchoMapParamInfoChangedEvent FOnParamInfoChanged;
    bool FRefreshFlag = false;
    TNotifyEvent FOnSetRefreshFlag;
    TNotifyEvent FOnClearRefreshFlag;
    TEchoMapRefreshFlagChangedEvent FOnRefreshFlagChanged;
};
