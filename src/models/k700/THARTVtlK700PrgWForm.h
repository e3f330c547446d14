#pragma once
// The K700 programming window (THARTVtlK700PrgWForm, KJx700 sub-type) and its near twin, the KR700 window
// (THARTVtlKR700PrgWForm, every other sub-type), which is this window with the KR700 form. The edition
// windows (THARTVtlK700PelkorPrgWForm, THARTVtlKR700PelkorPrgWForm) show the edition firm's texts:
// caption "Pelkor - PHW-3" or "Pelkor - PHW-8", first page "Device (PHW-3)" or "Device (PHW-8)", device name
// and factory name in the information box. It works on the family window's pages and Send logic, and adds the
// "Totalizer", "Simulation settings" and "Factory Reset" groups of the Special page, the "Threshold settings" page and
// the "Echo Map" page.
//
// The factory reset group shows once the user reaches the service level (127) and is usable only at that
// level; the threshold and full factory resets (modes 10, 11 and 85) are asked for first. "Reset Threshold
// settings" (mode 10) is every user's, asked for first too. A threshold
// request whose preparation built nothing starts no batch and tells the user. The window's destruction
// returns the engine's remote-mode settings to their defaults.
//
// Its page frames show the newer parameter model (ParameterHolderV3, loaded from the variant's form
// table), while the engine and the generic pages work on the older holder; the window keeps the two in
// step (THARTVtlK700PrgWFormBridge.cpp). The "Error Mask Settings" page shows the masks P39 and P38 bit by
// bit (THARTVtlK700PrgWFormErrorMasks.cpp); the transfer-end message and the hidden keys are in
// THARTVtlK700PrgWFormMessages.cpp.
//
// Construction: NewObject<THARTVtlK700PrgWForm>(Engine, ParameterHolder), and the same for the three others.

#include "models/common/ModelEditions.h"
#include "models/common/TVtlServicePrgWForm.h"
#include "models/common/rules/ModelDescriptor.h"
#include "models/k700/K700Identity.h"
#include "models/k700/rules/K700DeviceRules.h"

#include <QSet>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class TBaseParamItem;
class TDx900ProDevErrorMasksHolder;
class TEchoMapInfoParamItem;
class TOutputsFrameK700;
class THARTUnitCodeTableComp;
class THART_VtlK700;
class TParameterHolderEventLinks;
class TParameterHolderV3;
class TParameterItemsPHV3EventLink;
class TRealParamItem;
class TVtlDefHMSUnitCodeTableOneDevice;
class TVtlHARTValueConverter;
class TK700EchoListMapFrame;
class TMyImageList;
class TSzimulaciosSettingsFrame;
class TThresholdSettingsItem;
class TThresholdSettingsListView;

class THARTVtlK700PrgWForm : public TVtlServicePrgWForm {
    Q_OBJECT
public:
    THARTVtlK700PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : THARTVtlK700PrgWForm(AOwner, aParameterHolder, TK700ProgWindowVariant::K700)
    {
    }
    ~THARTVtlK700PrgWForm() override;
    // Profile mode in Basic mode, the device status and parameters read at showing.
    void AfterConstruction() override;

    // The level decides the factory reset group and the engine's factory remote mode.
    void ShowUserSecurityLevel(uint8_t Level) override;
    // P95, P96 and P98 as the software and hardware versions of the information box.
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;

    // The simulation group and the echo list frame follow the device's batches, replies and reads.
    bool SimulationSettingsShown() const override;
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
    // Factory reset mode 10; Ask: the question is put here (the echo diagram has asked its own).
    void RunUserThresholdReset(bool Ask);
    void LoadThresholdSettingsFromFile();
    void SaveThresholdSettingsToFile();
    // The point editor for a list row; after OK the threshold maps are rebuilt.
    void EditThresholdPoint(TThresholdSettingsItem* Item, bool& Success);

