#include "params/TVMTSaveAndLoader.h"

#include "params/ParamXml.h"
#include "params/ParameterItemXml.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/SettingsFileLines.h"
#include "params/TCRC_Generator.h"
#include "params/TVMTHolder.h"
#include "platform/CheckedConvert.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QtEndian>

#include <memory>

using namespace SettingsFileError;

namespace {

const QString RootName = QStringLiteral("VMT_Settings_File");
const QString DataName = QStringLiteral("VMT_Data");
const QString ModuleVersion = QStringLiteral("2.0.0.0");
const QString LineEnd = QStringLiteral("\r\n");
// Table saves report how many rows have been walked.
constexpr int32_t VMTSaveProgressBase = 1;
const QString LegacyMarker = QStringLiteral(";Levra Linarisation table");
// The column separator of the CSV form, whatever the local list separator.
constexpr QChar CsvSeparator = u';';

// The text after Start up to End (empty when Start is missing; to the end when End is missing).
QString TextBetween(const QString& Line, const QString& Start, const QString& End)
{
    const qsizetype from = Line.indexOf(Start);
    if (from < 0)
        return {};
    const qsizetype begin = from + Start.size();
    const qsizetype end = Line.indexOf(End, begin);
    return Line.mid(begin, end < 0 ? -1 : end - begin);
}

// The two fields of a line split at the first Separator; the second ends at a further Separator. A row holds
// two values: a line whose third field is a number as well is no row, rather than one whose third value is
// dropped without a word (text behind the values, as older tables may carry, is passed over).
bool SplitTwoFields(const QString& Line, QChar Separator, QString& First, QString& Second)
{
    const qsizetype at = Line.indexOf(Separator);
    if (at < 0)
        return false;
    First = Line.left(at);
    const qsizetype next = Line.indexOf(Separator, at + 1);
    Second = Line.mid(at + 1, next < 0 ? -1 : next - at - 1);
    if (next >= 0) {
        const qsizetype after = Line.indexOf(Separator, next + 1);
        const QString third = Line.mid(next + 1, after < 0 ? -1 : after - next - 1);
        if (ParseFloatText(third, u'.') || ParseFloatText(third, u','))
            return false;
    }
    return true;
}

} // namespace

TVMTSaveAndLoader::TVMTSaveAndLoader(TComponent* AOwner)
    : TTableSaveAndLoader(AOwner, VMTSaveProgressBase)
{
}

// --- Saving ---

bool TVMTSaveAndLoader::ItemQualifiesForSave(const TVMTItem* Row) const
{
    return FSettings->GetSaveModeSettings() == TSaved_VMT_ITEM_TYPE::svmt_All || Row->GetValueOkValid();
}

int32_t TVMTSaveAndLoader::WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data)
{
    if (Form == TSavedFajlTypes::sft_CSVFile)
        return SaveToCsvStream(Data);
    return SaveToXmlStream(Form != TSavedFajlTypes::sft_XMLFile, Counted, Data);
}

uint32_t TVMTSaveAndLoader::FeedRowCRC(const TVMTItem* Row, uint32_t Running) const
{
    char bytes[8];
    qToLittleEndian<float>(Row->GetInputValue(), bytes);
    qToLittleEndian<float>(Row->GetOutputValue(), bytes + 4);
    return FCrcGenerator->ReCountCRC(bytes, sizeof bytes, Running);
}

int32_t TVMTSaveAndLoader::SaveToXmlStream(bool SysDefForm, int32_t Counted, QByteArray& Data)
{
    return WriteXmlTable(SysDefForm, Counted, RootName, DataName, ModuleVersion, Data,
        [this](int, const TVMTItem* Row, TXmlNode Parent, QChar Separator, uint32_t Crc) {
            WriteVMTItemXml(Row, Parent, true, Separator);
            return FeedRowCRC(Row, Crc);
        });
}

int32_t TVMTSaveAndLoader::SaveToCsvStream(QByteArray& Data)
{
    const TFormatSettings format = WriteFormatSettings();
    QString text
        = Format(QStringLiteral("Source [%s];Output [%s]"), { Source()->GetInputDimStr(), Source()->GetOutputDimStr() })
        + LineEnd;
    const int32_t written = WriteQualifyingRows([&](int, const TVMTItem* Row) {
        text += Format(QStringLiteral("%f;%f"),
                    { static_cast<double>(Row->GetInputValue()), static_cast<double>(Row->GetOutputValue()) }, format)
            + LineEnd;
    });
    Data = text.toUtf8();
    return written;
}

// --- Choosing the reader ---

