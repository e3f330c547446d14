// Command 200 of a simulated pressure or radar device: the request's data field is a sub-command frame
// (number, length, data, CRC low byte first); the reply's is Error, Status, the echoed number, length, data
// and a CRC sent high byte first.

#include "SimDevice.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace hartsim {

namespace {

constexpr uint8_t SubCmdNotImplemented = 64;
constexpr uint8_t SubCmdTooFewDataBytes = 5;
constexpr uint16_t SubCmdErrorBadCRC = 1;
constexpr uint16_t SubCmdErrorUnknown = 2;
constexpr uint16_t SubCmdErrorAccess = 3;

uint8_t SubByte(const QByteArray& Data, int Index)
{
    return Index < Data.size() ? static_cast<uint8_t>(Data[Index]) : 0;
}

uint16_t SubWord(const QByteArray& Data, int Index)
{
    return static_cast<uint16_t>(SubByte(Data, Index) | SubByte(Data, Index + 1) << 8);
}

uint32_t SubDWord(const QByteArray& Data, int Index)
{
    return uint32_t(SubWord(Data, Index)) | uint32_t(SubWord(Data, Index + 2)) << 16;
}

float SubSingle(const QByteArray& Data, int Index)
{
    const uint32_t bits = SubDWord(Data, Index);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void AddWord(QByteArray& Out, uint16_t Value)
{
    Out.append(static_cast<char>(Value & 0xFF));
    Out.append(static_cast<char>(Value >> 8));
}

void AddSingle(QByteArray& Out, float Value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &Value, sizeof bits);
    AddWord(Out, static_cast<uint16_t>(bits & 0xFFFF));
    AddWord(Out, static_cast<uint16_t>(bits >> 16));
}

QByteArray Padded(const QByteArray& Text, int Length)
{
    return Text.left(Length).leftJustified(Length, ' ');
}

struct SubAnswer {
    uint16_t Error = 0;
    QByteArray Data;
};

QByteArray CalPointReply(const SimSubCommand& S, uint8_t Index)
{
    QByteArray out(1, static_cast<char>(Index));
    const SimCalPoint point = Index < S.Points.size() ? S.Points.at(Index) : SimCalPoint {};
    AddSingle(out, point.Target);
    AddWord(out, point.Source);
    return out;
}

SubAnswer Answer(SimSubCommand& S, uint8_t Sub, const QByteArray& D)
{
    QByteArray out;
    switch (Sub) {
    case 0:
        if (SubDWord(D, 0) != S.EnterCode)
            return { SubCmdErrorAccess, {} };
        S.Status |= 1;
        return {};
    case 1:
        S.Status &= ~1;
        return {};
    case 2:
        if (SubDWord(D, 0) != S.SaveCode)
            return { SubCmdErrorAccess, {} };
        S.Status &= ~1;
        return {};
    case 4:
        for (int i = 0; i < S.CounterBytes / 2; ++i)
            AddWord(out, S.Counters.at(static_cast<size_t>(i)));
        return { 0, out };
    case 5:
        S.Points.resize(SubByte(D, 0));
        [[fallthrough]];
    case 6:
        return { 0, QByteArray(1, static_cast<char>(S.Points.size())) };
    case 7:
        if (SubByte(D, 0) < S.Points.size())
            S.Points[SubByte(D, 0)].Target = SubSingle(D, 1);
        [[fallthrough]];
    case 8:
        return { 0, CalPointReply(S, SubByte(D, 0)) };
    case 10:
        out.append(static_cast<char>(S.IdentificationNumber & 0xFF));
        AddWord(out, static_cast<uint16_t>(S.IdentificationNumber >> 8));
        return { 0, out };
    case 12:
        AddWord(out, S.PWM4mA);
        return { 0, out };
    case 14:
        AddWord(out, S.PWM20mA);
        return { 0, out };
    case 42:
        AddWord(out, S.ForcedPWM);
        return { 0, out };
    case 47:
        S.SerialNumber = D.left(16).trimmed();
        [[fallthrough]];
    case 48:
        return { 0, Padded(S.SerialNumber, 16) };
    case 49: {
        const auto word = S.ParamWords.find(SubByte(D, 0));
        AddWord(out, word == S.ParamWords.end() ? 0 : word->second);
        return { 0, out };
    }
    case 50:
        out.append(static_cast<char>(S.VersionMajor));
        out.append(static_cast<char>(S.VersionMinor));
        out.append(Padded(S.BuildDate, 11));
        out.append(Padded(S.BuildTime, 8));
        return { 0, out };
    case 54:
        S.SensorType = SubByte(D, 0);
        S.SensorSerial = D.mid(1, 15).trimmed();
        [[fallthrough]];
    case 55:
        out.append(static_cast<char>(S.SensorType));
        out.append(Padded(S.SensorSerial, 15));
        return { 0, out };
    case 72:
        S.Points.clear();
        S.Status |= 4;
        return { 0, D.left(3) };
    default:
        return { SubCmdErrorUnknown, {} };
    }
}

QByteArray ReplyFrame(SimSubCommand& S, uint8_t Sub, SubAnswer A)
{
    SimSubCommand::Fault fault = SimSubCommand::None;
    if (S.FaultCount > 0) {
        fault = S.NextFault;
        --S.FaultCount;
    }
    if (fault == SimSubCommand::SlaveError)
        A = { S.FaultError, {} };
    QByteArray frame;
    AddWord(frame, A.Error);
    AddWord(frame, S.Status);
    frame.append(static_cast<char>(fault == SimSubCommand::WrongEcho ? Sub + 1 : Sub));
    frame.append(static_cast<char>(A.Data.size()));
    frame.append(A.Data);
    const uint16_t crc = SimSubCommandCRC(frame);
    const bool lowFirst = fault == SimSubCommand::CRCLowFirst;
    frame.append(static_cast<char>(lowFirst ? crc & 0xFF : crc >> 8));
    frame.append(static_cast<char>(lowFirst ? crc >> 8 : crc & 0xFF));
    if (fault == SimSubCommand::CutFrame)
        frame.chop(3);
    return frame;
}

SimReply Command200(SimDevice& Device, const SimRequest& Request)
{
    if (!SimSubCommand::HasSubCommands(Device.Identity.DeviceType))
        return SimReply::Error(SubCmdNotImplemented);
    const QByteArray& frame = Request.Data;
    if (frame.size() < 4 || frame.size() < SubByte(frame, 1) + 4)
        return SimReply::Error(SubCmdTooFewDataBytes);
    SimSubCommand& S = Device.SubCmd;
    const uint8_t sub = SubByte(frame, 0);
    const int n = SubByte(frame, 1);
    S.Requests << sub;
    const uint16_t sentCRC = SubWord(frame, 2 + n);
    const SubAnswer answer = sentCRC == SimSubCommandCRC(frame.left(2 + n)) ? Answer(S, sub, frame.mid(2, n))
                                                                            : SubAnswer { SubCmdErrorBadCRC, {} };
    return { 0, ReplyFrame(S, sub, answer), false };
}

// The device types that carry sub-commands in command 200: the pressure (30) and radar (32, 134) models.
constexpr uint16_t SubCommandDeviceTypes[] = { 30, 32, 134 };

} // namespace

bool SimSubCommand::HasSubCommands(uint16_t DeviceType)
{
    return std::find(std::begin(SubCommandDeviceTypes), std::end(SubCommandDeviceTypes), DeviceType)
        != std::end(SubCommandDeviceTypes);
}

SimSubCommand::SimSubCommand()
{
    for (size_t i = 0; i < Counters.size(); ++i)
        Counters.at(i) = static_cast<uint16_t>(100 + i);
    Points = { { 0.0f, 812 }, { 980.63754138f, 4096 } };
    ParamWords = { { 0, 0x0000 }, { 1, 0x8001 } };
}

uint16_t SimSubCommandCRC(const QByteArray& Bytes)
{
    uint16_t crc = 0xFFFF;
    for (char c : Bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void RegisterSubCommands(SimDevice& Device)
{
    Device.SetHandler(SimSubCommand::Command, Command200);
}

} // namespace hartsim
