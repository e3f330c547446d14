#pragma once
// The trend archive: what is archived (a field per chart series), how (CSV formats of its own), the header
// and record lines, and the archive file that a trend window keeps open between records. Widget-free.

#include "params/TMyLocalSettingsInfo.h"
#include "platform/TDateTime.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

enum class TArchiveSettingsSaveFileModes { sfMode_none_def, sfMode_CSV, sfMode_EDF };

// The CSV formats of an archive: the user's regional values at creation, then fixed (manual mode).
class TCSV_FileSettings : public TMyLocalSettingsInfo {
public:
    explicit TCSV_FileSettings(TComponent* AOwner);
    QString FilePath;
    // Numbers and dates of the file: its own decimal separator and formats, their "/" and ":" as written, so
    // a record is the same bytes whatever the screen's separators.
    TFormatSettings RecordFormatSettings() const;
};

class TMappingDataFieldsItem {
public:
    QString GetFieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value);
    QString GetFieldValue() const { return FFieldValue; }
    void SetFieldValue(const QString& Value);
    QString GetMeasureUnit() const { return FFieldMUnit; }
    void SetMeasureUnit(const QString& Value);
    bool GetActive() const { return FFieldActive; }
    void SetActive(bool Value);
    QString GetSeriesName() const { return FSeriesName; }
    void SetSeriesName(const QString& Value);
    int GetIndexID() const { return FIndex; }
    void Assign(const TMappingDataFieldsItem& Source);

private:
    friend class TDataFieldsMapping;
    void Changed();

    QString FFieldName;
    QString FFieldValue;
    QString FFieldMUnit;
    bool FFieldActive = true;
    int FIndex = -1;
    QString FSeriesName;
    std::function<void(TMappingDataFieldsItem* Sender, int ChangedIndexID)> FOnChanged;
};

struct TDataFieldItemLinks {
    std::function<void(TObject* Sender, TMappingDataFieldsItem* Item)> FOnChangedItem;
    std::function<void(TObject* Sender, TMappingDataFieldsItem* Item)> FOnAddItem;
    std::function<void(TObject* Sender, int IndexID, const QString& FieldName)> FOnDelItem;
};

// The archived fields in the order of the chart's series. Item ids grow with every added item and are
// never reused, so a list entry keeps naming the same field after a deletion.
class TDataFieldsMapping : public TObject {
public:
    ~TDataFieldsMapping() override;
    TMappingDataFieldsItem* AddItem();
    bool DelItem(int item_index);
    void DelAllItem();
    TMappingDataFieldsItem* GetItem(int item_index) const;
    void SetItem(int item_index, const TMappingDataFieldsItem& Item);
    int Count() const { return static_cast<int>(FItems.size()); }
    void SetAllActive();
    void SetAllInActive();
    void SetAllInvert();
    TMappingDataFieldsItem* GetItemByFieldName(const QString& FieldName) const;
    TMappingDataFieldsItem* GetItemBySeriesName(const QString& aSeriesName) const;
    TMappingDataFieldsItem* GetItemByIndexID(int IndexID) const;
    void RegisterLink(TDataFieldItemLinks* ALink);
    void UnRegisterLink(TDataFieldItemLinks* ALink);

private:
    void ItemChanged(TMappingDataFieldsItem* Item);

    std::vector<std::unique_ptr<TMappingDataFieldsItem>> FItems;
    std::vector<TDataFieldItemLinks*> FEventLinks;
    int FLastIndexID = 0;
};

class TArchiveSettings {
public:
    TArchiveSettings();
    TArchiveSettingsSaveFileModes FileSaveMode = TArchiveSettingsSaveFileModes::sfMode_none_def;
    TDataFieldsMapping DataFieldsMap;
    TCSV_FileSettings CSV_FileSettings { nullptr };
    bool IncludeDateFieldHeader = true;
    bool AttachUnitOn = true;
    bool AttachUnitToDataFieldHeader() const { return IncludeDateFieldHeader && AttachUnitOn; }
    // The CSV path in CSV mode, empty otherwise.
    QString FilePath() const;
};

