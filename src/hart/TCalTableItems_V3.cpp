/*
 * Manages the rows of a calibration table together with a stored default unit for each column.
 * Unit setters update the default and then push it to every row, while new rows are first filled
 * from the defaults and then overwritten with the caller's values. The shorter add, insert and
 * update overloads fill in missing numbers and units and pass on to the longest one, which writes
 * through WriteRow. Sorting remembers its mode in a member that the comparison reads.
 */
#include "hart/TCalTableItems_V3.h"

#include "params/TParamItemEventLink.h"
#include "params/TParameterItemsPHV3EventLink.h"
#include "platform/UpdateBracket.h"

#include <algorithm>
#include <cmath>
#include <vector>

TCalTableItems_V3::TCalTableItems_V3(TPersistent* AOwner)
    : TBaseTableItems(AOwner, &ItemClassOf<TCalTableItem_V3>)
{
    InitBindings();
}

TCalTableItems_V3::~TCalTableItems_V3()
{
    // Called in the destructor body, while this object's members and base are still alive for the
    // unbinding to use.
    BindUnitsToParameterHolder(nullptr);
}

// ---- column units ---------------------------------------------------------------------------------------

QString TCalTableItems_V3::GetColumnUnitStr(TCalColumn Column) const
{
    // The first row speaks for the whole column, even if later rows were given other units. The
    // stored default answers only while the table is empty.
    if (TCalTableItem_V3* first = FirstItem())
        return first->GetUnitStr(Column);
    return FUnits.at(static_cast<size_t>(Column)).Str;
}

uint8_t TCalTableItems_V3::GetColumnUnitCode(TCalColumn Column) const
{
    if (TCalTableItem_V3* first = FirstItem())
        return first->GetUnitCode(Column);
    return FUnits.at(static_cast<size_t>(Column)).Code;
}

void TCalTableItems_V3::SetColumnUnitStr(TCalColumn Column, const QString& Value)
{
    // In auto mode the text follows from the code, so neither the default nor the rows take the
    // caller's text.
    if (GetAutoUnitDimByUnitCode())
        return;
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    FUnits.at(static_cast<size_t>(Column)).Str = Value;
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetUnitStr(Column, Value);
}

void TCalTableItems_V3::SetColumnUnitCode(TCalColumn Column, uint8_t Value)
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    TColumnUnit& unit = FUnits.at(static_cast<size_t>(Column));
    unit.Code = Value;
    // An empty table has no row to look the text up, so the default gets it here. With rows
    // present, each row in auto mode finds its own text in SetUnitCode.
    if (GetAutoUnitDimByUnitCode() && GetUnitCodeTableComp() && Count() == 0)
        unit.Str = GetUnitCodeTableComp()->GetUnitStrByUnitCode(Value);
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetUnitCode(Column, Value);
}

void TCalTableItems_V3::SetColumnUnit(TCalColumn Column, const QString& UnitStr, uint8_t UnitCode)
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetColumnUnitStr(Column, UnitStr);
    SetColumnUnitCode(Column, UnitCode);
}

void TCalTableItems_V3::SetSourceAndTargetUnit(
    const QString& source_dim_str, uint8_t source_dim_code, const QString& target_dim_str, uint8_t target_dim_code)
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetColumnUnit(TCalColumn::Source, source_dim_str, source_dim_code);
    SetColumnUnit(TCalColumn::Target, target_dim_str, target_dim_code);
}

void TCalTableItems_V3::SetSourceAndTargetUnit(const QString& source_dim_str, const QString& target_dim_str)
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetColumnUnitStr(TCalColumn::Source, source_dim_str);
    SetColumnUnitStr(TCalColumn::Target, target_dim_str);
}

void TCalTableItems_V3::SetSourceAndTargetUnit(uint8_t source_dim_code, uint8_t target_dim_code)
{
    // Only codes are given: outside auto mode the existing texts stay as they were.
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetColumnUnitCode(TCalColumn::Source, source_dim_code);
    SetColumnUnitCode(TCalColumn::Target, target_dim_code);
}

void TCalTableItems_V3::SetSourceTargetAndExtraUnit(
    const TCalColumnValue& Source, const TCalColumnValue& Target, const TCalColumnValue& Extra)
{
    // Only the unit text and code of each argument are used; its Value is ignored here and in the
    // longer overloads.
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetColumnUnit(TCalColumn::Source, Source.UnitStr, Source.UnitCode);
    SetColumnUnit(TCalColumn::Target, Target.UnitStr, Target.UnitCode);
    SetColumnUnit(TCalColumn::Extra, Extra.UnitStr, Extra.UnitCode);
}

