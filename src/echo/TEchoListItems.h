#pragma once
// The echo list: the table of echoes (peaks) a transmitter reports for one measurement, one TEchoListItem
// row per echo. A device table (TBaseTableItems) with its size limits, events and links, plus the units of
// the whole list and a transfer mark.
//
// Units of the list: the text setters are ignored while AutoUnitDimByUnitCode is on, otherwise they store the
// text and pass it to every row; the code setters store the code (no change test), take the table's text as
// the list's text when the switch is on, a table is attached and the list has no rows, and pass the code to
// every row. The unit getters give the first row's unit (and keep it as the list's own) while the list has
// rows. Pair forms run in one update bracket of the list.
//
// The AddNewItem, InsertNewItem and UpdateItem forms set, inside one bracket of the row: row number,
// IndexSPeak, distance, distance text, distance code, amplitude, amplitude text, amplitude code, status, and
// then switch the row's value-ok state on. Forms without a row number give a new row the row count + 1 and
// leave an updated row's number as it is; forms without IndexSPeak give a new row -1 (no selected peak) and
// leave an updated row's as it is; forms without texts give empty texts, forms without codes code 0, forms
// without units the list's units.

#include "echo/TEchoListItem.h"
#include "foundation/TBaseTableItems.h"

#include <optional>

class TEchoListItems : public TBaseTableItems {
public:
    explicit TEchoListItems(TPersistent* AOwner);

    // From another TEchoListItems: the transfer mark and the units as the source reads them, then the
    // table's assignment (settings, limits and a copy of every row). Other sources go to the table.
    void Assign(TPersistent* Source) override;

    TEchoListItem* GetItem(int aItemIndex) const
    {
        return static_cast<TEchoListItem*>(TBaseTableItems::GetItem(aItemIndex));
    }
    void SetItem(int aItemIndex, TEchoListItem* aItem) { TBaseTableItems::SetItem(aItemIndex, aItem); }
    // A new last row with the table's automatic-unit switch, unit-code table and the next row number; null
    // when the table is full.
    TEchoListItem* Add() { return static_cast<TEchoListItem*>(TBaseTableItems::Add()); }
    // A new row at aIndex; no size limit applies.
    TEchoListItem* Insert(int aIndex) { return static_cast<TEchoListItem*>(TBaseTableItems::Insert(aIndex)); }
    bool AddFromOtherItem(TEchoListItem* aOtherItem) { return TBaseTableItems::AddFromOtherItem(aOtherItem); }
    TEchoListItem* FoundItem(int aItemNoIndex) const
    {
        return static_cast<TEchoListItem*>(TBaseTableItems::FoundItem(aItemNoIndex));
    }
    TEchoListItem* FirstItem() const { return GetItem(0); }
    TEchoListItem* LastItem() const { return GetItem(Count() - 1); }
    // Moves the row to aNewItemPoz; false for null, a position outside the list or no move.
    bool MoveItem(TEchoListItem* aWhichItem, int aNewItemPoz) { return MoveItemTo(aWhichItem, aNewItemPoz); }

    QString GetDistUnitStr() const;
    void SetDistUnitStr(const QString& Value);
    uint8_t GetDistUnitCode() const;
    void SetDistUnitCode(uint8_t Value);
    QString GetAmplUnitStr() const;
    void SetAmplUnitStr(const QString& Value);
    uint8_t GetAmplUnitCode() const;
    void SetAmplUnitCode(uint8_t Value);
    void SetDistValueUnit(const QString& dim_str, uint8_t dim_code);
    void SetDistValueUnit(const QString& dim_str) { SetDistUnitStr(dim_str); }
    void SetDistValueUnit(uint8_t dim_code) { SetDistUnitCode(dim_code); }
    void SetAmplValueUnit(const QString& dim_str, uint8_t dim_code);
    void SetAmplValueUnit(const QString& dim_str) { SetAmplUnitStr(dim_str); }
    void SetAmplValueUnit(uint8_t dim_code) { SetAmplUnitCode(dim_code); }
    void SetDistAndAmplUnit(
        const QString& dist_dim_str, uint8_t dist_dim_code, const QString& ampl_dim_str, uint8_t ampl_dim_code);
    void SetDistAndAmplUnit(const QString& dist_dim_str, const QString& ampl_dim_str);
    void SetDistAndAmplUnit(uint8_t dist_dim_code, uint8_t ampl_dim_code);

