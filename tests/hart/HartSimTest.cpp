// The simulator and the program's codec against each other over a real pseudo-terminal: golden
// identity frames, every universal command, several devices on one line, HART 5 and HART 7 identity
// and the injectable faults.

#include "HartSimLine.h"
#include "SimConfig.h"
#include "SimPty.h"
#include "support/ByteMutator.h"
#include "support/HexBytes.h"

#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <pty.h>
#include <unistd.h>

using hartsim::SimDevice;
using hartsim::SimFault;

namespace {

SimFault Fault(SimFault::Kind Kind, int Count = 1, int Command = -1, int Value = 0, bool KeepData = false,
    const QByteArray& Bytes = {})
{
    SimFault fault;
    fault.FaultKind = Kind;
    fault.Count = Count;
    fault.Command = Command;
    fault.Value = Value;
    fault.KeepData = KeepData;
    fault.Bytes = Bytes;
    return fault;
}

// The device of the golden HART 5 identity reply.
void MakeGoldenHart5(SimDevice& Device)
{
    auto& id = Device.Identity;
    id.PollingAddress = 5;
    id.HARTRevision = 5;
    id.ManufacturerID = 151;
    id.DeviceType = 0x62;
    id.DeviceID = 0x123456;
    id.RequestPreambles = 5;
    id.DeviceRevision = 1;
    id.SoftwareRevision = 2;
    id.HardwareRevision = 5;
    id.PhysicalSignaling = 1;
}

void MakeHart7(SimDevice& Device, uint8_t Address, uint32_t DeviceID)
{
    auto& id = Device.Identity;
    id.PollingAddress = Address;
    id.HARTRevision = 7;
    id.ManufacturerID = 151;
    id.DeviceType = 38716;
    id.PrivateLabel = 211;
    id.DeviceID = DeviceID;
    id.RequestPreambles = 7;
    id.Tag = QStringLiteral("LT-101");
}

// The long address a master learns from a command 0 reply.
THART_Laddress AddressFromIdentity(const QByteArray& Data)
{
    THART_Laddress address;
    for (int i = 0; i < 2; ++i)
        address.LAddressBytes[i] = static_cast<uint8_t>(Data[1 + i]);
    for (int i = 0; i < 3; ++i)
        address.LAddressBytes[2 + i] = static_cast<uint8_t>(Data[9 + i]);
    return address;
}

class HartSimTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Line.Ready()); }
    HartSimLine Line;
};

} // namespace

TEST_F(HartSimTest, Hart5IdentityReplyIsTheGoldenFrame)
{
    MakeGoldenHart5(Line.Server.AddDevice());
    const HartSimLine::Exchange x = Line.Send(ShortRequest(5, 0));
    EXPECT_EQ(x.Request.Frame, Hex("FF FF FF FF FF 02 85 00 00 87"));
    EXPECT_EQ(x.Reply, Hex("FF FF FF FF FF 06 85 00 0E 00 00 FE 97 62 05 05 01 02 29 00 12 34 56 DC"));
    EXPECT_EQ(x.Result, TComError::cerr_OK);

    // The transcript shows the request as it came and the reply as it went.
    const auto& transcript = Line.Server.Transcript();
    ASSERT_EQ(transcript.size(), 2);
    EXPECT_EQ(transcript[0].EntryKind, hartsim::SimTranscriptEntry::Request);
    EXPECT_EQ(transcript[0].Bytes, x.Request.Frame);
    EXPECT_TRUE(transcript[0].Text.contains("short 5 cmd 0")) << qPrintable(transcript[0].Text);
    EXPECT_EQ(transcript[1].EntryKind, hartsim::SimTranscriptEntry::Reply);
    EXPECT_EQ(transcript[1].Bytes, x.Reply);
    EXPECT_TRUE(transcript[0].ToLine().contains("REQ FF FF FF FF FF 02 85 00 00 87"));
}

