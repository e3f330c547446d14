/*
 * Loads built-in parameter lists by name into a TParameterHolder and checks the items that arrive.
 * The table-driven test compares item counts for eight lists, while the later tests look closely
 * at single items of chosen lists, found by parameter number. Reading must not depend on the
 * decimal separator in use, so some tests repeat the load under point and comma. Each test loads
 * into a holder of its own, and item pointers are used while that holder is alive.
 */
#include "OlderParamsTestSupport.h"

#include "params/ParameterListResources.h"
#include "params/TParameterHolder.h"
#include "platform/TResourceStream.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

struct TListRow {
    const char* Name;
    // Both the value LoadFromResource must return and the size of the collection afterwards.
    int Items;
};

class TParameterListTest : public ::testing::TestWithParam<TListRow> { };

TEST_P(TParameterListTest, LoadsWithItsItemCountUnderEitherDecimalSeparator)
{
    const TListRow& row = GetParam();
    // The separator is a setting outside the holder, so it is changed through the guard and not
    // directly.
    TFormatSettingsGuard format;
    for (const QChar separator : { QChar(u'.'), QChar(u',') }) {
        format.Use(separator, QChar());
        // A new holder for each separator, so the second count cannot include items of the first
        // load.
        TParameterHolder holder(nullptr);
        EXPECT_EQ(holder.LoadFromResource(QString::fromLatin1(row.Name)), row.Items) << row.Name;
        EXPECT_EQ(holder.GetParameters()->Count(), row.Items);
        // Filling in values while loading is no edit: no item may look changed to the user
        // afterwards.
        for (int i = 0; i < holder.GetParameters()->Count(); ++i)
            EXPECT_FALSE(holder.GetParameters()->GetItem(i)->GetValueChanged());
    }
}

// A list that gains or loses an item needs its count changed here; K700's 91 is also repeated in
// the letter-case test.
INSTANTIATE_TEST_SUITE_P(Models, TParameterListTest,
    ::testing::Values(TListRow { "DEVVTLGENERIC_PARAMETERLIST", 100 }, TListRow { "DEVVTLK700_PARAMETERLIST", 91 },
        TListRow { "DEVVTLDR600_PARAMETERLIST", 63 }, TListRow { "DEVVTLDJ600_PARAMETERLIST", 61 },
        TListRow { "DEVVTLK400_PARAMETERLIST", 45 }, TListRow { "DEVVTLFL900_PARAMETERLIST", 41 },
        TListRow { "DEVVTLGOB900_PARAMETERLIST", 16 }, TListRow { "DEVVTLHZ800_PARAMETERLIST", 16 }));

TEST(ParameterListsTest, NamesAreFoundWithoutRegardToLetterCase)
{
    TParameterHolder holder(nullptr);
    EXPECT_EQ(holder.LoadFromResource(QStringLiteral("devvtlk700_parameterlist")), 91);
}

TEST(ParameterListsTest, AMissingListRaisesTheDeviceObjectsError)
{
    TParameterHolder holder(nullptr);
    try {
        // The load has to leave by the exception. FAIL is reached if it returns, and an exception
        // of another type is not caught and fails the test too.
        holder.LoadFromResource(QStringLiteral("DEVVTLX999_PARAMETERLIST"));
        FAIL() << "no exception";
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Parameters data Resource not found!"));
    }
}

// The generic list comes first, then the model packages' lists; each one named loads, whether it starts with
// a byte-order mark or not (both kinds are built in).
TEST(ParameterListsTest, EveryNamedListLoadsWithOrWithoutByteOrderMark)
{
    const QStringList names = ParameterListResourceNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QStringLiteral("DEVVTLGENERIC_PARAMETERLIST"));
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // The stream below opens the resource directly, before any holder has loaded one in this test,
    // so the lists are registered first.
    InitParameterListResources();
    int withMark = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // These three bytes are the UTF-8 byte-order mark. The raw data is examined because the
        // loaded items no longer show it.
        if (TResourceStream(name).GetData().startsWith("\xEF\xBB\xBF"))
            ++withMark;
        TParameterHolder holder(nullptr);
        EXPECT_GT(holder.LoadFromResource(name), 0);
    }
    // At least one list with the mark and one without must exist; otherwise the loop would have
    // proved just one of the two cases.
    EXPECT_GT(withMark, 0);
    EXPECT_LT(withMark, names.size());
}

