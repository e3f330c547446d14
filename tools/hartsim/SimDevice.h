#pragma once
// A simulated HART field device: its identity, its values, a table of command handlers (the universal
// commands are there from the start; further commands are added with SetHandler) and the faults to play
// on the next replies.

#include "SimFrame.h"
#include "SimMaker.h"
#include "SimMotion.h"
#include "SimSubCommand.h"
#include "models/k400/K400Identity.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace hartsim {

// One device variable (the dynamic variables PV..QV, or one that command 9 and 33 read by code).
struct SimVariable {
    uint8_t Code = 0;
    float Value = 0.0f;
    uint8_t UnitCode = 250;
    uint8_t Class = 0;
    uint8_t Status = 0xC0; // good, not limited
};

struct SimIdentity {
    uint8_t PollingAddress = 0;
    uint8_t HARTRevision = 5; // 5, 6 or 7
    uint16_t ManufacturerID = SimMaker::Manufacturer;
    // Unless a profile says otherwise, a simulated device identifies as the K400.
    uint16_t DeviceType = K400Identity.DeviceTypes.front();
    uint32_t DeviceID = 1; // 24 bits
    uint16_t PrivateLabel = SimMaker::Manufacturer;
    uint8_t RequestPreambles = 5; // preambles the device asks of the master (command 0 byte 3)
    uint8_t ResponsePreambles = 5; // preambles the device sends
    uint8_t DeviceRevision = 1;
    uint8_t SoftwareRevision = 1;
    uint8_t HardwareRevision = 1; // 5 bits
    uint8_t PhysicalSignaling = 0; // 3 bits
    uint8_t Flags = 0;
    uint8_t MaxDeviceVariables = 4;
    uint8_t Profile = 1;
    QString Tag = QStringLiteral("SIMTAG");
    QString Descriptor = QStringLiteral("SIMULATED DEVICE");
    QString Message = QStringLiteral("HART SIMULATOR");
    uint8_t Day = 1, Month = 1, Year = 124; // year minus 1900
    uint32_t FinalAssemblyNumber = 0;
    QByteArray LongTag = QByteArrayLiteral("SIMULATED LONG TAG");
};

struct SimOutputInfo {
    uint8_t AlarmSelection = 0;
    uint8_t TransferFunction = 0;
    uint8_t RangeUnit = 45;
    float UpperRange = 10.0f;
    float LowerRange = 0.0f;
    float Damping = 1.0f;
    uint8_t WriteProtect = 0;
    uint8_t AnalogChannelFlags = 0;
    // Sensor (command 14).
    uint32_t SensorSerial = 0x000102;
    uint8_t SensorUnit = 45;
    float UpperSensorLimit = 30.0f;
    float LowerSensorLimit = 0.0f;
    float MinimumSpan = 0.5f;
};

// A fault played on the next Count requests to the device (Count < 0: on every one). When Command is
// set, only requests for that command count; when DataPrefix is set, only requests whose data begin with
// it (the write of one parameter: command 132 and the parameter's number). A request answered with a
// communication error or an error response code (neither 0 nor a warning) is not carried out: a refused
// write leaves the value as it was.
struct SimFault {
    enum Kind {
        Silence, // no reply at all
        BadChecksum, // the checksum byte is flipped
        ForeignAddress, // the reply carries another address
        ShortByteCount, // the byte count claims Value bytes more than the frame carries
        ResponseCode, // the reply carries response code Value (and no data unless KeepData)
        CommError, // the first byte is the communication-error byte Value, status 0, no data
        Noise, // Bytes go out before the reply
        Garbled, // line noise wipes the reply out: Bytes go out in its place
        Cut, // the reply stops short: its last Value bytes (at least its checksum) never go out
        Stale, // the reply is lost; the device's previous reply goes out in its place, and again Value - 1
               // more times, IntervalMs apart (nothing when there was none)
        Late, // the reply comes after the master's wait: the device is silent now and sends it just before
              // its reply to the next request that asks something else (another command or other data);
              // with Bytes, only for a request whose data begin with them
    };
    Kind FaultKind = Silence;
    int Count = 1;
    int Command = -1;
    int Value = 0;
    bool KeepData = false;
    // Every member has its default here, so a fault may name only what it sets ({ .FaultKind = ..., ... }).
    QByteArray Bytes {};
    int IntervalMs = 300;
    QByteArray DataPrefix {};
};

// What a command handler answers. Silent: no reply (commands 11 and 21 when the tag does not match).
struct SimReply {
    uint8_t ResponseCode = 0;
    QByteArray Data;
    bool Silent = false;
    static SimReply Error(uint8_t Code) { return { Code, {}, false }; }
};

// One request a device answered or kept silent to, in order of arrival.
struct SimRequestLogEntry {
    uint8_t Command = 0;
    QByteArray Data;
    uint8_t ResponseCode = 0; // of the reply; 0 when silent
    bool Answered = false;
};

class SimDevice;
using SimCommandHandler = std::function<SimReply(SimDevice& Device, const SimRequest& Request)>;