TEST_F(HartSimTest, Hart7IdentityCarriesPrivateLabelAndRequestedPreambles)
{
    MakeHart7(Line.Server.AddDevice(), 0, 0xABCDEF);
    const HartSimLine::Exchange x = Line.Send(ShortRequest(0, 0));
    ASSERT_EQ(x.Result, TComError::cerr_OK);
    const QByteArray data = x.Analysis.Data();
    ASSERT_EQ(data.size(), 22);
    EXPECT_EQ(Swap(data, 1), 38716); // expanded device type
    EXPECT_EQ(static_cast<uint8_t>(data[3]), 7);
    EXPECT_EQ(static_cast<uint8_t>(data[4]), 7);
    EXPECT_EQ(Swap(data, 17), 151); // manufacturer
    EXPECT_EQ(Swap(data, 19), 211); // private label
    EXPECT_EQ(GetManufacturerName(Swap(data, 19), Swap(data, 1)), "Pelkor");
    EXPECT_EQ(GetDeviceTypeName(Swap(data, 1), 211), "PHW");

    // The next request goes out with the preambles the device asked for.
    THARTRequest next = LongRequest(AddressFromIdentity(data), 1, {}, 7);
    next.Preambles = EffectivePreambleCount(HARTDefaultPreambleCount, static_cast<uint8_t>(data[3]));
    EXPECT_EQ(Line.Send(next).Result, TComError::cerr_OK);
    EXPECT_TRUE(Line.Server.Transcript().at(2).Text.contains("7 preambles"));
    EXPECT_TRUE(Line.Server.Requests().last().startsWith(QByteArray(7, '\xFF') + '\x82'));
}

// Every universal command of the simulator, built by the codec, answered by the simulator and taken
// apart by the codec with at least the data the program's parsers need.
TEST_F(HartSimTest, CodecAndSimulatorAgreeOnEveryUniversalCommand)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeHart7(device, 3, 0x010203);
    const HartSimLine::Exchange identity = Line.Send(ShortRequest(3, 0));
    ASSERT_EQ(identity.Result, TComError::cerr_OK);
    const THART_Laddress address = AddressFromIdentity(identity.Analysis.Data());

    struct Case {
        uint8_t Command;
        std::function<QByteArray()> Data;
        int MinData;
        bool Short = false;
    };
    auto none = [] { return QByteArray(); };
    auto fixed = [](QByteArray Bytes) { return [Bytes] { return Bytes; }; };
    const QByteArray message = EncodePackedASCII(PadTextWithSpaces("A NEW MESSAGE", 32));
    const QByteArray tagDescDate = EncodePackedASCII(PadTextWithSpaces("TAG-7", 8))
        + EncodePackedASCII(PadTextWithSpaces("DESCRIPTOR", 16)) + Hex("1F 0C 7C");
    const QByteArray longTag = PadTextWithZeros("A LONGER TAG", 32).toLatin1();
    const Case cases[] = {
        { 0, none, 22, true },
        { 1, none, 5 },
        { 2, none, 8 },
        { 3, none, 24 },
        { 6, fixed(Hex("03 00")), 2 },
        { 7, none, 2 },
        { 8, none, 4 },
        { 9, fixed(Hex("F6 F7 00")), 8 * 3 + 5 },
        { 11, fixed(EncodePackedASCII(PadTextWithSpaces("LT-101", 8))), 22, true },
        { 12, none, 24 },
        { 13, none, 21 },
        { 14, none, 16 },
        { 15, none, 18 },
        { 16, none, 3 },
        { 17, fixed(message), 24 },
        { 18, fixed(tagDescDate), 21 },
        { 19, fixed(Hex("00 30 39")), 3 },
        { 20, none, 32 },
        { 21, fixed(PadTextWithZeros("SIMULATED LONG TAG", 32).toLatin1()), 22, true },
        { 22, fixed(longTag), 32 },
        { 33, fixed(Hex("F6 F7")), 12 },
        { 38,
            [&device] {
                return QByteArray(1, char(device.ConfigChangeCounter >> 8)) + char(device.ConfigChangeCounter);
            },
            2 },
        { 48, none, 0 },
    };
    for (const Case& c : cases) {
        const THARTRequest request
            = c.Short ? ShortRequest(3, c.Command, c.Data()) : LongRequest(address, c.Command, c.Data(), 7);
        const HartSimLine::Exchange x = Line.Send(request);
        EXPECT_EQ(x.Result, TComError::cerr_OK)
            << "command " << int(c.Command) << ": " << qPrintable(GetFrameErrorStr(x.Analysis.FrameError)) << " "
            << qPrintable(x.Analysis.ErrorMessage());
        EXPECT_GE(x.Analysis.Data().size(), c.MinData) << "command " << int(c.Command);
        EXPECT_EQ(Line.Server.Requests().last(), x.Request.Frame) << "command " << int(c.Command);
    }

    // What was written reads back through the codec.
    EXPECT_EQ(TrimTrailingSpaces(DecodePackedASCII(Line.Send(LongRequest(address, 12)).Analysis.Data(), 24)),
        "A NEW MESSAGE");
    const QByteArray tagDescriptorDate = Line.Send(LongRequest(address, 13)).Analysis.Data();
    EXPECT_EQ(TrimTrailingSpaces(DecodePackedASCII(tagDescriptorDate, 6)), "TAG-7");
    EXPECT_EQ(TrimTrailingSpaces(DecodePackedASCII(tagDescriptorDate.mid(6), 12)), "DESCRIPTOR");
    EXPECT_EQ(tagDescriptorDate.mid(18), Hex("1F 0C 7C"));
    EXPECT_EQ(
        TrimTrailingZeros(QString::fromLatin1(Line.Send(LongRequest(address, 20)).Analysis.Data())), "A LONGER TAG");
    const QByteArray pv = Line.Send(LongRequest(address, 1)).Analysis.Data();
    EXPECT_EQ(static_cast<uint8_t>(pv[0]), 45);
    EXPECT_FLOAT_EQ(SwapFloat(pv, 1), 1.5f);
    EXPECT_EQ(SwapLong(Line.Send(LongRequest(address, 16)).Analysis.Data().prepend('\0')), 12345u);
}

