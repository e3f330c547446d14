// Command 200 of a simulated pressure or radar device: the request's data field is a sub-command frame
// (number, length, data, CRC low byte first); the reply's is Error, Status, the echoed number, length, data
// and a CRC sent high byte first.

#include "SimDevice.h"

#include "models/gob900/GOB900Identity.h"
#include "models/hz800/HZ800Identity.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace hartsim {

namespace {

// Errors live on two levels: these first two refuse command 200 as a whole, while the three
// SubCmdError values travel in the Error word of a complete sub-command reply.
constexpr uint8_t SubCmdNotImplemented = 64;
constexpr uint8_t SubCmdTooFewDataBytes = 5;
constexpr uint16_t SubCmdErrorBadCRC = 1;
constexpr uint16_t SubCmdErrorUnknown = 2;
constexpr uint16_t SubCmdErrorAccess = 3;

// A byte past the end reads as 0, so the handlers can decode a short data field without checking
// its length. Index must not be negative.
uint8_t SubByte(const QByteArray& Data, int Index)
{
    return Index < Data.size() ? static_cast<uint8_t>(Data[Index]) : 0;
}

uint16_t SubWord(const QByteArray& Data, int Index)
{
    // Low byte first: 34 12 reads as 0x1234.
    return static_cast<uint16_t>(SubByte(Data, Index) | SubByte(Data, Index + 1) << 8);
}

uint32_t SubDWord(const QByteArray& Data, int Index)
{
    // The low word comes first as well: 78 56 34 12 reads as 0x12345678.
    return uint32_t(SubWord(Data, Index)) | uint32_t(SubWord(Data, Index + 2)) << 16;
}

float SubSingle(const QByteArray& Data, int Index)
{
    const uint32_t bits = SubDWord(Data, Index);
    float value = 0;
    // Copies the bit pattern rather than converting the number: 00 00 80 3F gives the bits
    // 0x3F800000, which is 1.0. Any pattern is accepted, including NaN and infinity.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The reverse of SubWord: 820 is 0x0334 and goes out as 34 03.
void AddWord(QByteArray& Out, uint16_t Value)
{
    Out.append(static_cast<char>(Value & 0xFF));
    Out.append(static_cast<char>(Value >> 8));
}

void AddSingle(QByteArray& Out, float Value)
{
    uint32_t bits = 0;
    // The reverse of SubSingle: 1000.0 has the bits 0x447A0000 and goes out as 00 00 7A 44.
    std::memcpy(&bits, &Value, sizeof bits);
    AddWord(Out, static_cast<uint16_t>(bits & 0xFFFF));
    AddWord(Out, static_cast<uint16_t>(bits >> 16));
}

QByteArray Padded(const QByteArray& Text, int Length)
{
    // leftJustified only lengthens, so the text is cut first and the result has exactly Length
    // bytes. "SENS-0042" padded to 15 gains six blanks.
    return Text.left(Length).leftJustified(Length, ' ');
}

// What a handler gives back. An empty one means success without data. The Status word is not part
// of it: ReplyFrame takes that from the device state after the handler has run, so a change shows
// in the same reply.
struct SubAnswer {
    uint16_t Error = 0;
    QByteArray Data;
};

QByteArray CalPointReply(const SimSubCommand& S, uint8_t Index)
{
    QByteArray out(1, static_cast<char>(Index));
    // An index past the list answers a point of zeros, so the reply has seven bytes in either
    // case: index, four of target, two of source.
    const SimCalPoint point = Index < S.Points.size() ? S.Points.at(Index) : SimCalPoint {};
    AddSingle(out, point.Target);
    AddWord(out, point.Source);
    return out;
}

QByteArray Single(float Value)
{
    QByteArray out;
    AddSingle(out, Value);
    return out;
}

QByteArray Word(uint16_t Value)
{
    QByteArray out;
    AddWord(out, Value);
    return out;
}

// Three bytes, low first: 0x123456 goes out as 56 34 12. Bits above the 24th are dropped.
QByteArray Bytes24(uint32_t Value)
{
    QByteArray out;
    out.append(static_cast<char>(Value & 0xFF));
    AddWord(out, static_cast<uint16_t>(Value >> 8 & 0xFFFF));
    return out;
}

uint32_t SubU24(const QByteArray& Data, int Index)
{
    return uint32_t(SubWord(Data, Index)) | uint32_t(SubByte(Data, Index + 2)) << 16;
}

QByteArray One(uint8_t Value)
{
    return QByteArray(1, static_cast<char>(Value));
}

// A write stores its value and answers as the matching read does; a read answers the stored value.
using SubHandler = SubAnswer (*)(SimSubCommand& S, const QByteArray& D);

// The handlers capture nothing, which lets them convert to plain function pointers. Their state
// comes in through S, and D is the data field without number, length or CRC.
struct SubRow {
    uint8_t Sub;
    SubHandler Handler;
};

// One row per sub-command the devices answer: 0 to 58 and 72. A number without a row is answered with
// error 2 and no data.
const SubRow SubRows[] = {
    { 0,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // A wrong code leaves the mode unchanged. The right one sets bit 0, which the master
            // sees in the Status word; the other rows answer the same whether it is set or not.
            if (SubDWord(D, 0) != S.EnterCode)
                return { SubCmdErrorAccess, {} };
            S.Status |= 1;
            return {};
        } },
    { 1,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            // Leaving without saving needs no code. Only bit 0 is cleared; the other status bits
            // stay.
            S.Status &= ~1;
            return {};
        } },
    { 2,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // A wrong save code is refused and leaves the calibration mode on.
            if (SubDWord(D, 0) != S.SaveCode)
                return { SubCmdErrorAccess, {} };
            S.Status &= ~1;
            return {};
        } },
    { 3, [](SimSubCommand&, const QByteArray&) -> SubAnswer { return {}; } },
    { 4,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            QByteArray out;
            // 42 bytes send all 21 counters, 26 only the first 13. CounterBytes must not exceed
            // 42, as at() throws past the last counter.
            for (int i = 0; i < S.CounterBytes / 2; ++i)
                AddWord(out, S.Counters.at(static_cast<size_t>(i)));
            return { 0, out };
        } },
    { 5,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // Growing the list adds points of zeros and shrinking drops them from the end. The
            // count is one byte, so it is 0 to 255, and a request without data empties the list.
            S.Points.resize(SubByte(D, 0));
            return { 0, One(static_cast<uint8_t>(S.Points.size())) };
        } },
    { 6,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(static_cast<uint8_t>(S.Points.size())) };
        } },
    { 7,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // The data is the index and then the target from byte 1; the point's source value
            // stays. An index outside the list stores nothing and is answered with a point of
            // zeros.
            if (SubByte(D, 0) < S.Points.size())
                S.Points[SubByte(D, 0)].Target = SubSingle(D, 1);
            return { 0, CalPointReply(S, SubByte(D, 0)) };
        } },
    { 8,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            return { 0, CalPointReply(S, SubByte(D, 0)) };
        } },
    { 9,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.IdentificationNumber = SubU24(D, 0);
            return { 0, Bytes24(S.IdentificationNumber) };
        } },
    { 10,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Bytes24(S.IdentificationNumber) };
        } },
    { 11,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            // 11 to 14 do not use the request's data: they answer the two stored PWM values, which
            // no row changes.
            return { 0, Word(S.PWM4mA) };
        } },
    { 12,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Word(S.PWM4mA) };
        } },
    { 13,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Word(S.PWM20mA) };
        } },
    { 14,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Word(S.PWM20mA) };
        } },
    { 15,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // A handler sees only this sub-command state, so the address is stored here and not in
            // the device.
            S.PollingAddress = SubByte(D, 0);
            return { 0, One(S.PollingAddress) };
        } },
    { 16,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.PollingAddress) };
        } },
    { 17,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // Cut or filled with zero bytes to exactly 24, so the stored field and each reply keep
            // the length of the packed text. Tag and descriptor below do the same with 6 and 12.
            S.Message = D.left(24).leftJustified(24, '\0');
            return { 0, S.Message };
        } },
    { 18,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, S.Message };
        } },
    { 19,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.Tag = D.left(6).leftJustified(6, '\0');
            return { 0, S.Tag };
        } },
    { 20,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, S.Tag };
        } },
    { 21,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.Descriptor = D.left(12).leftJustified(12, '\0');
            return { 0, S.Descriptor };
        } },
    { 22,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, S.Descriptor };
        } },
    { 23,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // The three bytes are stored as they come, without a calendar check. The default 5, 3,
            // 120 stands for 5 March 2020.
            S.Date = { SubByte(D, 0), SubByte(D, 1), SubByte(D, 2) };
            return { 0, QByteArray(reinterpret_cast<const char*>(S.Date.data()), 3) };
        } },
    { 24,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, QByteArray(reinterpret_cast<const char*>(S.Date.data()), 3) };
        } },
    { 25,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.FinalAssemblyNumber = SubU24(D, 0);
            return { 0, Bytes24(S.FinalAssemblyNumber) };
        } },
    { 26,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Bytes24(S.FinalAssemblyNumber) };
        } },
    { 27,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.Damping = SubSingle(D, 0);
            return { 0, Single(S.Damping) };
        } },
    { 28,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Single(S.Damping) };
        } },
    { 29,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.UpperRange = SubSingle(D, 0);
            return { 0, Single(S.UpperRange) };
        } },
    { 30,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Single(S.UpperRange) };
        } },
    { 31,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.LowerRange = SubSingle(D, 0);
            return { 0, Single(S.LowerRange) };
        } },
    { 32,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Single(S.LowerRange) };
        } },
    // 33 to 40: the unit codes of PV, SV, TV and QV, each a write and a read.
    { 33,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // The assignment stores the code and also yields it for the reply.
            return { 0, One(S.UnitCodes[0] = SubByte(D, 0)) };
        } },
    { 34,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.UnitCodes[0]) };
        } },
    { 35,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            return { 0, One(S.UnitCodes[1] = SubByte(D, 0)) };
        } },
    { 36,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.UnitCodes[1]) };
        } },
    { 37,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            return { 0, One(S.UnitCodes[2] = SubByte(D, 0)) };
        } },
    { 38,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.UnitCodes[2]) };
        } },
    { 39,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            return { 0, One(S.UnitCodes[3] = SubByte(D, 0)) };
        } },
    { 40,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.UnitCodes[3]) };
        } },
    { 41,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // Stores the value only; the status bit for forced PWM follows sub-command 43.
            S.ForcedPWM = SubWord(D, 0);
            return { 0, Word(S.ForcedPWM) };
        } },
    { 42,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Word(S.ForcedPWM) };
        } },
    { 43,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.ForcedPWMStatus = SubByte(D, 0);
            // Bit 1 is cleared before it is set again, so it follows the new value alone: a Status
            // of 5 becomes 7 for a nonzero byte and goes back to 5 for zero.
            S.Status = static_cast<uint16_t>((S.Status & ~2) | (S.ForcedPWMStatus ? 2 : 0));
            return { 0, One(S.ForcedPWMStatus) };
        } },
    { 44,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.ForcedPWMStatus) };
        } },
    { 45,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // 16 characters of name and 14 of date make the 30.
            S.CalibrationUser = D.left(30).leftJustified(30, ' ');
            return { 0, S.CalibrationUser };
        } },
    { 46,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            // Padded again because the field can also be set directly, to any length.
            return { 0, Padded(S.CalibrationUser, 30) };
        } },
    { 47,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // Kept without its blanks, which the reply puts back: "ABC" and 13 blanks are stored
            // as three characters and answered as 16.
            S.SerialNumber = D.left(16).trimmed();
            return { 0, Padded(S.SerialNumber, 16) };
        } },
    { 48,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, Padded(S.SerialNumber, 16) };
        } },
    { 49,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // Looked up with find, since the map's [] would add an entry for each unknown index.
            // An unknown index answers 0.
            const auto word = S.ParamWords.find(SubByte(D, 0));
            return { 0, Word(word == S.ParamWords.end() ? 0 : word->second) };
        } },
    { 50,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            // Always 21 bytes: two of version, 11 of date and 8 of time.
            QByteArray out;
            out.append(static_cast<char>(S.VersionMajor));
            out.append(static_cast<char>(S.VersionMinor));
            out.append(Padded(S.BuildDate, 11));
            out.append(Padded(S.BuildTime, 8));
            return { 0, out };
        } },
    { 51,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.FSKFrequency = SubByte(D, 0);
            // The delay starts at byte 1, right after the frequency: 01 0A 00 sets frequency 1 and
            // delay 10.
            S.FSKDelay = SubWord(D, 1);
            return { 0, One(S.FSKFrequency) + Word(S.FSKDelay) };
        } },
    { 52,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.ForcedCurrent = SubSingle(D, 0);
            return { 0, Single(S.ForcedCurrent) };
        } },
    { 53,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.ReadCurrent = SubSingle(D, 0);
            // Five bytes: the current just stored and the accepted byte, which the request does
            // not change.
            return { 0, Single(S.ReadCurrent) + One(S.ReadCurrentAccepted) };
        } },
    { 54,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.SensorType = SubByte(D, 0);
            // Byte 0 is the type and up to 15 characters of serial follow. They are stored trimmed
            // and padded again in the 16-byte reply.
            S.SensorSerial = D.mid(1, 15).trimmed();
            return { 0, One(S.SensorType) + Padded(S.SensorSerial, 15) };
        } },
    { 55,
        [](SimSubCommand& S, const QByteArray&) -> SubAnswer {
            return { 0, One(S.SensorType) + Padded(S.SensorSerial, 15) };
        } },
    { 56,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            S.TestCurrent = SubSingle(D, 0);
            return { 0, Single(S.TestCurrent) };
        } },
    { 57, [](SimSubCommand&, const QByteArray&) -> SubAnswer { return {}; } },
    // The indexed command echoes its index.
    { 58,
        [](SimSubCommand&, const QByteArray& D) -> SubAnswer {
            // A request without data gets an empty reply, since left(1) of nothing is nothing.
            return { 0, D.left(1) };
        } },
    { 72,
        [](SimSubCommand& S, const QByteArray& D) -> SubAnswer {
            // With the points gone, sub-command 6 answers 0 and 8 answers points of zeros. No row
            // clears bit 2 again, even when new points are written. The reply echoes up to three
            // bytes of the request.
            S.Points.clear();
            S.Status |= 4;
            return { 0, D.left(3) };
        } },
};

