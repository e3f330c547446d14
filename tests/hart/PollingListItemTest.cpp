// The polling list entry: its consecutive-error counter and error state, and its command records.

#include "hart/TPollingListItem.h"

#include <gtest/gtest.h>

using C = TPollingCMDStates;

// Drives a TPollingListItem through its public calls and checks two parts of it: the error counter
// with a flag that stays set on its own, and the command records, whose number is capped by
// SetDev_CMD_dbNUM. Each test builds its own item, so no state passes between tests.
TEST(PollingListItem, StartsEmptyAndUntyped)
{
    TPollingListItem item;
    EXPECT_EQ(item.GetItemType(), TPollingItemType::pit_No_Visual_Item);
    EXPECT_EQ(item.GetDev_Index(), 0);
    EXPECT_FALSE(item.GetItem_Del());
    EXPECT_FALSE(item.GetErrorStateTriggered());
    EXPECT_EQ(item.GetError_DBNum(), 0);
    EXPECT_EQ(item.CmdCount(), 0);
    // No records: all answered, none answered.
    EXPECT_TRUE(item.IsAllParancsAnswered());
    EXPECT_FALSE(item.IsAnyParancsAnswered());
}

TEST(PollingListItem, ErrorStateOutlivesTheCounter)
{
    TPollingListItem item;
    item.IncErrorDB();
    EXPECT_EQ(item.GetError_DBNum(), 1);
    EXPECT_TRUE(item.GetErrorStateTriggered());
    item.DecErrorDB();
    // The second decrement starts from 0 and must stay there, so the count goes 1, 0, 0.
    item.DecErrorDB();
    EXPECT_EQ(item.GetError_DBNum(), 0);
    EXPECT_TRUE(item.GetErrorStateTriggered());
    item.ClearErrorStateOk();
    EXPECT_FALSE(item.GetErrorStateTriggered());

    item.IncErrorDB();
    item.IncErrorDB();
    // Unlike DecErrorDB, this resets the flag together with the count, which is 2 here.
    item.ClearErrorDB();
    EXPECT_EQ(item.GetError_DBNum(), 0);
    EXPECT_FALSE(item.GetErrorStateTriggered());

    // Starting at the maximum shows that one more error leaves the count there.
    item.SetError_DBNum(TPollingListItem::MaxErrorDB);
    item.IncErrorDB();
    EXPECT_EQ(item.GetError_DBNum(), TPollingListItem::MaxErrorDB);
}

TEST(PollingListItem, CommandRecordsAreBoundedByTheBatchLength)
{
    TPollingListItem item;
    // The length comes first: it gives four places, which commands 1, 2, 3 and 9 take in call
    // order.
    item.SetDev_CMD_dbNUM(4);
    item.SetQweryParancs(1);
    item.SetOkParancsAnswered(2);
    item.SetErrorParancsNotAnswered(3);
    item.SetOkParancsAnsweredButError(9);
    item.SetOkParancsAnswered(48); // a fifth distinct command: ignored
    ASSERT_EQ(item.CmdCount(), 4);
    EXPECT_EQ(item.CmdItem(0)->GetCmd_State(), C::pcmd_Qwery);
    EXPECT_EQ(item.CmdItem(3)->GetCmd_ID(), 9);
    EXPECT_EQ(item.CmdItem(4), nullptr);
    // Command 1 is still pcmd_Qwery, while command 2 already has its answer.
    EXPECT_FALSE(item.IsAllParancsAnswered());
    EXPECT_TRUE(item.IsAnyParancsAnswered());

    // An existing record changes its state.
    for (uint8_t cmd : { 1, 3, 9 })
        item.SetOkParancsAnswered(cmd);
    EXPECT_TRUE(item.IsAllParancsAnswered());

    // The same count keeps the records; another drops them.
    item.SetDev_CMD_dbNUM(4);
    EXPECT_EQ(item.CmdCount(), 4);
    item.SetDev_CMD_dbNUM(3);
    EXPECT_EQ(item.CmdCount(), 0);
}