TLoadedFajlTypes TVMTSaveAndLoader::DetectLoadFileKind(const QString& FileName, const QString& Head) const
{
    TLoadedFajlTypes sniffed = TLoadedFajlTypes::lft_Unknown;
    // "VMT_Settings_File" also covers the root with the "Levra_" prefix.
    if (Head.contains(RootName))
        sniffed = Head.contains(QLatin1String("DeviceDatas")) ? TLoadedFajlTypes::lft_SysDefFile
                                                              : TLoadedFajlTypes::lft_XMLFile;
    else if (Head.contains(QLatin1String("Source")) && Head.contains(QLatin1String("Output")))
        sniffed = TLoadedFajlTypes::lft_CSVFile;
    else if (Head.contains(LegacyMarker))
        sniffed = TLoadedFajlTypes::lft_TEXTFile;

    const QString extension = FileExtension(FileName);
    if (!extension.isEmpty() && extension.compare(FSettings->GetDefaultFileExt(), Qt::CaseInsensitive) == 0)
        return sniffed == TLoadedFajlTypes::lft_TEXTFile ? sniffed : TLoadedFajlTypes::lft_SysDefFile;
    if (extension.toUpper() == QLatin1String(".XML"))
        return TLoadedFajlTypes::lft_XMLFile;
    if (extension.toUpper() == QLatin1String(".CSV"))
        return TLoadedFajlTypes::lft_CSVFile;
    return sniffed;
}

// --- Readers ---

// The readers fill an empty copy of the table (its size limit, units and unit mode kept); the table takes
// the copy only when the whole file was read: every row, as many as announced. A file whose record count is
// missing (older or hand-made files) is taken when every row read, with code -6. A CRC that does not match
// is taken with code -1000, as the parameter sets are, so that the window can say the file was changed
// outside the program. On any other fault the table stays as it was, so a damaged file never replaces the
// user's table with part of it.
std::unique_ptr<TVMTHolder> TVMTSaveAndLoader::WorkingCopy() const
{
    auto work = std::make_unique<TVMTHolder>(nullptr);
    work->Assign(Source());
    work->DelAllItems();
    return work;
}

int32_t TVMTSaveAndLoader::TakeWorkingCopy(TVMTHolder& Work, int32_t Added, bool CountsHeld)
{
    const int32_t code = LastErrorCodeATLoad();
    const bool whole = CountsHeld && (code == None || code == MoreItemsThanRecordCount || code == CRCMismatch);
    if (Added <= 0 || !whole) {
        DoLoadCompleted(0);
        return 0;
    }
    Source()->AssignTakingRows(Work);
    DoLoadCompleted(Added);
    return Added;
}

int32_t TVMTSaveAndLoader::RefuseRow(int32_t Row, const QString& Line)
{
    RefuseLoadedValue(QCoreApplication::translate("TVMTSaveAndLoader", "Row %1 cannot be read: %2")
                          .arg(QString::number(Row), SettingsFileQuote(Line.trimmed())));
    DoLoadCompleted(0);
    return 0;
}

int32_t TVMTSaveAndLoader::LoadFromXmlStream(bool SysDefForm, const QByteArray& Data)
{
    if (!Source()) {
        SetLastErrorCodeATLoad(NoSource);
        return 0;
    }
    TXmlDocument document;
    TSettingsFileHeader header;
    if (!ReadXmlFileHeader(document, Data, RootName, DataName, SysDefForm, false, header)) {
        const int32_t code = LastErrorCodeATLoad();
        if (code != Unreadable && code != BadHeader && code != DeviceMismatch)
            DoLoadCompleted(0);
        return 0;
    }
    std::unique_ptr<TVMTHolder> work = WorkingCopy();
    TVMTHolder* table = work.get();
    const bool crcOn = FSettings->GetCRCCheckSumOn();
    const QChar separator = header.FileSettings.DecimalSeparator;
    uint32_t crc = 0xFFFFFFFF;
    DoLoadProgress(header.RecordNumber, 0);
    table->BeginUpdate();
    int32_t parsed = 0;
    int32_t added = 0;
    int32_t children = 0;
    for (const TXmlNode& node : header.Data.Children()) {
        TVMTItemXml row;
        if (!ReadVMTItemXml(node, separator, row)) {
            table->EndUpdate();
            return RefuseRow(children + 1, ParamXml::ElementText(node));
        }
        {
            ++parsed;
            // Every row sets the table's units, which every row then shares; setting the units the table
            // already has would only visit all rows again (quadratic in a long table).
            if (row.InputUnit != table->GetInputDimStr() || row.OutputUnit != table->GetOutputDimStr())
                table->SetInputAndOutputDimUnit(row.InputUnit, row.OutputUnit);
            if (const TVMTItem* item = table->AddNewItem(QString(), row.InputValue, row.OutputValue)) {
                ++added;
                if (crcOn)
                    crc = FeedRowCRC(item, crc);
            }
        }
        DoLoadProgress(header.RecordNumber, ++children);
    }
    table->EndUpdate();
    const bool held = CheckLoadedItemCounts(parsed, added, header.RecordNumber, crcOn, ~crc, header.StoredCRC);
    return TakeWorkingCopy(*work, added, held);
}

