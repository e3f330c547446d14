/*
 * Checks a table of manufacturer unit codes, alone and attached to the general HART unit table. A
 * new table starts with seven default rows, and loading the K700 form's table puts eight rows in
 * their place. The HART table consults the attached table at lookup time, so rows loaded after
 * attaching take effect at once.
 */
#include "models/k700/rules/TVtlDefHMSUnitCodeTableOneDevice.h"

#include "params/THARTUnitCodeTableComp.h"
#include "params/THMSUnitCodeTItems.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TUnitRow = std::pair<uint16_t, QString>;

// Flattens the table into code and text pairs in row order, so one comparison covers count, order
// and content.
std::vector<TUnitRow> UnitRows(THMSUnitCodeTableOneDevice& Table)
{
    std::vector<TUnitRow> rows;
    THMSUnitCodeTItems* units = Table.GetUnitCodeTable()->GetTableItems();
    for (int i = 0; i < units->Count(); ++i)
        rows.emplace_back(units->Items(i)->GetUnitCode(), units->Items(i)->GetUnitStr());
    return rows;
}

} // namespace

TEST(TVtlDefHMSUnitCodeTable, CreatedEmptyItHoldsTheMakersSevenDefaultUnits)
{
    TVtlDefHMSUnitCodeTableOneDevice table;
    EXPECT_EQ(table.GetUnitCodeTable()->GetDevManufactoryID(), 151);
    const std::vector<TUnitRow> expected = {
        { 240, "liter/day" },
        { 241, "kg/m3" },
        { 242, "msec" },
        { 243, "ft/hour" },
        { 244, "dB" },
        { 245, "m/s2" },
        { 246, "ft/s2" },
    };
    EXPECT_EQ(UnitRows(table), expected);
    // A code without a row is answered with null; 249 arrives only with the K700 form's table.
    EXPECT_EQ(table.FindItemByUnitCode(249), nullptr);
}

TEST(TVtlDefHMSUnitCodeTable, TheK700FormTableReplacesTheDefaultsWhole)
{
    TVtlDefHMSUnitCodeTableOneDevice table;
    // Returns the number of rows loaded. A wrong count ends the test before the lookups below are
    // dereferenced.
    ASSERT_EQ(LoadVtlK700FormUnitCodeTable(table), 8);

    // Codes 245 and 246 change from m/s2 and ft/s2 to MLiters and MGallons, so a load that kept
    // existing rows would fail here.
    const std::vector<TUnitRow> expected = {
        { 240, "liter/day" },
        { 241, "kg/m3" },
        { 242, "msec" },
        { 243, "ft/hour" },
        { 244, "dB" },
        { 245, "MLiters" },
        { 246, "MGallons" },
        { 249, "unit" },
    };
    EXPECT_EQ(UnitRows(table), expected);
    const THMSUnitCodeTableItem* item = table.GetUnitCodeTable();
    EXPECT_EQ(item->GetDevManufactoryID(), 151);
    EXPECT_EQ(item->GetDevTypeID(), 38716);
    EXPECT_EQ(item->GetCaption(), "JP300 specific units");
    EXPECT_EQ(table.FindItemByUnitCode(245)->GetLongName(), "million liters");
    EXPECT_EQ(table.FindItemByUnitCode(246)->GetLongName(), "million gallons");
    EXPECT_EQ(item->GetTableItems()->GetMaxItemsNum(), 10);
}

// The programming window attaches the table to its HART unit table: codes 240 to 249 resolve through it.
TEST(TVtlDefHMSUnitCodeTable, AttachedToTheHartTableItResolvesTheMakerCodes)
{
    TVtlDefHMSUnitCodeTableOneDevice table;
    THARTUnitCodeTableComp hart;
    // The table is declared before the HART table and so outlives it.
    hart.SetManufacturerSpecificUnitCodeTable(&table);

    QString text;
    ASSERT_TRUE(hart.GetUnitStrByUnitCode(245, text));
    EXPECT_EQ(text, "m/s2");
    EXPECT_FALSE(hart.GetUnitStrByUnitCode(249, text));

    // Loaded without attaching again, yet the same code 245 now gives the new text.
    ASSERT_EQ(LoadVtlK700FormUnitCodeTable(table), 8);
    ASSERT_TRUE(hart.GetUnitStrByUnitCode(245, text));
    EXPECT_EQ(text, "MLiters");
    ASSERT_TRUE(hart.GetUnitStrByUnitCode(249, text));
    EXPECT_EQ(text, "unit");
    // Code 45 lies outside the maker's rows and still gets the HART table's own text.
    ASSERT_TRUE(hart.GetUnitStrByUnitCode(45, text));
    EXPECT_EQ(text, "m");
}
