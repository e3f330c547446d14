#pragma once
// The device engine of the K700 radar level transmitters: the
// table-page engine plus the K700's extended variable block (command 141), its HART 7 additional status,
// the firmware version from P96, P95 and P94, the threshold curve descriptor of table 12 with the
// coarse-distance sample geometry of command 202, the threshold map builder, the factory ID tables
// (commands 170 and 171), the service commands (137, 180, 182, 183, fixed current, calibration and
// diagnostic modes, factory resets) and the calibration operating mode, which changes the measurement batch
// and the layout of the command-136 echo pair.
//
// Make it with NewObject<THART_VtlK700>(owner). The engine owns its holders; callers read them and never
// free them. Batch builders clear the batch list first and answer true when the batch is not empty.
//
// Replies: Process runs the table-page engine's dispatch first; a command it does not know (137, 170, 171,
// 180, 182, 183) goes to the K700 parser, which refuses a reply shorter than its content and then changes
// nothing.

#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "models/k700/engine/TDeviceFactoryIDTablesDataHolder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TAdditionalDevStatusAndErrorK700;
class THART_VtlK700MeasBlock;
class TThresholdCurveDescriptorSettings;
class TThresholdSettingsItem;
class TTHSettingsType;
class TVtlK700VariablesExtHolder;
struct TK700DescriptorBody;

class THART_VtlK700 : public THART_VtlGenWithRWTableCmds {
public:
    explicit THART_VtlK700(TComponent* AOwner);
    ~THART_VtlK700() override;
    void AfterConstruction() override;

    QString GetClassName() const override { return QStringLiteral("HART_VtlK700"); }
    TOwnReply ProcessOwnReply() override;
    // The base changes, and the factory identification for a reply of the identification tables.
    TReplyChanges ReplyChanges() const override;
    QString GetCommandNameStr(uint16_t Cmd) const override;

    THART_VtlK700MeasBlock* GetK700MeasBlock() const;
    TAdditionalDevStatusAndErrorK700* AdditionalDevStatusAndError() const;
    TThresholdCurveDescriptorSettings* ThresholdCurveDescriptorSettings() const
    {
        return FThresholdCurveDescriptorSettings.get();
    }
    TDeviceFactoryIDTablesDataHolder* FactoryIDTables() const { return FDevFactoryIDTablesDataHolder.get(); }
    TVtlK700VariablesExtHolder* VariablesExtHolder() const { return FVariablesExtHolder.get(); }
    bool DevFactoryIDTablesReadedOk() const { return FDevFactoryIDTablesReadedOk; }
    bool GetEnabledWriteFactoryIDTablesATFactParam() const { return FEnabledWriteFactoryIDTablesATFactParam; }
    void SetEnabledWriteFactoryIDTablesATFactParam(bool Value) { FEnabledWriteFactoryIDTablesATFactParam = Value; }
    // Largest AD value of the LF map samples and the main threshold points; -1: none yet.
    int32_t MaxPossibleThreholdADValue() const { return FMaxPossibleThreholdADValue; }
    void SetMaxPossibleThreholdADValue(int32_t Value) { FMaxPossibleThreholdADValue = Value; }

    // ---- Engine behaviour ----

    // Identification, then command 170 for the basic ID table.
    void PrepareIdentBatch() override;
    // Command 141 and the polling parameters; in the calibration operating mode its calibration form.
    void PrepareMeasBatch() override;
    // Commands 128 and 48.
    void AddBatchTo_GetDeviceStatusBatch() override;
    // The inherited steps, P84 to P88 marked while a simulation runs, and the four ID texts until they were
    // read once.
    void AddBatchTo_GetInfosAfterParamRDBatch() override;
    TRemoteModeEnTypes GetSupportedRemoteModes() const override;
    // The user-password, user-lock or factory-lock bit of the status word.
    bool DeviceIsLocked() const override;
    bool DeviceIsSupportedWriteDevIDCmd140() const override { return true; }
    bool IsDevSweepControlRWSupported() const override { return true; }
    bool IsDevFeatureFlagsRWSupported() const override { return false; }
    // One query step: command 170 with the basic table's mask.
    void AddBatchTo_RdFactoryIDTablesAtStart();

    // ---- Service commands and batches ----

