// Request builders of the universal and common-practice commands. Each applies the request guard before
// it changes anything (the short-frame builders of commands 0, 11 and 21 excepted) and builds a whole
// frame; a refused request leaves the outgoing buffer and the engine's fields as they were.

#include "hart/TBaseStatusAndErrorHolder.h"
#include "hart/THART_Generic.h"
#include "platform/ByteStream.h"
#include "platform/TObject.h"

namespace {

// Text lengths are in characters. Packing turns 8, 16 and 32 characters into 6, 12 and 24 bytes,
// while the long tag travels unpacked as 32 bytes.
constexpr int TagLength = 8;
constexpr int DescriptorLength = 16;
constexpr int MessageLength = 32;
constexpr int LongTagLength = 32;
// Both slot limits guard the requested count, which the matching reply parser later uses to size
// the slot items.
constexpr uint8_t MaxCmd9Slots = 8;
constexpr uint8_t MaxCmd33Slots = 4;

// Pads with spaces before packing, so the data field has its full size even for short or empty
// text. The reply parsers trim those spaces again.
QByteArray PackedText(const QString& Text, int Length)
{
    return EncodePackedASCII(PadTextWithSpaces(Text, Length));
}

QByteArray LongTagBytes(const QString& Text)
{
    return PadTextWithZeros(Text, LongTagLength).toLatin1();
}

// Day, month and year minus 1900 of a date; 0, 0, 0 for a value that is not a date a byte can carry.
QByteArray DateBytes(TDateTime Date)
{
    // Three zero bytes stand for a date that cannot be sent. Read back through ReplyDate, they
    // become 1 January 1900.
    uint16_t year = 0, month = 0, day = 0;
    try {
        DecodeDate(Date, year, month, day);
    } catch (const EConvertError&) {
        return QByteArray(3, '\0');
    }
    // The year travels as one byte, so 1900 to 2155 is the whole range; 2024 is sent as 124, and
    // 2156 would wrap to 0 without this check.
    if (year < 1900 || year > 1900 + 255)
        return QByteArray(3, '\0');
    return TByteWriter()
        .U8(static_cast<uint8_t>(day))
        .U8(static_cast<uint8_t>(month))
        .U8(static_cast<uint8_t>(year - 1900))
        .Data();
}

} // namespace

// Starts a new identification, so the old long address and the three success flags are dropped
// before the frame is built. Process_RDUNIQUEID fills the address again and sets the first flag.
bool THART_Generic::RdUniqueID(uint8_t Saddress)
{
    FLaddress = {};
    FReadCmd000SuccessfullOk = false;
    FReadCmd000TagDateRdSuccessfull = false;
    FReadCmd000MsgRdSuccessfull = false;
    return BuildShortFrame(Saddress, HARTCmd::ReadUniqueIdentifier);
}

bool THART_Generic::RdPrimaryVariable()
{
    return BuildLongFrame(HARTCmd::ReadPrimaryVariable);
}

bool THART_Generic::RdCurrentPercentOfRange()
{
    return BuildLongFrame(HARTCmd::ReadLoopCurrentAndPercentOfRange);
}

bool THART_Generic::RdCurrAndFourDVar()
{
    return BuildLongFrame(HARTCmd::ReadDynamicVariablesAndLoopCurrent);
}

// Sends the short address held in the identity record, so the caller sets it there first.
bool THART_Generic::WrPollAddr()
{
    // Checked here, ahead of the frame builder, because the loop current mode is changed before
    // the frame is built.
    if (!IsDeviceIDValid())
        return false;
    const uint8_t address = FDeviceIdentificationData->GetShortAddress();
    TByteWriter data;
    data.U8(address);
    if (IsHART7()) {
        // Address 0 keeps the loop current active (1), any other address fixes it (0). Address 5,
        // for example, sends the bytes 5 and 0.
        FLoopCurrentMode = address == 0 ? 1 : 0;
        data.U8(FLoopCurrentMode);
    }
    return BuildLongFrame(HARTCmd::WritePollingAddress, data.Data());
}

