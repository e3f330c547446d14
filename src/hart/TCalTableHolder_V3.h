#pragma once
// Component owning one calibration table (TCalTableItems_V3), with the table's XML and CSV forms and the
// V3 parameter holder whose items its column units follow.
//
// Construction: NewObject<TCalTableHolder_V3>(owner) (the table comes from CreateTableItems).
//
// Files: the XML form goes into a given element ("Record_Number", column units, one "Item" per row); the
// CSV form is "Target value [unit];Source value [unit]..." with one line per row, target first. The CSV is
// written with a decimal comma whatever the program's setting and read back with either separator, so a
// table written here always reads back.

#include "foundation/TBaseTableHolder.h"
#include "hart/TCalTableItems_V3.h"
#include "params/IParamHolderMultiParamToComponent.h"
#include "platform/TXmlNode.h"

#include <array>
#include <optional>

class TParameterHolderV3;

class TCalTableHolder_V3 : public TBaseTableHolder, public IParamHolderMultiParamToComponent {
public:
    explicit TCalTableHolder_V3(TComponent* AOwner);
    ~TCalTableHolder_V3() override;

    TCalTableItems_V3* GetCalTable() const { return dynamic_cast<TCalTableItems_V3*>(TableItems()); }
    // Copies the given table's contents into the own table.
    void SetCalTable(TCalTableItems_V3* Value);

    // From another calibration holder: its table, then the holder base.
    void Assign(TPersistent* Source) override;

    TParameterHolderV3* GetParameterHolder() const override { return FParameterHolder; }
    // Stores the holder (watched: a freed holder is forgotten and the table unbound) and binds the table's
    // units to it while ParameterHolderUsedOn.
    void SetParameterHolder(TParameterHolderV3* Value) override;
    bool GetParameterHolderUsedOn() const override { return FUsedParameterHolder; }
    void SetParameterHolderUsedOn(bool Value) override;

    // ---- XML form ----
    // Writes the rows (only rows with a valid value when aOnlyValidOkItem; the extra columns when
    // aAddExtraValue) into aXmlRootItem. False for a null node, no rows to write or an error.
    bool GetValuesInXmlNode(TXmlNode aXmlRootItem, bool aOnlyValidOkItem, bool aAddExtraValue);
    // Replaces the table with the rows of aXmlRootItem. False for a null node or missing root attributes
    // (table untouched), or when a child could not be read or the row count differs from "Record_Number"
    // (the rows read so far stay).
    bool LoadValuesFromXmlNode(TXmlNode aXmlRootItem);

    // ---- CSV form ----
    // The number of rows written; 0 for an empty name, an existing file without aIfFileExitOwerWrite, or no
    // rows (the file is then left empty); -1 when writing fails (an existing file is left as it was).
    int32_t SaveToCSVFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite, bool aOnlyValidOkItem,
        bool aAddExtraValue, bool aAddAllExtraValues);
    // The number of rows read; -1 for an empty name, -2 for a missing or unreadable file, -3 when the first
    // line lacks "Target value" (table untouched).
    int32_t LoadFromCSVFile(const QString& aFileNameWithPath);
    // Field k of a CSV line split at ";" (at most the first 11 semicolons count); empty without any
    // semicolon; the whole line for k beyond the last noted field.
    static QString GetCSVField(const QString& Line, int k);

    void RegisterLink(TBaseTableEventLinks* Link) override;
    void UnRegisterLink(TBaseTableEventLinks* Link) override;

protected:
    TBaseTableItems* CreateTableItems() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    int RowsToWrite(bool aOnlyValidOkItem) const;
    bool WriteXmlRows(TXmlNode aXmlRootItem, bool aOnlyValidOkItem, bool aAddExtraValue, int& Written);
    using TColumnUnits = std::array<TCalColumnValue, CalColumnCount>;
    // One row as a file gives it, before it goes into the table: its number (XML only) and the values it
    // holds, by column.
    struct TLoadedRow {
        std::optional<int32_t> No;
        std::array<std::optional<double>, CalColumnCount> Values;
    };
    // Reads every row of the XML root; false at the first row that is not a numbered item, or when their
    // number differs from RecordNumber. The table is not touched.
    bool ReadXmlRows(TXmlNode aXmlRootItem, int32_t RecordNumber, QList<TLoadedRow>& Rows);
    // Puts a whole, checked set of rows in place of the table's rows, with these column units.
    void CommitLoadedRows(const QList<TLoadedRow>& Rows, const TColumnUnits& Units, bool FromXml);
    // The table's five column units as its getters give them.
    TColumnUnits ColumnUnits() const;
    // Appends a row with the given units (null when the table is full).
    TCalTableItem_V3* AddRowWithUnits(const TColumnUnits& Units);
    QByteArray CSVText(bool aOnlyValidOkItem, bool aAddExtraValue, bool aAddAllExtraValues, int& Written);

    TParameterHolderV3* FParameterHolder = nullptr;
    bool FUsedParameterHolder = true;
};
