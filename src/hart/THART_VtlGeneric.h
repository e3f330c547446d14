#pragma once
// The engine of the maker's transmitters: the generic engine plus the maker's device-specific commands
// 128 to 191. It keeps the device's parameter table P00 to P101 (read and written one parameter at a
// time), the level-to-volume table (read and written pair by pair, a write closed by a pair of zeros), the
// sensor calibration table, the passwords of the remote modes and the error and status words of the last
// maker reply.
//
// Every batch that needs a remote mode enters it in its first request and leaves it in its last; the
// engine never leaves a mode by itself, and it knows the mode the device is in only from the status word
// of the last maker reply.
//
// Make it with NewObject<THART_VtlGeneric>(owner) like every engine; model packages derive from it and
// override the virtual operations (supported remote modes, lock and calibration tests, the table reads).
//
// Replies: Process runs the generic checks and parsers first; a maker reply goes to its parser, which
// refuses only a reply shorter than the command's minimum (Process then reports cerr_SLAVEERROR), reads
// nothing that did not arrive, stores the error and status words and raises OnChange once.

#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericTypes.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

class THART_VtlGenericMeasBlock;
class TPollingParameterHolder;
class TVMTHolder;

class THART_VtlGeneric : public THART_Generic {
public:
    using TParamTable = std::array<THART_VtlGenericParamItem, VtlParamCount>;

    explicit THART_VtlGeneric(TComponent* AOwner);
    ~THART_VtlGeneric() override;

    // The generic reset, then: auto-exit off, the parameter rows, the level-to-volume table, both
    // passwords, the factory-reset code and mode and the sensor table cleared, the security level -1,
    // both remote-mode codes 0.
    void Init() override;
    QString GetClassName() const override { return QStringLiteral("HART_VtlGeneric"); }
    TOwnReply ProcessOwnReply() override;
    // Parameter reads and writes name the parameter (data byte 4).
    std::optional<THARTReplyEcho> ReplyEchoOf(uint8_t Command, const QByteArray& RequestData) const override;
    // The generic names first, then the maker's; the names of 130 to 134, 150 and 151 depend on the
    // request last built (mode code, parameter, pair or item number).
    QString GetCommandNameStr(uint16_t Cmd) const override;

    THART_VtlGenericMeasBlock* GetMeasBlock() const;
    TVMTHolder* VMTTable() const { return FVMTTable.get(); }
    TPollingParameterHolder* PollingParameterHolder() const { return FPollingParameterHolder.get(); }
    bool EnabledReadPollingParametersAtPolling() const { return FEnabledReadPollingParametersAtPolling; }
    void SetEnabledReadPollingParametersAtPolling(bool Value) { FEnabledReadPollingParametersAtPolling = Value; }

    // ---- Passwords, access codes and remote modes ----

