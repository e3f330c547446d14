/*
 * Builds request frames for one HART device and turns its replies into held values and an outcome.
 * BuildLongFrame or BuildShortFrame encodes a request and StoreOutgoing records it as unanswered;
 * Process then analyses the received bytes, checks them against the command sent and lets Dispatch
 * pass good data to a parser. ComError, the frame error and the response codes keep the result,
 * and LastRequestSeen sums them up. The identity object and the long address describe the same
 * device, and SetDeviceIDData sets them together. The communication counters live in a holder of
 * their own.
 */
#include "hart/THART_Generic.h"

#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"
#include "hart/TDevSlotItemsHolder.h"
#include "hart/TDeviceComStatisticDataHolder.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/Clock.h"

namespace {

// The first revision whose long address carries a 16-bit device type and whose command 48 holder has
// the HART 7 layout.
constexpr uint32_t Hart7 = 7;

} // namespace

// The base gets a null owner and AOwner is just remembered in FOwner, so AOwner does not hold the
// engine as one of its components. Whoever holds the engine must free it, as THARTDeviceObject
// does through its TOwnedObject member.
THART_Generic::THART_Generic(TComponent* AOwner)
    : TComponent(nullptr)
    , FOwner(AOwner)
{
    FDeviceIdentificationData.reset(new TDeviceIdentData(nullptr));
    // Both automatic name completions are off; SetDeviceIDData looks the names up itself and
    // writes them after the IDs.
    FDeviceIdentificationData->SetFactoryNameAutoComplementByFactoryID(false);
    FDeviceIdentificationData->SetDeviceTypeNameAutoComplementByDeviceTypeID(false);
    // AfterConstruction allocates the status holder for the same revision 5, so the two agree
    // until an identity arrives.
    FDeviceIdentificationData->SetDeviceHARTRev(5);
    FDevComStatDataHolder.reset(NewObject<TDeviceComStatisticDataHolder>(this));
}

// The explicit order lets the batches go first, while the measurement block, the identity and the
// counters still exist.
THART_Generic::~THART_Generic()
{
    Destroying();
    FBatchList.clear();
    FMeasBlock.reset();
    FDeviceIdentificationData.reset();
    FAdditionalTransmitterStatus.reset();
    FDevSlotItemsHolder.reset();
    FDevComStatDataHolder.reset();
}

void THART_Generic::AfterConstruction()
{
    AllocMeasBlock();
    AllocAdditionalTransmitterStatusHolder(5);
    FDevSlotItemsHolder.reset(CreateSlotItemsHolder());
    FEnabledReadDevIDInfosAtDetect = true;
    Init();
}

// Puts request state and user texts back to their defaults. OnChange is cleared too, so a handler
// has to be set after this call; OnOutgoingFrameAssembled, OnStatisticCounterChanged and the
// counters are left alone. The IDs stay in the identity object, but the long address is emptied,
// and BuildLongFrame then refuses until an ID is set again, unless FDevIDPossibleZero is true.
void THART_Generic::Init()
{
    OnChange = nullptr;
    FIndex = 0;
    FOutgoingFrame.clear();
    FInboundFrame.clear();
    FInboundData.clear();
    FLaddress = {};
    FHARTErrorStr.clear();
    FLastFrameCRCError = false;
    FPreamableCount = HARTDefaultPreambleCount;
    FPrimary = true;
    FDeviceIdentificationData->SetDate(Now());
    FDeviceIdentificationData->SetTag({});
    FDeviceIdentificationData->SetDescriptor({});
    FDeviceIdentificationData->SetMessages({});
    FDeviceIdentificationData->SetShortAddress(0);
    FPolledShortAddress = 0;
    FLoopCurrentMode = 0;
}

void THART_Generic::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_GenericMeasBlock());
}

