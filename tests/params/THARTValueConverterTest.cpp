/*
 * Checks the conversion of a value from one unit code to another, delivered through an output
 * parameter, as a return value or as text. A converter classifies the codes with its unit table,
 * applies a built-in rule or asks an event handler, keeps the raw result, and then rounds
 * according to the decimals argument or its own settings. OnCustomValueConvert replaces the
 * built-in rules altogether, while OnManufacturerSpecificValueConvert is asked when at least one
 * code is manufacturer-specific. The last tests cover who owns the unit table and what happens
 * when it is replaced or freed.
 */
#include "params/THARTValueConverter.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THMSUnitCodeTableOneDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row: Value in unit From has to give Expected in unit To, within a tolerance that grows with
// Expected.
struct ConversionCase {
    double Value;
    uint16_t From;
    uint16_t To;
    double Expected;
};

TEST(THARTValueConverterTest, BuiltInRules)
{
    THARTValueConverter converter(nullptr);
    // Some pairs are listed both ways because their factors are not exact inverses: 1 m gives
    // 3.28083989501312 ft, but 1 ft gives 0.304803706413 m, so a round trip from 1 m ends near
    // 1.0000122 m. Deriving one direction from the other would break these rows.
    const ConversionCase cases[] = {
        { 100, 32, 33, 212 }, // degC -> degF
        { 0, 35, 32, -273.15 }, // K -> degC
        { 212, 33, 32, 100 },
        { 0, 32, 34, 491.67 }, // degC -> degR
        { 491.67, 34, 35, 273.15 },
        { 32, 33, 35, 273.15 },
        { 273.15, 35, 34, 491.67 },
        { 1, 7, 6, 14.504 }, // bar -> psi
        { 1, 6, 11, 6894.76 }, // psi -> Pa
        { 1000, 11, 6, 0.14504 },
        { 1, 7, 8, 1000 }, // bar -> mbar
        { 1, 3, 11, 2989.0195726 }, // ftH2O -> Pa (out of ftH2O)
        { 2988.9832261262, 11, 3, 1 }, // Pa -> ftH2O (into ftH2O)
        { 1, 239, 11, 9.8063754138 },
        { 1, 45, 44, 3.28083989501312 }, // m -> ft
        { 1, 44, 45, 0.304803706413 }, // ft -> m
        { 1, 44, 47, 12 }, // ft -> in, exactly
        { 12, 47, 44, 1 },
        { 2.5, 49, 48, 0.25 },
        { 1, 21, 20, 3.28083989501312 }, // m/s -> ft/s
        { 3600, 120, 21, 1 }, // m/h -> m/s
        { 1, 43, 40, 264.172052358148 }, // m3 -> US gal
        { 1, 46, 40, 42 }, // barrel -> US gal
        { 1, 124, 40, 31.5 },
        { 1, 236, 41, 100 }, // hL -> L
        { 1, 112, 113, 1728 }, // ft3 -> in3
        { 1, 53, 51, 86400 },
        { 90, 50, 52, 1.5 },
        { 1, 64, 63, 2000 }, // short ton -> lb
        { 1, 65, 63, 2240 },
        { 16, 125, 63, 1 },
        { 1, 63, 61, 0.45359237 },
        { 1, 91, 92, 1000 }, // g/cm3 -> kg/m3
        { 1, 96, 95, 1 },
        { 1, 94, 92, 16.0184633739601 }, // lb/ft3 -> kg/m3
        { 1, 93, 92, 119.826427316897 }, // lb/gal -> kg/m3
        { 1, 98, 94, 1728 },
        { 1500, 36, 58, 1.5 },
        { 2, 163, 37, 2000 },
    };
    for (const ConversionCase& c : cases) {
        // A start value that no row expects, so a conversion that reports success without writing
        // a result is noticed.
        double result = -999;
        EXPECT_TRUE(converter.ConvertValueByUnitCode(c.Value, c.From, c.To, result)) << c.From << "->" << c.To;
        // The tolerance is relative with a small absolute part: for 212 it is about 2.13e-10. The
        // absolute part would keep it above zero for an expected 0.
        EXPECT_NEAR(result, c.Expected, std::fabs(c.Expected) * 1e-12 + 1e-12) << c.From << "->" << c.To;
    }
}

