/*
 * Converts echo samples, level codes, temperatures and distances with constant tables and small
 * formulas. The interpolating functions share one pattern: a loop walks to the segment that
 * encloses the input, its index bounded inside the table, and the line between the two
 * neighbouring points gives the result. Device-code lookups first turn a decimal number into a
 * code through EchoCodeFromNumber and then search a table for it. DistanceToSampleCount takes the
 * temperature factor as an argument but fetches the code's constant itself. No function keeps
 * state, so calls may come in any order.
 */
#include "hart/EchoSampleArithmetic.h"

#include "platform/CheckedConvert.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

struct TEchoAmplPoint {
    double X;
    double Y;
};

// Relative sample level to dB above -80 dB.
constexpr std::array<TEchoAmplPoint, 34> EchoAmplitudeCurve { { { 0, 0 }, { 0, 0 }, { 0.0074, 6.021 },
    { 0.0515, 13.98 }, { 0.1544, 20.001 }, { 0.375, 26.022 }, { 0.4265, 29.544 }, { 0.4449, 32.043 },
    { 0.4632, 33.981 }, { 0.5147, 40.002 }, { 0.5809, 46.023 }, { 0.6324, 49.545 }, { 0.6618, 52.044 },
    { 0.6985, 53.982 }, { 0.7279, 55.566 }, { 0.7794, 58.065 }, { 0.8162, 60.003 }, { 0.8382, 61.587 },
    { 0.8603, 63.525 }, { 0.8787, 66.024 }, { 0.9044, 69.546 }, { 0.9191, 72.045 }, { 0.9265, 73.983 },
    { 0.9338, 75.567 }, { 0.9412, 78.066 }, { 0.9485, 80.004 }, { 0.9632, 86.025 }, { 0.9706, 89.547 },
    { 0.9739, 92.046 }, { 0.9779, 93.984 }, { 0.9823, 96.907 }, { 0.9853, 100.005 }, { 0.99, 113.984 },
    { 1, 120.005 } } };

// X[i] and Y[i] form one point. Neither list may fall, because InterpolateByTableIndex subtracts
// neighbours as unsigned numbers and a drop would wrap around.
struct TEchoLevelTable {
    std::array<uint32_t, 34> X;
    std::array<uint32_t, 34> Y;
};

// Table 1 fills its 34 places by repeating the point 3700, 1000000, which leaves segments of zero
// width at its end.
constexpr std::array<TEchoLevelTable, 2> EchoLevelTables { {
    { { 0, 382, 423, 601, 997, 1666, 1830, 1884, 1952, 2130, 2348, 2526, 2649, 2758, 2867, 3058, 3140, 3222, 3277, 3359,
          3441, 3482, 3509, 3536, 3564, 3577, 3645, 3686, 3700, 3714, 3741, 3768, 3850, 4002 },
        { 0, 1, 2, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500, 600, 800, 1000, 1200, 1500, 2000, 3000, 4000, 5000,
            6000, 8000, 10000, 20000, 30000, 40000, 50000, 70000, 100000, 500000, 1000000 } },
    { { 0, 396, 410, 464, 683, 956, 1174, 1475, 1611, 1748, 1830, 1871, 1939, 2021, 2130, 2212, 2266, 2321, 2430, 2540,
          2895, 3140, 3249, 3331, 3413, 3468, 3659, 3700, 3700, 3700, 3700, 3700, 3700, 3700 },
        { 0, 40, 50, 100, 200, 300, 400, 500, 600, 800, 1000, 1200, 1500, 2000, 3000, 4000, 5000, 6000, 8000, 10000,
            20000, 30000, 40000, 50000, 70000, 100000, 500000, 1000000, 1000000, 1000000, 1000000, 1000000, 1000000,
            1000000 } },
} };

// Points 1 to 20 (index 0 unused): tenths of a degree Celsius, factor x 2^18.
constexpr std::array<int32_t, 21> EchoTemperatureX { 0, -600, -400, -200, -150, -100, -50, 0, 50, 100, 150, 200, 250,
    300, 350, 400, 500, 600, 690, 1000, 1600 };
constexpr std::array<int32_t, 21> EchoTemperatureY { 0, 223528, 233782, 243607, 245997, 248371, 250707, 253043, 255349,
    257632, 259899, 262144, 264373, 266579, 268763, 270938, 275229, 279458, 283207, 295236, 325888 };
