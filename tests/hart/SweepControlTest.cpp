// Sweep control: the sweep-control block read into the holder and the user copy, the compare and copy of
// the sixteen editable items, the values command 203 sends, and the measuring windows of the echo maps.

#include "GenericEngineFixture.h"
#include "TableEngineFixture.h"
#include "support/HartEngineReplies.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "hart/TSweepControlDataSettingsHolder.h"

#include <gtest/gtest.h>

namespace {

// A sweep-control reply: sensor 2, 50 kHz, average 4, long 30 ms / window 120 / damping 200 / 8 2 80 10,
// short 5 ms / window 40 / damping 50 / 4 1 60 5, offsets 0x012C and 0x0019 tenths of a microsecond.
QByteArray SweepReply()
{
    // 34 bytes, with words high byte first, the opposite of the sub-command data: C3 50 is 50000,
    // 01 2C is 300 tenths or 30.0 microseconds, and 00 19 is 25 tenths or 2.5.
    return Hex("00 00 00 10 02 00 00 C3 50 04 00 1E 00 78 00 C8 08 02 50 0A 00 05 00 28 00 32 04 01 3C 05 01 2C "
               "00 19");
}

class SweepControlTest : public ::testing::Test {
protected:
    // The engine gets its device identity before any test builds a request.
    void SetUp() override { Engine->SetDeviceIDData(Hart5Device()); }
    // Holder and User refer to objects that belong to the engine, so they are valid only while
    // Engine lives.
    TSweepControlDataSettingsHolder& Holder() { return *Engine->GetSweepControlDataSettings(); }
    TUserSweepControlDataSettings& User() { return *Holder().GetUserSweepControlSettings(); }
    TOwnedObject<TestTableEngine> Engine = NewTableEngine();
};

} // namespace

TEST_F(SweepControlTest, ReadBlockFillsHolderAndUserCopy)
{
    ASSERT_TRUE(Engine->ReadSweepControl_Cmd202());
    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, SweepReply())), TComError::cerr_OK);
    EXPECT_EQ(Holder().GetSensorIndex(), 2);
    EXPECT_EQ(Holder().GetFrequencyInHz(), 50000u);
    EXPECT_EQ(Holder().GetLongSweepLengthInMSec(), 30.0);
    EXPECT_EQ(Holder().GetLongWindowPosInSampleCount(), 120u);
    EXPECT_EQ(Holder().GetShortFixGain(), 5);
    EXPECT_EQ(Holder().GetLongSamplingOffsetInUSec(), 30.0);
    EXPECT_EQ(Holder().GetShortSamplingOffsetInUSec(), 2.5);
    EXPECT_EQ(Holder().GetErrorAndStatusBits().status, 0x0010);
    // The block goes into the user copy as well, so right after a read there is nothing to send.
    EXPECT_FALSE(Holder().IsAnyUserSettingsChanged());
    EXPECT_EQ(User().GetEOShortSweepDampingInUSec(), 50.0);

    // A shorter block is refused and changes nothing.
    Engine->ReadSweepControl_Cmd202();
    // One byte short of the 34 that the block needs.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, SweepReply().left(33))), TComError::cerr_UNKOWNCMD);
    EXPECT_EQ(Holder().GetFrequencyInHz(), 50000u);
}

TEST_F(SweepControlTest, CompareAndCopyItemByItem)
{
    // Nothing has been read, so both sides still start out equal; the two setters make exactly two
    // items differ.
    User().SetLongSweepLengthInMSec(12.9);
    User().SetShortWindowPosInSampleCount(77);
    EXPECT_EQ(Holder().GetChangedUserSettingsList(),
        TUSwChangedTypes(
            { TUSwChangedType::tUSwC_LongSweepLengthInMSec, TUSwChangedType::tUSwC_ShortWindowPosInSampleCount }));
    // Indexes with the high bit set belong to the short sweep: 0x80 | 2 = 130 is its window
    // position. Index 16 is reported as unchanged.
    EXPECT_TRUE(Holder().IsThisUserSettingsChanged(0x80 | 2));
    EXPECT_FALSE(Holder().IsThisUserSettingsChanged(16));
    // Lengths go as their whole milliseconds.
    EXPECT_EQ(SweepControlValueToSend(User().Values(), TUSwChangedType::tUSwC_LongSweepLengthInMSec), 12u);

    // Copies this one item to the device side and leaves the long sweep length there at 0.
    Holder().SetSelectedUserSettingsToDev(static_cast<int>(TUSwChangedType::tUSwC_ShortWindowPosInSampleCount));
    EXPECT_EQ(Holder().GetShortWindowPosInSampleCount(), 77u);
    // The opposite direction, which discards the user's edits: 12.9 goes back to the device side's
    // 0.0.
    Holder().SetAllDevSettingsToUser();
    EXPECT_FALSE(Holder().IsAnyUserSettingsChanged());
    EXPECT_EQ(User().GetLongSweepLengthInMSec(), 0.0);

    int changes = 0;
    User().SetOnChanged([&](TObject*) { ++changes; });
    User().SetAverageNumber(3);
    // The same value again is not a change, so the count stays at 1.
    User().SetAverageNumber(3);
    EXPECT_EQ(changes, 1);
}

