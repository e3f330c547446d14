// The XML and CSV forms of the calibration table.

#include "hart/TCalTableHolder_V3.h"

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"
#include "platform/UpdateBracket.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace {

// Ties a table column to its attribute names: Unit and UnitCode stand once on the root element,
// Value on each Item.
struct TCalXmlColumn {
    TCalColumn Column;
    const char* Unit;
    const char* UnitCode;
    const char* Value;
};

// The order matters: without extra values the writer takes just the first two entries, so Source
// and Target must stay in front.
constexpr std::array<TCalXmlColumn, CalColumnCount> CalXmlColumns = { {
    { TCalColumn::Source, "SourceUnit", "SourceUnitCode", "SourceValue" },
    { TCalColumn::Target, "TargetUnit", "TargetUnitCode", "TargetValue" },
    { TCalColumn::Extra, "ExtraUnit", "ExtraUnitCode", "ExtraValue" },
    { TCalColumn::Extra2, "Extra2Unit", "Extra2UnitCode", "Extra2Value" },
    { TCalColumn::Extra3, "Extra3Unit", "Extra3UnitCode", "Extra3Value" },
} };

QString calXmlName(const char* Name)
{
    return QString::fromLatin1(Name);
}

// The root's five column units: source and target texts are required; the rest default to empty / 0.
struct TCalXmlRootUnits {
    std::array<TCalColumnValue, CalColumnCount> Units;
};

// Gives nothing when a required unit text is missing or when a unit code that is present isn't a
// whole number from 0 to 255, so a code of 300 refuses the whole load. An absent code is accepted
// for every column, Source and Target included.
std::optional<TCalXmlRootUnits> calXmlReadRootUnits(const TXmlNode& Node)
{
    TCalXmlRootUnits result;
    for (const TCalXmlColumn& column : CalXmlColumns) {
        TCalColumnValue& unit = result.Units.at(static_cast<size_t>(column.Column));
        const bool required = column.Column == TCalColumn::Source || column.Column == TCalColumn::Target;
        if (required && !Node.HasAttribute(calXmlName(column.Unit)))
            return std::nullopt;
        unit.UnitStr = Node.Attribute(calXmlName(column.Unit));
        if (Node.HasAttribute(calXmlName(column.UnitCode))) {
            const std::optional<int32_t> code = ParseIntegerText(Node.Attribute(calXmlName(column.UnitCode)));
            if (!code || *code < 0 || *code > 255)
                return std::nullopt;
            unit.UnitCode = static_cast<uint8_t>(*code);
        }
    }
    return result;
}

// A CSV or XML number, with a point or, failing that, with a comma: files written with either separator
// read back, under any locale.
std::optional<double> calParseNumber(const QString& Text)
{
    // "1.5" is taken by the first attempt; "1,5" gets its value from the second. Text that fits
    // neither gives no value, which the callers treat as an absent column value, not as an error.
    if (std::optional<double> value = ParseFloatText(Text, QLatin1Char('.')))
        return value;
    return ParseFloatText(Text, QLatin1Char(','));
}

} // namespace

// ---- XML ---------------------------------------------------------------------------------------------------

bool TCalTableHolder_V3::GetValuesInXmlNode(TXmlNode aXmlRootItem, bool aOnlyValidOkItem, bool aAddExtraValue)
{
    // RowsToWrite is also 0 when there is no table, so WriteXmlRows can use the table pointer
    // without a test of its own.
    const int n = RowsToWrite(aOnlyValidOkItem);
    if (aXmlRootItem.IsNull() || n == 0)
        return false;
    DoSaveStart();
    int written = 0;
    bool result = false;
    // An exception is turned into false so that DoSaveComplete still follows DoSaveStart, with the
    // number of rows written up to then. Items already added to the node stay there.
    try {
        result = WriteXmlRows(aXmlRootItem, aOnlyValidOkItem, aAddExtraValue, written);
    } catch (const std::exception&) {
        result = false;
    }
    DoSaveComplete(written);
    return result;
}

