#pragma once
// Everything one echo diagnosis produces: the echo list, four named echo-map curves (positions 0 to 3:
// "LF-EchoMap", "SF-EchoMap", "LW-EchoMap", "SW-EchoMap"), the main and the interface threshold map, the
// echo-map information parameters and the measured distance. It also refers to the device's threshold curve
// descriptor (never owned), through which the user's threshold mask is edited.
//
// The store computes no threshold map: StartReCalcThresholdMaps announces that one is due, and whoever
// handles it rebuilds both maps before returning. Events go to the registered links in registration order
// (each only when set), then to the store's own handler.
//
// The parameter holder and the unit table are referenced and watched for removal; the store hands the unit
// table to the echo list and the four curves (not to the threshold maps).

#include "echo/EchoModuleVersion.h"
#include "echo/TEchoInfoSHEventLink.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "echo/TEchoMapsItems.h"
#include "echo/TThresholdMapItems.h"
#include "foundation/EventLinkList.h"
#include "foundation/TMyBaseComponent.h"
#include "platform/TOwnedOrWatched.h"
#include "platform/TUpdateCount.h"
#include "platform/TXmlNode.h"

#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class TXmlDocument;

class TBaseThresholdCurveDescriptorSettings;
class TCustomUnitCodeTableComp;
class TParameterHolderV3;

// Handlers of the recording file's "ExtendedHeaderData" element: the first fills it while saving (false
// drops it), the second reads it back while loading (false refuses the file).
using TEchoInfoSHAddAdditionalDataInfoToXMLNodeEvent = std::function<bool(TObject* Sender, TXmlNode aXMLNodeRoot)>;
using TEchoInfoSHReadAdditionalDataInfoFromXMLNodeEvent = std::function<bool(TObject* Sender, TXmlNode aXMLNodeRoot)>;

class TEchoInfoStorageHolder : public TMyComponent {
public:
    explicit TEchoInfoStorageHolder(TComponent* AOwner);
    // Detaches the holder and the unit table; the descriptor is left as it is.
    ~TEchoInfoStorageHolder() override;

    // From another store: echo list, named maps, both threshold maps, information parameters and the
    // measured distance; the descriptor's contents when both stores have one.
    void Assign(TPersistent* Source) override;

    virtual TEInfoSHVersionType GetModuleVersion() const { return { 4, 7, 0, 0 }; }
    QString GetModuleVersionStr() const;
    TEInfoSHVersionType GetLastLoadedModuleVersion() const { return FLastLoadedModuleVersion; }
    QString GetLastLoadedModuleVersionStr() const;
    bool GetLastLoadedCRCIsError() const { return FLastLoadedCRCIsError; }
    // Why the last load read nothing, when it was not the checksum (a missing, unreadable or too large
    // file, one that is no echo recording or holds no records, or a curve whose sample at zero distance it
    // does not hold); empty otherwise.
    const QString& GetLastLoadErrorText() const { return FLastLoadErrorText; }

