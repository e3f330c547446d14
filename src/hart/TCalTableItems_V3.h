#pragma once
// The rows of a calibration table with their column units, duplicate test on the target value, sorting,
// and the binding of each column's unit to a parameter item of a V3 parameter holder.
//
// Column units: the table keeps a text and code per column and writes them into every row; reading a
// column unit takes row 0's when the table has rows. A text write is refused while the table's automatic
// unit texts are on.
//
// Adding: the add forms refuse a duplicate target value (Duplicates other than dupAccept: some row's target
// within DuplicatesRange, or either not a number) and a full table, both by returning null. Insert forms
// skip the duplicate test. Update forms write a row at a position and move it to position aItemNumber.
//
// Unit binding: BindUnitsToParameterHolder binds every column to the holder's item of its parameter
// number and digit; the column unit follows that item's unit from then on. References to the holder and
// items are weak: a freed item or holder reads as none.

#include "foundation/TBaseTableItems.h"
#include "foundation/WeakRef.h"
#include "hart/CalTableTypes.h"
#include "hart/TCalTableItem_V3.h"
#include "params/ParamItemTypes.h"

#include <array>
#include <memory>

class TBaseParamItem;
class TParameterHolderV3;
class TParameterItemsPHV3EventLink;
class TParamItemEventLink;

class TCalTableItems_V3 : public TBaseTableItems {
public:
    explicit TCalTableItems_V3(TPersistent* AOwner);
    ~TCalTableItems_V3() override;

    TCalTableItem_V3* GetItem(int Index) const
    {
        return dynamic_cast<TCalTableItem_V3*>(TBaseTableItems::GetItem(Index));
    }
    void SetItem(int Index, TCalTableItem_V3* Value) { TBaseTableItems::SetItem(Index, Value); }
    TCalTableItem_V3* FirstItem() const { return GetItem(0); }
    TCalTableItem_V3* LastItem() const { return GetItem(Count() - 1); }
    TCalTableItem_V3* Add() { return dynamic_cast<TCalTableItem_V3*>(TBaseTableItems::Add()); }
    TCalTableItem_V3* Insert(int Index) { return dynamic_cast<TCalTableItem_V3*>(TBaseTableItems::Insert(Index)); }
    TCalTableItem_V3* FoundItem(int ItemNoIndex) const
    {
        return dynamic_cast<TCalTableItem_V3*>(TBaseTableItems::FoundItem(ItemNoIndex));
    }
    bool MoveItem(TCalTableItem_V3* Item, int NewIndex) { return MoveItemTo(Item, NewIndex); }

    // ---- column units ----
    QString GetColumnUnitStr(TCalColumn Column) const;
    uint8_t GetColumnUnitCode(TCalColumn Column) const;
    void SetColumnUnitStr(TCalColumn Column, const QString& Value);
    void SetColumnUnitCode(TCalColumn Column, uint8_t Value);
    // Text and code in one bracket.
    void SetColumnUnit(TCalColumn Column, const QString& UnitStr, uint8_t UnitCode);