bool THART_Generic::ReadLoopConfiguration()
{
    return BuildLongFrame(HARTCmd::ReadLoopConfiguration);
}

bool THART_Generic::ReadDynamicVariableClassifications()
{
    return BuildLongFrame(HARTCmd::ReadDynamicVariableClassifications);
}

// Asks for 1 to 8 variables; codes beyond the first n are ignored.
bool THART_Generic::ReadDeviceVariablesWithStatus(uint8_t n, const QByteArray& Codes)
{
    if (n < 1 || n > MaxCmd9Slots || Codes.size() < n || !IsDeviceIDValid())
        return false;
    // Process_READDEVICEVARIABLESWITHSTATUS computes the expected reply size from this count, so
    // it has to match the request still awaiting its answer. That is why it changes only after all
    // checks.
    FRequestedByteCntAtRdDevVarWStatus = n;
    return BuildLongFrame(HARTCmd::ReadDeviceVariablesWithStatus, Codes.left(n));
}

// Goes out as a short frame because the device is being looked up by its tag and its long address
// need not be known yet. An empty tag is refused, as padding would turn it into eight spaces.
bool THART_Generic::RdUniqueIDWithTAG(const QString& Tag)
{
    if (Tag.isEmpty())
        return false;
    return BuildShortFrame(
        FDeviceIdentificationData->GetShortAddress(), HARTCmd::ReadUniqueIdentifierByTag, PackedText(Tag, TagLength));
}

bool THART_Generic::RdMessage()
{
    return BuildLongFrame(HARTCmd::ReadMessage);
}

bool THART_Generic::RdTagDescDate()
{
    return BuildLongFrame(HARTCmd::ReadTagDescriptorDate);
}

bool THART_Generic::RdPVSensorInfo()
{
    return BuildLongFrame(HARTCmd::ReadPVSensorInformation);
}

bool THART_Generic::RdPVOutputInfo()
{
    return BuildLongFrame(HARTCmd::ReadDeviceInformation);
}

bool THART_Generic::RdFinallAssNum()
{
    return BuildLongFrame(HARTCmd::ReadFinalAssemblyNumber);
}

bool THART_Generic::WrMessage()
{
    return BuildLongFrame(HARTCmd::WriteMessage, PackedText(FDeviceIdentificationData->GetMessages(), MessageLength));
}

// All three fields go out together, so changing one means the identity record must already hold
// the right values for the other two.
bool THART_Generic::WrTagDescDate()
{
    const TDeviceIdentData& id = *FDeviceIdentificationData;
    const QByteArray data = PackedText(id.GetTag(), TagLength) + PackedText(id.GetDescriptor(), DescriptorLength)
        + DateBytes(id.GetDate());
    return BuildLongFrame(HARTCmd::WriteTagDescriptorDate, data);
}

bool THART_Generic::WrFinallAssNum()
{
    return BuildLongFrame(HARTCmd::WriteFinalAssemblyNumber,
        TByteWriter().U24(FDeviceIdentificationData->GetFinalAssemblyNumber()).Data());
}

bool THART_Generic::ReadLongTag()
{
    return BuildLongFrame(HARTCmd::ReadLongTag);
}

bool THART_Generic::ReadUniqueIDWithLongTag(const QString& LongTag)
{
    if (LongTag.isEmpty())
        return false;
    // The long tag is sent as 32 zero-filled Latin-1 bytes, not packed like the short tag of
    // command 11.
    return BuildShortFrame(
        FDeviceIdentificationData->GetShortAddress(), HARTCmd::ReadUniqueIdentifierByLongTag, LongTagBytes(LongTag));
}

bool THART_Generic::WriteLongTag()
{
    return BuildLongFrame(HARTCmd::WriteLongTag, LongTagBytes(FDeviceIdentificationData->GetLongTag()));
}