    // Requests (each builds nothing and answers false without a valid device ID).
    // 137 without data: the family's totaliser clear.
    bool ClearTOT1Cmd137() { return ClearTOT1(); }
    // 180 with P84 to P88 of the parameter table (integers truncated).
    bool WriteSimulationForBatch();
    // 182 with the mode byte; mode 1 sends 1200 Hz, mode 0 2200 Hz, for ten seconds.
    bool WriteHARTTestSignalMode(uint8_t aMode);
    bool SetHARTTestSignalMode1200HzIn10Sec() { return WriteHARTTestSignalMode(1); }
    bool SetHARTTestSignalMode2200HzIn10Sec() { return WriteHARTTestSignalMode(0); }
    // 183 with the mode byte: 0 back online, 1 relay off and offline, 2 relay on and online.
    bool WriteRelayTestMode(uint8_t aModeState);
    bool WriteRelayTestGoOnline() { return WriteRelayTestMode(0); }
    bool WriteRelayTestOffRelayOffile() { return WriteRelayTestMode(1); }
    bool WriteRelayTestOnRelayOnline() { return WriteRelayTestMode(2); }
    // 132: P08 := the fixed current value; P12 := 10.0 (on) or 0.0 (off).
    bool WriteFixCurrentValueP08();
    bool WriteP12FixOn();
    bool WriteP12FixOff();
    // 40 with the fixed current value, and 40 with 0 mA, which leaves the fixed current.
    bool EnterFixCurrentModeForBatch();
    bool ExitFixCurrentMode() { return EnterExitFixCurrentMode(0); }
    // 135 with mode 1: the defaults the factory calibration starts from.
    bool LoadDefaultForCalMode();
    bool IsSimulationModeSupported() const { return true; }

    // Batches.
    // Remote mode, 137, leave.
    using THART_VtlGenWithRWTableCmds::PrepareTOT1ClearBatch;
    bool PrepareEnterExitSimulationMode(uint16_t aSimModeP84, uint16_t aSimCycleTimeP85,
        float aSimLowerTripPointValueP86, float aSimUpperTripPointValueP87, uint16_t aSimOverAllTimeValueP88);
    // Mode 0 with P85 to P88 as they stand in the parameter table.
    bool PrepareExitSimulationMode();
    // P84 to P88.
    std::pair<int, int> SimulationParameters() const override { return { 84, 88 }; }
    // Status steps, 183 with mode 0, 1 or 2, status steps; any other mode: the status steps twice. The
    // last two arguments are not used.
    bool PrepareRelayTestMode(uint8_t aModeState, bool aExitCalModeAfterEnd, bool aExitWithSave);
    // Factory resets 10 and 11 change the thresholds the device holds, so the descriptor is read after
    // them; 85 appends nothing.
    bool PrepareFactoryResetWithOverwriteUserThresholdWithCalTh();
    bool PrepareFactoryResetWithCalAndUserThresholdDataWithFWDefaults();
    bool PrepareFactoryResetWithFullFactoryReset();
    // The fixed-current builders refuse a current that is not a finite number: nothing is built and the
    // answer is false. A value of 0 or below leaves the fixed current.
    bool PrepareEnterFixCurrentMode(float aFixCurrentValue);
    bool PrepareExitFixCurrentMode();
    bool PrepareEnterFactoryCalModeWithFixCurrentMode(float aFixCurrentValue);
    // Status steps, leave with what was written.
    bool PrepareExitFactoryCalModeWithSave();
    // Status steps, cancel, status steps.
    bool PrepareExitFactoryCalModeWithCancel();
    bool PrepareEnterDiagModeWithFixCurrentMode(float aFixCurrentValue);
    bool PrepareExitDiagModeWithCancel();
    // Appends the fixed-current steps for a value (stored first): command 40, or P08 and P12 in remote mode.
    // False, with nothing stored or appended, for a value that is not a finite number.
    bool AddBatchTo_FixCurrentMode(float aFixCurrentValue);

    // ---- Calibration operating mode ----