// Revisions 5 and 6 give TAdditionalTransmitterStatusAndError, 7 and above
// TAdditionalDevStatusAndErrorHV7. A holder already present is replaced and its contents are lost.
void THART_Generic::AllocAdditionalTransmitterStatusHolder(uint32_t HARTRev)
{
    if (HARTRev >= Hart7)
        FAdditionalTransmitterStatus.reset(NewObject<TAdditionalDevStatusAndErrorHV7>(nullptr));
    else
        FAdditionalTransmitterStatus.reset(NewObject<TAdditionalTransmitterStatusAndError>(nullptr));
}

TCustomDevSlotItemsHolder* THART_Generic::CreateSlotItemsHolder()
{
    return new TDevSlotItemsHolder(nullptr);
}

// OnChange is raised whatever the codes say, but values are noted as held from the device just
// when both codes are 0; a warning such as 8 is enough to skip the noting.
void THART_Generic::DoChange()
{
    // Before the windows hear of it: what they refresh now is the device's.
    if (FHART_ErrorStatus.Com_Error == 0 && FHART_ErrorStatus.ResponsesCMD == 0)
        NoteHeldFromDevice(ReplyChanges());
    // The event carries one byte, so a 16-bit command loses its high byte: 0x0203 arrives as 0x03.
    CallEvent(OnChange, this, static_cast<uint8_t>(FCmdReceived & 0xFF));
}

void THART_Generic::DoOutgoingFrameAssembled()
{
    CallEvent(OnOutgoingFrameAssembled, this, FOutgoingFrame);
}

void THART_Generic::DoStatisticCounterChanged()
{
    CallEvent(OnStatisticCounterChanged, this);
}

// ---- Identity ----

uint32_t THART_Generic::HARTRevision() const
{
    return static_cast<uint32_t>(FDeviceIdentificationData->GetDeviceHARTRev());
}

void THART_Generic::GetDeviceIDData(TDevice& Device) const
{
    const TDeviceIdentData& id = *FDeviceIdentificationData;
    Device.Saddress = id.GetShortAddress();
    Device.DevID = id.GetDevID();
    Device.DevFactID = id.GetFactoryID();
    Device.DevTypeID = id.GetTypeID();
    Device.DevHARTType = static_cast<uint32_t>(id.GetDeviceHARTRev());
    Device.DevSWRev = FDevSWRevisionLevel;
}

// One identity goes to three places that must agree: the identity object, the class of the status
// holder and the address bytes of long frames. Changing one alone would let the frames address a
// device other than the one described.
void THART_Generic::SetDeviceIDData(const TDevice& Device)
{
    TDeviceIdentData& id = *FDeviceIdentificationData;
    id.SetDeviceHARTRev(static_cast<int32_t>(Device.DevHARTType));
    id.SetShortAddress(Device.Saddress);
    id.SetDevID(Device.DevID);
    id.SetFactoryID(Device.DevFactID);
    id.SetTypeID(Device.DevTypeID);
    id.SetFactoryName(GetManufacturerName(Device.DevFactID, Device.DevTypeID));
    id.SetTypeName(GetDeviceTypeName(Device.DevTypeID, Device.DevFactID));
    UpdateStatusHolderClass(Device.DevHARTType);
    // From revision 7 the first two address bytes are the 16-bit type, high byte first: type
    // 0x1A2B gives 0x1A and 0x2B. Below 7 they are the low bytes of factory ID and type: factory
    // 0x12 and type 0x34 give 0x12 and 0x34.
    if (Device.DevHARTType >= Hart7) {
        FLaddress.LAddressBytes[0] = static_cast<uint8_t>(Device.DevTypeID >> 8);
        FLaddress.LAddressBytes[1] = static_cast<uint8_t>(Device.DevTypeID);
    } else {
        FLaddress.LAddressBytes[0] = static_cast<uint8_t>(Device.DevFactID);
        FLaddress.LAddressBytes[1] = static_cast<uint8_t>(Device.DevTypeID);
    }
    FLaddress.SetDeviceID(Device.DevID);
    // The low six bits give 0 to 63, the value Process hands to the reply analysis; 0x45 becomes
    // 0x05.
    FPolledShortAddress = Device.Saddress & 0x3F;
}