bool TCalTableHolder_V3::WriteXmlRows(TXmlNode aXmlRootItem, bool aOnlyValidOkItem, bool aAddExtraValue, int& Written)
{
    TCalTableItems_V3* table = GetCalTable();
    // The XML form's numbers have a point, whatever the screen shows.
    const QChar separator = TFormatSettings::Invariant().DecimalSeparator;
    const int n = RowsToWrite(aOnlyValidOkItem);
    const int columns = aAddExtraValue ? CalColumnCount : 2;
    // This is the expected number; it is corrected after the loop if fewer rows were written.
    aXmlRootItem.SetAttributeInt(QStringLiteral("Record_Number"), n);
    for (int c = 0; c < columns; ++c) {
        const TCalXmlColumn& column = CalXmlColumns.at(static_cast<size_t>(c));
        aXmlRootItem.SetAttribute(calXmlName(column.Unit), table->GetColumnUnitStr(column.Column));
        aXmlRootItem.SetAttributeInt(calXmlName(column.UnitCode), table->GetColumnUnitCode(column.Column));
    }
    for (int i = 0; i < table->Count(); ++i) {
        TCalTableItem_V3* row = table->GetItem(i);
        // The same condition must decide here and in ValidItemCount, which supplied n, or the
        // progress total won't match the rows.
        if (aOnlyValidOkItem && !row->GetValueOkValid())
            continue;
        TXmlNode item = aXmlRootItem.AddChild(QStringLiteral("Item"));
        item.SetAttributeInt(QStringLiteral("ID"), row->GetNoIndex());
        for (int c = 0; c < columns; ++c) {
            const TCalXmlColumn& column = CalXmlColumns.at(static_cast<size_t>(c));
            item.SetAttributeFloat(calXmlName(column.Value), row->GetValue(column.Column), separator);
        }
        ++Written;
        DoSaveProgressItems(n, Written);
    }
    if (Written == 0)
        return false;
    // ReadXmlRows refuses a root whose Record_Number differs from its number of children, so a
    // count of 5 with 4 items written has to become 4.
    if (Written < n)
        aXmlRootItem.SetAttributeInt(QStringLiteral("Record_Number"), Written);
    return true;
}

// A file is read whole and checked before the table changes: a failed load leaves the table as it was, and
// every load-start event has its load-complete event (with the rows taken, 0 on failure).
bool TCalTableHolder_V3::LoadValuesFromXmlNode(TXmlNode aXmlRootItem)
{
    TCalTableItems_V3* table = GetCalTable();
    if (aXmlRootItem.IsNull() || !table || !aXmlRootItem.HasAttribute(QStringLiteral("Record_Number")))
        return false;
    const std::optional<int32_t> recordNumber
        = ParseIntegerText(aXmlRootItem.Attribute(QStringLiteral("Record_Number")));
    const std::optional<TCalXmlRootUnits> units = calXmlReadRootUnits(aXmlRootItem);
    // Everything refused up to this point returns before DoLoadStart, so listeners see no load
    // events for it.
    if (!recordNumber || !units)
        return false;

    DoLoadStart();
    QList<TLoadedRow> rows;
    bool result = false;
    try {
        // The rows are collected in a local list, and the table is touched only once all of them
        // have passed.
        result = ReadXmlRows(aXmlRootItem, *recordNumber, rows);
        if (result)
            CommitLoadedRows(rows, units->Units, true);
    } catch (const std::exception&) {
        result = false;
    }
    DoLoadComplete(result ? static_cast<int>(rows.size()) : 0);
    return result;
}

