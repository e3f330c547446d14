#pragma once
// What an echo-map curve (TEchoMapItems) and a threshold map (TThresholdMapItems) share: an ordered list of
// points (TEchoCurvePoint descendants) with the units of the whole curve, the sample geometry the device
// reports, a refresh flag, a modified flag and the notifications of both lists.
//
// Units: the text setters are ignored while AutoUnitDimByUnitCode is on, otherwise they store the text and
// pass it to every point; the code setters store the code (no change test), take the table's text as the
// curve's text when the switch is on, a table is attached and the curve has no points, and pass the code to
// every point. The unit getters give the first point's unit (and keep it as the curve's own) while the curve
// has points.
//
// A new point (Add, Insert) takes the curve's unit texts and codes, then the curve's automatic-unit switch,
// and then the curve's unit-code table becomes the table all points share.
//
// Notifications, links in registration order first, then the list's own event, each only when set:
// - a point changed: OnItemChanged(point), then the change of the curve, then Modified is set;
// - a change of the curve as a whole: OnChanged, at once outside an update bracket, else once at the end of
//   the outermost bracket (before OnEndUpdate);
// - a point added: the links' OnItemAdd(point), then the list's own OnItemChanged(point) (the list has no
//   own OnItemAdd), then the change of the curve;
// - a point leaving the curve (deleted, cleared, freed): OnItemDel(point) while the point is still whole; a
//   point removed by Delete is reported once more just before, while it is still in the list;
// - the outermost BeginUpdate and EndUpdate: OnBeginUpdate and OnEndUpdate; Enabled changed:
//   OnEnabledStateChanged; SetRefreshFlag and ClearRefreshFlag: OnRefreshFlagChanged when the flag changed,
//   then OnSetRefreshFlag or OnClearRefreshFlag in every case.
// Every collection notification sets Modified; only a write of the property clears it. The geometry
// properties store a different value and tell nobody. Freeing the curve reports each point through
// OnItemDel and nothing else.

#include "echo/EchoFloat.h"
#include "echo/TEchoCurvePoint.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "foundation/WeakRef.h"
#include "platform/UpdateBracket.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

