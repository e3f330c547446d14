// The modem's frames and replies as bytes: golden tables in, fields out.

#include "transport/ZEM908Codec.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace ZEM908Codec;
using FE = TCommandEngineFrameError;
using MM = TZEM908ModemMode;
using SB = TZEM908SerIntfBaud;
using LP = TZEM908LPRSMode;
using BT = TZEM908BluetoothModulMode;

// A request is the command byte followed by a check byte, the low eight bits of the sum of what
// precedes it. With a single command byte the sum is that byte itself, so every binary request
// here is the same byte twice.
TEST(ZEM908CodecTest, BinaryRequestsCarryTheirByteSum)
{
    EXPECT_EQ(BinaryRequest(ReadFWVersionByte), Hex("0707"));
    EXPECT_EQ(BinaryRequest(GetStatusByte), Hex("0404"));
    EXPECT_EQ(BinaryRequest(ResetByte), Hex("0000"));
    EXPECT_EQ(BinaryRequest(0xFF), Hex("ffff"));
    EXPECT_EQ(CheckByte(Hex("2c80")), 0xAC);
    // The sum wraps at eight bits: 0xFF + 0x02 is 0x101, of which 0x01 is kept.
    EXPECT_EQ(CheckByte(Hex("ff02")), 0x01);
    EXPECT_STREQ(ATCommandText(13), "AT+N?");
    EXPECT_STREQ(ATCommandText(206), "AT+OF");
    // A number without an AT text gives a null pointer, so a caller has to test the result before
    // using it as a string.
    EXPECT_EQ(ATCommandText(2), nullptr);
}

TEST(ZEM908CodecTest, BinaryRepliesAreCheckedBeforeAnythingIsRead)
{
    struct Case {
        const char* Reply;
        FE Frame;
        // Both come from the second byte, the status shifted down to start at zero: 0xE9 is 111
        // 01001, so the error is 9 and the status 7. A reply without a second byte leaves both at
        // 0.
        uint16_t Error, Status;
        uint8_t Data;
        // Once the check byte matches, the status and check bytes are taken off the length: three
        // bytes give 1, four give 2. In the frames refused earlier the count is all the bytes
        // received.
        int DataCount;
    } const cases[] = {
        { "2c80ac", FE::scfErr_None, 0, 4, 0x2C, 1 }, // firmware 4.4, status bit 2
        { "050005", FE::scfErr_None, 0, 0, 0x05, 1 }, // a configuration byte
        { "05e9ee", FE::scfErr_None, 9, 7, 0x05, 1 }, // error bits 0-4, status bits 5-7
        { "2c80ad", FE::scfErr_CRC, 0, 4, 0x2C, 3 }, // wrong check byte
        { "2c80ac00", FE::scfErr_Length, 0, 4, 0x2C, 2 }, // checked, but one byte too many
        { "2c80", FE::scfErr_InvalidFrame, 0, 4, 0x2C, 2 }, // no check byte
        { "2c", FE::scfErr_InvalidFrame, 0, 0, 0x2C, 1 },
        { "", FE::scfErr_NoFrame, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const TBinaryReply reply = ParseBinaryReply(Hex(c.Reply));
        EXPECT_EQ(reply.FrameError, c.Frame) << c.Reply;
        // The fields are filled as far as the bytes reach even when the frame is refused, so
        // FrameError has to be looked at before they are used.
        EXPECT_EQ(reply.ErrStatus, (TCommandEngineErrStatus { c.Error, c.Status })) << c.Reply;
        EXPECT_EQ(reply.Data, c.Data) << c.Reply;
        EXPECT_EQ(reply.DataCount, c.DataCount) << c.Reply;
    }
    const TBinaryReply bad = ParseBinaryReply(Hex("2c80ad"));
    EXPECT_EQ(bad.ReceivedCheck, 0xAD);
    EXPECT_EQ(bad.CalculatedCheck, 0xAC);
}

TEST(ZEM908CodecTest, ConfigurationByteRoundTrip)
{
    struct Case {
        uint8_t Byte;
        TZEM908ConfigValues Config;
    } const cases[] = {
        { 0x05,
            { MM::zemMMode_HART, SB::zemServIntfBaudRate38400, LP::zemLPRSMode_LoopPowerOffRSOff, BT::zemBTMode_On } },
        { 0x0A,
            { MM::zemMMode_ServiceIntf, SB::zemServIntfBaudRate38400, LP::zemLPRSMode_RSOnlyOn, BT::zemBTMode_Off } },
        { 0x31,
            { MM::zemMMode_HART, SB::zemServIntfBaudRate57600, LP::zemLPRSMode_LoopPowerOnRSOn, BT::zemBTMode_Off } },
        { 0xA6,
            { MM::zemMMode_ServiceIntf, SB::zemServIntfBaudRate921600, LP::zemLPRSMode_LoopPowerOffRSOff,
                BT::zemBTMode_On } },
    };
    // Bits 0-1 hold the mode (1 HART, 2 service interface), bit 2 Bluetooth, bit 3 RS only, bit 4
    // loop power with RS, and bits 5-7 the baud index. 0xA6 is 101 00 1 10: index 5 for 921600,
    // neither line bit, Bluetooth on, mode 2.
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeConfigByte(c.Config), c.Byte) << int(c.Byte);
        EXPECT_EQ(DecodeConfigByte(c.Byte, 0, TZEM908ConfigValues {}), c.Config) << int(c.Byte);
    }
    // RS only off has no bit of its own: it goes out as "neither", which reads back as loop power off.
    TZEM908ConfigValues rsOff;
    rsOff.LPRSMode = LP::zemLPRSMode_RSOnlyOff;
    // The remaining 0x01 is the HART mode of the default values.
    EXPECT_EQ(EncodeConfigByte(rsOff), 0x01);
}

