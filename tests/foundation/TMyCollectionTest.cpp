/*
 * Exercises an item collection through a small subclass holding integers: update brackets, index
 * access, moves, sorting, assignment and errors. TNumbers writes its update hooks to Log, so a
 * test clears Log after its set-up and then compares the exact sequence of notifications. Values
 * reads the items back in index order, which shows where a move or a sort put them. The last test
 * covers assignment between components, and from a component to a collection.
 */
#include "foundation/TMyBaseComponent.h"
#include "foundation/TMyOwnedCollection.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

class TNumItem : public TMyCollectionItem {
public:
    int Value = 0;
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<TNumItem*>(Dest))
            dest->Value = Value;
        else
            TMyCollectionItem::AssignTo(Dest);
    }
};

// Follows the subclass convention: DoChanged notifies only outside brackets.
class TNumbers : public TMyOwnedCollection {
public:
    explicit TNumbers(TPersistent* owner = nullptr)
        : TMyOwnedCollection(owner, ItemClassOf<TNumItem>)
    {
    }
    TNumItem* Num(int index) const { return dynamic_cast<TNumItem*>(GetItem(index)); }
    // Add has already notified when the value is stored, and storing it directly notifies nobody,
    // so one AddNum outside a bracket logs one "changed".
    TNumItem* AddNum(int value)
    {
        auto* item = dynamic_cast<TNumItem*>(Add());
        item->Value = value;
        return item;
    }
    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (int i = 0; i < Count(); ++i)
            values.push_back(Num(i)->Value);
        return values;
    }
    void Raise(const QString& msg, int data) { Error(msg, data); }
    QStringList Log;

protected:
    void DoBeginUpdate() override { Log << "begin"; }
    void DoEndUpdate() override { Log << "end"; }
    void DoChanged() override
    {
        if (!UpdateInProgress())
            Log << "changed";
    }
    int CompareItems(TMyCollectionItem* a, TMyCollectionItem* b) override
    {
        // The sign of the difference gives the order, and the difference must fit an int; the
        // widest pair sorted here is 149 and -50, which gives 199.
        return static_cast<TNumItem*>(a)->Value - static_cast<TNumItem*>(b)->Value;
    }
};

TEST(TMyCollectionTest, NestedBracketsEndInOneNotificationAndDoEndUpdateEveryTime)
{
    TNumbers c;
    TNumItem* a = c.AddNum(1);
    TNumItem* b = c.AddNum(2);
    c.Log.clear();

    c.BeginUpdate();
    c.BeginUpdate();
    a->Changed(false);
    b->Changed(false);
    a->Changed(true);
    EXPECT_EQ(c.Log, QStringList({ "begin" }));
    c.EndUpdate();
    EXPECT_TRUE(c.UpdateInProgress());
    EXPECT_EQ(c.Log, QStringList({ "begin" }));
    c.EndUpdate();
    // Three changes made in the inner bracket are held back and collapse into one "changed" at the
    // outer end. DoChanged logs it, so the bracket count is already 0 then, though "end" has yet
    // to come.
    EXPECT_EQ(c.Log, QStringList({ "begin", "changed", "end" }));
    c.EndUpdate(); // unbalanced: nothing
    EXPECT_EQ(c.Log.size(), 3);
    EXPECT_FALSE(c.UpdateInProgress());

    c.Log.clear();
    c.BeginUpdate();
    c.EndUpdate();
    EXPECT_EQ(c.Log, QStringList({ "begin", "end" }));

    c.Log.clear();
    a->Changed(false);
    c.AddNum(3);
    c.Delete(0);
    EXPECT_EQ(c.Log, QStringList({ "changed", "changed", "changed" }));
}

TEST(TMyCollectionTest, IndexAccessOutsideTheListGivesNullFalseOrNothing)
{
    TNumbers c;
    EXPECT_EQ(c.FirstItem(), nullptr);
    EXPECT_EQ(c.LastItem(), nullptr);
    c.AddNum(10);
    c.AddNum(20);
    EXPECT_EQ(c.GetItem(-1), nullptr);
    EXPECT_EQ(c.GetItem(2), nullptr);
    EXPECT_FALSE(c.Delete(2));
    EXPECT_FALSE(c.Delete(-1));
    TNumItem source;
    source.Value = 99;
    c.SetItem(2, &source);
    c.SetItem(-1, &source);
    EXPECT_EQ(c.Values(), std::vector<int>({ 10, 20 }));
    // SetItem copies the source's value into the item in place: index 1 now reads 99 but keeps ID
    // 1, and the local source stays outside the list.
    c.SetItem(1, &source);
    EXPECT_EQ(c.Values(), std::vector<int>({ 10, 99 }));
    EXPECT_FALSE(c.MoveIndexTo(5, 0));
    EXPECT_FALSE(c.MoveIndexTo(0, 2));
    EXPECT_FALSE(c.MoveIndexTo(0, -1));
    EXPECT_EQ(c.LastItem()->GetID(), 1);
    EXPECT_EQ(c.FindItemID(1), c.LastItem());
    EXPECT_EQ(c.FindItemID(7), nullptr);
    EXPECT_TRUE(c.Delete(0));
    EXPECT_EQ(c.Values(), std::vector<int>({ 99 }));
}

