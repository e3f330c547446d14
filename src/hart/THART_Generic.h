#pragma once
// The engine of one HART field device: its identity and addresses, the request frames of the universal
// and common-practice commands, the parsers of their replies, the data holders the replies fill, and the
// batch list (the ordered steps a network walks to run a multi-command job).
//
// Construction: make an engine with NewObject<T>(owner). AfterConstruction creates the measurement
// block, the command 48 holder and the slot holder through the virtual factories (so a model engine's
// overrides run) and then calls Init. The owner (the network) is only remembered: the engine does not
// join its component list, and whoever creates an engine frees it (FreeObject).
//
// Requests: every builder returns a Boolean, applies the request guard (IsDeviceIDValid; not the
// short-frame builders of commands 0, 11 and 21) and builds a whole frame in the outgoing buffer; a
// refused builder leaves the buffer as it was. Replies: Process checks the frame and hands the data to
// the command's parser, which refuses only a reply shorter than the command's minimum and never reads past
// the data that arrived; an accepted reply raises OnChange once.
//
// Descendants that add commands override ProcessOwnReply, never Process: the inherited answer first; only
// when it is not final (IsFinal), parse ReplyData() for the received command. Process alone turns the
// answer into the result (ReplyOutcome), so that the rule of each layer of engines is kept in one place.

#include "hart/HARTCommands.h"
#include "hart/HARTFrame.h"
#include "hart/HARTTypes.h"
#include "hart/TBatchListItem.h"
#include "hart/TWriteSession.h"
#include "params/TDeviceIdentData.h"
#include "platform/Events.h"
#include "platform/OwnedObject.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

class TBaseStatusAndErrorHolder;
class TCustomDevSlotItemsHolder;
class TDeviceComStatisticDataHolder;
class THART_GenericMeasBlock;

// (Sender, low byte of the received command).
using THART_DeviceOnChange = std::function<void(TObject* Sender, uint8_t Cmdcode)>;
// (Sender, the assembled request with its preambles; its length is the count).
using THART_FrameAssembledCompletEvent = std::function<void(TObject* Sender, const QByteArray& Frame)>;

class THART_Generic : public TComponent {
public:
    explicit THART_Generic(TComponent* AOwner);
    ~THART_Generic() override;
    void AfterConstruction() override;

    // The owner given at creation (the network); the engine is not in its component list.
    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    // ---- Identity and life cycle ----

    // Resets the engine: OnChange cleared, index 0, frame buffers, long address and frame error state
    // cleared, 5 preambles, primary master, the identity's date now, tag, descriptor and message empty,
    // polling address 0, loop current mode 0. Overrides call the inherited Init first.
    virtual void Init();

    // The identity snapshot the network keeps (Enabled is left as the caller set it).
    void GetDeviceIDData(TDevice& Device) const;
    // Takes revision, polling address, device ID, manufacturer and type, the looked-up names, fits the
    // command 48 holder to the revision and derives the long address: from revision 7 the 16-bit device
    // type, below it the manufacturer and the type (low bytes); then the 24-bit device ID.
    void SetDeviceIDData(const TDevice& Device);
    // Takes another engine's identity (keeping this engine's maximum polling address and serial-number
    // mode) and its command 0 fields, then fits the command 48 holder. The long address is not copied.
    // False (nothing changed) for no engine.
    bool CopyUniqueIDDataFromOther(const THART_Generic* Other);
    // Keeps the command 48 holder when it is (a descendant of) the class for that revision, else frees it
    // and makes a new one through AllocAdditionalTransmitterStatusHolder.
    void UpdateStatusHolderClass(uint32_t HARTRev);
    // The request guard: true when a device ID of 0 is allowed or the long address's device ID is not 0.
    bool IsDeviceIDValid() const;

