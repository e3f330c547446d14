/*
 * Checks the Modbus RTU framing functions on literal bytes, without a port. Request bodies are
 * built without a checksum, which WithCrc appends. Replies run as a table through one
 * parameterised test: CheckReply returns the verdict and puts the split parts into the reply
 * object.
 */
#include "transport/ModbusRtu.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(ModbusRtuTest, Crc16OfGoldenFramesLowByteFirst)
{
    // The gateway's tag request to address 1, and the HART tunnel request of the gateway's manual.
    EXPECT_EQ(ModbusRtu::WithCrc(Hex("010300030004")), Hex("010300030004B409"));
    // The CRC is 0xF700, so its low byte 00 goes first and must not be lost as a terminator.
    EXPECT_EQ(ModbusRtu::WithCrc(Hex("0141050280000082")), Hex("014105028000008200F7"));
    // With no bytes to process, the CRC keeps its start value.
    EXPECT_EQ(ModbusRtu::Crc16(QByteArray()), 0xFFFF);
    // The standard check value of CRC-16/MODBUS over "123456789".
    EXPECT_EQ(ModbusRtu::Crc16(QByteArray("123456789")), 0x4B37);
}

TEST(ModbusRtuTest, RequestBodies)
{
    EXPECT_EQ(ModbusRtu::ReadHoldingRegistersBody(1, 3, 4), Hex("010300030004"));
    // Register numbers and counts go out high byte first, the opposite of the CRC.
    EXPECT_EQ(ModbusRtu::ReadHoldingRegistersBody(0xF7, 0x1234, 0xABCD), Hex("F7031234ABCD"));
    // Function 0x41 (65) is followed by a single length byte, here 5, and the HART frame
    // unchanged.
    EXPECT_EQ(ModbusRtu::HartTunnelBody(1, Hex("0280000082")), Hex("0141050280000082"));

    // An odd data length is padded to a whole register and counted with the pad byte.
    EXPECT_EQ(ModbusRtu::ReadWriteRegistersBody(2, 0x10, 3, 0x20, 2, Hex("AABBCC")),
        Hex("0217"
            "0010"
            "0003"
            "0020"
            "0002"
            "04"
            "AABBCC00"));
    // An even length gets no pad byte: two bytes, count 02.
    EXPECT_EQ(ModbusRtu::ReadWriteRegistersBody(2, 1, 1, 2, 1, Hex("AABB")), Hex("0217000100010002000102AABB"));
}

TEST(ModbusRtuTest, BodiesThatCannotCarryTheirDataAreRefused)
{
    EXPECT_FALSE(ModbusRtu::HartTunnelBody(1, QByteArray()));
    EXPECT_FALSE(ModbusRtu::HartTunnelBody(1, QByteArray(256, 'x')));
    // 256 would go out as a byte count of 0.
    const auto longest = ModbusRtu::HartTunnelBody(1, QByteArray(255, 'x'));
    ASSERT_TRUE(longest);
    // The count follows the address and function bytes, hence index 2. The cast matters because
    // 255 in a signed char would read as -1.
    EXPECT_EQ(static_cast<uint8_t>(longest->at(2)), 255);

    // 255 bytes padded to 128 whole registers make 256, which no longer fits the count byte; 127
    // registers with 254 bytes are the most that do.
    EXPECT_FALSE(ModbusRtu::ReadWriteRegistersBody(1, 0, 1, 0, 128, QByteArray(255, 'x')));
    const auto largest = ModbusRtu::ReadWriteRegistersBody(1, 0, 1, 0, 127, QByteArray(254, 'x'));
    ASSERT_TRUE(largest);
    // Address, function and four 16-bit fields take 10 bytes, so the count is at index 10.
    EXPECT_EQ(static_cast<uint8_t>(largest->at(10)), 254);
}

// An exception reply is a valid frame: its row expects Ok with a non-zero ExceptionCode and empty
// Data.
struct TReplyCase {
    const char* Name;
    QByteArray Frame;
    uint8_t SentFunction;
    ModbusRtu::TReplyCheck Check;
    uint8_t ExceptionCode;
    QByteArray Data;
};

class ModbusRtuReplyTest : public testing::TestWithParam<TReplyCase> { };

TEST_P(ModbusRtuReplyTest, ChecksAndSplitsTheReply)
{
    const TReplyCase& c = GetParam();
    ModbusRtu::TReply reply;
    EXPECT_EQ(ModbusRtu::CheckReply(c.Frame, 1, c.SentFunction, reply), c.Check);
    EXPECT_EQ(reply.ExceptionCode, c.ExceptionCode);
    EXPECT_EQ(reply.Data, c.Data);
    // Exception frames carry the function with the top bit set, such as 0xC1 for 0x41, yet the
    // reply must report the function that was sent.
    if (c.Check == ModbusRtu::TReplyCheck::Ok) {
        EXPECT_EQ(reply.FunctionCode, c.SentFunction);
    }
}

using ModbusRtu::TReplyCheck;

