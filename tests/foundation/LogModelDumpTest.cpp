// Hex dumps of frames for the log: the plain, outgoing and received forms with their marks.

#include "foundation/TLogModel.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

TEST(LogModelDump, DumpAndTxDumpEncloseTheLastByte)
{
    const QByteArray frame = Bytes({ 0x02, 0x80, 0x00, 0x82 });
    EXPECT_EQ(TLogModel::TXDumpLog(frame), "OutFrame: 02 80 00 [82] ");
    EXPECT_EQ(TLogModel::Dump_Log(frame), "02 80 00 [82] ");
    EXPECT_EQ(TLogModel::Dump_Log(Bytes({ 0xAB })), "[AB] ");
    EXPECT_EQ(TLogModel::Dump_Log(QByteArray()), "");
    EXPECT_EQ(TLogModel::TXDumpLog(QByteArray()), "OutFrame: ");
}

TEST(LogModelDump, CountIsBoundedByTheBuffer)
{
    const QByteArray frame = Bytes({ 0x0a, 0xff, 0x10 });
    EXPECT_EQ(TLogModel::Dump_Log(frame, 2), "0A [FF] ");
    EXPECT_EQ(TLogModel::Dump_Log(frame, 99), "0A FF [10] ");
    EXPECT_EQ(TLogModel::Dump_Log(frame, 0), "");
    EXPECT_EQ(TLogModel::RXDumpLog(frame, 99), "InputFrame: 0A FF 10 ");
}

struct RxCase {
    const char* Name;
    QByteArray Frame;
    int Count;
    const char* Text;
};

TEST(LogModelDump, RxDumpMarksTheLongFrameFields)
{
    // Long frame reply: preambles, delimiter 0x86, 5 address bytes, command 0, byte count 2, two status
    // bytes, checksum.
    const QByteArray longFrame
        = Bytes({ 0xFF, 0xFF, 0x86, 0xA6, 0x06, 0x12, 0x34, 0x56, 0x00, 0x02, 0x00, 0x40, 0x55 });
    const RxCase cases[] = {
        { "long frame", longFrame, -1, "InputFrame: FF FF 86 A6 06 12 34 56 00 >02< 00 >>40<< [55] " },
        { "bytes after the checksum", longFrame + Bytes({ 0x77 }), -1,
            "InputFrame: FF FF 86 A6 06 12 34 56 00 >02< 00 >>40<< [55] 77 " },
        { "byte count 0 puts two marks on one byte", Bytes({ 0xFF, 0xFF, 0x86, 1, 2, 3, 4, 5, 0x00, 0x00, 0x99 }), -1,
            "InputFrame: FF FF 86 01 02 03 04 05 00 >>>00<<< [99] " },
        { "byte count 0 and the checksum cut off", Bytes({ 0xFF, 0xFF, 0x86, 1, 2, 3, 4, 5, 0x00, 0x00 }), -1,
            "InputFrame: FF FF 86 01 02 03 04 05 00 >>>00<<< " },
        { "checksum cut off", longFrame, 12, "InputFrame: FF FF 86 A6 06 12 34 56 00 >02< 00 >>40<< " },
        { "data cut off", longFrame, 11, "InputFrame: FF FF 86 A6 06 12 34 56 00 >02< 00 " },
        { "byte count cut off", longFrame, 9, "InputFrame: FF FF 86 A6 06 12 34 56 00 " },
        { "no preambles", Bytes({ 0x86, 0x01, 0x02 }), -1, "InputFrame: 86 01 02 " },
        { "delimiter as last byte is not searched", Bytes({ 0xFF, 0xFF, 0x86 }), -1, "InputFrame: FF FF 86 " },
        { "empty", QByteArray(), -1, "InputFrame: " },
    };
    for (const RxCase& c : cases)
        EXPECT_EQ(TLogModel::RXDumpLog(c.Frame, c.Count), c.Text) << c.Name;
}

TEST(LogModelDump, RxDumpOfAShortFrameStaysInsideTheBuffer)
{
    // Short frame: delimiter 0x06, one address byte, command 0, byte count 0x20, then only a few bytes.
    // Read at long-frame positions, the byte count lies inside but the data end and checksum do not.
    const QByteArray shortFrame = Bytes({ 0xFF, 0xFF, 0x06, 0x80, 0x00, 0x20, 0x00, 0x00, 0xFE, 0x26, 0x12 });
    EXPECT_EQ(TLogModel::RXDumpLog(shortFrame), "InputFrame: FF FF 06 80 00 20 00 00 FE >26< 12 ");

    // A byte count of 0xFF read at the end of a frame points far past it: no further marks.
    const QByteArray large = Bytes({ 0xFF, 0xFF, 0x82, 1, 2, 3, 4, 5, 6, 0xFF });
    EXPECT_EQ(TLogModel::RXDumpLog(large), "InputFrame: FF FF 82 01 02 03 04 05 06 >FF< ");
}

} // namespace