    TDeviceIdentData* DeviceIdentData() const { return FDeviceIdentificationData.get(); }
    uint32_t HARTRevision() const;
    bool IsHART7() const { return HARTRevision() >= 7; }
    uint8_t GetIndex() const { return FIndex; }
    void SetIndex(uint8_t Index) { FIndex = Index; }
    bool GetDevIDIsPossibleZeroModeOn() const { return FDevIDPossibleZero; }
    void SetDevIDIsPossibleZeroModeOn(bool Value) { FDevIDPossibleZero = Value; }
    // Texts of the identity; a write only stores the value that a write command will send.
    QString GetTag() const;
    void SetTag(const QString& Value);
    QString GetDescriptor() const;
    void SetDescriptor(const QString& Value);
    TDateTime GetDate() const;
    void SetDate(TDateTime Value);
    QString GetMessage() const;
    void SetMessage(const QString& Value);
    uint32_t GetFinalAssNumber() const;
    void SetFinalAssNumber(uint32_t Value);
    // The write-protect code of the last command 15 reply is 1.
    bool DeviceIsWriteProtected() const { return FOutputInfo.WriteProtectCode == 1; }
    // The network copies the detection engine's command numbers into a new device's engine.
    void SetReceivedTransmittedCmdNum(uint16_t CmdReceived, uint16_t CmdTransmitted);

    // Fields of the last command 0 reply.
    uint8_t DevNeedMinPreamblesNum() const { return FDevNeedMinPreamblesNum; }
    uint8_t DevRevisionLevel() const { return FDevRevisionLevel; }
    uint8_t DevSWRevisionLevel() const { return FDevSWRevisionLevel; }
    uint8_t DevHWRevLevelOfElectronics() const { return FDevHWRevLevelOfElectronics; }
    uint8_t DevPhysicalSignalingCode() const { return FDevPhysicalSignalingCode; }
    uint8_t DevFlags() const { return FDevFlags; }
    uint8_t DevMinPreamblesNumFromSlave() const { return FDevMinPreamblesNumFromSlave; }
    uint8_t DevMaxVariablesNum() const { return FDevMaxVariablesNum; }
    uint16_t DevConfigurationChangedCounter() const { return FDevConfigurationChangedCounter; }
    uint8_t DevExtendedFieldDeviceStatus() const { return FDevExtendedFieldDeviceStatus; }
    uint8_t DevProfileCode() const { return FDevProfileCode; }

    // ---- Frame state ----

    const THART_Laddress& GetLaddress() const { return FLaddress; }
    uint8_t GetPreamableCount() const { return FPreamableCount; }
    // At most 20 is stored.
    void SetPreamableCount(uint8_t Value);
    bool GetPrimary() const { return FPrimary; }
    void SetPrimary(bool Value) { FPrimary = Value; }
    bool GetBurstMode() const { return FBurstMode; }
    void SetBurstMode(bool Value) { FBurstMode = Value; }
    bool LongFrameReceived() const { return FLongFrameReceived; }
    uint16_t CmdReceived() const { return FCmdReceived; }
    // What the last reply changed, by its command (and, in engines with paged tables, by the page). Windows
    // act on this set, never on the command number.
    virtual TReplyChanges ReplyChanges() const { return HARTCommandReplyChanges(FCmdReceived); }
    // The values the engine holds because the device gave them (the changes of every reply taken without an
    // error), as opposed to the defaults it started with: a window sends back only what the device gave or
    // the user typed.
    TReplyChanges HeldFromDevice() const { return FHeldFromDevice; }
    // Values another engine read from this device were copied in (the detection's engine).
    void NoteHeldFromDevice(TReplyChanges Changes) { FHeldFromDevice = FHeldFromDevice + Changes; }
    uint16_t CmdTransmitted() const { return FCmdTransmitted; }
    uint8_t ByteCountReceived() const { return FByteCountReceived; }
    bool ExtendedCommandMode() const { return FExtendedCommandMode; }
    THART_FRAMERROR GetLastFrameError() const { return FFerror; }
    // Data bytes the last accepted reply lacked of its command's full layout (read as zeros); 0 when whole.
    int GetShortReplyMissingBytes() const { return FShortReplyMissingBytes; }
    QString GetLastFrameErrorStr() const { return GetFrameErrorStr(FFerror); }
    // Text of the last reply's response code ("OK!", "DEVICE BUSY!", "Communication error!", ...); for bytes
    // that brought no response code, what they were ("No reply came back, only line noise.", ...).
    QString HARTErrorStr() const { return FHARTErrorStr; }
    // The last reply's response code and device status arrived in a whole reply to this device: HARTErrorStr
    // and LastResponseCodes are the device's words (all codes are 0 otherwise).
    bool LastReplyCodesArrived() const { return FReplyCodesArrived; }
    const THART_ResponsesCode_ErrorStatus& LastResponseCodes() const { return FHART_ErrorStatus; }
    // What a parameter of the last reply shows when the reply was refused (see ReplyErrorStatusText); a
    // reply whose frame and response code were good but whose data were too short for its command's parser
    // shows ReplyTooShortText.
    std::optional<QString> LastReplyErrorStatusText() const
    {
        if (FReplyTooShort)
            return ReplyTooShortText();
        return ReplyErrorStatusText(FFerror, FHART_ErrorStatus, FHARTErrorStr);
    }
    // The last reply's frame and response code were good, but it carried fewer data bytes than its
    // command's parser needs: it was refused with nothing stored.
    bool LastReplyTooShort() const { return FReplyTooShort; }
    static QString ReplyTooShortText();
    // What the line showed of the request last built: nothing yet (Silent), an intact reply that took it
    // (Accepted), carried it out with a warning response code (Warned) or refused it (Refused: good frame for
    // the same command, with an error response code, a communication error the device reports, or a refusal
    // in its data), or bytes that are no intact reply (Damaged: bad checksum, garbled, too short, another
    // command's). Only an intact reply tells what the device did with the request.
    TRequestSeen LastRequestSeen() const;
    bool LastFrameCRCError() const { return FLastFrameCRCError; }
    TComError GetComError() const { return ComError; }
    // The assembled request: preambles, frame and checksum (empty before the first request).
    QByteArray GetOutgoingFrame() const { return FOutgoingFrame; }
    // The last reply from its response code on, as the frame analysis left it.
    QByteArray GetInboundFrame() const { return FInboundFrame; }
    // The data bytes of the last accepted reply (after response code and device status), never more than
    // its byte count covers or than arrived.
    const QByteArray& ReplyData() const { return FInboundData; }