constexpr double EchoTemperatureScale = 262144.0;

// A code without a row, such as 0x51 or 0xA2, gets the constant 0.0 even though it has a curve.
struct TEchoCodeConstant {
    uint16_t Code;
    double Constant;
};

// Searched in order; the last four rows are code 0.
constexpr std::array<TEchoCodeConstant, 24> EchoCodeConstants { { { 0x91, 0.03 }, { 0x92, 0.03 }, { 0x81, 0.03 },
    { 0x82, 0.03 }, { 0x71, 0.03 }, { 0x72, 0.03 }, { 0x61, 0.03 }, { 0x62, 0.03 }, { 0x41, 0.042 }, { 0x42, 0.042 },
    { 0xC1, 0.037 }, { 0xA1, 0.037 }, { 0x93, 0.0 }, { 0x83, 0.0 }, { 0x73, 0.0 }, { 0x64, 0.0 }, { 0x44, 0.0 },
    { 0x46, 0.0 }, { 0x21, 0.0 }, { 0x22, 0.0 }, { 0x00, 0.03 }, { 0x00, 0.03 }, { 0x00, 0.03 }, { 0x00, 0.03 } } };

// X must rise strictly, since LookupCodeCurveValue divides by the gap between neighbours. Each
// curve ends at 0, so a position past the last X also gives 0.
struct TEchoCodeCurve {
    uint16_t Code;
    std::array<uint16_t, 9> X;
    std::array<double, 9> Y;
};

// The axes step by 59 except in their second segment, which is stretched to 177, 295 or 649 so
// that nine points reach 590, 708 or 1062.
constexpr std::array<uint16_t, 9> EchoCurveX472 { 0, 59, 118, 177, 236, 295, 354, 413, 472 };
constexpr std::array<uint16_t, 9> EchoCurveX590 { 0, 59, 236, 295, 354, 413, 472, 531, 590 };
constexpr std::array<uint16_t, 9> EchoCurveX708 { 0, 59, 354, 413, 472, 531, 590, 649, 708 };
constexpr std::array<uint16_t, 9> EchoCurveX1062 { 0, 59, 708, 767, 826, 885, 944, 1003, 1062 };

constexpr std::array<TEchoCodeCurve, 14> EchoCodeCurves { {
    { 0x91, EchoCurveX472, { 1390, 1309, 1228, 1024, 415, 0, 0, 0, 0 } },
    { 0x81, EchoCurveX472, { 1712, 1594, 1476, 1391, 1191, 765, 666, 327, 0 } },
    { 0x71, EchoCurveX590, { 1759, 1705, 1361, 1057, 873, 744, 517, 248, 0 } },
    { 0x61, EchoCurveX708, { 1692, 1678, 1116, 1023, 838, 655, 406, 244, 0 } },
    { 0x41, EchoCurveX1062, { 1562, 1530, 854, 727, 599, 429, 264, 150, 0 } },
    { 0x51, EchoCurveX1062, { 1562, 1530, 854, 727, 599, 429, 264, 150, 0 } },
    { 0xA1, EchoCurveX472, { 1228, 1024, 415, 0, 0, 0, 0, 0, 0 } },
    { 0x92, EchoCurveX472, { 1175, 1042, 909, 770, 488, 210, 0, 0, 0 } },
    { 0x82, EchoCurveX472, { 1615, 1507, 1384, 1286, 1145, 921, 648, 291, 0 } },
    { 0x72, EchoCurveX590, { 1340, 1288, 1058, 944, 803, 510, 308, 156, 0 } },
    { 0x62, EchoCurveX708, { 1733, 1701, 1310, 1137, 808, 659, 462, 160, 0 } },
    { 0x42, EchoCurveX1062, { 1401, 1373, 796, 635, 473, 386, 299, 150, 0 } },
    { 0x52, EchoCurveX1062, { 1562, 1530, 854, 727, 599, 429, 264, 150, 0 } },
    { 0xA2, EchoCurveX472, { 1430, 960, 434, 0, 0, 0, 0, 0, 0 } },
} };

// Metre, millimetre, foot, inch.
constexpr std::array<double, 4> EchoDistanceUnitFactors { 1.0, 0.001, 0.3048, 0.0254 };
constexpr double EchoLongSampleTimeInUSec = 97.65625;
constexpr int32_t EchoMaxSampleCount = 5000;

