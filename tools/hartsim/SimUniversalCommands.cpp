// The universal commands of a simulated device, laid out as HART revisions 5, 6 and 7 answer them.

#include "SimDevice.h"

namespace hartsim {

namespace {

// The response codes the handlers here refuse with. Each refusal comes before the handler changes
// anything in the device, so the old state still stands after it.
constexpr uint8_t InvalidSelection = 2;
constexpr uint8_t TooFewDataBytes = 5;
constexpr uint8_t WriteProtected = 7;
constexpr uint8_t CounterMismatch = 9;
constexpr uint8_t NotImplemented = 64;

// Gives exactly Length bytes: shorter input is filled on the right, and the last argument makes
// leftJustified cut longer input instead of returning it whole. A long tag of 5 bytes becomes
// those 5 and 27 zeros.
QByteArray PadBytes(const QByteArray& Bytes, int Length, char Fill)
{
    return Bytes.leftJustified(Length, Fill, true);
}

// Takes off spaces at the end only; leading and inner ones belong to the text. A packed field
// holds a fixed number of characters, 8 in 6 bytes at 6 bits each, so a shorter tag arrives with
// filling that is not kept.
QString TrimSpaces(QString Text)
{
    while (Text.endsWith(QLatin1Char(' ')))
        Text.chop(1);
    return Text;
}

void PutVariable(QByteArray& Out, const SimVariable& Variable)
{
    Out.append(static_cast<char>(Variable.UnitCode));
    PutFloat(Out, Variable.Value);
}

// Registers a handler that only devices of at least the given revision know.
void SetFrom(SimDevice& Device, uint8_t Command, uint8_t Revision, SimCommandHandler Handler)
{
    // The revision is compared when a request arrives, not at registration, so HARTRevision may be
    // set or changed afterwards. The captures are copies because the handler outlives this call.
    Device.SetHandler(Command, [Revision, Handler](SimDevice& D, const SimRequest& R) {
        if (D.Identity.HARTRevision < Revision)
            return SimReply::Error(NotImplemented);
        return Handler(D, R);
    });
}

// Registers a write command: refused while write protected, counted as a configuration change.
void SetWrite(SimDevice& Device, uint8_t Command, uint8_t Revision, int Needs,
    std::function<QByteArray(SimDevice&, const QByteArray&)> Write)
{
    SetFrom(Device, Command, Revision, [Needs, Write](SimDevice& D, const SimRequest& R) {
        // Length is tested before protection: a short request to a protected device gets code 5,
        // not 7.
        if (R.Data.size() < Needs)
            return SimReply::Error(TooFewDataBytes);
        if (D.Output.WriteProtect == 1)
            return SimReply::Error(WriteProtected);
        // Write sees exactly Needs bytes, so the lambdas registered below can index up to Needs -
        // 1 without a check, and extra request bytes are dropped. What Write returns becomes the
        // reply data.
        SimReply reply { 0, Write(D, R.Data.left(Needs)), false };
        D.ConfigurationChanged();
        return reply;
    });
}

SimReply ReadIdentity(SimDevice& D, const SimRequest&)
{
    return { 0, IdentityReplyData(D), false };
}

SimReply WritePollingAddress(SimDevice& D, const SimRequest& R)
{
    if (R.Data.isEmpty())
        return SimReply::Error(TooFewDataBytes);
    const uint8_t address = static_cast<uint8_t>(R.Data[0]);
    // Polling addresses grew from 0 to 15 up to 0 to 63 with HART 6, so address 20 is refused by a
    // HART 5 device and taken by a HART 6 one.
    if (address > (D.Identity.HARTRevision >= 6 ? 63 : 15))
        return SimReply::Error(InvalidSelection);
    D.Identity.PollingAddress = address;
    // The mode byte is optional. Without it address 0 gives mode 1 and any other address mode 0,
    // so data 05 alone sets address 5 and mode 0.
    D.LoopCurrentMode = R.Data.size() >= 2 ? static_cast<uint8_t>(R.Data[1]) : (address == 0 ? 1 : 0);
    // This handler is not registered through SetWrite, so it has to count the change itself.
    D.ConfigurationChanged();
    QByteArray data(1, static_cast<char>(address));
    if (D.Identity.HARTRevision >= 7)
        data.append(static_cast<char>(D.LoopCurrentMode));
    return { 0, data, false };
}

SimReply ReadDeviceVariablesWithStatus(SimDevice& D, const SimRequest& R)
{
    if (R.Data.isEmpty())
        return SimReply::Error(TooFewDataBytes);
    // Codes past the limit are ignored rather than refused. SetFrom keeps devices below revision 6
    // away, so the limit of 4 is for revision 6.
    const int slotCount = std::min<int>(R.Data.size(), D.Identity.HARTRevision >= 7 ? 8 : 4);
    // The extended status comes once, ahead of the slots. Each slot takes 8 bytes (code, class,
    // unit, four of value, status), so two codes on a HART 7 device give 1 + 16 + 4 = 21 bytes
    // with the time stamp.
    QByteArray data(1, static_cast<char>(D.ExtendedDeviceStatus));
    for (int i = 0; i < slotCount; ++i) {
        const uint8_t code = static_cast<uint8_t>(R.Data[i]);
        // A code the device does not have answers "not used", NaN, bad.
        const SimVariable variable = D.VariableByCode(code).value_or(SimVariable { code, NAN, 250, 0, 0x30 });
        data.append(static_cast<char>(code));
        data.append(static_cast<char>(variable.Class));
        PutVariable(data, variable);
        data.append(static_cast<char>(variable.Status));
    }
    if (D.Identity.HARTRevision >= 7)
        PutU32(data, D.TimeStamp);
    return { 0, data, false };
}

SimReply ReadTransmitterVariables(SimDevice& D, const SimRequest& R)
{
    if (R.Data.isEmpty())
        return SimReply::Error(TooFewDataBytes);
    QByteArray data;
    for (int i = 0; i < std::min<int>(R.Data.size(), 4); ++i) {
        const uint8_t code = static_cast<uint8_t>(R.Data[i]);
        // An unknown code still fills its slot, so the master finds later variables at their
        // expected offsets. Class and status are not sent by this command.
        const SimVariable variable = D.VariableByCode(code).value_or(SimVariable { code, NAN, 250, 0, 0 });
        data.append(static_cast<char>(code));
        PutVariable(data, variable);
    }
    return { 0, data, false };
}

SimReply ReadOutputInfo(SimDevice& D, const SimRequest&)
{
    const SimOutputInfo& o = D.Output;
    QByteArray data;
    data.append(static_cast<char>(o.AlarmSelection));
    data.append(static_cast<char>(o.TransferFunction));
    data.append(static_cast<char>(o.RangeUnit));
    // The upper limit goes before the lower one, here and in ReadSensorInfo; a master tells them
    // apart by position alone.
    PutFloat(data, o.UpperRange);
    PutFloat(data, o.LowerRange);
    PutFloat(data, o.Damping);
    data.append(static_cast<char>(o.WriteProtect));
    // One byte here, so only the low half of the label is sent, while IdentityReplyData sends 16
    // bits.
    data.append(static_cast<char>(D.Identity.PrivateLabel));
    if (D.Identity.HARTRevision >= 7)
        data.append(static_cast<char>(o.AnalogChannelFlags));
    return { 0, data, false };
}

SimReply ReadSensorInfo(SimDevice& D, const SimRequest&)
{
    const SimOutputInfo& o = D.Output;
    QByteArray data;
    PutU24(data, o.SensorSerial);
    data.append(static_cast<char>(o.SensorUnit));
    PutFloat(data, o.UpperSensorLimit);
    PutFloat(data, o.LowerSensorLimit);
    PutFloat(data, o.MinimumSpan);
    return { 0, data, false };
}

// Builds 6 + 12 + 3 = 21 bytes, the same layout that command 18 takes apart at offsets 0, 6 and
// 18. The two have to change together.
QByteArray TagDescriptorDate(const SimDevice& D)
{
    QByteArray data = SimPackASCII(D.Identity.Tag, 6) + SimPackASCII(D.Identity.Descriptor, 12);
    data.append(static_cast<char>(D.Identity.Day));
    data.append(static_cast<char>(D.Identity.Month));
    data.append(static_cast<char>(D.Identity.Year));
    return data;
}

// Clears the configuration changed bit, 0x40 of the status. Before HART 7 this is unconditional;
// from HART 7 the master must name the counter it has seen, so a change made since then keeps the
// bit set.
SimReply ResetConfigurationChanged(SimDevice& D, const SimRequest& R)
{
    if (D.Identity.HARTRevision < 7) {
        D.Status &= ~0x40;
        return {};
    }
    if (R.Data.size() < 2)
        return SimReply::Error(TooFewDataBytes);
    // High byte first: 01 02 is 258. The inner casts keep a byte of 0x80 or more from being
    // sign-extended into the other half.
    const uint16_t counter
        = static_cast<uint16_t>(static_cast<uint8_t>(R.Data[0]) << 8 | static_cast<uint8_t>(R.Data[1]));
    if (counter != D.ConfigChangeCounter)
        return SimReply::Error(CounterMismatch);
    D.Status &= ~0x40;
    QByteArray data;
    PutU16(data, D.ConfigChangeCounter);
    return { 0, data, false };
}

} // namespace

// Builds the identity that commands 0, 11 and 21 answer with. Later revisions append to the
// earlier layout: 12 bytes for HART 5, 17 for HART 6 and 22 for HART 7.
QByteArray IdentityReplyData(const SimDevice& D)
{
    const SimIdentity& id = D.Identity;
    QByteArray data(1, char(254));
    // The 16-bit device type fills the two bytes that held manufacturer and type, so the offsets
    // after it stay the same; the manufacturer moves to the HART 7 tail.
    if (id.HARTRevision >= 7) {
        PutU16(data, id.DeviceType);
    } else {
        data.append(static_cast<char>(id.ManufacturerID));
        data.append(static_cast<char>(id.DeviceType));
    }
    data.append(static_cast<char>(id.RequestPreambles));
    data.append(static_cast<char>(id.HARTRevision));
    data.append(static_cast<char>(id.DeviceRevision));
    data.append(static_cast<char>(id.SoftwareRevision));
    // Hardware revision in the upper five bits, signalling in the lower three: revision 2 with
    // signalling 1 gives 17. A revision above 31 loses its high bits.
    data.append(static_cast<char>((id.HardwareRevision & 0x1F) << 3 | (id.PhysicalSignaling & 0x07)));
    data.append(static_cast<char>(id.Flags));
    PutU24(data, id.DeviceID);
    if (id.HARTRevision >= 6) {
        data.append(static_cast<char>(id.ResponsePreambles));
        data.append(static_cast<char>(id.MaxDeviceVariables));
        PutU16(data, D.ConfigChangeCounter);
        data.append(static_cast<char>(D.ExtendedDeviceStatus));
    }
    if (id.HARTRevision >= 7) {
        PutU16(data, id.ManufacturerID);
        PutU16(data, id.PrivateLabel);
        data.append(static_cast<char>(id.Profile));
    }
    return data;
}

void RegisterUniversalCommands(SimDevice& Device)
{
    Device.SetHandler(0, ReadIdentity);
    Device.SetHandler(1, [](SimDevice& D, const SimRequest&) {
        QByteArray data;
        // value(0) yields a default variable when the device has none, so the reply keeps its
        // length.
        PutVariable(data, D.Dynamic.value(0));
        return SimReply { 0, data, false };
    });
    Device.SetHandler(2, [](SimDevice& D, const SimRequest&) {
        QByteArray data;
        PutFloat(data, D.LoopCurrent);
        PutFloat(data, D.PercentOfRange);
        return SimReply { 0, data, false };
    });
    Device.SetHandler(3, [](SimDevice& D, const SimRequest&) {
        QByteArray data;
        PutFloat(data, D.LoopCurrent);
        // A device with fewer than four variables sends a shorter reply: two make 4 + 2 * 5 = 14
        // bytes.
        for (const SimVariable& variable : D.Dynamic.mid(0, 4))
            PutVariable(data, variable);
        return SimReply { 0, data, false };
    });
    Device.SetHandler(6, WritePollingAddress);
    SetFrom(Device, 7, 6, [](SimDevice& D, const SimRequest&) {
        QByteArray data;
        data.append(static_cast<char>(D.Identity.PollingAddress));
        data.append(static_cast<char>(D.LoopCurrentMode));
        return SimReply { 0, data, false };
    });
    SetFrom(Device, 8, 6, [](SimDevice& D, const SimRequest&) {
        QByteArray data;
        // Always four class bytes, with 0 for a missing variable, unlike command 3.
        for (int i = 0; i < 4; ++i)
            data.append(static_cast<char>(i < D.Dynamic.size() ? D.Dynamic[i].Class : 0));
        return SimReply { 0, data, false };
    });
    SetFrom(Device, 9, 6, ReadDeviceVariablesWithStatus);
    Device.SetHandler(11, [](SimDevice& D, const SimRequest& R) {
        // The packed forms are compared, so the stored tag goes through the same packing as the
        // request's. A missing or different tag gives the reply with its last field set, not an
        // error code.
        const bool match = R.Data.size() >= 6 && R.Data.left(6) == SimPackASCII(D.Identity.Tag, 6);
        return match ? ReadIdentity(D, R) : SimReply { 0, {}, true };
    });
    Device.SetHandler(12, [](SimDevice& D, const SimRequest&) {
        return SimReply { 0, SimPackASCII(D.Identity.Message, 24), false };
    });
    Device.SetHandler(13, [](SimDevice& D, const SimRequest&) { return SimReply { 0, TagDescriptorDate(D), false }; });
    Device.SetHandler(14, ReadSensorInfo);
    Device.SetHandler(15, ReadOutputInfo);
    Device.SetHandler(16, [](SimDevice& D, const SimRequest&) {
        QByteArray data;
        PutU24(data, D.Identity.FinalAssemblyNumber);
        return SimReply { 0, data, false };
    });
    SetWrite(Device, 17, 5, 24, [](SimDevice& D, const QByteArray& Data) {
        // The text is stored without its filling, but the reply echoes the 24 bytes as received.
        D.Identity.Message = TrimSpaces(SimUnpackASCII(Data));
        return Data;
    });
    SetWrite(Device, 18, 5, 21, [](SimDevice& D, const QByteArray& Data) {
        D.Identity.Tag = TrimSpaces(SimUnpackASCII(Data.left(6)));
        D.Identity.Descriptor = TrimSpaces(SimUnpackASCII(Data.mid(6, 12)));
        D.Identity.Day = static_cast<uint8_t>(Data[18]);
        D.Identity.Month = static_cast<uint8_t>(Data[19]);
        D.Identity.Year = static_cast<uint8_t>(Data[20]);
        return Data;
    });
    SetWrite(Device, 19, 5, 3, [](SimDevice& D, const QByteArray& Data) {
        D.Identity.FinalAssemblyNumber
            = uint32_t(uint8_t(Data[0])) << 16 | uint32_t(uint8_t(Data[1])) << 8 | uint8_t(Data[2]);
        return Data;
    });
    SetFrom(Device, 20, 6, [](SimDevice& D, const SimRequest&) {
        return SimReply { 0, PadBytes(D.Identity.LongTag, 32, '\0'), false };
    });
    SetFrom(Device, 21, 6, [](SimDevice& D, const SimRequest& R) {
        // The stored tag is padded to 32 bytes because command 22 keeps it without its trailing
        // zeros.
        const bool match = R.Data.size() >= 32 && R.Data.left(32) == PadBytes(D.Identity.LongTag, 32, '\0');
        return match ? ReadIdentity(D, R) : SimReply { 0, {}, true };
    });
    SetWrite(Device, 22, 6, 32, [](SimDevice& D, const QByteArray& Data) {
        QByteArray tag = Data;
        // PadBytes puts these zeros back on reading. A tag of 32 zeros is stored as empty.
        while (tag.endsWith('\0'))
            tag.chop(1);
        D.Identity.LongTag = tag;
        return Data;
    });
    Device.SetHandler(33, ReadTransmitterVariables);
    Device.SetHandler(38, ResetConfigurationChanged);
    Device.SetHandler(48, [](SimDevice& D, const SimRequest&) {
        return SimReply { 0, D.AdditionalStatus.left(25), false };
    });
}

} // namespace hartsim