void TCalTableItems_V3::SetSourceTargetAndExtraUnit(const TCalColumnValue& Source, const TCalColumnValue& Target,
    const TCalColumnValue& Extra, const TCalColumnValue& Extra2)
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetSourceTargetAndExtraUnit(Source, Target, Extra);
    SetColumnUnit(TCalColumn::Extra2, Extra2.UnitStr, Extra2.UnitCode);
}

void TCalTableItems_V3::SetSourceTargetAndExtraUnit(const TCalColumnValue& Source, const TCalColumnValue& Target,
    const TCalColumnValue& Extra, const TCalColumnValue& Extra2, const TCalColumnValue& Extra3)
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    SetSourceTargetAndExtraUnit(Source, Target, Extra, Extra2);
    SetColumnUnit(TCalColumn::Extra3, Extra3.UnitStr, Extra3.UnitCode);
}

void TCalTableItems_V3::SetupNewItem(TCalTableItem_V3* Row)
{
    if (!Row)
        return;
    TUpdateBracket<TCalTableItem_V3> bracket(Row);
    // Covers all the columns, including Extra3, which WriteRow does not touch. A row therefore
    // gets its Extra3 unit only from here when it is created.
    for (int i = 0; i < CalColumnCount; ++i) {
        const TColumnUnit& unit = FUnits.at(static_cast<size_t>(i));
        Row->SetValueUnit(static_cast<TCalColumn>(i), unit.Str, unit.Code);
    }
}

bool TCalTableItems_V3::InitNewItem(TBaseTableItem* Item)
{
    // A row of another class becomes null in the cast and is skipped by SetupNewItem, yet the
    // result is still true.
    SetupNewItem(dynamic_cast<TCalTableItem_V3*>(Item));
    return true;
}

int32_t TCalTableItems_V3::CheckItemPair(TBaseTableItem*, TBaseTableItem*)
{
    return 0;
}

// ---- adding, inserting, updating ------------------------------------------------------------------------

bool TCalTableItems_V3::IsDuplicateTarget(double aTargetValue) const
{
    // Every duplicates mode other than dupAccept is checked in the same way.
    if (GetDuplicates() == TDuplicates::dupAccept || Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i) {
        const double target = GetItem(i)->GetTargetValue();
        // The range is inclusive: with a range of 0.5 and an existing target of 10, a new 10.5 is
        // a duplicate and 10.75 is not. A not-a-number on either side also counts as a match,
        // because the distance comparison alone would be false for it.
        if (std::isnan(target) || std::isnan(aTargetValue) || std::fabs(target - aTargetValue) <= FDuplicatesRange)
            return true;
    }
    return false;
}

TCalColumnValue TCalTableItems_V3::TableColumn(TCalColumn Column, double Value) const
{
    const TColumnUnit& unit = FUnits.at(static_cast<size_t>(Column));
    return { Value, unit.Str, unit.Code };
}

TCalColumnValue TCalTableItems_V3::Extra2From(const TCalColumnValue& aExtra) const
{
    // Takes the number from Extra but the unit from the Extra2 default. Overloads without an
    // Extra2 argument thus store the same number in both columns, each with its own unit.
    return TableColumn(TCalColumn::Extra2, aExtra.Value);
}

void TCalTableItems_V3::WriteRow(TCalTableItem_V3* Row, int32_t aNoIndex, int32_t aItemNumber,
    const std::array<TCalColumnValue, 4>& Values, const QString& aStatus)
{
    TUpdateBracket<TCalTableItem_V3> bracket(Row);
    Row->SetNoIndex(aNoIndex);
    Row->SetItemNumber(aItemNumber);
    // The array index is cast to the column, so callers must pass the values in the order Source,
    // Target, Extra, Extra2.
    for (int i = 0; i < 4; ++i) {
        const auto column = static_cast<TCalColumn>(i);
        Row->SetValue(column, Values.at(static_cast<size_t>(i)).Value);
        Row->SetValueUnit(
            column, Values.at(static_cast<size_t>(i)).UnitStr, Values.at(static_cast<size_t>(i)).UnitCode);
    }
    Row->SetStatus(aStatus);
    // Comes after the values so that the whole row ends up valid. It also covers Extra3, which is
    // not written here, and columns where SetValue returned early because the number did not
    // differ.
    Row->SetValueOkValid(true);
}

TCalTableItem_V3* TCalTableItems_V3::AddNewItem(int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const TCalColumnValue& aExtra2,
    const QString& aStatus)
{
    // Tested before Add, so a refused target leaves the table untouched. Callers must expect null
    // both for a duplicate and when no row could be added.
    if (IsDuplicateTarget(aTarget.Value))
        return nullptr;
    TCalTableItem_V3* row = Add();
    if (!row)
        return nullptr;
    SetupNewItem(row);
    WriteRow(row, aNoIndex, aItemNumber, { aSource, aTarget, aExtra, aExtra2 }, aStatus);
    return row;
}