TEST_F(HartSimTest, Hart5DeviceAnswersInItsOwnLayout)
{
    MakeGoldenHart5(Line.Server.AddDevice());
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    EXPECT_EQ(Line.Send(LongRequest(address, 15)).Analysis.Data().size(), 17);
    EXPECT_EQ(Line.Send(LongRequest(address, 6, Hex("03"))).Analysis.Data(), Hex("03"));
    // Commands that HART 5 does not have.
    const HartSimLine::Exchange x = Line.Send(LongRequest(address, 20));
    EXPECT_EQ(x.Result, TComError::cerr_FRAMEERROR);
    EXPECT_EQ(x.Analysis.ErrorMessage(), "COMMAND NOT IMPLEMENTED!");
    // Polling addresses above 15 are refused below HART 6.
    EXPECT_EQ(Line.Send(LongRequest(address, 6, Hex("10"))).Analysis.ErrorMessage(), "INVALID SELECTION!");
}

TEST_F(HartSimTest, SeveralDevicesShareTheLineAtTheirPollingAddresses)
{
    MakeGoldenHart5(Line.Server.AddDevice());
    MakeHart7(Line.Server.AddDevice(), 0, 0x000001);
    MakeHart7(Line.Server.AddDevice(), 42, 0x00002A);
    const struct {
        uint8_t Address;
        uint32_t DeviceID;
    } found[] = { { 5, 0x123456 }, { 0, 0x000001 }, { 42, 0x00002A } };
    for (const auto& f : found) {
        const HartSimLine::Exchange x = Line.Send(ShortRequest(f.Address, 0));
        ASSERT_EQ(x.Result, TComError::cerr_OK) << int(f.Address);
        EXPECT_EQ(SwapLong(x.Analysis.Data().mid(8, 4)) & 0xFFFFFF, f.DeviceID) << int(f.Address);
    }
    EXPECT_TRUE(Line.Send(ShortRequest(7, 0)).Reply.isEmpty());
    EXPECT_EQ(Line.Server.Transcript().last().Text, "no device at that address");

    // A long frame reaches only the device with that address.
    THART_Laddress address;
    THART_Laddress::FromHex("973C00002A", address);
    const HartSimLine::Exchange x = Line.Send(LongRequest(address, 13, {}, 7));
    EXPECT_EQ(x.Result, TComError::cerr_OK);
    EXPECT_EQ(TrimTrailingSpaces(DecodePackedASCII(x.Analysis.Data(), 6)), "LT-101");
}

