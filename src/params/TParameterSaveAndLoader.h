#pragma once
// Parameter-set files of an older-model parameter holder: XML with the shared header under ".par" (the
// SysDef form, with the device data), the same XML without device data, CSV and text.
//
// Saving writes the used parameters that SaveAndLoadSettings selects, from SaveLoadParameterHolder.
// Loading never writes straight into that holder: the file's parameters go into the temporary holder, are
// checked against the device's parameters (existence, write protection, type, limits; each loaded item
// gets a status index), and only the accepted ones are applied. Events let a window follow the check item
// by item, replace it with its own, or decide what happens when it fails.
//
// Forms on loading, by extension: ".par" XML with device data, ".XML" XML, ".CSV" CSV, ".TXT" text; any
// other name is recognised by its content. Codes: see SettingsFileTypes.h; -3000 when the apply check
// fails. A load applies nothing when its file is not whole: an element or line that is no item (named in
// LastLoadErrorText: no parameter number or a negative one, a number an earlier item already gave, a type
// code that is no type, a text line without its "="), or item counts that differ from the count the file
// announces (a file that announces none loads when every item read). A CRC that does not match is no
// such fault: the set is loaded and keeps code -1000, so that the window can say the file was changed outside the
// program. An item whose value is no number a single holds (NaN, an infinity, beyond its range, too small for any but
// 0, an unreadable or empty text, a whole number the single would carry as another one) or a fraction for an integer
// parameter fails its own check, and so does a parameter the user's level may not write (UserSecurityLevel). A set
// whose check failed is applied only on the answer of OnParameterMatchingError; without that handler nothing is applied
// (code -3000, LastLoadErrorText naming the first item that failed).
//
// XML items: <Item ID [Name] [Description] Type Value [Unit] [UnitCode]/>; with the CRC switched on every
// written item feeds eight bytes to the header's CRC_Checksum: the parameter number as a little-endian
// 32-bit integer and the four bytes of the Single value.

#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TCRC_Generator.h"
#include "params/TParamSaveLoadSettingsClass.h"
#include "params/TSaveAndLoader.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

class TParameterHolder;
class TParameterItem;
class TParameterItems;

// Why a loaded item did not pass the check: its number, its value and what its status index says.
QString ParameterRefusalText(const TParameterItem* Item);
// ParameterRefusalText of every used item of a checked set that did not pass (is not checked), in order.
QStringList ParameterRefusalTexts(const TParameterHolder& Loaded);

class TParameterSaveAndLoader : public TSaveAndLoader {
public:
    explicit TParameterSaveAndLoader(TComponent* AOwner);
    ~TParameterSaveAndLoader() override;

    TDeviceFajlSaveLoadSettings* GetSaveAndLoadSettings() const override { return FParamSaveLoadSettingsClass.get(); }
    TParamSaveLoadSettingsClass* GetParamSaveAndLoadSettings() const { return FParamSaveLoadSettingsClass.get(); }
    // Copies Value into the own settings.
    void SetSaveAndLoadSettings(TParamSaveLoadSettingsClass* Value);

    // The device's holder: saved, and the target of loaded values. Not owned; forgotten when it goes away.
    TParameterHolder* GetSaveLoadParameterHolder() const { return FMentendoParametersHolder; }
    void SetSaveLoadParameterHolder(TParameterHolder* Value);
    // Receives a file's parameters; own unless one is assigned (null gives a new own one).
    TParameterHolder* GetTemporaryParameterHolder() const { return FTempParameterHolder.Get(); }
    void SetTemporaryParameterHolder(TParameterHolder* Value);
    // The access level of the user the load is for (a byte of the security byte's layout, as the windows
    // keep it; the normal user's by default). A loaded parameter the user may not write
    // (TParameterItem::IsWritableMe) fails its check with pstNotPermitted and is never applied, whatever a
    // handler answers.
    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value) { FUserSecurityLevel = Value; }
    bool GetReportOnParameterMatching() const { return FReportParameterMatching; }
    void SetReportOnParameterMatching(bool Value) { FReportParameterMatching = Value; }

    // The first line of the CSV form: its three field names joined by Separator (the local settings' list
    // separator, which the reader requires).
    static QString CsvHeaderLine(QChar Separator);

    // Applies the accepted (checked) loaded parameters after the apply check; returns how many were
    // applied. The apply check failing gives 0 and load code -3000.
    int32_t ApplyParameter();
    // Clears the temporary holder; load code 0.
    void EmptyParameter();
    // The first checked loaded item whose status is set and is neither pstOk nor pstValidated; -1 / null
    // when there is none.
    int GetFirstWrongCheckedItemIndex() const;
    TParameterItem* GetFirstWrongCheckedItem() const;

    // The check of the loaded parameters against the device's; true when every loaded parameter may be
    // applied. Each loaded item takes the device item's definition and a status index; acceptable items
    // are checked.
    bool CheckParametersMatching();

    void SetOnStartCheckParametersMatching(TParamItemsStartMatchingCheckEvent Value)
    {
        FMatchingPass.Start = std::move(Value);
    }
    void SetOnEndCheckParametersMatching(TParamItemsEndMatchingCheckEvent Value)
    {
        FMatchingPass.End = std::move(Value);
    }
    void SetOnProgressParametersMatching(TParamItemMatchingCheckProgressEvent Value)
    {
        FMatchingPass.Progress = std::move(Value);
    }
    void SetOnParameterMatchingCheck(TParamItemMatchingCheckEvent Value)
    {
        FOnParamItemMatchingCheckEvent = std::move(Value);
    }
    void SetOnCustomParameterMatchingAfterLoad(TParamItemsUserMachingEvent Value)
    {
        FMatchingPass.Custom = std::move(Value);
    }
    void SetOnCustomParameterMatchingBeforeApply(TParamItemsUserMachingEvent Value)
    {
        FApplyPass.Custom = std::move(Value);
    }
    void SetOnParameterMatchingError(TParameterMatchingErrorEvent Value)
    {
        FOnParameterMatchingErrorEvent = std::move(Value);
    }
    void SetOnStartParamCheckingATApply(TParamItemsStartMatchingCheckEvent Value)
    {
        FApplyPass.Start = std::move(Value);
    }
    void SetOnEndParamCheckingATApply(TParamItemsEndMatchingCheckEvent Value) { FApplyPass.End = std::move(Value); }
    void SetOnProgressParamCheckingATApply(TParamItemMatchingCheckProgressEvent Value)
    {
        FApplyPass.Progress = std::move(Value);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    bool HasSaveSource() const override;
    int32_t SourceItemCount() const override;
    int32_t CountItemsToSave() const override;
    int32_t WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data) override;
    TSavedFajlTypes SaveFormOfExtension(const QString& Extension) const override;
    TLoadedFajlTypes DetectLoadFileKind(const QString& FileName, const QString& Head) const override;
    int32_t LoadFromXmlStream(bool SysDefForm, const QByteArray& Data) override;
    int32_t LoadFromCsvStream(const QByteArray& Data) override;
    int32_t LoadFromTextStream(const QByteArray& Data) override;