bool THART_Generic::RDTransVars(uint8_t n, const QByteArray& Codes)
{
    if (n < 1 || n > MaxCmd33Slots || Codes.size() < n || !IsDeviceIDValid())
        return false;
    // Process_RDTRANSVARS sizes the slot items by this count, so a refused request must not alter
    // it.
    FRequestedByteCntAtCmd33 = n;
    return BuildLongFrame(HARTCmd::ReadDeviceVariables, Codes.left(n));
}

bool THART_Generic::WrDampingvalue()
{
    // Sends the engine's current damping, which replies to the output information and damping
    // commands also overwrite.
    return BuildLongFrame(HARTCmd::WriteDampingValue, TByteWriter().F32(FDamping).Data());
}

bool THART_Generic::WrPVRangeValue()
{
    TByteWriter data;
    // Unit code, upper, then lower: the order in which Process_WRPVRANGEVALUE reads the answer.
    data.U8(FPVRangeValue.RangeUnitCode).F32(FPVRangeValue.Upper).F32(FPVRangeValue.Lower);
    return BuildLongFrame(HARTCmd::WriteRangeValues, data.Data());
}

bool THART_Generic::SetupUpperRangeValue()
{
    return BuildLongFrame(HARTCmd::SetUpperRangeValue);
}

bool THART_Generic::SetupLowerRangeValue()
{
    return BuildLongFrame(HARTCmd::SetLowerRangeValue);
}

// HART 7 expects the change counter as two data bytes; for older devices the request has no data
// and Counter is ignored.
bool THART_Generic::ResetConfigChangedFlag(uint16_t Counter)
{
    return BuildLongFrame(
        HARTCmd::ResetConfigurationChangedFlag, IsHART7() ? TByteWriter().U16(Counter).Data() : QByteArray());
}

bool THART_Generic::EEPROM_Control(uint8_t Code)
{
    return BuildLongFrame(HARTCmd::EEPROMControl, TByteWriter().U8(Code).Data());
}

bool THART_Generic::EnterExitFixCurrentMode(float Value)
{
    if (!IsDeviceIDValid())
        return false;
    FFixedCurrentModeValue = Value;
    // The request is kept apart from the value because the reply overwrites the latter;
    // Process_ENTEREXITFIXCURRENTMODE needs both to tell whether the mode is off.
    FFixedCurrentModeRequested = Value;
    return BuildLongFrame(HARTCmd::EnterExitFixedCurrentMode, TByteWriter().F32(Value).Data());
}

bool THART_Generic::PerformMasterReset()
{
    return BuildLongFrame(HARTCmd::PerformDeviceReset);
}

bool THART_Generic::SetPrimaryVariableZero()
{
    return BuildLongFrame(HARTCmd::SetPrimaryVariableZero);
}

bool THART_Generic::WrPrimaryVariableUnits(uint8_t Code)
{
    return BuildLongFrame(HARTCmd::WritePrimaryVariableUnits, TByteWriter().U8(Code).Data());
}

bool THART_Generic::TrimDACZero(float mA)
{
    return BuildLongFrame(HARTCmd::TrimLoopCurrentZero, TByteWriter().F32(mA).Data());
}

bool THART_Generic::TrimDACGain(float mA)
{
    return BuildLongFrame(HARTCmd::TrimLoopCurrentGain, TByteWriter().F32(mA).Data());
}

bool THART_Generic::ReadAdditionalTransmitteStatus(uint8_t n)
{
    QByteArray data;
    // The request carries the first n status bytes as the holder has them now. With n = 0 or no
    // holder, it goes out without data.
    for (int i = 0; i < n && FAdditionalTransmitterStatus; ++i)
        data.append(static_cast<char>(FAdditionalTransmitterStatus->GetByteValue(i)));
    return BuildLongFrame(HARTCmd::ReadAdditionalDeviceStatus, data);
}