    // The password sent with command 130, as a decimal number of up to four digits (it travels as BCD).
    uint16_t GetPassword() const { return FPassword; }
    void SetPassword(uint16_t Value) { FPassword = Value; }
    // The password command 139 sets; it becomes the password once the device confirmed it.
    uint16_t GetNewPassword() const { return FNewPassword; }
    void SetNewPassword(uint16_t Value) { FNewPassword = Value; }
    // The mode code of the last command 130 built, and the one before it.
    uint8_t GetAktRemoteModeIndex() const { return FRemoteModeIndex; }
    uint8_t GetLastRemoteModeIndex() const { return FRemoteModeIndexLast; }
    // The device fell silent inside a remote mode: the cancel of that mode is owed until it goes out or
    // the program sets a remote mode anew (any command 130 built clears it).
    // The device is of the maker's own code and was last seen in a remote mode other than factory
    // calibration: after a failed batch the network cancels that mode without keeping (mode 2), so the
    // device drops every write it accepted in the session.
    bool RemoteModeCancelledOnFailure() const;
    bool RemoteCancelOwed() const { return FRemoteCancelOwed; }
    // Puts the owed cancel in front of the prepared batch: a control step that passes on to it while the
    // cancel is still owed (a batch run again later skips it) and the cancel itself.
    void PutOwedCancelFirst();
    void SetRemoteCancelOwed(bool Value) { FRemoteCancelOwed = Value; }
    // The last write session of parameters as the line showed it: what each write and the cancel after a
    // failure did (written by the network).
    TWriteSessionRecord& WriteSession() { return FWriteSession; }
    const TWriteSessionRecord& WriteSession() const { return FWriteSession; }
    TRemoteModeEnTypes GetUserRemoteModeSettings() const { return FUserRemoteModeSettings; }
    void SetUserRemoteModeSettings(TRemoteModeEnTypes Value) { FUserRemoteModeSettings = Value; }
    // {normal}.
    void SetUserRemoteModeSettingsToDefault();
    // The remote modes the device knows: {normal, factory calibration} here.
    virtual TRemoteModeEnTypes GetSupportedRemoteModes() const;
    // The remote mode the checked parameters need: sensor calibration when one of P84 to P87 is checked,
    // else factory calibration when one of P50 to P59 is, else normal.
    virtual TRemoteModeEnType GetParamWriteRemoteMode() const;
    // The access codes commands 140 and 191 send in their fixed forms; taken from VtlAccessCodes() at
    // creation.
    const TVtlAccessCodes& AccessCodes() const { return FAccessCodes; }
    void SetAccessCodes(const TVtlAccessCodes& Value) { FAccessCodes = Value; }

    // ---- Error and status words of the last maker reply ----

    const THART_ERRSTAT& ErrStat() const { return FErrStat; }
    bool DeviceIsManualMode() const { return StatusBit(3); }
    bool DeviceIsRemoteMode() const { return StatusBit(4); }
    bool SimulationIsActive() const { return StatusBit(5); }
    bool UserPSWIsPresent() const { return StatusBit(6); }
    bool DeviceIsUserLocked() const { return StatusBit(8); }
    bool DeviceIsFactLocked() const { return StatusBit(9); }
    // A user password is set (model packages decide otherwise).
    virtual bool DeviceIsLocked() const { return UserPSWIsPresent(); }
    virtual bool DeviceIsCalMode() const { return StatusBit(13); }
    virtual bool DeviceIsDiagMode() const { return StatusBit(11); }
    // Bit 15 of the error word is clear.
    bool DeviceCalibratingStatetOK() const { return (FErrStat.error & 0x8000) == 0; }
    // Whether the device takes a new device ID (command 140): not here.
    virtual bool DeviceIsSupportedWriteDevIDCmd140() const { return false; }

    // ---- Parameter table ----

    // A copy of the row; an empty row for an index outside P00..P101.
    THART_VtlGenericParamItem GetParam(int Index) const;
    // Each false (nothing changed) for an index outside P00..P101.
    bool SetParam(int Index, double Value);
    bool SetParamStatus(int Index, const QString& Text);
    bool SetParamChecked(int Index, bool Checked);
    void ClearParamTableChecked();
    // The rows of the parameter table the last reply was about (read, written or refused): the row of a
    // parameter read or write; model engines add the rows of a parameter-table page.
    virtual QList<int> ReplyParameterRows() const;
    // The parameter the request last built reads or writes (commands 131 and 132); none for another
    // request.
    std::optional<int> RequestParameterRow() const;
    // The device has given no value for these rows of the table: a read of them begins, or the device
    // refused it (Reason: its answer; empty while the read runs). What the engine shows of them elsewhere is
    // not the device's until a reply gives them. The table rows themselves stay as they are.
    virtual void ParameterRowsNotRead(const QList<int>& Rows, const QString& Reason)
    {
        Q_UNUSED(Rows);
        Q_UNUSED(Reason);
    }
    int GetParamCheckedNum() const;
    const TParamTable& GetAllParameters() const { return FParamTable; }
    // The first checked row, or the next checked one after Last (up to P101); VtlNoIndex when none.
    uint8_t GetFirstCheckedParam() const;
    uint8_t GetNextCheckedParam(uint8_t Last) const;
    // The key parameter, read before the others are written and written on its own only when it changed;
    // -1: none.
    int32_t GetP00NumberID() const { return FP00NumberID; }
    void SetP00NumberID(int32_t Value) { FP00NumberID = Value; }
    // The key parameter as last read for the write batch.
    const THART_VtlGenericParamItem& GetSpecP00ParamItem() const { return FSpecP00ParamItem; }