// Null returns false with nothing changed. The long address is not copied, so long frames keep the
// address they had.
bool THART_Generic::CopyUniqueIDDataFromOther(const THART_Generic* Other)
{
    if (!Other)
        return false;
    TDeviceIdentData& id = *FDeviceIdentificationData;
    // These two settings belong to this object: saved before Assign and written back after it,
    // they hold whatever Assign copies.
    const uint8_t maxShortAddress = id.GetMaxPossibleDevShortAddress();
    const bool serialFollowsDevID = id.GetDevSerialNumberEQDevID();
    id.Assign(Other->FDeviceIdentificationData.get());
    id.SetMaxPossibleDevShortAddress(maxShortAddress);
    id.SetDevSerialNumberEQDevID(serialFollowsDevID);
    FDevNeedMinPreamblesNum = Other->FDevNeedMinPreamblesNum;
    FDevRevisionLevel = Other->FDevRevisionLevel;
    FDevSWRevisionLevel = Other->FDevSWRevisionLevel;
    FDevHWRevLevelOfElectronics = Other->FDevHWRevLevelOfElectronics;
    FDevPhysicalSignalingCode = Other->FDevPhysicalSignalingCode;
    FDevFlags = Other->FDevFlags;
    FDevMinPreamblesNumFromSlave = Other->FDevMinPreamblesNumFromSlave;
    FDevMaxVariablesNum = Other->FDevMaxVariablesNum;
    FDevConfigurationChangedCounter = Other->FDevConfigurationChangedCounter;
    FDevExtendedFieldDeviceStatus = Other->FDevExtendedFieldDeviceStatus;
    FDevProfileCode = Other->FDevProfileCode;
    // Runs after Assign, because HARTRevision reads the revision just copied.
    UpdateStatusHolderClass(HARTRevision());
    return true;
}

// Keeps the holder and its contents while its class suits the revision. Going from 5 to 6 keeps
// it; going from 5 to 7 makes a new one, and pointers to the old holder must not be used
// afterwards. An absent holder fails the cast, so one is allocated.
void THART_Generic::UpdateStatusHolderClass(uint32_t HARTRev)
{
    TBaseStatusAndErrorHolder* holder = FAdditionalTransmitterStatus.get();
    const bool fits = HARTRev >= Hart7 ? dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(holder) != nullptr
                                       : dynamic_cast<TAdditionalTransmitterStatusAndError*>(holder) != nullptr;
    if (fits)
        return;
    FAdditionalTransmitterStatus.reset();
    AllocAdditionalTransmitterStatusHolder(HARTRev);
}

// An ID of 0 counts as not yet identified unless FDevIDPossibleZero allows it. BuildLongFrame
// depends on this test.
bool THART_Generic::IsDeviceIDValid() const
{
    return FDevIDPossibleZero || FLaddress.DeviceID() != 0;
}

QString THART_Generic::GetTag() const
{
    return FDeviceIdentificationData->GetTag();
}
void THART_Generic::SetTag(const QString& Value)
{
    FDeviceIdentificationData->SetTag(Value);
}
QString THART_Generic::GetDescriptor() const
{
    return FDeviceIdentificationData->GetDescriptor();
}
void THART_Generic::SetDescriptor(const QString& Value)
{
    FDeviceIdentificationData->SetDescriptor(Value);
}
TDateTime THART_Generic::GetDate() const
{
    return FDeviceIdentificationData->GetDate();
}
void THART_Generic::SetDate(TDateTime Value)
{
    FDeviceIdentificationData->SetDate(Value);
}
QString THART_Generic::GetMessage() const
{
    return FDeviceIdentificationData->GetMessages();
}
void THART_Generic::SetMessage(const QString& Value)
{
    FDeviceIdentificationData->SetMessages(Value);
}
uint32_t THART_Generic::GetFinalAssNumber() const
{
    return FDeviceIdentificationData->GetFinalAssemblyNumber();
}
void THART_Generic::SetFinalAssNumber(uint32_t Value)
{
    FDeviceIdentificationData->SetFinalAssemblyNumber(Value);
}

