/*
 * Manages the echo rows as a table with common units, and offers many call forms for adding,
 * inserting and updating rows. The shorter forms fill in defaults and hand over to a fuller one,
 * until WriteRow writes the values into the row in a fixed order. The list's unit fields are
 * partly a cache: the getters refresh them from the first row, the setters store them and pass
 * them to every row, and InitNewItem copies them into rows the table adds. Selected-peak queries
 * hold no state of their own and search the rows on each call.
 */
#include "echo/TEchoListItems.h"

#include "platform/UpdateBracket.h"

// Hands the row class to the table, so that the rows it creates are TEchoListItem objects. The
// static casts in GetItem, Add and Insert rely on this.
TEchoListItems::TEchoListItems(TPersistent* AOwner)
    : TBaseTableItems(AOwner, ItemClassOf<TEchoListItem>)
{
}

void TEchoListItems::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TEchoListItems*>(Source)) {
        FUplDwlChecked = source->FUplDwlChecked;
        // The getters take the units from the source's first row where it has one, so the copy
        // does not depend on how fresh the source's fields are. The results go straight into the
        // fields here, since the setters would also write to this list's present rows and would
        // ignore texts while the automatic switch is on.
        FDistValueDimStr = source->GetDistUnitStr();
        FDistValueDimCode = source->GetDistUnitCode();
        FAmplValueDimStr = source->GetAmplUnitStr();
        FAmplValueDimCode = source->GetAmplUnitCode();
    }
    TBaseTableItems::Assign(Source);
}

// Concerns the list only: the mark is not passed to the rows, and an equal value reports nothing.
void TEchoListItems::SetUplDwlChecked(bool Value)
{
    if (Value == FUplDwlChecked)
        return;
    FUplDwlChecked = Value;
    Changed();
}

bool TEchoListItems::InitNewItem(TBaseTableItem* Item)
{
    auto* row = dynamic_cast<TEchoListItem*>(Item);
    if (!row)
        return false;
    InUpdate(*row, [&] {
        // Uses the stored fields, not the getters: if the new row were already the first one, a
        // getter would read that row's own units and overwrite the list's with them.
        row->SetDistUnitStr(FDistValueDimStr);
        row->SetDistUnitCode(FDistValueDimCode);
        row->SetAmplUnitStr(FAmplValueDimStr);
        row->SetAmplUnitCode(FAmplValueDimCode);
    });
    return true;
}

// ---- units -----------------------------------------------------------------------------------------------

QString TEchoListItems::GetDistUnitStr() const
{
    // Only the first row is asked, so rows with differing units go unnoticed. The text read is
    // kept in the mutable field, and an emptied list goes on answering with the last one kept. The
    // other three unit getters work the same way.
    if (const TEchoListItem* first = FirstItem())
        FDistValueDimStr = first->GetDistUnitStr();
    return FDistValueDimStr;
}

uint8_t TEchoListItems::GetDistUnitCode() const
{
    if (const TEchoListItem* first = FirstItem())
        FDistValueDimCode = first->GetDistUnitCode();
    return FDistValueDimCode;
}

QString TEchoListItems::GetAmplUnitStr() const
{
    if (const TEchoListItem* first = FirstItem())
        FAmplValueDimStr = first->GetAmplUnitStr();
    return FAmplValueDimStr;
}

uint8_t TEchoListItems::GetAmplUnitCode() const
{
    if (const TEchoListItem* first = FirstItem())
        FAmplValueDimCode = first->GetAmplUnitCode();
    return FAmplValueDimCode;
}

void TEchoListItems::StoreUnitStr(QString& Field, const QString& Value, void (TEchoListItem::*Setter)(const QString&))
{
    // While the switch is on, texts come from the unit codes, so neither the field nor a row is
    // changed.
    if (GetAutoUnitDimByUnitCode())
        return;
    Field = Value;
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            (GetItem(i)->*Setter)(Value);
    });
}