TEST(THARTValueConverterTest, PairsWithoutRuleFail)
{
    THARTValueConverter converter(nullptr);
    struct Case {
        uint16_t From;
        uint16_t To;
    };
    // Sharing a class is not enough for a conversion: 1 and 11 are both pressure codes, yet the
    // pair fails because 1 has no entry among the rules.
    const Case cases[] = {
        { 16, 17 }, // volumetric flow has no rules
        { 77, 78 }, // neither has mass flow
        { 54, 55 }, // nor viscosity
        { 7, 45 }, // different classes
        { 1, 11 }, // pressure code outside the rule table
        { 42, 41 }, // volume code outside the rule table
        { 246, 11 }, // unknown code
        { 252, 253 },
    };
    for (const Case& c : cases) {
        // On failure the output keeps its 7.0, while the form that returns the value hands back
        // the input 5.0. With that form the number alone does not tell a caller that the
        // conversion failed.
        double result = 7.0;
        EXPECT_FALSE(converter.ConvertValueByUnitCode(5.0, c.From, c.To, result)) << c.From << "->" << c.To;
        EXPECT_EQ(result, 7.0);
        EXPECT_EQ(converter.ConvertValueByUnitCode(5.0, c.From, c.To), 5.0);
    }
    // Equal codes convert to the value itself, whatever their class.
    double result = 0;
    EXPECT_TRUE(converter.ConvertValueByUnitCode(4.2, 39, 39, result));
    EXPECT_EQ(result, 4.2);
    // Code 16 failed against 17 above; with equal codes no rule is needed.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(4.2, 16, 16, result));
}

