/*
 * Tests how an item stamps its changes and reports them to its collection. A small item calls
 * ValueChanged when its number changes, and a collection that overrides Update records the item's
 * two time stamps as each report arrives. The fixture installs a clock that moves when a test
 * calls Tick, so stamps can be compared exactly. Several tests empty the recorded notices after
 * their setup, so that the counts cover just the steps under test.
 */
#include "foundation/TBaseItems.h"
#include "platform/Clock.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Item whose value is one number. DoDestroy writes to a static list because the item itself is
// gone by the time a test looks at the result.
class TValueItem : public TBaseItem {
public:
    int GetValue() const { return FValue; }
    void SetValue(int Value)
    {
        // Setting the same number again returns early, so it causes neither a new stamp nor a
        // notice.
        if (Value == FValue)
            return;
        FValue = Value;
        ValueChanged();
    }
    bool InitRanOutsideCollection = false;
    inline static QStringList Destroyed;

protected:
    void Init() override
    {
        TBaseItem::Init();
        // Replaces the member's initial 0, so reading 7 later proves that Init ran.
        FValue = 7;
        InitRanOutsideCollection = GetCollection() == nullptr;
    }
    void DoDestroy() override
    {
        Destroyed << QStringLiteral("%1 in %2").arg(FValue).arg(GetCollection() ? "collection" : "nothing");
    }

private:
    int FValue = 0;
};

struct Notice {
    TCollectionItem* item;
    TDateTime changed;
    TDateTime valueChanged;
};

class TValueItems : public TBaseItems {
public:
    TValueItems()
        : TBaseItems(nullptr, ItemClassOf<TValueItem>)
    {
    }
    TValueItem* Value(int i) const { return dynamic_cast<TValueItem*>(GetItem(i)); }
    TValueItem* AddValue() { return dynamic_cast<TValueItem*>(Add()); }
    // Records first and calls the base afterwards. An Item that is null or not a TBaseItem becomes
    // an entry with a null item and zero stamps.
    void Update(TCollectionItem* Item) override
    {
        // What an observer copies at the moment the change arrives.
        if (auto* item = dynamic_cast<TBaseItem*>(Item))
            Notices.push_back({ Item, item->GetLastChangedTimeStamp(), item->GetLastValueChangedTimeStamp() });
        else
            Notices.push_back({ nullptr, 0, 0 });
        TBaseItems::Update(Item);
    }
    std::vector<Notice> Notices;
};

class TBaseItemTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&clock); }
    // Uninstalls the clock before the fixture's members, the clock among them, are destroyed.
    void TearDown() override { SetClock(nullptr); }
    TDateTime Tick()
    {
        clock.AdvanceMs(1000);
        return clock.Now();
    }
    TManualClock clock { 45000.0 };
    TValueItems items;
};

TEST_F(TBaseItemTest, InitSetsDefaultsBeforeTheItemJoinsItsCollection)
{
    TValueItem* item = items.AddValue();
    EXPECT_TRUE(item->InitRanOutsideCollection);
    EXPECT_EQ(item->GetValue(), 7);
    EXPECT_FALSE(item->GetValueOkValid());
    // Joining the collection does not count as a change of the item, so both stamps are still 0.
    EXPECT_EQ(item->GetLastChangedTimeStamp(), 0);
    EXPECT_EQ(item->GetLastValueChangedTimeStamp(), 0);
    EXPECT_FALSE(item->UpdateInProgress());
}

TEST_F(TBaseItemTest, ChangesOutsideABracketReachTheCollectionWithCurrentStamps)
{
    TValueItem* item = items.AddValue();
    items.Notices.clear();

    const TDateTime t1 = Tick();
    item->SetValue(8);
    ASSERT_EQ(items.Notices.size(), 1u);
    EXPECT_EQ(items.Notices[0].item, item);
    EXPECT_EQ(items.Notices[0].changed, t1);
    EXPECT_EQ(items.Notices[0].valueChanged, t1);
    EXPECT_EQ(item->GetLastValueChangedTimeStamp(), t1);

    const TDateTime t2 = Tick();
    item->SetValueOkValid(true);
    // The second call changes nothing, so the total is two notices: one for the value, one for the
    // flag. The flag moves the general stamp to t2 and leaves the value stamp at t1.
    item->SetValueOkValid(true);
    EXPECT_EQ(items.Notices.size(), 2u);
    EXPECT_EQ(item->GetLastChangedTimeStamp(), t2);
    EXPECT_EQ(item->GetLastValueChangedTimeStamp(), t1);
}