SubAnswer Answer(SimSubCommand& S, uint8_t Sub, const QByteArray& D)
{
    // The first row with the number wins, so a number must not appear twice; the order of the rows
    // does not matter otherwise.
    for (const SubRow& row : SubRows)
        if (row.Sub == Sub)
            return row.Handler(S, D);
    return { SubCmdErrorUnknown, {} };
}

QByteArray ReplyFrame(SimSubCommand& S, uint8_t Sub, SubAnswer A)
{
    SimSubCommand::Fault fault = SimSubCommand::None;
    // Each reply frame uses up one count, also one that reports an error. With FaultCount 2 the
    // next two replies carry the fault and the third is normal.
    if (S.FaultCount > 0) {
        fault = S.NextFault;
        --S.FaultCount;
    }
    // Replaces the answer after the handler has run, so a write is stored although its reply
    // reports an error.
    if (fault == SimSubCommand::SlaveError)
        A = { S.FaultError, {} };
    QByteArray frame;
    AddWord(frame, A.Error);
    AddWord(frame, S.Status);
    // The wrong echo is put in before the CRC is computed, so the frame still passes the CRC check
    // and only the number differs: 58 is echoed as 59.
    frame.append(static_cast<char>(fault == SimSubCommand::WrongEcho ? Sub + 1 : Sub));
    frame.append(static_cast<char>(A.Data.size()));
    frame.append(A.Data);
    // Covers everything from the Error word to the last data byte.
    const uint16_t crc = SimSubCommandCRC(frame);
    const bool lowFirst = fault == SimSubCommand::CRCLowFirst;
    // A CRC of 0x1234 goes out as 12 34, or as 34 12 when the fault is played.
    frame.append(static_cast<char>(lowFirst ? crc & 0xFF : crc >> 8));
    frame.append(static_cast<char>(lowFirst ? crc >> 8 : crc & 0xFF));
    // Removes the CRC and the byte before it, which is the length byte when the reply has no data.
    // The shortest frame has 8 bytes, so 5 are left.
    if (fault == SimSubCommand::CutFrame)
        frame.chop(3);
    return frame;
}