void THART_Generic::SetReceivedTransmittedCmdNum(uint16_t CmdReceived, uint16_t CmdTransmitted)
{
    FCmdReceived = CmdReceived;
    FCmdTransmitted = CmdTransmitted;
}

// ---- Frames ----

void THART_Generic::SetPreamableCount(uint8_t Value)
{
    // Caps the top only; 0 is stored as it is. EffectivePreambleCount later settles the count for
    // a frame from this value and the device's own minimum.
    FPreamableCount = std::min(Value, HARTMaxPreambleCount);
}

// Opens a new exchange. The command number comes from the encoder's result, since Process checks
// the reply against it. FRequestAnswered goes false before the event, so LastRequestSeen answers
// Silent until Process runs, although ComError still holds the previous result.
void THART_Generic::StoreOutgoing(const THARTEncodedRequest& Encoded)
{
    FOutgoingFrame = Encoded.Frame;
    FCmdTransmitted = Encoded.CmdTransmitted;
    FExtendedCommandMode = Encoded.ExtendedCommandMode;
    FFerror = THART_FRAMERROR::hferr_NONE;
    FRequestAnswered = false;
    DoOutgoingFrameAssembled();
}

// Returns false when the device has no valid ID or the encoder rejects the request; the earlier
// frame and its state then stay as they were and no event is raised.
bool THART_Generic::BuildLongFrame(uint16_t Cmd, const QByteArray& Data)
{
    if (!IsDeviceIDValid())
        return false;
    THARTRequest request;
    request.LongFrame = true;
    request.LongAddress = FLaddress;
    request.Primary = FPrimary;
    request.Command = Cmd;
    request.HARTRevision = HARTRevision();
    request.Data = Data;
    request.Preambles = EffectivePreambleCount(FPreamableCount, FDevNeedMinPreamblesNum);
    const THARTEncodedRequest encoded = EncodeHARTRequest(request);
    if (!encoded.Ok())
        return false;
    StoreOutgoing(encoded);
    return true;
}

// Needs no device ID, since the polling address selects the device, so a device not yet identified
// can be asked.
bool THART_Generic::BuildShortFrame(uint8_t Saddress, uint8_t Cmd, const QByteArray& Data)
{
    THARTRequest request;
    request.PollingAddress = Saddress;
    request.Primary = FPrimary;
    request.Command = Cmd;
    request.HARTRevision = HARTRevision();
    request.Data = Data;
    request.Preambles = EffectivePreambleCount(FPreamableCount, FDevNeedMinPreamblesNum);
    const THARTEncodedRequest encoded = EncodeHARTRequest(request);
    if (!encoded.Ok())
        return false;
    // The address is taken over once encoding has succeeded, and before StoreOutgoing raises its
    // event, so a handler already sees the new one.
    FDeviceIdentificationData->SetShortAddress(Saddress);
    FPolledShortAddress = Saddress & 0x3F;
    StoreOutgoing(encoded);
    return true;
}

// ---- Replies ----

void THART_Generic::TakeAnalysis(const THARTReplyAnalysis& Analysis)
{
    FFerror = Analysis.FrameError;
    FShortReplyMissingBytes = 0;
    FReplyTooShort = false;
    FInboundFrame = Analysis.Inbound;
    // Emptied here and filled again in Process after the check has passed, so a failed reply
    // leaves no old data behind.
    FInboundData.clear();
    // Without an address in the reply both marks keep their last state. FPrimary also goes into
    // the next request built.
    if (Analysis.AddressTaken) {
        FPrimary = Analysis.Primary;
        FBurstMode = Analysis.BurstMode;
    }
    if (Analysis.HeaderTaken) {
        FCmdReceived = Analysis.CmdReceived;
        FByteCountReceived = Analysis.ByteCountReceived;
        FLongFrameReceived = Analysis.LongFrameReceived;
    } else {
        // Bytes without a header of their own (noise, a reply cut in its header) failed the request they came
        // for: what is made of the failure concerns that request, never the command of an earlier reply.
        FCmdReceived = FCmdTransmitted;
    }
    // When no checksum was tested, the mark keeps its earlier value.
    if (Analysis.ChecksumTested)
        FLastFrameCRCError = Analysis.CRCError;
    FHARTErrorStr = Analysis.ErrorMessage();
    FHART_ErrorStatus = Analysis.ResponseCodes();
    FReplyCodesArrived = Analysis.BodyCount > 0;
}