TEST_F(HartSimTest, InjectedFaults)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    struct Case {
        const char* Name;
        SimFault Fault;
        THART_FRAMERROR Expected;
        bool Accepted;
        const char* Text;
    };
    const Case cases[] = {
        { "bad checksum", Fault(SimFault::BadChecksum), THART_FRAMERROR::hferr_CRC, false, nullptr },
        { "foreign address", Fault(SimFault::ForeignAddress), THART_FRAMERROR::hferr_SADDR, false, nullptr },
        { "frame short of its byte count", Fault(SimFault::ShortByteCount, 1, -1, 4), THART_FRAMERROR::hferr_LEN, true,
            nullptr },
        { "busy", Fault(SimFault::ResponseCode, 1, -1, 32), THART_FRAMERROR::hferr_NONE, false, "DEVICE BUSY!" },
        { "checksum error at the device", Fault(SimFault::CommError, 1, -1, 0x08), THART_FRAMERROR::hferr_NONE, false,
            "CHK ERROR!" },
        { "line noise first", Fault(SimFault::Noise, 1, -1, 0, false, Hex("00 13 FF 42")), THART_FRAMERROR::hferr_NONE,
            true, nullptr },
    };
    for (const Case& c : cases) {
        device.AddFault(c.Fault);
        const HartSimLine::Exchange x = Line.Send(ShortRequest(5, 0));
        ASSERT_FALSE(x.Reply.isEmpty()) << c.Name;
        EXPECT_EQ(x.Analysis.FrameError, c.Expected) << c.Name;
        EXPECT_EQ(IsHARTReplyAccepted(x.Analysis), c.Accepted) << c.Name;
        if (c.Text) {
            EXPECT_EQ(x.Analysis.ErrorMessage(), QString::fromLatin1(c.Text)) << c.Name;
        }
        // The fault was for one reply only.
        EXPECT_EQ(Line.Send(ShortRequest(5, 0)).Result, TComError::cerr_OK) << c.Name;
    }
}

TEST_F(HartSimTest, SilenceForNRequestsOfOneCommand)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    device.AddFault(Fault(SimFault::Silence, 2, 0));
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    EXPECT_TRUE(Line.Send(ShortRequest(5, 0)).Reply.isEmpty());
    EXPECT_EQ(Line.Send(LongRequest(address, 1)).Result, TComError::cerr_OK); // other commands still answer
    EXPECT_TRUE(Line.Send(ShortRequest(5, 0)).Reply.isEmpty());
    EXPECT_EQ(Line.Send(ShortRequest(5, 0)).Result, TComError::cerr_OK);
}

