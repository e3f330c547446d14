// The wire codec against golden frames: requests byte for byte, replies through the analysis in its
// fixed order, and the acceptance rule.

#include "hart/HARTFrame.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

namespace {

// Appends the XOR checksum of everything from the delimiter (the first byte after two or more 0xFF).
QByteArray WithChecksum(QByteArray Frame)
{
    uint8_t sum = 0;
    int start = 0;
    for (int i = 2; i < Frame.size() && start == 0; ++i)
        if (uint8_t(Frame[i - 2]) == 0xFF && uint8_t(Frame[i - 1]) == 0xFF && uint8_t(Frame[i]) != 0xFF)
            start = i;
    for (int i = start; i < Frame.size(); ++i)
        sum ^= static_cast<uint8_t>(Frame[i]);
    return Frame.append(static_cast<char>(sum));
}

THART_Laddress LongAddress(const char* HexText)
{
    THART_Laddress address;
    EXPECT_TRUE(THART_Laddress::FromHex(QString::fromLatin1(HexText), address));
    return address;
}

const char* const Hart5Command0Reply = "FF FF FF FF FF 06 85 00 0E 00 00 FE 97 62 05 05 01 02 29 00 12 34 56 DC";

} // namespace

TEST(HARTRequest, ShortCommand0ToPollingAddress5IsTheGoldenFrame)
{
    THARTRequest request;
    request.PollingAddress = 5;
    request.Command = 0;
    const THARTEncodedRequest encoded = EncodeHARTRequest(request);
    EXPECT_EQ(encoded.Frame, Hex("FF FF FF FF FF 02 85 00 00 87"));
    EXPECT_EQ(encoded.CmdTransmitted, 0);
    EXPECT_FALSE(encoded.ExtendedCommandMode);
}

TEST(HARTRequest, AddressBitsFollowThePrimaryFlagAndMaskThePollingAddress)
{
    THARTRequest request;
    request.PollingAddress = 0x45; // only the low six bits go out
    request.Primary = false;
    request.Command = 1;
    request.Preambles = 2;
    EXPECT_EQ(EncodeHARTRequest(request).Frame, WithChecksum(Hex("FF FF 02 05 01 00")));
}

TEST(HARTRequest, LongFrameCarriesTheFiveAddressBytesAndTheData)
{
    THARTRequest request;
    request.LongFrame = true;
    request.LongAddress = LongAddress("D762123456"); // top bits of the first byte are replaced
    request.Command = 18;
    request.Data = Hex("01 02 03");
    const THARTEncodedRequest encoded = EncodeHARTRequest(request);
    EXPECT_EQ(encoded.Frame, WithChecksum(Hex("FF FF FF FF FF 82 97 62 12 34 56 12 03 01 02 03")));
    EXPECT_EQ(encoded.CmdTransmitted, 18);
}

TEST(HARTRequest, CommandAbove253IsExtendedOnHart7AndCutToItsLowByteBefore)
{
    THARTRequest request;
    request.LongFrame = true;
    request.LongAddress = LongAddress("1234ABCDEF");
    request.Command = 300;
    request.Data = Hex("AA");
    request.HARTRevision = 7;
    THARTEncodedRequest encoded = EncodeHARTRequest(request);
    EXPECT_EQ(encoded.Frame, WithChecksum(Hex("FF FF FF FF FF 82 92 34 AB CD EF 1F 03 01 2C AA")));
    EXPECT_TRUE(encoded.ExtendedCommandMode);
    EXPECT_EQ(encoded.CmdTransmitted, 300);

    request.HARTRevision = 5;
    encoded = EncodeHARTRequest(request);
    EXPECT_EQ(encoded.Frame, WithChecksum(Hex("FF FF FF FF FF 82 92 34 AB CD EF 2C 01 AA")));
    EXPECT_FALSE(encoded.ExtendedCommandMode);
    EXPECT_EQ(encoded.CmdTransmitted, 0x2C);
}

