#pragma once
// The parameter holder of a device window: the window's whole parameter table in the newer model (items
// with limits, value names and dependences, and their device parameters), the unit table and value
// converter given to every item, the current user's access level with its security code, and the
// device's firmware version against which items are shown and edited.
//
// The table a window type carries is an XML document ("Parameter_Settings_Data_Block"), the window's
// "ParametersData": the window reads it from its Qt resource (FormDataResources.h) with
// LoadParametersDataFromResource, after which the dependences are wired and applied (Loaded). The
// holder also saves and loads the document to and from streams and files, reads and writes the older
// value-only document ("Parameter_Settings_File"), and exchanges bare device-parameter values as XML.
//
// Loads are all or nothing: a document that cannot be read completely leaves the table as it was.
// Numbers in the documents use the document's own decimal separator ("." for the table and the value
// exchange, "," for the older document); the program's number format is never changed by a file
// operation.
//
// Observers register a TParameterItemsPHV3EventLink on the holder (it goes to the collection); the
// holder announces access-level changes (OnUserSecurityLevelChanged) and firmware-version changes
// (OnVersionCInfoChanged) through the links first, then through its own events.

#include "params/ParamItemTypes.h"
#include "params/TParameterHolderCompPHSettings.h"
#include "params/TParameterItemsPHV3.h"
#include "platform/OwnedObject.h"
#include "platform/TComponent.h"
#include "platform/TXmlNode.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// A format version: major, minor, release, build.
struct TPHVersionType {
    uint16_t MajorVer = 0;
    uint16_t MinorVer = 0;
    uint16_t ReleaseVer = 0;
    uint16_t BuildVer = 0;
    bool operator==(const TPHVersionType&) const = default;
};

// Progress of a save or load: TotalSize items and device parameters, ProgressPoz of them handled.
using TParamHolderProgressEvent = std::function<void(TObject* Sender, int TotalSize, int ProgressPoz)>;
// End of a save or load with the number of parameter items (or, for the older document, device
// parameters) handled.
using TParamHolderCompleteEvent = std::function<void(TObject* Sender, int NumberOfItems)>;

class TParameterHolderV3 : public TComponent {
public:
    explicit TParameterHolderV3(TComponent* AOwner);
    // Frees the collection, then the version binding.
    ~TParameterHolderV3() override;

    // The security code of a user type: 0xC003, 0xC00C, 0xC030, 0xC0C0; 0 for uALev_Special.
    static uint16_t SecurityCodeOf(TUserTypeAccessLevel aLevel);

    // Format versions ----------------------------------------------------------------------------------
    // The holder's own format version, 4.7.0.0.
    virtual TPHVersionType GetPHModuleVersion() const;
    // "4.7.0" (major, minor, release).
    QString GetPHModuleVersionStr() const;
    TPHVersionType GetLastLoadedPHModuleVersion() const { return FLastLoadedPHModuleVersion; }
    // Of the last document read; "0.0.0" before any.
    QString GetLastLoadedPHModuleVersionStr() const;