void TEchoListItems::StoreUnitCode(
    uint8_t& CodeField, QString& TextField, uint8_t Value, void (TEchoListItem::*Setter)(uint8_t))
{
    CodeField = Value;
    InUpdate(*this, [&] {
        TCustomUnitCodeTableComp* table = GetUnitCodeTableComp();
        // Only an empty list needs its text looked up here. With rows present, each row's code
        // setter deals with its own text, and the list's text field catches up when the getter
        // next reads the first row.
        if (GetAutoUnitDimByUnitCode() && table && Count() == 0)
            TextField = table->GetUnitStrByUnitCode(Value);
        for (int i = 0; i < Count(); ++i)
            (GetItem(i)->*Setter)(Value);
    });
}

void TEchoListItems::SetDistUnitStr(const QString& Value)
{
    StoreUnitStr(FDistValueDimStr, Value, &TEchoListItem::SetDistUnitStr);
}

void TEchoListItems::SetDistUnitCode(uint8_t Value)
{
    StoreUnitCode(FDistValueDimCode, FDistValueDimStr, Value, &TEchoListItem::SetDistUnitCode);
}

void TEchoListItems::SetAmplUnitStr(const QString& Value)
{
    StoreUnitStr(FAmplValueDimStr, Value, &TEchoListItem::SetAmplUnitStr);
}

void TEchoListItems::SetAmplUnitCode(uint8_t Value)
{
    StoreUnitCode(FAmplValueDimCode, FAmplValueDimStr, Value, &TEchoListItem::SetAmplUnitCode);
}

// Text and code are separate steps: with the automatic switch on the text is ignored, but the code
// still reaches the field and the rows.
void TEchoListItems::SetDistValueUnit(const QString& dim_str, uint8_t dim_code)
{
    InUpdate(*this, [&] {
        SetDistUnitStr(dim_str);
        SetDistUnitCode(dim_code);
    });
}

void TEchoListItems::SetAmplValueUnit(const QString& dim_str, uint8_t dim_code)
{
    InUpdate(*this, [&] {
        SetAmplUnitStr(dim_str);
        SetAmplUnitCode(dim_code);
    });
}

void TEchoListItems::SetDistAndAmplUnit(
    const QString& dist_dim_str, uint8_t dist_dim_code, const QString& ampl_dim_str, uint8_t ampl_dim_code)
{
    // The outer bracket joins the two pair calls, which open brackets of their own, into one
    // update of the list.
    InUpdate(*this, [&] {
        SetDistValueUnit(dist_dim_str, dist_dim_code);
        SetAmplValueUnit(ampl_dim_str, ampl_dim_code);
    });
}

void TEchoListItems::SetDistAndAmplUnit(const QString& dist_dim_str, const QString& ampl_dim_str)
{
    InUpdate(*this, [&] {
        // Codes stay as they are. With the automatic switch on both calls return at once and no
        // unit changes.
        SetDistUnitStr(dist_dim_str);
        SetAmplUnitStr(ampl_dim_str);
    });
}

void TEchoListItems::SetDistAndAmplUnit(uint8_t dist_dim_code, uint8_t ampl_dim_code)
{
    InUpdate(*this, [&] {
        SetDistUnitCode(dist_dim_code);
        SetAmplUnitCode(ampl_dim_code);
    });
}

// ---- value forms -----------------------------------------------------------------------------------------

void TEchoListItems::WriteRow(TEchoListItem* Row, std::optional<int32_t> aNoIndex, int32_t aIndexSPeak,
    double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue,
    const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    InUpdate(*Row, [&] {
        // Without a number the row keeps the one it has, which the update forms rely on.
        if (aNoIndex)
            Row->SetNoIndex(*aNoIndex);
        Row->SetIndexSPeak(aIndexSPeak);
        Row->SetDistValue(aDistValue);
        Row->SetDistUnitStr(aDistValueUnitStr);
        Row->SetDistUnitCode(aDistValueUnitCode);
        Row->SetAmplValue(aAmplValue);
        Row->SetAmplUnitStr(aAmplValueUnitStr);
        Row->SetAmplUnitCode(aAmplValueUnitCode);
        Row->SetStatus(aStatus);
        // Has to come after the values: it switches on both valid flags and the row's own, even
        // where a setter returned early because the value was equal. A new row given distance 0
        // gets its distance flag only here.
        Row->SetValueOkValid(true);
    });
}

