/*
 * Turns archive settings into CSV text and keeps the file which that text goes to. The field
 * mapping holds the columns and reports its changes to registered links. The header and record
 * builders walk that mapping in the same order and skip the same inactive fields, so their columns
 * line up. With headers on, Open compares the given header with the file's first line before
 * anything is appended; WriteLine then adds finished lines and leaves flushing to the caller. The
 * rest works without the file: checks of typed formats, size texts, axis titles and the placing of
 * extra axes.
 */
#include "devicewindows/rules/TrendArchive.h"

#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A header longer than this is not the program's own.
constexpr int64_t TrendArchiveFirstLineLimit = 64 * 1024;
const QString TrendArchiveCRLF = QStringLiteral("\r\n");

// Gives the text between the first Open and the next Close behind it: "Flow [l/h]" with " [" and
// "]" gives "l/h". A missing mark gives an empty string, the same result as an empty pair of
// marks.
QString TrendArchiveTitlePart(const QString& Title, const QString& Open, const QString& Close)
{
    const int start = Title.indexOf(Open);
    if (start < 0)
        return {};
    const int end = Title.indexOf(Close, start + Open.size());
    if (end < 0)
        return {};
    return Title.mid(start + Open.size(), end - start - Open.size());
}

// Cuts the old unit and mode out of the title, then appends the new ones in the fixed order unit,
// mode. "Flow [l/h] - (Auto)" with unit "m3/h" and mode "Auto" becomes "Flow [m3/h] - (Auto)". An
// empty unit or mode is left out together with its brackets.
QString TrendArchiveTitleWith(const QString& Title, const QString& Unit, const QString& Mode)
{
    QString rest = Title;
    const QString oldUnit = AxisTitleUnitPart(Title);
    const QString oldMode = AxisTitleModePart(Title);
    // The 3 counts the marks around the unit, " [" and "]"; the 5 below counts " - (" and ")".
    // Both lengths must follow the marks if those change.
    if (!oldUnit.isEmpty())
        rest.replace(rest.indexOf(QStringLiteral(" [") + oldUnit + u']'), oldUnit.size() + 3, QString());
    if (!oldMode.isEmpty())
        rest.replace(rest.indexOf(QStringLiteral(" - (") + oldMode + u')'), oldMode.size() + 5, QString());
    if (!Unit.isEmpty())
        rest += QStringLiteral(" [") + Unit + u']';
    if (!Mode.isEmpty())
        rest += QStringLiteral(" - (") + Mode + u')';
    return rest;
}

} // namespace

// ---- Settings ----

TCSV_FileSettings::TCSV_FileSettings(TComponent* AOwner)
    : TMyLocalSettingsInfo(AOwner)
{
    SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
}

TFormatSettings TCSV_FileSettings::RecordFormatSettings() const
{
    // The archive's own separator on the invariant rest: a record is the same bytes whatever the screen shows.
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = GetDecimalSeparator();
    settings.ThousandSeparator = QChar();
    return settings;
}

// The callback is set by AddItem. An item created outside a mapping has none and changes silently.
void TMappingDataFieldsItem::Changed()
{
    if (FOnChanged)
        FOnChanged(this, FIndex);
}

// Each generated setter returns early on an equal value, so links hear of real changes only.
#define LEVRA_MAPPING_SETTER(Setter, Field, Type)                                                                      \
    void TMappingDataFieldsItem::Setter(Type Value)                                                                    \
    {                                                                                                                  \
        if (Field == Value)                                                                                            \
            return;                                                                                                    \
        Field = Value;                                                                                                 \
        Changed();                                                                                                     \
    }
LEVRA_MAPPING_SETTER(SetFieldName, FFieldName, const QString&)
LEVRA_MAPPING_SETTER(SetFieldValue, FFieldValue, const QString&)
LEVRA_MAPPING_SETTER(SetMeasureUnit, FFieldMUnit, const QString&)
LEVRA_MAPPING_SETTER(SetActive, FFieldActive, bool)
LEVRA_MAPPING_SETTER(SetSeriesName, FSeriesName, const QString&)
#undef LEVRA_MAPPING_SETTER

