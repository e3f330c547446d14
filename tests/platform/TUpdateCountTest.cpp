#include "platform/TUpdateCount.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateCount, OnlyTheOutermostBracketOpensAndCloses)
{
    TUpdateCount update;
    EXPECT_FALSE(update.End()); // an end without a begin is not the last end
    EXPECT_FALSE(update.Active());
    EXPECT_TRUE(update.Begin());
    EXPECT_FALSE(update.Begin());
    update.Mark();
    EXPECT_FALSE(update.End());
    EXPECT_TRUE(update.Active());
    EXPECT_TRUE(update.Changed()); // an inner end keeps the mark for the outer one
    EXPECT_TRUE(update.End());
    EXPECT_FALSE(update.Active());
    EXPECT_TRUE(update.TakeChanged());
    EXPECT_FALSE(update.TakeChanged());
}

TEST(UpdateCount, TheOutermostBeginForgetsTheMarksOfBefore)
{
    TUpdateCount update;
    update.Mark();
    update.Begin();
    EXPECT_FALSE(update.Changed());
    update.Begin();
    update.Mark();
    update.End();
    update.Begin(); // an inner begin keeps it
    EXPECT_TRUE(update.Changed());
}

} // namespace
