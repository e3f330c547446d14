/*
 * Checks that byte readers and writers handle both byte orders, with big-endian as the default,
 * and that a reader which runs past its data stays failed and returns zeros.
 */
#include "platform/ByteStream.h"

#include <gtest/gtest.h>

TEST(ByteStreamTest, ReadsBothByteOrdersAndFloats)
{
    const QByteArray data = QByteArray::fromHex("12345678 3F800000");
    TByteReader be(data);
    EXPECT_EQ(be.U16(), 0x1234);
    EXPECT_EQ(be.U16(), 0x5678);
    EXPECT_FLOAT_EQ(be.F32(), 1.0f);
    EXPECT_TRUE(be.Ok());
    TByteReader le(data, TByteOrder::LittleEndian);
    EXPECT_EQ(le.U32(), 0x78563412u);
    EXPECT_EQ(TByteReader(data, TByteOrder::BigEndian, 1).U24(), 0x345678u);
}

TEST(ByteStreamTest, ReadingPastTheEndFailsAndStaysFailed)
{
    TByteReader r(QByteArray::fromHex("0102"));
    EXPECT_EQ(r.U8(), 1);
    // One byte is left for a two-byte read, so the result is 0 and not a half value; the failure
    // gives up that byte too, as Remaining() shows below.
    EXPECT_EQ(r.U16(), 0);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0);
    EXPECT_EQ(r.Remaining(), 0);
    EXPECT_TRUE(TByteReader(QByteArray(), TByteOrder::BigEndian).Bytes(0).isEmpty());
    EXPECT_FALSE(TByteReader(QByteArray("ab"), TByteOrder::BigEndian, 3).Ok());
}

TEST(ByteStreamTest, WriterRoundTrips)
{
    TByteWriter w(TByteOrder::LittleEndian);
    w.U8(0xAA).U16(0x1234).U24(0xABCDEF).F32(1.5f);
    EXPECT_EQ(w.Data().toHex(), QByteArray("aa3412efcdab0000c03f"));
    TByteWriter b;
    b.U32(0x01020304).I16(-2);
    EXPECT_EQ(b.Data().toHex(), QByteArray("01020304fffe"));
}