    // ---- Replies ----

    // Checks the reply (frame, address, byte count, checksum, response code 0, the command asked) and
    // hands it to the command's parser: cerr_FRAMEERROR for a refused frame, cerr_UNKOWNCMD for a command
    // this engine does not parse, cerr_SLAVEERROR for a reply shorter than the command's minimum,
    // cerr_OK when the parser took it (descendants' replies: see TOwnReply). A byte run longer than 255
    // bytes is cut.
    virtual TComError Process(const QByteArray& Buffer);
    // What the reply to a request of Command with RequestData names of it, for the commands whose replies
    // say what they answer: the network drops a reply that names something else (it answers an earlier
    // request of the same command). None here: the universal and common-practice replies name nothing.
    virtual std::optional<THARTReplyEcho> ReplyEchoOf(uint8_t Command, const QByteArray& RequestData) const
    {
        return std::nullopt;
    }

    // What the parsers made of the reply of the received command. Each layer of engines has its own
    // answer to a reply it refuses:
    // - the universal and common-practice parsers of this engine: SlaveError (the network ends the batch);
    // - the maker's engine and the family engines after it: Refused, reported as an unknown command, so
    //   that the network applies its retry policy (a write is resent when the window asks for it);
    // - a model engine with commands of its own: SlaveError for whatever reply neither its family nor it
    //   took, its own commands refused and the commands no engine knows alike.
    enum class TOwnReply { NotHandled, Taken, SlaveError, Refused };
    // The one decision point: Taken is cerr_OK, SlaveError cerr_SLAVEERROR, and a Refused reply or a
    // command no parser handles cerr_UNKOWNCMD.
    static TComError ReplyOutcome(TOwnReply Reply);
    // An answer other than cerr_UNKOWNCMD is final: a descendant returns it as it stands.
    static bool IsFinal(TOwnReply Reply) { return ReplyOutcome(Reply) != TComError::cerr_UNKOWNCMD; }
    // A parser of the maker's engine or of a family engine after it.
    static TOwnReply Took(bool Parsed) { return Parsed ? TOwnReply::Taken : TOwnReply::Refused; }
    // A parser of this engine, or of a model engine whose refusals are slave errors.
    static TOwnReply TookOrSlaveError(bool Parsed) { return Parsed ? TOwnReply::Taken : TOwnReply::SlaveError; }

    // ---- Texts ----

    virtual QString GetClassName() const { return QStringLiteral("HART_Generic"); }
    // The unit text of a unit code; model engines add their own codes.
    virtual QString GetDim(int UnitCode) const { return GetHARTUnitName(UnitCode); }
    // The (translated) name of a command for progress texts; empty for an unknown command.
    virtual QString GetCommandNameStr(uint16_t Cmd) const;
    QString GetLastTransmittedCommandNameStr() const { return GetCommandNameStr(FCmdTransmitted & 0xFF); }
    QString GetLastReceivedCommandNameStr() const { return GetCommandNameStr(FCmdReceived & 0xFF); }