TComError THART_Generic::Process(const QByteArray& Buffer)
{
    ComError = TComError::cerr_OK;
    // Set before the bytes are judged: a damaged or empty buffer still counts as answered, and
    // Silent is left for requests that Process was not called for.
    FRequestAnswered = true;
    THARTReplyAnalysis analysis = AnalyzeHARTReply(Buffer, FPolledShortAddress, FLaddress);
    // Comes before the check, so command, codes and error text are stored for failed replies as
    // well.
    TakeAnalysis(analysis);
    ComError = CheckHARTReply(analysis, FCmdTransmitted);
    // Read a second time, so the value kept is the one the analysis holds after CheckHARTReply.
    FFerror = analysis.FrameError;
    if (ComError != TComError::cerr_OK)
        return ComError;
    FInboundData = analysis.Data();
    ComError = Dispatch();
    return ComError;
}

namespace {

// The warnings among the response codes (8, 14, 24 to 27, 30, 31, 96 to 127): the device carried the command
// out, with a remark such as "set to the nearest possible value". Every other code but 0 is an error: the
// command was not carried out.
bool IsWarningResponseCode(uint8_t Code)
{
    return Code == 8 || Code == 14 || (Code >= 24 && Code <= 27) || Code == 30 || Code == 31
        || (Code >= 96 && Code <= 127);
}

} // namespace

// The tests run from no answer through accepted and damaged to warned and refused. For an intact
// frame that failed the check, Com_Error 0 with response code 8 gives Warned; the same code with
// another Com_Error gives Refused.
TRequestSeen THART_Generic::LastRequestSeen() const
{
    if (!FRequestAnswered)
        return TRequestSeen::Silent;
    if (ComError == TComError::cerr_OK)
        return TRequestSeen::Accepted;
    // A slave error is a good frame whose data its parser could not take: what the device did is unknown.
    const bool intact = FFerror == THART_FRAMERROR::hferr_NONE && !FReplyTooShort
        && ComError != TComError::cerr_SLAVEERROR && FCmdReceived == FCmdTransmitted;
    if (!intact)
        return TRequestSeen::Damaged;
    // A warning is taken as no reply is (the batch fails on it), but the device carried the request out.
    if (FHART_ErrorStatus.Com_Error == 0 && IsWarningResponseCode(FHART_ErrorStatus.ResponsesCMD))
        return TRequestSeen::Warned;
    return TRequestSeen::Refused;
}