TEST(ParameterListsTest, K700ListKeepsItsUnusedItemsAndLimits)
{
    TParameterHolder holder(nullptr);
    holder.LoadFromResource(QStringLiteral("DEVVTLK700_PARAMETERLIST"));
    const TParameterItems* items = holder.GetParameters();
    // Eight numbers, which together with the 83 used items below make up the list's 91. No other
    // item can therefore be unused.
    for (const int number : { 7, 9, 23, 24, 33, 82, 83, 99 })
        EXPECT_FALSE(items->GetItemByPID(number)->GetUsed()) << number;
    EXPECT_EQ(items->GetUsedParamNum(), 83);
    const TParameterItem* mode = items->GetItemByPID(0);
    EXPECT_EQ(mode->GetName(), QStringLiteral("Unit system, Length unit, Operating mode"));
    EXPECT_EQ(mode->GetValueType(), TParamValueType::t_pvalue_integer);
    EXPECT_EQ(mode->GetMaxValue(), 1122.0f);
    EXPECT_FALSE(mode->GetValueUnitDimVisible());
    const TParameterItem* offset = items->GetItemByPID(34);
    EXPECT_EQ(offset->GetMinValue(), -4000.0f);
    const TParameterItem* calibration = items->GetItemByPID(53);
    EXPECT_EQ(calibration->GetParamGroup(), TParamItemBesorolasType::pt_Calibrate);
    EXPECT_EQ(calibration->GetSecurityLevel(), 72);
    EXPECT_EQ(calibration->GetValueDecimalNum(), 4);
    // The dash in this name is not ASCII, so the comparison also shows that the text was decoded
    // correctly.
    EXPECT_EQ(items->GetItemByPID(85)->GetName(), QStringLiteral("Simulation – cycle time"));
    EXPECT_EQ(items->GetItemByPID(85)->GetValueUnitDim(), QStringLiteral("sec"));
    EXPECT_EQ(items->GetItemByPID(38)->GetDefaultValue(), 4223.0f);
    EXPECT_TRUE(items->GetItemByPID(60)->GetReadOnlyParameter());
}

TEST(ParameterListsTest, K400DecimalCommaLimitIsReadUnderEitherSeparator)
{
    TFormatSettingsGuard format;
    for (const QChar separator : { QChar(u'.'), QChar(u',') }) {
        format.Use(separator, QChar());
        TParameterHolder holder(nullptr);
        holder.LoadFromResource(QStringLiteral("DEVVTLK400_PARAMETERLIST"));
        const TParameterItem* current = holder.GetParameters()->GetItemByPID(8);
        // The list writes this limit with a decimal comma, and it must give the same number when
        // the point is set. The float literal matters: 3.8 as a double would not equal the stored
        // single.
        EXPECT_EQ(current->GetMinValue(), 3.8f);
        EXPECT_TRUE(current->GetMinValueCheck());
        // The value equals the lower limit, so it is read under both separators as well.
        EXPECT_EQ(current->GetValue(), 3.8f);
        EXPECT_EQ(current->GetValueDecimalNum(), 1);
        EXPECT_EQ(current->GetValueUnitDim(), QStringLiteral("mA"));
        // The integer items keep their digit segmentation.
        const TParameterItem* units = holder.GetParameters()->GetItemByPID(0);
        EXPECT_EQ(units->GetDigitSegmentedType(), TParamDigitSegmentedType::pdst_digit4);
        EXPECT_EQ(holder.GetParameters()->GetItemByPID(12)->GetDigitSegmentedType(),
            TParamDigitSegmentedType::pdst_digit2LowerUSegmented);
    }
}

TEST(ParameterListsTest, GenericListGroupsAndSecurity)
{
    TParameterHolder holder(nullptr);
    holder.LoadFromResource(QStringLiteral("DEVVTLGENERIC_PARAMETERLIST"));
    const TParameterItems* items = holder.GetParameters();
    EXPECT_EQ(items->GetItemByPID(49)->GetParamGroup(), TParamItemBesorolasType::pt_Normal);
    EXPECT_EQ(items->GetItemByPID(55)->GetSecurityLevel(), 79);
    EXPECT_EQ(items->GetItemByPID(97)->GetParamGroup(), TParamItemBesorolasType::pt_Info);
    EXPECT_EQ(items->GetItemByPID(99)->GetSecurityLevel(), 0);
    // The item is present but has no name; an empty name must not cause it to be dropped.
    EXPECT_EQ(items->GetItemByPID(0)->GetName(), QString());
}

TEST(ParameterListsTest, HZ800RangeValuesCarryTheirUnitCode)
{
    TParameterHolder holder(nullptr);
    holder.LoadFromResource(QStringLiteral("DEVVTLHZ800_PARAMETERLIST"));
    const TParameterItem* lower = holder.GetParameters()->GetItemByPID(2);
    EXPECT_EQ(lower->GetParamGroup(), TParamItemBesorolasType::pt_Hidden);
    EXPECT_EQ(lower->GetValueUnitDim(), QStringLiteral("mBar"));
    // The unit is kept both as text and as a code, and the two must arrive together.
    EXPECT_EQ(lower->GetValueUnitDimCode(), 8);
    const TParameterItem* temperature = holder.GetParameters()->GetItemByPID(11);
    // The value sits exactly on its lower limit of 32, not at zero.
    EXPECT_EQ(temperature->GetValue(), 32.0f);
    EXPECT_EQ(temperature->GetMinValue(), 32.0f);
}

} // namespace