class SimDevice {
public:
    SimDevice();

    SimIdentity Identity;
    SimOutputInfo Output;
    // Dynamic variables PV, SV, TV, QV; Dynamic.size() says how many the device has (1 to 4).
    QList<SimVariable> Dynamic;
    // Further device variables that commands 9 and 33 can read by code.
    QList<SimVariable> DeviceVariables;
    float LoopCurrent = 12.0f;
    float PercentOfRange = 50.0f;
    uint8_t Status = 0; // device status byte of every reply
    uint8_t ExtendedDeviceStatus = 0;
    uint16_t ConfigChangeCounter = 0;
    uint8_t LoopCurrentMode = 1;
    QByteArray AdditionalStatus = QByteArray(8, '\0'); // command 48, up to 25 bytes
    uint32_t TimeStamp = 0; // command 9, 1/32 ms since midnight
    bool BurstMode = false;
    // The device variables mapped to PV, SV, TV, QV (commands 50 and 51); as many as Dynamic has.
    QByteArray Assignment = QByteArray::fromHex("00010203");
    // The loop current of the fixed current mode (command 40); 0: not fixed.
    float FixedCurrent = 0.0f;
    // What the maker's commands read and write (a device of manufacturer 151).
    SimMaker Maker;
    // What command 200 reads and writes (devices of type 30 and 32).
    SimSubCommand SubCmd;
    // The moving measured values (none by default) and the clock they run on: milliseconds since the
    // device was made, unless a test sets its own.
    SimMotion Motion;
    std::function<int64_t()> MotionClockMs;
    // The maker's parameters that hold the primary value at 4 mA and at 20 mA; the moving loop current and
    // percent of range follow them. None: they follow the motion's own range.
    std::optional<std::pair<int, int>> CurrentRangeParams;
    // The second dynamic variable is a level that follows the primary value; false where it is a
    // temperature of its own.
    bool SecondFollowsPrimary = true;
    // A profile's own values that follow the moving primary value (called after it moved).
    std::function<void(SimDevice& Device)> OnMotion;
    // Every request addressed to this device, in order.
    QList<SimRequestLogEntry> RequestLog;
    // The requests of that command in the log.
    int RequestCount(uint8_t Command) const;

    // The five bytes of the long address: HART 7 and later the expanded device type, before that the
    // manufacturer and the low byte of the type; then the device ID. The first byte's top bits are 0.
    QByteArray LongAddress() const;
    bool AnswersTo(const SimRequest& Request) const;

    void SetHandler(uint8_t Command, SimCommandHandler Handler) { FHandlers[Command] = std::move(Handler); }
    void RemoveHandler(uint8_t Command) { FHandlers.erase(Command); }
    bool HasHandler(uint8_t Command) const { return FHandlers.count(Command) != 0; }
    // The handler of a command (empty when none), so a device profile can extend it.
    SimCommandHandler Handler(uint8_t Command) const
    {
        const auto it = FHandlers.find(Command);
        return it == FHandlers.end() ? SimCommandHandler {} : it->second;
    }

    void AddFault(const SimFault& Fault) { FFaults.append(Fault); }
    void ClearFaults() { FFaults.clear(); }

    // Answers one request addressed to this device: the bytes to send (empty: stay silent) and a note
    // for the transcript.
    QByteArray Answer(const SimRequest& Request, QString& Note);
    // What the last Answer leaves to go out later: each frame with its delay from the reply on.
    struct LaterReply {
        int DelayMs = 0;
        QByteArray Bytes;
    };
    QList<LaterReply> TakeLaterReplies() { return std::exchange(FLater, {}); }

    // A write command sets the configuration-changed bit and counts the change.
    void ConfigurationChanged();
    // Looks a device variable up by code (246..249 are PV..QV, 244 percent of range, 245 loop current).
    std::optional<SimVariable> VariableByCode(uint8_t Code) const;

private:
    SimReply Dispatch(const SimRequest& Request);
    SimReply RefusedReply(const SimRequest& Request, bool WithData) const;
    QList<SimFault> TakeFaults(const SimRequest& Request);
    std::map<uint8_t, SimCommandHandler> FHandlers;
    QList<SimFault> FFaults;
    // The last reply the device built (a stale one is built from it).
    QByteArray FLastReply;
    // A reply held back by a Late fault, with the request it answers.
    struct HeldReply {
        uint8_t Command = 0;
        QByteArray RequestData;
        QByteArray Bytes;
    };
    std::optional<HeldReply> FHeld;
    QList<LaterReply> FLater;
    QElapsedTimer FSince;
};

// Fills a device's table with the universal commands.
void RegisterUniversalCommands(SimDevice& Device);
// Adds the common-practice commands (34 to 59) to a device's table.
void RegisterCommonPracticeCommands(SimDevice& Device);
// The data of a command 0 reply for this device.
QByteArray IdentityReplyData(const SimDevice& Device);

} // namespace hartsim