    // ---- Communication statistics (each change raises OnStatisticCounterChanged) ----

    TDeviceComStatisticDataHolder* DevComStatDataHolder() const { return FDevComStatDataHolder.get(); }
    void IncTxCount();
    void IncRxCount();
    void IncLostRxCount() { AddLostRxCount(1); }
    void AddLostRxCount(uint64_t n);
    void IncWrongCRCErrorRxCount() { AddWrongCRCErrorRxCount(1); }
    void AddWrongCRCErrorRxCount(uint64_t n);
    void IncDevBusyCount(uint64_t n);
    void ClearTxRxCounter();
    void ClearLostRxCountAndWroncCRCErrorRxCount();
    void ClearAllCountersValues();
    uint64_t GetTxCount() const;
    uint64_t GetRxCount() const;
    uint64_t GetLostRxCount() const;
    uint64_t GetWrongCRCErrorRxCount() const;
    uint64_t GetBusyDevCount() const;

    // ---- Data holders and reply records ----

    THART_GenericMeasBlock* MeasBlock() const { return FMeasBlock.get(); }
    TCustomDevSlotItemsHolder* SlotItemsHolder() const { return FDevSlotItemsHolder.get(); }
    TBaseStatusAndErrorHolder* GetAdditionalTransmitterStatusAndError() const
    {
        return FAdditionalTransmitterStatus.get();
    }
    const THART_RdPVSensorInfo& SensorInfo() const { return FSensorInfo; }
    void SetSensorInfo(const THART_RdPVSensorInfo& Value) { FSensorInfo = Value; }
    const THART_RdPVOutputInfo& OutputInfo() const { return FOutputInfo; }
    void SetOutputInfo(const THART_RdPVOutputInfo& Value) { FOutputInfo = Value; }
    const THART_RdWrPVRangeValue& PVRangeValue() const { return FPVRangeValue; }
    void SetPVRangeValue(const THART_RdWrPVRangeValue& Value) { FPVRangeValue = Value; }
    float GetDamping() const { return FDamping; }
    void SetDamping(float Value) { FDamping = Value; }
    const THART_RdDynamicVariableClassifications& DynamicVariablesClassification() const
    {
        return FDynamicVariableClassifications;
    }
    uint8_t LoopCurrentMode() const { return FLoopCurrentMode; }
    uint8_t LastRDWRIndex() const { return FLastRDWRIndex; }
    THART_RdTransmitterVarInfo GetTransmitterVarInfo() const { return FTransmitterVarInfo; }
    // A negative PV code or a count of 0 clears the assignment (count 0); otherwise PV is stored with
    // count 1, and SV, TV and QV in turn only when greater than 0, raising the count to 2, 3 and 4.
    void SetDynamicVarAssign(uint8_t WrByteNumber, int PV_VarCode, int SV_VarCode, int TV_VarCode, int TH_VarCode);
    THART_RdDynamicVariableAssigments GetDynamicVarAssign(uint8_t& ByteNumber) const;
    // 0 while the fixed current mode is off, else the fixed current in mA.
    float GetFixedCurrentValue() const { return FFixedCurrentModeOff ? 0.0f : FFixedCurrentModeValue; }
    bool FixedCurrentModeOff() const { return FFixedCurrentModeOff; }

    // ---- Request builders (universal and common-practice commands) ----