TEST(HARTRequest, PreambleRule)
{
    struct Case {
        uint8_t Asked, DeviceMinimum, Expected;
    } cases[] = { { 5, 0, 5 }, { 5, 7, 7 }, { 5, 3, 5 }, { 5, 25, 20 }, { 30, 0, 20 }, { 8, 6, 8 } };
    for (const Case& c : cases)
        EXPECT_EQ(EffectivePreambleCount(c.Asked, c.DeviceMinimum), c.Expected)
            << int(c.Asked) << " asked, device wants " << int(c.DeviceMinimum);

    THARTRequest request;
    request.Preambles = EffectivePreambleCount(5, 7);
    EXPECT_TRUE(EncodeHARTRequest(request).Frame.startsWith(QByteArray(7, '\xFF') + '\x02'));
}

TEST(HARTRequest, RequestThatWouldNotFitIn255BytesIsRefused)
{
    THARTRequest request;
    request.LongFrame = true;
    request.Preambles = 20;
    request.Data = QByteArray(226, 'x'); // 20 + 8 + 226 + 1 = 255
    EXPECT_EQ(EncodeHARTRequest(request).Frame.size(), 255);
    request.Data.append('x');
    EXPECT_FALSE(EncodeHARTRequest(request).Ok());
}

TEST(HARTReply, GoldenHart5Command0ReplyIsAccepted)
{
    THARTReplyAnalysis analysis = AnalyzeHARTReply(Hex(Hart5Command0Reply), 5, {});
    EXPECT_EQ(analysis.FrameError, THART_FRAMERROR::hferr_NONE);
    EXPECT_EQ(CheckHARTReply(analysis, 0), TComError::cerr_OK);
    EXPECT_TRUE(analysis.Primary);
    EXPECT_FALSE(analysis.BurstMode);
    EXPECT_FALSE(analysis.LongFrameReceived);
    EXPECT_EQ(analysis.ByteCountReceived, 14);
    const QByteArray data = analysis.Data();
    ASSERT_EQ(data.size(), 12);
    EXPECT_EQ(static_cast<uint8_t>(data[1]), 151); // manufacturer
    EXPECT_EQ(static_cast<uint8_t>(data[2]), 0x62); // device type
    EXPECT_EQ(SwapLong(QByteArray(1, '\0') + data.mid(9, 3)), 0x123456u);
    EXPECT_EQ(analysis.ErrorMessage(), "OK!");
}