    bool GetUplDwlChecked() const { return FUplDwlChecked; }
    // A change is reported as a change of the list.
    void SetUplDwlChecked(bool Value);

    // New rows; null when the table is full (AddNewItem) or never (InsertNewItem).
    TEchoListItem* AddNewItem(int32_t aNoIndex, int32_t aIndexSPeak, double aDistValue,
        const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue,
        const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, const QString& aStatus);
    TEchoListItem* AddNewItem(int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
        uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        const QString& aStatus);
    TEchoListItem* AddNewItem(int32_t aIndexSPeak, double aDistValue, uint8_t aDistValueUnitCode, double aAmplValue,
        uint8_t aAmplValueUnitCode, const QString& aStatus);
    TEchoListItem* AddNewItem(int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
        double aAmplValue, const QString& aAmplValueUnitStr, const QString& aStatus);
    TEchoListItem* AddNewItem(double aDistValue, double aAmplValue, const QString& aStatus);

    TEchoListItem* InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, double aDistValue,
        const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue,
        const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, const QString& aStatus);
    TEchoListItem* InsertNewItem(int aIndex, int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
        uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        const QString& aStatus);
    TEchoListItem* InsertNewItem(int aIndex, int32_t aIndexSPeak, double aDistValue, uint8_t aDistValueUnitCode,
        double aAmplValue, uint8_t aAmplValueUnitCode, const QString& aStatus);
    TEchoListItem* InsertNewItem(int aIndex, int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
        double aAmplValue, const QString& aAmplValueUnitStr, const QString& aStatus);
    TEchoListItem* InsertNewItem(int aIndex, double aDistValue, double aAmplValue, const QString& aStatus);

    // False when there is no row at aIndex.
    bool UpdateItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, double aDistValue,
        const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue,
        const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, const QString& aStatus);
    bool UpdateItem(int aIndex, int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
        uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        const QString& aStatus);
    bool UpdateItem(int aIndex, int32_t aIndexSPeak, double aDistValue, uint8_t aDistValueUnitCode, double aAmplValue,
        uint8_t aAmplValueUnitCode, const QString& aStatus);
    bool UpdateItem(int aIndex, int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
        double aAmplValue, const QString& aAmplValueUnitStr, const QString& aStatus);
    bool UpdateItem(int aIndex, double aDistValue, double aAmplValue, const QString& aStatus);

    // The first row, from index 0, that is the selected peak; null, -1 and -1 when there is none.
    TEchoListItem* SelectedPeakItem() const;
    int SelectedPeakIndex() const;
    int SelectedPeakNoIndex() const;

    // Sets the value-ok state of every row, inside one bracket (nothing for an empty list).
    void SetAllItemValueOkValidState(bool aStateValue);

protected:
    // Gives a row that growing the table added the list's units, inside one bracket of the row.
    bool InitNewItem(TBaseTableItem* Item) override;
    // The echo list puts no order on its rows.
    int32_t CheckItemPair(TBaseTableItem*, TBaseTableItem*) override { return 0; }

private:
    // The row values in the documented order; std::nullopt for the row number leaves it as it is.
    static void WriteRow(TEchoListItem* Row, std::optional<int32_t> aNoIndex, int32_t aIndexSPeak, double aDistValue,
        const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue,
        const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, const QString& aStatus);
    void StoreUnitStr(QString& Field, const QString& Value, void (TEchoListItem::*Setter)(const QString&));
    void StoreUnitCode(uint8_t& CodeField, QString& TextField, uint8_t Value, void (TEchoListItem::*Setter)(uint8_t));

    bool FUplDwlChecked = true;
    // The read routines keep the first row's units here.
    mutable QString FDistValueDimStr;
    mutable uint8_t FDistValueDimCode = 0;
    mutable QString FAmplValueDimStr = QStringLiteral("dB");
    mutable uint8_t FAmplValueDimCode = 244;
};
