// Copying an item: what it takes over, and how its dependences land in the destination's collection.

#include "ParamTestSupport.h"
#include "params/TValueNameLists.h"

#include <gtest/gtest.h>

TEST(ParamItemAssign, CopiesIdentityStatesAndValues)
{
    TFreeItem<TFloatParamItem> source;
    source->SetParameterNumberID(12);
    source->SetCaption(QStringLiteral("Level"));
    source->SetSecurityLevel(0xC003);
    source->SetValueUnit(QStringLiteral("m"));
    source->SetValueUnitVisible(false);
    source->SetValueUnitCode(45);
    source->SetDecimalNum(1);
    source->SetValue(2.25);
    source->SetSavedValue(1);
    source->SetValueInsecure(true);
    source->GetValueNameListsTable()->Add()->GetValueNameList()->SetCaption(QStringLiteral("names"));
    source->GetMaxMinValueLimit1()->SetMaxValue(50.0);

    TFreeItem<TFloatParamItem> dest;
    TRecordingLink link(dest.Item);
    dest->Assign(source.Item);
    EXPECT_EQ(dest->GetParameterNumberID(), 12);
    EXPECT_EQ(dest->GetCaption(), "Level");
    EXPECT_EQ(dest->GetSecurityLevel(), 0xC003);
    EXPECT_EQ(dest->GetValue(), 2.25);
    EXPECT_EQ(dest->GetSavedValue(), 1);
    EXPECT_EQ(dest->GetValueInStr(), "2.3");
    EXPECT_TRUE(dest->GetValueChanged());
    EXPECT_TRUE(dest->GetValueInsecure());
    // The unit is copied in its shown form: an invisible unit arrives empty.
    EXPECT_EQ(dest->GetValueUnitForced(), "");
    EXPECT_EQ(dest->GetValueUnitCode(), 45);
    EXPECT_EQ(dest->GetValueNameListsTable()->GetItem(0)->GetValueNameList()->GetCaption(), "names");
    EXPECT_EQ(dest->GetMaxMinValueLimit1()->GetMaxValue(), 50);
    // No value setter ran: no value notification.
    EXPECT_EQ(link.Count("Value"), 0);
    dest->SetValueToLast();
    EXPECT_EQ(dest->GetValue(), 2.25);
}

// A copy of an item the device gave no value for holds none either, for the same reason, until a value comes.
TEST(ParamItemAssign, ACopyOfANotReadItemKeepsItsReason)
{
    TFreeItem<TFloatParamItem> source;
    source->SetParameterNumberID(12);
    source->SetValue(2.25);
    source->SetValueNotRead(true, QStringLiteral("INVALID SELECTION!"));
    TFreeItem<TFloatParamItem> dest;
    dest->Assign(source.Item);
    EXPECT_TRUE(dest->GetValueNotRead());
    EXPECT_EQ(dest->GetNotReadReason(), QStringLiteral("INVALID SELECTION!"));
    // A later copy of the item once read takes the mark away.
    source->SetValueNotRead(false);
    dest->Assign(source.Item);
    EXPECT_FALSE(dest->GetValueNotRead());
    EXPECT_TRUE(dest->GetNotReadReason().isEmpty());
}

TEST(ParamItemAssign, StringCopyGoesThroughTheDestinationsAssignment)
{
    TFreeItem<TStringParamItem> source;
    source->SetValue(QStringLiteral("abc"));
    source->SetDefaultValue(QStringLiteral("def"));
    TFreeItem<TStringParamItem> dest;
    dest->Assign(source.Item);
    EXPECT_EQ(dest->GetValue(), "abc");
    EXPECT_EQ(dest->GetDefaultValue(), "def");
}

// Two holders' collections with the same item IDs: the copy of an item must follow its own collection.
TEST(ParamItemAssign, CopiedDependenceIsResolvedInTheDestinationsCollection)
{
    TParamFixture first;
    TFloatParamItem* owner = first.Float(1);
    TFloatParamItem* dependence = first.Float(2);
    TParamItemMaxDependenceSettings* max = owner->GetDependenceSettings()->GetMaxValueDependenceSettings();
    max->SetDependenceOn(true);
    max->SetDependenceParamItemID(2);
    dependence->SetValue(5);
    ASSERT_EQ(owner->GetMaxMinValueLimit1()->GetMaxValue(), 5);
    // A bound the source's dependence would overwrite if it were applied again.
    owner->GetMaxMinValueLimit1()->SetMaxValue(99.0);

    TParamFixture second;
    TFloatParamItem* copy = second.Float(1);
    TFloatParamItem* otherDependence = second.Float(2);
    otherDependence->SetValue(12);
    copy->Assign(owner);

    TParamItemMaxDependenceSettings* copied = copy->GetDependenceSettings()->GetMaxValueDependenceSettings();
    EXPECT_EQ(copied->GetDependenceParamItem(), otherDependence);
    // The copy's dependences were applied in its own collection; the source was left alone.
    EXPECT_EQ(copy->GetMaxMinValueLimit1()->GetMaxValue(), 12);
    EXPECT_EQ(owner->GetMaxMinValueLimit1()->GetMaxValue(), 99);
    // Its link sits on the item of its own collection, not on the source's.
    dependence->SetValue(6);
    EXPECT_EQ(copy->GetMaxMinValueLimit1()->GetMaxValue(), 12);
    otherDependence->SetValue(13);
    EXPECT_EQ(copy->GetMaxMinValueLimit1()->GetMaxValue(), 13);
    EXPECT_EQ(owner->GetMaxMinValueLimit1()->GetMaxValue(), 6);

    // The source collection may go first: the copy holds nothing of it.
    first.Items.reset();
    otherDependence->SetValue(14);
    EXPECT_EQ(copy->GetMaxMinValueLimit1()->GetMaxValue(), 14);
}

TEST(ParamItemAssign, FreeStandingCopyRefersToNoItem)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    f.Float(2);
    owner->GetDependenceSettings()->GetEnabledDependenceSettings()->SetDependenceMode(
        TDependenceEnabledMode::dpeMode_Normal);
    owner->GetDependenceSettings()->GetEnabledDependenceSettings()->SetDependenceParamItemID(2);
    ASSERT_TRUE(owner->GetDependenceSettings()->GetEnabledDependenceSettings()->IsActive());
    TFreeItem<TFloatParamItem> copy;
    copy->Assign(owner);
    TParamItemEnabledDependenceSettings* copied = copy->GetDependenceSettings()->GetEnabledDependenceSettings();
    EXPECT_EQ(copied->GetDependenceParamItemID(), 2);
    EXPECT_EQ(copied->GetDependenceParamItem(), nullptr);
    EXPECT_TRUE(copied->IsOn());
}

TEST(ParamItemAssign, AssigningAnotherKindRaises)
{
    TFreeItem<TFloatParamItem> item;
    TValueNameLists table(nullptr);
    EXPECT_THROW(item->Assign(&table), EConvertError);
}