    // ---- The newer parameter model of the page frames ----
    TParameterHolderV3* ParameterHolderV3() const { return FParameterHolderV3.get(); }
    TVtlHARTValueConverter* ValueConverter() const { return NHValueConverter.get(); }
    // The state icons of the Basic pages' rows: empty 0, valid 1, changed 2, not valid 3, insecure 4.
    TMyImageList* StateImageList() const { return PHV3ImageList.get(); }
    bool GetEnabledAutoValueConvertByUnitCodeVMT() const { return FEnabledAutoValueConvertByUnitCodeVMT; }
    void SetEnabledAutoValueConvertByUnitCodeVMT(bool Value) { FEnabledAutoValueConvertByUnitCodeVMT = Value; }
    TDx900ProDevErrorMasksHolder* ErrorMasksHolderP39() const { return K700DevErMH_P39.get(); }
    TDx900ProDevErrorMasksHolder* ErrorMasksHolderP38() const { return K700DevErMH_P38.get(); }

    // The table's input and output units; with the automatic conversion on every row's value follows.
    void SetVMTInputUnit(const QString& Text, uint8_t Code) override;
    void SetVMTOutputUnit(const QString& Text, uint8_t Code) override;
    // After the factory identification tables (170, 171) the addressing fields are refreshed.
    void DoDeviceChanged(TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState,
        TRetryErrorMode& RetryReSendMode) override;
    // A write the device refused with a response code is not repeated.
    void DoDeviceError(TObject* Sender, uint8_t ErrorDeviceIndex, TSystemStatus SystemState,
        TRetryErrorMode& RetryReSendMode) override;
    // The family's check, and no pair (0, 0) before other pairs: the device would end its table there.
    bool CheckVMTTableForSend(int& ErrorCode, int& ErrorRow) override;
    QString VMTCheckMessage(int ErrorCode, int ErrorRow) const override;
    // A reply's row also goes into the newer model (hexadecimal parameters shown as decimal digits).
    void UpdateParameterItem(int Index) override;
    void EditsDiscarded(const QList<TParameterItem*>& Items) override;
    // The page rows of a failed write session's parameters show them changed again, as the list does; once
    // the device has answered the session's cancel, the echo-information rows the session record says it
    // left, and that still show an outcome, say what became of it.
    void EditsNotKept(const QList<TParameterItem*>& Items) override;
    // The page row of a value a service batch's end counts as the device's is saved too.
    void ServiceBatchMarkedSaved(int Number) override;
    void UpdateParameterItemsATError(int Index, const QString& Text) override;
    // The page row of a parameter the user just edited takes the older model's status of the edit.
    void ShowEditStatus(int32_t Number);
    // The relay group follows the hardware code (old item) or V3 parameter 98 (no item).
    void UpdateFramesByParameterItem(TParameterItem* Item) override;
    // Whether the relay group of the Outputs page shows (the hardware code's second digit from the right).
    bool RelayPresent() const { return FRelayPresent; }

    TK700ProgWindowVariant Variant() const { return FVariant; }
    // The caption of the device page (the root of the page tree).
    QString DevicePageCaption() const;

protected:
    // The window of either variant: the form (page texts, calculation systems) is the variant's.
    THARTVtlK700PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, TK700ProgWindowVariant aVariant);
    // The edition firm's texts of the window's variant of Model (the K700's identity).
    void SetEditionTexts(const TModelIdentity& Model);

    void DoTransferEnd(int WParam, int LParam) override;
    void LoadSettingsFromFile() override;
    void UpdatePageFramesFromParameters() override;
    void keyPressEvent(QKeyEvent* Event) override;
    void DoAutoRepeatEnd() override;
    QWidget* BackgroundReadKeepsEnabled() const override;
    // Threshold edits not applied to the device are asked about as the parameters are.
    bool MayCloseWithOwnEdits() override;
    // Also the parameters the pages gave in part: the parts live in the newer model alone.
    QStringList PartsGivenNotSent() const override;

    // The caption, the device page's caption and the information box's names.
    void ApplyFormTexts(const TModelWindowTexts& Texts);