TCalTableItem_V3* TCalTableItems_V3::AddNewItem(int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus)
{
    return AddNewItem(aNoIndex, aItemNumber, aSource, aTarget, aExtra, Extra2From(aExtra), aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::AddNewItem(int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus)
{
    // Count() is read before the row exists, so with three rows the new one gets no index 4.
    return AddNewItem(Count() + 1, aItemNumber, aSource, aTarget, aExtra, aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::AddNewItem(
    double aSourceValue, double aTargetValue, double aExtraValue, const QString& aStatus)
{
    // Bare numbers take their units from the column defaults, not from the first row.
    return AddNewItem(Count() + 1, Count() + 1, TableColumn(TCalColumn::Source, aSourceValue),
        TableColumn(TCalColumn::Target, aTargetValue), TableColumn(TCalColumn::Extra, aExtraValue), aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::AddNewItem(
    double aSourceValue, double aTargetValue, double aExtraValue, double aExtraValue2, const QString& aStatus)
{
    return AddNewItem(Count() + 1, Count(), TableColumn(TCalColumn::Source, aSourceValue),
        TableColumn(TCalColumn::Target, aTargetValue), TableColumn(TCalColumn::Extra, aExtraValue),
        TableColumn(TCalColumn::Extra2, aExtraValue2), aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::NewRowAt(int aIndex)
{
    if (TableIsFull())
        return nullptr;
    // Insert may give null; SetupNewItem ignores that and the null goes back to the caller.
    TCalTableItem_V3* row = Insert(aIndex);
    SetupNewItem(row);
    return row;
}

TCalTableItem_V3* TCalTableItems_V3::InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber,
    const TCalColumnValue& aSource, const TCalColumnValue& aTarget, const TCalColumnValue& aExtra,
    const TCalColumnValue& aExtra2, const QString& aStatus)
{
    // Unlike AddNewItem, inserting does not test for a duplicate target. Null means that the table
    // was full or Insert gave no row.
    TCalTableItem_V3* row = NewRowAt(aIndex);
    if (row)
        WriteRow(row, aNoIndex, aItemNumber, { aSource, aTarget, aExtra, aExtra2 }, aStatus);
    return row;
}

TCalTableItem_V3* TCalTableItems_V3::InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber,
    const TCalColumnValue& aSource, const TCalColumnValue& aTarget, const TCalColumnValue& aExtra,
    const QString& aStatus)
{
    return InsertNewItem(aIndex, aNoIndex, aItemNumber, aSource, aTarget, aExtra, Extra2From(aExtra), aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::InsertNewItem(int aIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus)
{
    return InsertNewItem(aIndex, Count() + 1, aItemNumber, aSource, aTarget, aExtra, aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::InsertNewItem(
    int aIndex, double aSourceValue, double aTargetValue, double aExtraValue, const QString& aStatus)
{
    // Both numbers come from the count before the insertion and not from aIndex: inserting into
    // three rows gives no index 4 and item number 3, wherever the row lands.
    return InsertNewItem(aIndex, Count() + 1, Count(), TableColumn(TCalColumn::Source, aSourceValue),
        TableColumn(TCalColumn::Target, aTargetValue), TableColumn(TCalColumn::Extra, aExtraValue), aStatus);
}

TCalTableItem_V3* TCalTableItems_V3::InsertNewItem(int aIndex, double aSourceValue, double aTargetValue,
    double aExtraValue, double aExtraValue2, const QString& aStatus)
{
    return InsertNewItem(aIndex, Count() + 1, Count(), TableColumn(TCalColumn::Source, aSourceValue),
        TableColumn(TCalColumn::Target, aTargetValue), TableColumn(TCalColumn::Extra, aExtraValue),
        TableColumn(TCalColumn::Extra2, aExtraValue2), aStatus);
}

bool TCalTableItems_V3::UpdateItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const TCalColumnValue& aExtra2,
    const QString& aStatus)
{
    TCalTableItem_V3* row = GetItem(aIndex);
    if (!row)
        return false;
    WriteRow(row, aNoIndex, aItemNumber, { aSource, aTarget, aExtra, aExtra2 }, aStatus);
    // The item number is also the position asked for: updating index 1 with item number 4 stores 4
    // and then requests a move to index 4. Afterwards aIndex may refer to a different row.
    MoveItemTo(row, aItemNumber);
    return true;
}

bool TCalTableItems_V3::UpdateItem(int aIndex, int32_t aNoIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus)
{
    return UpdateItem(aIndex, aNoIndex, aItemNumber, aSource, aTarget, aExtra, Extra2From(aExtra), aStatus);
}

bool TCalTableItems_V3::UpdateItem(int aIndex, int32_t aItemNumber, const TCalColumnValue& aSource,
    const TCalColumnValue& aTarget, const TCalColumnValue& aExtra, const QString& aStatus)
{
    return UpdateItem(aIndex, -2, aItemNumber, aSource, aTarget, aExtra, aStatus);
}

bool TCalTableItems_V3::UpdateItem(int aIndex, int32_t aItemNumber, double aSourceValue, double aTargetValue,
    double aExtraValue, const QString& aStatus)
{
    return UpdateItem(aIndex, aItemNumber, TableColumn(TCalColumn::Source, aSourceValue),
        TableColumn(TCalColumn::Target, aTargetValue), TableColumn(TCalColumn::Extra, aExtraValue), aStatus);
}

void TCalTableItems_V3::DelAllNotDownloadedItem()
{
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    int i = 0;
    while (i < Count()) {
        // After a deletion the next row slides into index i, so i must not advance. With rows 1
        // and 2 of 0 to 3 not downloaded, both are deleted at i = 1, and the old row 3 is then
        // examined there. A failed Delete falls through to the increment, which keeps the loop
        // from running forever.
        if (!GetItem(i)->GetItemDownloaded() && Delete(i))
            continue;
        ++i;
    }
}

// ---- sorting ------------------------------------------------------------------------------------------------

int TCalTableItems_V3::CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2)
{
    auto* a = dynamic_cast<TCalTableItem_V3*>(Item1);
    auto* b = dynamic_cast<TCalTableItem_V3*>(Item2);
    if (!a || !b)
        return 0;
    switch (FSortSettings) {
    case TCalTableItemsSortSettings::tcSort_ByTargetValueInc:
    case TCalTableItemsSortSettings::tcSort_ByTargetValueDesc: {
        const double x = a->GetTargetValue();
        const double y = b->GetTargetValue();
        // Not-a-number targets compare as greater than every number in both orders, so they end up last and
        // the order stays a strict weak one.
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
        const int ascending = x < y ? -1 : (x > y ? 1 : 0);
        // Targets 4 and 9 give -1 in increasing order and 1 in decreasing order. The not-a-number
        // case has already returned, so it is not negated.
        return FSortSettings == TCalTableItemsSortSettings::tcSort_ByTargetValueInc ? ascending : -ascending;
    }
    case TCalTableItemsSortSettings::tcSort_ByNoNumberInc:
        return a->GetNoIndex() < b->GetNoIndex() ? -1 : (a->GetNoIndex() > b->GetNoIndex() ? 1 : 0);
    case TCalTableItemsSortSettings::tcSort_ByNoNumberDesc:
        return a->GetNoIndex() > b->GetNoIndex() ? -1 : (a->GetNoIndex() < b->GetNoIndex() ? 1 : 0);
    }
    return 0;
}

void TCalTableItems_V3::SortBy(TCalTableItemsSortSettings Mode)
{
    // Must be stored before the sort, because CompareItems takes the order from this member.
    FSortSettings = Mode;
    // The sort works on a copy of the row pointers, as the moves below change the indexes. Being
    // stable, it keeps rows that compare equal in their present order.
    std::vector<TCalTableItem_V3*> rows;
    for (int i = 0; i < Count(); ++i)
        rows.push_back(GetItem(i));
    std::stable_sort(
        rows.begin(), rows.end(), [this](TCalTableItem_V3* a, TCalTableItem_V3* b) { return CompareItems(a, b) < 0; });
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    // Positions are filled from the front, so rows already placed lie before the one being moved.
    // Targets 9, 4, 7 become 4, 9, 7 after the first move and 4, 7, 9 after the second.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        MoveItemTo(rows.at(static_cast<size_t>(i)), i);
}

void TCalTableItems_V3::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TCalTableItems_V3*>(Source);
    // Assigning the table to itself does nothing; a source of another class, or null, is left to
    // the base.
    if (!source || source == this) {
        if (source != this)
            TBaseTableItems::Assign(Source);
        return;
    }
    TUpdateBracket<TCalTableItems_V3> bracket(this);
    for (int i = 0; i < CalColumnCount; ++i) {
        const auto column = static_cast<TCalColumn>(i);
        // Read through the source's getters, so its first row's units win over its stored
        // defaults. They are written straight to FUnits, without pushing them to the rows this
        // table still holds, and are in place before the base Assign runs.
        FUnits.at(static_cast<size_t>(i)) = { source->GetColumnUnitStr(column), source->GetColumnUnitCode(column) };
    }
    FDuplicatesRange = source->FDuplicatesRange;
    TBaseTableItems::Assign(Source);
}