TEST(THARTValueConverterTest, RoundingIsHalfAwayFromZero)
{
    struct Case {
        double Value;
        int Decimals;
        double Expected;
    };
    // 1.25 with one decimal scales to 12.5, rounds to 13 and gives 1.3. Scaling 1e300 by 10^14
    // would exceed the range of a double, so that value has to come back as it is instead of as
    // infinity.
    const Case cases[] = { { -2.5, 0, -3 }, { 2.5, 0, 3 }, { -2.4, 0, -2 }, { 1.25, 1, 1.3 }, { -1.25, 1, -1.3 },
        { 2345.0, 0, 2345 }, { 0.0, 3, 0 }, { 123.456, 2, 123.46 }, { 1e300, 14, 1e300 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(THARTValueConverter::RoundToDecimals(c.Value, c.Decimals), c.Expected) << c.Value;

    THARTValueConverter converter(nullptr);
    double result = 0;
    EXPECT_TRUE(converter.ConvertValueByUnitCode(2.345, 45, 49, result, 0));
    EXPECT_EQ(result, 2345);
    // Equal codes skip the rules but not the rounding, so -2.5 becomes -3.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(-2.5, 45, 45, result, 0));
    EXPECT_EQ(result, -3);
}

TEST(THARTValueConverterTest, OwnRoundingAppliesOnlyToTheDefaultDecimals)
{
    THARTValueConverter converter(nullptr);
    converter.SetRoundOn(true);
    converter.SetDecimalNum(2);
    double result = 0;
    // No decimals are passed, so the converter's own setting of 2 applies and 3.2808... becomes
    // 3.28. The raw value below stays unrounded.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(1, 45, 44, result));
    EXPECT_DOUBLE_EQ(result, 3.28);
    EXPECT_DOUBLE_EQ(converter.GetLastConvertedRAWValue(), 1 / 0.3048);
    // An explicit -1 asks for the unrounded result even though RoundOn is set, and the explicit 4
    // below likewise wins over DecimalNum.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(1, 45, 44, result, -1));
    EXPECT_DOUBLE_EQ(result, 1 / 0.3048);
    EXPECT_TRUE(converter.ConvertValueByUnitCode(1, 45, 44, result, 4));
    EXPECT_DOUBLE_EQ(result, 3.2808);

    converter.SetRoundOn(false);
    // With RoundOn off DecimalNum still holds 2 but has no effect.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(1, 45, 44, result));
    EXPECT_DOUBLE_EQ(result, 1 / 0.3048);
}

TEST(THARTValueConverterTest, SettersKeepTheirRanges)
{
    THARTValueConverter converter(nullptr);
    EXPECT_EQ(converter.GetDecimalNum(), -1);
    EXPECT_EQ(converter.GetPrecision(), 15);
    EXPECT_FALSE(converter.GetRoundOn());
    // Neither 15 nor -2 sticks, while 14 is accepted below as the largest number of decimals.
    converter.SetDecimalNum(15);
    converter.SetDecimalNum(-2);
    EXPECT_EQ(converter.GetDecimalNum(), -1);
    converter.SetDecimalNum(14);
    EXPECT_EQ(converter.GetDecimalNum(), 14);
    // Values out of range are dropped and not pulled to the nearest limit: a clamped -1 would
    // leave the precision at 0, but it stays 15.
    converter.SetPrecision(16);
    converter.SetPrecision(-1);
    EXPECT_EQ(converter.GetPrecision(), 15);
    converter.SetPrecision(0);
    EXPECT_EQ(converter.GetPrecision(), 0);
}

TEST(THARTValueConverterTest, TextForm)
{
    THARTValueConverter converter(nullptr);
    struct Case {
        double Value;
        uint16_t From;
        uint16_t To;
        int Decimals;
        int Precision;
        const char* Text;
        bool Ok;
    };
    // Rounding may carry into a new integer digit (9.996 gives "10.00"), and a result that rounds
    // to zero loses its minus sign (-0.001 gives "0.00"). With -1 decimals the text has 15
    // significant digits, as the precision says.
    const Case cases[] = {
        { 100, 32, 33, 2, 15, "212.00", true }, { 1, 45, 44, 3, 15, "3.281", true }, { 1, 45, 44, 0, 15, "3", true },
        { 2.345, 45, 45, 2, 15, "2.35", true }, // half away from zero on the decimal digits
        { -2.345, 45, 45, 2, 15, "-2.35", true }, { -0.001, 45, 45, 2, 15, "0.00", true },
        { 0.06, 45, 45, 1, 15, "0.1", true }, { 9.996, 45, 45, 2, 15, "10.00", true },
        { 1, 45, 44, 5, 3, "3.28084", true }, // the precision limits only the integer digits
        { 123456, 45, 45, 1, 4, "1.235E5", true }, // more integer digits than the precision
        { 1, 45, 44, -1, 15, "3.28083989501312", true },
        { 5, 16, 17, 2, 15, "5.00", false }, // no rule: the input value
    };
    for (const Case& c : cases) {
        // The precision is a setting of the shared converter and not an argument, so it has to be
        // set before each row.
        converter.SetPrecision(c.Precision);
        QString text;
        EXPECT_EQ(converter.ConvertValueByUnitCode(c.Value, c.From, c.To, text, c.Decimals), c.Ok) << c.Text;
        EXPECT_EQ(text, QLatin1String(c.Text));
        EXPECT_EQ(converter.ConvertValueByUnitCode(c.Value, c.From, c.To, c.Decimals), QLatin1String(c.Text));
    }

    // With the converter's own decimals: its rounded result in DecimalNum decimals.
    converter.SetPrecision(15);
    converter.SetDecimalNum(1);
    converter.SetRoundOn(true);
    QString text;
    // The argument -2 selects the converter's own decimals, where -1 would ask for the unrounded
    // value.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(1.0, 45, 44, text, -2));
    EXPECT_EQ(text, QStringLiteral("3.3"));
}

TEST(THARTValueConverterTest, CustomEventDecidesEverything)
{
    THARTValueConverter converter(nullptr);
    // This handler writes a value but leaves the success flag alone, and that counts as failure.
    // Neither equal codes nor the degC to degF rule step in afterwards.
    converter.OnCustomValueConvert = [](TObject*, double, uint16_t, uint16_t, double& value, bool&) { value = 1; };
    double result = 0;
    EXPECT_FALSE(converter.ConvertValueByUnitCode(3, 45, 45, result));
    EXPECT_FALSE(converter.ConvertValueByUnitCode(100, 32, 33, result));
    // After the failure the input 100 is returned, not the 1 the handler wrote.
    EXPECT_EQ(converter.ConvertValueByUnitCode(100, 32, 33), 100);

    converter.OnCustomValueConvert = [](TObject*, double v, uint16_t from, uint16_t to, double& value, bool& ok) {
        value = v * 10 + from - to;
        ok = true;
    };
    // The handler computes 2.25 * 10 + 17 - 16 = 23.5, for a pair of flow codes that have no
    // built-in rule. The rounding to one decimal still runs on its result.
    EXPECT_TRUE(converter.ConvertValueByUnitCode(2.25, 17, 16, result, 1));
    EXPECT_DOUBLE_EQ(result, 23.5); // 23.5 rounded to one decimal
    EXPECT_DOUBLE_EQ(converter.GetLastConvertedRAWValue(), 23.5);
}

TEST(THARTValueConverterTest, ManufacturerUnitsGoThroughTheirEvent)
{
    TComponent owner(nullptr);
    auto* table = new THARTUnitCodeTableComp(&owner);
    auto* maker = new THMSUnitCodeTableOneDevice(&owner);
    maker->GetUnitCodeTable()->GetTableItems()->AddNew(246, QStringLiteral("ft/s2"), QString(), QString());
    table->SetManufacturerSpecificUnitCodeTable(maker);
    THARTValueConverter converter(&owner);
    // The converter has to use this table, because its manufacturer table is what makes 246 a
    // manufacturer-specific code.
    converter.SetUnitCodeTable(table);

    double result = 0;
    EXPECT_FALSE(converter.ConvertValueByUnitCode(1, 245, 246, result)); // no event
    // Counting the calls shows whether the event was asked, which the return value cannot: a
    // handler without a matching rule also ends in false.
    int calls = 0;
    converter.OnManufacturerSpecificValueConvert
        = [&](TObject*, double v, uint16_t from, uint16_t to, double& value, bool& ok) {
              ++calls;
              if (from == 245 && to == 246) {
                  value = v / 0.3048;
                  ok = true;
              }
          };
    EXPECT_TRUE(converter.ConvertValueByUnitCode(0.3048, 245, 246, result));
    EXPECT_DOUBLE_EQ(result, 1.0);
    EXPECT_FALSE(converter.ConvertValueByUnitCode(1, 246, 45, result)); // one side manufacturer-specific
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(converter.ConvertValueByUnitCode(1, 45, 16, result)); // neither side: no event
    EXPECT_EQ(calls, 2);
}

TEST(THARTValueConverterTest, UnitTableOwnership)
{
    THARTValueConverter converter(nullptr);
    TCustomUnitCodeTableComp* own = converter.GetUnitCodeTable();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Owner(), &converter);

    auto* outside = new THARTUnitCodeTableComp(nullptr);
    converter.SetUnitCodeTable(outside);
    EXPECT_EQ(converter.GetUnitCodeTable(), outside);
    // From here on the pointer own is dangling and must not be used.
    EXPECT_EQ(converter.ComponentCount(), 0); // the own default table was freed
    delete outside;
    EXPECT_EQ(converter.GetUnitCodeTable(), nullptr);
    double result = 0;
    EXPECT_FALSE(converter.ConvertValueByUnitCode(1, 45, 45, result)); // no table, not even equal codes

    // Null does not leave the converter without a table; it gets a default one again and can
    // convert.
    converter.SetUnitCodeTable(nullptr);
    ASSERT_NE(converter.GetUnitCodeTable(), nullptr);
    EXPECT_TRUE(converter.ConvertValueByUnitCode(1, 45, 44, result));

    THARTValueConverter other(nullptr);
    converter.SetDecimalNum(3);
    converter.SetPrecision(7);
    converter.SetRoundOn(true);
    // Assign shares the table object and does not copy it, so both converters then depend on the
    // lifetime of one table.
    other.Assign(&converter);
    EXPECT_EQ(other.GetUnitCodeTable(), converter.GetUnitCodeTable());
    EXPECT_EQ(other.GetDecimalNum(), 3);
    EXPECT_EQ(other.GetPrecision(), 7);
    EXPECT_TRUE(other.GetRoundOn());
}

TEST(THARTValueConverterTest, MakersConverterBehavesTheSame)
{
    TVtlHARTValueConverter converter(nullptr);
    EXPECT_EQ(converter.ConvertValueByUnitCode(100, 32, 33), 212);
}

} // namespace
