/*
 * Checks how a unit code is turned into its text and class, first with the built-in units alone
 * and then with a manufacturer table attached. Tests that need manufacturer units build them
 * through MakeMakerTable and hand the result to the table under test, which then answers codes
 * such as 246 that have no built-in text. The later tests pin the lifetime link between the two
 * tables, the line order of the filled list, the order of the built-in items and the differing
 * spellings given by HARTUnitCodeToStr.
 */
#include "params/THARTUnitCodeTableComp.h"
#include "params/HARTUnitCodeTable.h"
#include "params/THMSUnitCodeTableOneDevice.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using C = THARTValueUnitClassType;

// The maker's table as its device packages attach it: manufacturer 151, device type 0.
THMSUnitCodeTableOneDevice* MakeMakerTable(TComponent* Owner)
{
    auto* table = new THMSUnitCodeTableOneDevice(Owner);
    // The device type is not set here, so the lookups with type 0 further down rely on 0 being the
    // type a new table starts with.
    table->GetUnitCodeTable()->SetDevManufactoryID(151);
    THMSUnitCodeTItems* units = table->GetUnitCodeTable()->GetTableItems();
    // 244 also has a built-in text while 246 has none, so one unit confirms a built-in code and
    // the other adds a new one. 245 is left out so that a test can ask for a manufacturer code the
    // table lacks.
    units->AddNew(244, QStringLiteral("dB"), QStringLiteral("decibel"), QString());
    units->AddNew(246, QStringLiteral("ft/s2"), QString(), QString());
    return table;
}

TEST(THARTUnitCodeTableCompTest, TextAndClassOfBuiltInAndReservedCodes)
{
    THARTUnitCodeTableComp table(nullptr);
    // Known is the return value of the lookup and says nothing about Text: code 1 is known with an
    // empty text, while 244 yields "dB" and still returns false.
    struct Case {
        uint16_t Code;
        bool Known;
        const char* Text;
        C Class;
    };
    // Without a manufacturer table 241 is already classed as manufacturer-specific, but 246 is
    // not; it gains that class once an attached table defines it.
    const Case cases[] = {
        { 11, true, "Pa", C::hvucType_Pressure },
        { 1, true, "", C::hvucType_Pressure },
        { 238, true, "InH2O", C::hvucType_Pressure },
        { 163, true, "kOhm", C::hvucType_Resistance },
        { 143, true, "\u00B0", C::hvucType_Miscellaneous },
        { 32, true, "degC", C::hvucType_Temperature },
        { 124, true, "bbl liq", C::hvucType_Volume },
        { 16, true, "gal/min", C::hvucType_VolumetricFlow },
        { 250, true, "", C::hvucType_Unknow },
        { 251, true, "", C::hvucType_Unknow },
        { 252, true, "Unknown", C::hvucType_Unknow },
        { 253, true, "Special", C::hvucType_Unknow },
        { 244, false, "dB", C::hvucType_ManufacturerSpecific }, // built-in text, but no table to confirm it
        { 241, false, "", C::hvucType_ManufacturerSpecific },
        { 246, false, "", C::hvucType_Unknow },
        { 0, false, "", C::hvucType_Unknow },
        { 254, false, "", C::hvucType_Unknow },
        { 1000, false, "", C::hvucType_Unknow },
    };
    for (const Case& c : cases) {
        // A new string for each row, so that a lookup that leaves its output alone, as for 246,
        // compares equal to the empty Text.
        QString text;
        EXPECT_EQ(table.GetUnitStrByUnitCode(c.Code, text), c.Known) << c.Code;
        EXPECT_EQ(text, QString::fromUtf8(c.Text)) << c.Code;
        EXPECT_EQ(table.GetUnitStrByUnitCode(c.Code), QString::fromUtf8(c.Text)) << c.Code;
        EXPECT_EQ(table.GetUnitClassTypeByUnitCodeATEnumerationType(c.Code), c.Class) << c.Code;
        EXPECT_EQ(table.GetUnitClassTypeByUnitCode(c.Code), static_cast<int32_t>(c.Class)) << c.Code;
    }
}

