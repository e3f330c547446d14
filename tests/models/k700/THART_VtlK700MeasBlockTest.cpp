/*
 * Feeds a measurement block in two ways and checks what it shows: directly with one packed 32-bit
 * word, or from a variables holder. In the packed word the error bits are the low half and the
 * status bits the high half. An attached holder is copied when its update ends, and the block then
 * reports one change, so the holder tests write between BeginUpdate and EndUpdate and count
 * changes. Sensor temperature is different: it is readable without such an update. The last tests
 * destroy block and holder in either order, and the survivor must stay usable.
 */
#include "models/k700/engine/THART_VtlK700MeasBlock.h"

#include "models/k700/engine/TVtlK700VariablesExtHolder.h"
#include "platform/Clock.h"
#include "platform/OwnedObject.h"

#include <gtest/gtest.h>

#include <memory>

TEST(THART_VtlK700MeasBlock, StatusTextsNameTheLowestSetErrorBit)
{
    struct TCase {
        uint16_t Error;
        const char* Short;
        const char* Long;
    };
    // With several bits set the lowest one wins: 0x0003 has bits 0 and 1 and reads as Err2, while
    // bit 1 alone reads as Err3. The top bit has no short name, so its long text begins with the
    // arrow.
    const TCase cases[] = {
        { 0x0000, "", "Ok" },
        { 0x0003, "No Echo (Err2)", "No Echo (Err2) -> No echo" },
        { 0x0002, "Err3", "Err3 -> EEProm comm. error, HW error" },
        { 0x0600, "Err5", "Err5 -> TANK full" },
        { 0x0800, "t. Err", "t. Err -> Temperature sensor error" },
        { 0x4000, "Err17", "Err17 -> Internal integrity error" },
        { 0x8000, "", " -> Sensor power faliure" },
    };
    THART_VtlK700MeasBlock block;
    for (const TCase& c : cases) {
        // A bare 16-bit error fills the low half and leaves the status half zero.
        block.SetES(c.Error);
        EXPECT_EQ(block.GetShortStatusStateInStr(), c.Short) << std::hex << c.Error;
        EXPECT_EQ(block.GetStatusStateInStr(), c.Long) << std::hex << c.Error;
    }
}

TEST(THART_VtlK700MeasBlock, ModeTextsFollowTheLowThreeStatusBits)
{
    struct TCase {
        uint16_t Status;
        const char* Long;
        const char* Short;
    };
    // The bits above the lowest three must not matter: 0xFFF9 ends in binary 001 and so reads like
    // status 1. Values 6 and 7 have no text.
    const TCase cases[] = {
        { 0, "Distance", "Dist" },
        { 1, "Level", "Lev" },
        { 2, "Volume", "Vol" },
        { 3, "Mass", "Mass" },
        { 4, "Flow", "Flow" },
        { 5, "Ullage volume", "UVol" },
        { 6, "", "" },
        { 7, "", "" },
        { 0xFFF9, "Level", "Lev" },
    };
    THART_VtlK700MeasBlock block;
    for (const TCase& c : cases) {
        // The cast has to come before the shift: a uint16_t is promoted to signed int, and 0xFFF9
        // moved up by 16 bits does not fit there.
        block.SetES(uint32_t(c.Status) << 16);
        EXPECT_EQ(block.GetModeStateInStr(), c.Long) << c.Status;
        EXPECT_EQ(block.GetShortModeStateInStr(), c.Short) << c.Status;
    }
}

TEST(THART_VtlK700MeasBlock, IsMadeWithTheRelayPresent)
{
    THART_VtlK700MeasBlock block;
    EXPECT_TRUE(block.GetRelayPresent());
}

namespace {

struct K700MeasBlockHolderFixture : ::testing::Test {
    void SetUp() override
    {
        block.SetVariablesExtHolder(holder.get());
        // Set after the holder is attached, so a notification raised by attaching would not be
        // counted.
        block.OnChanged = [this](TObject*) { ++blockChanges; };
    }

    // One completed reply as the engine writes it.
    void FillReply()
    {
        holder->BeginUpdate();
        // Error bits come first, status bits second: no error, and status 1 selects the Level
        // mode.
        holder->SetErrorAndStatusBits({ 0x0000, 0x0001 });
        holder->SetPVValueUnitCode(41);
        holder->SetPVValueUnitStr(QStringLiteral("l"));
        holder->SetPVValue(1234.5);
        holder->SetSVValueUnitCode(45);
        holder->SetSVValueUnitStr(QStringLiteral("m"));
        holder->SetSVValue(2.5);
        holder->SetLevDistValueUnitCode(44);
        holder->SetLevDistValueUnitStr(QStringLiteral("ft"));
        holder->SetLevelValue(8.25);
        holder->SetDistValue(1.75);
        holder->SetOutputCurrentValue(12.0);
        holder->SetTOTUnitCode(41);
        holder->SetTOTUnitStr(QStringLiteral("l"));
        holder->SetTOT1(100.5);
        holder->SetTOT2(7.0);
        holder->EndUpdate();
    }

