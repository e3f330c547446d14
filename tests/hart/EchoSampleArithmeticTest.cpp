// Echo sample arithmetic: the values of its tables and the corners where the arithmetic could go wrong.

#include "hart/EchoSampleArithmetic.h"

#include <gtest/gtest.h>

TEST(EchoSampleArithmeticTest, UnpacksTwelveBitPairs)
{
    const TEchoSamplePair pair = Unpack12BitPair(0x34, 0xA2, 0x56);
    EXPECT_EQ(pair.First, 0x234);
    EXPECT_EQ(pair.Second, 0xA56);
    EXPECT_EQ(Unpack12BitPair(0xFF, 0xFF, 0xFF).Second, 0xFFF);
}

TEST(EchoSampleArithmeticTest, AmplitudesAndLevels)
{
    struct Case {
        uint16_t Sample, Low, High;
        double Expected;
    };
    const Case amplitudes[] = { { 100, 100, 3000, -80 }, { 3000, 100, 3000, 40.005 }, { 50, 100, 3000, -80 },
        { 500, 500, 500, -80 }, { 5147, 0, 10000, -39.998 }, { 9779, 0, 20000, -43.0085 } };
    for (const Case& c : amplitudes)
        EXPECT_NEAR(SampleToAmplitudeDB(c.Sample, c.Low, c.High, 2), c.Expected, 1e-3) << c.Sample;
    // Above the upper reference the last segment goes on.
    EXPECT_GT(SampleToAmplitudeDB(3100, 100, 3000, 2), 40.005);

    EXPECT_EQ(InterpolateByTableIndex(0, 0), 0.0);
    EXPECT_EQ(InterpolateByTableIndex(4002, 0), 1000000.0);
    EXPECT_NEAR(InterpolateByTableIndex(65535, 0), 203411184.2, 0.1);
    // 2000 lies 48 of the 178 counts from the table's point of 50 towards its point of 100.
    EXPECT_NEAR(InterpolateByTableIndex(2000, 0), 63.4831461, 1e-7);
    // Table 1 ends in points of zero width: their upper value.
    EXPECT_EQ(InterpolateByTableIndex(5000, 1), 1000000.0);
}

TEST(EchoSampleArithmeticTest, TemperatureFactor)
{
    EXPECT_EQ(GetTemperatureFactor(200), 1.0);
    EXPECT_EQ(GetTemperatureFactor(-501), 0.8724699);
    EXPECT_EQ(GetTemperatureFactor(1501), 1.2236765);
    // Worked by hand from the table's neighbouring points: 228655 / 262144 and 310562 / 262144.
    EXPECT_NEAR(GetTemperatureFactor(-500), 0.8722496, 1e-7);
    EXPECT_NEAR(GetTemperatureFactor(1300), 1.1847000, 1e-7);
}

TEST(EchoSampleArithmeticTest, CodeConstantsAndCurves)
{
    struct Case {
        float Number;
        double Constant;
    };
    const Case constants[] = { { 9100, 0.03 }, { 4100, 0.042 }, { 4200, 0.042 }, { 12100, 0.037 }, { 10100, 0.037 },
        { 5, 0.03 }, { 99, 0.03 }, { 5100, 0.0 }, { 9300, 0.0 }, { 9199.7f, 0.03 }, { -9100, 0.0 } };
    for (const Case& c : constants)
        EXPECT_EQ(LookupCodeConstant(c.Number), c.Constant) << c.Number;

    EXPECT_EQ(LookupCodeCurveValue(59, false, 9100), 1309);
    EXPECT_EQ(LookupCodeCurveValue(0, true, 9100), 844);
    EXPECT_EQ(LookupCodeCurveValue(2000, false, 9100), 0);
    EXPECT_EQ(LookupCodeCurveValue(2000, false, 8100), 0);
    // 10100 names 0xA1: between 1024 at 59 and 415 at 118.
    EXPECT_EQ(LookupCodeCurveValue(88, false, 10100), 724);
    EXPECT_EQ(LookupCodeCurveValue(10, false, 3300), 0);
    EXPECT_EQ(LookupCodeCurveValue(10, true, -9100), 0);
}

TEST(EchoSampleArithmeticTest, DistanceToSampleCount)
{
    EXPECT_EQ(DistanceToSampleCount(0, 0.00005, 0, 0, 340, 1), 0);
    // 1 m at 340 m/s: 2 / 340 s there and back over 97.65625 us per sample, plus 2.
    EXPECT_EQ(DistanceToSampleCount(0, 1.0, 0, 5100, 340, 1), 60 + 2);
    EXPECT_EQ(DistanceToSampleCount(1, 1000.0, 0, 5100, 340, 1), 62);
    // The code constant 0.03 takes 3 % off the distance: 58.4 samples, plus 2.
    EXPECT_EQ(DistanceToSampleCount(0, 1.0, 0, 9100, 340, 1), 60);
    EXPECT_EQ(DistanceToSampleCount(0, 1000.0, 0, 0, 340, 1), 5000);
    EXPECT_EQ(DistanceToSampleCount(0, 1.0, 0, 0, 0, 1), 0);
    EXPECT_EQ(DistanceToSampleCount(0, 1.0, 0, 0, 340, 0), 0);
    EXPECT_EQ(DistanceToSampleCount(4, 1.0, 0, 0, 340, 1), 0);
}