TComError THART_Generic::Dispatch()
{
    using Parser = bool (THART_Generic::*)();
    struct TParserRow {
        uint8_t Cmd;
        Parser Parse;
    };
    // Reading and writing the same data share a parser, as ReadMessage and WriteMessage do, so the
    // reply to a write is taken just as the reply to a read.
    static const TParserRow Parsers[] = {
        { HARTCmd::ReadUniqueIdentifier, &THART_Generic::Process_RDUNIQUEID },
        { HARTCmd::ReadPrimaryVariable, &THART_Generic::Process_RDPRIMARYVARIABLE },
        { HARTCmd::ReadLoopCurrentAndPercentOfRange, &THART_Generic::Process_RDCURRENTPERCENTOFRANGE },
        { HARTCmd::ReadDynamicVariablesAndLoopCurrent, &THART_Generic::Process_RDCURRANDFOURDVAR },
        { HARTCmd::WritePollingAddress, &THART_Generic::Process_WRPOLLADDR },
        { HARTCmd::ReadLoopConfiguration, &THART_Generic::Process_READLOOPCONFIGURATION },
        { HARTCmd::ReadDynamicVariableClassifications, &THART_Generic::Process_READDYNAMICVARIABLECLASSIFICATIONS },
        { HARTCmd::ReadDeviceVariablesWithStatus, &THART_Generic::Process_READDEVICEVARIABLESWITHSTATUS },
        { HARTCmd::ReadUniqueIdentifierByTag, &THART_Generic::Process_RDUNIQUEID },
        { HARTCmd::ReadMessage, &THART_Generic::Process_RDMESSAGE },
        { HARTCmd::ReadTagDescriptorDate, &THART_Generic::Process_RDTAGDESCDATE },
        { HARTCmd::ReadPVSensorInformation, &THART_Generic::Process_RDPVSENSORINFO },
        { HARTCmd::ReadDeviceInformation, &THART_Generic::Process_RDPVOUTPUTINFO },
        { HARTCmd::ReadFinalAssemblyNumber, &THART_Generic::Process_RDFINALLASSNUM },
        { HARTCmd::WriteMessage, &THART_Generic::Process_RDMESSAGE },
        { HARTCmd::WriteTagDescriptorDate, &THART_Generic::Process_RDTAGDESCDATE },
        { HARTCmd::WriteFinalAssemblyNumber, &THART_Generic::Process_RDFINALLASSNUM },
        { HARTCmd::ReadLongTag, &THART_Generic::Process_READLONGTAG },
        { HARTCmd::ReadUniqueIdentifierByLongTag, &THART_Generic::Process_RDUNIQUEID },
        { HARTCmd::WriteLongTag, &THART_Generic::Process_READLONGTAG },
        { HARTCmd::ReadDeviceVariables, &THART_Generic::Process_RDTRANSVARS },
        { HARTCmd::WriteDampingValue, &THART_Generic::Process_WRDAMPINGVALUE },
        { HARTCmd::WriteRangeValues, &THART_Generic::Process_WRPVRANGEVALUE },
        { HARTCmd::SetUpperRangeValue, &THART_Generic::Process_NODATA },
        { HARTCmd::SetLowerRangeValue, &THART_Generic::Process_NODATA },
        { HARTCmd::ResetConfigurationChangedFlag, &THART_Generic::Process_RESETCONFIGCHANGEDFLAG },
        { HARTCmd::EEPROMControl, &THART_Generic::Process_EEPROMCONTROL },
        { HARTCmd::EnterExitFixedCurrentMode, &THART_Generic::Process_ENTEREXITFIXCURRENTMODE },
        { HARTCmd::PerformDeviceReset, &THART_Generic::Process_NODATA },
        { HARTCmd::SetPrimaryVariableZero, &THART_Generic::Process_NODATA },
        { HARTCmd::WritePrimaryVariableUnits, &THART_Generic::Process_WRPRIMARYVARIABLEUNITS },
        { HARTCmd::TrimLoopCurrentZero, &THART_Generic::Process_TRIMDAC },
        { HARTCmd::TrimLoopCurrentGain, &THART_Generic::Process_TRIMDAC },
        { HARTCmd::ReadAdditionalDeviceStatus, &THART_Generic::Process_RDADDITIONALTRANSMITTERSTATUS },
        { HARTCmd::WritePVSensorSerialNumber, &THART_Generic::Process_WRPVSENSORSERIALNUMBER },
        { HARTCmd::ReadDynamicVariableAssignments, &THART_Generic::Process_RDDYNAMICVARASSIGN },
        { HARTCmd::WriteDynamicVariableAssignments, &THART_Generic::Process_RDDYNAMICVARASSIGN },
        { HARTCmd::WriteDeviceVariableUnits, &THART_Generic::Process_WRTRANSMITTERVARUNITS },
        { HARTCmd::ReadDeviceVariableInformation, &THART_Generic::Process_RDTRANSMITTERVARINFO },
        { HARTCmd::WriteNumberOfResponsePreambles, &THART_Generic::Process_WRNUMBEROFRESPONSEPREAMBLES },
    };
    for (const TParserRow& row : Parsers) {
        // A row holds one byte and is compared with the whole number: 0x0203 does not match a row
        // for 0x03, and commands above 255 go to ProcessOwnReply. Once a row matches, its parser
        // settles the reply; a false result does not fall through to ProcessOwnReply.
        if (row.Cmd == FCmdReceived)
            return ReplyOutcome(TookOrSlaveError((this->*row.Parse)()));
    }
    return ReplyOutcome(ProcessOwnReply());
}