// A fault aimed by the start of the request's data hits that request only, of any kind, whatever comes
// before it; the same fault from a device file.
TEST_F(HartSimTest, FaultAimedAtTheRequestWhoseDataBeginWithItsPrefix)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    QString error;
    SimFault refused;
    ASSERT_TRUE(hartsim::ParseFault(
        QJsonObject { { "kind", "responseCode" }, { "value", 3 }, { "command", 17 }, { "dataPrefix", "AAAA" } },
        refused, error))
        << error.toStdString();
    EXPECT_EQ(refused.DataPrefix, QByteArray::fromHex("AAAA"));
    EXPECT_FALSE(hartsim::ParseFault(QJsonObject { { "kind", "silence" }, { "dataPrefix", "AZ" } }, refused, error));
    EXPECT_TRUE(error.contains("dataPrefix"));
    ASSERT_TRUE(hartsim::ParseFault(
        QJsonObject { { "kind", "responseCode" }, { "value", 3 }, { "command", 17 }, { "dataPrefix", "AAAA" } },
        refused, error));
    device.AddFault(refused);
    SimFault silent = Fault(SimFault::Silence, 1);
    silent.DataPrefix = QByteArray::fromHex("BB");
    device.AddFault(silent);
    const QByteArray other(24, '\x11');
    const QByteArray aimed = QByteArray::fromHex("AAAA") + QByteArray(22, '\x11');
    const QByteArray quiet = QByteArray::fromHex("BB") + QByteArray(23, '\x11');
    EXPECT_EQ(Line.Send(ShortRequest(5, 17, other)).Result, TComError::cerr_OK);
    EXPECT_EQ(Line.Send(ShortRequest(5, 0)).Result, TComError::cerr_OK);
    const HartSimLine::Exchange hit = Line.Send(ShortRequest(5, 17, aimed));
    ASSERT_FALSE(hit.Reply.isEmpty());
    EXPECT_NE(hit.Result, TComError::cerr_OK);
    EXPECT_EQ(Line.Send(ShortRequest(5, 17, aimed)).Result, TComError::cerr_OK); // once only
    EXPECT_EQ(Line.Send(ShortRequest(5, 17, other)).Result, TComError::cerr_OK);
    EXPECT_TRUE(Line.Send(ShortRequest(5, 17, quiet)).Reply.isEmpty());
    EXPECT_EQ(Line.Send(ShortRequest(5, 17, quiet)).Result, TComError::cerr_OK);
}

TEST_F(HartSimTest, WarningWithDataStillRefusedByTheCodec)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    device.AddFault(Fault(SimFault::ResponseCode, 1, -1, 8, true));
    const HartSimLine::Exchange x = Line.Send(ShortRequest(5, 0));
    EXPECT_EQ(x.Analysis.Data().size(), 12);
    EXPECT_EQ(x.Result, TComError::cerr_FRAMEERROR);
}

// A device that refuses a parameter write has not carried it out, whatever its reply carries: an error code
// whose reply keeps the request's data (the data the device would have answered, as some devices send
// them), or a communication error it reports. A warning code is a write carried out with a remark.
TEST_F(HartSimTest, ARefusedParameterWriteIsNotCarriedOut)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    ASSERT_EQ(Line.Send(LongRequest(address, 130, Hex("00 00 01"))).Result, TComError::cerr_OK);
    struct Case {
        const char* Name;
        SimFault Fault;
        bool CarriedOut;
    };
    const Case cases[] = {
        { "error code, reply with the request's data", Fault(SimFault::ResponseCode, 1, 132, 3, true), false },
        { "communication error", Fault(SimFault::CommError, 1, 132, 0x08), false },
        { "warning code with data", Fault(SimFault::ResponseCode, 1, 132, 8, true), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        device.Maker.Params[5].Value = 0.3;
        device.AddFault(c.Fault);
        // P05 = 4.5
        const HartSimLine::Exchange x = Line.Send(LongRequest(address, 132, Hex("05 40 90 00 00")));
        ASSERT_FALSE(x.Reply.isEmpty());
        EXPECT_NE(x.Result, TComError::cerr_OK);
        EXPECT_EQ(x.Analysis.Data().isEmpty(), !c.Fault.KeepData);
        EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), c.CarriedOut ? 4.5f : 0.3f);
        ASSERT_FALSE(device.RequestLog.isEmpty());
        EXPECT_EQ(device.RequestLog.last().Command, 132);
        EXPECT_TRUE(device.RequestLog.last().Answered);
    }
    // Without a fault the same write is carried out.
    EXPECT_EQ(Line.Send(LongRequest(address, 132, Hex("05 40 90 00 00"))).Result, TComError::cerr_OK);
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 4.5f);
}

TEST_F(HartSimTest, WriteProtectedDeviceRefusesWrites)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    device.Output.WriteProtect = 1;
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    EXPECT_EQ(Line.Send(LongRequest(address, 19, Hex("00 00 01"))).Analysis.ErrorMessage(), "INWRITE PROTECT!");
    EXPECT_EQ(Line.Send(LongRequest(address, 19, Hex("00"))).Analysis.ErrorMessage(), "TOO FEW DATA!");
}