// How a line form writes its rows: two fields a line after the first, and what the reader does with them.
struct TVMTSaveAndLoader::TLineForm {
    QChar FieldSeparator;
    QChar Decimal;
    // The values are written with '.' and read with Decimal.
    bool PointToDecimal = false;
    QString InputUnit;
    QString OutputUnit;
    // A row of two zeros is kept but marked as not a valid point.
    bool ZeroRowInvalid = false;
};

int32_t TVMTSaveAndLoader::LoadFromCsvStream(const QByteArray& Data)
{
    TSettingsFileLines lines(Data);
    QString first;
    lines.Next(first);
    TLineForm form;
    form.FieldSeparator = CsvSeparator;
    form.Decimal = WriteFormatSettings().DecimalSeparator;
    form.InputUnit = TextBetween(first, QStringLiteral("Source ["), QStringLiteral("];"));
    form.OutputUnit = TextBetween(first, QStringLiteral("Output ["), QStringLiteral("]"));
    return LoadFromLines(
        lines, first.contains(QLatin1String("Source")) && first.contains(QLatin1String("Output")), form);
}

int32_t TVMTSaveAndLoader::LoadFromTextStream(const QByteArray& Data)
{
    TSettingsFileLines lines(Data);
    QString first;
    lines.Next(first);
    TLineForm form;
    form.FieldSeparator = u' ';
    // The values are written with '.', and read so under any locale.
    form.Decimal = TFormatSettings::Invariant().DecimalSeparator;
    form.PointToDecimal = true;
    form.ZeroRowInvalid = true;
    return LoadFromLines(lines, !first.isEmpty(), form);
}

int32_t TVMTSaveAndLoader::LoadFromLines(TSettingsFileLines& Lines, bool FirstLineFits, const TLineForm& Form)
{
    if (Lines.IsEmpty()) {
        SetLastErrorCodeATLoad(FileMissing);
        DoLoadCompleted(0);
        return 0;
    }
    if (!FirstLineFits) {
        SetLastErrorCodeATLoad(BadFirstLine);
        return 0;
    }
    if (!Source()) {
        SetLastErrorCodeATLoad(NoSource);
        return 0;
    }
    std::unique_ptr<TVMTHolder> work = WorkingCopy();
    TVMTHolder* table = work.get();
    // The file's units hold for every row: set once, not per row (which visits every row before it and
    // made a long table load in quadratic time).
    table->SetInputAndOutputDimUnit(Form.InputUnit, Form.OutputUnit);
    const int32_t lineCount = Lines.Count();
    DoLoadProgress(lineCount, 0);
    table->BeginUpdate();
    int32_t parsed = 0;
    int32_t added = 0;
    QString line;
    for (int32_t i = 1; Lines.Next(line); ++i) {
        // Blank lines (a file's last line end) hold no row; any other line must be one.
        if (!line.trimmed().isEmpty()) {
            if (!LoadLineRow(*table, line, Form, added)) {
                table->EndUpdate();
                return RefuseRow(parsed + 1, line);
            }
            ++parsed;
        }
        DoLoadProgress(lineCount, i);
    }
    table->EndUpdate();
    const bool held = CheckLoadedItemCountsWithoutRecordCount(parsed, added);
    return TakeWorkingCopy(*work, added, held);
}

bool TVMTSaveAndLoader::LoadLineRow(TVMTHolder& Table, const QString& Line, const TLineForm& Form, int32_t& Added)
{
    QString inputText;
    QString outputText;
    if (!SplitTwoFields(Line, Form.FieldSeparator, inputText, outputText))
        return false;
    if (Form.PointToDecimal) {
        inputText.replace(u'.', Form.Decimal);
        outputText.replace(u'.', Form.Decimal);
    }
    // A row goes to the device as two singles: a value no single holds (as the parameter sets have it: one
    // too small for any but 0 included) is no value.
    const std::optional<float> inputSingle = ParseParameterSingle(inputText, Form.Decimal);
    const std::optional<float> outputSingle = ParseParameterSingle(outputText, Form.Decimal);
    if (!inputSingle || !outputSingle)
        return false;
    TVMTItem* row = Table.AddNewItem(QString(), *inputSingle, *outputSingle);
    if (!row)
        return true;
    ++Added;
    if (Form.ZeroRowInvalid && *inputSingle == 0 && *outputSingle == 0)
        row->SetValueOkValid(false);
    return true;
}