TEST(TMyCollectionTest, MoveItemToMovesAndNotifiesOnlyARealMove)
{
    TNumbers c;
    for (int v : { 0, 1, 2, 3 })
        c.AddNum(v);
    TNumbers other;
    TNumItem* stranger = other.AddNum(9);
    c.Log.clear();

    // Already in place, null, and an item of another collection: each is refused without a log
    // entry.
    EXPECT_FALSE(c.MoveItemTo(c.Num(2), 2));
    EXPECT_FALSE(c.MoveItemTo(nullptr, 0));
    EXPECT_FALSE(c.MoveItemTo(stranger, 0));
    EXPECT_TRUE(c.Log.isEmpty());

    // The target index is the position after the move: 3 goes from index 3 to 1, and 1 and 2 each
    // move one place back.
    EXPECT_TRUE(c.MoveItemTo(c.Num(3), 1));
    EXPECT_EQ(c.Values(), std::vector<int>({ 0, 3, 1, 2 }));
    EXPECT_FALSE(c.Log.isEmpty());
    EXPECT_TRUE(c.MoveIndexTo(0, 3));
    EXPECT_EQ(c.Values(), std::vector<int>({ 3, 1, 2, 0 }));

    c.Insert(1)->Changed(false);
    EXPECT_EQ(c.Values(), std::vector<int>({ 3, 0, 1, 2, 0 }));
    EXPECT_EQ(c.Num(1)->GetIndex(), 1);
}

struct SortCase {
    const char* name;
    std::vector<int> values;
};

TEST(TMyCollectionTest, SortOrdersByCompareItemsAndMarksTheListSorted)
{
    // 200 distinct values from -50 to 149; the fixed seed makes a failure repeatable.
    std::vector<int> shuffled(200);
    std::iota(shuffled.begin(), shuffled.end(), -50);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    const std::vector<SortCase> cases = {
        { "empty", {} },
        { "one", { 5 } },
        { "two reversed", { 2, 1 } },
        { "sorted", { 1, 2, 3, 4, 5, 6 } },
        { "reversed", { 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
        { "duplicates", { 3, 1, 3, 1, 2, 2, 3, 1 } },
        { "all equal", { 4, 4, 4, 4 } },
        { "shuffled", shuffled },
    };
    for (const SortCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        TNumbers c;
        for (int v : sc.values)
            c.AddNum(v);
        EXPECT_FALSE(c.IsLastStateSorted());
        c.Sort();
        std::vector<int> expected = sc.values;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(c.Values(), expected);
        EXPECT_TRUE(c.IsLastStateSorted());
    }

    // The sorted mark belongs to the last Sort, not to the contents: one item is trivially in
    // order, yet adding it or reporting a change on it drops the mark.
    TNumbers c;
    c.Sort();
    EXPECT_TRUE(c.IsLastStateSorted());
    c.AddNum(1);
    EXPECT_FALSE(c.IsLastStateSorted());
    c.Sort();
    c.Num(0)->Changed(false);
    EXPECT_FALSE(c.IsLastStateSorted());
}

TEST(TMyCollectionTest, AssignCopiesItemsInOneBracket)
{
    TNumbers source;
    for (int v : { 4, 5, 6 })
        source.AddNum(v);
    TNumbers dest;
    dest.AddNum(1);
    dest.Log.clear();
    dest.Assign(&source);
    EXPECT_EQ(dest.Values(), std::vector<int>({ 4, 5, 6 }));
    // Removing the old item and adding three new ones would notify several times without the
    // bracket.
    EXPECT_EQ(dest.Log, QStringList({ "begin", "changed", "end" }));

    TMyBaseComponent component(nullptr);
    EXPECT_THROW(dest.Assign(&component), EConvertError);
    // A bracket left open by the failed Assign would hold back later notifications.
    EXPECT_FALSE(dest.UpdateInProgress());
}

TEST(TMyCollectionTest, ErrorsRaiseListErrors)
{
    TNumbers c;
    try {
        c.Raise(QStringLiteral("Bad index %d"), 12);
        FAIL() << "no list error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Bad index 12"));
    }
    // The collection is built on a class it cannot use, so the failure shows at Add, which must
    // leave no half-added item behind.
    TMyCollection wrongClass(ItemClassOf<TCollectionItem>);
    EXPECT_THROW(wrongClass.Add(), EListError);
    EXPECT_EQ(wrongClass.Count(), 0);
}

TEST(TMyCollectionTest, OwnedCollectionReportsItsOwner)
{
    TMyBaseComponent owner(nullptr);
    TNumbers c(&owner);
    EXPECT_EQ(c.GetOwner(), &owner);
    EXPECT_EQ(c.AddNum(1)->GetOwner(), &c);
}

TEST(TMyBaseComponentTest, AssignBetweenProgramComponentsCopiesNothingOtherTargetsRaise)
{
    TMyBaseComponent a(nullptr);
    TMyComponent b(nullptr);
    a.SetName("a");
    EXPECT_NO_THROW(b.Assign(&a));
    EXPECT_EQ(b.GetName(), QString());
    TNumbers numbers;
    EXPECT_THROW(numbers.Assign(&a), EConvertError);
}

} // namespace