    // 0: short frame to a polling address; clears the long address and the detection flags.
    bool RdUniqueID(uint8_t Saddress);
    bool RdPrimaryVariable(); // 1
    bool RdCurrentPercentOfRange(); // 2
    bool RdCurrAndFourDVar(); // 3
    // 6: the identity's polling address; from HART 7 also the loop current mode (1 for address 0).
    bool WrPollAddr();
    bool ReadLoopConfiguration(); // 7
    bool ReadDynamicVariableClassifications(); // 8
    // 9: 1 to 8 slot codes (others: false).
    bool ReadDeviceVariablesWithStatus(uint8_t n, const QByteArray& Codes);
    // 11: short frame to the identity's polling address; false for an empty tag.
    bool RdUniqueIDWithTAG(const QString& Tag);
    bool RdMessage(); // 12
    bool RdTagDescDate(); // 13
    bool RdPVSensorInfo(); // 14
    bool RdPVOutputInfo(); // 15
    bool RdFinallAssNum(); // 16
    bool WrMessage(); // 17
    bool WrTagDescDate(); // 18
    bool WrFinallAssNum(); // 19
    bool ReadLongTag(); // 20
    // 21: short frame to the identity's polling address; false for an empty long tag.
    bool ReadUniqueIDWithLongTag(const QString& LongTag);
    bool WriteLongTag(); // 22
    // 33: 1 to 4 variable codes (others: false).
    bool RDTransVars(uint8_t n, const QByteArray& Codes);
    bool WrDampingvalue(); // 34
    bool WrPVRangeValue(); // 35
    bool SetupUpperRangeValue(); // 36
    bool SetupLowerRangeValue(); // 37
    // 38: HART 7 sends the configuration change counter.
    bool ResetConfigChangedFlag(uint16_t Counter);
    bool EEPROM_Control(uint8_t Code); // 39
    // 40: the current in mA (0 leaves the fixed current mode).
    bool EnterExitFixCurrentMode(float Value);
    bool PerformMasterReset(); // 42
    bool SetPrimaryVariableZero(); // 43
    bool WrPrimaryVariableUnits(uint8_t Code); // 44
    bool TrimDACZero(float mA); // 45
    bool TrimDACGain(float mA); // 46
    // 48: the first n status bytes of the command 48 holder as request data.
    bool ReadAdditionalTransmitteStatus(uint8_t n);
    bool RdAllAdditionalTransmitteStatus() { return ReadAdditionalTransmitteStatus(0); }
    bool WrPVSensorSerialNumber(uint32_t Number); // 49
    bool RdDynamicVarAssign(); // 50
    // 51: the assigned codes; false while the assignment is empty.
    bool WrDynamicVarAssign();
    bool WrTransmitterVarUnits(uint8_t VarCode, uint8_t Units); // 53
    virtual bool RdTransmitterVarInfo(uint8_t VarCode); // 54
    bool WrNumberOfResponsePreambles(uint8_t Count); // 59

    // ---- Batch list ----

    const TBatchList& BatchList() const { return FBatchList; }
    // Appends a step and returns its position.
    int AddBatchItem(std::function<bool()> QueryFnc, std::function<uint8_t()> IndexFnc = {},
        std::function<uint8_t()> ControlAndAnswerFnc = {}, std::function<uint8_t()> SeparatorCFnc = {});
    // Puts a step in front of the list.
    void InsertBatchItemFirst(std::function<bool()> QueryFnc, std::function<uint8_t()> IndexFnc = {},
        std::function<uint8_t()> ControlAndAnswerFnc = {});
    // Empties the list and clears DisableAbortBatchListProcess.
    void ClearBatchList();
    bool IsBatchListEmpty() const { return FBatchList.empty(); }
    bool DisableAbortBatchListProcess() const { return FDisableAbortBatchListProcess; }
    // The separator function of this engine's batches: 4.
    uint8_t CommandSeparatorForBatch() { return 4; }

    // Prepare... empty the list first; AddBatchTo_... append.
    virtual void PrepareIdentBatch(); // 13, 12, 1; and 20 on HART 7
    virtual void PrepareMeasBatch(); // 1, 2, 3
    virtual void AddBatchTo_GetDeviceStatusBatch(); // 48 without request bytes, HART 7 only
    virtual void PrepareGetDeviceStatusBatch();
    virtual void AddBatchTo_StartInfoBatch() { }
    virtual void PrepareStartInfoBatch();
    virtual void AddBatchTo_GetInfosAfterParamRDBatch() { }
    virtual void PrepareRecordingCMDBatch(int32_t aRecordingMode, int32_t aRecordingOptions);
    virtual void PrepareSetHibaAram22mABatch();
    virtual void AddBatchTo_SetHibaAram22mABatch() { }
    void PrepareWrSAddressBatch(); // 6
    void AddBatchTo_WrTagDescDateBatch(); // 18
    void AddBatchTo_RdTagDescDateBatch(); // 13
    void AddBatchTo_WrMessageBatch(); // 17
    void AddBatchTo_RdMessageBatch(); // 12
    void AddBatchTo_WrFinnalAssNBatch(); // 19
    void AddBatchTo_WrLongTagBatch(); // 22
    void AddBatchTo_RdLongTagBatch(); // 20
    void AddBatchTo_IfNeedWrLongTagBatch(); // 22 on HART 7
    void AddBatchTo_IfNeedRdLongTagBatch(); // 20 on HART 7
    // Stores Value as the fixed current; 40 with Value; then 45 with 4.0 when Value is 4, or 46 with 20.0
    // when Value is 20. True.
    bool PrepareEnterFixCurrentModeWithClearBatch(float Value);