TEchoListItem* TEchoListItems::AddNewItem(int32_t aNoIndex, int32_t aIndexSPeak, double aDistValue,
    const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr,
    uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    // A full table gives null, which is passed on to the caller without writing anything.
    TEchoListItem* row = Add();
    if (row)
        WriteRow(row, aNoIndex, aIndexSPeak, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
            aAmplValueUnitStr, aAmplValueUnitCode, aStatus);
    return row;
}

TEchoListItem* TEchoListItems::AddNewItem(int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
    uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
    const QString& aStatus)
{
    // The number is worked out before the row is added: with 4 rows the new one gets 5. It follows
    // the row count, not the highest number in use.
    return AddNewItem(Count() + 1, aIndexSPeak, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
        aAmplValueUnitStr, aAmplValueUnitCode, aStatus);
}

TEchoListItem* TEchoListItems::AddNewItem(int32_t aIndexSPeak, double aDistValue, uint8_t aDistValueUnitCode,
    double aAmplValue, uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    return AddNewItem(
        aIndexSPeak, aDistValue, QString(), aDistValueUnitCode, aAmplValue, QString(), aAmplValueUnitCode, aStatus);
}

TEchoListItem* TEchoListItems::AddNewItem(int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
    double aAmplValue, const QString& aAmplValueUnitStr, const QString& aStatus)
{
    // Code 0 marks a unit known only by its text. The row's AutoUnitChanged skips that code, so
    // the given text survives switching automatic units on.
    return AddNewItem(aIndexSPeak, aDistValue, aDistValueUnitStr, 0, aAmplValue, aAmplValueUnitStr, 0, aStatus);
}

TEchoListItem* TEchoListItems::AddNewItem(double aDistValue, double aAmplValue, const QString& aStatus)
{
    // The units are read before the row exists, so they come from the present first row, or from
    // the stored fields if the list is empty. The index -1 means no selected peak.
    return AddNewItem(
        -1, aDistValue, GetDistUnitStr(), GetDistUnitCode(), aAmplValue, GetAmplUnitStr(), GetAmplUnitCode(), aStatus);
}

TEchoListItem* TEchoListItems::InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, double aDistValue,
    const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr,
    uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    TEchoListItem* row = Insert(aIndex);
    if (row)
        WriteRow(row, aNoIndex, aIndexSPeak, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
            aAmplValueUnitStr, aAmplValueUnitCode, aStatus);
    return row;
}

TEchoListItem* TEchoListItems::InsertNewItem(int aIndex, int32_t aIndexSPeak, double aDistValue,
    const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr,
    uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    // The number ignores the insert position: a row put at index 0 of a list with 4 rows gets
    // number 5, and the rows after it are not renumbered here.
    return InsertNewItem(aIndex, Count() + 1, aIndexSPeak, aDistValue, aDistValueUnitStr, aDistValueUnitCode,
        aAmplValue, aAmplValueUnitStr, aAmplValueUnitCode, aStatus);
}

TEchoListItem* TEchoListItems::InsertNewItem(int aIndex, int32_t aIndexSPeak, double aDistValue,
    uint8_t aDistValueUnitCode, double aAmplValue, uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    return InsertNewItem(aIndex, aIndexSPeak, aDistValue, QString(), aDistValueUnitCode, aAmplValue, QString(),
        aAmplValueUnitCode, aStatus);
}

TEchoListItem* TEchoListItems::InsertNewItem(int aIndex, int32_t aIndexSPeak, double aDistValue,
    const QString& aDistValueUnitStr, double aAmplValue, const QString& aAmplValueUnitStr, const QString& aStatus)
{
    return InsertNewItem(
        aIndex, aIndexSPeak, aDistValue, aDistValueUnitStr, 0, aAmplValue, aAmplValueUnitStr, 0, aStatus);
}