// A device locked by its user password reports the lock (bits 6 and 8 of the status word) and refuses a write
// as write-protected until command 130 gives the password; a wrong one leaves it locked, and leaving the
// remote mode locks it again. Unlocked, a write outside a remote mode is refused as access restricted.
TEST_F(HartSimTest, AUserLockedDeviceRefusesWritesUntilItsPasswordIsGiven)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    device.Maker.Password = 0x1234;
    device.Maker.UserLock = true;
    device.Maker.Params[5].Value = 0.3;
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    const auto status = [&](const char* Request) {
        const HartSimLine::Exchange x = Line.Send(LongRequest(address, 130, Hex(Request)));
        EXPECT_EQ(x.Result, TComError::cerr_OK) << Request;
        const QByteArray data = x.Analysis.Data();
        return data.size() < 4 ? -1 : (static_cast<uint8_t>(data[2]) << 8 | static_cast<uint8_t>(data[3]));
    };
    const auto write = [&] { return Line.Send(LongRequest(address, 132, Hex("05 40 90 00 00"))); };
    EXPECT_EQ(write().Analysis.ErrorMessage(), "INWRITE PROTECT!");
    EXPECT_EQ(status("99 99 01") & 0x0150, 0x0140); // wrong password: still locked, not in remote mode
    EXPECT_EQ(write().Analysis.ErrorMessage(), "INWRITE PROTECT!");
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 0.3f);
    EXPECT_EQ(status("12 34 01") & 0x0150, 0x0010);
    EXPECT_EQ(write().Result, TComError::cerr_OK);
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 4.5f);
    EXPECT_EQ(status("12 34 00") & 0x0150, 0x0140);

    device.Maker.UserLock = false;
    EXPECT_NE(write().Analysis.ErrorMessage(), "INWRITE PROTECT!");
    EXPECT_EQ(status("00 00 00") & 0x0150, 0x0040);
}

// A new unit of the primary value (command 44) keeps a pressure the same pressure: bar, millibar, kilopascal
// and the others convert; a unit of another kind only relabels the value.
TEST_F(HartSimTest, ThePrimaryValueGoesIntoANewPressureUnit)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    device.Dynamic = { { 0, 250.0f, 8, 0, 0xC0 } }; // mbar
    device.Motion = { hartsim::SimMotion::None, 150.0f, 850.0f, 90 };
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    const struct {
        const char* Unit;
        uint8_t Code;
        float Value, Maximum;
    } steps[] = {
        { "07", 7, 0.25f, 0.85f }, // bar
        { "0C", 12, 25.0f, 85.0f }, // kPa
        { "06", 6, 3.6259434f, 12.328208f }, // psi
        { "2D", 45, 3.6259434f, 12.328208f }, // metres: no pressure
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Unit);
        EXPECT_EQ(Line.Send(LongRequest(address, 44, Hex(step.Unit))).Result, TComError::cerr_OK);
        EXPECT_EQ(device.Dynamic[0].UnitCode, step.Code);
        EXPECT_NEAR(device.Dynamic[0].Value, step.Value, 1e-4);
        EXPECT_NEAR(device.Motion.Maximum, step.Maximum, 1e-4);
    }
}

TEST_F(HartSimTest, AddedHandlersAnswerNewCommands)
{
    SimDevice& device = Line.Server.AddDevice();
    MakeGoldenHart5(device);
    device.SetHandler(140, [](SimDevice&, const hartsim::SimRequest& Request) {
        return hartsim::SimReply { 0, Request.Data + Hex("AA"), false };
    });
    THART_Laddress address;
    THART_Laddress::FromHex("9762123456", address);
    EXPECT_EQ(Line.Send(LongRequest(address, 140, Hex("01 02"))).Analysis.Data(), Hex("01 02 AA"));
}