    // ---- Sensor calibration table, device ID, factory reset ----

    // Total as the device reports it and the item in slot Index; false for an index outside the slots.
    bool GetSensorCalibItem(int Index, uint8_t& Total, THART_VtlGenSENSItem& Item) const;
    // Sets the values command 151 sends for item Index (0 to 7 only); false otherwise.
    bool SetSensorCalibItem(int Index, float Output, float UnCal);
    const TVTL_SENSOR_Block& SensorTable() const { return FSensorTable; }
    bool GetSensorCalibAutoExitOn() const { return FSensorCalibAutoExitOn; }
    void SetSensorCalibAutoExitOn(bool Value) { FSensorCalibAutoExitOn = Value; }
    // The item number the device gave back for the item last written with command 151.
    uint8_t LastRDWRNewIndex() const { return FLastRDWRNewIndex; }
    uint32_t GetNewDeviceDevID() const { return FNewDeviceDevID; }
    // 255 while no command 191 reply has come since the last request, else the security level it gave.
    uint8_t GetFactoryResetState() const;
    int32_t FactoryResetSecurityLevel() const { return FFactoryReset_SecurityLevel; }
    uint8_t GetLDefault() const { return FLDefault; }

    // ---- Request builders of the maker's commands ----

    bool RdDevVar_Vol(); // 128
    bool RdDevVar_Flow(); // 129
    // 130: the password as four BCD digits and the mode code, which becomes the current mode code.
    bool EnterExit(uint16_t Psw, uint8_t Mode);
    // 130 with the engine's password: modes 1, 0, 2, 85, 170 and 170.
    bool EnterRemote() { return EnterExit(FPassword, vrm_EnterProgramming); }
    bool ExitRemote() { return EnterExit(FPassword, vrm_Leave); }
    bool CancelRemote() { return EnterExit(FPassword, vrm_Cancel); }
    bool EnterFactCalMode() { return EnterExit(FPassword, vrm_EnterFactCal); }
    bool EnterSensCalMode() { return EnterExit(FPassword, vrm_EnterSensCal); }
    bool EnterDiagMode() { return EnterExit(FPassword, vrm_EnterSensCal); }
    // 131 for a parameter of the table (false for a number above P101).
    bool RdParam(uint8_t Item);
    // 131 for the key parameter, whose reply goes to GetSpecP00ParamItem (false without a key parameter).
    bool RdSpecP00Param();
    // 132: the row's value as a single.
    bool WrParam(uint8_t Item);
    // 133: pair Item (0 asks for the table size only).
    bool RdVMTPair(uint8_t Item);
    // 134: pair Item (1 to the table size) with the row's values; false for 0 or a missing row.
    bool WrVMTPair(uint8_t Item);
    // 134: the closing pair (table size + 1 with zeros); false for a full table.
    bool WrVMTZeroItem();
    bool LdDefault(uint8_t Mode); // 135
    // 139: the new password as four BCD digits.
    bool WritePassword();
    // 140: the access code (left out when 0) and the new 24-bit device ID. The identity and the long
    // address take the new ID at once; the request still goes to the old address.
    virtual bool WriteVtlDevIDCmd140(uint16_t aAccessCode, uint32_t aNewDevID);
    // 140 with the engine's device-ID access code and GetNewDeviceDevID().
    virtual bool WriteVtlDevIDWithAccessCode();
    // 150 for item Item.
    virtual bool RdSensCalTableItem(uint8_t Item);
    // 151 for item Item AND 7 with its values, bit 7 set in learn mode.
    virtual bool WrSensCalTableItem(uint8_t Item, bool Learn);
    // 152 for item Index; RestoreSensCalTable restores the table.
    virtual bool DelSensCalTableItem(uint8_t Index);
    // 153 with ClearSensorInfo_ClearOnly or ClearSensorInfo_FirstCalib.
    bool ClearSensorInfo(uint8_t Mode);
    // 191: the mode, then the access code high byte first; the security level goes back to -1.
    bool FactoryReset(uint16_t FactoryPSW, uint8_t Mode);