void TMappingDataFieldsItem::Assign(const TMappingDataFieldsItem& Source)
{
    // Goes through the setters, so each field that differs raises its own change event, up to five
    // for one call. The id and the callback are not copied: the target stays the same entry of its
    // own mapping.
    SetFieldName(Source.FFieldName);
    SetFieldValue(Source.FFieldValue);
    SetMeasureUnit(Source.FFieldMUnit);
    SetActive(Source.FFieldActive);
    SetSeriesName(Source.FSeriesName);
}

// Items are removed one by one rather than dropped with the vector, so links still get FOnDelItem
// here. A registered link must therefore be alive or unregistered when the mapping is destroyed.
TDataFieldsMapping::~TDataFieldsMapping()
{
    DelAllItem();
}

// The mapping owns the item. The returned pointer survives later additions, because the vector
// moves only the unique_ptr and not the item, and it ends with DelItem.
TMappingDataFieldsItem* TDataFieldsMapping::AddItem()
{
    FItems.push_back(std::make_unique<TMappingDataFieldsItem>());
    TMappingDataFieldsItem* item = FItems.back().get();
    // Ids start at 1; the -1 of a fresh item marks one that belongs to no mapping.
    item->FIndex = ++FLastIndexID;
    item->FOnChanged = [this](TMappingDataFieldsItem* Sender, int) { ItemChanged(Sender); };
    // Iterates over a copy, so a handler may register or unregister links without breaking the
    // loop. A link unregistered meanwhile is still in the copy and has to outlive the loop.
    // Handlers see the item with empty texts, since the caller fills it in afterwards.
    for (TDataFieldItemLinks* link : std::vector<TDataFieldItemLinks*>(FEventLinks))
        if (link->FOnAddItem)
            link->FOnAddItem(this, item);
    return item;
}

// Takes the position in the list, not the id. Later items move down by one position but keep their
// ids.
bool TDataFieldsMapping::DelItem(int item_index)
{
    if (item_index < 0 || item_index >= Count())
        return false;
    // Copied before the erase destroys the item, because the handlers are told the id and name of
    // a field that is already gone from the list.
    const int id = FItems[static_cast<size_t>(item_index)]->FIndex;
    const QString name = FItems[static_cast<size_t>(item_index)]->FFieldName;
    FItems.erase(FItems.begin() + item_index);
    for (TDataFieldItemLinks* link : std::vector<TDataFieldItemLinks*>(FEventLinks))
        if (link->FOnDelItem)
            link->FOnDelItem(this, id, name);
    return true;
}

// Deletes through DelItem so that every field is reported. The id counter is not reset, and a
// handler that adds an item on deletion would keep this loop running.
void TDataFieldsMapping::DelAllItem()
{
    while (Count() > 0)
        DelItem(0);
}

TMappingDataFieldsItem* TDataFieldsMapping::GetItem(int item_index) const
{
    return (item_index >= 0 && item_index < Count()) ? FItems[static_cast<size_t>(item_index)].get() : nullptr;
}

// A position out of range is ignored without a notice.
void TDataFieldsMapping::SetItem(int item_index, const TMappingDataFieldsItem& Item)
{
    if (TMappingDataFieldsItem* item = GetItem(item_index))
        item->Assign(Item);
}

// Handlers run in the middle of the walk over FItems, here and in the two methods below, so they
// must not add or delete items.
void TDataFieldsMapping::SetAllActive()
{
    for (const auto& item : FItems)
        item->SetActive(true);
}

void TDataFieldsMapping::SetAllInActive()
{
    for (const auto& item : FItems)
        item->SetActive(false);
}

void TDataFieldsMapping::SetAllInvert()
{
    for (const auto& item : FItems)
        item->SetActive(!item->GetActive());
}

