// The parameter table the K700 and KR700 programming windows carry.

#include "ParamTestSupport.h"
#include "params/FormDataResources.h"
#include "params/TParameterHolderV3.h"
#include "params/TValueNameLists.h"
#include "params/TVersionLimitMaxMinEqItems.h"
#include "platform/Clock.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The tests share this one resource name, so they all load the same K700 table; the KR700 name is
// spelled out only where the two tables are compared.
QString K700Table()
{
    return FormParametersDataResourceName(QStringLiteral("THARTVtlK700PrgWForm"));
}

// A tally over a whole collection. Items counts the rows that carry at least one value-name list,
// Lists the lists themselves, and Entries the names inside those lists.
struct ListCount {
    int Items = 0;
    int Lists = 0;
    int Entries = 0;
};

ListCount CountValueNames(TParameterItemsPHV3* aItems)
{
    ListCount count;
    for (int i = 0; i < aItems->Count(); ++i) {
        TValueNameLists* lists = aItems->GetItem(i)->GetValueNameListsTable();
        // The comparison adds 1 or 0, so a row with 20 lists raises Items by 1 and Lists by 20,
        // while a row without lists changes neither.
        count.Items += lists->Count() > 0;
        count.Lists += lists->Count();
        for (int j = 0; j < lists->Count(); ++j)
            count.Entries += lists->GetItem(j)->GetValueNameList()->Count();
    }
    return count;
}

} // namespace

// Pins the table's size and defaults. The collection holds more rows (141) than parameter items
// (102), since one parameter number can span several rows, as number 1 does below with its digits
// A and C.
TEST(K700Table, LoadsWithItsItemsParametersAndValueNames)
{
    TParameterHolderV3 holder(nullptr);
    EXPECT_EQ(holder.LoadParametersDataFromResource(K700Table()), 141);
    TParameterItemsPHV3* items = holder.GetParameters();
    EXPECT_EQ(items->Count(), 141);
    EXPECT_EQ(items->GetParameterItemsCount(), 102);
    const ListCount names = CountValueNames(items);
    EXPECT_EQ(names.Items, 64);
    EXPECT_EQ(names.Lists, 116);
    EXPECT_EQ(names.Entries, 461);
    EXPECT_EQ(holder.GetLastLoadedPHModuleVersionStr(), QStringLiteral("4.7.0"));
    // Loading leaves the collection marked as modified, yet the last check of this test finds no
    // changed parameter value: the two answers are independent.
    EXPECT_TRUE(items->GetModified());
    EXPECT_TRUE(items->GetAutoValueConvertByUnitCodeEnabled());
    EXPECT_EQ(items->GetLastChangedTimeMode(), TTimeStampModeType::tsmt_All);

    // Both rows have parameter number 1, so the digit type is what tells them apart; their own IDs
    // are 4 and 132.
    TBaseParamItem* pv = items->GetItemByParamNumberIDAndParamDigitSType(1, TParamDigitSType::pdst_DigitA);
    TBaseParamItem* sv = items->GetItemByParamNumberIDAndParamDigitSType(1, TParamDigitSType::pdst_DigitC);
    // The assertion ends the test on a null row, because the following checks dereference both
    // pointers.
    ASSERT_TRUE(pv && sv);
    EXPECT_EQ(pv->GetParameterID(), 4);
    EXPECT_EQ(pv->GetCaption(), QStringLiteral("Measurement ModePV"));
    EXPECT_EQ(sv->GetParameterID(), 132);
    EXPECT_EQ(sv->GetCaption(), QStringLiteral("Measurement ModeSV"));
    // Their defaults are the table's values: a level for PV, a distance for SV.
    TRealParamItem* source = items->GetRealParameterItems()->GetItemByParamNumberID(1);
    EXPECT_EQ(source->GetParameterType(), TRParamType::ptype_Segmented_DC_BA);
    EXPECT_EQ(source->GetCaptionName(), QStringLiteral("Source of out value (PV, SV)"));
    EXPECT_EQ(source->GetValue(), 1011);
    EXPECT_EQ(source->GetValueInStr(), QStringLiteral("1011"));
    EXPECT_EQ(pv->GetNameFromSelectedVNListBySelfValue(), QStringLiteral("Level"));
    EXPECT_FALSE(items->IsAnyParamValueChanged(false));
}