// Replaces the table's rows for both file forms. The automatic unit setting is off during the
// whole replacement and gets its former value back only after the update bracket has closed.
// FromXml decides how values are marked valid and whether the rows are numbered afresh.
void TCalTableHolder_V3::CommitLoadedRows(const QList<TLoadedRow>& Rows, const TColumnUnits& Units, bool FromXml)
{
    TCalTableItems_V3* table = GetCalTable();
    const bool autoUnits = table->GetAutoUnitDimByUnitCode();
    table->SetAutoUnitDimByUnitCode(false);
    {
        TUpdateBracket<TCalTableItems_V3> bracket(table);
        table->Clear();
        // The loop index is cast to TCalColumn, and Units is indexed the same way, so the
        // enumeration has to run from 0 without gaps.
        for (int c = 0; c < CalColumnCount; ++c) {
            const TCalColumnValue& unit = Units.at(static_cast<size_t>(c));
            table->SetColumnUnit(static_cast<TCalColumn>(c), unit.UnitStr, unit.UnitCode);
        }
        for (const TLoadedRow& loaded : Rows) {
            TCalTableItem_V3* row = AddRowWithUnits(Units);
            // A null row means the table is full: the remaining rows are dropped and those already
            // added stay.
            if (!row)
                break;
            TUpdateBracket<TCalTableItem_V3> rowBracket(row);
            if (loaded.No)
                row->SetNoIndex(*loaded.No);
            for (int c = 0; c < CalColumnCount; ++c) {
                const auto column = static_cast<TCalColumn>(c);
                // A column without a value in the file is skipped and keeps what a newly added row
                // holds.
                if (const std::optional<double>& value = loaded.Values.at(static_cast<size_t>(c))) {
                    row->SetValue(column, *value);
                    // A CSV load marks each value it found as valid; an XML load instead marks the
                    // row as a whole, after its values are set.
                    if (!FromXml)
                        row->SetValueValid(column, true);
                }
            }
            if (FromXml)
                row->SetValueOkValid(true);
        }
        // CSV rows carry no number of their own, so they are numbered once all are in; XML rows
        // keep the ID from the file.
        if (!FromXml && !Rows.isEmpty())
            table->ReNumbering();
    }
    table->SetAutoUnitDimByUnitCode(autoUnits);
}

// Takes the units as copies. LoadFromCSVFile passes them to CommitLoadedRows, which clears the
// table, and the column getters read row 0, so they have to be fetched before that.
TCalTableHolder_V3::TColumnUnits TCalTableHolder_V3::ColumnUnits() const
{
    TColumnUnits units;
    for (int c = 0; c < CalColumnCount; ++c) {
        const auto column = static_cast<TCalColumn>(c);
        units.at(static_cast<size_t>(c))
            = { 0, GetCalTable()->GetColumnUnitStr(column), GetCalTable()->GetColumnUnitCode(column) };
    }
    return units;
}

TCalTableItem_V3* TCalTableHolder_V3::AddRowWithUnits(const TColumnUnits& Units)
{
    TCalTableItem_V3* row = GetCalTable()->Add();
    if (!row)
        return nullptr;
    // Read from the given units, not from the table: the table's column getters read row 0, which may be
    // this very row.
    for (int c = 0; c < CalColumnCount; ++c)
        row->SetValueUnit(static_cast<TCalColumn>(c), Units.at(static_cast<size_t>(c)).UnitStr,
            Units.at(static_cast<size_t>(c)).UnitCode);
    return row;
}

bool TCalTableHolder_V3::ReadXmlRows(TXmlNode aXmlRootItem, int32_t RecordNumber, QList<TLoadedRow>& Rows)
{
    // All children count, not just those named Item, so one foreign element under the root makes
    // the load fail.
    const QList<TXmlNode> children = aXmlRootItem.Children();
    if (children.size() != RecordNumber)
        return false;
    for (const TXmlNode& node : children) {
        const QString id = node.Attribute(QStringLiteral("ID"));
        const std::optional<int32_t> number = ParseIntegerText(id);
        if (node.Name() != QLatin1String("Item") || id.isEmpty() || !number)
            return false;
        // The row is added before its values are read, and a later failure leaves the earlier rows
        // in the list; the caller must use Rows only when the result is true.
        TLoadedRow& row = Rows.emplace_back();
        row.No = *number;
        for (const TCalXmlColumn& column : CalXmlColumns)
            row.Values.at(static_cast<size_t>(column.Column))
                = calParseNumber(node.Attribute(calXmlName(column.Value)));
        DoLoadProgressItems(RecordNumber, static_cast<int32_t>(Rows.size()));
    }
    return true;
}