private:
    // ---- Newer parameter model and bridge ----
    void CreateParameterModel();
    void HookParameterBridge();
    void UnhookParameterBridge();
    // Firmware version of the tables (P396) from its dependent item; false when nothing was converted.
    bool ConvertFirmwareVersionItem(TBaseParamItem* aVersionItem, TBaseParamItem* aDependentItem, bool aRealToReal);
    void MakerSpecificUnitConvert(
        double aValue, uint16_t aFromCode, uint16_t aToCode, double& aConverted, bool& aSuccess) const;
    void NewItemChanged(TBaseParamItem* Item);
    void OldItemChanged(TParameterItem* Item);
    void CopyOldItemToNew(const TParameterItem& Old, TRealParamItem& New);
    // A value the pages gave parameter Number into the older model's row, marked for Send: as the frames'
    // change handler takes it, and, for a row no read gave, as an edit also when it equals what it held.
    void TakeEditIntoOldRow(int32_t Number, double Value);
    // The parts of Real the device gave no value for, while the user gave the others, say that nothing of
    // it is sent until they are given too.
    void ShowPartsStillNotRead(const TRealParamItem& Real);
    // The older row's read state into the newer model's row: read when the row is an unsent edit or a reply
    // of this window gave it, else not read with its reason (KeepGivenParts: every part but one the user
    // already gave).
    void TakeReadStateIntoNewRow(const TParameterItem& Old, TRealParamItem& New, bool KeepGivenParts = true);
    // The same for every row of the engine's table, as a copy (no edit is reported back).
    void TakeReadStateIntoNewRows();
    // Runs Step on the newer model's row of each of Items inside its update bracket, as a copy of what the
    // engine or the older model holds (no edit is reported back).
    void ForEachNewRowOf(
        const QList<TParameterItem*>& Items, const std::function<void(const TParameterItem&, TRealParamItem&)>& Step);
    void RefreshUnitDependentFields();
    // The "Flow measurement" page's own rows (K700FlowPageRows) from the device parameters they show.
    void ShowFlowPageRows();
    // Each row's unit shows only while it is known: named by the device, or chosen by rows that are read.
    void ShowKnownUnits();
    // The zero-level distance's unit on every engineering-unit label and the simulation frame.
    void SetEngineeringUnitLabels(const QString& Unit);
    void ShowRelayGroup(bool Visible);
    // Converts every row's input (or output) value of the table into the new unit code.
    void ConvertVMTColumn(bool Input, uint8_t NewCode);
    void LogWarning(const QString& Text) const;
    // ---- Basic pages ----
    void BuildBasicPages();
    QWidget* BuildTankSiloContent();
    // The generic table page as this window names it, its frame checking as the OC-Table page does.
    void BuildOutputConversionTablePage();
    // ---- Error Mask Settings page ----
    void BuildErrorMaskPage();
    void ApplyErrorMaskEnabledStates();

    void BuildSpecialGroups();
    void BuildThresholdPage();
    // The threshold page's lists show, and its Send and file save offer, the user set only once the device
    // gave it (a read) or the user brought it (a file, an edit): before that the set holds the program's
    // defaults, which the lists would show as the device's, a Send would write and a file would keep.
    void UpdateThresholdPageState();
    THART_VtlK700* K700Engine() const;
    void BuildSimulationGroup();
    // The Special page's groups are taller than the window: they scroll.
    void MakeSpecialPageScrollable();
    // Security level: the simulation fields and, the first time on the Special page, one read.
    void ShowSimulationSecurityLevel();
    // The simulation fields from the engine's values (the device's); a value the user typed and has not
    // sent stays as typed.
    void RefreshSimulationFieldsFromEngine();
    void UpdateSimulationParamItem(int Index, double Value);
    // P84 to P88 of the parameter list into the simulation fields (after the list's refresh).
    void FillSimulationFieldsFromParameterList();
    void BuildEchoMapPage();
    void ShowEchoPageSecurityLevel(uint8_t Level);
    // The frame uses the echo maps when the engine's fast page mode is on.
    void ApplyEchoMapUse();
    void EchoFrameCommandEnded();
    // At the end of the echo-information write's batch, before the end takes the session's rows: the engine
    // takes the outcome into the information list (TakeEchoInfoWriteOutcome); a parameter the device did not
    // keep stays the user's change in both parameter models, which the end marks unsent with its outcome.
    void TakeEchoInfoWriteOutcome();
    // Starts the engine's prepared batch of a service operation (StartPreparedBatch), or says that nothing
    // could be prepared. Whether the batch started.
    bool StartPrepared(bool Prepared, TSystemStatus Status, const QString& NothingPrepared);
    // Every value counts as the device's and saved, except the edits the ended batch left out.
    void MarkAllSavedButUnsentEdits();
    // The edits waiting for Send that the ending batch neither reads nor sends (not marked for it).
    void RememberEditsLeftOutOfBatch();
    // The values a read's replies brought since the last transfer end count as read and saved, in both
    // models.
    void MarkReadParametersSaved();

    QGroupBox* TotalizerGroupBox = nullptr;
    QPushButton* ClearTOT1Gomb = nullptr;
    QGroupBox* FactoryResetGroupBox = nullptr;
    QComboBox* FactoryResetModeComboBox = nullptr;
    QPushButton* SendFactoryResetGomb = nullptr;
    QGroupBox* SimulationSettingsGroupBox = nullptr;
    // The parameters whose edits the last ended batch left out (RememberEditsLeftOutOfBatch).
    QSet<int32_t> FEditsLeftOutOfBatch;
    TSzimulaciosSettingsFrame* SzimulaciosSettingsFrm = nullptr;
    QPushButton* SimModeRefreshParamValuesFromDevGomb = nullptr;
    TK700EchoListMapFrame* K700EchoListMapFrm = nullptr;
    TThresholdSettingsListView* MainThresholdSettingsLV = nullptr;
    TThresholdSettingsListView* MaskThresholdSettingsLV = nullptr;
    QPushButton* SendThresholdSettingsGomb = nullptr;
    QPushButton* SaveThresholdSettingsToFileGomb = nullptr;

    TK700ProgWindowVariant FVariant;

    // The components of the newer model, freed in reverse: the holder before its unit table and converter.
    // Declared first, so it goes last: the rows still show their state while the holders unbind them.
    std::unique_ptr<TMyImageList> PHV3ImageList;
    std::unique_ptr<TVtlDefHMSUnitCodeTableOneDevice> HMSUnitCodeTableOneDev;
    std::unique_ptr<THARTUnitCodeTableComp> HUnitCodeTableC;
    std::unique_ptr<TVtlHARTValueConverter> NHValueConverter;
    std::unique_ptr<TParameterHolderV3> FParameterHolderV3;
    std::unique_ptr<TDx900ProDevErrorMasksHolder> K700DevErMH_P39;
    std::unique_ptr<TDx900ProDevErrorMasksHolder> K700DevErMH_P38;
    std::unique_ptr<TParameterItemsPHV3EventLink> FNewParameterHolderEventLinks;
    std::unique_ptr<TParameterHolderEventLinks> FOldParameterHolderEventLinks;
    TOutputsFrameK700* OutputsFrm = nullptr;
    QWidget* ErrorMaskP39Group = nullptr;
    QWidget* ErrorMaskP38Group = nullptr;
    QWidget* ErrorMaskP39ValueEdit = nullptr;
    QWidget* ErrorMaskP38ValueEdit = nullptr;
    // The last firmware version of the tables read from P396's digits.
    double FLastGoodFirmwareVersion = 0;
    // Numbers whose value a reply of a read (not a service batch's) brought since the last transfer end.
    QSet<int> FReadParameterNumbers;
    // Numbers of the older rows a reply of this window gave (a read, a write the device answered, a service
    // batch's end): only their values can be the device's on the pages.
    QSet<int> FDeviceGaveNumbers;
    // Older rows are copied into the newer model only once the window is made.
    bool FOldRowsBridged = false;
    bool FShowingKnownUnits = false;
    // Set while a reply's row or an older item goes into the newer model: that copy is no user's change.
    bool FCopyingFromEngine = false;
    bool FEnabledAutoValueConvertByUnitCodeVMT = true;
    // The running service batch is the echo-information write.
    bool FEchoInfoWriteRunning = false;
    bool FRelayPresent = false;
};

// The KR700 window: the K700 window with the KR700 form.
class THARTVtlKR700PrgWForm : public THARTVtlK700PrgWForm {
    Q_OBJECT
public:
    THARTVtlKR700PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : THARTVtlK700PrgWForm(AOwner, aParameterHolder, TK700ProgWindowVariant::KR700)
    {
    }
};

// The edition firm's K700 and KR700 windows: the same windows with the edition texts, no code of their own.
class THARTVtlK700PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlK700PrgWForm, K700Identity> {
    Q_OBJECT
public:
    using TModelEditionPrgWForm::TModelEditionPrgWForm;
};

class THARTVtlKR700PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlKR700PrgWForm, K700Identity> {
    Q_OBJECT
public:
    using TModelEditionPrgWForm::TModelEditionPrgWForm;
};