    // ---- Batches (Prepare... empty the list first, AddBatchTo_... append) ----

    void PrepareMeasBatch() override; // 1, 2, 3, 128, 129
    void AddBatchTo_GetDeviceStatusBatch() override; // 128
    void AddBatchTo_StartInfoBatch() override { }
    // Programming mode, P12 = 2 written, leave.
    void AddBatchTo_SetHibaAram22mABatch() override;
    // Programming mode, 135 with Mode, leave.
    void PrepareLoadDefaultBatch(uint8_t Mode);
    // Reads every checked parameter (nothing when none is checked).
    void PrepareParamReadBatch();
    // The device's simulation settings, first and last parameter, for a model that simulates; an empty
    // range (first above last) for the others.
    virtual std::pair<int, int> SimulationParameters() const { return { 0, -1 }; }
    // Ticks the simulation settings for the next read or send.
    void CheckOnSimulationParameters();
    // A read of the simulation settings alone; false (nothing to run) when the model has none.
    bool PrepareReadSimulationParameters();
    // Puts Settings into the simulation parameters (with mode 0, the first, the others keep their values)
    // and builds remote mode, Write (the model's simulation request), leave and the device status.
    bool PrepareSimulationModeBatch(std::initializer_list<double> Settings, std::function<bool()> Write);
    // Writes every checked parameter: the key parameter first and on its own when it changed, then the
    // others inside the remote mode they need.
    void PrepareParamWriteBatch();
    // Reads the table size (pair 0), then pairs 1 to the size.
    void PrepareVMTReadBatch();
    // Removes the rows holding no value, then writes pairs 1 to the size in programming mode and closes the
    // table with a pair of zeros when it is not full; nothing when no row is left.
    void PrepareVMTWriteBatch();
    // Programming mode, 139, leave.
    void PreparePasswordWriteBatch();
    // Programming mode, 140 with the device-ID access code, leave; false (and no steps) for a device that
    // does not take a new device ID.
    virtual bool PrepareWriteVtlDevID(uint32_t aNewDevID);
    // Sensor calibration mode, 191 with the code and mode, leave; true.
    bool PrepareFactoryReset(uint16_t aFactoryPSW, uint8_t aMode);
    // PrepareFactoryReset with the engine's factory-reset access code.
    bool PreapreFactoryResetWithOnlyMode(uint8_t aMode);
    bool PrepareNormalFactoryReset() { return PreapreFactoryResetWithOnlyMode(0); }
    bool PrepareFactoryResetWithClearUserLock() { return PreapreFactoryResetWithOnlyMode(1); }
    bool PrepareFactoryResetWithClearUserLockAndLoadDefault() { return PreapreFactoryResetWithOnlyMode(2); }
    bool PrepareFactoryResetWithP98HWIDReinit() { return PreapreFactoryResetWithOnlyMode(3); }
    bool PrepareFactoryResetWithResetCalData() { return PreapreFactoryResetWithOnlyMode(4); }
    // Items 0 to Total - 1 of the sensor calibration table (at most its slots), item 0 alone for Total 0.
    void PrepareCalTableReadBatch();
    void AddBatchTo_CalTableReadBatch();
    // Factory calibration mode unless the device is in a calibration mode, items 0 to Total - 1, leave when
    // auto-exit is on.
    void PrepareCalTableWriteBatch();
    void AddBatchTo_CalTableWriteBatch();
    // Writes one item (learning it when LearnModeOn), 153 with 1 when FirstCalib, reads the item back under
    // the number the device gave it, leaves when auto-exit is on, then the status batch.
    void PrepareCalTableOneItemWriteBatch(uint8_t item_index, bool LearnModeOn, bool FirstCalib);
    void PrepareCalTableOneItemDelBatch(uint8_t item_index);
    void PrepareCalTableRestoreBatch();
    void PrepareClearSensorInfoClearOnlyBatch();
    void PrepareClearSensorInfoFirstCalibBatch();
    void AddBatchTo_EnterFactCalMode();
    void AddBatchTo_EnterSensCalMode();
    void AddBatchTo_ExitRemoteMode();
    void AddBatchTo_ExitRemoteModeWithCancel();
    virtual void AddBatchTo_ParamsRDBatch();
    virtual void AddBatchTo_ParamsWRBatch();
    virtual void AddBatchTo_VMTRDBatch();
    virtual void AddBatchTo_VMTWRBatch();
    // Reads the parameters of the polling list marked for upload and download and copies their values
    // into the list; nothing when none is marked.
    virtual void AddBatchTo_ReadPollingParameters();
    void AddBatchTo_ReadPollingParametersIfEnabledRead();

