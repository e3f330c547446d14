#pragma once
// The K700 programming window in its two variants: the K700 window (KJx700 sub-type) and the KR700 window
// (every other sub-type). The edition form shows the edition firm's texts: caption "Pelkor - PHW-3" or
// "Pelkor - PHW-8", first page "Device (PHW-3)" or "Device (PHW-8)", device name and factory name in the
// information box. It works on the family window's pages and Send logic, and adds the "Totalizer",
// "Simulation settings" and "Factory Reset" groups of the Special page, the "Threshold settings" page and
// the "Echo Map" page.
//
// The factory reset group shows once the user reaches the service level (127) and is usable only at that
// level; the threshold and full factory resets (modes 10, 11 and 85) are asked for first. A threshold
// request whose preparation built nothing starts no batch and tells the user. The window's destruction
// returns the engine's remote-mode settings to their defaults.
//
// Construction: NewObject<THARTVtlK700PrgWForm>(Engine, ParameterHolder, Variant, Edition).

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "models/k700/K700DeviceRules.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class THART_VtlK700;
class TK700EchoListMapFrame;
class TSzimulaciosSettingsFrame;
class TThresholdSettingsItem;
class TThresholdSettingsListView;

class THARTVtlK700PrgWForm : public THARTVtlGenericPrgWForm {
    Q_OBJECT
public:
    THARTVtlK700PrgWForm(
        THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, TK700ProgWindowVariant aVariant, bool aEdition);
    ~THARTVtlK700PrgWForm() override;

    // The level decides the factory reset group and the engine's factory remote mode.
    void ShowUserSecurityLevel(uint8_t Level) override;
    // P95, P96 and P98 as the software and hardware versions of the information box.
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;

    // The simulation group and the echo list frame follow the device's batches, replies and reads.
    void PrepareExtraDownloadBatch() override;
    void PrepareExtraReadBatch() override;
    void DoOneDeviceCMDStart(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, TSystemStatus SystemStatus) override;
    void DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError) override;
    void DoOneDeviceCMDEndCancel(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index) override;
    void UpdateDeviceStatusPanelFromHART_ErrANDStat() override;
    void UpdateParameterListFromParameters() override;

    // Simulation group of the Special page (THARTVtlK700PrgWFormSimulation.cpp).
    QGroupBox* SimulationGroup() const { return SimulationSettingsGroupBox; }
    TSzimulaciosSettingsFrame* SimulationFrame() const { return SzimulaciosSettingsFrm; }
    void ActivateSimulation();
    void DisableSimulation();
    void ReadSimulationParameters();

    // "Echo Map" page (THARTVtlK700PrgWFormEchoPage.cpp): the frame's Get button with its request code.
    TK700EchoListMapFrame* EchoListMapFrame() const { return K700EchoListMapFrm; }
    void EchoListGetRequested(int Code);
    void WriteEchoInfoParams();

    // Page operations (the buttons call them).
    void ClearTOT1();
    void SendSelectedFactoryReset();
    void RefreshThresholdSettings();
    void SendThresholdSettings();
    void ResetThresholdSettings();
    void LoadThresholdSettingsFromFile();
    void SaveThresholdSettingsToFile();
    // The point editor for a list row; after OK the threshold maps are rebuilt.
    void EditThresholdPoint(TThresholdSettingsItem* Item, bool& Success);

    TK700ProgWindowVariant Variant() const { return FVariant; }
    bool Edition() const { return FEdition; }
    // The caption of the device page (the root of the page tree).
    QString DevicePageCaption() const;

protected:
    void DoAutoRepeatEnd() override;

private:
    void ApplyFormTexts();
    void BuildSpecialGroups();
    void BuildThresholdPage();
    THART_VtlK700* K700Engine() const;
    void BuildSimulationGroup();
    // The Special page's groups are taller than the window: they scroll.
    void MakeSpecialPageScrollable();
    // Security level: the simulation fields and, the first time on the Special page, one read.
    void ShowSimulationSecurityLevel();
    void RefreshSimulationFieldsFromEngine();
    void UpdateSimulationParamItem(int Index, double Value);
    // P84 to P88 of the parameter list into the simulation fields (after the list's refresh).
    void FillSimulationFieldsFromParameterList();
    void BuildEchoMapPage();
    void ShowEchoPageSecurityLevel(uint8_t Level);
    // The frame uses the echo maps when the engine's fast page mode is on.
    void ApplyEchoMapUse();
    void EchoFrameCommandEnded();
    // Starts the engine's prepared batch, or says that nothing could be prepared.
    void StartPrepared(bool Prepared, TSystemStatus Status, const QString& NothingPrepared);

    QGroupBox* TotalizerGroupBox = nullptr;
    QPushButton* ClearTOT1Gomb = nullptr;
    QGroupBox* FactoryResetGroupBox = nullptr;
    QComboBox* FactoryResetModeComboBox = nullptr;
    QPushButton* SendFactoryResetGomb = nullptr;
    QGroupBox* SimulationSettingsGroupBox = nullptr;
    TSzimulaciosSettingsFrame* SzimulaciosSettingsFrm = nullptr;
    QPushButton* SimModeRefreshParamValuesFromDevGomb = nullptr;
    TK700EchoListMapFrame* K700EchoListMapFrm = nullptr;
    TThresholdSettingsListView* MainThresholdSettingsLV = nullptr;
    TThresholdSettingsListView* MaskThresholdSettingsLV = nullptr;

    TK700ProgWindowVariant FVariant;
    bool FEdition;
};