TEST_F(HartSimTest, NoiseAndBrokenRequestsAreSkipped)
{
    MakeGoldenHart5(Line.Server.AddDevice());
    const QByteArray good = EncodeHARTRequest(ShortRequest(5, 0)).Frame;
    QByteArray broken = good;
    broken[broken.size() - 1] = static_cast<char>(broken[broken.size() - 1] ^ 1);
    const QByteArray reply = Line.Transact(Hex("12 34") + broken + good);
    EXPECT_TRUE(IsHARTReplyAccepted(AnalyzeHARTReply(reply, 5, {})));
    EXPECT_EQ(Line.Server.Requests().size(), 1);
    bool noted = false;
    for (const auto& entry : Line.Server.Transcript())
        noted = noted || entry.Text.contains("bad checksum");
    EXPECT_TRUE(noted);
}

TEST(HartSimConfig, DevicesAndFaultsFromJson)
{
    const QByteArray json = R"({"replyDelayMs": 20, "devices": [
        {"pollingAddress": 2, "hartRevision": 7, "deviceType": "0x973C", "deviceId": "0x00ABCD",
         "tag": "FT-7", "dynamic": [{"value": 3.25, "unit": 49}],
         "faults": [{"kind": "responseCode", "value": 32, "count": 3}]},
        {"pollingAddress": 9}]})";
    hartsim::SimServer server;
    QString error;
    for (const QJsonValue& value : QJsonDocument::fromJson(json).object().value("devices").toArray())
        ASSERT_TRUE(hartsim::ApplyDeviceConfig(value.toObject(), server.AddDevice(), error)) << qPrintable(error);
    ASSERT_EQ(server.DeviceCount(), 2);
    const SimDevice& first = server.Device(0);
    EXPECT_EQ(first.Identity.DeviceType, 0x973C);
    EXPECT_EQ(first.Identity.DeviceID, 0xABCDu);
    EXPECT_EQ(first.Identity.Tag, "FT-7");
    ASSERT_EQ(first.Dynamic.size(), 1);
    EXPECT_EQ(first.Dynamic[0].UnitCode, 49);
    EXPECT_EQ(server.Device(1).Identity.PollingAddress, 9);

    SimDevice spare;
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(QJsonObject { { "pollingAddress", 64 } }, spare, error));
    EXPECT_TRUE(error.contains("pollingAddress"));
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(
        QJsonObject { { "faults", QJsonArray { QJsonObject { { "kind", "gremlins" } } } } }, spare, error));
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(QJsonObject { { "additionalStatus", "0G" } }, spare, error));
    // Numbers no field can hold are refused with the field's name.
    const QJsonObject tooLarge[] = {
        { { "pollingAddress", 1e300 } },
        { { "deviceId", -1e300 } },
        { { "dynamic", QJsonArray { QJsonObject { { "value", 1e300 } } } } },
    };
    for (const QJsonObject& config : tooLarge) {
        error.clear();
        EXPECT_FALSE(hartsim::ApplyDeviceConfig(config, spare, error)) << config.keys().join(',').toStdString();
        EXPECT_TRUE(error.contains(config.keys().first() == "dynamic" ? "value" : config.keys().first()))
            << error.toStdString();
    }
}

// Device files damaged byte by byte (fixed seed, bounded run), and every number of a good one replaced by
// values no field holds: each device is taken or refused with an error, never read through a conversion
// the sanitizer reports.
TEST(HartSimConfig, DamagedDeviceFilesAreTakenOrRefused)
{
    const QByteArray good = R"({"devices": [
        {"model": "dr600", "pollingAddress": 0, "deviceId": "0x000A17", "tag": "LT-600",
         "dynamic": [{"code": 246, "value": 2.5, "unit": 45, "class": 69}],
         "maker": {"params": [{"number": 4, "value": 5.0, "unit": 45}, {"number": 97, "value": 236}],
                   "tot1": 1234.5, "tot2": 67.25},
         "faults": [{"kind": "late", "command": 131, "count": 2, "value": 3, "intervalMs": 20}]},
        {"pollingAddress": 9, "hartRevision": 7, "day": 14, "month": 12, "year": 126}]})";
    const auto applyAll = [](const QByteArray& Json) {
        const QJsonArray devices = QJsonDocument::fromJson(Json).object().value("devices").toArray();
        for (const QJsonValue& device : devices) {
            SimDevice target;
            QString error;
            if (!hartsim::ApplyDeviceConfig(device.toObject(), target, error)) {
                EXPECT_FALSE(error.isEmpty());
            }
        }
    };
    TByteMutator mutator({ good });
    for (int i = 0; i < 2000; ++i)
        applyAll(mutator.Next());
    const QRegularExpression number(QStringLiteral(R"((?<=[:\[ ])-?[0-9][0-9.]*(?=[,}\] ]))"));
    for (const char* extreme : { "1e300", "-1e300", "3.5e38", "1e19", "-1", "4294967296" }) {
        QRegularExpressionMatchIterator it = number.globalMatch(QString::fromLatin1(good));
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            QByteArray changed = good;
            changed.replace(match.capturedStart(), match.capturedLength(), extreme);
            applyAll(changed);
        }
    }
}

