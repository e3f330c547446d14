#pragma once
// Base of the settings-file components (parameter sets, level-to-volume tables, echo maps): the identity
// of the device a file is written for (DeviceInfo) and the one read back from a file (LoadedDeviceInfo),
// the formats files are written with (LocalSettings), the shared XML header, the identity match check, the
// save and load flows with their progress, completion and error events, and the last error codes.
//
// A format derives from it and supplies the hooks: its settings object, what there is to save, the writer
// of each form, the recognition of a file's kind and the reader of each kind. Nothing here raises to the
// caller: failures are reported as negative codes (SettingsFileTypes.h) through OnSaveError / OnLoadError
// and kept in LastErrorCodeATSave / LastErrorCodeATLoad.
//
// A save is built in memory and replaces the file atomically only when items were written, so a refused
// or failed save never truncates or replaces an existing file.
//
// Number and date texts are converted with the file's own format record (the LocalSettings the file was
// written with), passed explicitly; no global format setting is changed.

#include "params/SettingsFileTypes.h"
#include "params/TDeviceFajlSaveLoadSettings.h"
#include "params/TDeviceIdentData.h"
#include "params/TLoadedFileInfo.h"
#include "params/TMyLocalSettingsInfo.h"
#include "platform/TComponent.h"
#include "platform/TOwnedOrWatched.h"
#include "platform/TXmlDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

using TSL_ProgressEvent = std::function<void(TObject* Sender, int32_t TotalSize, int32_t ProgressPoz)>;
using TSL_LoadSavedCompleteEvent = std::function<void(TObject* Sender, int32_t LoadedSavedNum, int32_t ErrorCode)>;
using TSL_LoadedDeviceInfoEvent = std::function<void(TObject* Sender, TDeviceIdentData* LoadedDeviceInfo)>;
using TSL_MatchLoadedDeviceInfoEvent = std::function<void(
    TObject* Sender, TDeviceIdentData* DeviceInfo, TDeviceIdentData* LoadedDeviceInfo, bool& DevicesIsMatch)>;
using TSL_LoadedDeviceInfoAndSelectedNotMatchEvent = std::function<void(
    TObject* Sender, TDeviceIdentData* SelectedDeviceInfo, TDeviceIdentData* LoadedDeviceInfo, bool& LoadingContinue)>;
using TSL_LoadSaveErrorEvent = std::function<void(TObject* Sender, int32_t ErrorCode)>;

// What the shared XML header of a loaded file said, beyond LoadedFileInfo and LoadedDeviceInfo.
struct TSettingsFileHeader {
    TXmlNode Header;
    // The format's data element.
    TXmlNode Data;
    // The record for the file's number and date texts: its LocalSettings, or the loader's own decimal
    // separator and formats for an old file without them.
    TFormatSettings FileSettings;
    // The announced item count; -1 when the header has none.
    int32_t RecordNumber = -1;
    // The stored item CRC; all bits set when the header has none.
    uint32_t StoredCRC = 0xFFFFFFFF;
};

class TSaveAndLoader : public TComponent {
public:
    explicit TSaveAndLoader(TComponent* AOwner);
    ~TSaveAndLoader() override;

    // Writes the source's items to FileName and returns how many were written (0 on failure). Overwrite
    // false refuses an existing file. A name without extension gets the default extension once items were
    // written (unless that file exists and Overwrite is false; the name is then used as given).
    int32_t SaveToFile(const QString& FileName, bool Overwrite);
    // Reads FileName into the target and returns how many items were loaded (0 on failure).
    int32_t LoadFromFile(const QString& FileName);

    // The identity files are written with and compared against. Assigning one that this component does
    // not own keeps a reference that is dropped when that component goes away; null gives a new own one.
    TDeviceIdentData* GetDeviceInfo() const { return FDeviceInfo.Get(); }
    void SetDeviceInfo(TDeviceIdentData* Value);
    // The formats used when writing, and the fallback decimal separator for old files. Null gives a new own
    // object in Auto mode and also switches the device match check off.
    TMyLocalSettingsInfo* GetLocalSettings() const { return FLocalSettingsInfo.Get(); }
    void SetLocalSettings(TMyLocalSettingsInfo* Value);
    // The identity and the header of the last loaded file.
    TDeviceIdentData* GetLoadedDeviceInfo() const { return FLoadedDeviceInfo.Get(); }
    TLoadedFileInfo* GetLoadedFileInfo() const { return FLoadedFileInfo.Get(); }
    // The format's settings object; never null.
    virtual TDeviceFajlSaveLoadSettings* GetSaveAndLoadSettings() const = 0;