    // The detection batch for one polling address: a control step that skips everything when the end
    // address lies below the start, command 0 to the start address, a control step that goes on with
    // commands 13 and 12 only when command 0 was accepted and reading the identity is enabled, the
    // descendant's extension steps, commands 13 and 12, and a closing separator.
    void PrepareReadCmd000AndDevIDInfos(uint8_t aStartIndex, uint8_t aEndIndex);
    virtual void AddBatchTo_ReadCmd000AndDevIDInfos();
    bool ReadCmd000SuccessfullOk() const { return FReadCmd000SuccessfullOk; }
    bool ReadCmd000TagDateRdSuccessfull() const { return FReadCmd000TagDateRdSuccessfull; }
    bool ReadCmd000MsgRdSuccessfull() const { return FReadCmd000MsgRdSuccessfull; }
    void ClearReadCmd000SuccessfullOkState() { FReadCmd000SuccessfullOk = false; }
    bool EnabledReadDevIDInfosAtDetect() const { return FEnabledReadDevIDInfosAtDetect; }
    void SetEnabledReadDevIDInfosAtDetect(bool Value) { FEnabledReadDevIDInfosAtDetect = Value; }
    uint8_t ReadCmd000Batch_AktIndex() const { return FReadCmd000Batch_AktIndex; }

    // ---- Events ----

    THART_DeviceOnChange OnChange;
    THART_FrameAssembledCompletEvent OnOutgoingFrameAssembled;
    TNotifyEvent OnStatisticCounterChanged;

    // ---- Reply parsers (called by Process with ReplyData()) ----

    bool Process_RDUNIQUEID(); // 0, 11, 21
    bool Process_RDPRIMARYVARIABLE(); // 1
    bool Process_RDCURRENTPERCENTOFRANGE(); // 2
    bool Process_RDCURRANDFOURDVAR(); // 3
    bool Process_WRPOLLADDR(); // 6
    bool Process_READLOOPCONFIGURATION(); // 7
    bool Process_READDYNAMICVARIABLECLASSIFICATIONS(); // 8
    bool Process_READDEVICEVARIABLESWITHSTATUS(); // 9
    bool Process_RDMESSAGE(); // 12, 17
    bool Process_RDTAGDESCDATE(); // 13, 18
    bool Process_RDPVSENSORINFO(); // 14
    virtual bool Process_RDPVOUTPUTINFO(); // 15
    bool Process_RDFINALLASSNUM(); // 16, 19
    bool Process_READLONGTAG(); // 20, 22
    bool Process_RDTRANSVARS(); // 33
    bool Process_WRDAMPINGVALUE(); // 34
    bool Process_WRPVRANGEVALUE(); // 35
    bool Process_NODATA(); // 36, 37, 42, 43
    bool Process_RESETCONFIGCHANGEDFLAG(); // 38
    bool Process_EEPROMCONTROL(); // 39
    bool Process_ENTEREXITFIXCURRENTMODE(); // 40
    bool Process_WRPRIMARYVARIABLEUNITS(); // 44
    bool Process_TRIMDAC(); // 45, 46
    bool Process_RDADDITIONALTRANSMITTERSTATUS(); // 48
    bool Process_WRPVSENSORSERIALNUMBER(); // 49
    bool Process_RDDYNAMICVARASSIGN(); // 50, 51
    bool Process_WRTRANSMITTERVARUNITS(); // 53
    virtual bool Process_RDTRANSMITTERVARINFO(); // 54
    bool Process_WRNUMBEROFRESPONSEPREAMBLES(); // 59

protected:
    // The parsers of the commands a descendant adds, for a reply the generic table does not hold. An
    // override asks the inherited one first and handles the command only when that answer is not final.
    virtual TOwnReply ProcessOwnReply() { return TOwnReply::NotHandled; }
    // Notes what a reply without an error gave (HeldFromDevice) and raises OnChange(this, low byte of the
    // received command); every parser calls it once after storing.
    virtual void DoChange();

