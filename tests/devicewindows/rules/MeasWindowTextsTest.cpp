// What the measurement windows show, worked out from a measurement block.

#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_GenericMeasBlock.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "params/TDeviceIdentData.h"
#include "platform/TDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// 2024-03-05 14:07:09
const TDateTime MeasTextsNow = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
} // namespace

TEST(MeasWindowTextsTest, GenericDeviceValuesWithTheirUnits)
{
    // QV and its unit are left unset on purpose, so the block's own defaults show up in the last
    // value text.
    THART_GenericMeasBlock block;
    block.SetPV(1.23456f);
    block.SetPVUnit(QStringLiteral("m"));
    block.SetSV(-2.5f);
    block.SetSVUnit(QStringLiteral("m3"));
    block.SetTV(21.0f);
    block.SetTVUnit(QStringLiteral("degC"));
    block.SetCurrent(12.3456f);
    block.SetPercent(50.0f);
    // The time is passed in rather than read from the clock, which is what lets the update text be
    // compared with a fixed string.
    const THARTGenericMeasTexts texts = HARTGenericMeasTexts(block, MeasTextsNow);
    EXPECT_EQ(texts.LastUpdate, QStringLiteral("14:07:09"));
    // Three decimals, rounded: 1.23456 becomes 1.235. The unit follows after one space.
    EXPECT_EQ(texts.PV, QStringLiteral("1.235 m"));
    EXPECT_EQ(texts.SV, QStringLiteral("-2.500 m3"));
    EXPECT_EQ(texts.TV, QStringLiteral("21.000 degC"));
    // A value nobody set reads as zero, and the space before the unit stays even when the unit is
    // empty.
    EXPECT_EQ(texts.QV, QStringLiteral("0.000 "));
    // "%f" means two decimals on this platform.
    EXPECT_EQ(texts.Current, QStringLiteral("12.35 mA, 50.00 %"));
}

TEST(MeasWindowTextsTest, MakerDeviceLevelTotalisersAndRelay)
{
    THART_VtlGenericMeasBlock block;
    block.SetPV(3.0f);
    block.SetPVUnit(QStringLiteral("m"));
    block.SetLEV(2.25f);
    // The level is shown with four decimals, while PV keeps three and the percentages two.
    block.SetLEVUnitANDUnitCode(QStringLiteral("m"), 45);
    block.SetLEVPercent(37.5f);
    block.SetCurrent(10.0f);
    block.SetTOT1(1234.5);
    block.SetTOT2(67.25);
    block.SetTOTUnitANDUnitCode(QStringLiteral("m3"), 43);
    block.SetES(0x0081u << 16); // status word 0x0081: level mode, relay energised
    block.SetRelayPresentState(true);
    const THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(block, MeasTextsNow);
    EXPECT_EQ(texts.PV, QStringLiteral("3.000 m"));
    EXPECT_EQ(texts.Current, QStringLiteral("10.00 mA"));
    EXPECT_EQ(texts.Level, QStringLiteral("2.2500 m; 37.50%"));
    // The bar takes whole percents, so 37.5 becomes 38. Rounding half up and rounding half to even
    // agree on this value, so the row does not tell them apart.
    EXPECT_EQ(texts.LevelBarPosition, 38);
    EXPECT_EQ(texts.LevelBarText, QStringLiteral("37.50%"));
    EXPECT_EQ(texts.Totalisers, QStringLiteral("TOT1: 1234.500, TOT2: 67.250 m3"));
    EXPECT_EQ(texts.Mode, QStringLiteral("Level"));
    // The status word sits in the upper 16 bits of the value given to SetES: 0x0081 prints as 129
    // in decimal, and the zero lower half prints as the error.
    EXPECT_EQ(texts.Status, QStringLiteral("Error: 0, Status: 129"));
    EXPECT_TRUE(texts.RelayPresent);
    EXPECT_EQ(texts.Relay, QStringLiteral("Relay energised"));
}

TEST(MeasWindowTextsTest, RangeIndicatorsLightOnlyOutsideZeroToHundred)
{
    struct Case {
        float Percent;
        bool Over100;
        bool Less0;
        // Expected bar position in whole percents. It is not clamped at the top: 250 % gives 250,
        // while 100.01 and -0.01 round to 100 and 0.
        int Bar;
    };
    // Both limits belong to the range, so exactly 100 and exactly 0 light nothing. NaN needs care
    // in the code under test: each ordered comparison with it is false, so plain "> 100" and "< 0"
    // checks would leave both indicators dark, and converting it to an integer is undefined in
    // C++.
    const Case cases[] = {
        { 100.01f, true, false, 100 },
        { 100.0f, false, false, 100 },
        { 0.0f, false, false, 0 },
        { -0.01f, false, true, 0 },
        { 250.0f, true, false, 250 },
        // A device reporting no number: both lit, the bar empty (no failure).
        { std::numeric_limits<float>::quiet_NaN(), true, true, 0 },
    };
    for (const Case& c : cases) {
        THART_VtlGenericMeasBlock block;
        block.SetLEVPercent(c.Percent);
        const THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(block, MeasTextsNow);
        EXPECT_EQ(texts.Over100On, c.Over100) << c.Percent;
        EXPECT_EQ(texts.Less0On, c.Less0) << c.Percent;
        EXPECT_EQ(texts.LevelBarPosition, c.Bar) << c.Percent;
    }
}

TEST(MeasWindowTextsTest, CaptionAndDeviceBoxShowTheIdentityInHex)
{
    TDeviceIdentData id(nullptr);
    id.SetFactoryID(151);
    id.SetTypeID(12);
    id.SetDevID(0x012345);
    // 151 is 0x97 and 12 is 0x0C; the caption pads these two to two hex digits and the device
    // number to six.
    EXPECT_EQ(MeasWindowCaption(2, id, QStringLiteral("TANK1")), QStringLiteral("Node [02] - [97.0C.012345] TANK1"));
    const TMeasDeviceBoxTexts box = MeasDeviceBoxTexts(id, QStringLiteral("TANK1"), QStringLiteral("SILO"));
    EXPECT_EQ(box.DeviceID, QStringLiteral("012345"));
    // The box pads the same two codes to four digits, unlike the caption.
    EXPECT_EQ(box.FactoryID, QStringLiteral("0097"));
    EXPECT_EQ(box.DeviceType, QStringLiteral("000C"));
    EXPECT_EQ(box.Tag, QStringLiteral("TANK1"));
    EXPECT_EQ(box.Descriptor, QStringLiteral("SILO"));
}

TEST(MeasWindowTextsTest, PollingLedColours)
{
    // State 4 has no colour although its neighbours do, so the coloured states are not one
    // unbroken range. Values outside the known states, negative ones included, give clNone instead
    // of failing.
    const std::pair<int, TWinColor> cases[] = { { 0, TWinColor::clNone }, { 1, TWinColor::clYellow },
        { 2, TWinColor::clGreen }, { 3, TWinColor::clLime }, { 4, TWinColor::clNone }, { 5, TWinColor::clRed },
        { 6, TWinColor::clRed }, { 7, TWinColor::clNone }, { -1, TWinColor::clNone } };
    for (const auto& [state, colour] : cases)
        EXPECT_EQ(PollingStateLedColor(state), colour) << state;
}