// The CSV formats as typed into the archive settings dialog (separators: the first character counts).
struct TArchiveFormatEdits {
    QString DateFormat;
    QString TimeFormat;
    QString DecimalSeparator;
    QString ListSeparator;
};
enum class TArchiveFormatField { DateFormat, TimeFormat, DecimalSeparator, ListSeparator };
// Whether the text of Field may be taken: it passes the format's check, a separator is not empty, and
// the decimal and list separators differ (equal ones would make every record ambiguous).
bool ArchiveFormatFieldIsOk(TArchiveFormatField Field, const TArchiveFormatEdits& Edits);
// The first field that may not be taken, in the order of the dialog; none when all may.
std::optional<TArchiveFormatField> FirstArchiveFormatError(const TArchiveFormatEdits& Edits);
QString ArchiveFormatErrorText();

// The translatable first word of the header.
QString ArchiveTimeStampText();
// The header line with CR LF; PVSeriesName and PVMode name the PV series and the mode part of its axis
// title when the trend shows the PV mode (else empty).
QString BuildArchiveHeaderLine(const TArchiveSettings& Settings, const QString& PVSeriesName, const QString& PVMode);
// One record line with CR LF: the time stamp and, per active field, its value ("%0.4f") or "null".
QString BuildArchiveRecordLine(const TArchiveSettings& Settings, TDateTime Time, const std::vector<double>& Values);
// Bytes of one record line, for free-space checks.
int64_t EstimatedRecordSize(const TArchiveSettings& Settings);
QString GetArchiveErrorText(int Code);
// "0 Bytes", "1 KiB", "1.50 KiB" ...
QString ArchiveByteSizeText(int64_t Size);

// The first line of Stream (read up to its first line end, at most 64 KiB) with CR LF; the position is
// kept. False when the stream is empty or holds no line end within the bound.
bool ReadArchiveFirstLine(QIODevice* Stream, QString& Line);

// The open archive file of a trend window.
class TTrendArchiveFile {
public:
    bool IsOpen() const { return FFile.isOpen(); }
    const QString& FileName() const { return FFileName; }
    // Opens or re-checks the file against Header (empty with headers off). ResetCounters is set when
    // the file was new or empty. 0 or a negative error code.
    int Open(const QString& FileName, const QString& Header, bool HeadersOn, QChar ListSeparator, bool& ResetCounters);
    void Close();
    // 0, or -2 when the line could not be written whole.
    int WriteLine(const QString& Line);
    bool Flush() { return FFile.flush(); }
    int64_t Size() const { return FFile.isOpen() ? FFile.size() : -1; }
    int64_t Position() const { return FFile.pos(); }
    int64_t RecordsStart() const { return FRecordsStart; }
    void SetRecordsStart(int64_t Value) { FRecordsStart = Value; }
    bool SeekRecordsStart();
    const QString& Header() const { return FHeader; }

private:
    // Writes Header as the file's first line and flushes it; -3 (the file closed) when that fails.
    int WriteArchiveHeader(const QString& Header);
    int OpenNew(
        const QString& FileName, const QString& Header, bool HeadersOn, QChar ListSeparator, bool& ResetCounters);
    int Recheck(const QString& Header, bool HeadersOn);

    QFile FFile;
    QString FFileName;
    QString FHeader;
    int64_t FRecordsStart = 0;
};

// The parts of a vertical axis title: "caption [unit] - (mode)".
QString AxisTitleUnitPart(const QString& Title);
QString AxisTitleModePart(const QString& Title);
// The title with a new unit (the mode kept); unchanged when the unit is the same.
QString AxisTitleWithUnit(const QString& Title, const QString& Unit);
QString AxisTitleWithMode(const QString& Title, const QString& Mode);

// The layout of a trend's extra vertical axes.
struct TTrendLayoutSeries {
    bool Shown = false;
    bool OnLeftAxis = false;
    // Index among the extra axes, -1 for none.
    int ExtraAxis = -1;
};
struct TTrendAxisLayout {
    bool Done = false;
    int MarginLeft = 0;
    int MarginRight = 0;
    int ShownCount = 0;
    // Per extra axis: the new position, or none to keep its position.
    std::vector<std::optional<int>> Positions;
    bool AxesVisible = false;
};
// Series[1] is the current; Sides[i] is true for an extra axis on the right; Positions the position list.
TTrendAxisLayout LayoutTrendAxes(const std::vector<TTrendLayoutSeries>& Series, const std::vector<bool>& Sides,
    const std::vector<int>& Positions, int LastShownCount, bool Force, int BaseLeft, int BaseRight);