    // The common frame of a parser: a reply shorter than MinSize data bytes is refused (false) with nothing
    // stored; otherwise Store reads the data bytes and DoChange is raised once.
    template <typename StoreFn> bool TakeReply(int MinSize, StoreFn&& Store)
    {
        if (FInboundData.size() < MinSize) {
            FReplyTooShort = true;
            return false;
        }
        Store(FInboundData);
        DoChange();
        return true;
    }
    // Called by a parser that accepted a reply above its minimum: the bytes short of the command's full
    // layout (FullSize data bytes) were read as zeros, which the network logs as a warning.
    void NoteReplyLayout(int FullSize)
    {
        FShortReplyMissingBytes = std::max(0, FullSize - static_cast<int>(FInboundData.size()));
    }
    // An acknowledgement whose data bytes carry nothing to store.
    bool TakeReply(int MinSize)
    {
        return TakeReply(MinSize, [](const QByteArray&) {});
    }
    // Data[Offset], or 0 where that byte did not arrive.
    static uint8_t ByteAt(const QByteArray& Data, int Offset)
    {
        return Offset >= 0 && Offset < Data.size() ? static_cast<uint8_t>(Data[Offset]) : 0;
    }
    // Three big-endian bytes from Data[Offset]; a byte that did not arrive counts as 0.
    static uint32_t U24At(const QByteArray& Data, int Offset)
    {
        return static_cast<uint32_t>(ByteAt(Data, Offset)) << 16 | static_cast<uint32_t>(ByteAt(Data, Offset + 1)) << 8
            | ByteAt(Data, Offset + 2);
    }

    virtual void DoOutgoingFrameAssembled();
    virtual void DoStatisticCounterChanged();
    virtual TCustomDevSlotItemsHolder* CreateSlotItemsHolder();
    // Makes FMeasBlock (here a THART_GenericMeasBlock).
    virtual void AllocMeasBlock();
    // Makes FAdditionalTransmitterStatus: below revision 7 a TAdditionalTransmitterStatusAndError, from 7
    // on a TAdditionalDevStatusAndErrorHV7.
    virtual void AllocAdditionalTransmitterStatusHolder(uint32_t HARTRev);
    // Steps a descendant adds inside the detection batch after the control step; none here.
    virtual void AddToExtCmdsToReadCmd000AndDevIDInfos() { }

    // Builds a long request to the device's long address, after the request guard: false (and the
    // outgoing buffer untouched) when the guard fails or the request would not fit in 255 bytes. A
    // command above 253 goes out as command 31 on HART 7 devices.
    bool BuildLongFrame(uint16_t Cmd, const QByteArray& Data = {});
    // Builds a short request to a polling address (no guard); the identity takes the address as its
    // polling address when it may, and the reply is checked against the address asked.
    bool BuildShortFrame(uint8_t Saddress, uint8_t Cmd, const QByteArray& Data = {});
    // Appends a request step, a control step and a separator step.
    int AddQueryStep(std::function<bool()> QueryFnc) { return AddBatchItem(std::move(QueryFnc)); }
    int AddControlStep(std::function<uint8_t()> ControlFnc) { return AddBatchItem({}, {}, std::move(ControlFnc)); }
    int AddSeparatorStep(std::function<uint8_t()> SeparatorFnc)
    {
        return AddBatchItem({}, {}, {}, std::move(SeparatorFnc));
    }
    // Sets the device's long address from the five bytes.
    void SetLaddress(const THART_Laddress& Address) { FLaddress = Address; }
    // Stores the reply's measured values in the block inside one update (NaN -> 0 with the flag cleared).
    void StoreDynamicVariable(int Index, bool Present, uint8_t UnitCode, const QByteArray& Data, int ValueAt);