TEST(ZEM908CodecTest, DecodingLeavesWhatTheByteDoesNotSay)
{
    // The third argument of DecodeConfigByte supplies each field that the byte leaves open. 0x98
    // is 100 11 0 00: mode 0 and both line bits set, so the mode and RS only off are taken from
    // here.
    const TZEM908ConfigValues current { MM::zemMMode_ServiceIntf, SB::zemServIntfBaudRate460800,
        LP::zemLPRSMode_RSOnlyOff, BT::zemBTMode_On };
    // Mode 0 or 3 and loop power with RS both set keep the current values; only the Bluetooth bit is
    // always read.
    TZEM908ConfigValues decoded = DecodeConfigByte(0x98, 0, current);
    EXPECT_EQ(decoded.OperatingMode, MM::zemMMode_ServiceIntf);
    EXPECT_EQ(decoded.LPRSMode, LP::zemLPRSMode_RSOnlyOff);
    EXPECT_EQ(decoded.BluetoothModulMode, BT::zemBTMode_Off);
    EXPECT_EQ(decoded.SerIntfBaud, SB::zemServIntfBaudRate460800); // index 4
    EXPECT_EQ(DecodeConfigByte(0x1B, 0, current).OperatingMode, MM::zemMMode_ServiceIntf);
    // Baud indexes 6 and 7 read as 38400; error bit 3 leaves the baud alone.
    EXPECT_EQ(DecodeConfigByte(0xC1, 0, current).SerIntfBaud, SB::zemServIntfBaudRate38400);
    EXPECT_EQ(DecodeConfigByte(0xE1, 0, current).SerIntfBaud, SB::zemServIntfBaudRate38400);
    // 0x21 carries index 1, which would read as 57600 without the error bit.
    EXPECT_EQ(DecodeConfigByte(0x21, 0x08, current).SerIntfBaud, SB::zemServIntfBaudRate460800);
}