// ---- CSV ---------------------------------------------------------------------------------------------------

QString TCalTableHolder_V3::GetCSVField(const QString& Line, int k)
{
    // For "a;b;c" the semicolons noted are at 1 and 3: field 0 is "a", field 1 the one character
    // from position 2, field 2 the rest after position 3. With more than 11 semicolons, field 11
    // is everything after the eleventh, further semicolons included.
    constexpr int MaxNotedSemicolons = 11;
    QList<int> semicolons;
    for (int i = 0; i < Line.size() && semicolons.size() < MaxNotedSemicolons; ++i)
        if (Line.at(i) == QLatin1Char(';'))
            semicolons << i;
    const int noted = static_cast<int>(semicolons.size());
    if (noted == 0 || k < 0)
        return {};
    if (k == 0)
        return Line.left(semicolons.first());
    if (k < noted)
        return Line.mid(semicolons.at(k - 1) + 1, semicolons.at(k) - semicolons.at(k - 1) - 1);
    if (k == noted)
        return Line.mid(semicolons.last() + 1);
    // A file with only target and source reaches this for fields 2 to 4. The extra columns stay
    // unset there because calParseNumber is expected to refuse a text containing semicolons; keep
    // that in mind when changing either function.
    return Line;
}

// Builds the complete text in memory, so that the caller can write the file in one go. The rows go
// out in the column order of the heading, target first, and Written goes up by one for each row.
QByteArray TCalTableHolder_V3::CSVText(
    bool aOnlyValidOkItem, bool aAddExtraValue, bool aAddAllExtraValues, int& Written)
{
    TCalTableItems_V3* table = GetCalTable();
    // The file's own format: a decimal comma, whatever the screen uses.
    TFormatSettings fileFormat = TFormatSettings::Invariant();
    fileFormat.DecimalSeparator = QLatin1Char(',');
    const QString crlf = QStringLiteral("\r\n");
    QList<TCalColumn> columns { TCalColumn::Target, TCalColumn::Source };
    if (aAddExtraValue)
        columns << TCalColumn::Extra;
    if (aAddAllExtraValues)
        columns << TCalColumn::Extra2 << TCalColumn::Extra3;
    // These titles are indexed by the column's enumeration value, not by its place in the file,
    // which is why Source stands first here and second in the heading.
    const QStringList titles { QStringLiteral("Source value [%s]"), QStringLiteral("Target value [%s]"),
        QStringLiteral("Extra value [%s]"), QStringLiteral("Extra2 value [%s]"), QStringLiteral("Extra3 value [%s]") };

    QStringList header;
    for (TCalColumn column : columns)
        header << Format(titles.at(static_cast<int>(column)), { table->GetColumnUnitStr(column) }, fileFormat);
    QString text = header.join(QLatin1Char(';')) + crlf;
    const int n = RowsToWrite(aOnlyValidOkItem);
    for (int i = 0; i < table->Count(); ++i) {
        TCalTableItem_V3* row = table->GetItem(i);
        if (aOnlyValidOkItem && !row->GetValueOkValid())
            continue;
        QStringList fields;
        // Four decimals are kept, so 1.23456 is written as "1,2346" and reads back as 1.2346; the
        // XML form is written by a different call.
        for (TCalColumn column : columns)
            fields << Format(QStringLiteral("%0.4f"), { row->GetValue(column) }, fileFormat);
        text += fields.join(QLatin1Char(';')) + crlf;
        ++Written;
        DoSaveProgressItems(n, Written);
    }
    return text.toUtf8();
}