// New items start with an empty name, so an empty search text is refused instead of matching one
// of them. With duplicate names the first in list order wins.
TMappingDataFieldsItem* TDataFieldsMapping::GetItemByFieldName(const QString& FieldName) const
{
    if (FieldName.isEmpty())
        return nullptr;
    for (const auto& item : FItems)
        if (item->GetFieldName() == FieldName)
            return item.get();
    return nullptr;
}

TMappingDataFieldsItem* TDataFieldsMapping::GetItemBySeriesName(const QString& aSeriesName) const
{
    if (aSeriesName.isEmpty())
        return nullptr;
    for (const auto& item : FItems)
        if (item->GetSeriesName() == aSeriesName)
            return item.get();
    return nullptr;
}

TMappingDataFieldsItem* TDataFieldsMapping::GetItemByIndexID(int IndexID) const
{
    for (const auto& item : FItems)
        if (item->GetIndexID() == IndexID)
            return item.get();
    return nullptr;
}

// Null and repeated registrations are ignored, so a link is called once per event. The pointer is
// not owned.
void TDataFieldsMapping::RegisterLink(TDataFieldItemLinks* ALink)
{
    if (ALink && std::find(FEventLinks.begin(), FEventLinks.end(), ALink) == FEventLinks.end())
        FEventLinks.push_back(ALink);
}

void TDataFieldsMapping::UnRegisterLink(TDataFieldItemLinks* ALink)
{
    FEventLinks.erase(std::remove(FEventLinks.begin(), FEventLinks.end(), ALink), FEventLinks.end());
}

void TDataFieldsMapping::ItemChanged(TMappingDataFieldsItem* Item)
{
    for (TDataFieldItemLinks* link : std::vector<TDataFieldItemLinks*>(FEventLinks))
        if (link->FOnChangedItem)
            link->FOnChangedItem(this, Item);
}

TArchiveSettings::TArchiveSettings() = default;

QString TArchiveSettings::FilePath() const
{
    return FileSaveMode == TArchiveSettingsSaveFileModes::sfMode_CSV ? CSV_FileSettings.FilePath : QString();
}

// ---- Format edits ----

bool ArchiveFormatFieldIsOk(TArchiveFormatField Field, const TArchiveFormatEdits& Edits)
{
    // An empty separator counts as different, so it faults only its own field. With "," and an
    // empty list separator the decimal field can still pass; with "," in both, both fields fail.
    const auto separatorsDiffer = [&Edits] {
        return Edits.DecimalSeparator.isEmpty() || Edits.ListSeparator.isEmpty()
            || Edits.DecimalSeparator.front() != Edits.ListSeparator.front();
    };
    switch (Field) {
    case TArchiveFormatField::DateFormat:
        return TMyLocalSettingsInfo::CheckDateFormatIsOk(Edits.DateFormat);
    case TArchiveFormatField::TimeFormat:
        return TMyLocalSettingsInfo::CheckTimeFormatIsOk(Edits.TimeFormat);
    case TArchiveFormatField::DecimalSeparator:
        // The emptiness test must come first, since front() needs at least one character.
        return !Edits.DecimalSeparator.isEmpty()
            && TMyLocalSettingsInfo::CheckDecimalSeparatorIsOk(Edits.DecimalSeparator.front()) && separatorsDiffer();
    case TArchiveFormatField::ListSeparator:
        return !Edits.ListSeparator.isEmpty()
            && TMyLocalSettingsInfo::CheckListItemSeparatorIsOk(Edits.ListSeparator.front()) && separatorsDiffer();
    }
    return false;
}

// The order of this list decides which field is reported: two equal separators are reported as an
// error of the decimal separator.
std::optional<TArchiveFormatField> FirstArchiveFormatError(const TArchiveFormatEdits& Edits)
{
    for (const TArchiveFormatField field : { TArchiveFormatField::DateFormat, TArchiveFormatField::TimeFormat,
             TArchiveFormatField::DecimalSeparator, TArchiveFormatField::ListSeparator })
        if (!ArchiveFormatFieldIsOk(field, Edits))
            return field;
    return std::nullopt;
}

