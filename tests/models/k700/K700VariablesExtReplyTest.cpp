/*
 * Decodes one reply into three objects: the holder takes the values, the status object takes the
 * warning word, and the measurement block takes what is shown as the current measurement. The
 * tests build a full reply from two hex strings, alter single bytes or its length, apply it and
 * read the three objects back. The length decides how much is taken: below 57 bytes nothing, from
 * there the base values, and at the full 85 bytes the polled ones too. The block is given the
 * holder before a reply is applied, and change counters show how often each object reports.
 */
#include "models/k700/engine/K700VariablesExtReply.h"

#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"
#include "platform/OwnedObject.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Error 0, status 1 (level mode), warning 0x1234, PV 1234.5 l, SV 2.5 m, level 8.25 m, distance 1.75 m,
// totalisers in litres (100000 ml and 2^64 - 1 ml), 21.5 degC, 12 mA, 50 %, 75 %, P01 2.
const char* const K700ReplyBase = "0000 0001 1234 29 449A5000 2D 40200000 2D 41040000 3FE00000"
                                  " 29 00000000000186A0 FFFFFFFFFFFFFFFF 20 41AC0000 41400000 32 4B 00000002";
// P72 -3.5 dB, P76 1.0, P75 unit 20 value 0.5, P02 3, P30 0x00010203, TV 4.0 m, QV 20.0 degC.
const char* const K700ReplyPolled = "C0600000 3F800000 14 3F000000 03 00010203 2D 40800000 20 41A00000";

// 57 base bytes followed by 28 polled ones. The tests patch bytes by their offset in this array,
// so a field inserted into the strings moves those offsets.
QByteArray FullReply()
{
    return Hex(K700ReplyBase) + Hex(K700ReplyPolled);
}

struct K700ReplyFixture : ::testing::Test {
    void SetUp() override
    {
        block.SetVariablesExtHolder(holder.get());
        // Counting the calls shows whether a reply is announced once as a whole or field by field.
        block.OnChanged = [this](TObject*) { ++blockChanges; };
        holder->SetOnChanged([this](TObject*) { ++holderChanges; });
        targets.Holder = holder.get();
        targets.AdditionalStatus = status.get();
        targets.MeasBlock = &block;
        // Litres to cubic metres for code 43, else unchanged.
        targets.LitresToUnit = [](double litres, uint8_t code) { return code == 43 ? litres / 1000.0 : litres; };
    }

    // Declared before the block and the targets, which keep pointers to it. Members are destroyed
    // in reverse order, so the holder outlives both.
    TOwnedObject<TVtlK700VariablesExtHolder> holder = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    TOwnedObject<TAdditionalDevStatusAndErrorK700> status = MakeOwnedObject<TAdditionalDevStatusAndErrorK700>(nullptr);
    THART_VtlK700MeasBlock block;
    TK700VariablesExtTargets targets;
    int blockChanges = 0;
    int holderChanges = 0;
};

} // namespace

