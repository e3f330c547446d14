// The common-practice commands of a simulated device: range, damping, units, fixed current and trims,
// dynamic variable assignments, device variable information and the response preambles.

#include "SimDevice.h"
#include "SimUnits.h"

namespace hartsim {

namespace {

// Fills a device's command table with handlers that read or change the state held in SimDevice, so
// later commands report what earlier ones wrote. SetCommand wraps each handler in the same checks:
// data length, then write protection, and after a successful change a call to
// ConfigurationChanged. The handlers can therefore read fixed offsets without testing the size
// again, as long as the length they are registered with covers the bytes they read.
constexpr uint8_t InvalidSelection = 2;
constexpr uint8_t TooFewDataBytes = 5;
constexpr uint8_t WriteProtected = 7;

// The cast drops the sign of char, so a byte such as 0xF0 is not sign-extended when U24 shifts and
// combines it.
uint8_t Byte(const QByteArray& Data, int Index)
{
    return static_cast<uint8_t>(Data[Index]);
}

// Takes the most significant byte first: 12 34 56 hex gives 0x123456.
uint32_t U24(const QByteArray& Data, int Index)
{
    return uint32_t(Byte(Data, Index)) << 16 | uint32_t(Byte(Data, Index + 1)) << 8 | Byte(Data, Index + 2);
}

// A command that needs at least Needs data bytes; Change tells whether it counts as a configuration
// change (then it is refused while write protected).
void SetCommand(SimDevice& Device, uint8_t Command, int Needs, bool Change,
    std::function<SimReply(SimDevice&, const QByteArray&)> Handle)
{
    // Handle is captured by copy because the stored handler outlives this call; the device to work
    // on comes in as D with each request.
    Device.SetHandler(Command, [Needs, Change, Handle](SimDevice& D, const SimRequest& R) {
        if (R.Data.size() < Needs)
            return SimReply::Error(TooFewDataBytes);
        // Only the value 1 blocks changes. The length was tested first, so a short request gets
        // code 5 even on a protected device.
        if (Change && D.Output.WriteProtect == 1)
            return SimReply::Error(WriteProtected);
        SimReply reply = Handle(D, R.Data);
        // A refused request, such as one naming an unknown variable code, does not count as a
        // configuration change.
        if (Change && reply.ResponseCode == 0)
            D.ConfigurationChanged();
        return reply;
    });
}

SimReply Echo(const QByteArray& Data, int Count)
{
    return { 0, Data.left(Count), false };
}

// Only the code, unit and class belong to the variable found; serial number, limits, damping and
// span come from the shared Output and are the same for every code.
SimReply DeviceVariableInfo(SimDevice& D, const QByteArray& Data)
{
    const uint8_t code = Byte(Data, 0);
    const std::optional<SimVariable> variable = D.VariableByCode(code);
    if (!variable)
        return SimReply::Error(InvalidSelection);
    const SimOutputInfo& o = D.Output;
    QByteArray out(1, static_cast<char>(code));
    PutU24(out, o.SensorSerial);
    out.append(static_cast<char>(variable->UnitCode));
    PutFloat(out, o.UpperSensorLimit);
    PutFloat(out, o.LowerSensorLimit);
    PutFloat(out, o.Damping);
    PutFloat(out, o.MinimumSpan);
    // Devices below revision 7 get the shorter reply that ends with the minimum span. The period
    // of 3200 steps is 100 ms.
    if (D.Identity.HARTRevision >= 7) {
        out.append(static_cast<char>(variable->Class));
        out.append(char(4)); // family: level
        PutU32(out, 3200); // acquisition period, 1/32 ms
        out.append(char(0)); // properties
    }
    return { 0, out, false };
}

SimReply WriteDeviceVariableUnits(SimDevice& D, const QByteArray& Data)
{
    const uint8_t code = Byte(Data, 0);
    // Iterates by reference so that the new unit lands in the device's own list; the first match
    // ends the search.
    for (SimVariable& variable : D.DeviceVariables) {
        if (variable.Code == code) {
            variable.UnitCode = Byte(Data, 1);
            return Echo(Data, 2);
        }
    }
    return SimReply::Error(InvalidSelection);
}

SimReply WriteAssignment(SimDevice& D, const QByteArray& Data)
{
    // Copies no more bytes than were sent and no more than there are dynamic variables. Three
    // bytes for a device with two variables set two slots; one byte for a device with four sets
    // the first slot, and the reply still shows all four.
    const int count = std::min<int>({ static_cast<int>(Data.size()), 4, static_cast<int>(D.Dynamic.size()) });
    for (int i = 0; i < count; ++i)
        D.Assignment[i] = Data[i];
    return { 0, D.Assignment.left(D.Dynamic.size()), false };
}

} // namespace

void RegisterCommonPracticeCommands(SimDevice& Device)
{
    SetCommand(Device, 34, 4, true, [](SimDevice& D, const QByteArray& Data) {
        D.Output.Damping = GetFloat(Data, 0);
        return Echo(Data, 4);
    });
    SetCommand(Device, 35, 9, true, [](SimDevice& D, const QByteArray& Data) {
        D.Output.RangeUnit = Byte(Data, 0);
        D.Output.UpperRange = GetFloat(Data, 1);
        D.Output.LowerRange = GetFloat(Data, 5);
        return Echo(Data, 9);
    });
    // Takes the present primary value as the upper range and leaves LowerRange alone, so the span
    // changes. On an empty list value(0) yields a default variable instead of reading out of
    // bounds.
    SetCommand(Device, 36, 0, true, [](SimDevice& D, const QByteArray&) {
        D.Output.UpperRange = D.Dynamic.value(0).Value;
        return SimReply {};
    });
    SetCommand(Device, 37, 0, true, [](SimDevice& D, const QByteArray&) {
        D.Output.LowerRange = D.Dynamic.value(0).Value;
        return SimReply {};
    });
    SetCommand(Device, 39, 1, false, [](SimDevice&, const QByteArray& Data) { return Echo(Data, 1); });
    // Not a configuration change, so it works while write protected. Sending 12.0 sets both
    // currents to 12; sending 0 then resets FixedCurrent but leaves LoopCurrent at 12 here.
    SetCommand(Device, 40, 4, false, [](SimDevice& D, const QByteArray& Data) {
        D.FixedCurrent = GetFloat(Data, 0);
        if (D.FixedCurrent != 0.0f)
            D.LoopCurrent = D.FixedCurrent;
        return Echo(Data, 4);
    });
    SetCommand(Device, 42, 0, false, [](SimDevice&, const QByteArray&) { return SimReply {}; });
    // Touches no field itself, but being registered as a change it is refused under write
    // protection and otherwise calls ConfigurationChanged.
    SetCommand(Device, 43, 0, true, [](SimDevice&, const QByteArray&) { return SimReply {}; });
    SetCommand(Device, 44, 1, true, [](SimDevice& D, const QByteArray& Data) {
        SimSetPrimaryUnit(D, Byte(Data, 0));
        return Echo(Data, 1);
    });
    // Both trims send the received value back without storing it; only the configuration change is
    // noted.
    SetCommand(Device, 45, 4, true, [](SimDevice&, const QByteArray& Data) { return Echo(Data, 4); });
    SetCommand(Device, 46, 4, true, [](SimDevice&, const QByteArray& Data) { return Echo(Data, 4); });
    SetCommand(Device, 49, 3, true, [](SimDevice& D, const QByteArray& Data) {
        D.Output.SensorSerial = U24(Data, 0);
        return Echo(Data, 3);
    });
    // Returns the same slice as the reply to command 51, one byte per dynamic variable.
    SetCommand(Device, 50, 0, false, [](SimDevice& D, const QByteArray&) {
        return SimReply { 0, D.Assignment.left(D.Dynamic.size()), false };
    });
    SetCommand(Device, 51, 1, true, WriteAssignment);
    SetCommand(Device, 53, 2, true, WriteDeviceVariableUnits);
    SetCommand(Device, 54, 1, false, DeviceVariableInfo);
    SetCommand(Device, 59, 1, true, [](SimDevice& D, const QByteArray& Data) {
        D.Identity.ResponsePreambles = Byte(Data, 0);
        return Echo(Data, 1);
    });
}

} // namespace hartsim