    bool GetDeviceCalUzemModOn() const { return FDeviceCalUzemModOn; }
    // Switching the calibration operating mode off also sets the fixed current value to 0.
    void SetDeviceCalUzemMod(bool aValue);
    void SetEnabledUseCmd040AtFixCurrentMode(bool aValue) { FFixCurrentModeUseCMD040 = aValue; }
    bool UseCMD040AtFixCurrentMode() const { return FFixCurrentModeUseCMD040; }
    void SetEnabledLoadDefaultAtEnterCalMode(bool aValue) { FLoadDefaultAtEnterCalMode = aValue; }
    void SetEnabledCmd003ReadAtPolling(bool aValue) { FReadOnCmd003AtCalPolling = aValue; }
    void SetEnabledEnterFactCalModeAtDevMeasPolling(bool aValue) { FEnabledEnterFactCalModeAtDevMeasPolling = aValue; }
    // The end value (-1 all pairs, -2 up to the selected peak, n > 0 the first n) counts only while enabled;
    // disabled it is -1.
    void SetEnabledReadEchomapAtPolling(bool aEnabled, int32_t aReadIndexEndValue);
    float FixCurrentValueAtCalMode() const { return FFixCurrentValueAtCalMode; }
    bool FixCurrentModeOnAtCalMode() const { return FFixCurrentModeOnAtCalMode; }
    int32_t EchomapAktSPIndex() const { return FEchomapAktSPIndex; }
    int32_t EchomapReadEndIndex() const { return FEchomapReadEndIndex; }

    // ---- Factory ID tables ----

    bool ReadFactoryIDTables_CMD170(uint8_t aFunkcioIndexBitMask);
    bool WriteFactoryIDTables_CMD171(uint8_t aFunkcioIndexBitMask, const QString& aIDString);
    bool ReadFactoryID_BasicID() { return ReadFactoryIDTables_CMD170(K700IDMaskBasic); }
    bool ReadFactoryID_AllExluseBasic() { return ReadFactoryIDTables_CMD170(K700IDMaskAllTexts); }
    bool ReadFactoryID_DevFactoryArticleNumber() { return ReadFactoryIDTables_CMD170(K700IDMaskArticleNumber); }
    bool ReadFactoryID_DevSerialNumber() { return ReadFactoryIDTables_CMD170(K700IDMaskSerialNumber); }
    bool ReadFactoryID_DevElteroSzam() { return ReadFactoryIDTables_CMD170(K700IDMaskElteroSzam); }
    bool ReadFactoryID_DevSensorSerialNumber() { return ReadFactoryIDTables_CMD170(K700IDMaskSensorSerialNumber); }
    bool ReadFactoryID_ProgramVersionTable() { return ReadFactoryIDTables_CMD170(K700IDMaskProgramVersion); }
    bool ReadFactoryID_FlashID() { return ReadFactoryIDTables_CMD170(K700IDMaskFlashID); }
    // 171 with the holder's text of that mask, taken when the request is built.
    bool WriteFactoryID_DevFactoryArticleNumber();
    bool WriteFactoryID_DevSerialNumber();
    bool WriteFactoryID_DevElteroSzam();
    bool WriteFactoryID_DevSensorSerialNumber();
    // The K700 keeps no sub-command copy of its ID tables: both do nothing and answer false.
    bool CopySubCommandDataStorageToDevFactoryIDTablesData() { return false; }
    bool CopyDevFactoryIDTablesDataToSubCommandDataStorage() { return false; }
    bool PrepareRdFactoryIDTables(TFactoryIDTableTypes aWhichTables);
    // The write leaves the remote mode at its end unless the calibration operating mode keeps the device in
    // it and aForcedExitCalMode is false.
    bool PrepareWrFactoryIDTables(TFactoryIDTableTypes aWhichTables, bool aForcedExitCalMode);
    bool AddBatchTo_WrFactoryIDTables(TFactoryIDTableTypes aWhichTables, bool aForcedExitCalMode);
    bool PrepareWriteOnlyVantrelSerialNumber();
    virtual void FactoryIDTablesReadToIdentData();
    virtual void FactoryIDTablesWrittenToIdentData();

    // ---- Echo geometry, threshold descriptor ----