    // ---- Events ----

    // Raised on every command 130 reply with "the device is not locked".
    TEnterSuccessEvent OnEnterSuccess;

    // ---- Reply parsers (called by Process with ReplyData()) ----

    virtual bool Process_RDDEVVAR_VOL(); // 128
    virtual bool Process_RDDEVVAR_FLOW(); // 129
    bool Process_ENTEREXIT(); // 130
    bool Process_RDWRPARAM(); // 131, 132
    bool Process_RDVMTPAIR(); // 133
    bool Process_WRVMTPAIR(); // 134
    bool Process_ERRSTATONLY(); // 135, 153
    bool Process_WRITEPASSWORD(); // 139
    virtual bool Process_WRDEVIDCMD140(); // 140
    virtual bool Process_RDSENSCALTABLE(); // 150
    virtual bool Process_WRSENSCALTABLE(); // 151
    virtual bool Process_DELSENSCALTABLE(); // 152
    virtual bool Process_FACTORYRESET191(); // 191

protected:
    void AllocMeasBlock() override;

    // Step functions of the batches. The query functions of repeating steps build nothing and answer true
    // when their index is VtlNoIndex.
    // The 22 mA batch's step: P12 becomes 2 and is written.
    virtual bool AddBatchTo_WriteErrorCurrentParam();
    // Marks the table rows of the polling list's parameters: 1 when a row is checked, else 3.
    virtual uint8_t PollingParamsMarkStep();
    // Copies the values read into the polling list; 1.
    virtual uint8_t PollingParamsCopyStep();
    bool RdParamForBatch();
    bool WrParamForBatch();
    uint8_t NextParamIndexForBatch();
    bool RdVMTForBatch();
    bool WrVMTForBatch();
    uint8_t NextVMTIndexForReadBatch();
    uint8_t NextVMTIndexForWriteBatch() { return NextVMTIndexForReadBatch(); }
    bool RDCalTableItemForBatch();
    bool RDCalTableItemForBatchNewIndex();
    bool WRCalTableItemForBatch();
    bool DelCalTableItemForBatch();
    // Items 0 to Total - 1, never past the last slot.
    uint8_t NextCalTableItemIndexForReadBatch();
    // As for reading, but only up to item 7, the last item command 151 reaches.
    uint8_t NextCalTableItemIndexForWriteBatch();
    bool LoadDefaultForBatch() { return LdDefault(FLDefault); }
    // Totaliser TOT1, for the models that have one (each parses the reply with its own minimum length):
    // command 137 without data, and the batch that sends it in remote mode, with the read/write index at 0.
    bool ClearTOT1();
    void PrepareTOT1ClearBatch();
    // The key-parameter part of the write batch.
    uint8_t CheckP00ParamNeedWrite();
    bool WrP00ParamForSpec();
    uint8_t CheckP00SepearatorFnc() { return 1; }
    // The remote-mode step the checked parameters need.
    std::function<bool()> ParamWriteEnterStep();
    // Appends the step that enters factory calibration mode unless the device is in a calibration mode.
    void AddEnterCalModeUnlessInIt();
    void AddExitWhenAutoExit();