// A number no earlier call gave, in the whole process (from 1 on): the data generation of every curve is
// taken from it, so no two states of any two curves ever share one.
inline uint64_t NextEchoCurveDataGeneration()
{
    static std::atomic<uint64_t> last { 0 };
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class TItem, class TLink, class TKey> class TEchoCurveItems : public TBaseItems {
public:
    using TItemEvent = std::function<void(TObject* Sender, TItem* Item)>;
    using TRefreshFlagChangedEvent = std::function<void(TObject* Sender, bool RefreshFlagState)>;

    explicit TEchoCurveItems(TPersistent* AOwner)
        : TBaseItems(AOwner, ItemClassOf<TItem>)
    {
    }
    ~TEchoCurveItems() override { FreeAllItemsReportingDeletion(); }

    TItem* GetItem(int aIndex) const { return static_cast<TItem*>(TBaseItems::GetItem(aIndex)); }
    // The point at aIndex without GetItem's type check (raises EListError outside the curve): for reading
    // every point of a long curve. The curve makes its points with its own item class, so each is a TItem.
    const TItem& Point(int aIndex) const { return *static_cast<const TItem*>(TCollection::GetItem(aIndex)); }
    // Assigns aValue into the point at aIndex; nothing for an index outside the curve.
    void SetItem(int aIndex, TItem* aValue) { TBaseItems::SetItem(aIndex, aValue); }
    TItem* FirstItem() const { return GetItem(0); }
    TItem* LastItem() const { return GetItem(Count() - 1); }

    TItem* Add()
    {
        auto* item = static_cast<TItem*>(TBaseItems::Add());
        PrepareNewPoint(item);
        return item;
    }
    // A new point moved to aIndex (an index outside the curve puts it at the nearest end).
    TItem* Insert(int aIndex)
    {
        auto* item = static_cast<TItem*>(TBaseItems::Insert(aIndex));
        PrepareNewPoint(item);
        return item;
    }
    // Appends a point and assigns aOtherItem into it; false for null.
    bool AddFromOtherItem(TItem* aOtherItem)
    {
        if (!aOtherItem)
            return false;
        Add()->Assign(aOtherItem);
        return true;
    }
    // Reports the point through OnItemDel, then deletes it (which reports it again); false out of range.
    bool Delete(int aIndex);
    bool DelItem(int aIndex) { return Delete(aIndex); }
    // Deletes every point inside one update bracket.
    void DelAllItems()
    {
        InUpdate(*this, [&] {
            while (Count() > 0)
                Delete(0);
        });
    }
    // Moves the point aStepUp places towards the start (at most to the first place) or aStepDown places
    // towards the end; nothing for null, zero steps or no move.
    void MoveItemUp(TItem* aWhichItem, uint16_t aStepUp);
    void MoveItemDown(TItem* aWhichItem, uint16_t aStepDown);

    void RegisterLink(TLink* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TLink* aEventLink) { FEventLinks.Unregister(aEventLink); }

    // Units of the curve (see the top of this file).
    QString GetDistUnitStr() const;
    void SetDistUnitStr(const QString& Value) { StoreUnitStr(FDistValueDimStr, Value, &TItem::SetDistUnitStr); }
    uint8_t GetDistUnitCode() const;
    void SetDistUnitCode(uint8_t Value)
    {
        StoreUnitCode(FDistValueDimCode, FDistValueDimStr, Value, &TItem::SetDistUnitCode);
    }
    QString GetAmplUnitStr() const;
    void SetAmplUnitStr(const QString& Value) { StoreUnitStr(FAmplValueDimStr, Value, &TItem::SetAmplUnitStr); }
    uint8_t GetAmplUnitCode() const;
    void SetAmplUnitCode(uint8_t Value)
    {
        StoreUnitCode(FAmplValueDimCode, FAmplValueDimStr, Value, &TItem::SetAmplUnitCode);
    }
    void SetDistValueUnit(const QString& aDimStr, uint8_t aDimCode)
    {
        InUpdate(*this, [&] {
            SetDistUnitStr(aDimStr);
            SetDistUnitCode(aDimCode);
        });
    }
    void SetDistValueUnit(const QString& aDimStr) { SetDistUnitStr(aDimStr); }
    void SetDistValueUnit(uint8_t aDimCode) { SetDistUnitCode(aDimCode); }
    void SetAmplValueUnit(const QString& aDimStr, uint8_t aDimCode)
    {
        InUpdate(*this, [&] {
            SetAmplUnitStr(aDimStr);
            SetAmplUnitCode(aDimCode);
        });
    }
    void SetAmplValueUnit(const QString& aDimStr) { SetAmplUnitStr(aDimStr); }
    void SetAmplValueUnit(uint8_t aDimCode) { SetAmplUnitCode(aDimCode); }
    void SetDistAndAmplUnit(
        const QString& dist_aDimStr, uint8_t dist_aDimCode, const QString& ampl_aDimStr, uint8_t ampl_aDimCode)
    {
        InUpdate(*this, [&] {
            SetDistValueUnit(dist_aDimStr, dist_aDimCode);
            SetAmplValueUnit(ampl_aDimStr, ampl_aDimCode);
        });
    }
    void SetDistAndAmplUnit(const QString& dist_aDimStr, const QString& ampl_aDimStr)
    {
        InUpdate(*this, [&] {
            SetDistUnitStr(dist_aDimStr);
            SetAmplUnitStr(ampl_aDimStr);
        });
    }
    void SetDistAndAmplUnit(uint8_t dist_aDimCode, uint8_t ampl_aDimCode)
    {
        InUpdate(*this, [&] {
            SetDistUnitCode(dist_aDimCode);
            SetAmplUnitCode(ampl_aDimCode);
        });
    }

    // New points with their values; each sets, inside one bracket of the point, distance, its text and code,
    // amplitude, its text and code (and ADValue where given) and switches the point's value-ok state on.
    TItem* AddNewItem(double aDistValue, uint8_t aDistValueUnitCode, double aAmplValue, uint8_t aAmplValueUnitCode)
    {
        return SetNewPoint(
            Add(), aDistValue, QString(), aDistValueUnitCode, aAmplValue, QString(), aAmplValueUnitCode, 0);
    }
    TItem* AddNewItem(
        double aDistValue, const QString& aDistValueUnitStr, double aAmplValue, const QString& aAmplValueUnitStr)
    {
        return SetNewPoint(Add(), aDistValue, aDistValueUnitStr, 0, aAmplValue, aAmplValueUnitStr, 0, 0);
    }
    // With the curve's units.
    TItem* AddNewItem(double aDistValue, double aAmplValue)
    {
        return SetNewPointInCurveUnits(Add(), 0, aDistValue, aAmplValue);
    }
    TItem* InsertNewItem(int aIndex, double aDistValue, double aAmplValue)
    {
        return SetNewPointInCurveUnits(Insert(aIndex), 0, aDistValue, aAmplValue);
    }
    TItem* InsertNewItem(int aIndex, uint16_t aADValue, double aDistValue, double aAmplValue)
    {
        return SetNewPointInCurveUnits(Insert(aIndex), aADValue, aDistValue, aAmplValue);
    }

    // Writes the values into the point at aIndex as the AddNewItem forms do, ADValue untouched; false when
    // there is no such point.
    bool UpdateItem(int aIndex, double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode,
        double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode)
    {
        return SetPointValues(GetItem(aIndex), aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
            aAmplValueUnitStr, aAmplValueUnitCode, std::nullopt);
    }
    bool UpdateItem(
        int aIndex, double aDistValue, uint8_t aDistValueUnitCode, double aAmplValue, uint8_t aAmplValueUnitCode)
    {
        return UpdateItem(aIndex, aDistValue, QString(), aDistValueUnitCode, aAmplValue, QString(), aAmplValueUnitCode);
    }
    bool UpdateItem(int aIndex, double aDistValue, const QString& aDistValueUnitStr, double aAmplValue,
        const QString& aAmplValueUnitStr)
    {
        return UpdateItem(aIndex, aDistValue, aDistValueUnitStr, 0, aAmplValue, aAmplValueUnitStr, 0);
    }
    bool UpdateItem(int aIndex, double aDistValue, double aAmplValue)
    {
        return UpdateItem(
            aIndex, aDistValue, GetDistUnitStr(), GetDistUnitCode(), aAmplValue, GetAmplUnitStr(), GetAmplUnitCode());
    }

    bool GetRefreshFlag() const { return FRefreshFlag; }
    void SetRefreshFlag() { ChangeRefreshFlag(true); }
    void ClearRefreshFlag() { ChangeRefreshFlag(false); }

    // The distance of the point at IndexOfSampleAtZeroDistance; -1.0 when that index names no point.
    double GetSampleAtZeroDistance() const
    {
        const TItem* item = GetItem(FIndexOfSampleAtZeroDistance);
        return item ? item->GetDistValue() : -1.0;
    }
    // The first point with the smallest (largest) key; ties keep the earlier point, a NaN on either side of a
    // comparison replaces the candidate. Null for an empty curve; the first point for an unknown key.
    TItem* GetMinItemBy(TKey aWhichValue) const { return FindExtreme(aWhichValue, true); }
    TItem* GetMaxItemBy(TKey aWhichValue) const { return FindExtreme(aWhichValue, false); }

    // Sample geometry: stored on change, nobody is told.
    double GetSampleTimeInUSec() const { return FSampleTimeInUSec; }
    void SetSampleTimeInUSec(double Value) { StoreQuietFloat(FSampleTimeInUSec, Value); }
    double GetOneSampleDistanceValue() const { return FOneSampleDistanceValue; }
    void SetOneSampleDistanceValue(double Value) { StoreQuietFloat(FOneSampleDistanceValue, Value); }
    uint8_t GetOneSampleDistanceValueUnitCode() const { return FOneSampleDistanceValueUnitCode; }
    void SetOneSampleDistanceValueUnitCode(uint8_t Value) { FOneSampleDistanceValueUnitCode = Value; }
    bool GetOneSampleDistValid() const { return FOneSampleDistValid; }
    void SetOneSampleDistValid(bool Value) { FOneSampleDistValid = Value; }
    int32_t GetIndexOfSampleAtZeroDistance() const { return FIndexOfSampleAtZeroDistance; }
    void SetIndexOfSampleAtZeroDistance(int32_t Value) { FIndexOfSampleAtZeroDistance = Value; }

    // Moves on with every change of the points: one added, removed or moved, a value, unit or flag of one
    // changed (each change reaches Update or Notify, also inside an update bracket). Never 0 and never the
    // same for two states of any curves: a reader that keeps what it derived from the points together with
    // the generation it read them at knows them unchanged while the generation stays.
    uint64_t GetDataGeneration() const { return FDataGeneration; }

    bool GetModified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    bool GetUplDwlChecked() const { return FUplDwlChecked; }
    void SetUplDwlChecked(bool Value) { StoreAndReportCurveChange(FUplDwlChecked, Value); }
    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    bool GetAutoUnitDimByUnitCode() const { return FAutoUnitByUnitCodeOn; }
    // Stores a change and passes the switch to every point inside one update bracket.
    void SetAutoUnitDimByUnitCode(bool Value);
    // The curve's unit-code table (not owned; null once freed).
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const { return FUnitCodeToUnitStrConverter.Get(); }
    // Stores a change and writes it through every point, so into the table all points share.
    void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);

    const TItemEvent& GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TItemEvent Value) { FOnItemChanged = std::move(Value); }
    const TItemEvent& GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TItemEvent Value) { FOnItemDel = std::move(Value); }
    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& GetOnEnabledStateChanged() const { return FOnEnabledStateChanged; }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { FOnEnabledStateChanged = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    const TNotifyEvent& GetOnSetRefreshFlag() const { return FOnSetRefreshFlag; }
    void SetOnSetRefreshFlag(TNotifyEvent Value) { FOnSetRefreshFlag = std::move(Value); }
    const TNotifyEvent& GetOnClearRefreshFlag() const { return FOnClearRefreshFlag; }
    void SetOnClearRefreshFlag(TNotifyEvent Value) { FOnClearRefreshFlag = std::move(Value); }
    const TRefreshFlagChangedEvent& GetOnRefreshFlagChanged() const { return FOnRefreshFlagChanged; }
    void SetOnRefreshFlagChanged(TRefreshFlagChangedEvent Value) { FOnRefreshFlagChanged = std::move(Value); }

protected:
    // Gives a new point the curve's unit texts and codes, inside one bracket of the point.
    virtual bool ApplyUnitsToItem(TItem* Item);

    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

    // Frees every point, each reported through OnItemDel and nothing else; subclass destructors call it
    // first, so that handlers still meet a whole curve.
    void FreeAllItemsReportingDeletion();
    // The curve settings Assign copies as plain values: the automatic-unit switch, the units as the source
    // reads them and the five geometry values.
    void CopyUnitsAndGeometryFrom(const TEchoCurveItems& Source);
    // Writes the values into Item inside one bracket of it; false for null.
    bool SetPointValues(TItem* Item, double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode,
        double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        std::optional<uint16_t> aADValue);
    TItem* SetNewPoint(TItem* Item, double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode,
        double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, uint16_t aADValue)
    {
        SetPointValues(Item, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue, aAmplValueUnitStr,
            aAmplValueUnitCode, aADValue);
        return Item;
    }
    TItem* SetNewPointInCurveUnits(TItem* Item, uint16_t aADValue, double aDistValue, double aAmplValue)
    {
        return SetNewPoint(Item, aDistValue, GetDistUnitStr(), GetDistUnitCode(), aAmplValue, GetAmplUnitStr(),
            GetAmplUnitCode(), aADValue);
    }
    // Stores a different value and reports a change of the curve as a whole.
    template <class T> void StoreAndReportCurveChange(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    // Plain stores of the fields Assign copies.
    void CopyPlainFlags(bool aUplDwlChecked, bool aEnabled)
    {
        FUplDwlChecked = aUplDwlChecked;
        FEnabled = aEnabled;
    }

    TEventLinkList<TLink> FEventLinks;

private:
    void PrepareNewPoint(TItem* Item);
    void StoreUnitStr(QString& Field, const QString& Value, void (TEchoCurvePoint::*Setter)(const QString&));
    void StoreUnitCode(uint8_t& CodeField, QString& TextField, uint8_t Value, void (TEchoCurvePoint::*Setter)(uint8_t));
    static void StoreQuietFloat(double& Field, double Value)
    {
        if (FloatDiffers(Field, Value))
            Field = Value;
    }
    void ChangeRefreshFlag(bool Value);
    TItem* FindExtreme(TKey aWhichValue, bool Smallest) const;

    uint64_t FDataGeneration = NextEchoCurveDataGeneration();
    bool FDestroying = false;
    bool FUplDwlChecked = true;
    bool FEnabled = true;
    bool FModified = false;
    bool FAutoUnitByUnitCodeOn = false;
    // The read routines keep the first point's units here.
    mutable QString FDistValueDimStr;
    mutable uint8_t FDistValueDimCode = 0;
    mutable QString FAmplValueDimStr = QStringLiteral("dB");
    mutable uint8_t FAmplValueDimCode = 244;
    double FSampleTimeInUSec = 0;
    double FOneSampleDistanceValue = 1.0;
    uint8_t FOneSampleDistanceValueUnitCode = 0;
    bool FOneSampleDistValid = false;
    int32_t FIndexOfSampleAtZeroDistance = -1;
    bool FRefreshFlag = false;
    TWeakRef<TCustomUnitCodeTableComp> FUnitCodeToUnitStrConverter;
    TItemEvent FOnItemChanged;
    TItemEvent FOnItemDel;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnEnabledStateChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TNotifyEvent FOnSetRefreshFlag;
    TNotifyEvent FOnClearRefreshFlag;
    TRefreshFlagChangedEvent FOnRefreshFlagChanged;
};

// ---- points ----------------------------------------------------------------------------------------------

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::PrepareNewPoint(TItem* Item)
{
    ApplyUnitsToItem(Item);
    // The switch goes on with the table all points share at this moment; the curve's table follows.
    Item->SetAutoUnitStrByUnitCodeOn(FAutoUnitByUnitCodeOn);
    TBaseEchoMapItem::SetUnitCodeTableComp(GetUnitCodeTableComp());
}

template <class TItem, class TLink, class TKey> bool TEchoCurveItems<TItem, TLink, TKey>::ApplyUnitsToItem(TItem* Item)
{
    if (!Item)
        return false;
    InUpdate(*Item, [&] {
        Item->SetDistUnitStr(FDistValueDimStr);
        Item->SetDistUnitCode(FDistValueDimCode);
        Item->SetAmplUnitStr(FAmplValueDimStr);
        Item->SetAmplUnitCode(FAmplValueDimCode);
    });
    return true;
}

template <class TItem, class TLink, class TKey>
bool TEchoCurveItems<TItem, TLink, TKey>::SetPointValues(TItem* Item, double aDistValue,
    const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr,
    uint8_t aAmplValueUnitCode, std::optional<uint16_t> aADValue)
{
    if (!Item)
        return false;
    InUpdate(*Item, [&] {
        Item->SetDistValue(aDistValue);
        Item->SetDistUnitStr(aDistValueUnitStr);
        Item->SetDistUnitCode(aDistValueUnitCode);
        Item->SetAmplValue(aAmplValue);
        Item->SetAmplUnitStr(aAmplValueUnitStr);
        Item->SetAmplUnitCode(aAmplValueUnitCode);
        if (aADValue)
            Item->SetADValue(*aADValue);
        Item->SetValueOkValid(true);
    });
    return true;
}

template <class TItem, class TLink, class TKey> bool TEchoCurveItems<TItem, TLink, TKey>::Delete(int aIndex)
{
    TItem* item = GetItem(aIndex);
    if (!item)
        return false;
    FEventLinks.Fire(&TLink::GetOnItemDel, this, item);
    CallEvent(TItemEvent(FOnItemDel), this, item);
    // A handler that moved or deleted the point already settled it.
    if (GetItem(aIndex) != item)
        return false;
    return TBaseItems::Delete(aIndex);
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::MoveItemUp(TItem* aWhichItem, uint16_t aStepUp)
{
    if (!aWhichItem || aStepUp == 0)
        return;
    MoveItemTo(aWhichItem, std::max(aWhichItem->GetIndex() - static_cast<int>(aStepUp), 0));
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::MoveItemDown(TItem* aWhichItem, uint16_t aStepDown)
{
    if (!aWhichItem || aStepDown == 0)
        return;
    MoveItemTo(aWhichItem, std::min(aWhichItem->GetIndex() + static_cast<int>(aStepDown), Count() - 1));
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::FreeAllItemsReportingDeletion()
{
    FDestroying = true;
    while (Count() > 0)
        FreeObject(TCollection::GetItem(Count() - 1));
}

// ---- units -----------------------------------------------------------------------------------------------

template <class TItem, class TLink, class TKey> QString TEchoCurveItems<TItem, TLink, TKey>::GetDistUnitStr() const
{
    if (const TItem* first = FirstItem())
        FDistValueDimStr = first->GetDistUnitStr();
    return FDistValueDimStr;
}

template <class TItem, class TLink, class TKey> uint8_t TEchoCurveItems<TItem, TLink, TKey>::GetDistUnitCode() const
{
    if (const TItem* first = FirstItem())
        FDistValueDimCode = first->GetDistUnitCode();
    return FDistValueDimCode;
}

template <class TItem, class TLink, class TKey> QString TEchoCurveItems<TItem, TLink, TKey>::GetAmplUnitStr() const
{
    if (const TItem* first = FirstItem())
        FAmplValueDimStr = first->GetAmplUnitStr();
    return FAmplValueDimStr;
}

template <class TItem, class TLink, class TKey> uint8_t TEchoCurveItems<TItem, TLink, TKey>::GetAmplUnitCode() const
{
    if (const TItem* first = FirstItem())
        FAmplValueDimCode = first->GetAmplUnitCode();
    return FAmplValueDimCode;
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::StoreUnitStr(
    QString& Field, const QString& Value, void (TEchoCurvePoint::*Setter)(const QString&))
{
    if (FAutoUnitByUnitCodeOn)
        return;
    Field = Value;
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            (GetItem(i)->*Setter)(Value);
    });
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::StoreUnitCode(
    uint8_t& CodeField, QString& TextField, uint8_t Value, void (TEchoCurvePoint::*Setter)(uint8_t))
{
    CodeField = Value;
    InUpdate(*this, [&] {
        TCustomUnitCodeTableComp* table = GetUnitCodeTableComp();
        if (FAutoUnitByUnitCodeOn && table && Count() == 0)
            TextField = table->GetUnitStrByUnitCode(Value);
        for (int i = 0; i < Count(); ++i)
            (GetItem(i)->*Setter)(Value);
    });
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::SetAutoUnitDimByUnitCode(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    FAutoUnitByUnitCodeOn = Value;
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->SetAutoUnitStrByUnitCodeOn(Value);
    });
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    if (FUnitCodeToUnitStrConverter.Holds(Value))
        return;
    FUnitCodeToUnitStrConverter.Reset(Value);
    InUpdate(*this, [&] {
        // Written through the points: an empty curve leaves the shared table as it is.
        if (Count() > 0)
            TBaseEchoMapItem::SetUnitCodeTableComp(Value);
    });
}

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::CopyUnitsAndGeometryFrom(const TEchoCurveItems& Source)
{
    FAutoUnitByUnitCodeOn = Source.FAutoUnitByUnitCodeOn;
    FDistValueDimStr = Source.GetDistUnitStr();
    FDistValueDimCode = Source.GetDistUnitCode();
    FAmplValueDimStr = Source.GetAmplUnitStr();
    FAmplValueDimCode = Source.GetAmplUnitCode();
    FSampleTimeInUSec = Source.FSampleTimeInUSec;
    FOneSampleDistanceValue = Source.FOneSampleDistanceValue;
    FOneSampleDistanceValueUnitCode = Source.FOneSampleDistanceValueUnitCode;
    FOneSampleDistValid = Source.FOneSampleDistValid;
    FIndexOfSampleAtZeroDistance = Source.FIndexOfSampleAtZeroDistance;
}

// ---- flags and searches ----------------------------------------------------------------------------------

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    FEventLinks.Fire(&TLink::GetOnEnabledStateChanged, this);
    CallEvent(TNotifyEvent(FOnEnabledStateChanged), this);
}

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::ChangeRefreshFlag(bool Value)
{
    if (FRefreshFlag != Value) {
        FRefreshFlag = Value;
        FEventLinks.Fire(&TLink::GetOnRefreshFlagChanged, this, Value);
        CallEvent(TRefreshFlagChangedEvent(FOnRefreshFlagChanged), this, Value);
    }
    if (Value) {
        FEventLinks.Fire(&TLink::GetOnSetRefreshFlag, this);
        CallEvent(TNotifyEvent(FOnSetRefreshFlag), this);
    } else {
        FEventLinks.Fire(&TLink::GetOnClearRefreshFlag, this);
        CallEvent(TNotifyEvent(FOnClearRefreshFlag), this);
    }
}

template <class TItem, class TLink, class TKey>
TItem* TEchoCurveItems<TItem, TLink, TKey>::FindExtreme(TKey aWhichValue, bool Smallest) const
{
    TItem* best = FirstItem();
    if (!best)
        return nullptr;
    const int key = static_cast<int>(aWhichValue);
    if (key < 0 || key > 2)
        return best;
    // True when the point's key is strictly beyond the candidate's (a NaN on either side counts).
    auto beyond = [&](const TItem* point) {
        if (key == 0)
            return Smallest ? point->GetADValue() < best->GetADValue() : point->GetADValue() > best->GetADValue();
        const double a = key == 1 ? point->GetDistValue() : point->GetAmplValue();
        const double b = key == 1 ? best->GetDistValue() : best->GetAmplValue();
        if (std::isnan(a) || std::isnan(b))
            return true;
        return Smallest ? a < b : a > b;
    };
    for (int i = 0; i < Count(); ++i) {
        TItem* point = GetItem(i);
        if (point != best && beyond(point))
            best = point;
    }
    return best;
}

// ---- notifications ---------------------------------------------------------------------------------------

template <class TItem, class TLink, class TKey>
void TEchoCurveItems<TItem, TLink, TKey>::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    FDataGeneration = NextEchoCurveDataGeneration();
    FModified = true;
    auto* item = static_cast<TItem*>(Item);
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TLink::GetOnItemAdd, this, item);
        CallEvent(TItemEvent(FOnItemChanged), this, item);
    } else {
        FEventLinks.Fire(&TLink::GetOnItemDel, this, item);
        CallEvent(TItemEvent(FOnItemDel), this, item);
    }
}

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::Update(TCollectionItem* Item)
{
    if (FDestroying)
        return;
    FDataGeneration = NextEchoCurveDataGeneration();
    if (auto* item = dynamic_cast<TItem*>(Item)) {
        FEventLinks.Fire(&TLink::GetOnItemChanged, this, item);
        CallEvent(TItemEvent(FOnItemChanged), this, item);
    }
    TBaseItems::Update(Item);
    FModified = true;
}

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::DoBeginUpdate()
{
    FEventLinks.Fire(&TLink::GetOnBeginUpdate, this);
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::DoEndUpdate()
{
    FEventLinks.Fire(&TLink::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}

template <class TItem, class TLink, class TKey> void TEchoCurveItems<TItem, TLink, TKey>::DoChanged()
{
    if (UpdateInProgress() || FDestroying)
        return;
    FEventLinks.Fire(&TLink::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}