// The analysis order: each row is one received run and what the analysis and acceptance make of it.
TEST(HARTReply, AnalysisOrderTable)
{
    const THART_Laddress ours = LongAddress("9762123456");
    struct Case {
        const char* Name;
        QByteArray Received;
        uint8_t PolledAddress;
        THART_FRAMERROR Expected;
        bool Accepted;
    };
    const Case cases[] = {
        { "noise, then three FF", WithChecksum(Hex("13 FF 00 42 FF FF FF 06 82 01 04 00 00 AB CD")), 2,
            THART_FRAMERROR::hferr_NONE, true },
        { "a single FF", Hex("00 FF 06 82 01 04 00 00 AB CD 2B"), 2, THART_FRAMERROR::hferr_SYNCH, false },
        { "empty", QByteArray(), 2, THART_FRAMERROR::hferr_NOFRAME, false },
        { "fewer than four bytes", Hex("FF FF 06"), 2, THART_FRAMERROR::hferr_SYNCH, false },
        { "short reply from another polling address", WithChecksum(Hex("FF FF 06 83 01 04 00 00 AB CD")), 2,
            THART_FRAMERROR::hferr_SADDR, false },
        { "long reply from another device", WithChecksum(Hex("FF FF 86 97 62 12 34 57 01 02 00 00")), 0,
            THART_FRAMERROR::hferr_LADDR, false },
        { "long reply to us, burst bit set", WithChecksum(Hex("FF FF 86 D7 62 12 34 56 01 02 00 00")), 0,
            THART_FRAMERROR::hferr_NONE, true },
        { "bad checksum reported before a length error", Hex("FF FF 06 82 01 10 00 00 AB CD 00"), 2,
            THART_FRAMERROR::hferr_CRC, false },
        { "bad checksum", Hex("FF FF 06 82 01 02 00 00 00"), 2, THART_FRAMERROR::hferr_CRC, false },
        { "byte count beyond what arrived, checksum good, code 0", WithChecksum(Hex("FF FF 06 82 01 10 00 00 AB CD")),
            2, THART_FRAMERROR::hferr_LEN, true },
        { "unknown delimiter", WithChecksum(Hex("FF FF 05 82 01 02 00 00")), 2, THART_FRAMERROR::hferr_SYNCH, false },
        { "response code 32", WithChecksum(Hex("FF FF 06 82 01 02 20 00")), 2, THART_FRAMERROR::hferr_NONE, false },
        { "warning code 8", WithChecksum(Hex("FF FF 06 82 01 02 08 00")), 2, THART_FRAMERROR::hferr_NONE, false },
        { "communication error byte", WithChecksum(Hex("FF FF 06 82 01 02 C0 00")), 2, THART_FRAMERROR::hferr_NONE,
            false },
        { "header cut short", Hex("FF FF 06 82 01"), 2, THART_FRAMERROR::hferr_LEN, false },
        { "byte count too small to hold the status bytes", WithChecksum(Hex("FF FF 06 82 01 00")), 2,
            THART_FRAMERROR::hferr_NONE, false },
        { "long frame cut inside its address", Hex("FF FF 86 97 62 12"), 0, THART_FRAMERROR::hferr_LEN, false },
        // Noise that happens to look like a frame start before the reply is passed over; a pseudo-frame
        // with no whole reply behind it is damage (sent again), never another device's answer.
        { "noise FF FF 86 before the reply", Hex("FF FF 86") + WithChecksum(Hex("FF FF FF 06 82 01 02 00 00")), 2,
            THART_FRAMERROR::hferr_NONE, true },
        { "noise FF FF 06 before the reply", Hex("FF FF 06 C1") + WithChecksum(Hex("FF FF 06 82 01 02 00 00")), 2,
            THART_FRAMERROR::hferr_NONE, true },
        { "noise alone, reading as a long frame", Hex("FF FF 86 FF FF FF FF FF 06 80 00 0E 00"), 0,
            THART_FRAMERROR::hferr_CRC, false },
        { "another address with a failing checksum", Hex("FF FF 06 83 01 02 00 00 00"), 2, THART_FRAMERROR::hferr_CRC,
            false },
    };
    for (const Case& c : cases) {
        const THARTReplyAnalysis analysis = AnalyzeHARTReply(c.Received, c.PolledAddress, ours);
        EXPECT_EQ(analysis.FrameError, c.Expected) << c.Name;
        EXPECT_EQ(IsHARTReplyAccepted(analysis), c.Accepted) << c.Name;
    }
}