    // Declared before the block, so it is destroyed after it and the block can still detach from a
    // live holder.
    TOwnedObject<TVtlK700VariablesExtHolder> holder = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    THART_VtlK700MeasBlock block;
    int blockChanges = 0;
};

} // namespace

TEST_F(K700MeasBlockHolderFixture, AnEndedHolderUpdateIsCopiedWithOneChange)
{
    FillReply();

    // Sixteen setters ran inside the update, yet the block reports a single change.
    EXPECT_EQ(blockChanges, 1);
    EXPECT_EQ(block.GetModeStateInStr(), "Level");
    EXPECT_FLOAT_EQ(block.GetPV(), 1234.5f);
    EXPECT_EQ(block.GetPVUnit(), "l");
    EXPECT_EQ(block.GetPVUnitCode(), 41);
    EXPECT_TRUE(block.GetPV_Valid());
    // SV is the device's own value: the level must not overwrite it.
    EXPECT_FLOAT_EQ(block.GetSV(), 2.5f);
    EXPECT_EQ(block.GetSVUnit(), "m");
    EXPECT_FLOAT_EQ(block.GetLEV(), 8.25f);
    EXPECT_FLOAT_EQ(block.GetDist(), 1.75f);
    // The holder keeps one unit for level and distance together, so both getters return the same
    // text.
    EXPECT_EQ(block.GetLEVDistUnit(), "ft");
    EXPECT_EQ(block.GetDistUnit(), "ft");
    EXPECT_EQ(block.GetLEVUnitCode(), 44);
    EXPECT_FLOAT_EQ(block.GetCurrent(), 12.0f);
    EXPECT_DOUBLE_EQ(block.GetTOT1(), 100.5);
    EXPECT_DOUBLE_EQ(block.GetTOT2(), 7.0);
    EXPECT_EQ(block.GetTOTunit(), "l");
}

TEST_F(K700MeasBlockHolderFixture, ANoEchoErrorMarksPvNotValid)
{
    holder->BeginUpdate();
    // Error bit 0 means no echo. PV is still written as 3.0, but its validity follows the error
    // bit and not the number.
    holder->SetErrorAndStatusBits({ 0x0001, 0x0000 });
    holder->SetPVValue(3.0);
    holder->EndUpdate();
    EXPECT_FALSE(block.GetPV_Valid());
    EXPECT_EQ(block.GetShortStatusStateInStr(), "No Echo (Err2)");
}

TEST_F(K700MeasBlockHolderFixture, SensorTemperatureIsReadThroughTheHolder)
{
    struct TCase {
        uint8_t Code;
        const char* Unit;
    };
    // The block's own QV unit is set to K first, so the °C and °F cases would fail if the
    // temperature unit were taken from it.
    block.SetQVUnitANDUnitCode(QStringLiteral("K"), 35);
    for (const TCase& c : { TCase { 32, "°C" }, TCase { 33, "°F" }, TCase { 35, "K" } }) {
        holder->SetSensorTempValueUnitCode(c.Code);
        holder->SetSensorTempValue(21.5);
        EXPECT_EQ(block.GetSensorTemperatureUnit(), QString::fromUtf8(c.Unit)) << int(c.Code);
        EXPECT_EQ(block.GetSensorTemperatureUnitCode(), c.Code);
        EXPECT_FLOAT_EQ(block.GetSensorTemperature(), 21.5f);
    }
    // Without a holder the temperature and its unit code read as zero.
    block.SetVariablesExtHolder(nullptr);
    EXPECT_FLOAT_EQ(block.GetSensorTemperature(), 0.0f);
    EXPECT_EQ(block.GetSensorTemperatureUnitCode(), 0);
}

TEST_F(K700MeasBlockHolderFixture, AReplacedHolderNoLongerFeedsTheBlock)
{
    auto other = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    block.SetVariablesExtHolder(other.get());
    // Attaching the second holder must take the block's handler off the first, or the reply
    // written below would still reach the block.
    EXPECT_FALSE(holder->GetOnEndUpdate());

    FillReply();
    EXPECT_EQ(blockChanges, 0);
    EXPECT_FLOAT_EQ(block.GetPV(), 0.0f);
}

TEST(THART_VtlK700MeasBlockLifetime, AFreedBlockLeavesItsHolderUsable)
{
    auto holder = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    {
        THART_VtlK700MeasBlock block;
        block.SetVariablesExtHolder(holder.get());
    }
    // The block's handler has to go when the block does; otherwise EndUpdate below would call into
    // a destroyed object.
    EXPECT_FALSE(holder->GetOnEndUpdate());
    holder->BeginUpdate();
    holder->SetPVValue(1.0);
    holder->EndUpdate();
}

TEST(THART_VtlK700MeasBlockLifetime, AHolderFreedFirstReadsAsNone)
{
    THART_VtlK700MeasBlock block;
    auto holder = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    block.SetVariablesExtHolder(holder.get());
    holder->SetSensorTempValue(30.0);
    holder.reset();
    EXPECT_EQ(block.VariablesExtHolder(), nullptr);
    EXPECT_FLOAT_EQ(block.GetSensorTemperature(), 0.0f);
    // Has no expectation of its own: with the holder gone, the copy just has to return without
    // touching freed memory.
    block.CopyFromVariablesExtHolder();
}