TEST_F(SweepControlTest, ControlIndexTable)
{
    EXPECT_EQ(SweepControlIndexOf(TUSwChangedType::tUSwC_Frequency), 3);
    // 136 is 128 + 8, the short-sweep form of index 8.
    EXPECT_EQ(SweepControlIndexOf(TUSwChangedType::tUSwC_ShortFixGain), 136);
    // The numbering has gaps: 131 would be the short form of 3, but frequency has no short
    // counterpart. 135 has no row either, so callers must be ready for a null pointer.
    EXPECT_EQ(SweepControlRowByControlIndex(131), nullptr);
    EXPECT_EQ(SweepControlRowByControlIndex(135), nullptr);
    EXPECT_EQ(SweepControlRowByControlIndex(133)->Item, TUSwChangedType::tUSwC_ShortDeplPulseCount);
}

TEST_F(SweepControlTest, MeasuringWindowsFromTheMaps)
{
    TEchoMapItems& lf = *Engine->EchoInfoStorageHolder()->GetLFEchoMap();
    // Thirty samples 0.02 apart, reaching from 0 to 0.58.
    lf.SetOneSampleDistanceValue(0.02);
    for (int i = 0; i < 30; ++i)
        lf.AddNewItem(uint16_t(100), 0.02 * i, -40.0);
    User().SetLongWindowPosInSampleCount(10);
    User().SetShortWindowPosInSampleCount(500);
    // The window positions are edited in the user copy and have to reach the device side before
    // the update, which works from there.
    Holder().SetAllUserSettingsToDev();
    EXPECT_TRUE(Engine->UpdateEchoMapWinInfos());
    EXPECT_TRUE(Holder().GetLongWindowPosDistanceValueValid());
    // Sample 10 at 0.02 a sample lies at 0.2.
    EXPECT_DOUBLE_EQ(Holder().GetLongWindowPosInDistance(), 0.2);
    const TEchoMapWinInfo& lfInfo = *lf.GetEchoMapWinInfo();
    EXPECT_EQ(lfInfo.GetStartPozIndex(), 10);
    // The window takes 15 samples, 15 * 0.02 = 0.3 wide. It ends at sample 25 of 30, inside the
    // map, so it is valid.
    EXPECT_EQ(lfInfo.GetWidthItemCount(), 15);
    EXPECT_NEAR(lfInfo.GetWidthInDist(), 0.3, 1e-12);
    EXPECT_TRUE(lfInfo.GetValueOkValid());
    // The LW map shares the long window, so it gets the same start index.
    EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetLWEchoMap()->GetEchoMapWinInfo()->GetStartPozIndex(), 10);

    // The short window lies beyond the (empty) SF map.
    TEchoMapItems& sf = *Engine->EchoInfoStorageHolder()->GetSFEchoMap();
    sf.SetOneSampleDistanceValue(0.5);
    EXPECT_FALSE(Holder().GetShortWindowPosDistanceValueValid());
    EXPECT_FALSE(sf.GetEchoMapWinInfo()->GetValueOkValid());
    // Run again because the SF spacing was set after the first update. The width follows from the
    // spacing alone, 15 * 0.5 = 7.5, even though the window at sample 500 is not valid.
    Engine->UpdateEchoMapWinInfos();
    EXPECT_DOUBLE_EQ(sf.GetEchoMapWinInfo()->GetWidthInDist(), 7.5);
}