QString ArchiveFormatErrorText()
{
    return QCoreApplication::translate(
        "TArchiveSettingsForm", "Format error! Please check the entered values and correct it!");
}

// ---- Lines ----

QString ArchiveTimeStampText()
{
    // This text follows the language of the program and is part of the header. A file begun in one
    // language therefore no longer matches its header when the translation differs.
    return QCoreApplication::translate("TGenTrendWindow", "Time stamp");
}

// A header may read "Time stamp [yyyy-mm-dd hh:nn:ss];Flow [l/h] - (Auto)". Any change of format,
// separator, active field or unit shown here changes the line, and OpenNew and Recheck then see a
// different header.
QString BuildArchiveHeaderLine(const TArchiveSettings& Settings, const QString& PVSeriesName, const QString& PVMode)
{
    const TCSV_FileSettings& csv = Settings.CSV_FileSettings;
    QString line
        = ArchiveTimeStampText() + QStringLiteral(" [") + csv.GetDateFormat() + u' ' + csv.GetTimeFormat() + u']';
    const TDataFieldsMapping& map = Settings.DataFieldsMap;
    for (int i = 0; i < map.Count(); ++i) {
        const TMappingDataFieldsItem& item = *map.GetItem(i);
        if (!item.GetActive())
            continue;
        line += csv.GetListItemSeparator() + item.GetFieldValue();
        if (Settings.AttachUnitToDataFieldHeader() && !item.GetMeasureUnit().isEmpty())
            line += QStringLiteral(" [") + item.GetMeasureUnit() + u']';
        // The mode is added even when units are switched off; it goes only to the field whose
        // series name equals PVSeriesName.
        if (!PVSeriesName.isEmpty() && item.GetSeriesName() == PVSeriesName && !PVMode.isEmpty())
            line += QStringLiteral(" - (") + PVMode + u')';
    }
    return line + TrendArchiveCRLF;
}

// Values is indexed by the position in the mapping, inactive fields included. With three fields,
// the second inactive, the values 1, 2, 3 give the columns 1.0000 and 3.0000.
QString BuildArchiveRecordLine(const TArchiveSettings& Settings, TDateTime Time, const std::vector<double>& Values)
{
    const TCSV_FileSettings& csv = Settings.CSV_FileSettings;
    const TFormatSettings format = csv.RecordFormatSettings();
    QString line = FormatDateTime(csv.GetDateFormat() + u' ' + csv.GetTimeFormat(), Time, format);
    const TDataFieldsMapping& map = Settings.DataFieldsMap;
    for (int i = 0; i < map.Count(); ++i) {
        if (!map.GetItem(i)->GetActive())
            continue;
        line += csv.GetListItemSeparator();
        // A list that is too short is treated like NaN: the column is written as "null" and not
        // left out, so the columns behind it keep their places.
        const double value = i < static_cast<int>(Values.size()) ? Values[static_cast<size_t>(i)] : std::nan("");
        line += std::isnan(value) ? QStringLiteral("null") : Format(QStringLiteral("%0.4f"), { value }, format);
    }
    return line + TrendArchiveCRLF;
}

// A rough figure, not a measured length: 3 fields give 3 * 10 + 20 = 50 bytes. Inactive fields
// count too.
int64_t EstimatedRecordSize(const TArchiveSettings& Settings)
{
    return static_cast<int64_t>(Settings.DataFieldsMap.Count()) * 10 + 20;
}

