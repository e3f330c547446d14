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

#include <memory>

class TBaseThresholdCurveDescriptorSettings;
class TCustomUnitCodeTableComp;
class TParameterHolderV3;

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
    TEchoMapInfoParameters* GetEchoMapParamInfos() const { return FEchoMapInfoParameters; }
    void SetEchoMapParamInfos(TEchoMapInfoParameters* Value);
    TEchoMapInfoParamItems* GetEchoInfoParameters() const { return FEchoMapInfoParameters->GetEchoMapInfoParameters(); }
    void SetEchoInfoParameters(TEchoMapInfoParamItems* Value)
    {
        FEchoMapInfoParameters->SetEchoMapInfoParameters(Value);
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

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TProgress {
        int32_t UpdateCount = 0;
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

    TEventLinkList<TEchoInfoSHEventLink> FEventLinks;
    std::unique_ptr<TEchoListItems> FEchoListItems;
    TEchoMapInfoParameters* FEchoMapInfoParameters = nullptr; // owned as a child component
    TCustomUnitCodeTableComp* FUnitCodeToUnitStrConverter = nullptr;
    TParameterHolderV3* FParameterHolder = nullptr;
    std::unique_ptr<TEchoMapsItems> FEchoMapsItems;
    std::unique_ptr<TThresholdMapItems> FThresholdMapItems;
    std::unique_ptr<TThresholdMapItems> FInterfaceThresholdMapItems;
    TBaseThresholdCurveDescriptorSettings* FThresholdCurveDescriptorSettings = nullptr;
    bool FRefreshFlag = false;
    TProgress FSave;
    TProgress FLoad;
    TEInfoSHVersionType FLastLoadedModuleVersion;
    bool FLastLoadedCRCIsError = false;
    double FMDistValue = 0;
    bool FMDistValueValid = false;
    QString FMDistValueUnitStr;
    uint8_t FMDistValueUnitCode = 0;
};
