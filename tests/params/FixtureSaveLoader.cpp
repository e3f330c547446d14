/*
 * Writes and reads a list of numbers as XML or CSV, filling in the format-specific steps that the
 * base class leaves open. Saving takes the selected items of Source, turns them into text with the
 * loader's number format and builds the file's bytes in memory. Loading first decides the kind of
 * file, then fills Loaded and reports how many items were seen and how many were taken. The XML
 * forms carry a record count and can carry a CRC, while CSV has neither. Source must be set before
 * anything is written.
 */
#include "FixtureSaveLoader.h"

#include "params/TCRC_Generator.h"
#include "platform/SysUtils.h"

namespace {

const QString RootName = QStringLiteral("FixtureFile");
const QString ItemsName = QStringLiteral("Items");
const QString ItemName = QStringLiteral("Item");
const QString ValueAttr = QStringLiteral("Value");

} // namespace

// Running goes in and the new value comes out, so calls can be chained text by text. Callers start
// from 0xFFFFFFFF, and no final inversion is made here. The generator is built on the first call
// and then reused.
uint32_t FixtureTextCRC(const QString& Text, uint32_t Running)
{
    static const TCRC_Generator generator(nullptr);
    return generator.ReCountCRC(Text, Running);
}

TFixtureSaveLoader::TFixtureSaveLoader(TComponent* AOwner)
    : TSaveAndLoader(AOwner)
    , FSettings(new TDeviceFajlSaveLoadSettings(this))
{
    FSettings->SetTitle(QStringLiteral("Fixture file"));
    FSettings->SetDefaultFileExt(QStringLiteral(".fix"));
}

int32_t TFixtureSaveLoader::SourceItemCount() const
{
    return Source ? static_cast<int32_t>(Source->size()) : 0;
}

// Returns -1 without a source, which differs from 0 for a source with nothing selected. With five
// items and two deselected this gives 3, while SourceItemCount gives 5.
int32_t TFixtureSaveLoader::CountItemsToSave() const
{
    return Source ? static_cast<int32_t>(ItemsToWrite().size()) : -1;
}

// Reads Source without a null check, so callers must make sure it is set.
std::vector<double> TFixtureSaveLoader::ItemsToWrite() const
{
    std::vector<double> values;
    for (const TFixtureItem& item : *Source)
        if (item.Selected)
            values.push_back(item.Value);
    return values;
}

int32_t TFixtureSaveLoader::WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data)
{
    if (Form == TSavedFajlTypes::sft_CSVFile)
        return WriteCsv(Data);
    return WriteXml(Form != TSavedFajlTypes::sft_XMLFile, Counted, Data);
}

int32_t TFixtureSaveLoader::WriteXml(bool SysDefForm, int32_t Counted, QByteArray& Data)
{
    TXmlDocument doc;
    // The header gets the count passed in, not the number written below. Skipped or repeated items
    // therefore make the file disagree with its own record count.
    const TXmlNode header = WriteXmlFileHeader(doc, RootName, SysDefForm, QStringLiteral("2.0.0.0"), Counted, true);
    TXmlNode items = doc.DocumentElement().AddChild(ItemsName);
    const TFormatSettings format = WriteFormatSettings();
    const std::vector<double> values = ItemsToWrite();
    uint32_t crc = 0xFFFFFFFF;
    int32_t written = 0;
    // Skipping drops values from the front: SkipItems 1 of three values writes two. Only the value
    // at index 0 is repeated, so RepeatItems has an effect only when nothing is skipped.
    for (size_t i = static_cast<size_t>(SkipItems); i < values.size(); ++i) {
        for (int32_t copy = 0; copy <= (i == 0 ? RepeatItems : 0); ++copy) {
            const QString text = FloatToStr(values[i], format);
            items.AddChild(ItemName).SetAttribute(ValueAttr, text);
            // Covers the text exactly as written, repeats included, so the reader can work from
            // the attribute without formatting the number again.
            crc = FixtureTextCRC(text, crc);
            ++written;
        }
        DoSaveProgress(SourceItemCount(), static_cast<int32_t>(i) + 1);
    }
    if (FSettings->GetCRCCheckSumOn())
        SetXmlHeaderCRC(header, crc);
    Data = doc.SaveToBytes();
    return written;
}

// Used both to write and to check the first line. It contains the list separator, so a file
// written with ';' is refused by a loader set to ','.
QString TFixtureSaveLoader::CsvHeaderLine() const
{
    return ValueAttr + GetLocalSettings()->GetListItemSeparator() + QStringLiteral("Index");
}