bool THART_Generic::WrPVSensorSerialNumber(uint32_t Number)
{
    return BuildLongFrame(HARTCmd::WritePVSensorSerialNumber, TByteWriter().U24(Number).Data());
}

bool THART_Generic::RdDynamicVarAssign()
{
    return BuildLongFrame(HARTCmd::ReadDynamicVariableAssignments);
}

bool THART_Generic::WrDynamicVarAssign()
{
    // A count of 0 means no assignment has been read or set, so there is nothing to write.
    if (FDynamicVariableAssigmentsByteNum == 0)
        return false;
    const THART_RdDynamicVariableAssigments& a = FDynamicVariableAssigments;
    const QByteArray codes = TByteWriter().U8(a.PV_VarCode).U8(a.SV_VarCode).U8(a.TV_VarCode).U8(a.TH_VarCode).Data();
    // All four codes are laid out, then cut to the count in use; a count of 2 sends PV and SV
    // only.
    return BuildLongFrame(HARTCmd::WriteDynamicVariableAssignments, codes.left(FDynamicVariableAssigmentsByteNum));
}

bool THART_Generic::WrTransmitterVarUnits(uint8_t VarCode, uint8_t Units)
{
    if (!IsDeviceIDValid())
        return false;
    // Recorded only once the guard has passed, so a refused request leaves the earlier index in
    // place.
    FLastRDWRIndex = VarCode;
    return BuildLongFrame(HARTCmd::WriteDeviceVariableUnits, TByteWriter().U8(VarCode).U8(Units).Data());
}

bool THART_Generic::RdTransmitterVarInfo(uint8_t VarCode)
{
    return BuildLongFrame(HARTCmd::ReadDeviceVariableInformation, TByteWriter().U8(VarCode).Data());
}

bool THART_Generic::WrNumberOfResponsePreambles(uint8_t Count)
{
    return BuildLongFrame(HARTCmd::WriteNumberOfResponsePreambles, TByteWriter().U8(Count).Data());
}

// Prepares what WrDynamicVarAssign sends. The old assignment is cleared first, so a negative PV
// code or a WrByteNumber of 0 leaves a count of 0, and the write is then refused.
void THART_Generic::SetDynamicVarAssign(
    uint8_t WrByteNumber, int PV_VarCode, int SV_VarCode, int TV_VarCode, int TH_VarCode)
{
    FDynamicVariableAssigments = {};
    FDynamicVariableAssigmentsByteNum = 0;
    if (PV_VarCode < 0 || WrByteNumber == 0)
        return;
    FDynamicVariableAssigments.PV_VarCode = static_cast<uint8_t>(PV_VarCode);
    FDynamicVariableAssigmentsByteNum = 1;
    const int further[] = { SV_VarCode, TV_VarCode, TH_VarCode };
    uint8_t* fields[] = { &FDynamicVariableAssigments.SV_VarCode, &FDynamicVariableAssigments.TV_VarCode,
        &FDynamicVariableAssigments.TH_VarCode };
    for (int i = 0; i < 3; ++i) {
        // PV may be 0, but the further codes count only when positive. The count reaches to the
        // last positive one: PV 0, SV 1, TV 0, TH 3 gives a count of 4 and the bytes 0, 1, 0, 3.
        if (further[i] > 0) {
            *fields[i] = static_cast<uint8_t>(further[i]);
            FDynamicVariableAssigmentsByteNum = static_cast<uint8_t>(i + 2);
        }
    }
}

// Returns a copy of the codes; ByteNumber tells how many of them, from PV on, are in use.
THART_RdDynamicVariableAssigments THART_Generic::GetDynamicVarAssign(uint8_t& ByteNumber) const
{
    ByteNumber = FDynamicVariableAssigmentsByteNum;
    return FDynamicVariableAssigments;
}
