#include "params/TSaveAndLoader.h"

#include "platform/Clock.h"

#include "params/SettingsFileErrorTexts.h"
#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace SettingsFileError;

TSaveAndLoader::TSaveAndLoader(TComponent* AOwner)
    : TComponent(AOwner)
{
    FLocalSettingsInfo.SetOwn(*this, MakeOwnedObject<TMyLocalSettingsInfo>(this));
    FLocalSettingsInfo.Get()->RefreshValues();
    FDeviceInfo.SetOwn(*this, MakeOwnedObject<TDeviceIdentData>(this));
    FLoadedDeviceInfo.SetOwn(*this, MakeOwnedObject<TDeviceIdentData>(this));
    FLoadedFileInfo.SetOwn(*this, MakeOwnedObject<TLoadedFileInfo>(this));
}

TSaveAndLoader::~TSaveAndLoader()
{
    // The own members go while this component is whole and marked as going, so their removal
    // notifications make nothing new.
    Destroying();
    FLocalSettingsInfo.Clear(this);
    FDeviceInfo.Clear(this);
    FLoadedDeviceInfo.Clear(this);
    FLoadedFileInfo.Clear(this);
}

void TSaveAndLoader::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    FDeviceInfo.Forget(AComponent);
    FLoadedDeviceInfo.Forget(AComponent);
    FLoadedFileInfo.Forget(AComponent);
    // Files are never written without formats: an assigned object that goes away is replaced by an own one
    // in Auto mode.
    if (FLocalSettingsInfo.Forget(AComponent) && !IsDestroying())
        FLocalSettingsInfo.SetOwn(*this, MakeOwnedObject<TMyLocalSettingsInfo>(this));
}

void TSaveAndLoader::SetDeviceInfo(TDeviceIdentData* Value)
{
    if (Value)
        FDeviceInfo.SetWatched(*this, Value);
    else
        FDeviceInfo.SetOwn(*this, MakeOwnedObject<TDeviceIdentData>(this));
}

void TSaveAndLoader::SetLocalSettings(TMyLocalSettingsInfo* Value)
{
    if (Value && Value == FLocalSettingsInfo.Get())
        return;
    if (Value)
        FLocalSettingsInfo.SetWatched(*this, Value);
    else
        FLocalSettingsInfo.SetOwn(*this, MakeOwnedObject<TMyLocalSettingsInfo>(this));
    FLocalSettingsInfo.Get()->RefreshValues();
    if (!Value)
        FCheckDeviceInfoEgyezes = false;
}

int32_t TSaveAndLoader::ReadFileContent(TLoadedFajlTypes Kind, const QByteArray& Data)
{
    switch (Kind) {
    case TLoadedFajlTypes::lft_SysDefFile:
        return LoadFromXmlStream(true, Data);
    case TLoadedFajlTypes::lft_XMLFile:
        return LoadFromXmlStream(false, Data);
    case TLoadedFajlTypes::lft_CSVFile:
        return LoadFromCsvStream(Data);
    case TLoadedFajlTypes::lft_TEXTFile:
        return LoadFromTextStream(Data);
    case TLoadedFajlTypes::lft_Unknown:
        break;
    }
    return 0;
}

// --- Save ---

int32_t TSaveAndLoader::SaveToFile(const QString& FileName, bool Overwrite)
{
    FLastSaveErrorText.clear();
    if (FileName.isEmpty()) {
        SetLastErrorCodeATSave(EmptyFileName);
        return 0;
    }
    if (!HasSaveSource()) {
        SetLastErrorCodeATSave(NoSource);
        return 0;
    }
    if (QFileInfo::exists(FileName) && !Overwrite) {
        SetLastErrorCodeATSave(FileExists);
        return 0;
    }
    // Numbers and columns of such a file could not be told apart when it is read back.
    if (FLocalSettingsInfo.Get()->GetDecimalSeparator() == FLocalSettingsInfo.Get()->GetListItemSeparator()) {
        SetLastErrorCodeATSave(SeparatorsEqual);
        return 0;
    }
    GetSaveAndLoadSettings()->SetSavedFileType(TSavedFajlTypes::sft_NotDefined);
    return WriteAndCommit(FileName, Overwrite);
}