TEST(ZEM908CodecTest, TextReplies)
{
    // CheckTextReply wants exactly the two characters of an answer and reports a line end after
    // them as a length error, while ReplyIs accepts the same tail.
    EXPECT_EQ(CheckTextReply("OK"), FE::scfErr_None);
    EXPECT_EQ(CheckTextReply("OK\r\n"), FE::scfErr_Length);
    EXPECT_EQ(CheckTextReply(""), FE::scfErr_NoFrame);
    EXPECT_TRUE(ReplyIs("OK", "OK"));
    EXPECT_TRUE(ReplyIs("HI\r\n", "HI"));
    EXPECT_FALSE(ReplyIs("O", "OK"));

    struct Case {
        // A byte array with an explicit size, because one case contains a NUL that would end a
        // plain C string.
        QByteArray Reply;
        // The minimum of Max - 1 is counted on the raw bytes, before NULs are skipped: the five
        // bytes of the fourth mixed case are enough for 6 although only "AB" comes out.
        int Max;
        const char* Text;
    } const cases[] = {
        { "8527", 4, "8527" }, { "123", 4, "123" }, // n - 1 bytes are enough
        { "12", 4, "" }, // fewer are not
        { "123456789", 4, "1234" }, // at most n characters
        { QByteArray("A\0B\nC", 5), 6, "AB" }, // NULs skipped, a line feed ends the text
        { "Levra-9", 26, "" }, // a newer module's name query answered short
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadReplyText(c.Reply, c.Max), QString::fromLatin1(c.Text)) << c.Reply.toStdString();

    EXPECT_EQ(VersionFromText("72"), (TZEM908FWVersion { 7, 2 }));
    EXPECT_EQ(VersionFromText("ER"), std::nullopt);
    EXPECT_EQ(VersionFromText("7"), std::nullopt);
    // The data byte is split by decimal digits: 44 is 4 * 10 + 4, the 0x2C of the binary replies
    // above.
    EXPECT_EQ(VersionFromDataByte(44), (TZEM908FWVersion { 4, 4 }));
    EXPECT_EQ(LPRSModeFromText("LP"), LP::zemLPRSMode_LoopPowerOnRSOn);
    EXPECT_EQ(LPRSModeFromText("OF"), LP::zemLPRSMode_LoopPowerOffRSOff);
    EXPECT_EQ(LPRSModeFromText("RS"), LP::zemLPRSMode_RSOnlyOn);
    EXPECT_EQ(LPRSModeFromText("XX"), std::nullopt);
}

TEST(ZEM908CodecTest, ATParametersRefuseControlCharacters)
{
    EXPECT_TRUE(IsATParameterText(QStringLiteral("Tank 4 Süd*12")));
    // A line break inside a name would put a second AT command line into the same request.
    EXPECT_FALSE(IsATParameterText(QStringLiteral("name\nAT+P=0000")));
    EXPECT_FALSE(IsATParameterText(QStringLiteral("a\rb")));
    // U+0416 is no control character, but it does not fit into one Latin-1 byte as the ü above
    // does.
    EXPECT_FALSE(IsATParameterText(QString(QChar(0x0416))));
}

TEST(ZEM908CodecTest, AdditionalNameFields)
{
    const QChar s(u'*');
    const QString name = QStringLiteral("K700-21*1234567*Tank 4");
    EXPECT_EQ(NameField(name, s, 0), QStringLiteral("K700-21"));
    EXPECT_EQ(NameField(name, s, 1), QStringLiteral("1234567"));
    EXPECT_EQ(NameField(name, s, 2), QStringLiteral("Tank 4"));
    EXPECT_EQ(NameField(name, s, 3), QString());
    EXPECT_EQ(NameField(QStringLiteral("plain"), s, 0), QString()); // no separator: no fields
    EXPECT_EQ(NameField(QStringLiteral("a*b"), s, 2), QString());
    // Adjacent separators enclose an empty field that still counts, so "c" is field 2 and not
    // field 1.
    EXPECT_EQ(NameField(QStringLiteral("a**c*d"), s, 1), QString());
    EXPECT_EQ(NameField(QStringLiteral("a**c*d"), s, 2), QStringLiteral("c"));
    // At most eleven separators count: the twelfth field runs to the end.
    EXPECT_EQ(NameField(QStringLiteral("0*1*2*3*4*5*6*7*8*9*10*11*12"), s, 11), QStringLiteral("11*12"));

    EXPECT_EQ(ReplaceNameField(name, s, 2, QStringLiteral("Well")), QStringLiteral("K700-21*1234567*Well"));
    EXPECT_EQ(ReplaceNameField(QStringLiteral("a*b*c*d"), s, 2, QStringLiteral("X")), QStringLiteral("a*b*X*d"));
    // Separators are added until the wanted field exists: one after "a*b", two for an empty name.
    EXPECT_EQ(ReplaceNameField(QStringLiteral("a*b"), s, 2, QStringLiteral("X")), QStringLiteral("a*b*X"));
    EXPECT_EQ(ReplaceNameField(QString(), s, 2, QStringLiteral("X")), QStringLiteral("**X"));
}

} // namespace