int32_t TFixtureSaveLoader::WriteCsv(QByteArray& Data)
{
    const TFormatSettings format = WriteFormatSettings();
    QString text = CsvHeaderLine() + QLatin1String("\r\n");
    int32_t written = 0;
    for (const double value : ItemsToWrite()) {
        // The second column is the zero-based row number. With decimal ',' and list separator ';'
        // the value 2.5 in the first row becomes "2,5;0".
        text += FloatToStr(value, format) + GetLocalSettings()->GetListItemSeparator() + QString::number(written)
            + QLatin1String("\r\n");
        ++written;
    }
    Data = text.toUtf8();
    return written;
}

// A known extension decides before the content is looked at, and its case does not matter. Head is
// used only for other extensions, and XML recognised that way is taken as the SysDef form.
TLoadedFajlTypes TFixtureSaveLoader::DetectLoadFileKind(const QString& FileName, const QString& Head) const
{
    const QString extension = FileExtension(FileName).toUpper();
    if (extension == FSettings->GetDefaultFileExt().toUpper())
        return TLoadedFajlTypes::lft_SysDefFile;
    if (extension == QLatin1String(".XML"))
        return TLoadedFajlTypes::lft_XMLFile;
    if (extension == QLatin1String(".CSV"))
        return TLoadedFajlTypes::lft_CSVFile;
    if (Head.contains(QLatin1Char('<') + RootName) || Head.contains(QStringLiteral("<Levra_") + RootName))
        return TLoadedFajlTypes::lft_SysDefFile;
    if (Head.startsWith(ValueAttr))
        return TLoadedFajlTypes::lft_CSVFile;
    return TLoadedFajlTypes::lft_Unknown;
}

int32_t TFixtureSaveLoader::ReadFileContent(TLoadedFajlTypes Kind, const QByteArray& Data)
{
    // Cleared before either reader runs, because both take the size of Loaded as the number of
    // items added. A load that fails also leaves it empty.
    Loaded.clear();
    if (Kind == TLoadedFajlTypes::lft_CSVFile)
        return ReadCsv(Data);
    return ReadXml(Kind == TLoadedFajlTypes::lft_SysDefFile, Data);
}

int32_t TFixtureSaveLoader::ReadXml(bool SysDefForm, const QByteArray& Data)
{
    TXmlDocument doc;
    TSettingsFileHeader header;
    if (!ReadXmlFileHeader(doc, Data, RootName, ItemsName, SysDefForm, true, header))
        return 0;
    const QList<TXmlNode> items = header.Data.Children(ItemName);
    int32_t parsed = 0;
    uint32_t crc = 0xFFFFFFFF;
    for (const TXmlNode& item : items) {
        ++parsed;
        const QString text = item.Attribute(ValueAttr);
        double value = 0;
        // The text is parsed with the settings read from the file, not the loader's own. Items
        // that fail to parse or exceed the capacity stay out of the CRC too: with room for two,
        // three items give parsed 3 and added 2.
        if (TryStrToFloat(text, value, header.FileSettings) && Loaded.size() < TargetCapacity) {
            Loaded.push_back(value);
            crc = FixtureTextCRC(text, crc);
        }
        DoLoadProgress(static_cast<int32_t>(items.size()), parsed);
    }
    const auto added = static_cast<int32_t>(Loaded.size());
    CheckLoadedItemCounts(parsed, added, header.RecordNumber, FSettings->GetCRCCheckSumOn(), ~crc, header.StoredCRC);
    DoLoadCompleted(added);
    return added;
}

int32_t TFixtureSaveLoader::ReadCsv(const QByteArray& Data)
{
    // Dropping empty parts removes the piece after the last line end as well as blank lines, so an
    // empty file gives no lines at all.
    QStringList lines = QString::fromUtf8(Data).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.isEmpty()) {
        SetLastErrorCodeATLoad(SettingsFileError::FileMissing);
        DoLoadCompleted(0);
        return 0;
    }
    // Takes the header line off the list, so the loop below sees data rows only.
    if (lines.takeFirst() != CsvHeaderLine()) {
        SetLastErrorCodeATLoad(SettingsFileError::BadFirstLine);
        DoLoadCompleted(0);
        return 0;
    }
    const TFormatSettings format = WriteFormatSettings();
    int32_t parsed = 0;
    for (const QString& line : lines) {
        ++parsed;
        double value = 0;
        // Only the first field is used and the row number is ignored. A row that does not parse
        // still counts as parsed, which leaves the two totals different for the check below.
        if (TryStrToFloat(line.section(GetLocalSettings()->GetListItemSeparator(), 0, 0), value, format))
            Loaded.push_back(value);
    }
    const auto added = static_cast<int32_t>(Loaded.size());
    CheckLoadedItemCountsWithoutRecordCount(parsed, added);
    DoLoadCompleted(added);
    return added;
}