    // The table -----------------------------------------------------------------------------------------
    TParameterItemsPHV3* GetParameters() const { return FParameters.get(); }
    // Assigns Value into the holder's own collection.
    void SetParameters(TParameterItemsPHV3* Value);
    void RegisterLink(TParameterItemsPHV3EventLink* aEventLink) { FParameters->RegisterLink(aEventLink); }
    void UnRegisterLink(TParameterItemsPHV3EventLink* aEventLink) { FParameters->UnRegisterLink(aEventLink); }
    // The collection's (false, dupIgnore or null without a collection).
    bool GetEnabled() const { return FParameters && FParameters->GetEnabled(); }
    void SetEnabled(bool Value) { FParameters->SetEnabled(Value); }
    TDuplicates GetDuplicates() const { return FParameters ? FParameters->GetDuplicates() : TDuplicates::dupIgnore; }
    void SetDuplicates(TDuplicates Value) { FParameters->SetDuplicates(Value); }
    bool GetAutoValueConvertByUnitCodeEnabled() const
    {
        return FParameters && FParameters->GetAutoValueConvertByUnitCodeEnabled();
    }
    void SetAutoValueConvertByUnitCodeEnabled(bool Value) { FParameters->SetAutoValueConvertByUnitCodeEnabled(Value); }
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const
    {
        return FParameters ? FParameters->GetUnitCodeTableComp() : nullptr;
    }
    // Given to every item; when it is freed every item loses it.
    void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);
    THARTValueConverter* GetValueConverterComp() const
    {
        return FParameters ? FParameters->GetValueConverterComp() : nullptr;
    }
    void SetValueConverterComp(THARTValueConverter* Value);

    // User access level ------------------------------------------------------------------------------------
    TUserTypeAccessLevel GetActualUserTypeAccessLevel() const { return FActualUserTypeAccessLevel; }
    // A differing level is stored and (except uALev_Special) sets its security code; one notification.
    void SetActualUserTypeAccessLevel(TUserTypeAccessLevel Value);
    uint16_t GetActualUserSecurityLevel() const { return FActualUserSecurityLevel; }
    // Taken only while the level is uALev_Special, and only a differing code; one notification.
    void SetActualUserSecurityLevel(uint16_t Value);
    // Controls apply the user's rights while it is on (they ask the items, IsReadableMe/IsWriteableMe).
    bool GetCheckOnUserSecurityLevel() const { return FCheckOnUserSecurityLevel; }
    void SetCheckOnUserSecurityLevel(bool Value);
    TNotifyEvent OnUserSecurityLevelChanged;

    // Firmware version ----------------------------------------------------------------------------------
    uint32_t GetActualVersion() const { return FVersionCInfoCompPHSettings->GetActualVersion(); }
    // The binding's directly set version.
    void SetActualVersion(uint32_t Value) { FVersionCInfoCompPHSettings->SetActualVersion(Value); }
    bool GetCheckOnActualVersion() const { return FCheckOnVersionCInfo; }
    // A differing value is stored; one version notification.
    void SetCheckOnActualVersion(bool Value);
    TParameterHolderCompPHSettings* GetActualVersionCPHSettings() const { return FVersionCInfoCompPHSettings.get(); }
    // A non-null, different binding is assigned into the holder's own.
    void SetActualVersionCPHSettings(TParameterHolderCompPHSettings* Value);
    TNotifyEvent OnActualVersionChanged;
    // Whether an item (a device parameter: every filled slot's item) is usable, editable, or both at the
    // actual version; true for null and while CheckOnActualVersion is off.
    bool GetVersionUseable(const TBaseParamItem* aParamItem) const;
    bool GetVersionEditable(const TBaseParamItem* aParamItem) const;
    bool GetVersionUseAndEditable(const TBaseParamItem* aParamItem) const;
    bool GetVersionUseable(const TRealParamItem* aRParamItem) const;
    bool GetVersionEditable(const TRealParamItem* aRParamItem) const;
    bool GetVersionUseAndEditable(const TRealParamItem* aRParamItem) const;

    // Window table -----------------------------------------------------------------------------------------
    // Wires the dependences of every item and applies them (after the table was read with its window).
    virtual void Loaded();
    // Reads a window's table document (LoadFromStream) and then runs Loaded; the number of items read.
    int ReadParametersData(const QByteArray& aData);
    // The same from a Qt resource; raises EResNotFound "Parameters data Resource not found!" when there
    // is no such resource.
    int LoadParametersDataFromResource(const QString& aResourceName);
    // The table document as a window type carries it.
    QByteArray WriteParametersData();

    // From another holder: access level, security code and both check flags (without notifications),
    // the table and the version binding. Other sources: the inherited assignment.
    void Assign(TPersistent* Source) override;

    // Table document ("Parameter_Settings_Data_Block") -------------------------------------------------------
    // Replaces the stream's content with the document; the number of items written (0 for null).
    int SaveToStream(QIODevice* aStream);
    // Reads the document from the stream's start into the table, all or nothing; the number of items
    // read, 0 when the document was refused (the table then stays as it was).
    int LoadFromStream(QIODevice* aStream);
    // 0 for an empty name or, without aIfFileExitOwerWrite, an existing file; else the file is replaced
    // atomically and the number of items written returned (0 when it could not be written).
    int SaveToFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite);
    // 0 for an empty name or a missing or unreadable file; else LoadFromStream's result.
    int LoadFromFile(const QString& aFileNameWithPath);

    // Older value-only document ("Parameter_Settings_File") ----------------------------------------------------
    // The number of device parameters written (0 for null).
    int SaveToStreamOld(QIODevice* aStream, int32_t aTypeID, const QString& aTypeName);
    // The number of values applied; 0 for an unreadable document or one without the parts it needs, -1 for
    // an unreadable value or a number the table lacks, -2 for another device type, -3 for another type
    // name, -4 for an unreadable record number. Nothing is applied unless every value can be.
    int LoadFromStreamOld(QIODevice* aStream, int32_t aTypeID, const QString& aTypeName);
    // The file is aFilePath followed directly by aFileName; its folder is made when missing.
    int SaveToFileOld(const QString& aFileName, const QString& aFilePath, int32_t aTypeID, const QString& aTypeName,
        bool aIfFileExitOwerWrite);
    // 0 for a missing file, -24 when it cannot be read, else LoadFromStreamOld's result.
    int LoadFromFileOld(const QString& aFileName, const QString& aFilePath, int32_t aTypeID, const QString& aTypeName);

    // Value exchange ---------------------------------------------------------------------------------------------
    // Adds the element aRNodeName with one "Item" per device parameter under aXmlRootItem; false for a
    // null node or an empty name.
    bool GetParameterValuesInXmlNode(TXmlNode aXmlRootItem, const QString& aRNodeName) const;
    // Reads the values of the child aRNodeName of aXmlRootItem, all or nothing: without
    // aSkipErrorAndStepNext every child must be read and their number match "Record_Number"; with it,
    // unreadable children are skipped and one read child is enough.
    bool LoadParameterValuesFromXmlNode(
        const TXmlNode& aXmlRootItem, const QString& aRNodeName, bool aSkipErrorAndStepNext);
    // The values as an XML text: the element aRootName (default "ParamHSettingsInXMLStr") under the
    // document element aNodeName (default "PHSMainRoot").
    QString GetParameterValuesInXmlStr(const QString& aRootName = {}, const QString& aNodeName = {}) const;
    bool LoadParameterValuesFromXmlStr(const QString& aXmlStr, bool aSkipErrorAndStepNext,
        const QString& aRootName = {}, const QString& aNodeName = {});

    TNotifyEvent OnLoadStart;
    TParamHolderProgressEvent OnLoadProgress;
    TParamHolderCompleteEvent OnLoadComplete;
    TNotifyEvent OnSaveStart;
    TParamHolderProgressEvent OnSaveProgress;
    TParamHolderCompleteEvent OnSaveComplete;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void SecurityLevelChanged();
    void VersionChanged();
    int LoadDocument(const QByteArray& aData);
    int LoadOldDocument(const QByteArray& aData, int32_t aTypeID, const QString& aTypeName, int& aApplied);
    bool WriteTableTo(TXmlNode aRoot, int& aItemsWritten);

    TOwnedObject<TParameterItemsPHV3> FParameters;
    TPHVersionType FLastLoadedPHModuleVersion;
    uint16_t FActualUserSecurityLevel = 0xC003;
    TUserTypeAccessLevel FActualUserTypeAccessLevel = TUserTypeAccessLevel::uALev_NUser;
    bool FCheckOnUserSecurityLevel = false;
    bool FCheckOnVersionCInfo = false;
    TOwnedObject<TParameterHolderCompPHSettings> FVersionCInfoCompPHSettings;
};

// "%d.%d.%d" of major, minor and release.
QString PHVersionText(const TPHVersionType& aVersion);
// Up to four dot-separated numbers, at least three; nullopt for anything else.
std::optional<TPHVersionType> ParsePHVersionText(const QString& aText);