    // Builds Cmd with Index as its one data byte and, once built, remembers Index as the request's.
    bool BuildIndexRequest(uint16_t Cmd, uint8_t Index);
    // The index after FLastRDWRIndex while it is below Size, else VtlNoIndex; stored and answered.
    uint8_t NextIndexUpToSize(int Size);
    // A walk over indexes 0 to the size: a control step that starts at 0 and a repeating step whose query
    // asks Query(index) (nothing at VtlNoIndex) and whose index function follows Size().
    void AddIndexWalkSteps(std::function<bool(uint8_t)> Query, std::function<int()> Size);
    // A probe asked once per engine: a control step that leaves out the query once Tested is set, the
    // query, the evaluation, and a control step that sets Tested and answers Decide().
    void AddBatchTo_ProbeOnce(
        bool& Tested, std::function<bool()> Query, std::function<uint8_t()> Evaluate, std::function<uint8_t()> Decide);

    // The fields of a command 136 reply (a pair of an echo list, a record of an echo map) into an item of
    // either kind: status, number, selected peak, distance with its unit, amplitude in dB.
    template <class TEchoPairItem> void StoreEchoPairFields(TEchoPairItem& Item, const QByteArray& Data) const
    {
        Item.SetStatus(FHARTErrorStr);
        Item.SetNoIndex(ByteAt(Data, 5));
        Item.SetIndexSPeak(ByteAt(Data, 6));
        Item.SetDistUnit(GetDim(ByteAt(Data, 7)), ByteAt(Data, 7));
        Item.SetDistValue(SwapFloat(Data, 8));
        Item.SetAmplUnit(QStringLiteral("dB"), EchoAmplitudeUnitCode);
        Item.SetAmplValue(SwapFloat(Data, 12));
    }

    bool StatusBit(int Bit) const { return (FErrStat.status >> Bit & 1) != 0; }
    THART_VtlGenericParamItem* ParamRow(int Index);

    TVtlAccessCodes FAccessCodes;
    uint32_t FNewDeviceDevID = 0;
    uint16_t FNewPassword = 0;
    uint16_t FPassword = 0;
    uint8_t FLDefault = 0;
    THART_ERRSTAT FErrStat;
    uint8_t FRemoteModeIndex = 0;
    uint8_t FRemoteModeIndexLast = 0;
    bool FRemoteCancelOwed = false;
    TWriteSessionRecord FWriteSession;
    TParamTable FParamTable {};
    TOwnedObject<TVMTHolder> FVMTTable;
    uint16_t FFactoryResetPsw = 0;
    uint8_t FFactoryResetMode = 0;
    int32_t FFactoryReset_SecurityLevel = -1;
    TVTL_SENSOR_Block FSensorTable;
    bool FSensorCalibAutoExitOn = false;
    int32_t FP00NumberID = -1;
    THART_VtlGenericParamItem FSpecP00ParamItem;
    // The key parameter's value in FSpecP00ParamItem came from the read of this write batch.
    bool FSpecP00ParamRead = false;
    // Command 151 of the calibration batches learns the point.
    bool FCalWriteLearnMode = false;
    TOwnedObject<TPollingParameterHolder> FPollingParameterHolder;
    bool FEnabledReadPollingParametersAtPolling = true;
    TRemoteModeEnTypes FUserRemoteModeSettings { TRemoteModeEnType::tRemMEnT_NormalMode };

    // TakeReply for the maker's commands: the error and status words come from the first four data bytes
    // before Store reads the rest.
    template <typename StoreFn> bool TakeErrStatReply(int MinSize, StoreFn&& Store)
    {
        return TakeReply(MinSize, [this, &Store](const QByteArray& Data) {
            FErrStat = SwapES(Data);
            Store(Data);
        });
    }

private:
    // Stores the reply's status text in the row asked for (or the key item) before the length test.
    void StoreParamReplyStatus();
    // Stores a level-to-volume pair of a 133 or 134 reply in the row of the pair asked for.
    void StoreVMTPair(const QByteArray& Data);
    // The fields commands 128 and 129 share: valid state, error and status words, PV and level with units.
    void StorePVAndLevel(THART_VtlGenericMeasBlock& Block, const QByteArray& Data);
};