SimReply Command200(SimDevice& Device, const SimRequest& Request)
{
    if (!SimSubCommand::HasSubCommands(Device.Identity.DeviceType))
        return SimReply::Error(SubCmdNotImplemented);
    const QByteArray& frame = Request.Data;
    // The 4 are number, length and two CRC bytes, so a length byte of 3 needs at least 7 bytes.
    // Bytes beyond the stated length and CRC are ignored.
    if (frame.size() < 4 || frame.size() < SubByte(frame, 1) + 4)
        return SimReply::Error(SubCmdTooFewDataBytes);
    SimSubCommand& S = Device.SubCmd;
    const uint8_t sub = SubByte(frame, 0);
    const int n = SubByte(frame, 1);
    // Noted before the CRC check, so a damaged request is listed too, but one refused above as too
    // short is not.
    S.Requests << sub;
    const uint16_t sentCRC = SubWord(frame, 2 + n);
    // The CRC covers number, length and data. On a mismatch no handler runs, so nothing is stored,
    // and the master still gets a full frame with error 1 and the echoed number.
    const SubAnswer answer = sentCRC == SimSubCommandCRC(frame.left(2 + n)) ? Answer(S, sub, frame.mid(2, n))
                                                                            : SubAnswer { SubCmdErrorBadCRC, {} };
    return { 0, ReplyFrame(S, sub, answer), false };
}

} // namespace