    int32_t LastErrorCodeATSave() const { return FLastErrCode_AT_Save; }
    int32_t LastErrorCodeATLoad() const { return FLastErrCode_AT_Load; }
    // Why the last load or save refused an item (BadItemValue, ValueNotWritable): the item and its value.
    // Empty for every other outcome.
    const QString& LastLoadErrorText() const { return FLastLoadErrorText; }
    const QString& LastSaveErrorText() const { return FLastSaveErrorText; }

    bool GetMonitoringDeviceInfoIsMatchOn() const { return FCheckDeviceInfoEgyezes; }
    void SetMonitoringDeviceInfoIsMatchOn(bool Value) { FCheckDeviceInfoEgyezes = Value; }

    void SetOnSaveProgress(TSL_ProgressEvent Value) { FOnSaveProgressEvent = std::move(Value); }
    void SetOnSaveCompleted(TSL_LoadSavedCompleteEvent Value) { FOnSaveCompleteEvent = std::move(Value); }
    void SetOnLoadProgress(TSL_ProgressEvent Value) { FOnLoadProgressEvent = std::move(Value); }
    void SetOnLoadCompleted(TSL_LoadSavedCompleteEvent Value) { FOnLoadCompleteEvent = std::move(Value); }
    void SetOnLoadedDeviceInfo(TSL_LoadedDeviceInfoEvent Value) { FOnLoadedDeviceInfoEvent = std::move(Value); }
    void SetOnLoadingDeviceInfoMatching(TSL_MatchLoadedDeviceInfoEvent Value)
    {
        FOnLoadedDevicesInfoMatchEvent = std::move(Value);
    }
    void SetOnLoadedDeviceInfoMismatch(TSL_LoadedDeviceInfoAndSelectedNotMatchEvent Value)
    {
        FOnLoadedDevicesMismatchEvent = std::move(Value);
    }
    void SetOnLoadError(TSL_LoadSaveErrorEvent Value) { FOnLoadErrorEvent = std::move(Value); }
    void SetOnSaveError(TSL_LoadSaveErrorEvent Value) { FOnSaveErrorEvent = std::move(Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // --- Hooks of the format ---
    // A source (holder or table) is assigned.
    virtual bool HasSaveSource() const = 0;
    // How many items the source holds.
    virtual int32_t SourceItemCount() const = 0;
    // How many items qualify for saving; -1 when there is no source.
    virtual int32_t CountItemsToSave() const = 0;
    // Writes the file in Form into Data and returns how many items were written; calls
    // DoSaveProgress(SourceItemCount(), index) after each item of the source.
    virtual int32_t WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data) = 0;
    // The form a name's extension asks for (Extension upper-case with its dot, not the default extension):
    // ".XML" the XML form, ".CSV" CSV, anything else the SysDef form.
    virtual TSavedFajlTypes SaveFormOfExtension(const QString& Extension) const;
    // The kind of a file to load from its extension and, where that does not decide, from Head (the first
    // 1024 bytes decoded as UTF-8); lft_Unknown refuses the file.
    virtual TLoadedFajlTypes DetectLoadFileKind(const QString& FileName, const QString& Head) const = 0;
    // Reads Data of the given kind and returns how many items were loaded; sets its own codes and ends with
    // DoLoadCompleted as its format requires.
    // The base hands each kind to its reader below.
    virtual int32_t ReadFileContent(TLoadedFajlTypes Kind, const QByteArray& Data);
    // The readers of the forms (the SysDef form is the XML form with the device data); a form the format
    // does not read loads nothing (0).
    virtual int32_t LoadFromXmlStream(bool /*SysDefForm*/, const QByteArray& /*Data*/) { return 0; }
    virtual int32_t LoadFromCsvStream(const QByteArray& /*Data*/) { return 0; }
    virtual int32_t LoadFromTextStream(const QByteArray& /*Data*/) { return 0; }

    // --- Services for the formats ---
    // Stores the code, then OnSaveError / OnLoadError.
    void SetLastErrorCodeATSave(int32_t Code);
    void SetLastErrorCodeATLoad(int32_t Code);
    // Stores the code without an event (success, and the apply-check code of the parameter sets).
    void StoreLastErrorCodeATLoad(int32_t Code) { FLastErrCode_AT_Load = Code; }
    // A reader refuses the whole file for one item's value: BadItemValue with Reason naming the item.
    void RefuseLoadedValue(const QString& Reason);
    // A writer refuses to write a value its form cannot hold; WriteFileContent then reports 0 written and
    // nothing is written.
    void RefuseSavedValue(const QString& Reason) { FLastSaveErrorText = Reason; }
    // For CountItemsToSave of a table holder: how many of its items Qualifies; -1 without a holder.
    template <class Holder, class Qualifies> static int32_t CountQualifyingItems(const Holder* Source, Qualifies&& Test)
    {
        if (!Source)
            return -1;
        int32_t count = 0;
        for (int i = 0; i < Source->GetTableSize(); ++i)
            if (Test(Source->GetItem(i)))
                ++count;
        return count;
    }
    void DoSaveProgress(int32_t Total, int32_t Position);
    // The item walk of a table holder's writer: WriteItem(Index, Item) for every item Qualifies takes, and
    // DoSaveProgress(table size, Index + ProgressBase) after every item of the holder, taken or not.
    // Returns how many items were written.
    template <class Holder, class Qualifies, class Write>
    int32_t WriteQualifyingItems(const Holder& Source, int32_t ProgressBase, Qualifies&& Test, Write&& WriteItem)
    {
        int32_t written = 0;
        const int size = Source.GetTableSize();
        for (int i = 0; i < size; ++i) {
            const auto* item = Source.GetItem(i);
            if (Test(item)) {
                WriteItem(i, item);
                ++written;
            }
            DoSaveProgress(size, i + ProgressBase);
        }
        return written;
    }
    void DoLoadProgress(int32_t Total, int32_t Position);
    void DoSaveCompleted(int32_t Count);
    void DoLoadCompleted(int32_t Count);
    void DoLoadedDeviceInfo();
    // Prepares LoadedDeviceInfo to take values from a file exactly as written: names not derived,
    // serial number not following the device identifier, everything cleared.
    void ResetLoadedDeviceInfo();
    // Manufacturer and type of Loaded equal DeviceInfo's, unless OnLoadingDeviceInfoMatching decides
    // otherwise; false when either identity is missing.
    bool CheckLoadedDeviceInfoMatch(TDeviceIdentData* Loaded);
    // Asks OnLoadedDeviceInfoMismatch whether loading goes on (true without a handler).
    bool DoLoadedDeviceInfoMismatch();

    // The format record for writing this component's files: LocalSettings with the date and time
    // separators taken from its formats.
    TFormatSettings WriteFormatSettings() const;
    // The extension of a file name with its dot ("" when none).
    static QString FileExtension(const QString& FileName);

    // Starts an XML settings file: root element RootName with the Header (Title, Version, ModuleVersion,
    // LocalSettings, Creation, DeviceDatas in the SysDef form, Record_Number, an empty CRC_Checksum).
    // WithDevIDAndFirmware adds the DevID and FwInfoData elements of the parameter-set files. Returns the
    // Header; the format adds its data element to Doc.DocumentElement().
    TXmlNode WriteXmlFileHeader(TXmlDocument& Doc, const QString& RootName, bool SysDefForm,
        const QString& ModuleVersion, int32_t RecordNumber, bool WithDevIDAndFirmware) const;
    // Fills CRC_Checksum with the finished item CRC of a running value.
    static void SetXmlHeaderCRC(TXmlNode Header, uint32_t RunningCRC);
    // Parses Data and reads the shared header into LoadedFileInfo, LoadedDeviceInfo and Out, runs the device
    // identity check and finds the data element DataElementName. The root may be called RootName or
    // "Levra_" + RootName. False, with the code set (-2, -13, -200, -2000, -12), when the reader must stop.
    // AnnounceLoadedDeviceInfo fires OnLoadedDeviceInfo before the identity check (parameter-set files).
    bool ReadXmlFileHeader(TXmlDocument& Doc, const QByteArray& Data, const QString& RootName,
        const QString& DataElementName, bool SysDefForm, bool AnnounceLoadedDeviceInfo, TSettingsFileHeader& Out);
    // The count checks after the items of a file with a record count were read: Parsed items found, Added
    // items taken, RecordNumber announced (-1 none); then the CRC (finished values) when CRCOn. Returns
    // whether the counts held (items were read, as many as announced, all taken; without an announced count,
    // all taken, with -6 left as the code), whatever the CRC says: the code left is the CRC's when both
    // failed. An announced count that differs from the items found is named in LastLoadErrorText.
    bool CheckLoadedItemCounts(
        int32_t Parsed, int32_t Added, int32_t RecordNumber, bool CRCOn, uint32_t ComputedCRC, uint32_t StoredCRC);
    // The same for forms without a record count (CSV, legacy text).
    bool CheckLoadedItemCountsWithoutRecordCount(int32_t Parsed, int32_t Added);
    // The record count a header gives as Written, blanks around it (a count on a line of its own) ignored: a
    // whole number from 0 up. nullopt for anything else ("abc", "-3", one beyond the 32-bit range, an empty
    // text), with LastLoadErrorText naming it: the caller refuses the file with its header fault, since
    // a count that is there but does not read is no missing count, and a file cut short would pass as whole.
    std::optional<int32_t> ReadRecordCount(const QString& Written);
    // Why the last load refused or kept back what it read, for LastLoadErrorText.
    void SetLastLoadErrorText(const QString& Reason) { FLastLoadErrorText = Reason; }

private:
    TSavedFajlTypes ChooseSaveForm(const QString& FileName) const;
    int32_t WriteAndCommit(const QString& FileName, bool Overwrite);
    void WriteDeviceDatas(TXmlNode Header, bool WithDevIDAndFirmware, const TFormatSettings& Settings) const;
    bool ReadHeaderTexts(TXmlNode Header, QString& Version);
    void ReadHeaderFormats(TXmlNode Header, const QString& Version, bool& Ok, TSettingsFileHeader& Out);
    void ReadCreation(TXmlNode Header, const TFormatSettings& Settings);
    void ReadDeviceDatas(TXmlNode DeviceDatas, const TFormatSettings& Settings);
    bool LoadedDeviceAccepted();
    // The code of a file whose content no reader takes (SettingsFileContentFault), as the reader of its Kind
    // would give it: -201 for a kind that cannot be told, -1 for an empty file of a line form (no lines), -2
    // otherwise (no document, or text that cannot be read).
    static int32_t ContentFaultCode(TLoadedFajlTypes Kind, bool Empty);
    bool FailLoad(int32_t Code);

    TOwnedOrWatched<TDeviceIdentData> FDeviceInfo;
    TOwnedOrWatched<TMyLocalSettingsInfo> FLocalSettingsInfo;
    bool FCheckDeviceInfoEgyezes = true;
    TSL_ProgressEvent FOnSaveProgressEvent;
    TSL_LoadSavedCompleteEvent FOnSaveCompleteEvent;
    TSL_ProgressEvent FOnLoadProgressEvent;
    TSL_LoadSavedCompleteEvent FOnLoadCompleteEvent;
    TSL_LoadedDeviceInfoEvent FOnLoadedDeviceInfoEvent;
    TSL_MatchLoadedDeviceInfoEvent FOnLoadedDevicesInfoMatchEvent;
    TSL_LoadedDeviceInfoAndSelectedNotMatchEvent FOnLoadedDevicesMismatchEvent;
    TSL_LoadSaveErrorEvent FOnLoadErrorEvent;
    TSL_LoadSaveErrorEvent FOnSaveErrorEvent;
    // Always own; forgotten only when freed through the component owner, and then made again when needed.
    TOwnedOrWatched<TDeviceIdentData> FLoadedDeviceInfo;
    TOwnedOrWatched<TLoadedFileInfo> FLoadedFileInfo;
    int32_t FLastErrCode_AT_Load = 0;
    int32_t FLastErrCode_AT_Save = 0;
    QString FLastLoadErrorText;
    QString FLastSaveErrorText;
};
