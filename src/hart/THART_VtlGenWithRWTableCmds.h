#pragma once
// The engine layer of the maker's echo-measuring transmitters: the maker's engine plus whole device tables
// read and written by pages (commands 144 and 145), the firmware-version probe that decides whether the
// parameter and level-to-volume tables go by pages, the echo list and echo maps in an owned
// echo-information store, sweep control (commands 201 to 203) and the device's feature flags (command 206).
//
// The class is abstract: a model package says how the firmware version is read (RdFwVersionInfo,
// ProcessFwVersionInfo) and which tables it can page. Make an engine with NewObject<T>(owner).
//
// Replies: the maker engine's parsers come first; only a command they do not know reaches the parsers
// here. Every reply of commands 136, 141, 144, 145, 201 to 203 and 206 begins with the error and status
// words. A page reply is taken only when its table and page are those of the request; a refused reply is
// a slave error (cerr_SLAVEERROR), which ends the batch.

#include "hart/IPageTableEngineForNetwork.h"
#include "hart/IPageTableEngineForWindows.h"
#include "hart/ISweepControlDataSettings.h"
#include "hart/SweepControlTypes.h"
#include "hart/THART_VtlGeneric.h"
#include "platform/TXmlNode.h"

#include <QList>
#include <QSet>

#include <cstdint>
#include <functional>
#include <memory>

class ILogSink;
class TDevFeatureFlagsHolder;
class TEchoMapInfoParamItem;
class TEchoMapItems;
class TEchoInfoStorageHolder;
class THARTUnitCodeTableComp;
class TReadWritePageListItems;
class TSweepControlDataSettingsHolder;
class TVtlHARTValueConverter;

// The table index byte of commands 144 and 145; 8 and above are model tables.
enum class TTableRWIndexMode : uint8_t {
    tTRWIMode_ParamTable = 0,
    tTRWIMode_VMT = 1,
    tTRWIMode_RESERVED = 2,
    tTRWIMode_EchoList = 3,
    tTRWIMode_LFEchoMap = 4,
    tTRWIMode_SFEchoMap = 5,
    tTRWIMode_LWEchoMap = 6,
    tTRWIMode_SWEchoMap = 7,
};

// The bits of the tables a model reads or writes by pages. The echo tables' bits are one lower than their
// table indexes.
enum class TFastPageTableSupportedMode : uint8_t {
    tTSupM_ParamTable = 0,
    tTSupM_VMT = 1,
    tTSupM_EchoList = 2,
    tTSupM_LFEchoMap = 3,
    tTSupM_SFEchoMap = 4,
    tTSupM_LWEchoMap = 5,
    tTSupM_SWEchoMap = 6,
    tTSupM_CalTable = 7,
    tTSupM_Table8 = 8,
    tTSupM_Table9 = 9,
    tTSupM_OT10_ThermicHistrogramData = 10,
    tTSupM_OT11_VoltageHistrogramData = 11,
    tTSupM_OT12_ThresholdCurveDescriptor = 12,
    tTSupM_OT13_ = 13,
    tTSupM_OT14_ = 14,
    tTSupM_OT15_ = 15,
    tTSupM_OT16_ = 16,
    tTSupM_OT17_ = 17,
    tTSupM_OT18_ = 18,
    tTSupM_OT19_ = 19,
    tTSupM_OT20_HWDiagnosticData = 20,
};
using TFastPageTableSupportedModes = TSet<TFastPageTableSupportedMode>;