// The device types that carry sub-commands in command 200: the pressure (HZ800) and radar (GOB900) models.
bool SimSubCommand::HasSubCommands(uint16_t DeviceType)
{
    // Searches the lists of both models, so a device type added to either identity is answered
    // without a change here.
    for (const std::span<const uint16_t> types : { HZ800Identity.DeviceTypes, GOB900Identity.DeviceTypes })
        if (std::find(types.begin(), types.end(), DeviceType) != types.end())
            return true;
    return false;
}

SimSubCommand::SimSubCommand()
{
    // The counters start at 100 to 120, each different, so one read from the wrong place can be
    // told apart.
    for (size_t i = 0; i < Counters.size(); ++i)
        Counters.at(i) = static_cast<uint16_t>(100 + i);
    // Two points and two parameter words to start with. Word 1 goes out as 01 80, and index 2 has
    // no entry and answers 0.
    Points = { { 0.0f, 812 }, { 980.63754138f, 4096 } };
    ParamWords = { { 0, 0x0000 }, { 1, 0x8001 } };
}

uint16_t SimSubCommandCRC(const QByteArray& Bytes)
{
    uint16_t crc = 0xFFFF;
    for (char c : Bytes) {
        // The cast matters where char is signed: 0x80 would otherwise widen to 0xFF80 and disturb
        // the high byte of the CRC.
        crc ^= static_cast<uint8_t>(c);
        // Works from the lowest bit up, as the reflected polynomial requires. No bytes at all give
        // the start value 0xFFFF, and the text "123456789" gives 0x4B37.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void RegisterSubCommands(SimDevice& Device)
{
    // Registered whatever the device type is. Command200 checks the type on each request, so a
    // type changed afterwards takes effect at once.
    Device.SetHandler(SimSubCommand::Command, Command200);
}

} // namespace hartsim