int32_t TSaveAndLoader::WriteAndCommit(const QString& FileName, bool Overwrite)
{
    const TSavedFajlTypes form = ChooseSaveForm(FileName);
    const int32_t counted = CountItemsToSave();
    if (counted <= 0) {
        SetLastErrorCodeATSave(counted < 0 ? NoSource : (SourceItemCount() == 0 ? SourceEmpty : NothingToSave));
        return 0;
    }
    DoSaveProgress(SourceItemCount(), 0);
    QByteArray data;
    const int32_t written = WriteFileContent(form, counted, data);
    if (!FLastSaveErrorText.isEmpty()) {
        SetLastErrorCodeATSave(ValueNotWritable);
        DoSaveCompleted(0);
        return 0;
    }
    if (written > 0) {
        // A name without extension gets the default one, unless that would replace a file the caller did
        // not allow to be replaced.
        QString target = FileName;
        const QString withExtension = FileName + GetSaveAndLoadSettings()->GetDefaultFileExt();
        if (FileExtension(FileName).isEmpty() && (Overwrite || !QFileInfo::exists(withExtension)))
            target = withExtension;
        if (!WriteFileAtomic(target, data)) {
            SetLastErrorCodeATSave(FileMissing);
            return 0;
        }
        if (form == TSavedFajlTypes::sft_SysDefFile || form == TSavedFajlTypes::sft_XMLFile)
            GetSaveAndLoadSettings()->SetSavedFileType(form);
    }
    if (written == counted)
        FLastErrCode_AT_Save = None;
    else
        SetLastErrorCodeATSave(written < counted ? FewerItemsWritten : MoreItemsWritten);
    DoSaveCompleted(written);
    return written;
}

TSavedFajlTypes TSaveAndLoader::ChooseSaveForm(const QString& FileName) const
{
    const TDeviceFajlSaveLoadSettings* settings = GetSaveAndLoadSettings();
    switch (settings->GetDefaultSaveFileType()) {
    case TDefaultSaveFajlTypes::dsft_SysDefFile:
        return TSavedFajlTypes::sft_SysDefFile;
    case TDefaultSaveFajlTypes::dsft_XMLFile:
        return TSavedFajlTypes::sft_XMLFile;
    case TDefaultSaveFajlTypes::dsft_CSVFile:
        return TSavedFajlTypes::sft_CSVFile;
    case TDefaultSaveFajlTypes::dsft_TEXTFile:
        return TSavedFajlTypes::sft_TEXTFile;
    case TDefaultSaveFajlTypes::dsft_AutoByExt:
        break;
    }
    const QString extension = FileExtension(FileName);
    if (extension.isEmpty() || extension.compare(settings->GetDefaultFileExt(), Qt::CaseInsensitive) == 0)
        return TSavedFajlTypes::sft_SysDefFile;
    return SaveFormOfExtension(extension.toUpper());
}

TSavedFajlTypes TSaveAndLoader::SaveFormOfExtension(const QString& Extension) const
{
    if (Extension == QLatin1String(".XML"))
        return TSavedFajlTypes::sft_XMLFile;
    if (Extension == QLatin1String(".CSV"))
        return TSavedFajlTypes::sft_CSVFile;
    return TSavedFajlTypes::sft_SysDefFile;
}