// Bytes that brought no response code of the device asked carry none: no code, status or communication error
// is read from noise behind two preambles, a damaged or cut-short frame or another address's reply, and the
// text says what the bytes were, never a delimiter's or a noise byte's name as a response code.
TEST(HARTReply, BytesThatAreNoReplyCarryNoResponseCode)
{
    const THART_Laddress ours = LongAddress("9762123456");
    const struct {
        const char* Name;
        QByteArray Received;
        THART_FRAMERROR Frame;
        const char* Text;
    } cases[] = {
        // Silence is nothing, never line noise.
        { "nothing at all", QByteArray(), THART_FRAMERROR::hferr_NOFRAME, "Nothing came back." },
        { "noise reading as response code 91", Hex("FF FF 5B FF"), THART_FRAMERROR::hferr_SYNCH,
            "No reply came back, only line noise." },
        { "noise reading as response code 7", Hex("FF FF 07 00"), THART_FRAMERROR::hferr_SYNCH,
            "No reply came back, only line noise." },
        { "noise reading as a communication error", Hex("FF FF C0 00 00 00"), THART_FRAMERROR::hferr_SYNCH,
            "No reply came back, only line noise." },
        { "long reply with a bad checksum", Hex("FF FF 86 97 62 12 34 56 01 02 00 00 5A"), THART_FRAMERROR::hferr_CRC,
            "The reply was damaged on the line (its checksum does not hold)." },
        { "long reply cut before its checksum", Hex("FF FF 86 97 62 12 34 56 01 07 00 00 41 20"),
            THART_FRAMERROR::hferr_CRC, "The reply was damaged on the line (its checksum does not hold)." },
        { "long reply cut in its header", Hex("FF FF 86 97 62 12 34 56 01"), THART_FRAMERROR::hferr_LEN,
            "The reply was cut short." },
        { "another device's reply", WithChecksum(Hex("FF FF 86 97 62 12 34 57 01 02 10 00")),
            THART_FRAMERROR::hferr_LADDR, "The reply came from another address." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THARTReplyAnalysis analysis = AnalyzeHARTReply(c.Received, 0, ours);
        EXPECT_EQ(analysis.FrameError, c.Frame);
        EXPECT_EQ(CheckHARTReply(analysis, 1), TComError::cerr_FRAMEERROR);
        const THART_ResponsesCode_ErrorStatus codes = analysis.ResponseCodes();
        EXPECT_EQ(codes.ResponsesCMD, 0);
        EXPECT_EQ(codes.Com_Error, 0);
        EXPECT_EQ(codes.Status, 0);
        EXPECT_EQ(analysis.ErrorMessage().toStdString(), c.Text);
    }
}

TEST(HARTReply, ShortReplyIsCheckedAgainstThePolledAddressUpTo63)
{
    // A HART 5 identity caps its short address at 15; the reply still has to match the polled one.
    const QByteArray reply = WithChecksum(Hex("FF FF FF 06 AA 00 02 00 00")); // address 42
    EXPECT_TRUE(IsHARTReplyAccepted(AnalyzeHARTReply(reply, 42, {})));
    EXPECT_EQ(AnalyzeHARTReply(reply, 15, {}).FrameError, THART_FRAMERROR::hferr_SADDR);
}

TEST(HARTReply, LengthErrorReplyHandsOnlyWhatArrived)
{
    // Byte count 0x10 but only two data bytes and the checksum came.
    const THARTReplyAnalysis analysis = AnalyzeHARTReply(WithChecksum(Hex("FF FF 06 82 01 10 00 00 AB CD")), 2, {});
    EXPECT_EQ(analysis.FrameError, THART_FRAMERROR::hferr_LEN);
    EXPECT_EQ(analysis.ByteCountReceived, 0x10);
    EXPECT_EQ(analysis.BodyCount, 4);
    EXPECT_EQ(analysis.Data(), Hex("AB CD"));
}

TEST(HARTReply, TrailingBytesAfterTheChecksumAreNotData)
{
    const QByteArray reply = WithChecksum(Hex("FF FF 86 97 62 12 34 56 03 04 00 40 11 22")) + Hex("FF FF FF");
    THARTReplyAnalysis analysis = AnalyzeHARTReply(reply, 0, LongAddress("9762123456"));
    EXPECT_EQ(CheckHARTReply(analysis, 3), TComError::cerr_OK);
    EXPECT_EQ(analysis.StatusByte(), 0x40);
    EXPECT_EQ(analysis.Data(), Hex("11 22"));
}

TEST(HARTReply, AnswerToAnotherCommandIsACommandError)
{
    THARTReplyAnalysis analysis = AnalyzeHARTReply(WithChecksum(Hex("FF FF 06 80 01 02 00 00")), 0, {});
    EXPECT_EQ(CheckHARTReply(analysis, 2), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(analysis.FrameError, THART_FRAMERROR::hferr_CMD);
}

TEST(HARTReply, ExtendedCommandReplyTakesItsNumberAfterTheByteCount)
{
    const QByteArray reply = WithChecksum(Hex("FF FF 86 92 34 AB CD EF 1F 05 01 2C 00 00 7E"));
    THARTReplyAnalysis analysis = AnalyzeHARTReply(reply, 0, LongAddress("1234ABCDEF"));
    EXPECT_EQ(analysis.CmdReceived, 300);
    EXPECT_EQ(CheckHARTReply(analysis, 300), TComError::cerr_OK);
    EXPECT_EQ(analysis.Data(), Hex("7E"));
}

TEST(HARTReply, RunLongerThan255BytesIsCutNotWrapped)
{
    // A reply of 64 data bytes followed by line noise: 300 bytes in all. Wrapping the count to a byte
    // would hand over only 44 of them and lose the reply.
    QByteArray body = Hex("FF FF FF 06 82 01 42 00 00");
    body += QByteArray(64, '\x11');
    QByteArray received = WithChecksum(body);
    received += QByteArray(300 - received.size(), '\x55');
    THARTReplyAnalysis analysis = AnalyzeHARTReply(received, 2, {});
    EXPECT_EQ(CheckHARTReply(analysis, 1), TComError::cerr_OK);
    EXPECT_EQ(analysis.Data().size(), 64);
    EXPECT_LE(analysis.Inbound.size(), 255);
}

TEST(HARTReply, ResponseCodeAndStatusAreSplit)
{
    THART_ResponsesCode_ErrorStatus codes = GetResponseCodes(0x20, 0x10);
    EXPECT_EQ(codes.ResponsesCMD, 32);
    EXPECT_EQ(codes.Com_Error, 0);
    EXPECT_EQ(codes.Status, 0x10);
    codes = GetResponseCodes(0x88, 0x00);
    EXPECT_EQ(codes.ResponsesCMD, 0);
    EXPECT_EQ(codes.Com_Error, 0x88);
}

TEST(HARTReply, FirstByteTexts)
{
    const struct {
        uint8_t Byte;
        const char* Text;
    } cases[] = {
        { 0, "OK!" },
        { 32, "DEVICE BUSY!" },
        { 64, "COMMAND NOT IMPLEMENTED!" },
        { 7, "INWRITE PROTECT!" },
        { 9, "Response Err.Code: 9" },
        { 0xC0, "PARITY ERROR!" },
        { 0x88, "CHK ERROR!" },
        { 0x82, "RX BUFFER OV. ERROR!" },
        { 0x80, "Communication error!" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetErrorMessage(c.Byte), QString::fromLatin1(c.Text)) << int(c.Byte);
}

TEST(HARTReply, FrameErrorTexts)
{
    EXPECT_EQ(GetFrameErrorStr(THART_FRAMERROR::hferr_NONE), "OK");
    EXPECT_EQ(GetFrameErrorStr(THART_FRAMERROR::hferr_LEN), "LENGTH");
    EXPECT_EQ(GetFrameErrorStr(THART_FRAMERROR::hferr_SLAVEERROR), "DEVICE ERROR");
}

// The key of a whole frame is what tells a late reply from the one awaited: it must match the request it
// answers, and anything not whole gives none.
TEST(HARTFrameKey, WholeFramesAreKeyedByAddressAndCommand)
{
    THARTRequest request;
    request.LongFrame = true;
    request.LongAddress = LongAddress("9762123456");
    request.Command = 3;
    const std::optional<THARTFramePlace> asked = FindIntactHARTFrame(EncodeHARTRequest(request).Frame);
    ASSERT_TRUE(asked);
    EXPECT_FALSE(asked->Reply);
    EXPECT_EQ(asked->Key.Address, Hex("97 62 12 34 56")) << "the burst bit cleared, the master bit kept";
    EXPECT_EQ(asked->Key.Command, 3);

    const QByteArray reply = WithChecksum(Hex("13 FF FF FF 86 D7 62 12 34 56 03 02 00 00"));
    const std::optional<THARTFramePlace> answer = FindIntactHARTFrame(reply + Hex("FF FF 06"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Reply);
    EXPECT_EQ(answer->Key, asked->Key);
    EXPECT_EQ(answer->End, reply.size()) << "what follows the checksum is not part of it";

    const std::optional<THARTFramePlace> shortReply = FindIntactHARTFrame(WithChecksum(Hex("FF FF 06 85 00 02 00 00")));
    ASSERT_TRUE(shortReply);
    EXPECT_EQ(shortReply->Key, (THARTFrameKey { false, Hex("85"), 0 }));

    const QByteArray notWhole[] = {
        Hex("3C 00 7E 55 12 A0"),
        Hex("FF FF 86 D7 62 12 34 56 03 02 00 00 FF"),
        WithChecksum(Hex("FF FF 86 D7 62 12 34 56 03 04 00 00")),
        WithChecksum(Hex("FF FF 05 82 01 02 00 00")),
    };
    for (const QByteArray& bytes : notWhole)
        EXPECT_FALSE(FindIntactHARTFrame(bytes)) << bytes.toHex(' ').constData();
}

// The transport's completion rule: how many bytes a reply still lacks as its bytes come in.
TEST(HARTReplyCompletion, BytesMissingAsAReplyArrives)
{
    const QByteArray whole = Hex(Hart5Command0Reply);
    // Every prefix of a good reply asks for more; the whole reply for nothing.
    for (int size = 0; size < whole.size(); ++size) {
        const int missing = HARTReplyBytesMissing(whole.left(size));
        EXPECT_GT(missing, 0) << size << " bytes";
        EXPECT_LE(missing, whole.size() - size) << size << " bytes: never more than what is really missing";
    }
    EXPECT_EQ(HARTReplyBytesMissing(whole), 0);

    struct Case {
        const char* Name;
        QByteArray Bytes;
        int Missing;
    };
    const QByteArray longReply = WithChecksum(Hex("FF FF 86 A6 97 12 34 56 03 04 00 00 07 08"));
    const Case cases[] = {
        { "header read: exactly the rest", whole.left(9), int(whole.size()) - 9 },
        { "long reply", longReply, 0 },
        { "long reply, command and count not yet in", longReply.left(8), 3 },
        { "noise before the preambles", Hex("00 3A") + whole, 0 },
        { "bad checksum", whole.left(whole.size() - 1) + '\x00', -1 },
        { "over-long", whole + '\x00', -1 },
        { "request delimiter", WithChecksum(Hex("FF FF 02 80 00 00")), -1 },
        { "burst frame", WithChecksum(Hex("FF FF 01 80 01 02 00 00")), -1 },
        { "modem text", QByteArray("OK\r\n"), -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HARTReplyBytesMissing(c.Bytes), c.Missing) << c.Name;
}

TEST(HARTReplyStatus, RefusedReplyStatusFollowsTheCodesNotTheirTexts)
{
    const QString busy = QStringLiteral("DEVICE BUSY!");
    // A damaged frame names its frame error, whatever the last response code was.
    EXPECT_EQ(ReplyErrorStatusText(THART_FRAMERROR::hferr_CRC, GetResponseCodes(32, 0), busy),
        std::optional<QString>(QStringLiteral("HART: CRC error")));
    // A whole frame with an error code, or a communication error, shows the reply's text.
    EXPECT_EQ(
        ReplyErrorStatusText(THART_FRAMERROR::hferr_NONE, GetResponseCodes(32, 0), busy), std::optional<QString>(busy));
    EXPECT_EQ(ReplyErrorStatusText(THART_FRAMERROR::hferr_NONE, GetResponseCodes(0x88, 0), QStringLiteral("x")),
        std::optional<QString>(QStringLiteral("x")));
    // A whole frame without an error leaves the parameter alone, even if its text were reworded.
    EXPECT_EQ(ReplyErrorStatusText(THART_FRAMERROR::hferr_NONE, GetResponseCodes(0, 0x40), QStringLiteral("Fine")),
        std::nullopt);
}

// Whose exchange a frame belongs to: the burst bit is no part of it, the master bit is, so a secondary
// master's frames never pass for ours.
TEST(HARTFrameKey, KeepsTheMasterBitAndDropsTheBurstBit)
{
    const auto key = [](const char* Frame) { return FindIntactHARTFrame(WithChecksum(Hex(Frame)))->Key; };
    const THARTFrameKey primary = key("FF FF 06 82 01 02 00 00");
    EXPECT_EQ(key("FF FF 06 C2 01 02 00 00"), primary);
    EXPECT_NE(key("FF FF 06 02 01 02 00 00"), primary);
    EXPECT_NE(key("FF FF 86 17 62 00 01 01 01 02 00 00"), key("FF FF 86 97 62 00 01 01 01 02 00 00"));
}
