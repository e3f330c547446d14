// Reply parsers of the universal and common-practice commands. Each reads ReplyData() (the data bytes
// after response code and device status), refuses a reply shorter than the command's minimum without
// storing anything, never reads a byte that did not arrive (optional fields are taken only when they
// came), and raises DoChange once after storing.

#include "hart/TBaseStatusAndErrorHolder.h"
#include "hart/TDevSlotItemsHolder.h"
#include "hart/THART_Generic.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

// Upper bound on the status bytes copied into the holder; bytes beyond it are ignored and do not
// cause a refusal.
constexpr int MaxAdditionalStatusBytes = 25;
// One slot is variable code, class, unit code, a four-byte float and a status byte: 1 + 1 + 1 + 4
// + 1 = 8.
constexpr int Cmd9SlotSize = 8;
// One slot is variable code, unit code and a four-byte float: 1 + 1 + 4 = 6.
constexpr int Cmd33SlotSize = 6;
constexpr int Cmd33MaxSlots = 4;
// Full data layouts of replies that are taken above their minimum.
constexpr int Cmd0OlderSize = 12;
// The last field read from this layout is the profile code at byte 21, hence 22 bytes.
constexpr int Cmd0Hart7Size = 22;
constexpr int Cmd54Hart7Size = 28;

// The date of a command 13 reply (day, month, year minus 1900); 1 January 1900 when it is no date.
TDateTime ReplyDate(uint8_t Day, uint8_t Month, uint8_t YearSince1900)
{
    // The year byte spans 1900 to 2155; 124, for example, gives 2024. A device with no date set
    // may send zeros, and month 0 or day 0 fails the encoding and ends in the fallback date.
    TDateTime date = 0;
    if (!TryEncodeDate(static_cast<uint16_t>(1900 + YearSince1900), Month, Day, date))
        date = EncodeDate(1900, 1, 1);
    return date;
}

} // namespace

// Takes the identity from a command 0 style reply. Only 12 bytes are demanded whatever the
// revision, because the revision that decides the layout is itself byte 4 of the reply. The order
// inside matters: revision first, then the short address, then the layout-dependent fields, and
// the names last.
bool THART_Generic::Process_RDUNIQUEID()
{
    return TakeReply(12, [this](const QByteArray& d) {
        TDeviceIdentData& id = *FDeviceIdentificationData;
        const uint8_t revision = ByteAt(d, 4);
        id.SetDeviceHARTRev(revision);
        // The request may have gone to an address that the identity's earlier revision did not allow (a
        // detection engine walking the addresses after an older device): the device is where it answered.
        if (!FLongFrameReceived)
            id.SetShortAddress(FPolledShortAddress);
        UpdateStatusHolderClass(revision);
        // The minimum stays 12 even for revision 7, so the full size of the layout is noted
        // separately: 22 bytes for revision 7 and up, 12 below.
        NoteReplyLayout(revision >= 7 ? Cmd0Hart7Size : Cmd0OlderSize);
        if (revision >= 7)
            FillCommand0Hart7(d);
        else
            FillCommand0Older(d);
        // The long address is made of reply bytes 1 and 2 plus the three-byte device ID from byte
        // 9. Bytes 1 and 2 are copied raw because their meaning differs by layout: one 16-bit type
        // in HART 7, manufacturer and type before it.
        FLaddress.LAddressBytes[0] = ByteAt(d, 1);
        FLaddress.LAddressBytes[1] = ByteAt(d, 2);
        FLaddress.SetDeviceID(U24At(d, 9));
        // Both lookups use the factory and type IDs that the fill method has just stored, so they
        // must stay after it.
        id.SetFactoryName(GetManufacturerName(id.GetFactoryID(), id.GetTypeID()));
        id.SetTypeName(GetDeviceTypeName(id.GetTypeID(), id.GetFactoryID()));
        // Set last, once the identity is complete. The parsers for message and for tag, descriptor
        // and date count their own reads as successful only while this flag is set; RdUniqueID
        // clears it.
        FReadCmd000SuccessfullOk = true;
    });
}