QString TSaveAndLoader::FileExtension(const QString& FileName)
{
    const QString name = QFileInfo(FileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

// --- Load ---

int32_t TSaveAndLoader::LoadFromFile(const QString& FileName)
{
    FLastErrCode_AT_Load = None;
    FLastLoadErrorText.clear();
    if (FileName.isEmpty()) {
        SetLastErrorCodeATLoad(EmptyFileName);
        return 0;
    }
    const QFileInfo info(FileName);
    if (!info.isFile()) {
        // The code keeps its meaning for callers; the text says what the name is (a folder, a link to
        // nothing), as every other file load of the program says it.
        SetLastLoadErrorText(SettingsFileReadFault(FileName));
        SetLastErrorCodeATLoad(FileMissing);
        return 0;
    }
    if (info.size() > MaxSettingsFileSize) {
        SetLastErrorCodeATLoad(FileTooLarge);
        return 0;
    }
    QString reason;
    const std::optional<QByteArray> data = ReadWholeFile(FileName, nullptr, &reason);
    if (!data) {
        // Not the content: the file could not be read at all, and the text says why.
        SetLastLoadErrorText(SettingsFileAccessFault(FileName, reason));
        SetLastErrorCodeATLoad(Unreadable);
        return 0;
    }
    const TLoadedFajlTypes kind = DetectLoadFileKind(FileName, QString::fromUtf8(data->left(1024)));
    // Named as what it is, not as a damaged file of the kind its name says, with the code the reader of that
    // kind gives it: an empty file has no lines (a line form) or no document (XML), text in UTF-16 or UTF-32
    // cannot be read; a kind that cannot be told stays unknown.
    if (const QString fault = SettingsFileContentFault(*data); !fault.isEmpty()) {
        SetLastLoadErrorText(fault);
        SetLastErrorCodeATLoad(ContentFaultCode(kind, data->isEmpty()));
        return 0;
    }
    if (kind == TLoadedFajlTypes::lft_Unknown) {
        SetLastErrorCodeATLoad(UnknownFileKind);
        return 0;
    }
    GetSaveAndLoadSettings()->SetLoadedFileType(kind);
    const TChangeStampBracket stamp;
    return ReadFileContent(kind, *data);
}

int32_t TSaveAndLoader::ContentFaultCode(TLoadedFajlTypes Kind, bool Empty)
{
    if (Kind == TLoadedFajlTypes::lft_Unknown)
        return UnknownFileKind;
    const bool lineForm = Kind == TLoadedFajlTypes::lft_CSVFile || Kind == TLoadedFajlTypes::lft_TEXTFile;
    return Empty && lineForm ? FileMissing : Unreadable;
}

bool TSaveAndLoader::CheckLoadedItemCounts(
    int32_t Parsed, int32_t Added, int32_t RecordNumber, bool CRCOn, uint32_t ComputedCRC, uint32_t StoredCRC)
{
    if (Parsed == 0) {
        SetLastErrorCodeATLoad(RecordNumber > 0 ? NoItemsButRecordCount
                : RecordNumber == -1            ? NoItemsNoRecordCount
                                                : NoItems);
        return false;
    }
    bool held = Parsed == RecordNumber && Parsed == Added;
    if (held)
        FLastErrCode_AT_Load = None;
    else
        SetLastErrorCodeATLoad(Parsed > RecordNumber ? MoreItemsThanRecordCount : ItemCountMismatch);
    // A count the file announces that differs from the items it holds is named with both numbers: every item
    // may have read well, and the file still be cut short or added to.
    if (RecordNumber >= 0 && Parsed != RecordNumber)
        SetLastLoadErrorText(
            QCoreApplication::translate("SettingsFileError", "The file announces %1 items and holds %2.")
                .arg(RecordNumber)
                .arg(Parsed));
    // A file that announces no count (older and hand-made files) holds when every item it has was taken: its
    // items load, and the -6 stays its code; when not every item was taken, that is what the code says.
    if (RecordNumber < 0) {
        held = Parsed == Added;
        if (!held)
            SetLastErrorCodeATLoad(ItemCountMismatch);
    }
    if (CRCOn && ComputedCRC != StoredCRC)
        SetLastErrorCodeATLoad(CRCMismatch);
    if (Added == 0)
        SetLastErrorCodeATLoad(NoItemAdded);
    return held;
}

std::optional<int32_t> TSaveAndLoader::ReadRecordCount(const QString& Written)
{
    const std::optional<int32_t> count = ParseIntegerText(Written);
    if (count && *count >= 0)
        return count;
    const QString text = QCoreApplication::translate("SettingsFileError",
        "The header's record count \"%1\" is no number of items: whether the file is whole cannot be told.");
    SetLastLoadErrorText(text.arg(SettingsFileQuote(Written.trimmed())));
    return std::nullopt;
}

bool TSaveAndLoader::CheckLoadedItemCountsWithoutRecordCount(int32_t Parsed, int32_t Added)
{
    if (Parsed == 0) {
        SetLastErrorCodeATLoad(NoItemsNoRecordCount);
        return false;
    }
    const bool held = Parsed == Added;
    if (held)
        FLastErrCode_AT_Load = None;
    else
        SetLastErrorCodeATLoad(ItemCountMismatch);
    if (Added == 0)
        SetLastErrorCodeATLoad(NoItemAdded);
    return held;
}

// --- Events and identity ---

void TSaveAndLoader::SetLastErrorCodeATSave(int32_t Code)
{
    FLastErrCode_AT_Save = Code;
    CallEvent(FOnSaveErrorEvent, this, Code);
}

void TSaveAndLoader::RefuseLoadedValue(const QString& Reason)
{
    FLastLoadErrorText = Reason;
    SetLastErrorCodeATLoad(BadItemValue);
}

void TSaveAndLoader::SetLastErrorCodeATLoad(int32_t Code)
{
    FLastErrCode_AT_Load = Code;
    CallEvent(FOnLoadErrorEvent, this, Code);
}

void TSaveAndLoader::DoSaveProgress(int32_t Total, int32_t Position)
{
    CallEvent(FOnSaveProgressEvent, this, Total, Position);
}

void TSaveAndLoader::DoLoadProgress(int32_t Total, int32_t Position)
{
    CallEvent(FOnLoadProgressEvent, this, Total, Position);
}

void TSaveAndLoader::DoSaveCompleted(int32_t Count)
{
    CallEvent(FOnSaveCompleteEvent, this, Count, FLastErrCode_AT_Save);
}

void TSaveAndLoader::DoLoadCompleted(int32_t Count)
{
    CallEvent(FOnLoadCompleteEvent, this, Count, FLastErrCode_AT_Load);
}

void TSaveAndLoader::DoLoadedDeviceInfo()
{
    CallEvent(FOnLoadedDeviceInfoEvent, this, FLoadedDeviceInfo.Get());
}

void TSaveAndLoader::ResetLoadedDeviceInfo()
{
    if (!FLoadedDeviceInfo.Get())
        FLoadedDeviceInfo.SetOwn(*this, MakeOwnedObject<TDeviceIdentData>(this));
    FLoadedDeviceInfo.Get()->SetFactoryNameAutoComplementByFactoryID(false);
    FLoadedDeviceInfo.Get()->SetDeviceTypeNameAutoComplementByDeviceTypeID(false);
    // The serial number of a file is a text of its own; while it follows the device identifier (which files
    // do not carry back) the identity would drop it.
    FLoadedDeviceInfo.Get()->SetDevSerialNumberEQDevID(false);
    FLoadedDeviceInfo.Get()->ClearInit();
}

bool TSaveAndLoader::CheckLoadedDeviceInfoMatch(TDeviceIdentData* Loaded)
{
    if (!FDeviceInfo.Get() || !Loaded)
        return false;
    bool devicesIsMatch = FDeviceInfo.Get()->GetFactoryID() == Loaded->GetFactoryID()
        && FDeviceInfo.Get()->GetTypeID() == Loaded->GetTypeID();
    CallEvent(FOnLoadedDevicesInfoMatchEvent, this, FDeviceInfo.Get(), Loaded, devicesIsMatch);
    return devicesIsMatch;
}

bool TSaveAndLoader::DoLoadedDeviceInfoMismatch()
{
    bool loadingContinue = true;
    CallEvent(FOnLoadedDevicesMismatchEvent, this, FDeviceInfo.Get(), FLoadedDeviceInfo.Get(), loadingContinue);
    return loadingContinue;
}

bool TSaveAndLoader::LoadedDeviceAccepted()
{
    if (!FCheckDeviceInfoEgyezes || CheckLoadedDeviceInfoMatch(FLoadedDeviceInfo.Get()))
        return true;
    return DoLoadedDeviceInfoMismatch();
}

TFormatSettings TSaveAndLoader::WriteFormatSettings() const
{
    return FLocalSettingsInfo.Get()->FileFormatSettings();
}