    // (i - P2026) x P2027 + P2029, less the distance of the zero-distance sample, from the LF map's
    // one-sample unit in aToUnit; the index itself while the geometry is missing.
    double SampleIndexToDistance(
        int32_t aSampleIndex, uint8_t aFromUnit, uint8_t aToUnit, double aOneSampleDist) const override;
    // Round((d - P2029) / P2027 + P2026) of aDistance (in aFromUnit); -1 without a geometry or for a
    // distance that gives no sample index.
    int32_t DistanceToSampleIndex(
        uint8_t aFromUnit, uint8_t aToUnit, double aOneSampleDist, double aDistance) const override;
    int32_t DistanceToSampleWidth(uint8_t aUnitCode, double aDistance) const override;
    // Shorter forms over the LF map's one-sample unit.
    double SampleDistance(int32_t aSampleIndex, uint8_t aToUnit) const;
    int32_t SampleIndexOf(double aDistance, uint8_t aFromUnit) const;
    int32_t DistWidthToSampleCount(double aWidth, uint8_t aFromUnit) const;
    // The width of aCount samples in aToUnit; 0 without a valid one-sample distance or a conversion.
    double SampleCountToWidth(int32_t aCount, uint8_t aToUnit) const;
    // Round(10 ^ (dB / 20) x 4000 / 32); 0 (with a WARNING) for an amplitude that is not finite or gives
    // no 16-bit value.
    uint16_t AmplitudeDBToADValue(double aAmplitudeDB) const override;
    // Snapping: nothing to do for the K700 (true); otherwise every echo's AD value from its amplitude.
    bool UpdateEchoListADValues(bool aSnapToLFMap) override;
    uint8_t EchoListReadEnd() override;
    uint8_t EchoListAndMapsReadEnd() override;
    bool ReadSweepControl_Cmd202() override;
    bool Process_RDSWEEPCONTROL() override;
    // In the calibration operating mode the K700's own layout, else the family's.
    bool Process_RDECHOLISTPAIR() override;
    bool Process_RDDEVVARSEXT() override;
    bool Process_FACTORYRESET191() override;
    // The LF map's one-sample distance from P2026 to P2029 (nothing changes without them).
    void UpdateOneSampleDistance();
    // The descriptor's values into info parameters 3000 to 3056 (the calibration set too when asked).
    void MirrorDescriptorToInfoParams(bool aWithCalSet);
    // Rebuilds the threshold map from the descriptor's user set over the LF map of the last complete read
    // (ThresholdBasisMap).
    void BuildThresholdMapItems();
    // The LF map the thresholds are built on: the storage holder's while it holds a complete read, else the
    // copy of the last complete read (a read cleared the map and was cut short, or is still under way), so
    // that a read interrupted after its first page never leaves the threshold map without its samples.
    TEchoMapItems* ThresholdBasisMap() const;
    // Builds the page body of the user set for the next descriptor write; false (with a WARNING) when a
    // value cannot go to the device, and then nothing is sent.
    bool PrepareDescriptorPageBody();
    // Why the last body could not be built, for the user; empty when it was built.
    const QString& DescriptorWriteRefusal() const { return FDescriptorRefusal; }

    // ---- Reply parsers of the K700 commands ----