// Stores the fields that sit at the same offsets in both layouts; bytes 1 and 2 are left to the
// callers.
void THART_Generic::FillCommand0Common(const QByteArray& d)
{
    FDevNeedMinPreamblesNum = ByteAt(d, 3);
    FDevRevisionLevel = ByteAt(d, 5);
    FDevSWRevisionLevel = ByteAt(d, 6);
    // Byte 7 holds two values: the upper five bits are the hardware revision, the lower three the
    // signalling code. 0x2A, for example, gives 5 and 2.
    FDevHWRevLevelOfElectronics = ByteAt(d, 7) >> 3;
    FDevPhysicalSignalingCode = ByteAt(d, 7) & 0x07;
    FDevFlags = ByteAt(d, 8);
    FDeviceIdentificationData->SetDevID(U24At(d, 9));
}

void THART_Generic::FillCommand0Hart7(const QByteArray& d)
{
    TDeviceIdentData& id = *FDeviceIdentificationData;
    id.SetTypeID(Swap(d, 1));
    FillCommand0Common(d);
    FDevMinPreamblesNumFromSlave = ByteAt(d, 12);
    FDevMaxVariablesNum = ByteAt(d, 13);
    FDevConfigurationChangedCounter = Swap(d, 14);
    FDevExtendedFieldDeviceStatus = ByteAt(d, 16);
    const uint16_t manufacturer = Swap(d, 17);
    const uint16_t privateLabel = Swap(d, 19);
    id.SetOrigFactoryID(manufacturer);
    id.SetPrivateLabelDistributorCode(privateLabel);
    // A non-zero private label code takes the place of the manufacturer as factory ID, which also
    // steers the name lookups afterwards. The manufacturer itself stays available as the original
    // factory ID.
    id.SetFactoryID(privateLabel != 0 ? privateLabel : manufacturer);
    FDevProfileCode = ByteAt(d, 21);
}

void THART_Generic::FillCommand0Older(const QByteArray& d)
{
    TDeviceIdentData& id = *FDeviceIdentificationData;
    id.SetOrigFactoryID(ByteAt(d, 1));
    id.SetFactoryID(ByteAt(d, 1));
    id.SetTypeID(ByteAt(d, 2));
    FillCommand0Common(d);
    // The older layout has none of these fields. They are zeroed so that values from a HART 7
    // device identified earlier by this engine do not linger.
    FDevMinPreamblesNumFromSlave = 0;
    FDevMaxVariablesNum = 0;
    FDevConfigurationChangedCounter = 0;
    FDevExtendedFieldDeviceStatus = 0;
    FDevProfileCode = 0;
    id.SetPrivateLabelDistributorCode(0);
}

// Stores one of the four dynamic variables, with Index 0 to 3 standing for PV, SV, TV and QV. A
// variable that is not present is overwritten with value 0, an empty unit and unit code 0, so no
// old reading stays beside fresh ones.
void THART_Generic::StoreDynamicVariable(int Index, bool Present, uint8_t UnitCode, const QByteArray& Data, int ValueAt)
{
    THART_GenericMeasBlock& block = *FMeasBlock;
    const float value = Present ? SwapFloat(Data, ValueAt) : 0.0f;
    const bool notNaN = !IsNaNSwapFloat(Data, ValueAt);
    const QString unit = Present ? GetDim(UnitCode) : QString();
    const uint8_t code = Present ? UnitCode : 0;
    switch (Index) {
    case 0:
        block.SetPV(value);
        block.SetPVValidStateNonNAN(notNaN);
        block.SetPVUnitANDUnitCode(unit, code);
        break;
    case 1:
        block.SetSV(value);
        // When SV did not arrive, its not-NaN state keeps what an earlier reply set, although
        // value and unit are cleared.
        if (Present)
            block.SetSVValidStateNonNAN(notNaN);
        block.SetSVUnitANDUnitCode(unit, code);
        break;
    case 2:
        block.SetTV(value);
        block.SetTVUnitANDUnitCode(unit, code);
        break;
    default:
        block.SetQV(value);
        block.SetQVUnitANDUnitCode(unit, code);
        break;
    }
}