    bool FDevIDPossibleZero = false;
    TOwnedObject<TDeviceIdentData> FDeviceIdentificationData;
    uint8_t FRequestedByteCntAtRdDevVarWStatus = 0;
    uint8_t FRequestedByteCntAtCmd33 = 0;
    THART_ResponsesCode_ErrorStatus FHART_ErrorStatus;
    uint8_t FLastRDWRIndex = 0;
    uint8_t FLastRDWRNewIndex = 0;
    uint8_t FLoopCurrentMode = 0;
    THART_Laddress FLaddress;
    uint8_t FIndex = 0;
    TOwnedObject<TDeviceComStatisticDataHolder> FDevComStatDataHolder;
    QString FHARTErrorStr;
    bool FLastFrameCRCError = false;
    uint8_t FDevNeedMinPreamblesNum = 0;
    uint8_t FDevRevisionLevel = 0;
    uint8_t FDevSWRevisionLevel = 0;
    uint8_t FDevHWRevLevelOfElectronics = 0;
    uint8_t FDevPhysicalSignalingCode = 0;
    uint8_t FDevFlags = 0;
    uint8_t FDevMinPreamblesNumFromSlave = 0;
    uint8_t FDevMaxVariablesNum = 0;
    uint16_t FDevConfigurationChangedCounter = 0;
    uint8_t FDevExtendedFieldDeviceStatus = 0;
    uint8_t FDevProfileCode = 0;
    TComponent* FOwner = nullptr;
    TComError ComError = TComError::cerr_OK;

    // Frame state.
    QByteArray FOutgoingFrame;
    QByteArray FInboundFrame;
    QByteArray FInboundData;
    bool FPrimary = true;
    bool FBurstMode = false;
    uint8_t FPreamableCount = HARTDefaultPreambleCount;
    bool FLongFrameReceived = false;
    uint16_t FCmdReceived = 0;
    uint16_t FCmdTransmitted = 0;
    uint8_t FByteCountReceived = 0;
    bool FExtendedCommandMode = false;
    int FShortReplyMissingBytes = 0;
    bool FReplyTooShort = false;
    bool FReplyCodesArrived = false;
    bool FRequestAnswered = false;
    THART_FRAMERROR FFerror = THART_FRAMERROR::hferr_NONE;
    // The polling address the last short request went to; short replies are checked against it.
    uint8_t FPolledShortAddress = 0;

    THART_RdPVSensorInfo FSensorInfo;
    THART_RdPVOutputInfo FOutputInfo;
    THART_RdWrPVRangeValue FPVRangeValue;
    float FFixedCurrentModeValue = 0;
    // The value the last command 40 request asked for.
    float FFixedCurrentModeRequested = 0;
    bool FFixedCurrentModeOff = true;
    TOwnedObject<TBaseStatusAndErrorHolder> FAdditionalTransmitterStatus;
    THART_RdDynamicVariableClassifications FDynamicVariableClassifications;
    THART_RdDynamicVariableAssigments FDynamicVariableAssigments;
    uint8_t FDynamicVariableAssigmentsByteNum = 0;
    THART_RdTransmitterVarInfo FTransmitterVarInfo;
    float FDamping = 0;
    TOwnedObject<THART_GenericMeasBlock> FMeasBlock;
    TOwnedObject<TCustomDevSlotItemsHolder> FDevSlotItemsHolder;
    TBatchList FBatchList;
    bool FDisableAbortBatchListProcess = false;
    bool FReadCmd000SuccessfullOk = false;
    bool FEnabledReadDevIDInfosAtDetect = true;
    uint8_t FReadCmd000Batch_StartIndex = 0;
    uint8_t FReadCmd000Batch_EndIndex = 0;
    uint8_t FReadCmd000Batch_AktIndex = 0;
    bool FReadCmd000TagDateRdSuccessfull = false;
    bool FReadCmd000MsgRdSuccessfull = false;
    TReplyChanges FHeldFromDevice;

private:
    // Takes the analysed frame's header fields and texts into the engine's frame state.
    void TakeAnalysis(const THARTReplyAnalysis& Analysis);
    // Calls the parser of the received command; cerr_UNKOWNCMD when there is none.
    TComError Dispatch();
    void StoreOutgoing(const THARTEncodedRequest& Encoded);
    // The part of a command 0 reply laid out alike in every HART revision: preambles, revisions, signalling,
    // flags and device ID (bytes 3 and 5 to 11).
    void FillCommand0Common(const QByteArray& Data);
    void FillCommand0Hart7(const QByteArray& Data);
    void FillCommand0Older(const QByteArray& Data);
    // TakeReply for the measurement replies (commands 1 to 3): Store fills the measurement block inside
    // one update bracket, after marking it valid.
    bool TakeMeasurementReply(int MinSize, const std::function<void(const QByteArray&)>& Store);
};