    bool Process_ClearTOT1();
    bool Process_SimulationMode();
    bool Process_WriteHARTTestSignalMode();
    bool Process_WriteRelayTestMode();
    bool Process_ReadFactoryIDTables();
    bool Process_WriteFactoryIDTables();

protected:
    void AllocMeasBlock() override;
    void AllocAdditionalTransmitterStatusHolder(uint32_t HARTRev) override;
    bool RdFwVersionInfo() override;
    uint8_t ProcessFwVersionInfo() override;
    TRemoteModeEnType GetTableWriteRemoteMode(uint8_t aTable) const override;
    bool ProcessLFEchoMapPage(const QByteArray& Data) override;
    bool ProcessReadTablePageExt(const QByteArray& Data, uint8_t aTable) override;
    bool AddWriteTablePageData(QByteArray& Request, uint8_t aTable, uint8_t aPage) override;
    bool ProcessWriteTablePageExt(const QByteArray& Data, uint8_t aTable) override;
    void AddBatchTo_ReadTresholdCurveDescriptorInfo() override;
    void AddBatchTo_WriteTresholdCurveDescriptorInfo() override;
    void DoStartReCalcThresholdMaps() override;
    void DoEndReCalcThresholdMaps() override { }
    TFastPageTableSupportedModes GetSupportedPageReadTablesSet() const override;
    TFastPageTableSupportedModes GetSupportedPageWriteTablesSet() const override;
    bool IsFastTableByPageReadWriteModeSupported() const override { return true; }

private:
    void ReshapeEchoInfoParameters();
    void SetUpPollingList();
    // The coarse-distance parameters P2026, P2027, P2029 while all are present, valid and finite.
    struct TK700Geometry {
        double TxRise = 0;
        double UnitLength = 0;
        double Offset = 0;
    };
    std::optional<TK700Geometry> Geometry() const;
    void UpdateLFEchoMapDistances();
    // The LF map's last page has come: the map is copied as the thresholds' basis and its maximum A/D value
    // taken.
    void TakeCompleteLFEchoMap();
    // Marks the user set's points that differ from the device's as modified.
    void KeepEditedPointsMarked();
    void WarnLog(const QString& Text) const;
    double UserGain() const;
    double ThresholdOffsetFromInfoParams() const;
    // Reading and writing page 0 of table 12.
    bool ReadDescriptorPage(const QByteArray& Data);
    void ReadDescriptorMainPoints(const TK700DescriptorBody& Body, TTHSettingsType& Set, double Gain, double Offset);
    void ReadDescriptorMasks(const TK700DescriptorBody& Body, TTHSettingsType& Set, double Gain, double Offset);
    std::optional<QByteArray> BuildDescriptorPageBody();
    // The point's device A/D value; a point that cannot go to the device sets Refusal (kept when set).
    uint16_t DeviceADOf(const TThresholdSettingsItem& Item, double Gain, double Offset, QString& Refusal) const;
    bool PrepareK700FactoryReset(uint8_t aMode, bool aReadDescriptor);
    // A fixed-current builder's frame: the batch list cleared, then Build's steps unless the value is not a
    // finite number.
    bool PrepareWithFixCurrentValue(float aFixCurrentValue, const std::function<void()>& Build);
    // Calibration operating mode: the echo pairs of the measurement batch and the command-136 layout.
    void AddBatchTo_EchoListPairsAtCalPolling();
    uint8_t NextEchoPairAtCalPolling();
    bool Process_RDECHOLISTPAIRCalLayout();
    // Command 170/171 reply bodies.
    void TakeFactoryIDReadContent(const QByteArray& Data, uint8_t aMask);

    TOwnedObject<TVtlK700VariablesExtHolder> FVariablesExtHolder;
    TOwnedObject<TThresholdCurveDescriptorSettings> FThresholdCurveDescriptorSettings;
    TOwnedObject<TDeviceFactoryIDTablesDataHolder> FDevFactoryIDTablesDataHolder;
    bool FDevFactoryIDTablesReadedOk = false;
    bool FEnabledWriteFactoryIDTablesATFactParam = true;
    int32_t FMaxPossibleThreholdADValue = -1;
    // The LF map as its last complete read left it, and whether a read has begun a new map since.
    std::unique_ptr<TEchoMapItems> FCompleteLFEchoMap;
    bool FLFEchoMapReadOpen = false;
    bool FDeviceCalUzemModOn = false;
    // One of the calibration options; the engine itself never reads it.
    bool FWriteParameterEnabledAtDevMeasPolling = false;
    bool FFixCurrentModeOnAtCalMode = false;
    float FFixCurrentValueAtCalMode = 0;
    bool FFixCurrentModeUseCMD040 = true;
    bool FReadOnCmd003AtCalPolling = false;
    bool FLoadDefaultAtEnterCalMode = true;
    bool FReadEnabledEchoMapAtDevMeasPolling = false;
    int32_t FEchomapReadEndIndex = -2;
    int32_t FEchomapAktSPIndex = -1;
    bool FEnabledEnterFactCalModeAtDevMeasPolling = false;
    // The user set's points as the device last sent or took them, by point (IDs 1 to 7): a point read as not
    // valid and not edited since goes back with the device's own AD value.
    struct TK700PointSnapshot {
        bool Known = false;
        uint16_t ADCValue = 0;
        uint16_t DevADCValue = 0;
        double DistValue = 0;
        double DistWidthValue = 0;
        bool Enabled = false;
    };
    std::array<TK700PointSnapshot, 8> FDevicePoints {};
    void TakeDevicePointsSnapshot();
    bool PointEditedSinceRead(const TThresholdSettingsItem& Item) const;
    // The page body a descriptor write built before it entered the remote mode, and the one that went out.
    std::optional<QByteArray> FPendingDescriptorBody;
    std::optional<QByteArray> FSentDescriptorBody;
    void TakeSentDeviceADValues(TTHSettingsType& Set);
    QString FDescriptorRefusal;
};