// At a given line speed the reply begins only once the request would have arrived and goes out at that
// speed: the whole exchange takes the line time of both frames.
TEST_F(HartSimTest, BaudRatePacesTheExchangeLikeARealLine)
{
    Line.Server.AddDevice();
    const THARTEncodedRequest request = EncodeHARTRequest(ShortRequest(0, 0));
    const QByteArray fast = Line.Transact(request.Frame);
    ASSERT_EQ(HARTReplyBytesMissing(fast), 0);

    Line.Server.BaudRate = 1200;
    QElapsedTimer clock;
    clock.start();
    const QByteArray paced = Line.Transact(request.Frame);
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(paced, fast);
    const qint64 lineTime = (request.Frame.size() + fast.size()) * 55 / 6;
    EXPECT_GE(elapsed, lineTime - 10);
}

// A serial port closes its device before it removes its lock file, so for a moment a freed pty index is
// still locked by a live process. A new line never takes such an index: its own port could not open.
TEST(HartSimPty, ALineIsNeverOnAPtyWhoseLockIsStillHeld)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    const QString freed = QString::fromLocal8Bit(name);
    // Where the port keeps its lock: the first of its folders that it can write.
    const QStringList places = hartsim::SerialLockFilePaths(freed);
    const auto folder = std::find_if(places.begin(), places.end(),
        [](const QString& Path) { return QFileInfo(QFileInfo(Path).path()).isWritable(); });
    ASSERT_NE(folder, places.end());
    QLockFile lock(*folder);
    ASSERT_TRUE(lock.tryLock(0)) << folder->toStdString();
    ::close(slave);
    ::close(master);

    hartsim::SimServer server;
    ASSERT_TRUE(server.Open());
    EXPECT_NE(server.SlavePath(), freed);
    QSerialPort port(server.SlavePath());
    EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
}

// A server keeps its transcript only when told to: without it the memory held stays the same from one
// batch of exchanges to the next, while every entry still reaches OnTranscript.
TEST_F(HartSimTest, TheTranscriptIsKeptOnlyWhenAskedFor)
{
    Line.Server.AddDevice();
    const QByteArray request = EncodeHARTRequest(ShortRequest(0, 0)).Frame;
    int entries = 0;
    Line.Server.OnTranscript = [&](const hartsim::SimTranscriptEntry&) { ++entries; };
    const auto exchange = [&](int Count) {
        for (int i = 0; i < Count; ++i)
            ASSERT_FALSE(Line.Transact(request).isEmpty());
    };

    for (const bool keep : { true, false }) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        Line.Server.KeepTranscript = keep;
        Line.Server.ClearTranscript();
        entries = 0;
        ASSERT_NO_FATAL_FAILURE(exchange(5));
        const qsizetype afterFew = Line.Server.Transcript().size();
        ASSERT_NO_FATAL_FAILURE(exchange(5));
        const qsizetype afterTwice = Line.Server.Transcript().size();
        EXPECT_EQ(entries, 20) << "a request and a reply per exchange";
        EXPECT_EQ(afterFew, keep ? 10 : 0);
        EXPECT_EQ(afterTwice, keep ? 2 * afterFew : afterFew);
    }
}
