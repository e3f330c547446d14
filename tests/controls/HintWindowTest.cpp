/*
 * Checks a hint for parameter values out of limits from three sides: where it is placed under its
 * owner, what text the item's active limits give, and how the window follows the item it was
 * given. The text tests share a fixture with one item of value 50 whose two limit ranges are
 * switched on step by step.
 */
#include "BoundControlsTestSupport.h"
#include "ControlsTestSupport.h"

#include "controls/TMyParamItemHintWindow.h"
#include "params/TFloatParamMaxMinLimitItem.h"

#include <gtest/gtest.h>

TEST(HintWindowTest, OwnerRectangleByAlignment)
{
    const QPoint corner(300, 100); // owner's bottom-right on the screen
    const QRect text(0, 0, 80, 30);
    // The owner spans x from 300 - 120 = 180 to 300. Left alignment starts the hint at 180, right
    // alignment at the corner's 300, and centring at 240 - 80 / 2 = 200.
    EXPECT_EQ(OwnerHintRect(TAlignment::taLeftJustify, corner, 120, text), QRect(180, 100, 80, 30));
    EXPECT_EQ(OwnerHintRect(TAlignment::taRightJustify, corner, 120, text), QRect(300, 100, 80, 30));
    EXPECT_EQ(OwnerHintRect(TAlignment::taCenter, corner, 120, text), QRect(200, 100, 80, 30));
    // A hint wider than its owner reaches out to both sides, centred under it.
    const QRect wide(0, 0, 160, 30);
    // The owner's centre is 300 - 120 / 2 = 240, and half the hint is 80, so it starts at 160, 20
    // pixels left of the owner.
    EXPECT_EQ(OwnerHintRect(TAlignment::taCenter, corner, 120, wide).left(), 160);
}

namespace {
struct THintTextFixture : ::testing::Test {
    THintTextFixture() { item = bound.Metres(1, 50, 1); }
    void Range(TFloatParamMaxMinLimitItem* range, double min, double max, bool minOn, bool maxOn)
    {
        SetMetresRange(range, min, max, minOn, maxOn);
    }
    TBoundHolder bound;
    TFloatParamItem* item;
};
} // namespace

TEST_F(THintTextFixture, ListsTheActiveLimitsInTheItemsUnit)
{
    const QString header = "Value is Not Valid!\r\nThe possible values is:";
    EXPECT_EQ(GetNotValidHintText(item, true, true), header) << "no active limit: the header alone";
    Range(item->GetMaxMinValueLimit1(), 0, 100, true, true);
    EXPECT_EQ(GetNotValidHintText(item, true, true), header + " [0 m..100 m]");
    // The maximum of 0 is switched off and must not show: a range with one active bound reads
    // "greater than" or "less than" instead of a pair.
    Range(item->GetMaxMinValueLimit2(), 200, 0, true, false);
    EXPECT_EQ(GetNotValidHintText(item, true, true), header + " [0 m..100 m, greater than 200 m]");
    // With the second argument false the same limits are listed without their unit.
    EXPECT_EQ(GetNotValidHintText(item, false, true), header + " [0..100, greater than 200]");
    Range(item->GetMaxMinValueLimit2(), 0, 300, false, true);
    EXPECT_EQ(GetNotValidHintText(item, false, true), header + " [0..100, less than 300]");
    EXPECT_EQ(GetNotValidHintText(nullptr, true, true), "");
}

TEST_F(THintTextFixture, WindowFollowsItsItem)
{
    QWidget owner;
    owner.resize(100, 20);
    TMyParamItemHintWindow window(&owner);
    // The item holds 50, so a range of 0 to 10 makes it invalid before the window gets it.
    Range(item->GetMaxMinValueLimit1(), 0, 10, true, true);
    window.SetParameterItem(item);
    EXPECT_FALSE(item->GetValueValid());
    EXPECT_FALSE(window.GetHint().isEmpty());
    owner.show();
    window.ShowOwnerParamHint();
    EXPECT_TRUE(window.isVisible());
    SaveShotIfAsked(&window, "hint_window");
    // Nothing is called on the window here: it has to notice by itself that 5 lies within 0 to 10,
    // hide and drop its text.
    item->SetValue(5);
    EXPECT_FALSE(window.isVisible()) << "a valid item hides the hint";
    EXPECT_EQ(window.GetHint(), "");
    // Without an item there are no limits to list, so the window gives a fixed text instead.
    window.SetParameterItem(nullptr);
    window.ShowNotValidValueNotAssignedHint();
    EXPECT_EQ(window.GetHint(), "\r\nNot assigned to parameter item!");
}