class THART_VtlGenWithRWTableCmds : public THART_VtlGeneric,
                                    public IPageTableEngineForNetwork,
                                    public IPageTableEngineForWindows,
                                    public ISweepControlDataSettings {
public:
    explicit THART_VtlGenWithRWTableCmds(TComponent* AOwner);
    ~THART_VtlGenWithRWTableCmds() override;
    void AfterConstruction() override;

    // The maker engine's reset, then the echo list and the four maps emptied and the maps' enabled state
    // taken from the page-read set. The page mode flags, the probe and the page state stay.
    void Init() override;
    QString GetClassName() const override { return QStringLiteral("HART_VtlGenWithRWTableCmds"); }
    TOwnReply ProcessOwnReply() override;
    // Page reads and writes name the table and the page (data bytes 4 and 5).
    std::optional<THARTReplyEcho> ReplyEchoOf(uint8_t Command, const QByteArray& RequestData) const override;
    QString GetCommandNameStr(uint16_t Cmd) const override;
    // The identification batch, then the firmware-version probe.
    void PrepareIdentBatch() override;

    // Where the engine writes its warnings (not owned); null: none.
    void SetLogSink(ILogSink* Value) { FLogSink = Value; }
    TEchoInfoStorageHolder* EchoInfoStorageHolder() const { return FEchoInfoStorageHolder.get(); }
    TVtlHARTValueConverter* ValueUnitConverter() const { return FValueUnitConverter.get(); }
    THARTUnitCodeTableComp* UnitCodeTable() const { return FUnitCodeTable.get(); }
    TSweepControlDataSettingsHolder* GetSweepControlDataSettings() const override
    {
        return FSweepControlDataSettingsHolder.get();
    }
    TDevFeatureFlagsHolder* GetDevFeatureFlagsHolder() const { return FFeatureFlagsSettingsHolder.get(); }
    TReadWritePageListItems* ReadWritePageItemsListForParams() const { return FReadWritePageItemsListForParams.get(); }

    // ---- Page commands ----

    // 144 / 145 for a table and page; both indexes become the request's, and the page counts as not
    // arrived until its matching reply. False (nothing built) when the request guard fails.
    bool ReadTableByPageCmd144(uint8_t aTableModeIndex, uint8_t aPageIndexInTable);
    bool WriteTableByPageCmd145(uint8_t aTableModeIndex, uint8_t aPageIndexInTable);
    TTableRWIndexMode GetLastTableMode() const { return static_cast<TTableRWIndexMode>(FLastTableIndex); }
    uint8_t GetLastTableIndex() const { return FLastTableIndex; }
    uint8_t GetLastTableRWPageIndex() const override { return FLastTableRWPageIndex; }
    uint8_t GetLastTableModeIndex() const override { return FLastTableIndex; }
    // A page of the parameter table changes parameters as well: the rows of the page the device uses (a
    // non-zero attribute); of a page the device refused, the rows the read asked for on it.
    TReplyChanges ReplyChanges() const override;
    QList<int> ReplyParameterRows() const override;
    // The page of the last matching reply; -1 while a request is out or after a mismatch.
    int32_t GetLastTableSuccessRWPageIndex() const { return FLastTableSuccessRWPageIndex; }
    // Pages of the table being read, learnt from its page 0; -1 before.
    int32_t GetPossibleTablePageCount() const { return FPossibleTablePageCount; }
    uint8_t GetAllReadableWriteablePageCount() const { return FAllReadableWriteablePageCount; }

    // ---- Fast page mode ----

    // Whether the model reads and writes tables by pages at all, whatever the two switches say.
    bool FastTableByPageReadWriteModeSupported() const { return IsFastTableByPageReadWriteModeSupported(); }
    bool GetFastTableByPageReadWriteModeEnabled() const { return FFastTableByPageReadWriteModeEnabled; }
    void SetFastTableByPageReadWriteModeEnabled(bool Value) { FFastTableByPageReadWriteModeEnabled = Value; }
    bool GetUserFastTableByPageReadWriteModeEnabled() const { return FFastTableByPageRWModeEnabledUser; }
    void SetUserFastTableByPageReadWriteModeEnabled(bool Value) { FFastTableByPageRWModeEnabledUser = Value; }
    bool GetFastTableByPageRWModePossibleUseTested() const { return FFastTableByPageRWModePossibleUseTested; }
    bool GetEnabledAutoCheckSupportedFastPageModesAtDevChanged() const
    {
        return FEnabledAutoCheckSupportedFastPageModesAtDevChanged;
    }
    void SetEnabledAutoCheckSupportedFastPageModesAtDevChanged(bool Value)
    {
        FEnabledAutoCheckSupportedFastPageModesAtDevChanged = Value;
    }
    // The model pages and both flags allow it.
    bool IsPossibleUsedFastTableByPageReadWriteMode() const override;
    // "Fast table reading mode enabled." or "Fast table reading mode off."; true in the first case.
    bool IsFastTableByPageReadWriteModeEnabledStateInStr(QString& Text) const;
    // A bit of the read (write) set; false above 31.
    bool IsThisFastTablePageReadSupported(int aWhichTable) const;
    bool IsThisFastTablePageWriteSupported(int aWhichTable) const;
    bool IsThisFastTablesPageReadSupported(TFastPageTableSupportedModes aWhichTables) const;
    bool IsThisFastTablesPageWriteSupported(TFastPageTableSupportedModes aWhichTables) const;
    // Echo maps LF, SF, LW, SW enabled as bits 3 to 6 of the read set say.
    void CheckSupportedFastPageTablesAndSetEchoMapTablesEnabledState();
    int GetParamRWPageCountWFTPg() const override;
    // The probe alone; false (list untouched) when aCheckBeforeStart and the probe has run.
    bool PrepareRdFwVersionReadBatch(bool aCheckBeforeStart);

    // ---- Parameter and level-to-volume batches by pages ----

    void PrepareParamReadBatchWFTPg();
    void AddBatchTo_ParamReadBatchWFTPg();
    void PrepareVMTReadBatchWFTPg();
    void AddBatchTo_VMTReadBatchWFTPg();
    // By pages when both mode flags allow it (probing the model's support first when it did not report
    // it), else the maker engine's item-by-item read.
    void AddBatchTo_ParamsRDBatch() override;
    void AddBatchTo_VMTRDBatch() override;
    // The feature-flag probe and read (part of every parameter read of a model with feature flags).
    void AddBatchTo_GetInfosAfterParamRDBatch() override;

    // ---- Sweep control ----

    bool StartSweep_Cmd201(uint8_t aMeasuringCycleCountAndSweepMode);
    bool StartSweepOneShootModeOn() { return StartSweep_Cmd201(1); }
    bool StartSweepOneShootModeOnWithOffAnalyze() { return StartSweep_Cmd201(129); }
    bool StopSweepOneShootModeAndSwitchToContinousMode() { return StartSweep_Cmd201(255); }
    uint8_t GetStartSweepMeasuringCycleCount() const { return FStartSweepMeasuringCycleCount; }
    uint8_t GetStartSweepRemainingCycleCount() const { return FStartSweepRemainingCycleCount; }
    virtual bool IsDevSweepControlRWSupported() const { return false; }
    virtual bool ReadSweepControl_Cmd202();
    // 203 with the control index and value; the index is remembered as the request's.
    bool WriteSweepControl_Cmd203(uint8_t aControlIndex, uint32_t aControlValue);
    // Writes the selected items of the user copy: factory calibration mode, a one-shot sweep with the
    // analysis off, one 203 per item, leave; then the device values of items not written go back to the
    // user copy. False for an empty selection.
    bool PrepareWriteSelectedSweepControlSettingsWriteBatch(TUSwChangedTypes aSelectedSweepControlSettings);
    bool PrepareWriteChangedSweepControlSettingsWriteBatch();
    TUSwChangedTypes GetSweepControlAktCmdList() const { return FSweepControlAktCmdList; }
    TUSwChangedTypes GetSweepControlSuccessedCmdList() const { return FSweepControlSuccessedCmdList; }
    // The window distances from the LF and SF maps, then each map's measuring window; copied to the
    // sibling map. True.
    virtual bool UpdateEchoMapWinInfos();

    // ---- Feature flags ----

    virtual bool IsDevFeatureFlagsRWSupported() const { return false; }
    bool GetFeatureFlagsRWPossibleUseTested() const { return FFeatureFlagsRWPossibleUseTested; }
    // 206: access code, digit index and value; the index is remembered as the request's.
    bool SetFeatureFlags_Cmd206(uint16_t aAccessCode, uint8_t aIndex, uint8_t aDecadeValue);
    bool ReadFeatureFlags() { return SetFeatureFlags_Cmd206(0, 0, 0); }
    uint8_t GetLastFeFlagsRWIndex() const { return FLastFeFlagsRWIndex; }
    // Every modified digit written with the family's access code inside factory calibration mode; false
    // without a holder or when nothing is modified.
    bool PrepareWriteAllChangedFeatureFlagsSettingsWriteBatch();
    bool PrepareWriteSelectedFeatureFlagsSettingsWriteBatch(int32_t aDigitID);

    // ---- Echo list and echo maps ----

    // 136 for a pair of the echo list (0 asks the list size only); the index is remembered.
    bool RdEchoListPairCmd136(uint8_t aEchoListPairIndex);
    // 141 without data; its reply is the model packages' to parse.
    bool ReadDeviceVariablesExtCmd141();
    bool GetReadParamtersAtEchoReadingProcess() const { return FReadParamtersAtEchoReadingProcess; }
    bool GetEchoListMapAllInfoParamFirstReadSuccessOk() const { return FEchoListMapAllInfoParamFirstReadSuccessOk; }
    bool GetEchoListMapOnlyInfoParamFirstReadSuccess() const { return FEchoListMapOnlyInfoParamFirstReadSuccess; }
    bool GetEchoListMapOnlyInfoParamAutoTimerRepeatRefreshModeOn() const
    {
        return FEchoListMapOnlyInfoParamAutoTimerRepeatRefreshModeOn;
    }
    // Stores a changed mode; switching it off marks every used info parameter for upload.
    void SetAutoTimerRepeatRefreshMode(bool aOn);

    // Sample aSampleIndex at aOneSampleDist per sample (plus the constant of the code in info parameter 98),
    // converted from aFromUnit to aToUnit.
    virtual double SampleIndexToDistance(
        int32_t aSampleIndex, uint8_t aFromUnit, uint8_t aToUnit, double aOneSampleDist) const;
    // The sample nearest to aDistance (converted from aFromUnit to aToUnit); -1 for a sample distance that
    // is not positive or a failed conversion.
    virtual int32_t DistanceToSampleIndex(
        uint8_t aFromUnit, uint8_t aToUnit, double aOneSampleDist, double aDistance) const;
    // A distance as a number of samples; 0 here.
    virtual int32_t DistanceToSampleWidth(uint8_t aUnitCode, double aDistance) const;
    // 10 ^ (dB / 20) x P68, rounded half to even, as a 16-bit AD value.
    virtual uint16_t AmplitudeDBToADValue(double aAmplitudeDB) const;
    // Every echo's AD value from its amplitude; with aSnapToLFMap, the AD value of the LF sample at the
    // echo's distance (or of a higher neighbour, the lower one first). False without a store.
    virtual bool UpdateEchoListADValues(bool aSnapToLFMap);
    // End steps: the store's refresh flag cleared (after the LF snap for the maps).
    virtual uint8_t EchoListReadEnd();
    virtual uint8_t EchoListAndMapsReadEnd();

    // The info parameters that the parameter table holds: P00 to P99.
    static constexpr int EchoInfoParamCount = 100;
    // Checked flags of the parameter table from the used, uploaded info parameters (P00 to P99).
    void MarkInfoParametersChecked();
    // Values and units of P00 to P99 into the used info parameters, each as the device gave it (valid, not
    // changed, no status of an earlier write): the rows marked for the batch (accepted by the device), and
    // first the values the last write session kept (TakeKeptWritesIntoInfoParameters). Any other row keeps
    // what it was: its table row may hold a value a failed session sent and the device did not keep.
    void CopyParametersToInfoParameters();
    // The same at the end of an info-parameter read: only the rows marked for it that a reply of it gave.
    void CopyReadRowsToInfoParameters();
    // Once per ended write session: each parameter its record says the device kept gives its table row to its
    // used info parameter, as the device's value; one a failed or cancelled session left unsent keeps its value,
    // mark and outcome. Run at the end of every batch and before the info parameters take a batch's rows.
    void TakeKeptWritesIntoInfoParameters();
    // Whether Info shows a session's outcome for a value the device did not keep: changed, with the outcome
    // as its status. A new edit drops the status, and with it the outcome; so does a value the device gives.
    static bool EchoInfoShowsOutcome(const TEchoMapInfoParamItem& Info);
    // The device has answered the cancel of the last session: each used info parameter of a row the record
    // says that session handed back, that still shows an outcome, takes the one the record now gives ("not
    // kept"). One the user has edited since, or the device has given a value since, is left alone.
    void TakeEchoInfoCancelAnswered();

    void PrepareEchoListOnlyReadBatch();
    void PrepareEchoListWithParametersReadBatch();
    void PrepareEchoListOnlyReadBatchSimpleCmds();
    void PrepareEchoListReadBatchSimpleCmds();
    void PrepareEchoListOnlyReadBatchWFTPg();
    void PrepareEchoListAndParamReadBatchWFTPg();
    void PrepareLFEchoMapOnlyReadBatchWFTPg();
    void PrepareSFEchoMapOnlyReadBatchWFTPg();
    void PrepareLWEchoMapOnlyReadBatchWFTPg();
    void PrepareSWEchoMapOnlyReadBatchWFTPg();
    void PrepareEchoListAndLFEchoMapReadBatch(bool aReadAllEchoInfoParams);
    void PrepareEchoListAndLFEchoMapReadBatchWFTPg(bool aClearInfoParamFirstReadStatusFlag);
    // Sweep start, the selected tables by pages, info parameters, threshold descriptor, window info, 141,
    // optionally the return to continuous sweeping, end step. False (list untouched) for an empty
    // selection or without page mode.
    bool PrepareReadSelectedEchoListAndMapsReadBatch(TFastPageTableSupportedModes aSelectedListMapsSettings,
        bool aCheckStateOfUplDwlChecked, bool aReadAllEchoInfoParams, bool aStopSweepAtEnd, bool aStartWithOffAnalyze,
        bool aClearValuesFirst);
    bool PrepareReadSupportedEchoListAndMapsReadBatch(bool aCheckStateOfUplDwlChecked, bool aReadAllEchoInfoParams,
        bool aStopSweepAtEnd, bool aStartWithOffAnalyze, bool aClearValuesFirst);
    void PrepareReadTresholdCurveDescriptorInfo();
    void PrepareWriteTresholdCurveDescriptorInfo();
    // Writes the info parameters selected for download; false when none is.
    virtual bool PrepareWriteEchoInfoAllSelectedToDownloadParam();
    // The parameters the last prepared info-parameter write carries (the used info parameters selected for
    // download that the parameter table holds), in the info list's order: what a window takes that write's
    // outcome for.
    const QList<int>& EchoInfoWriteParameters() const { return FEchoInfoWriteParameters; }
    // At the end of the info-parameter write's batch (a failed or cancelled one too), once the session record
    // is ended: of the parameters it carried (EchoInfoWriteParameters), one the record says the device kept
    // is the device's value in the info list; any other (refused, never sent, dropped or unknown) stays the
    // user's typed value, unsent with its outcome as its status, and the record keeps it as a row handed back
    // to the user. A write none of whose requests went out leaves every parameter it carried never sent,
    // whatever the record still says of the session before it. The parameters not kept, in the write's order.
    QList<int> TakeEchoInfoWriteOutcome();
    // The used info parameter numbered Number (the one a write of Number takes its value from), or none.
    TEchoMapInfoParamItem* UsedEchoInfo(int Number) const;
    // The device identity (and firmware versions) under the extended header of an echo recording.
    bool AddExtendedDataToXMLHeader(TXmlNode aNode) const;

    // ---- Reply parsers ----

    virtual bool Process_RDECHOLISTPAIR(); // 136
    virtual bool Process_RDDEVVARSEXT(); // 141
    virtual bool Process_RDTABLEBYPAGE(); // 144
    virtual bool Process_WRTABLEBYPAGE(); // 145
    bool Process_STARTSWEEP(); // 201
    virtual bool Process_RDSWEEPCONTROL(); // 202, 203
    bool Process_WRSWEEPCONTROL(); // 203
    bool Process_FEATUREFLAGS(); // 206

protected:
    // ---- What the model packages decide ----

    // Query step that asks the firmware version.
    virtual bool RdFwVersionInfo() = 0;
    // Control step that evaluates it (1: go on). Also called after every 131 reply and parameter page.
    virtual uint8_t ProcessFwVersionInfo() = 0;
    // The remote mode a page write of that table enters first.
    virtual TRemoteModeEnType GetTableWriteRemoteMode(uint8_t aTable) const;
    virtual bool ProcessLFEchoMapPage(const QByteArray& Data);
    virtual bool ProcessSFEchoMapPage(const QByteArray& Data);
    virtual bool ProcessLWEchoMapPage(const QByteArray& Data);
    virtual bool ProcessSWEchoMapPage(const QByteArray& Data);
    // A page of a table above 7; false here.
    virtual bool ProcessReadTablePageExt(const QByteArray& Data, uint8_t aTable);
    // Appends the content of a page to a 145 request (nothing here); false when the content cannot be
    // made, and then no request is built.
    virtual bool AddWriteTablePageData(QByteArray& Request, uint8_t aTable, uint8_t aPage);
    // A 145 reply of a table above 7; false here.
    virtual bool ProcessWriteTablePageExt(const QByteArray& Data, uint8_t aTable);
    virtual void AddBatchTo_ReadTresholdCurveDescriptorInfo() { }
    virtual void AddBatchTo_WriteTresholdCurveDescriptorInfo() { }
    virtual void DoStartReCalcThresholdMaps() { }
    virtual void DoEndReCalcThresholdMaps() { }
    virtual TDevFeatureFlagsHolder* CreateFeatureFlagsHolder();
    // {parameter table, level-to-volume table, echo list, LF map} here.
    virtual TFastPageTableSupportedModes GetSupportedPageReadTablesSet() const;
    virtual TFastPageTableSupportedModes GetSupportedPageWriteTablesSet() const { return {}; }
    virtual bool IsFastTableByPageReadWriteModeSupported() const { return false; }
    virtual void AddBatchTo_RdFwVersionReadBatch();

    // A parameter read the device answered also gives its rows to the used info parameters.
    void DoChange() override;
    // A parameter write's request: the info-parameter write prepared last has one out.
    void DoOutgoingFrameAssembled() override;
    // The rows of the last parameter read reply into the used info parameters, as the device gave them; the
    // rows its page was asked for and did not carry (cut short) show no value.
    void TakeReadRowsIntoInfoParameters();
    // The used info parameter of table row Number takes the row as the device's value; a row that came as no
    // number gives none (ShowInfoNotRead, with why).
    void ShowDeviceRowInInfo(int Number);
    // Info shows no value of the device's, Reason as its status; one waiting to be written keeps the user's.
    static void ShowInfoNotRead(TEchoMapInfoParamItem& Item, const QString& Reason);
    // ShowDeviceRowInInfo of each row Given accepts, after the kept writes, in one update.
    void CopyRowsToInfoParameters(const std::function<bool(int)>& Given);
    // The used info parameters of the rows show no value of the device's (not valid, the reason as their
    // status), as the windows show those rows; one waiting to be written keeps the user's value.
    void ParameterRowsNotRead(const QList<int>& Rows, const QString& Reason) override;
    // The last reply is a page of the parameter table.
    bool ParamTablePageReply() const;

    // ---- Batch building blocks ----

    // The page list from the checked parameters P00..P99, one page per ten; true when not empty.
    bool BuildParamPageListFromChecked();
    // Page list, cursor on its first page and the page count; the list may stay empty.
    uint8_t ParamFirstPageStep();
    // Whether 1 to 5 parameters are checked: then they go one by one, the page loop is left out.
    uint8_t ParamFewCheckedStep();
    // The page loop's query and index function.
    bool RdParamPageForBatch();
    uint8_t NextParamPageForBatch();
    // The checked parameters no page of the list covers (P100 and P101 always), one by one.
    uint8_t FirstUncoveredParamStep();
    uint8_t NextUncoveredParamForBatch();
    void AddParamPageLoopSteps();
    void AddUncoveredParamSteps();
    // The probe's steps without its last decision; Decide marks the probe as run and answers.
    void AddProbeSteps(std::function<uint8_t()> Decide);
    // A table walk over pages 0 to count - 1: the control step that starts it (Start), page 0, the
    // decision after page 0 and the repeating step over the other pages.
    void AddTablePageWalk(uint8_t aTable, std::function<void()> Start);
    uint8_t AfterFirstPageStep();
    uint8_t NextPageForBatch();

    ILogSink* FLogSink = nullptr;

    // The family's code of a feature-flag write (from the access codes).
    uint16_t FeatureFlagsWriteAccessCode() const { return FAccessCodes.FeatureFlagsAccessCode; }
    bool WriteFeatureDigitForBatch();
    uint8_t NextModifiedDigitForBatch();
    uint8_t NextSweepItemForBatch();
    bool WriteSweepItemForBatch();

    TOwnedObject<TEchoInfoStorageHolder> FEchoInfoStorageHolder;
    bool FReadParamtersAtEchoReadingProcess = false;
    TOwnedObject<TVtlHARTValueConverter> FValueUnitConverter;
    TOwnedObject<THARTUnitCodeTableComp> FUnitCodeTable;
    uint8_t FStartSweepMeasuringCycleCount = 0;
    uint8_t FStartSweepRemainingCycleCount = 0;
    uint8_t FLastTableIndex = 0;
    uint8_t FLastTableRWPageIndex = 0;
    int32_t FLastTableSuccessRWPageIndex = -1;
    int32_t FPossibleTablePageCount = -1;
    uint8_t FAllReadableWriteablePageCount = 0;
    std::unique_ptr<TReadWritePageListItems> FReadWritePageItemsListForParams;
    bool FFastTableByPageReadWriteModeEnabled = true;
    bool FFastTableByPageRWModePossibleUseTested = false;
    bool FFastTableByPageRWModeEnabledUser = true;
    bool FEnabledAutoCheckSupportedFastPageModesAtDevChanged = true;
    bool FEchoListMapOnlyInfoParamAutoTimerRepeatRefreshModeOn = false;
    bool FEchoListMapOnlyInfoParamFirstReadSuccess = false;
    bool FEchoListMapAllInfoParamFirstReadSuccessOk = false;
    QList<int> FEchoInfoWriteParameters;
    // The ended write session's kept values are in the info parameters (TakeKeptWritesIntoInfoParameters);
    // a reply inside a new session clears it.
    bool FWriteSessionTaken = false;
    // A parameter write's request went out since the info-parameter write was prepared.
    bool FEchoInfoWriteWentOut = false;
    // Info parameters an info-parameter write left never sent while the record still held the session before
    // it: that session's late cancel answer says nothing of their values.
    QSet<int> FEchoInfoRowsNotSentSince;
    // The rows a reply of the running info-parameter read gave as numbers.
    QSet<int> FInfoRowsGiven;
    TOwnedObject<TSweepControlDataSettingsHolder> FSweepControlDataSettingsHolder;
    TUSwChangedTypes FSweepControlAktCmdList;
    TUSwChangedTypes FSweepControlSuccessedCmdList;
    TOwnedObject<TDevFeatureFlagsHolder> FFeatureFlagsSettingsHolder;
    bool FFeatureFlagsRWPossibleUseTested = false;
    uint8_t FLastFeFlagsRWIndex = 0;
    // The kind of the last command 206 built: a write answers with the digit index, a read with 0, and
    // digit 0 is a digit like any other.
    bool FLastFeFlagsRequestWasWrite = false;

    // The page parser of echo maps 0 to 3 (tables 4 to 7).
    bool ProcessEchoMapPage(const QByteArray& Data, int aMapIndex);
    // The echo walks: list (table 3) and one map with its end step.
    void AddEchoListWalk();
    void AddEchoMapWalk(int aMapIndex);
    // Steps 4 to 6 of the combined read: info parameters by pages.
    void AddInfoParamPageSteps();
    // The descriptor read of an echo read or a parameter write: its steps are left out while the user holds
    // threshold edits that are not written yet (the store's ThresholdEditsHeld), so a refresh never
    // overwrites them.
    void AddBatchTo_ReadTresholdCurveDescriptorKeepingEdits();
    void AddEchoListPairSteps();
    // Info parameters from the parameters, AD values of the echoes, store's refresh flag cleared.
    uint8_t InfoParamsCopyEndStep();
    // A WARNING that a walk leaves the pages above 255 unread.
    void WarnPagesLeftUnread() const;

private:
    bool ProcessEchoListPage(const QByteArray& Data, uint8_t aPage);
    // The one-sample distance of a map from the store's sound velocity and temperature parameters.
    void UpdateOneSampleDistance(TEchoMapItems& Map);
    bool ProcessParamPage(const QByteArray& Data, uint8_t aPage);
    bool ProcessVMTPage(const QByteArray& Data, uint8_t aPage);
    // The window distances of the long and short channel, from the LF and SF maps.
    void UpdateWindowDistances();
    // Copies the device value of the item written last (FLastRDWRIndex) to the user copy.
    void CopyWrittenSweepItemToUser();
};