// The codes are those of TTrendArchiveFile::Open. Any other code, 0 included, gives an empty text.
QString GetArchiveErrorText(int Code)
{
    switch (Code) {
    case -1:
        return QCoreApplication::translate(
            "TGenTrendWindow", "Error! Could not open the file! Check the file or choose another file!");
    case -2:
        return QCoreApplication::translate("TGenTrendWindow",
            "Error! Failed to create file!\r\nCheck the drive, the available space and your authority! And try again!");
    case -3:
        return QCoreApplication::translate("TGenTrendWindow", "Error! Unable to write to disk, check the disk drive!");
    case -4:
        return QCoreApplication::translate("TGenTrendWindow",
            "Selected archive file has unsuitable format! Please select another file for archiving!");
    case -5:
        return QCoreApplication::translate(
            "TGenTrendWindow", "Error! The selected file can not be read! Please select another file.");
    default:
        return {};
    }
}

QString ArchiveByteSizeText(int64_t Size)
{
    static const std::array<const char*, 6> units { " Bytes", " KiB", " MiB", " GiB", " TiB", " PiB" };
    double value = static_cast<double>(Size);
    size_t unit = 0;
    // Stops at the last unit, so larger sizes stay in PiB with a growing number.
    while (unit + 1 < units.size() && value / 1024 >= 1) {
        value /= 1024;
        ++unit;
    }
    // Decimals appear only when the fraction is above a tenth: 1100 bytes are 1.07 and give "1
    // KiB", 1536 bytes give "1.50 KiB".
    const double fraction = value - std::floor(value);
    const QString number = Format(fraction * 10 <= 1 ? QStringLiteral("%.0n") : QStringLiteral("%.2n"), { value });
    return number + QString::fromLatin1(units[unit]);
}

bool ReadArchiveFirstLine(QIODevice* Stream, QString& Line)
{
    if (!Stream)
        return false;
    // Needs a device that can seek. The peek reads from the start without consuming, and the old
    // position is restored before any result is returned.
    const qint64 position = Stream->pos();
    Stream->seek(0);
    const QByteArray head = Stream->peek(TrendArchiveFirstLineLimit);
    Stream->seek(position);
    if (head.isEmpty())
        return false;
    const int end = head.indexOf('\n');
    // Without a line feed, content shorter than the limit counts as one whole line; content that
    // fills the limit is refused.
    if (end < 0 && head.size() >= TrendArchiveFirstLineLimit)
        return false;
    QByteArray first = end < 0 ? head : head.left(end);
    // The line end is normalised: a file with bare LF gives the same Line as one with CR LF, so it
    // can equal a built header.
    if (first.endsWith('\r'))
        first.chop(1);
    // fromUtf8 never fails: a foreign (non-UTF-8) file must be told apart so nothing is appended to it. The
    // decoder is stateless so that a sequence cut off at the line's end is an error, not a pending rest.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = strict(first);
    if (strict.hasError())
        return false;
    Line = text + TrendArchiveCRLF;
    return true;
}

// ---- The open file ----

int TTrendArchiveFile::Open(
    const QString& FileName, const QString& Header, bool HeadersOn, QChar ListSeparator, bool& ResetCounters)
{
    // While a file is open, FileName and ListSeparator are not looked at: Close must come first to
    // switch to another file. The recheck leaves ResetCounters false even when it renews the
    // header.
    ResetCounters = false;
    if (!FFile.isOpen())
        return OpenNew(FileName, Header, HeadersOn, ListSeparator, ResetCounters);
    return Recheck(Header, HeadersOn);
}