int32_t TCalTableHolder_V3::SaveToCSVFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite,
    bool aOnlyValidOkItem, bool aAddExtraValue, bool aAddAllExtraValues)
{
    if (aFileNameWithPath.isEmpty() || !GetCalTable())
        return 0;
    if (QFileInfo::exists(aFileNameWithPath) && !aIfFileExitOwerWrite)
        return 0;
    // With no rows to write, a permitted overwrite still empties an existing file, and no save
    // events are raised. LoadFromCSVFile answers -3 for such a file, as its first line is empty.
    if (RowsToWrite(aOnlyValidOkItem) == 0)
        return WriteFileAtomic(aFileNameWithPath, QByteArray()) ? 0 : -1;
    DoSaveStart();
    int written = 0;
    int32_t result = -1;
    try {
        // The text is finished before the file is touched, so an exception while it is being built
        // leaves an existing file alone and gives -1.
        const QByteArray bytes = CSVText(aOnlyValidOkItem, aAddExtraValue, aAddAllExtraValues, written);
        result = WriteFileAtomic(aFileNameWithPath, bytes) ? written : -1;
    } catch (const std::exception&) {
        result = -1;
    }
    DoSaveComplete(written);
    return result;
}

int32_t TCalTableHolder_V3::LoadFromCSVFile(const QString& aFileNameWithPath)
{
    TCalTableItems_V3* table = GetCalTable();
    if (aFileNameWithPath.isEmpty() || !table)
        return -1;
    // The size is checked before anything is read into memory; callers must expect this code
    // besides the negative ones for a bad name, file or heading.
    if (FileTooLargeToRead(aFileNameWithPath))
        return FileTooLargeErrorCode;
    const std::optional<QByteArray> bytes = ReadWholeFile(aFileNameWithPath);
    if (!bytes)
        return -2;
    // Cutting at the line feed and then dropping a carriage return accepts both kinds of line
    // ending. The break after the last row leaves one empty line at the end, which gives no values
    // and so no row.
    QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The text may stand anywhere in the line and in any letter case. Nothing else in the heading
    // is used: columns are taken by position, and the table keeps the units it had.
    if (lines.isEmpty() || !lines.first().contains(QLatin1String("Target value"), Qt::CaseInsensitive))
        return -3;

    // Target comes first in the file, then source and the three extras.
    constexpr std::array<TCalColumn, CalColumnCount> fileOrder { TCalColumn::Target, TCalColumn::Source,
        TCalColumn::Extra, TCalColumn::Extra2, TCalColumn::Extra3 };
    DoLoadStart();
    QList<TLoadedRow> rows;
    for (int l = 1; l < lines.size(); ++l) {
        TLoadedRow row;
        bool any = false;
        for (int f = 0; f < CalColumnCount; ++f) {
            std::optional<double> value = calParseNumber(GetCSVField(lines.at(l), f));
            any = any || value.has_value();
            row.Values.at(static_cast<size_t>(fileOrder.at(static_cast<size_t>(f)))) = value;
        }
        // One readable number is enough to keep a line; its other columns stay unset. Lines
        // without any are passed over silently.
        if (any)
            rows.append(row);
        // The total counts every line after the heading, blank ones too: four rows and a final
        // line break give a total of 5, and the progress stops at 4.
        DoLoadProgressItems(static_cast<int32_t>(lines.size()) - 1, static_cast<int32_t>(rows.size()));
    }
    // A file without a single row leaves the table as it was.
    if (!rows.isEmpty())
        CommitLoadedRows(rows, ColumnUnits(), false);
    // The table may have filled up before all rows were in, so its own count sets the limit. When
    // nothing was read the result is 0, even though the table still holds its old rows.
    const int added = std::min(static_cast<int>(rows.size()), table->Count());
    DoLoadComplete(added);
    return added;
}
