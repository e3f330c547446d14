/*
 * Puts one float, integer, byte and string item into a fixture's collection, then checks their
 * first texts, the float's three limits and lookup by parameter ID, and that a value set is shown
 * as text.
 */
#include "ParamTestSupport.h"

#include <gtest/gtest.h>

TEST(ParamItemSmoke, ItemsOfEveryTypeLiveInACollection)
{
    TParamFixture f;
    TFloatParamItem* a = f.Float(1);
    TIntegerParamItem* b = f.Integer(2);
    TByteParamItem* c = f.Byte(3);
    TStringParamItem* d = f.String(4);
    EXPECT_EQ(f.Items->Count(), 4);
    EXPECT_EQ(a->GetValueInStr(), "0");
    EXPECT_EQ(b->GetValueInStr(), "0000");
    EXPECT_EQ(c->GetValueInStr(), "0");
    EXPECT_EQ(d->GetValueInStr(), "");
    EXPECT_EQ(a->GetValueLimits()->Count(), 3);
    EXPECT_TRUE(a->GetEqualValueLimit());
    EXPECT_TRUE(a->GetMaxMinValueLimit1());
    EXPECT_EQ(f.Items->GetItemByParamID(3), c);
    EXPECT_TRUE(a->SetValue(1.5));
    EXPECT_EQ(a->GetValueInStr(), "1.5");
}