int TTrendArchiveFile::OpenNew(
    const QString& FileName, const QString& Header, bool HeadersOn, QChar ListSeparator, bool& ResetCounters)
{
    FHeader.clear();
    FFileName = FileName;
    FFile.setFileName(FileName);
    // Asked before the open, because opening for read and write creates a missing file. The answer
    // separates "could not open" from "could not create".
    const bool existed = QFileInfo::exists(FileName);
    if (!FFile.open(QIODevice::ReadWrite))
        return existed ? -1 : -2;
    if (FFile.size() > 0) {
        QString first;
        if (!ReadArchiveFirstLine(&FFile, first)) {
            Close();
            return -5;
        }
        if (HeadersOn) {
            // The match is exact, so records are never appended under columns of another order,
            // unit or format.
            if (first != Header) {
                Close();
                return -4;
            }
            FHeader = first;
        } else {
            const int separator = first.indexOf(ListSeparator);
            if (separator >= 0 && first.left(first.size() - separator).contains(ArchiveTimeStampText())) {
                Close();
                return -4;
            }
        }
        // Appending starts at the end, and the records start is set there too. SeekRecordsStart
        // then drops only what was written since this open, not the older records.
        FFile.seek(FFile.size());
        FRecordsStart = FFile.pos();
        return 0;
    }
    // A new or empty file. WriteArchiveHeader has already closed the file when it fails.
    if (HeadersOn && WriteArchiveHeader(Header) != 0)
        return -3;
    ResetCounters = true;
    FRecordsStart = FFile.pos();
    return 0;
}

int TTrendArchiveFile::Recheck(const QString& Header, bool HeadersOn)
{
    // An empty FHeader stands for headers off, so switching headers on or off counts as a change
    // as well.
    const bool changed = HeadersOn ? Header != FHeader : !FHeader.isEmpty();
    if (!changed)
        return 0;
    // The size must equal the header alone, which means no records follow it. It is compared in
    // UTF-8 bytes because a translated header can take more bytes than characters.
    if (FFile.size() != FHeader.toUtf8().size()) {
        Close();
        return -4;
    }
    // Only a file that really became empty takes a new header: otherwise the header would overwrite the
    // start of the records already there.
    if (!FFile.resize(0) || !FFile.seek(0)) {
        Close();
        return -3;
    }
    FHeader.clear();
    if (HeadersOn && WriteArchiveHeader(Header) != 0)
        return -3;
    FRecordsStart = FFile.pos();
    return 0;
}

// Writes at the current position, so the callers make sure that the file is empty. A failure of
// WriteLine is reported as -3 here, the code with the disk write text.
int TTrendArchiveFile::WriteArchiveHeader(const QString& Header)
{
    // The header goes to disk at once: a file that was made or renewed shows it.
    if (WriteLine(Header) != 0 || !FFile.flush()) {
        Close();
        return -3;
    }
    // Set only after the flush, so Recheck never compares with a header that failed to reach the
    // file.
    FHeader = Header;
    return 0;
}

// May be called on a closed file. The file name and the records start keep their last values.
void TTrendArchiveFile::Close()
{
    if (FFile.isOpen())
        FFile.close();
    FHeader.clear();
}

// Adds no line end: Line must bring its own CR LF, as the built lines do. A partial write counts
// as a failure.
int TTrendArchiveFile::WriteLine(const QString& Line)
{
    const QByteArray bytes = Line.toUtf8();
    // Buffered: the callers flush at their checkpoints (each recorded line, the end of a save, the close).
    if (FFile.write(bytes) != bytes.size())
        return -2;
    return 0;
}

// Does more than seek: everything from the records start on is cut off. With a records start of 40
// and a size of 1000 the file is 40 bytes long afterwards.
bool TTrendArchiveFile::SeekRecordsStart()
{
    return FFile.seek(FRecordsStart) && FFile.resize(FRecordsStart);
}

// ---- Axis titles and layout ----

QString AxisTitleUnitPart(const QString& Title)
{
    return TrendArchiveTitlePart(Title, QStringLiteral(" ["), QStringLiteral("]"));
}

QString AxisTitleModePart(const QString& Title)
{
    return TrendArchiveTitlePart(Title, QStringLiteral(" - ("), QStringLiteral(")"));
}

// An empty Unit removes the unit: "Flow [l/h]" becomes "Flow".
QString AxisTitleWithUnit(const QString& Title, const QString& Unit)
{
    if (Unit == AxisTitleUnitPart(Title))
        return Title;
    return TrendArchiveTitleWith(Title, Unit, AxisTitleModePart(Title));
}