TEST_F(K700ReplyFixture, AFullReplyFillsEveryValue)
{
    const QByteArray reply = FullReply();
    ASSERT_EQ(reply.size(), K700VariablesExtFullDataSize);
    ASSERT_TRUE(ApplyK700VariablesExtReply(reply, targets));

    const TVtlK700VariablesExtValues& v = holder->Values();
    EXPECT_EQ(v.ErrorAndStatusBits, (THART_ERRSTAT { 0x0000, 0x0001 }));
    EXPECT_EQ(v.WarningBits, 0x1234);
    // The unit byte 29 is hexadecimal and gives code 41; in the same way 2D gives 45 and 20 gives
    // 32.
    EXPECT_EQ(v.PVValueUnitCode, 41);
    EXPECT_EQ(v.PVValueUnitStr, GetHARTUnitName(41));
    EXPECT_DOUBLE_EQ(v.PVValue, 1234.5);
    EXPECT_EQ(v.SVValueUnitStr, "m");
    EXPECT_DOUBLE_EQ(v.SVValue, 2.5);
    EXPECT_EQ(v.LevDistValueUnitCode, 45);
    EXPECT_DOUBLE_EQ(v.LevelValue, 8.25);
    EXPECT_DOUBLE_EQ(v.DistValue, 1.75);
    EXPECT_EQ(v.TOTUnitCode, 41);
    EXPECT_EQ(v.TOT1Int64MiliLiter, 100000u);
    // 100000 ml are 100 litres, and the converter leaves litres as they are for code 41.
    EXPECT_DOUBLE_EQ(v.TOT1, 100.0);
    EXPECT_EQ(v.TOT2Int64MiliLiter, std::numeric_limits<uint64_t>::max());
    // Read as a signed number, the eight FF bytes would be -1 ml and give -0.001.
    EXPECT_DOUBLE_EQ(v.TOT2, 18446744073709551.615) << "the full count must stay unsigned";
    EXPECT_EQ(v.SensorTempValueUnitCode, 32);
    EXPECT_DOUBLE_EQ(v.SensorTempValue, 21.5);
    EXPECT_DOUBLE_EQ(v.OutputCurrentValue, 12.0);
    EXPECT_EQ(v.OutputCurrentValueUnitStr, "mA");
    EXPECT_EQ(v.SensorPercentRange, 50);
    EXPECT_EQ(v.OutputPercentRange, 75);
    EXPECT_EQ(v.P01ValuePVMode, 2u);
    EXPECT_DOUBLE_EQ(v.P72Value_SelectedPeakAmplIndB, -3.5);
    EXPECT_DOUBLE_EQ(v.P76Value, 1.0);
    EXPECT_EQ(v.P75UnitCode, 20);
    EXPECT_DOUBLE_EQ(v.P75Value_LevelChangeSpeed, 0.5);
    EXPECT_EQ(v.P02CValue_TimeDimension, 3);
    EXPECT_EQ(v.P30Value_TVQVMode, 0x00010203u);
    EXPECT_EQ(v.TVUnitCode, 45);
    EXPECT_DOUBLE_EQ(v.TVValue, 4.0);
    EXPECT_EQ(v.QVUnitCode, 32);
    EXPECT_DOUBLE_EQ(v.QVValue, 20.0);

    // One notification for the whole reply, so a listener does not see a half-filled set of
    // values.
    EXPECT_EQ(holderChanges, 1);
    EXPECT_EQ(blockChanges, 1);
    EXPECT_FLOAT_EQ(block.GetPV(), 1234.5f);
    EXPECT_TRUE(block.GetPV_Valid());
    EXPECT_FLOAT_EQ(block.GetLEV(), 8.25f);
    EXPECT_EQ(block.GetModeStateInStr(), "Level");
    EXPECT_EQ(block.GetStatusStateInStr(), "Ok");
}

TEST_F(K700ReplyFixture, TotalisersTakeTheTotaliserUnit)
{
    QByteArray reply = FullReply();
    // Offset 25 is the totaliser's unit byte, behind the distance value. Code 43 turns 100 litres
    // into 0.1, while the millilitre count stays as received.
    reply[25] = 43;
    ASSERT_TRUE(ApplyK700VariablesExtReply(reply, targets));
    EXPECT_DOUBLE_EQ(holder->TOT1(), 0.1);
    EXPECT_EQ(holder->TOT1Int64MiliLiter(), 100000u);
    EXPECT_DOUBLE_EQ(block.GetTOT1(), 0.1);
    EXPECT_EQ(block.GetTOTUnitCode(), 43);
}

TEST_F(K700ReplyFixture, AShortFormReplyLeavesThePolledValues)
{
    // These presets differ from the -3.5 and 20.0 in the reply, so a value that was overwritten
    // would show.
    holder->SetP72Value_SelectedPeakAmplIndB(9.0);
    holder->SetQVValue(77.0);
    // 57 is the shortest accepted length and 84 is one byte short of the full form. The 84 bytes
    // do contain P72, yet it is not taken: the polled part counts as a whole or not at all.
    for (int size : { 57, 84 }) {
        ASSERT_TRUE(ApplyK700VariablesExtReply(FullReply().left(size), targets)) << size;
        EXPECT_DOUBLE_EQ(holder->PVValue(), 1234.5);
        EXPECT_EQ(holder->P01ValuePVMode(), 2u);
        EXPECT_DOUBLE_EQ(holder->P72Value_SelectedPeakAmplIndB(), 9.0) << size;
        EXPECT_DOUBLE_EQ(holder->QVValue(), 77.0) << size;
    }
}