    QString GetSourceUnitStr() const { return GetColumnUnitStr(TCalColumn::Source); }
    QString GetTargetUnitStr() const { return GetColumnUnitStr(TCalColumn::Target); }
    QString GetExtraUnitStr() const { return GetColumnUnitStr(TCalColumn::Extra); }
    QString GetExtra2UnitStr() const { return GetColumnUnitStr(TCalColumn::Extra2); }
    QString GetExtra3UnitStr() const { return GetColumnUnitStr(TCalColumn::Extra3); }
    uint8_t GetSourceUnitCode() const { return GetColumnUnitCode(TCalColumn::Source); }
    uint8_t GetTargetUnitCode() const { return GetColumnUnitCode(TCalColumn::Target); }
    uint8_t GetExtraUnitCode() const { return GetColumnUnitCode(TCalColumn::Extra); }
    uint8_t GetExtra2UnitCode() const { return GetColumnUnitCode(TCalColumn::Extra2); }
    uint8_t GetExtra3UnitCode() const { return GetColumnUnitCode(TCalColumn::Extra3); }
    void SetSourceValueUnit(const QString& dim_str, uint8_t dim_code)
    {
        SetColumnUnit(TCalColumn::Source, dim_str, dim_code);
    }
    void SetSourceValueUnit(const QString& dim_str) { SetColumnUnitStr(TCalColumn::Source, dim_str); }
    void SetSourceValueUnit(uint8_t dim_code) { SetColumnUnitCode(TCalColumn::Source, dim_code); }
    void SetTargetValueUnit(const QString& dim_str, uint8_t dim_code)
    {
        SetColumnUnit(TCalColumn::Target, dim_str, dim_code);
    }
    void SetTargetValueUnit(const QString& dim_str) { SetColumnUnitStr(TCalColumn::Target, dim_str); }
    void SetTargetValueUnit(uint8_t dim_code) { SetColumnUnitCode(TCalColumn::Target, dim_code); }
    void SetExtraValueUnit(const QString& dim_str, uint8_t dim_code)
    {
        SetColumnUnit(TCalColumn::Extra, dim_str, dim_code);
    }
    void SetExtraValueUnit(const QString& dim_str) { SetColumnUnitStr(TCalColumn::Extra, dim_str); }
    void SetExtraValueUnit(uint8_t dim_code) { SetColumnUnitCode(TCalColumn::Extra, dim_code); }
    void SetExtra2ValueUnit(const QString& dim_str, uint8_t dim_code)
    {
        SetColumnUnit(TCalColumn::Extra2, dim_str, dim_code);
    }
    void SetExtra2ValueUnit(const QString& dim_str) { SetColumnUnitStr(TCalColumn::Extra2, dim_str); }
    void SetExtra2ValueUnit(uint8_t dim_code) { SetColumnUnitCode(TCalColumn::Extra2, dim_code); }
    void SetExtra3ValueUnit(const QString& dim_str, uint8_t dim_code)
    {
        SetColumnUnit(TCalColumn::Extra3, dim_str, dim_code);
    }
    void SetExtra3ValueUnit(const QString& dim_str) { SetColumnUnitStr(TCalColumn::Extra3, dim_str); }
    void SetExtra3ValueUnit(uint8_t dim_code) { SetColumnUnitCode(TCalColumn::Extra3, dim_code); }
    void SetSourceAndTargetUnit(
        const QString& source_dim_str, uint8_t source_dim_code, const QString& target_dim_str, uint8_t target_dim_code);
    void SetSourceAndTargetUnit(const QString& source_dim_str, const QString& target_dim_str);
    void SetSourceAndTargetUnit(uint8_t source_dim_code, uint8_t target_dim_code);
    // Source, target and extra (three), and Extra2 (four) and Extra3 (five) when given.
    void SetSourceTargetAndExtraUnit(
        const TCalColumnValue& Source, const TCalColumnValue& Target, const TCalColumnValue& Extra);
    void SetSourceTargetAndExtraUnit(const TCalColumnValue& Source, const TCalColumnValue& Target,
        const TCalColumnValue& Extra, const TCalColumnValue& Extra2);
    void SetSourceTargetAndExtraUnit(const TCalColumnValue& Source, const TCalColumnValue& Target,
        const TCalColumnValue& Extra, const TCalColumnValue& Extra2, const TCalColumnValue& Extra3);

    double GetDuplicatesRange() const { return FDuplicatesRange; }
    void SetDuplicatesRange(double Value) { FDuplicatesRange = Value; }
    // Whether a row with this target value would be refused as a duplicate.
    bool IsDuplicateTarget(double aTargetValue) const;

    // ---- adding, inserting, updating ----
    // The four-column form all add forms end in: row number, item number, values with units, status and a
    // valid value, in one bracket of the new row.
    TCalTableItem_V3* AddNewItem(int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const TCalColumnValue& aExtra2,
        const QString& aStatus);
    // Three columns: Extra2 takes the extra value with the table's Extra2 unit.
    TCalTableItem_V3* AddNewItem(int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus);
    // Row number = row count + 1.
    TCalTableItem_V3* AddNewItem(int32_t aItemNumber, const TCalColumnValue& aSource, const TCalColumnValue& aTarget,
        const TCalColumnValue& aExtra, const QString& aStatus);
    // The table's units; item and row number = row count + 1.
    TCalTableItem_V3* AddNewItem(double aSourceValue, double aTargetValue, double aExtraValue, const QString& aStatus);
    // The table's units; item number = row count, row number = row count + 1.
    TCalTableItem_V3* AddNewItem(
        double aSourceValue, double aTargetValue, double aExtraValue, double aExtraValue2, const QString& aStatus);
    template <class... Args> bool AddNewItemIsSuccess(Args&&... args)
    {
        return AddNewItem(std::forward<Args>(args)...) != nullptr;
    }