private:
    bool ItemQualifiesForSave(const TParameterItem* Item) const;
    int32_t SaveToXmlStream(bool SysDefForm, int32_t Counted, QByteArray& Data);
    int32_t SaveToCsvStream(QByteArray& Data);
    int32_t SaveToTextStream(int32_t Counted, QByteArray& Data);
    uint32_t FeedItemCRC(const TParameterItem* Item, uint32_t Running) const;

    // The text form's header: its type line and key lines into LoadedDeviceInfo and RecordNumber (-1 without
    // a RECORD_NUMBER line). False when it is none (no brackets, no key) or its record count does not read
    // (named in LastLoadErrorText).
    bool ReadTextHeader(const QStringList& Lines, int32_t& RecordNumber);
    TParameterItem* AddLoadedItem(int32_t Number, parametercontener::TParamValueType Type, float Value,
        const QString& Text, TParamItemBesorolasType Group);
    TParameterItems* TemporaryItems();
    // An item whose numeric value does not read or is no number a single holds: it fails its check and
    // keeps Written, the value as the file wrote it, to be shown.
    TParameterItem* AddUnreadableItem(
        int32_t Number, parametercontener::TParamValueType Type, TParamItemBesorolasType Group, const QString& Written);
    // After the items were read: matching and applying when the counts held (or the file announced no
    // count), else nothing is loaded.
    int32_t FinishLoad(int32_t Added, bool CountsHeld);
    // Refuses the whole file for an element or line that is no item (ItemCountMismatch), named in Reason.
    int32_t RefuseItem(const QString& Reason);
    // Refuses the whole file with the code already set and Reason (an element or line that is no item, a
    // count that does not hold); the temporary holder is emptied and nothing is loaded.
    int32_t RefuseRead(const QString& Reason);
    int32_t MatchAndApply();
    // The check failed and nobody decides: the loaded set stays in the temporary holder, nothing is
    // applied, code ApplyCheckFailed and LastLoadErrorText naming the first item that failed.
    int32_t KeepForCorrection();

    // The events of one check pass over the loaded parameters: a custom check that replaces it, and the
    // start, per-item progress and end reports of the built-in one.
    struct TCheckPassEvents {
        TParamItemsUserMachingEvent Custom;
        TParamItemsStartMatchingCheckEvent Start;
        TParamItemMatchingCheckProgressEvent Progress;
        TParamItemsEndMatchingCheckEvent End;
    };
    // The custom check when one is set; else CheckItem on every loaded item in order, reported through the
    // pass's events. True when every item passed.
    bool RunCheckPass(const TCheckPassEvents& Events, const std::function<bool(TParameterItem* Item)>& CheckItem);
    bool CheckParametersBeforeApply();
    int32_t ApplyCheckedParameters();
    int32_t ApplyParameterWithoutCheck();
    int32_t ApplyAndClear();

    TParameterHolder* FMentendoParametersHolder = nullptr;
    TOwnedOrWatched<TParameterHolder> FTempParameterHolder;
    bool FReportParameterMatching = true;
    // The normal user's level, the lowest a window runs at.
    uint8_t FUserSecurityLevel = 17;
    // The check after loading and the check before applying.
    TCheckPassEvents FMatchingPass;
    TCheckPassEvents FApplyPass;
    TParamItemMatchingCheckEvent FOnParamItemMatchingCheckEvent;
    TParameterMatchingErrorEvent FOnParameterMatchingErrorEvent;
    // Numbers of the loaded parameters whose file carried a unit; only those units are applied.
    QSet<int32_t> FUnitCarried;
    // The value texts of the text form as written, by parameter number: the form does not say an item's
    // type, so a text parameter whose text reads as a number takes the text, not the number made from it.
    QHash<int32_t, QString> FWrittenText;
    // The load code the count and CRC checks left; applying keeps it rather than reporting success.
    int32_t FLoadCheckCode = 0;
    // Components of the loader (Owner() names it). Declared last, so they go first, while Notification
    // still finds everything it reads.
    const TOwnedObject<TCRC_Generator> FCrcGenerator;
    const TOwnedObject<TParamSaveLoadSettingsClass> FParamSaveLoadSettingsClass;
};