// Wraps a parser's Store in one update bracket of the measuring block, so several setters form one
// change. Store is held by reference, so it must run before this method returns. The block is
// marked valid only once the size check has passed.
bool THART_Generic::TakeMeasurementReply(int MinSize, const std::function<void(const QByteArray&)>& Store)
{
    return TakeReply(MinSize, [this, &Store](const QByteArray& d) {
        FMeasBlock->BeginUpdate();
        FMeasBlock->SetValidState(true);
        Store(d);
        FMeasBlock->EndUpdate();
    });
}

bool THART_Generic::Process_RDPRIMARYVARIABLE()
{
    // The unit code is at byte 0 and the float at bytes 1 to 4, which makes the minimum of 5.
    return TakeMeasurementReply(5, [this](const QByteArray& d) { StoreDynamicVariable(0, true, ByteAt(d, 0), d, 1); });
}

bool THART_Generic::Process_RDCURRENTPERCENTOFRANGE()
{
    return TakeMeasurementReply(8, [this](const QByteArray& d) {
        FMeasBlock->SetCurrent(SwapFloat(d, 0));
        FMeasBlock->SetPercent(SwapFloat(d, 4));
    });
}

bool THART_Generic::Process_RDCURRANDFOURDVAR()
{
    // The minimum of 9 is the four-byte current plus the first variable, so PV is present in every
    // reply that gets this far.
    return TakeMeasurementReply(9, [this](const QByteArray& d) {
        FMeasBlock->SetCurrent(SwapFloat(d, 0));
        // Each variable is a unit code and a value, five bytes from byte 4 on; a reply may stop after any.
        for (int i = 0; i < 4; ++i) {
            const int unitAt = 4 + 5 * i;
            // A variable counts only when all its five bytes came. With 14 bytes, PV (4 to 8) and
            // SV (9 to 13) are present, while TV would need 19 bytes and QV 24, so both are
            // cleared.
            const bool present = d.size() >= unitAt + 5;
            StoreDynamicVariable(i, present, ByteAt(d, unitAt), d, unitAt + 1);
        }
    });
}

// A HART 7 device answers with address and loop current mode. An older one sends the address
// alone, so the mode is derived from it: address 0 gives 1, any other address gives 0. WrPollAddr
// uses the same rule for its request.
bool THART_Generic::Process_WRPOLLADDR()
{
    return TakeReply(IsHART7() ? 2 : 1, [this](const QByteArray& d) {
        const uint8_t address = ByteAt(d, 0);
        FDeviceIdentificationData->SetShortAddress(address);
        if (IsHART7())
            FLoopCurrentMode = ByteAt(d, 1);
        else
            FLoopCurrentMode = address == 0 ? 1 : 0;
    });
}

bool THART_Generic::Process_READLOOPCONFIGURATION()
{
    return TakeReply(2, [this](const QByteArray& d) {
        FDeviceIdentificationData->SetShortAddress(ByteAt(d, 0));
        FLoopCurrentMode = ByteAt(d, 1);
    });
}

bool THART_Generic::Process_READDYNAMICVARIABLECLASSIFICATIONS()
{
    // The four class bytes are kept twice, in the engine's own record and in the measuring block,
    // so a change to one place needs the other as well.
    return TakeReply(4, [this](const QByteArray& d) {
        FDynamicVariableClassifications = { ByteAt(d, 0), ByteAt(d, 1), ByteAt(d, 2), ByteAt(d, 3) };
        FMeasBlock->BeginUpdate();
        FMeasBlock->SetPVClass(ByteAt(d, 0));
        FMeasBlock->SetSVClass(ByteAt(d, 1));
        FMeasBlock->SetTVClass(ByteAt(d, 2));
        FMeasBlock->SetQVClass(ByteAt(d, 3));
        FMeasBlock->EndUpdate();
    });
}