TEST_F(TBaseItemTest, BracketEndsInValueChangedWhenTheValueChanged)
{
    TValueItem* item = items.AddValue();
    items.Notices.clear();
    item->BeginUpdate();
    // Brackets nest: the inner EndUpdate sends nothing and the outer one sends a single notice.
    // Both stamps take the time of that outer EndUpdate, not the time of SetValue.
    item->BeginUpdate();
    Tick();
    item->SetValue(1);
    Tick();
    item->SetValueOkValid(true);
    item->EndUpdate();
    EXPECT_TRUE(items.Notices.empty());
    const TDateTime end = Tick();
    item->EndUpdate();
    ASSERT_EQ(items.Notices.size(), 1u);
    EXPECT_EQ(item->GetLastChangedTimeStamp(), end);
    EXPECT_EQ(item->GetLastValueChangedTimeStamp(), end);
    // An EndUpdate without a matching BeginUpdate is ignored.
    item->EndUpdate();
    EXPECT_EQ(items.Notices.size(), 1u);
}

TEST_F(TBaseItemTest, BracketWithAFlagChangeOnlyKeepsTheValueStamp)
{
    TValueItem* item = items.AddValue();
    const TDateTime valueTime = Tick();
    item->SetValue(3);
    items.Notices.clear();

    item->BeginUpdate();
    // Just the flag changes inside this bracket, so closing it must not touch the value stamp.
    item->SetValueOkValid(true);
    const TDateTime end = Tick();
    item->EndUpdate();
    ASSERT_EQ(items.Notices.size(), 1u);
    EXPECT_EQ(item->GetLastChangedTimeStamp(), end);
    EXPECT_EQ(item->GetLastValueChangedTimeStamp(), valueTime);

    // A bracket with no change inside sends no notice.
    item->BeginUpdate();
    item->EndUpdate();
    EXPECT_EQ(items.Notices.size(), 1u);
}

TEST_F(TBaseItemTest, AssignToCopiesFlagAndStampsThenCountsAsAChange)
{
    TValueItem* source = items.AddValue();
    const TDateTime t1 = Tick();
    source->SetValue(5);
    source->SetValueOkValid(true);
    TValueItem* dest = items.AddValue();
    items.Notices.clear();
    const TDateTime t2 = Tick();
    dest->Assign(source);
    EXPECT_TRUE(dest->GetValueOkValid());
    // The value stamp is taken over from the source, while the copying itself is a change of the
    // destination at t2.
    EXPECT_EQ(dest->GetLastValueChangedTimeStamp(), t1);
    EXPECT_EQ(dest->GetLastChangedTimeStamp(), t2);
    ASSERT_EQ(items.Notices.size(), 1u);
    EXPECT_EQ(items.Notices[0].item, dest);

    TValueItems other;
    // A collection is not something an item can copy from, so Assign throws.
    EXPECT_THROW(dest->Assign(&other), EConvertError);
}

TEST_F(TBaseItemTest, DisplayNamesFollowTheIndexWithoutTruncation)
{
    for (int i = 0; i < 101; ++i)
        items.AddValue();
    // The index is padded to at least two digits, and 100 keeps its three. Without a collection
    // there is no index, hence the xx.
    EXPECT_EQ(items.Value(0)->GetDisplayName(), "Item_00");
    EXPECT_EQ(items.Value(3)->GetDisplayName(), "Item_03");
    EXPECT_EQ(items.Value(100)->GetDisplayName(), "Item_100");
    TValueItem loose;
    EXPECT_EQ(loose.GetDisplayName(), "Item_xx");
}

TEST_F(TBaseItemTest, DoDestroyRunsWhileTheItemIsStillInItsCollection)
{
    // The list is static, so entries left by items of earlier tests must go first.
    TValueItem::Destroyed.clear();
    {
        TValueItems local;
        local.AddValue()->SetValue(1);
        local.AddValue()->SetValue(2);
        local.AddValue()->SetValue(3);
        // Deleting index 1 destroys the item with 2, freeing index 0 destroys the one with 1, and
        // the end of the scope destroys 3. In each case DoDestroy must still see the collection.
        local.Delete(1);
        FreeObject(local.Value(0));
    }
    EXPECT_EQ(TValueItem::Destroyed, QStringList({ "2 in collection", "1 in collection", "3 in collection" }));
}

} // namespace