// Refused and NotHandled both end as cerr_UNKOWNCMD, so ComError alone does not tell them apart.
TComError THART_Generic::ReplyOutcome(TOwnReply Reply)
{
    switch (Reply) {
    case TOwnReply::Taken:
        return TComError::cerr_OK;
    case TOwnReply::SlaveError:
        return TComError::cerr_SLAVEERROR;
    case TOwnReply::Refused:
    case TOwnReply::NotHandled:
        break;
    }
    return TComError::cerr_UNKOWNCMD;
}

// ---- Statistics ----

void THART_Generic::IncTxCount()
{
    FDevComStatDataHolder->SetTxCount(FDevComStatDataHolder->TxCount() + 1);
    DoStatisticCounterChanged();
}

void THART_Generic::IncRxCount()
{
    FDevComStatDataHolder->SetRxCount(FDevComStatDataHolder->RxCount() + 1);
    DoStatisticCounterChanged();
}

// The new total is in the holder before the event, so a handler reads the raised value. An n of 0
// still raises the event.
void THART_Generic::AddLostRxCount(uint64_t n)
{
    FDevComStatDataHolder->SetLostRxCount(FDevComStatDataHolder->LostRxCount() + n);
    DoStatisticCounterChanged();
}

void THART_Generic::AddWrongCRCErrorRxCount(uint64_t n)
{
    FDevComStatDataHolder->SetWrongCRCErrorRxCount(FDevComStatDataHolder->WrongCRCErrorRxCount() + n);
    DoStatisticCounterChanged();
}

void THART_Generic::IncDevBusyCount(uint64_t n)
{
    FDevComStatDataHolder->SetBusyDevCount(FDevComStatDataHolder->BusyDevCount() + n);
    DoStatisticCounterChanged();
}

// Leaves the lost, checksum and busy counts alone. The event follows EndUpdate, when both counts
// are already 0.
void THART_Generic::ClearTxRxCounter()
{
    FDevComStatDataHolder->BeginUpdate();
    FDevComStatDataHolder->SetTxCount(0);
    FDevComStatDataHolder->SetRxCount(0);
    FDevComStatDataHolder->EndUpdate();
    DoStatisticCounterChanged();
}

// The busy count is cleared here too, besides the two in the name.
void THART_Generic::ClearLostRxCountAndWroncCRCErrorRxCount()
{
    FDevComStatDataHolder->BeginUpdate();
    FDevComStatDataHolder->SetLostRxCount(0);
    FDevComStatDataHolder->SetWrongCRCErrorRxCount(0);
    FDevComStatDataHolder->SetBusyDevCount(0);
    FDevComStatDataHolder->EndUpdate();
    DoStatisticCounterChanged();
}

// The holder decides which counters this covers; the event is raised once, after it has finished.
void THART_Generic::ClearAllCountersValues()
{
    FDevComStatDataHolder->ClearAllCountersValues();
    DoStatisticCounterChanged();
}

uint64_t THART_Generic::GetTxCount() const
{
    return FDevComStatDataHolder->TxCount();
}
uint64_t THART_Generic::GetRxCount() const
{
    return FDevComStatDataHolder->RxCount();
}
uint64_t THART_Generic::GetLostRxCount() const
{
    return FDevComStatDataHolder->LostRxCount();
}
uint64_t THART_Generic::GetWrongCRCErrorRxCount() const
{
    return FDevComStatDataHolder->WrongCRCErrorRxCount();
}
uint64_t THART_Generic::GetBusyDevCount() const
{
    return FDevComStatDataHolder->BusyDevCount();
}