QString AxisTitleWithMode(const QString& Title, const QString& Mode)
{
    if (Mode == AxisTitleModePart(Title))
        return Title;
    return TrendArchiveTitleWith(Title, AxisTitleUnitPart(Title), Mode);
}

// Gives extra axes with a shown series their positions and widens the margins for them. Done stays
// false when there are fewer than three series, or when the shown count is the same as last time
// and Force is off; the margins are then not computed and must not be applied.
TTrendAxisLayout LayoutTrendAxes(const std::vector<TTrendLayoutSeries>& Series, const std::vector<bool>& Sides,
    const std::vector<int>& Positions, int LastShownCount, bool Force, int BaseLeft, int BaseRight)
{
    TTrendAxisLayout layout;
    layout.Positions.assign(Sides.size(), std::nullopt);
    bool leftUsed = false;
    for (const TTrendLayoutSeries& series : Series)
        leftUsed = leftUsed || (series.Shown && series.OnLeftAxis);
    // The extra axes move by a fixed amount when the main axis of their side is not in use: 50 on
    // the left without a shown series there, 45 on the right when Series[1] is not shown.
    const int leftShift = leftUsed ? 0 : 50;
    const int rightShift = (Series.size() > 1 && Series[1].Shown) ? 0 : 45;
    if (Series.size() < 3)
        return layout;
    layout.ShownCount
        = static_cast<int>(std::count_if(Series.begin(), Series.end(), [](const auto& s) { return s.Shown; }));
    if (layout.ShownCount == LastShownCount && !Force)
        return layout;
    layout.Done = true;
    const int definedRight = static_cast<int>(std::count(Sides.begin(), Sides.end(), true));
    const int definedLeft = static_cast<int>(Sides.size()) - definedRight;
    // Marking slots counts an axis once even when several series share it. Two used left axes and
    // a BaseLeft of 10 give a left margin of 10 + 2 * 55 = 120.
    std::vector<int> axisSlots(Sides.size(), 0); // 0 unused, 1 left, 2 right
    for (size_t i = 2; i < Series.size(); ++i) {
        const int axis = Series[i].ExtraAxis;
        if (Series[i].Shown && axis >= 0 && axis < static_cast<int>(Sides.size()))
            axisSlots[static_cast<size_t>(axis)] = Sides[static_cast<size_t>(axis)] ? 2 : 1;
    }
    const int usedLeft = static_cast<int>(std::count(axisSlots.begin(), axisSlots.end(), 1));
    const int usedRight = static_cast<int>(std::count(axisSlots.begin(), axisSlots.end(), 2));
    layout.MarginLeft = BaseLeft + usedLeft * 55;
    layout.MarginRight = BaseRight + usedRight * 55;
    int placedLeft = 0;
    int placedRight = 0;
    // An index behind the end of the list gives 0 in place of a read out of range.
    auto positionAt = [&Positions](int Index) {
        return Index < static_cast<int>(Positions.size()) ? Positions[static_cast<size_t>(Index)] : 0;
    };
    for (const TTrendLayoutSeries& series : Series) {
        const int axis = series.ExtraAxis;
        if (!series.Shown || axis < 0 || axis >= static_cast<int>(Sides.size()))
            continue;
        // With every right axis in use, each takes the entry of its own index. Otherwise the used
        // ones close up: if only axis 2 of the right axes 1 and 2 is shown, it takes entry 0. The
        // left side works alike.
        if (Sides[static_cast<size_t>(axis)]) {
            if (placedRight < usedRight)
                layout.Positions[static_cast<size_t>(axis)]
                    = positionAt(usedRight < definedRight ? placedRight : axis) + rightShift;
            ++placedRight;
        } else {
            if (placedLeft < usedLeft)
                layout.Positions[static_cast<size_t>(axis)]
                    = positionAt(usedLeft < definedLeft ? placedLeft : axis) + leftShift;
            ++placedLeft;
        }
    }
    layout.AxesVisible = layout.ShownCount > 0;
    return layout;
}