// The reply does not say how many slots it has, so the count comes from the request, where
// ReadDeviceVariablesWithStatus stored it. A reply with fewer slots than requested falls below the
// minimum and is refused whole.
bool THART_Generic::Process_READDEVICEVARIABLESWITHSTATUS()
{
    const int n = FRequestedByteCntAtRdDevVarWStatus;
    // One extended status byte, n slots and a four-byte time stamp. For n = 3 that is 8 * 3 + 5 =
    // 29 bytes, with the time stamp at byte 25.
    return TakeReply(Cmd9SlotSize * n + 5, [this, n](const QByteArray& d) {
        TDevSlotItems* slotItems = FDevSlotItemsHolder->SlotItems();
        const uint32_t timeStamp = SwapLong(d, 1 + Cmd9SlotSize * n);
        // Taken once before the loop so that all slots of a reply carry the same update time.
        const TDateTime now = Now();
        slotItems->BeginUpdate();
        slotItems->SetItemsSize(n);
        FDevSlotItemsHolder->SetExtendedDeviceStatus(ByteAt(d, 0));
        for (int i = 0; i < n; ++i) {
            const int at = 1 + Cmd9SlotSize * i;
            TDevSlotItem* slot = slotItems->GetItem(i);
            slot->BeginUpdate();
            slot->SetVariableCode(ByteAt(d, at));
            slot->SetVariableClass(ByteAt(d, at + 1));
            slot->SetVariableUnitCode(ByteAt(d, at + 2));
            slot->SetVariableUnitStr(GetDim(ByteAt(d, at + 2)));
            slot->SetVariableValue(SwapFloat(d, at + 3));
            slot->SetVariableStatus(ByteAt(d, at + 7));
            slot->SetTimeStamp(timeStamp);
            slot->SetEnabled(true);
            slot->SetLastUpdateTime(now);
            slot->EndUpdate();
        }
        slotItems->EndUpdate();
    });
}

bool THART_Generic::Process_RDMESSAGE()
{
    // 24 packed bytes hold 32 characters, since packed ASCII spends six bits on each.
    return TakeReply(24, [this](const QByteArray& d) {
        FDeviceIdentificationData->SetMessages(TrimTrailingSpaces(DecodePackedASCII(d.left(24), 24)));
        // Only an answer to the read command itself, after a successful command 0, counts as the
        // message having been read for this identity.
        if (FCmdReceived == HARTCmd::ReadMessage && FReadCmd000SuccessfullOk)
            FReadCmd000MsgRdSuccessfull = true;
    });
}

bool THART_Generic::Process_RDTAGDESCDATE()
{
    // Packed tag (6 bytes, 8 characters), packed descriptor (12 bytes, 16 characters) and three
    // date bytes: 21 in all, in the order WrTagDescDate writes them.
    return TakeReply(21, [this](const QByteArray& d) {
        TDeviceIdentData& id = *FDeviceIdentificationData;
        id.SetTag(TrimTrailingSpaces(DecodePackedASCII(d.left(6), 6)));
        id.SetDescriptor(TrimTrailingSpaces(DecodePackedASCII(d.mid(6, 12), 12)));
        id.SetDate(ReplyDate(ByteAt(d, 18), ByteAt(d, 19), ByteAt(d, 20)));
        if (FCmdReceived == HARTCmd::ReadTagDescriptorDate && FReadCmd000SuccessfullOk)
            FReadCmd000TagDateRdSuccessfull = true;
    });
}

bool THART_Generic::Process_RDPVSENSORINFO()
{
    // Serial number (3), unit code (1) and three floats (12) make 16 bytes.
    return TakeReply(16, [this](const QByteArray& d) {
        FSensorInfo.SerNum = U24At(d, 0);
        FSensorInfo.UnitLimitSpan = GetDim(ByteAt(d, 3));
        FSensorInfo.UpperSensorLimit = SwapFloat(d, 4);
        FSensorInfo.LowerSensorLimit = SwapFloat(d, 8);
        FSensorInfo.Minimumspan = SwapFloat(d, 12);
    });
}