    // References -------------------------------------------------------------------------------------------
    TParameterHolderV3* GetParameterHolder() const { return FParameterHolder; }
    // Binds the information parameters to the holder; adopts the holder's unit table when the store has none.
    void SetParameterHolder(TParameterHolderV3* Value);
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const { return FUnitCodeToUnitStrConverter; }
    void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);
    TBaseThresholdCurveDescriptorSettings* GetThresholdCurveDescriptorSettings() const
    {
        return FThresholdCurveDescriptorSettings;
    }
    void SetThresholdCurveDescriptorSettings(TBaseThresholdCurveDescriptorSettings* Value)
    {
        FThresholdCurveDescriptorSettings = Value;
    }
    void RegisterLink(TEchoInfoSHEventLink* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TEchoInfoSHEventLink* aEventLink) { FEventLinks.Unregister(aEventLink); }

    // Contents: reads give the owned object, writes copy into it -----------------------------------------------
    TEchoListItems* GetEchoList() const { return FEchoListItems.get(); }
    void SetEchoList(TEchoListItems* Value);
    TEchoMapsItems* GetEchoMaps() const { return FEchoMapsItems.get(); }
    void SetEchoMaps(TEchoMapsItems* Value);
    TThresholdMapItems* GetThresholdMap() const { return FThresholdMapItems.get(); }
    void SetThresholdMap(TThresholdMapItems* Value);
    TThresholdMapItems* GetInterfaceThresholdMap() const { return FInterfaceThresholdMapItems.get(); }
    void SetInterfaceThresholdMap(TThresholdMapItems* Value);
    TEchoMapInfoParameters* GetEchoMapParamInfos() const { return FEchoMapInfoParameters.Get(); }
    void SetEchoMapParamInfos(TEchoMapInfoParameters* Value);
    TEchoMapInfoParamItems* GetEchoInfoParameters() const
    {
        return FEchoMapInfoParameters.Get()->GetEchoMapInfoParameters();
    }
    void SetEchoInfoParameters(TEchoMapInfoParamItems* Value)
    {
        FEchoMapInfoParameters.Get()->SetEchoMapInfoParameters(Value);
    }

    // Named maps by position (0 to 3); null for a position without an entry, writes copy into it.
    TEchoMapsItem* GetEchoMapsItemByIndex(int aIndex) const { return FEchoMapsItems->GetItem(aIndex); }
    void SetEchoMapsItemByIndex(int aIndex, TEchoMapsItem* Value);
    TEchoMapItems* GetEchoMapByIndex(int aIndex) const;
    void SetEchoMapByIndex(int aIndex, TEchoMapItems* Value);
    TEchoMapItems* GetEchoMap() const { return GetEchoMapByIndex(0); }
    TEchoMapItems* GetLFEchoMap() const { return GetEchoMapByIndex(0); }
    TEchoMapItems* GetSFEchoMap() const { return GetEchoMapByIndex(1); }
    TEchoMapItems* GetLWEchoMap() const { return GetEchoMapByIndex(2); }
    TEchoMapItems* GetSWEchoMap() const { return GetEchoMapByIndex(3); }
    TEchoMapsItem* GetEchoMapsItem_LFEchoMap() const { return GetEchoMapsItemByIndex(0); }
    TEchoMapsItem* GetEchoMapsItem_SFEchoMap() const { return GetEchoMapsItemByIndex(1); }
    TEchoMapsItem* GetEchoMapsItem_LWEchoMap() const { return GetEchoMapsItemByIndex(2); }
    TEchoMapsItem* GetEchoMapsItem_SWEchoMap() const { return GetEchoMapsItemByIndex(3); }

    // Measured distance: setters store a different value and notify nobody.
    double GetMDistValue() const { return FMDistValue; }
    void SetMDistValue(double Value) { FMDistValue = Value; }
    bool GetMDistValueValid() const { return FMDistValueValid; }
    void SetMDistValueValid(bool Value) { FMDistValueValid = Value; }
    const QString& GetMDistValueUnitStr() const { return FMDistValueUnitStr; }
    void SetMDistValueUnitStr(const QString& Value) { FMDistValueUnitStr = Value; }
    uint8_t GetMDistValueUnitCode() const { return FMDistValueUnitCode; }
    void SetMDistValueUnitCode(uint8_t Value) { FMDistValueUnitCode = Value; }

    // The user changed the threshold settings and they are not written to the device yet. Echo reads leave
    // the settings alone meanwhile; writing the user set, or reading it from the device, ends it.
    bool GetThresholdEditsHeld() const { return FThresholdEditsHeld; }
    void SetThresholdEditsHeld(bool Value) { FThresholdEditsHeld = Value; }

    // Refresh flag and recalculation --------------------------------------------------------------------------
    bool GetRefreshFlag() const { return FRefreshFlag; }
    // The change event only when the flag changes; the set (clear) event every time.
    void SetRefreshFlag();
    void ClearRefreshFlag();
    // Announces a recalculation; true (and the end event) only when a link or the own handler heard it.
    bool StartReCalcThresholdMaps();
    // The answer of the last link that has the event, replaced by the own handler's; false when none.
    bool ApplyThresholdCurveDescriptorSettingsTo();

    // Threshold mask editing on the main threshold map; each answers false and changes nothing when its
    // precondition fails.
    bool DelCurrentThresholdMaskPoint(int aSelectedThPointIndex, bool aReCalcThresholdMapsEnabled);
    bool IsPossibleAddNewThresholdMaskPoint() const;
    bool AddToNewThreholdMaskPoint(uint16_t aDistCoarse, uint16_t aADCValue, uint16_t aWidthCoarse, double aDistValue,
        bool aReCalcThresholdMapsEnabled);
    bool SetCurrentThresholdPointLockedStateTo(
        int aSelectedThPointIndex, bool aLockedState, bool aReCalcThresholdMapsEnabled);
    bool GetCurrentThresholdPointLockedState(int aSelectedThPointIndex) const;
    // Copies the calibration set's main and mask points onto the user set's; true when any pair was copied.
    bool SetResetUserThresholdSetToCalSet();

    // User threshold set file (".ths"): the descriptor file with only the user set. 0 without a descriptor;
    // a load that read something announces a recalculation of the threshold maps.
    int32_t SaveToFileOnlyUserThresholdDescriptorSettings(
        const QString& aFileNameWithPath, bool aIfFileExitOwerWrite, bool aDataEncode);
    int32_t LoadOnlyThresholdDescriptorSettingsValuesFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad);

    // Echo recording file ---------------------------------------------------------------------------------------
    // XML with a header (version, creation time, CRC-32 of the content, record total) and one section per
    // list, the measured distance, the sibling pairs, the descriptor and an extension element; item data
    // optionally Base64-packed. Results are record counts, 0 is a failure. A save replaces the stream's
    // content only when the document is complete; a load reads into a temporary store and takes the content
    // only when everything was read and it holds records, so a damaged file, or one whose lists are all
    // empty, changes nothing.
    int32_t SaveToStream(QIODevice* aStream, bool aDataEncode);
    int32_t LoadFromStream(QIODevice* aStream, bool aCheckCRCAtLoad, bool aCopyFromOnlyValuesToIn);
    // 0 for an empty name or an existing file without aIfFileExitOwerWrite; the file is replaced atomically.
    int32_t SaveToFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite, bool aDataEncode);
    // 0 for an empty name or a missing file. The values-only form fills the existing lists and keeps their
    // captions and siblings.
    int32_t LoadFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad);
    int32_t LoadOnlyValuesFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad);
    // Flat export for spreadsheets (";" separated, decimal comma, CR LF); written only.
    int32_t SaveToStreamCSV(QIODevice* aStream);
    int32_t SaveToCSVFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite);

    // Section writers fill the given section element; false when it is null or the section was not written.
    bool GetEchoListValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn);
    bool GetEchoMapsItemValuesInXmlNode(TXmlNode aXmlRootItem, TEchoMapsItem* aEntry, bool aDataEncodeOn);
    bool GetEchoMapValuesInXmlNode(TXmlNode aXmlRootItem, TEchoMapItems* aCurve, bool aDataEncodeOn);
    bool GetLFEchoMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
    {
        return GetEchoMapValuesInXmlNode(aXmlRootItem, GetLFEchoMap(), aDataEncodeOn);
    }
    bool GetSFEchoMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
    {
        return GetEchoMapValuesInXmlNode(aXmlRootItem, GetSFEchoMap(), aDataEncodeOn);
    }
    bool GetLWEchoMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
    {
        return GetEchoMapValuesInXmlNode(aXmlRootItem, GetLWEchoMap(), aDataEncodeOn);
    }
    bool GetSWEchoMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
    {
        return GetEchoMapValuesInXmlNode(aXmlRootItem, GetSWEchoMap(), aDataEncodeOn);
    }
    bool GetThreholdMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn);
    bool GetInterfaceThreholdMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn);
    bool GetEchoMapParamInfosValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn);
    bool GetEchoMapsSiblingsInXmlNode(TXmlNode aXmlRootItem);
    bool GetThresholdCurveDescriptorInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn);

    // Section readers: each reads the given section element into this store's list; false when the element
    // is null, a required attribute is missing or bad, an item is refused or the count does not match.
    bool LoadEchoListValuesFromXmlNode(TXmlNode aXmlRootItem);
    bool LoadEchoMapsItemValuesFromXmlNode(TXmlNode aXmlRootItem, TEchoMapsItem* aEntry);
    bool LoadEchoMapValuesFromXmlNode(TXmlNode aXmlRootItem, TEchoMapItems* aCurve);
    bool LoadLFEchoMapValuesFromXmlNode(TXmlNode aXmlRootItem)
    {
        return LoadEchoMapValuesFromXmlNode(aXmlRootItem, GetLFEchoMap());
    }
    bool LoadSFEchoMapValuesFromXmlNode(TXmlNode aXmlRootItem)
    {
        return LoadEchoMapValuesFromXmlNode(aXmlRootItem, GetSFEchoMap());
    }
    bool LoadLWEchoMapValuesFromXmlNode(TXmlNode aXmlRootItem)
    {
        return LoadEchoMapValuesFromXmlNode(aXmlRootItem, GetLWEchoMap());
    }
    bool LoadSWEchoMapValuesFromXmlNode(TXmlNode aXmlRootItem)
    {
        return LoadEchoMapValuesFromXmlNode(aXmlRootItem, GetSWEchoMap());
    }
    bool LoadThreholdMapValuesFromXmlNode(TXmlNode aXmlRootItem);
    bool LoadInterfaceThreholdMapValuesFromXmlNode(TXmlNode aXmlRootItem);
    bool LoadEchoMapParamInfosValuesFromXmlNode(TXmlNode aXmlRootItem);
    bool LoadEchoMapsSiblingsFromXmlNode(TXmlNode aXmlRootItem);
    // Reads the inner descriptor block of aXmlRootItem straight into the attached descriptor.
    bool LoadThresholdCurveDescriptorFromXmlNode(TXmlNode aXmlRootItem);
    // Copies the values into aTarget's existing lists: captions, transfer marks and siblings stay.
    void CopyOnlyValuesTo(TEchoInfoStorageHolder* aTarget) const;

    // Subclass hooks for the recording file's "OtherData" element; the store writes and reads nothing and
    // answers whether the element exists.
    virtual bool WriteOtherDataToXmlNode(TXmlNode aNode);
    virtual bool ReadOtherDataFromXmlNode(TXmlNode aNode);
    // Base64 packing of a section's item data, the same rule as the threshold descriptor's.
    virtual bool EncodeXmlNodeData(TXmlNode aNode);
    virtual bool DecodeXmlNodeData(TXmlNode aNode);

    // Progress brackets of saving and loading ---------------------------------------------------------------
    void BeginSaveProgress(int n);
    void SaveProgressStep(uint16_t k);
    void EndSaveProgress(int k);
    void BeginLoadProgress(int n);
    void LoadProgressStep(uint16_t k);
    void EndLoadProgress(int k);
    void SetLoadProgressTotal(int n);
    int GetAktLoadedItemCount() const { return FLoad.AktCount; }

    TNotifyEvent OnParamInfoChanged;
    TNotifyEvent OnSetRefreshFlag;
    TNotifyEvent OnClearRefreshFlag;
    TEchoInfoSHRefreshFlagChangedEvent OnRefreshFlagChanged;
    TNotifyEvent OnStartReCalcThreholdMaps;
    TNotifyEvent OnEndReCalcThresholdMaps;
    TEchoInfoSHApplyThresholdCurveDescriptorSettingsToEvent OnApplyThresholdCurveDescriptorSettingsTo;
    TNotifyEvent OnLoadStart;
    TNotifyEvent OnSaveStart;
    TEchoInfoSHProgressEvent OnLoadProgress;
    TEchoInfoSHProgressEvent OnSaveProgress;
    TEchoInfoSHLoadSavedCompleteEvent OnLoadComplete;
    TEchoInfoSHLoadSavedCompleteEvent OnSaveComplete;
    TEchoInfoSHAddAdditionalDataInfoToXMLNodeEvent OnAddExtendedDataToXMLHeader;
    TEchoInfoSHReadAdditionalDataInfoFromXMLNodeEvent OnEndReadExtendedDataFromXMLHeader;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TProgress {
        TUpdateCount Update;
        int32_t ItemCount = 0;
        int32_t AktCount = 0;
        int32_t AllCount = 0;
        int32_t LastAktCount = 0;
    };
    void BeginProgress(TProgress& P, int n, const TNotifyEvent& Start);
    void EndProgress(TProgress& P, int k, const TEchoInfoSHProgressEvent& Progress,
        const TEchoInfoSHLoadSavedCompleteEvent& Complete);
    void DoParamInfoChanged();
    void HandUnitTable(TCustomUnitCodeTableComp* Value);
    TThresholdMapItem* EditablePoint(int aIndex) const;
    int32_t CountRecordsToSave() const;
    int32_t LoadDocument(TXmlDocument& Document, TXmlNode Header, bool aCheckCRCAtLoad, bool aCopyFromOnlyValuesToIn);
    int32_t LoadFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad, bool aOnlyValues);

    TEventLinkList<TEchoInfoSHEventLink> FEventLinks;
    std::unique_ptr<TEchoListItems> FEchoListItems;
    // Own; forgotten when freed through the component owner.
    TOwnedOrWatched<TEchoMapInfoParameters> FEchoMapInfoParameters;
    TCustomUnitCodeTableComp* FUnitCodeToUnitStrConverter = nullptr;
    TParameterHolderV3* FParameterHolder = nullptr;
    std::unique_ptr<TEchoMapsItems> FEchoMapsItems;
    std::unique_ptr<TThresholdMapItems> FThresholdMapItems;
    std::unique_ptr<TThresholdMapItems> FInterfaceThresholdMapItems;
    TBaseThresholdCurveDescriptorSettings* FThresholdCurveDescriptorSettings = nullptr;
    bool FRefreshFlag = false;
    bool FThresholdEditsHeld = false;
    TProgress FSave;
    TProgress FLoad;
    TEInfoSHVersionType FLastLoadedModuleVersion;
    bool FLastLoadedCRCIsError = false;
    QString FLastLoadErrorText;
    double FMDistValue = 0;
    bool FMDistValueValid = false;
    QString FMDistValueUnitStr;
    uint8_t FMDistValueUnitCode = 0;
};