// Spot checks on single rows. Two keys are in use and must not be mixed: GetItemByParamID takes a
// row's own ID, while GetItemByParamNumberID takes the parameter number, which several rows can
// share.
TEST(K700Table, RowsAsTheTableGivesThem)
{
    TParameterHolderV3 holder(nullptr);
    holder.LoadParametersDataFromResource(K700Table());
    TParameterItemsPHV3* items = holder.GetParameters();
    TRealParamItems* real = items->GetRealParameterItems();

    // A row marked as not used is still loaded and found by its ID, with its limits and unit code
    // in place.
    TBaseParamItem* unused = items->GetItemByParamID(118);
    ASSERT_NE(unused, nullptr);
    EXPECT_FALSE(unused->GetUsed());
    EXPECT_EQ(unused->GetValueLimits()->Count(), 3);
    EXPECT_EQ(unused->GetValueUnitCode(), 45);

    TFloatParamItem* pulse = items->GetItemFloatType(96);
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->GetDecimalNum(), 0);
    EXPECT_EQ(pulse->GetValueUnitCode(), 43);
    EXPECT_EQ(items->GetItemFloatType(109)->GetValue(), 123456789);
    EXPECT_EQ(items->GetItemByParamID(75)->GetSecurityLevel(), 0x00C0);
    // The trailing space belongs to the table's text, and loading must not trim it. The next two
    // checks cover accented letters and an empty caption in the same way.
    EXPECT_EQ(items->GetItemByParamID(148)->GetCaption(), QStringLiteral("Error indication delay "));
    EXPECT_EQ(items->GetItemByParamID(36)->GetCaption(), QStringLiteral("Specific gravity felső közeg"));
    EXPECT_EQ(items->GetItemByParamID(94)->GetCaption(), QString());

    // The segments follow the type: D, C and BA make three, while parameter 98 has four.
    EXPECT_EQ(real->GetItemByParamNumberID(97)->GetParameterType(), TRParamType::ptype_Segmented_D_C_BA);
    EXPECT_EQ(real->GetItemByParamNumberID(97)->GetSegmentedSize(), 3);
    EXPECT_EQ(real->GetItemByParamNumberID(98)->GetSegmentedSize(), 4);
    EXPECT_EQ(real->GetItemByParamNumberID(500)->GetParameterType(), TRParamType::ptype_String);
    EXPECT_EQ(real->GetItemByParamNumberID(4)->GetCaptionName(), QStringLiteral("Null-szint távolság"));
    EXPECT_EQ(real->GetItemByParamNumberID(99)->GetParamGroup(), TParamItemGroupType::pt_Service);
    // The items are not sorted by number: the last one is 396 although number 500 was found above.
    EXPECT_EQ(real->LastItem()->GetParameterNumberID(), 396);
    // A number that no item has gives null, not an error, so callers have to test the result.
    EXPECT_EQ(real->GetItemByParamNumberID(18), nullptr);

    TValueNameList* list = items->GetItemByParamID(128)->GetValueNameListsTable()->GetItem(0)->GetValueNameList();
    EXPECT_EQ(list->GetCaption(), QStringLiteral("Sensor code - size"));
    EXPECT_EQ(list->GetItem(0)->GetCaption(), QStringLiteral("3/4\""));
    EXPECT_EQ(items->GetItemByParamID(312)->GetValueNameListsTable()->Count(), 20);
}

// Checks which rows a given firmware version admits, then how one row's value selects the
// value-name list of another.
TEST(K700Table, FirmwareVersionLimitsAndTheUnitListDependence)
{
    TParameterHolderV3 holder(nullptr);
    holder.LoadParametersDataFromResource(K700Table());
    TParameterItemsPHV3* items = holder.GetParameters();
    // The version check is switched on first, and each later answer depends on the version set
    // last.
    holder.SetCheckOnActualVersion(true);
    holder.SetActualVersion(105);
    // A single version separates the rows: 105 rejects 175 and 375 but admits 325.
    EXPECT_FALSE(holder.GetVersionUseable(items->GetItemByParamID(175)));
    EXPECT_FALSE(holder.GetVersionUseable(items->GetItemByParamID(375)));
    EXPECT_TRUE(holder.GetVersionUseable(items->GetItemByParamID(325)));
    holder.SetActualVersion(100);
    EXPECT_FALSE(holder.GetVersionUseAndEditable(items->GetItemByParamID(326)));
    holder.SetActualVersion(106);
    // The same question can be put to a whole parameter, found by number, as well as to a single
    // row.
    EXPECT_TRUE(holder.GetVersionUseAndEditable(items->GetRealParameterItems()->GetItemByParamNumberID(30)));
    EXPECT_EQ(items->GetItemByParamID(325)->GetVersionLimits()->GetItem(0)->GetLimitCaption(),
        QStringLiteral("P38VerzioFuggesFWVer1.01től"));

    // The length units follow the calculation system.
    TBaseParamItem* units = items->GetItemByParamID(1);
    EXPECT_EQ(units->GetNameFromSelectedVNListBySelfValue(), QStringLiteral("m"));
    // Only row 2 is written. Row 1 is never set, yet its selected list becomes the imperial one,
    // so its displayed name turns from "m" into "ft".
    items->GetItemByParamID(2)->SetValueAsDouble(1);
    EXPECT_EQ(units->GetSelectedValueNameList()->GetCaption(), QStringLiteral("Imperial (US)"));
    EXPECT_EQ(units->GetNameFromSelectedVNListBySelfValue(), QStringLiteral("ft"));
}

// Loads both resources into separate holders and compares what they write byte for byte, which
// covers every field that is saved, not just a few chosen ones.
TEST(K700Table, BothWindowsCarryTheSameTable)
{
    TManualClock clock;
    // The clock is program-wide. With a manual one in place, the passing of real time cannot make
    // the outputs compared below differ.
    SetClock(&clock);
    TParameterHolderV3 k700(nullptr);
    TParameterHolderV3 kr700(nullptr);
    EXPECT_EQ(k700.LoadParametersDataFromResource(K700Table()), 141);
    EXPECT_EQ(
        kr700.LoadParametersDataFromResource(FormParametersDataResourceName(QStringLiteral("THARTVtlKR700PrgWForm"))),
        141);
    const QByteArray saved = k700.WriteParametersData();
    EXPECT_EQ(saved, kr700.WriteParametersData());
    // What the holder writes reads back to the same table.
    TParameterHolderV3 again(nullptr);
    EXPECT_EQ(again.ReadParametersData(saved), 141);
    EXPECT_EQ(again.WriteParametersData(), saved);
    // The manual clock lives on this test's stack, so it has to be uninstalled before the test
    // returns, or the program would keep a pointer to a dead object. The EXPECT checks do not
    // return early, so a failed one still reaches this line.
    SetClock(nullptr);
}

TEST(K700Table, AMissingTableIsASetUpFault)
{
    TParameterHolderV3 holder(nullptr);
    try {
        holder.LoadParametersDataFromResource(FormParametersDataResourceName(QStringLiteral("TNoSuchForm")));
        // Reached only when the load returns normally. A load that quietly gave zero rows would
        // therefore fail the test too.
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Parameters data Resource not found!"));
    }
}