const QByteArray HartReply = Hex("FFFF068000020000"
                                 "84");

// A complete tunnel reply with nine data bytes has 3 + 9 + 2 = 14 bytes; one byte less must count
// as Short, not as a CRC error. The mismatch rows carry a correct CRC, so that only the address or
// function can be the cause. Names become part of the test names and must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Replies, ModbusRtuReplyTest,
    testing::Values(TReplyCase { "Tunnel", Hex("014109FFFF068000020000846A38"), 65, TReplyCheck::Ok, 0, HartReply },
        TReplyCase {
            "BytesAfterTheCrcIgnored", Hex("014109FFFF068000020000846A38AA"), 65, TReplyCheck::Ok, 0, HartReply },
        TReplyCase { "Exception6", ModbusRtu::WithCrc(Hex("01C106")), 65, TReplyCheck::Ok, 6, {} },
        TReplyCase { "Exception2", ModbusRtu::WithCrc(Hex("018302")), 3, TReplyCheck::Ok, 2, {} },
        TReplyCase { "Registers", ModbusRtu::WithCrc(Hex("01030441420043")), 3, TReplyCheck::Ok, 0, Hex("41420043") },
        TReplyCase { "EmptyData", ModbusRtu::WithCrc(Hex("014100")), 65, TReplyCheck::Ok, 0, {} },
        TReplyCase { "Nothing", QByteArray(), 65, TReplyCheck::NoFrame, 0, {} },
        TReplyCase { "OneByte", Hex("01"), 65, TReplyCheck::Short, 0, {} },
        TReplyCase { "NoByteCount", Hex("0141"), 65, TReplyCheck::Short, 0, {} },
        // The header announces nine data bytes; the CRC is not taken from inside the data.
        TReplyCase { "DataCutShort", Hex("014109FFFF0680"), 65, TReplyCheck::Short, 0, {} },
        TReplyCase { "CrcCutShort", Hex("014109FFFF068000020000846A"), 65, TReplyCheck::Short, 0, {} },
        TReplyCase { "ExceptionWithoutCrc", Hex("01C106"), 65, TReplyCheck::Short, 0, {} },
        TReplyCase { "WrongCrc", Hex("014109FFFF068000020000846A39"), 65, TReplyCheck::Crc, 0, {} },
        TReplyCase { "OtherSlave", ModbusRtu::WithCrc(Hex("024100")), 65, TReplyCheck::Mismatch, 0, {} },
        TReplyCase { "OtherFunction", ModbusRtu::WithCrc(Hex("010300")), 65, TReplyCheck::Mismatch, 0, {} }),
    [](const testing::TestParamInfo<TReplyCase>& info) { return std::string(info.param.Name); });

TEST(ModbusRtuTest, CrcValuesOfARejectedReplyAreKept)
{
    ModbusRtu::TReply reply;
    // The last two bytes, 6A 39, are read low byte first as 0x396A, while the data gives 0x386A.
    // Both values must be filled in although the frame is rejected.
    ASSERT_EQ(ModbusRtu::CheckReply(Hex("014109FFFF068000020000846A39"), 1, 65, reply), TReplyCheck::Crc);
    EXPECT_EQ(reply.CalculatedCrc, 0x386A);
    EXPECT_EQ(reply.ReceivedCrc, 0x396A);
}

TEST(ModbusRtuTest, ExceptionTexts)
{
    // The texts are compared letter by letter, spelling included.
    EXPECT_EQ(ModbusRtu::ExceptionText(1), "Unknow command");
    EXPECT_EQ(ModbusRtu::ExceptionText(2), "Wrong \"Start\" value");
    EXPECT_EQ(ModbusRtu::ExceptionText(3), "Wrong \"Quantity\" value");
    EXPECT_EQ(ModbusRtu::ExceptionText(4), "Index error");
    EXPECT_EQ(ModbusRtu::ExceptionText(5), "Other error at receiving or processing");
    EXPECT_EQ(ModbusRtu::ExceptionText(6), "Error during HART communication");
    // 0 and 7 lie just outside the known codes 1 to 6 and share the fallback text.
    EXPECT_EQ(ModbusRtu::ExceptionText(0), "unknow error code!");
    EXPECT_EQ(ModbusRtu::ExceptionText(7), "unknow error code!");
}

TEST(ModbusRtuTest, TagDropsZeroBytesAndTrailingBlanks)
{
    EXPECT_EQ(ModbusRtu::DecodeTag(QByteArray("TANK    ")), "TANK");
    // The length is passed explicitly because the string would otherwise end at its first zero
    // byte.
    EXPECT_EQ(ModbusRtu::DecodeTag(QByteArray("T\0A\0N\0K\0    ", 12)), "TANK");
    // Only trailing blanks go; leading and inner ones belong to the tag.
    EXPECT_EQ(ModbusRtu::DecodeTag(QByteArray(" A B  ")), " A B");
    EXPECT_EQ(ModbusRtu::DecodeTag(QByteArray(8, '\0')), "");
}

} // namespace