TEST(THARTUnitCodeTableCompTest, UnknownCodeLeavesTextAlone)
{
    THARTUnitCodeTableComp table(nullptr);
    // The marker tells "not written" from "written as empty", which the empty strings of the test
    // above cannot.
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(table.GetUnitStrByUnitCode(246, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST(THARTUnitCodeTableCompTest, ManufacturerTableAnswersItsCodesForItsDevice)
{
    // The owner is declared first so that it is destroyed last; the stack-held table must be gone
    // before its owner frees what it still owns.
    TComponent owner(nullptr);
    THARTUnitCodeTableComp table(&owner);
    table.SetManufacturerSpecificUnitCodeTable(MakeMakerTable(&owner));

    QString text;
    // The same call returned false without the manufacturer table; the text is unchanged, but the
    // code is now confirmed.
    EXPECT_TRUE(table.GetUnitStrByUnitCode(244, text));
    EXPECT_EQ(text, QStringLiteral("dB"));
    EXPECT_TRUE(table.GetUnitStrByUnitCode(246, text));
    EXPECT_EQ(text, QStringLiteral("ft/s2"));
    EXPECT_EQ(table.GetUnitClassTypeByUnitCodeATEnumerationType(246), C::hvucType_ManufacturerSpecific);
    // A built-in manufacturer code the table does not define keeps its built-in text but stays unconfirmed.
    text.clear();
    EXPECT_FALSE(table.GetUnitStrByUnitCode(245, text));
    EXPECT_EQ(text, QStringLiteral("m/s2"));

    // With the device: only manufacturer 151, device type 0 is answered.
    text.clear();
    EXPECT_TRUE(table.GetUnitStrByUnitCode(246, 151, 0, text));
    EXPECT_EQ(text, QStringLiteral("ft/s2"));
    text.clear();
    EXPECT_FALSE(table.GetUnitStrByUnitCode(246, 151, 5, text));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(table.GetUnitStrByUnitCode(246, 17, 0), QString());
    // Built-in and reserved codes do not depend on the device.
    EXPECT_EQ(table.GetUnitStrByUnitCode(11, 17, 5), QStringLiteral("Pa"));
    EXPECT_EQ(table.GetUnitStrByUnitCode(253, 17, 5), QStringLiteral("Special"));
}

TEST(THARTUnitCodeTableCompTest, FreedManufacturerTableIsForgotten)
{
    THARTUnitCodeTableComp table(nullptr);
    auto* maker = MakeMakerTable(nullptr);
    table.SetManufacturerSpecificUnitCodeTable(maker);
    delete maker;
    // The pointer has to be dropped when the manufacturer table dies, or the lookup of 246 below
    // would read freed memory.
    EXPECT_EQ(table.GetManufacturerSpecificUnitCodeTable(), nullptr);
    QString text;
    EXPECT_FALSE(table.GetUnitStrByUnitCode(246, text));

    // And the other way round: a table freed first no longer listens to the manufacturer table.
    auto* maker2 = MakeMakerTable(nullptr);
    {
        THARTUnitCodeTableComp shortLived(nullptr);
        shortLived.SetManufacturerSpecificUnitCodeTable(maker2);
    }
    delete maker2; // must not reach the freed table
}

TEST(THARTUnitCodeTableCompTest, ListFillHoldsEveryBuiltInUnitThenTheManufacturerUnits)
{
    TComponent owner(nullptr);
    THARTUnitCodeTableComp table(&owner);
    QStringList lines;
    ASSERT_TRUE(table.GetAndFillUnitCodeListTo(&lines));
    ASSERT_EQ(lines.size(), 142);
    EXPECT_EQ(lines.at(0), QStringLiteral("=1"));
    EXPECT_EQ(lines.at(3), QStringLiteral("mmH2O=4"));
    EXPECT_EQ(lines.at(10), QStringLiteral("Pa=11"));
    EXPECT_EQ(lines.at(37), QStringLiteral("kOhm=163"));
    EXPECT_EQ(lines.last(), QStringLiteral("m/s2=245"));

    table.SetManufacturerSpecificUnitCodeTable(MakeMakerTable(&owner));
    // The false clears the list first. The fourth argument selects the "(Code: n)" form, in which
    // the separator ':' does not appear, and the fifth adds the manufacturer units: 142 + 2 = 144
    // lines.
    ASSERT_TRUE(table.GetAndFillUnitCodeListTo(&lines, false, QLatin1Char(':'), true, true));
    ASSERT_EQ(lines.size(), 144);
    EXPECT_EQ(lines.at(10), QStringLiteral("Pa(Code: 11)"));
    EXPECT_EQ(lines.at(142), QStringLiteral("dB(Code: 244)"));
    EXPECT_EQ(lines.at(143), QStringLiteral("ft/s2(Code: 246)"));

    // Without clearing the lines are appended; without manufacturer units only the built-in ones.
    ASSERT_TRUE(table.GetAndFillUnitCodeListTo(&lines, true, QLatin1Char(';'), false, false));
    EXPECT_EQ(lines.size(), 144 + 142);
    EXPECT_EQ(lines.at(144 + 10), QStringLiteral("Pa;11"));
    EXPECT_FALSE(table.GetAndFillUnitCodeListTo(nullptr));
}

TEST(THARTUnitCodeTableCompTest, BuiltInTableHoldsEachCodeOnceInItsOrder)
{
    // The order is not by code: 163 stands between 37 and 38, and 124 comes before 120. Sorting
    // the table would change the lines of the filled list.
    const auto items = HARTUnitCodeTableItems();
    ASSERT_EQ(items.size(), 142u);
    std::set<uint16_t> codes;
    for (const auto& item : items)
        EXPECT_TRUE(codes.insert(item.UnitCode).second) << item.UnitCode;
    EXPECT_EQ(items[36].UnitCode, 37);
    EXPECT_EQ(items[37].UnitCode, 163);
    EXPECT_EQ(items[38].UnitCode, 38);
    EXPECT_EQ(items[60].UnitCode, 66);
    EXPECT_EQ(items[62].UnitCode, 60);
    EXPECT_EQ(items[68].UnitCode, 125);
    EXPECT_EQ(items[113].UnitCode, 124);
    EXPECT_EQ(items[114].UnitCode, 120);
    EXPECT_EQ(items[125].UnitCode, 143);
    EXPECT_EQ(items[131].UnitCode, 235);
}

TEST(THARTUnitCodeTableCompTest, OlderListSpellsSomeUnitsDifferently)
{
    struct Case {
        uint8_t Code;
        const char* Text;
    };
    const Case cases[] = { { 238, "ftH2O" }, { 239, "mmH2O" }, { 28, "cum/sec" }, { 29, "cum/day" }, { 42, "gal" },
        { 43, "cum" }, { 11, "" }, { 3, "" }, { 245, "" }, { 120, "" }, { 236, "" }, { 244, "dB" }, { 1, "" },
        { 7, "Bar" }, { 32, "degC" }, { 240, "liter/day" }, { 163, "" }, { 143, "" }, { 124, "" }, { 125, "" },
        { 66, "" }, { 252, "" }, { 138, "liter/hour" } };
    // The code is cast to int for the failure message because a uint8_t would be streamed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(HARTUnitCodeToStr(c.Code), QString::fromUtf8(c.Text)) << int(c.Code);
    THARTUnitCodeTableComp table(nullptr);
    // The same code reads "ftH2O" in the older list above, so the two sources cannot replace each
    // other.
    EXPECT_EQ(table.GetUnitStrByUnitCode(238), QStringLiteral("InH2O"));
}

TEST(THARTUnitCodeTableCompTest, AssignCopiesTheVersion)
{
    THARTUnitCodeTableComp a(nullptr), b(nullptr);
    b.Assign(&a);
    EXPECT_EQ(b.GetHARTVersion(), THART_VersionType::hVerType_V5);
    TComponent other(nullptr);
    // A plain TComponent cannot take over a unit table, and the mismatch is reported by an
    // exception.
    EXPECT_THROW(other.Assign(&a), EConvertError);
}

} // namespace