TEchoListItem* TEchoListItems::InsertNewItem(int aIndex, double aDistValue, double aAmplValue, const QString& aStatus)
{
    // The list's units are read before the insertion, so even at index 0 the new row takes them
    // from the row that was first until then.
    return InsertNewItem(aIndex, -1, aDistValue, GetDistUnitStr(), GetDistUnitCode(), aAmplValue, GetAmplUnitStr(),
        GetAmplUnitCode(), aStatus);
}

bool TEchoListItems::UpdateItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, double aDistValue,
    const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr,
    uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    TEchoListItem* row = GetItem(aIndex);
    if (!row)
        return false;
    WriteRow(row, aNoIndex, aIndexSPeak, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
        aAmplValueUnitStr, aAmplValueUnitCode, aStatus);
    return true;
}

bool TEchoListItems::UpdateItem(int aIndex, int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
    uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
    const QString& aStatus)
{
    TEchoListItem* row = GetItem(aIndex);
    if (!row)
        return false;
    // Passes no row number, so the row keeps its own, unlike in the form above.
    WriteRow(row, std::nullopt, aIndexSPeak, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
        aAmplValueUnitStr, aAmplValueUnitCode, aStatus);
    return true;
}

bool TEchoListItems::UpdateItem(int aIndex, int32_t aIndexSPeak, double aDistValue, uint8_t aDistValueUnitCode,
    double aAmplValue, uint8_t aAmplValueUnitCode, const QString& aStatus)
{
    return UpdateItem(aIndex, aIndexSPeak, aDistValue, QString(), aDistValueUnitCode, aAmplValue, QString(),
        aAmplValueUnitCode, aStatus);
}

bool TEchoListItems::UpdateItem(int aIndex, int32_t aIndexSPeak, double aDistValue, const QString& aDistValueUnitStr,
    double aAmplValue, const QString& aAmplValueUnitStr, const QString& aStatus)
{
    return UpdateItem(aIndex, aIndexSPeak, aDistValue, aDistValueUnitStr, 0, aAmplValue, aAmplValueUnitStr, 0, aStatus);
}

bool TEchoListItems::UpdateItem(int aIndex, double aDistValue, double aAmplValue, const QString& aStatus)
{
    const TEchoListItem* row = GetItem(aIndex);
    // The row is tested here, ahead of the fuller form's own test, because its peak index is read
    // for the call below.
    if (!row)
        return false;
    // The units are those of the list, thus of the first row: updating row 3 this way replaces its
    // own units with those of row 0.
    return UpdateItem(aIndex, row->GetIndexSPeak(), aDistValue, GetDistUnitStr(), GetDistUnitCode(), aAmplValue,
        GetAmplUnitStr(), GetAmplUnitCode(), aStatus);
}

// ---- selected peak ---------------------------------------------------------------------------------------

TEchoListItem* TEchoListItems::SelectedPeakItem() const
{
    // Rows may all carry the same peak index, yet only the one standing at that position matches:
    // with index 2 in three rows, positions 0 and 1 fail and position 2 is returned.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->IsSelectedPeak())
            return GetItem(i);
    return nullptr;
}

int TEchoListItems::SelectedPeakIndex() const
{
    const TEchoListItem* row = SelectedPeakItem();
    // Gives the position in the list, whereas SelectedPeakNoIndex gives the row number. The two
    // differ by one in a list numbered from 1 in order.
    return row ? row->GetIndex() : -1;
}

int TEchoListItems::SelectedPeakNoIndex() const
{
    const TEchoListItem* row = SelectedPeakItem();
    return row ? row->GetNoIndex() : -1;
}

void TEchoListItems::SetAllItemValueOkValidState(bool aStateValue)
{
    // Returns before the bracket is opened, so an empty list goes through no update at all.
    if (Count() == 0)
        return;
    InUpdate(*this, [&] {
        // Each row sets its distance flag, amplitude flag and own flag, so passing true also marks
        // values as valid that were never written.
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->SetValueOkValid(aStateValue);
    });
}