bool THART_Generic::Process_RDPVOUTPUTINFO()
{
    return TakeReply(17, [this](const QByteArray& d) {
        THART_RdPVOutputInfo& o = FOutputInfo;
        o.AlarmSelectCode = ByteAt(d, 0);
        o.TransferFuntionCode = ByteAt(d, 1);
        o.PVrangeUnitCode = ByteAt(d, 2);
        o.PVrangeUnit = GetDim(o.PVrangeUnitCode);
        o.UpperRangeValue = SwapFloat(d, 3);
        o.LowerRangeValue = SwapFloat(d, 7);
        o.Damping = SwapFloat(d, 11);
        // The engine's own damping follows the device here, so a later WrDampingvalue sends this
        // value unless it is changed in between.
        FDamping = o.Damping;
        o.WriteProtectCode = ByteAt(d, 15);
        o.PrivateLabelCode = ByteAt(d, 16);
        // This byte is optional; when it does not come, the flags keep their earlier value.
        if (IsHART7() && d.size() > 17)
            o.PVAnalogChannelFlags = ByteAt(d, 17);
        o.Read = true;
    });
}

bool THART_Generic::Process_RDFINALLASSNUM()
{
    return TakeReply(
        3, [this](const QByteArray& d) { FDeviceIdentificationData->SetFinalAssemblyNumber(U24At(d, 0)); });
}

bool THART_Generic::Process_READLONGTAG()
{
    return TakeReply(32, [this](const QByteArray& d) {
        // The long tag is plain Latin-1, not packed; the zeros that fill it up to 32 bytes are cut
        // off.
        FDeviceIdentificationData->SetLongTag(TrimTrailingZeros(QString::fromLatin1(d.left(32))));
    });
}

// Unlike command 9, this reply may hold fewer slots than requested: one whole slot is enough. It
// fills the same slot items as command 9, so each of the two replaces what the other stored.
bool THART_Generic::Process_RDTRANSVARS()
{
    return TakeReply(Cmd33SlotSize, [this](const QByteArray& d) {
        const int n = FRequestedByteCntAtCmd33;
        TDevSlotItems* slotItems = FDevSlotItemsHolder->SlotItems();
        slotItems->BeginUpdate();
        slotItems->SetItemsSize(n);
        // All requested slots are switched off first; those that arrive are switched on again
        // below, and the others stay visibly unanswered.
        for (int i = 0; i < n; ++i)
            slotItems->GetItem(i)->SetEnabled(false);
        // Counts whole slots only. With n = 3 and 15 bytes, 15 / 6 gives 2: two slots are filled,
        // the three spare bytes are ignored and the third slot stays disabled.
        const int filled = std::min({ n, Cmd33MaxSlots, static_cast<int>(d.size()) / Cmd33SlotSize });
        for (int i = 0; i < filled; ++i) {
            const int at = Cmd33SlotSize * i;
            TDevSlotItem* slot = slotItems->GetItem(i);
            slot->BeginUpdate();
            slot->SetVariableCode(ByteAt(d, at));
            slot->SetVariableUnitCode(ByteAt(d, at + 1));
            slot->SetVariableUnitStr(GetDim(ByteAt(d, at + 1)));
            slot->SetVariableValue(SwapFloat(d, at + 2));
            // Command 33 carries no class, status or time stamp; the zeros remove what a command 9
            // reply may have left in the shared slot.
            slot->SetVariableClass(0);
            slot->SetVariableStatus(0);
            slot->SetTimeStamp(0);
            slot->SetEnabled(true);
            slot->EndUpdate();
        }
        slotItems->EndUpdate();
    });
}

bool THART_Generic::Process_WRDAMPINGVALUE()
{
    // Keeps the damping the device reports back, which may differ from the value requested.
    return TakeReply(4, [this](const QByteArray& d) { FDamping = SwapFloat(d, 0); });
}

bool THART_Generic::Process_WRPVRANGEVALUE()
{
    return TakeReply(9, [this](const QByteArray& d) {
        FPVRangeValue = { ByteAt(d, 0), SwapFloat(d, 1), SwapFloat(d, 5) };
    });
}

bool THART_Generic::Process_NODATA()
{
    // Without a store function the reply is only accepted, and no data bytes are required.
    return TakeReply(0);
}

bool THART_Generic::Process_RESETCONFIGCHANGEDFLAG()
{
    // Only a HART 7 device answers with its configuration change counter.
    if (!IsHART7())
        return TakeReply(0);
    return TakeReply(2, [this](const QByteArray& d) { FDevConfigurationChangedCounter = Swap(d, 0); });
}