TEST_F(K700ReplyFixture, ATruncatedReplyChangesNothing)
{
    // One byte below the shortest form. The length has to be checked before the first write,
    // because neither the holder nor the status may show a trace of the reply.
    ASSERT_FALSE(ApplyK700VariablesExtReply(Hex(K700ReplyBase).left(56), targets));
    EXPECT_EQ(holderChanges, 0);
    EXPECT_EQ(blockChanges, 0);
    EXPECT_EQ(holder->LastUpdateTime(), 0.0);
    EXPECT_EQ(holder->WarningBits(), 0);
    EXPECT_FALSE(status->UsedOn());
    // The data is complete here, so the refusal comes from targets in which nothing has been set.
    EXPECT_FALSE(ApplyK700VariablesExtReply(FullReply(), TK700VariablesExtTargets {}));
}

TEST_F(K700ReplyFixture, ANaNPvMarksTheBlocksPvNotValidUntilARealValueComes)
{
    QByteArray reply = FullReply();
    // The PV starts at offset 7, after three two-byte words and its unit byte. 7FC00000 is a quiet
    // NaN.
    reply.replace(7, 4, Hex("7FC00000"));
    ASSERT_TRUE(ApplyK700VariablesExtReply(reply, targets));
    EXPECT_FALSE(block.GetPV_Valid());
    EXPECT_FALSE(block.PV_UserValidNotNAN());

    // The same block takes a second reply, which shows that the invalid state does not stick.
    ASSERT_TRUE(ApplyK700VariablesExtReply(FullReply(), targets));
    EXPECT_TRUE(block.GetPV_Valid());
}

TEST_F(K700ReplyFixture, TheWarningWordGoesToDeviceSpecificBytesFourAndFive)
{
    ASSERT_TRUE(ApplyK700VariablesExtReply(FullReply(), targets));
    // The word 0x1234 is stored high byte first, so byte 4 gets 12 and byte 5 gets 34.
    EXPECT_EQ(status->GetDevStatusByteIndex(4), 0x12);
    EXPECT_EQ(status->GetDevStatusByteIndex(5), 0x34);
    EXPECT_TRUE(status->UsedOn());
}

TEST_F(K700ReplyFixture, TheErrorWordReachesTheBlockTexts)
{
    QByteArray reply = FullReply();
    // Replaces the error word and the status word together: error 3 and status 5.
    reply.replace(0, 4, Hex("0003 0005"));
    ASSERT_TRUE(ApplyK700VariablesExtReply(reply, targets));
    EXPECT_EQ(block.GetStatusStateInStr(), "No Echo (Err2) -> No echo");
    EXPECT_EQ(block.GetModeStateInStr(), "Ullage volume");
    // The reply still carries 1234.5 as PV, so the validity here follows from the error word and
    // not from the number.
    EXPECT_FALSE(block.GetPV_Valid()) << "no echo: the value is not a measurement";
    EXPECT_TRUE(holder->IsNoEcho());
}

TEST(TAdditionalDevStatusAndErrorK700, LevelStatusReadsDeviceSpecificByteZeroOnlyWhenDelivered)
{
    auto status = MakeOwnedObject<TAdditionalDevStatusAndErrorK700>(nullptr);
    // Writes the byte without counting it as received, so the level status below stays empty
    // although the value is there.
    status->SetDevStatusByteIndex(0, 0x05);
    TTransAddST_LevelStatus notDelivered = status->LevelStatus();
    EXPECT_EQ(notDelivered.LevelStatus, TTransAddST_BoolArray {});

    status->InitValues();
    // Stores the byte and counts it as delivered, which is what LevelStatus looks at.
    ASSERT_TRUE(status->SetValueAndIncUsedByteNum(0, 0x05));
    const TTransAddST_LevelStatus level = status->LevelStatus();
    EXPECT_TRUE(level.TankFull());
    EXPECT_FALSE(level.TankEmpty());
    EXPECT_TRUE(level.LevelLost());
    // Index 0 is the lowest bit: 0x05 is binary 00000101, so entries 0 and 2 are true.
    EXPECT_EQ(level.LevelStatus, (TTransAddST_BoolArray { true, false, true, false, false, false, false, false }));
}