// The device code a number names: its whole part written with at least four digits; four digits give the
// hexadecimal number of the first two, longer texts (a hundreds part s above 99) the hexadecimal digits of
// s div 10 followed by s mod 10. A negative number names no code.
std::optional<uint16_t> EchoCodeFromNumber(float aCodeNumber)
{
    const double whole = std::trunc(static_cast<double>(aCodeNumber));
    // The negated comparison also catches NaN, and the upper bound turns away infinity before the
    // conversion to an integer.
    if (!(whole >= 0) || whole > 2147483647.0)
        return std::nullopt;
    const auto number = static_cast<int64_t>(whole);
    const QString text = QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
    const int64_t hundreds = number / 100;
    // 9100 gives code 0x91; 205 is padded to 0205 and gives 0x02.
    if (text.size() <= 4 || hundreds <= 99)
        return static_cast<uint16_t>(text.left(2).toUInt(nullptr, 16));
    // For 10100 the hundreds part is 101: 10 becomes 0a and 1 stays 1, so the text 0a1 reads as
    // 0xA1.
    const QString hex = QStringLiteral("%1%2")
                            .arg(hundreds / 10, 2, 16, QLatin1Char('0'))
                            .arg(hundreds % 10, 1, 16, QLatin1Char('0'));
    // Very large numbers give more than four hexadecimal digits, of which the cast keeps the low
    // 16 bits.
    return static_cast<uint16_t>(hex.toUInt(nullptr, 16));
}

} // namespace

TEchoSamplePair Unpack12BitPair(uint8_t b0, uint8_t b1, uint8_t b2)
{
    // The bytes 0x34, 0x12, 0x56 give 0x234 and 0x156.
    return { static_cast<uint16_t>(b0 + 256 * (b1 & 0x0F)), static_cast<uint16_t>(b2 + 256 * (b1 >> 4)) };
}

double SampleToAmplitudeDB(uint16_t aSample, uint16_t aLow, uint16_t aHigh, uint8_t)
{
    // Equal reference levels would divide by zero; they count as level 0 and so give -80.
    const double f = aHigh == aLow ? 0.0 : (double(aSample) - double(aLow)) / (double(aHigh) - double(aLow));
    if (f <= 0)
        return -80.0;
    size_t i = 0;
    // The curve starts with two points at 0, so a positive f moves i to at least 2. That keeps i -
    // 1 valid and skips the segment of zero width.
    while (i < EchoAmplitudeCurve.size() - 1 && f > EchoAmplitudeCurve[i].X)
        ++i;
    const TEchoAmplPoint& a = EchoAmplitudeCurve[i - 1];
    const TEchoAmplPoint& b = EchoAmplitudeCurve[i];
    // Sample 500 between levels 0 and 1000 has f = 0.5, which lies between 0.4632 and 0.5147:
    // 33.981 + 6.021 x 0.0368 / 0.0515 - 80 is about -41.7 dB.
    return a.Y + (b.Y - a.Y) * (f - a.X) / (b.X - a.X) - 80.0;
}

double InterpolateByTableIndex(uint16_t aValue, int aTableIndex)
{
    const TEchoLevelTable& table = EchoLevelTables[aTableIndex == 0 ? 0 : 1];
    size_t i = 0;
    while (i < table.X.size() - 1 && table.X[i] < aValue)
        ++i;
    // Only the value 0 stops at the first point, which has no left neighbour.
    if (i == 0)
        return 0.0;
    const uint32_t width = table.X[i] - table.X[i - 1];
    // Reached in table 1 for values above 3700, which therefore stay at 1000000 instead of
    // continuing the slope.
    if (width == 0)
        return table.Y[i];
    // The product reaches 500000 x 61685 above the last point of table 0: 64 bits.
    const uint64_t product = uint64_t(table.Y[i] - table.Y[i - 1]) * uint64_t(aValue - table.X[i - 1]);
    // In table 0 the value 800 lies between 601 and 997, so the result is 5 + 5 x 199 / 396, about
    // 7.51.
    return double(table.Y[i - 1]) + double(product) / double(width);
}