    // As the add forms at position aIndex, without the duplicate test; the forms without an item number use
    // the row count.
    TCalTableItem_V3* InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const TCalColumnValue& aExtra2,
        const QString& aStatus);
    TCalTableItem_V3* InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus);
    TCalTableItem_V3* InsertNewItem(int aIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus);
    TCalTableItem_V3* InsertNewItem(
        int aIndex, double aSourceValue, double aTargetValue, double aExtraValue, const QString& aStatus);
    TCalTableItem_V3* InsertNewItem(int aIndex, double aSourceValue, double aTargetValue, double aExtraValue,
        double aExtraValue2, const QString& aStatus);
    template <class... Args> bool InsertNewItemIsSuccess(Args&&... args)
    {
        return InsertNewItem(std::forward<Args>(args)...) != nullptr;
    }

    // Writes the row at position aIndex (false when there is none) and moves it to position aItemNumber.
    // The forms without aNoIndex pass row number -2, which a row refuses, so the row keeps its number.
    bool UpdateItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const TCalColumnValue& aExtra2,
        const QString& aStatus);
    bool UpdateItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
        const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus);
    bool UpdateItem(int aIndex, int32_t aItemNumber, const TCalColumnValue& aSource, const TCalColumnValue& aTarget,
        const TCalColumnValue& aExtra, const QString& aStatus);
    // The table's column units.
    bool UpdateItem(int aIndex, int32_t aItemNumber, double aSourceValue, double aTargetValue, double aExtraValue,
        const QString& aStatus);

    // Deletes, in one bracket, every row that is not downloaded; a row whose deletion is refused stays.
    void DelAllNotDownloadedItem();

    // ---- sorting ----
    // Stable; rows whose target is not a number go last in both target orders.
    void SortByTargetValueInc() { SortBy(TCalTableItemsSortSettings::tcSort_ByTargetValueInc); }
    void SortByTargetValueDesc() { SortBy(TCalTableItemsSortSettings::tcSort_ByTargetValueDesc); }
    void SortByNoIndexInc() { SortBy(TCalTableItemsSortSettings::tcSort_ByNoNumberInc); }
    void SortByNoIndexDesc() { SortBy(TCalTableItemsSortSettings::tcSort_ByNoNumberDesc); }
    TCalTableItemsSortSettings GetSortSettings() const { return FSortSettings; }
    void SetSortSettings(TCalTableItemsSortSettings Value) { FSortSettings = Value; }

    // From another calibration table: the ten column unit values (as its getters give them) and the
    // duplicates range, then the table contents.
    void Assign(TPersistent* Source) override;

    // ---- unit binding ----
    TParameterHolderV3* GetParameterHolder() const { return FParameterHolder; }
    void BindUnitsToParameterHolder(TParameterHolderV3* Holder);
    int32_t GetUnitParamID(TCalColumn Column) const { return Bind(Column).ParamID; }
    void SetUnitParamID(TCalColumn Column, int32_t Value);
    TParamDigitSType GetUnitParamDigit(TCalColumn Column) const { return Bind(Column).ParamDigit; }
    void SetUnitParamDigit(TCalColumn Column, TParamDigitSType Value);
    TBaseParamItem* GetUnitParamItem(TCalColumn Column) const;

protected:
    bool InitNewItem(TBaseTableItem* Item) override;
    int32_t CheckItemPair(TBaseTableItem* Item, TBaseTableItem* NextItem) override;
    int CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2) override;
    // A new row takes the ten column unit values.
    virtual void SetupNewItem(TCalTableItem_V3* Row);

private:
    struct TColumnUnit {
        QString Str;
        uint8_t Code = 0;
    };
    struct TColumnBinding {
        int32_t ParamID = -1;
        TParamDigitSType ParamDigit = TParamDigitSType::pdst_NotSegmented;
        TWeakRef<TBaseParamItem> Item;
        std::unique_ptr<TParamItemEventLink> Link;
    };
    TColumnBinding& Bind(TCalColumn Column) { return FBindings.at(static_cast<size_t>(Column)); }
    const TColumnBinding& Bind(TCalColumn Column) const { return FBindings.at(static_cast<size_t>(Column)); }
    void SortBy(TCalTableItemsSortSettings Mode);
    void WriteRow(TCalTableItem_V3* Row, int32_t aNoIndex, int32_t aItemNumber,
        const std::array<TCalColumnValue, 4>& Values, const QString& aStatus);
    TCalColumnValue TableColumn(TCalColumn Column, double Value) const;
    TCalColumnValue Extra2From(const TCalColumnValue& aExtra) const;
    TCalTableItem_V3* NewRowAt(int aIndex);
    void InitBindings();
    void BindColumn(TCalColumn Column);
    void BindColumnToItem(TCalColumn Column, TBaseParamItem* Item);
    void BindAllColumns();
    void UnbindAllColumns();
    void TakeUnitFromItem(TCalColumn Column);

    TCalTableItemsSortSettings FSortSettings = TCalTableItemsSortSettings::tcSort_ByTargetValueInc;
    std::array<TColumnUnit, CalColumnCount> FUnits;
    double FDuplicatesRange = 0;
    TParameterHolderV3* FParameterHolder = nullptr;
    std::unique_ptr<TParameterItemsPHV3EventLink> FPHItemsLink;
    std::array<TColumnBinding, CalColumnCount> FBindings;
};
