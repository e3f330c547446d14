/*
 * Answers master requests the way a HART field device would. Answer matches the request to the
 * pending faults, moves the measured values to the present, lets the handler found by command
 * number work out the reply, and then lets the faults bend the frame on its way out. Handlers
 * change the device they are given, so a refused request is either not run or run on a copy. Some
 * state passes from one request to the next: the last reply built, a reply held back, and repeats
 * queued for TakeLaterReplies. Answer does not look at the address, so AnswersTo has to be asked
 * first.
 */
#include "SimDevice.h"

#include <algorithm>
#include <optional>

namespace hartsim {

namespace {

constexpr uint8_t CommandNotImplemented = 64;

// SimRequestReader has already cleared the two top bits of the first byte, so a primary master's
// bit cannot spoil this comparison.
bool IsBroadcast(const QByteArray& LongAddress)
{
    return LongAddress == QByteArray(5, '\0');
}

// The warnings among the response codes: the command was carried out, with a remark.
bool IsWarningResponseCode(uint8_t Code)
{
    return Code == 8 || Code == 14 || (Code >= 24 && Code <= 27) || Code == 30 || Code == 31 || Code >= 96;
}

// A device that reports a communication error, or answers with an error code, has not carried the command
// out: what the request would have changed stays as it was.
bool RefusesRequest(const QList<SimFault>& Faults)
{
    return std::any_of(Faults.begin(), Faults.end(), [](const SimFault& Fault) {
        // The reply carries only the low seven bits, so the test looks at the same seven: Value
        // 136 goes out as 8, a warning, and the command is carried out.
        const uint8_t code = static_cast<uint8_t>(Fault.Value & 0x7F);
        return Fault.FaultKind == SimFault::CommError
            || (Fault.FaultKind == SimFault::ResponseCode && code != 0 && !IsWarningResponseCode(code));
    });
}

// One such fault is enough to have the data worked out; another fault on the same request may
// still clear them in Answer.
bool KeepsReplyData(const QList<SimFault>& Faults)
{
    return std::any_of(Faults.begin(), Faults.end(),
        [](const SimFault& Fault) { return Fault.FaultKind == SimFault::ResponseCode && Fault.KeepData; });
}

} // namespace

SimDevice::SimDevice()
{
    // VariableByCode finds these by position, so the entries must stay in the order of their
    // codes, 246 first.
    Dynamic = {
        { 246, 1.5f, 45, 69, 0xC0 }, // PV: a level in metres
        { 247, 2.5f, 45, 69, 0xC0 }, // SV
        { 248, 21.0f, 32, 64, 0xC0 }, // TV: a temperature
        { 249, 75.0f, 57, 0, 0xC0 }, // QV: percent
    };
    DeviceVariables = { { 0, 1.5f, 45, 69, 0xC0 }, { 1, 2.5f, 45, 69, 0xC0 } };
    // Answer reads this clock for the motion as long as MotionClockMs is not set.
    FSince.start();
    // SetHandler assigns to the table, so where two of these calls register the same command
    // number the later one wins.
    RegisterUniversalCommands(*this);
    RegisterCommonPracticeCommands(*this);
    RegisterMakerCommands(*this);
    RegisterSubCommands(*this);
}

QByteArray SimDevice::LongAddress() const
{
    QByteArray address;
    if (Identity.HARTRevision >= 7) {
        PutU16(address, Identity.DeviceType);
    } else {
        address.append(static_cast<char>(Identity.ManufacturerID));
        address.append(static_cast<char>(Identity.DeviceType));
    }
    PutU24(address, Identity.DeviceID);
    // Requests lose the same two bits in the reader, so AnswersTo can compare all five bytes.
    // Before revision 7, manufacturer 151 (0x97), type 30 and device ID 1 give 17 1E 00 00 01.
    address[0] = static_cast<char>(address[0] & 0x3F);
    return address;
}

bool SimDevice::AnswersTo(const SimRequest& Request) const
{
    if (!Request.LongFrame)
        return Request.PollingAddress == Identity.PollingAddress;
    // A broadcast reaches every device, so only the two commands that look for a tag are taken; a
    // handler whose tag does not match then keeps silent.
    if (IsBroadcast(Request.LongAddress))
        return Request.Command == 11 || Request.Command == 21;
    return Request.LongAddress == LongAddress();
}

void SimDevice::ConfigurationChanged()
{
    Status |= 0x40;
    // The counter has 16 bits and goes from 65535 back to 0.
    ++ConfigChangeCounter;
}

std::optional<SimVariable> SimDevice::VariableByCode(uint8_t Code) const
{
    if (Code >= 246 && Code <= 249) {
        // The position counts here, not the stored Code: with two dynamic variables, code 248
        // gives index 2 and so no value.
        const int index = Code - 246;
        if (index < Dynamic.size())
            return Dynamic[index];
        return std::nullopt;
    }
    // This and the loop current are built from the members at each call, so they cannot lag behind
    // them.
    if (Code == 244)
        return SimVariable { 244, PercentOfRange, 57, 0, 0xC0 };
    if (Code == 245)
        return SimVariable { 245, LoopCurrent, 39, 84, 0xC0 };
    for (const SimVariable& variable : DeviceVariables)
        if (variable.Code == Code)
            return variable;
    return std::nullopt;
}

// Returns the matching faults in the order they were added and uses up one count of each. A fault
// that does not match keeps its count and waits; a count of zero or below is not counted down, so
// that fault stays until ClearFaults.
QList<SimFault> SimDevice::TakeFaults(const SimRequest& Request)
{
    QList<SimFault> active;
    for (auto it = FFaults.begin(); it != FFaults.end();) {
        const bool otherData
            = (it->FaultKind == SimFault::Late && !it->Bytes.isEmpty() && !Request.Data.startsWith(it->Bytes))
            || !Request.Data.startsWith(it->DataPrefix);
        if ((it->Command >= 0 && it->Command != Request.Command) || otherData) {
            ++it;
            continue;
        }
        active.append(*it);
        // erase already returns the next fault, so only the other branch steps forward.
        if (it->Count > 0 && --it->Count == 0)
            it = FFaults.erase(it);
        else
            ++it;
    }
    return active;
}

int SimDevice::RequestCount(uint8_t Command) const
{
    return static_cast<int>(std::count_if(RequestLog.begin(), RequestLog.end(),
        [Command](const SimRequestLogEntry& Entry) { return Entry.Command == Command; }));
}

SimReply SimDevice::Dispatch(const SimRequest& Request)
{
    const auto handler = FHandlers.find(Request.Command);
    if (handler == FHandlers.end())
        return SimReply::Error(CommandNotImplemented);
    return handler->second(*this, Request);
}

// The data of a refused reply that keeps its data are worked out on a copy of the device, so that they are
// what the device would have answered while the device itself stays as it was.
SimReply SimDevice::RefusedReply(const SimRequest& Request, bool WithData) const
{
    // An empty reply will do, because Answer writes the fault's code into the frame afterwards.
    if (!WithData)
        return {};
    SimDevice scratch = *this;
    return scratch.Dispatch(Request);
}

QByteArray SimDevice::Answer(const SimRequest& Request, QString& Note)
{
    const QList<SimFault> faults = TakeFaults(Request);
    // Silence is settled before motion and dispatch, so the request changes none of the device's
    // values. Other faults that matched it have used up a count all the same.
    for (const SimFault& fault : faults) {
        if (fault.FaultKind == SimFault::Silence) {
            RequestLog.append({ Request.Command, Request.Data, 0, false });
            Note = QStringLiteral("silent (fault)");
            return {};
        }
    }
    // The values move before the handler runs, so that the reply carries those of this moment.
    ApplySimMotion(*this, MotionClockMs ? MotionClockMs() : FSince.elapsed());
    const SimReply reply = RefusesRequest(faults) ? RefusedReply(Request, KeepsReplyData(faults)) : Dispatch(Request);
    RequestLog.append({ Request.Command, Request.Data, reply.Silent ? uint8_t(0) : reply.ResponseCode, !reply.Silent });
    if (reply.Silent) {
        Note = QStringLiteral("silent");
        return {};
    }
    SimReplyFrame frame;
    frame.Preambles = Identity.ResponsePreambles;
    frame.LongFrame = Request.LongFrame;
    frame.ToPrimary = Request.FromPrimary;
    frame.BurstMode = BurstMode;
    // A short reply carries the address it was asked at (command 6 may just have changed ours).
    frame.PollingAddress = Request.PollingAddress;
    frame.LongAddress = LongAddress();
    frame.Command = Request.Command;
    frame.FirstByte = reply.ResponseCode;
    frame.StatusByte = Status;
    frame.Data = reply.Data;

    QByteArray noise;
    std::optional<QByteArray> garbled;
    int missingBytes = 0;
    int cutBytes = 0;
    bool badChecksum = false;
    QStringList notes;
    // The faults apply in the order they were added and a later one overrides an earlier one: a
    // CommError after a ResponseCode sets the first byte anew.
    for (const SimFault& fault : faults) {
        switch (fault.FaultKind) {
        case SimFault::Silence:
            break;
        case SimFault::BadChecksum:
            badChecksum = true;
            notes << QStringLiteral("bad checksum");
            break;
        case SimFault::ForeignAddress:
            // The mask keeps the address within six bits, so 63 becomes 0. In the long address the
            // lowest bit of the device ID flips.
            frame.PollingAddress = (frame.PollingAddress + 1) & 0x3F;
            frame.LongAddress[4] = static_cast<char>(frame.LongAddress[4] ^ 0x01);
            notes << QStringLiteral("foreign address");
            break;
        case SimFault::ShortByteCount:
            missingBytes = fault.Value;
            notes << QStringLiteral("%1 byte(s) short of the byte count").arg(fault.Value);
            break;
        case SimFault::ResponseCode:
            frame.FirstByte = static_cast<uint8_t>(fault.Value & 0x7F);
            if (!fault.KeepData)
                frame.Data.clear();
            notes << QStringLiteral("response code %1").arg(frame.FirstByte);
            break;
        case SimFault::CommError:
            // The top bit tells a communication error from a response code: Value 0x08 goes out as
            // 0x88.
            frame.FirstByte = static_cast<uint8_t>(fault.Value | 0x80);
            frame.StatusByte = 0;
            frame.Data.clear();
            notes << QStringLiteral("communication error %1").arg(frame.FirstByte, 2, 16, QLatin1Char('0'));
            break;
        case SimFault::Noise:
            noise += fault.Bytes;
            notes << QStringLiteral("%1 noise byte(s)").arg(fault.Bytes.size());
            break;
        case SimFault::Garbled:
            garbled = fault.Bytes;
            notes << QStringLiteral("garbled into %1 byte(s) of noise").arg(fault.Bytes.size());
            break;
        case SimFault::Cut:
            cutBytes = std::max(1, fault.Value);
            notes << QStringLiteral("cut %1 byte(s) short").arg(cutBytes);
            break;
        case SimFault::Late:
            break;
        case SimFault::Stale:
            // FLastReply is still the reply before this one. Value 3 at 300 ms sends it now and
            // queues it for 300 and 600 ms. An empty one still counts as set in garbled, so the
            // new reply does not slip through.
            garbled = FLastReply;
            for (int i = 1; i < fault.Value; ++i)
                FLater.append({ i * fault.IntervalMs, FLastReply });
            notes << QStringLiteral("stale reply, %1 time(s)").arg(std::max(1, fault.Value));
            break;
        }
    }
    QByteArray bytes = EncodeSimReply(frame);
    // Delimiter, address and command come before the byte count: 1 + 5 + 1 bytes in a long frame,
    // 1 + 1 + 1 in a short one.
    const int byteCountAt = frame.Preambles + (frame.LongFrame ? 7 : 3);
    if (missingBytes > 0) {
        // The byte count claims more than comes; the checksum still holds over what is sent.
        bytes[byteCountAt] = static_cast<char>(static_cast<uint8_t>(bytes[byteCountAt]) + missingBytes);
        // The old checksum must go before the new one is summed over the raised byte count.
        bytes.chop(1);
        bytes.append(static_cast<char>(SimXor(bytes, frame.Preambles, int(bytes.size()))));
    }
    // This has to follow the new sum above, which would otherwise make the checksum right again.
    if (badChecksum)
        bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x5A);
    bytes.chop(std::min<qsizetype>(cutBytes, bytes.size()));
    QByteArray sent = noise + garbled.value_or(bytes);
    // Kept with its checksum and cut faults but without noise, even when other bytes went out in
    // its place.
    FLastReply = bytes;
    const bool late = std::any_of(
        faults.begin(), faults.end(), [](const SimFault& Fault) { return Fault.FaultKind == SimFault::Late; });
    if (late) {
        // Only one reply is held at a time; a second late one replaces it.
        FHeld = HeldReply { Request.Command, Request.Data, sent };
        notes << QStringLiteral("held back (late)");
        Note = notes.join(QStringLiteral(", "));
        return {};
    }
    // A repeat of the held request gets just its fresh reply. The first different request gets the
    // held bytes in front of its own, once, because exchange empties FHeld.
    if (FHeld && (FHeld->Command != Request.Command || FHeld->RequestData != Request.Data)) {
        sent.prepend(std::exchange(FHeld, std::nullopt)->Bytes);
        notes << QStringLiteral("after the late reply held back");
    }
    Note = notes.join(QStringLiteral(", "));
    return sent;
}

} // namespace hartsim