double GetTemperatureFactor(int32_t aTenthsDegC)
{
    // Below -50 and above 150 degrees the factor is a fixed constant, although the table's points
    // reach from -60 to 160.
    if (aTenthsDegC < -500)
        return 0.8724699;
    if (aTenthsDegC > 1500)
        return 1.2236765;
    size_t k = 1;
    // k ends at 19 at the latest, so k + 1 is still the last point. An input of 225 stops at k =
    // 11, between 200 and 250, and gives (262144 + 25 x 2229 / 50) / 262144, about 1.00425.
    while (k < 19 && aTenthsDegC > EchoTemperatureX[k + 1])
        ++k;
    // The range checks above keep this within 32 bits: the last segment reaches at most 500 x
    // 30652.
    const int32_t product = (aTenthsDegC - EchoTemperatureX[k]) * (EchoTemperatureY[k + 1] - EchoTemperatureY[k]);
    const double value = EchoTemperatureY[k] + double(product) / double(EchoTemperatureX[k + 1] - EchoTemperatureX[k]);
    return value / EchoTemperatureScale;
}

double LookupCodeConstant(float aCodeNumber)
{
    const std::optional<uint16_t> code = EchoCodeFromNumber(aCodeNumber);
    if (!code)
        return 0.0;
    for (const TEchoCodeConstant& row : EchoCodeConstants)
        if (row.Code == *code)
            return row.Constant;
    return 0.0;
}

uint16_t LookupCodeCurveValue(uint16_t aValue, bool aFirstPointOnly, float aCodeNumber)
{
    const std::optional<uint16_t> code = EchoCodeFromNumber(aCodeNumber);
    // A number that names no code matches no row and leaves by the same exit as a code without a
    // curve.
    const auto row = std::find_if(EchoCodeCurves.begin(), EchoCodeCurves.end(),
        [&code](const TEchoCodeCurve& R) { return code && R.Code == *code; });
    if (row == EchoCodeCurves.end())
        return 0;
    double value = 0;
    if (aFirstPointOnly) {
        // Code 0x91 gives 1390 - 546 = 844, whatever aValue is.
        value = row->Y[0] - 546;
    } else {
        size_t i = 1;
        // Starting at 1 and stopping at 8 keeps both neighbours inside the nine points. For code
        // 0x91, position 100 lies between 59 and 118: 1309 - 81 x 41 / 59 is about 1252.7,
        // returned as 1252.
        while (i < 8 && row->X[i] < aValue)
            ++i;
        value = row->Y[i - 1]
            + (row->Y[i] - row->Y[i - 1]) * (double(aValue) - row->X[i - 1]) / double(row->X[i] - row->X[i - 1]);
    }
    // Negative results must become 0 before the cast, which would otherwise wrap them to large
    // numbers.
    return value < 0 ? 0 : static_cast<uint16_t>(static_cast<int64_t>(value) & 0xFFFF);
}

int32_t DistanceToSampleCount(uint8_t aUnitIndex, double aDistance, double aDistanceOffset, double aCodeNumber,
    double aSoundVelocity, double aTemperatureFactor)
{
    const double perSecond = EchoLongSampleTimeInUSec * aSoundVelocity * aTemperatureFactor;
    // The distance is compared in its own unit, before the offset is added. A zero product must
    // leave here because it is the divisor below.
    if (aDistance <= 0.0001 || aUnitIndex >= EchoDistanceUnitFactors.size() || perSecond == 0)
        return 0;
    // The constant is in metres, so it comes off after the unit conversion. If narrowing the code
    // number yields no value, NaN stands in, names no code and subtracts 0.0.
    const double metres = (aDistance + aDistanceOffset) * EchoDistanceUnitFactors[aUnitIndex]
        - LookupCodeConstant(CheckedSingle(aCodeNumber).value_or(std::numeric_limits<float>::quiet_NaN()));
    // For 10 m, no offset, code number 9100, velocity 512 and factor 1, the divisor is 50000 and
    // metres is 9.97: 398.8 is cut to 398, and the result is 400.
    const double samples = std::trunc(metres * 2000000.0 / perSecond) + 2;
    // The negated test also catches NaN, which then gives 0 rather than the maximum.
    if (!(samples < EchoMaxSampleCount))
        return std::isnan(samples) ? 0 : EchoMaxSampleCount;
    // An offset or constant larger than the distance can make the count negative. Such counts are
    // returned as they are, limited only so that the cast stays defined.
    return samples < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                         : static_cast<int32_t>(samples);
}