bool THART_Generic::Process_EEPROMCONTROL()
{
    return TakeReply(1);
}

bool THART_Generic::Process_ENTEREXITFIXCURRENTMODE()
{
    return TakeReply(4, [this](const QByteArray& d) {
        FFixedCurrentModeValue = SwapFloat(d, 0);
        // The mode counts as off when either the requested or the answered current is 0. A request
        // of 0 answered with 3.9 is still off; 4.0 answered with 4.0 is on.
        FFixedCurrentModeOff = FFixedCurrentModeRequested == 0.0f || FFixedCurrentModeValue == 0.0f;
    });
}

bool THART_Generic::Process_WRPRIMARYVARIABLEUNITS()
{
    return TakeReply(1);
}

bool THART_Generic::Process_TRIMDAC()
{
    return TakeReply(4);
}

bool THART_Generic::Process_RDADDITIONALTRANSMITTERSTATUS()
{
    // Without a holder there is nowhere to put the bytes, so the reply is refused before it is
    // looked at.
    TBaseStatusAndErrorHolder* holder = FAdditionalTransmitterStatus.get();
    if (!holder)
        return false;
    return TakeReply(0, [holder](const QByteArray& d) {
        holder->BeginUpdate();
        // Counting the delivered bytes down to 0 first tells the observers when fewer bytes come than before;
        // InitValues then clears the bytes themselves.
        holder->SetUsedByteNum(0);
        holder->InitValues();
        // Any length is accepted: an empty reply leaves the used count at 0, and one of 30 bytes
        // gives its first 25.
        const int count = std::min(static_cast<int>(d.size()), MaxAdditionalStatusBytes);
        for (int i = 0; i < count; ++i)
            holder->SetValueAndIncUsedByteNum(i, ByteAt(d, i));
        holder->SetUsedOn(true);
        holder->EndUpdate();
    });
}

bool THART_Generic::Process_WRPVSENSORSERIALNUMBER()
{
    return TakeReply(3);
}

bool THART_Generic::Process_RDDYNAMICVARASSIGN()
{
    return TakeReply(1, [this](const QByteArray& d) {
        FDynamicVariableAssigments = { ByteAt(d, 0), ByteAt(d, 1), ByteAt(d, 2), ByteAt(d, 3) };
        // Remembers how many codes the device sent, at most 4. WrDynamicVarAssign writes back
        // exactly that many, so a reply with two codes leads to a write of two.
        FDynamicVariableAssigmentsByteNum = static_cast<uint8_t>(std::min<qsizetype>(d.size(), 4));
    });
}

bool THART_Generic::Process_WRTRANSMITTERVARUNITS()
{
    return TakeReply(2);
}

bool THART_Generic::Process_RDTRANSMITTERVARINFO()
{
    return TakeReply(21, [this](const QByteArray& d) {
        // Built in a fresh record and assigned whole at the end, so an older device's reply cannot
        // keep HART 7 fields from an earlier one.
        THART_RdTransmitterVarInfo info;
        info.TransVarCode = ByteAt(d, 0);
        info.TransSerNum = U24At(d, 1);
        info.TransVarLimitUnits = ByteAt(d, 4);
        info.TransVarUpperLimit = SwapFloat(d, 5);
        info.TransVarLowerLimit = SwapFloat(d, 9);
        info.TransVarDampingVal = SwapFloat(d, 13);
        info.TransVarMinSpanVal = SwapFloat(d, 17);
        if (IsHART7()) {
            // The HART 7 fields are taken as far as they came; a missing one stays 0.
            NoteReplyLayout(Cmd54Hart7Size);
            info.DeviceVariableClassificationCode = ByteAt(d, 21);
            info.DeviceVariableFamilyCode = ByteAt(d, 22);
            info.DeviceVariableAcquisitionPeriod = SwapLong(d, 23);
            info.DeviceVariableProperties = ByteAt(d, 27);
        }
        FTransmitterVarInfo = info;
    });
}

bool THART_Generic::Process_WRNUMBEROFRESPONSEPREAMBLES()
{
    return TakeReply(1);
}
