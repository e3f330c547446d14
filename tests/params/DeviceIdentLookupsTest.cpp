/*
 * Checks the lookups between manufacturer and device type numbers and their names, in both
 * directions, and the tables behind them. Most lookups take a manufacturer and a type together,
 * because type 236 under manufacturer 69 counts as a model of manufacturer 151. An unknown name
 * gives 0 and an unknown type gives empty text, while an unknown manufacturer can still be shown
 * as a number. The last test pins the table order, which decides which row a search by name finds
 * first.
 */
#include "params/DeviceIdentLookups.h"

#include <gtest/gtest.h>

namespace {

struct ManufacturerNameCase {
    uint16_t FactoryID;
    uint16_t TypeID;
    const char* Expected;
};

TEST(DeviceIdentLookups, ManufacturerNameWithPrivateLabelAndNumericFallback)
{
    // The expected text depends on both numbers: manufacturer 200 has no row, so it gives empty
    // text with type 0 but "200" with type 5.
    const ManufacturerNameCase cases[] = {
        { 151, 0, "VANTREL" },
        { 69, 236, "VANTREL" }, // the maker's model sold under manufacturer 69
        { 1, 0, "Acromag" },
        { 38, 9, "Rosemount" },
        { 166, 0, "Fluid Components Intl" },
        { 5, 0, "Elsag Bailey" },
        { 18, 0, "Elsag Bailey" },
        { 200, 0, "" }, // no row, type 0: nothing to show
        { 200, 5, "200" },
        { 7, 5, "07" }, // at least two digits
        { 0, 5, "00" },
        { 69, 5, "69" }, // only type 236 is the private label
        { 151, 236, "VANTREL" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetHARTManufacturerName(c.FactoryID, c.TypeID), QString::fromUtf8(c.Expected))
            << c.FactoryID << "/" << c.TypeID;
}

TEST(DeviceIdentLookups, ManufacturerIDByNameFindsFirstRowIgnoringAsciiCase)
{
    EXPECT_EQ(GetHARTManufacturerIDByName(QStringLiteral("abb automation"), 0), 22); // 22 before 26
    EXPECT_EQ(GetHARTManufacturerIDByName(QStringLiteral("Elsag Bailey"), 0), 5);
    EXPECT_EQ(GetHARTManufacturerIDByName(QStringLiteral("ACTION INSTRUMENTS"), 0), 118);
    // The name leads back to 151 even with type 236, although 69 with type 236 shows the same
    // name. The two lookups are not exact inverses.
    EXPECT_EQ(GetHARTManufacturerIDByName(QStringLiteral("vantrel"), 236), 151);
    EXPECT_EQ(GetHARTManufacturerIDByName(QStringLiteral("No Such Maker"), 0), 0);
    EXPECT_EQ(GetHARTManufacturerIDByName(QString(), 0), 0);
    EXPECT_EQ(GetHARTManufacturerIDByName(QStringLiteral("Rosemoun"), 0), 0); // whole names only
}

TEST(DeviceIdentLookups, SameTextIgnoresOnlyAsciiCase)
{
    EXPECT_TRUE(SameTextAscii(QStringLiteral("QQ/qz"), QStringLiteral("qq/QZ")));
    // The two letters differ only in case, but they lie outside ASCII and so must not match.
    EXPECT_FALSE(SameTextAscii(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")));
    EXPECT_FALSE(SameTextAscii(QStringLiteral("ab"), QStringLiteral("abc")));
}

struct TypeCase {
    uint16_t TypeID;
    uint16_t FactoryID;
    const char* Name; // empty: unknown
};

TEST(DeviceIdentLookups, DeviceTypeNamesOnlyForTheMakerAndItsPrivateLabel)
{
    const TypeCase cases[] = {
        { 236, 69, "JP800" },
        { 236, 151, "JP800" },
        { 3, 151, "DR600" },
        { 3, 150, "" },
        { 3, 69, "" }, // manufacturer 69 only for type 236
        { 0x970D, 151, "DJ900" },
        { 32, 151, "GOB900" },
        { 20, 151, "QQ/QZ" },
        { 13, 151, "" },
        { 0, 151, "" },
    };
    for (const auto& c : cases) {
        const QString expected = QString::fromUtf8(c.Name);
        EXPECT_EQ(GetDeviceTypeNameByTypeID(c.TypeID, c.FactoryID), expected) << c.TypeID << "/" << c.FactoryID;
        // A type counts as known exactly when it has a name, so both functions are held to the
        // same rows.
        EXPECT_EQ(IsKnownDeviceTypeID(c.TypeID, c.FactoryID), !expected.isEmpty()) << c.TypeID << "/" << c.FactoryID;
    }
}

TEST(DeviceIdentLookups, DeviceTypeIDByName)
{
    EXPECT_EQ(GetDeviceTypeIDByName(QStringLiteral("jp800"), 69), 236);
    EXPECT_EQ(GetDeviceTypeIDByName(QStringLiteral("JP800"), 151), 236);
    EXPECT_EQ(GetDeviceTypeIDByName(QStringLiteral("dj900"), 151), 0x970D);
    // The same name is found under 151, but under 69 only type 236 is open to the search.
    EXPECT_EQ(GetDeviceTypeIDByName(QStringLiteral("DR600"), 69), 0); // only the private-label model
    EXPECT_EQ(GetDeviceTypeIDByName(QStringLiteral("K700"), 151), 0); // not in the table
    EXPECT_EQ(GetDeviceTypeIDByName(QStringLiteral("DR600"), 38), 0);
}

TEST(DeviceIdentLookups, TablesKeepTheirOrder)
{
    // The table is not sorted by number: 38669 (0x970D) stands before 32. Positions are checked so
    // that a reordering shows up here.
    const auto types = MakerDeviceTypeTable();
    ASSERT_EQ(types.size(), 21u);
    EXPECT_EQ(types[0].TypeID, 1);
    EXPECT_EQ(types[18].TypeID, 236);
    EXPECT_EQ(types[19].TypeID, 38669);
    EXPECT_EQ(types[20].TypeID, 32);
    const auto makers = HARTManufacturerTable();
    // Strictly rising numbers also rule out a manufacturer listed twice.
    for (size_t i = 1; i < makers.size(); ++i)
        EXPECT_LT(makers[i - 1].ID, makers[i].ID);
}

} // namespace
