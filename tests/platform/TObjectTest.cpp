/*
 * Tests the base classes for persistent objects, components and collections: copying, ownership,
 * and the calls made while objects are set up, changed and freed. Small subclasses override the
 * hooks and record what reaches them, and the tests compare those records with the expected order
 * and arguments. The lifetime rules matter most here: an owner frees what it still owns, and an
 * item is reported as leaving while it is still a complete object.
 */
#include "platform/TCollection.h"
#include "platform/TComponent.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class Thing : public TPersistent {
public:
    int Value = 0;
    // Assign on the target ends up here on the source, so the source decides which kinds it can
    // fill. Handing other kinds to the base class is what raises the conversion error; without
    // that branch the copy would silently do nothing.
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* thing = dynamic_cast<Thing*>(Dest))
            thing->Value = Value;
        else
            TPersistent::AssignTo(Dest);
    }
};

class Other : public TPersistent { };

TEST(TPersistentTest, AssignCopiesKnownKindsAndRaisesConvertErrorOtherwise)
{
    Thing a, b;
    a.Value = 7;
    b.Assign(&a);
    EXPECT_EQ(b.Value, 7);
    Other other;
    try {
        other.Assign(&a);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        // The message names the source class first and then the target.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a Thing to a Other"));
    }
    EXPECT_THROW(b.Assign(nullptr), EConvertError);
}

class Watcher : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Removed = nullptr;

protected:
    // Other operations arrive here as well, so only a removal is recorded.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove)
            Removed = AComponent;
    }
};

class Counted : public TComponent {
public:
    // The counter belongs to the test and must outlive the component, whose destructor writes to
    // it.
    Counted(TComponent* owner, int* counter)
        : TComponent(owner)
        , FCounter(counter)
    {
    }
    ~Counted() override { ++*FCounter; }

private:
    int* FCounter;
};

TEST(TComponentTest, OwnerFreesOwnedComponentsAndFreeNotificationTellsWatchers)
{
    int freed = 0;
    auto* owner = new TComponent(nullptr);
    auto* child = new Counted(owner, &freed);
    // No pointer is kept, because the owner frees this one.
    new Counted(owner, &freed);
    Watcher watcher(nullptr);
    // The watcher has no owner in common with the child, so it must register to hear of the
    // child's end.
    child->FreeNotification(&watcher);
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Deleting a child by hand must also take it off the owner's list, or the owner would free it
    // again. One freed here and one with the owner make the 2 expected at the end.
    delete child;
    EXPECT_EQ(watcher.Removed, child);
    EXPECT_EQ(owner->ComponentCount(), 1);
    delete owner;
    EXPECT_EQ(freed, 2);
}

class Item : public TCollectionItem { };

class CountingCollection : public TCollection {
public:
    CountingCollection()
        : TCollection(ItemClassOf<Item>)
    {
    }
    // A null item means that the collection as a whole changed, not one item in place.
    void Update(TCollectionItem* Item) override { Updates.push_back(Item); }
    std::vector<TCollectionItem*> Updates;
};

TEST(TCollectionTest, ItemsKeepGrowingIdsAndMoveByIndex)
{
    CountingCollection c;
    auto* a = c.Add();
    auto* b = c.Add();
    auto* d = c.Add();
    // Frees the item with ID 1, so b must not be used from here on. IDs are not handed out again:
    // the next item gets 3, although only two are left.
    c.Delete(1);
    auto* e = c.Add();
    EXPECT_EQ(a->GetID(), 0);
    EXPECT_EQ(d->GetID(), 2);
    EXPECT_EQ(e->GetID(), 3);
    (void)b;
    // The order is now e, a, d, and the IDs stay with their items.
    e->SetIndex(0);
    EXPECT_EQ(c.GetItem(0), e);
    EXPECT_EQ(c.GetItem(1), a);
    EXPECT_EQ(c.FindItemID(2), d);
    // An unknown ID gives null, while an index past the end raises.
    EXPECT_EQ(c.FindItemID(1), nullptr);
    EXPECT_THROW(c.GetItem(3), EListError);
    EXPECT_EQ(c.Updates.back(), nullptr);
}

TEST(TCollectionTest, ItemChangeReachesUpdateWithTheItemUnlessPlatformCounterRaised)
{
    CountingCollection c;
    auto* a = c.Add();
    // Drops what adding the item recorded, so that the counts below come from Changed alone.
    c.Updates.clear();
    a->Changed(false);
    a->Changed(true);
    ASSERT_EQ(c.Updates.size(), 2u);
    EXPECT_EQ(c.Updates[0], a);
    EXPECT_EQ(c.Updates[1], nullptr);
    // Updates are held back until EndUpdate, which then sends one: the count stays at 2 and ends
    // at 3.
    c.BeginUpdate();
    a->Changed(false);
    EXPECT_EQ(c.Updates.size(), 2u);
    c.EndUpdate();
    EXPECT_EQ(c.Updates.size(), 3u);
}

class TornDownItem : public TCollectionItem {
public:
    void BeforeDestruction() override
    {
        TornDownWhileInCollection = GetCollection() != nullptr;
        TCollectionItem::BeforeDestruction();
    }
    // Static, because the item no longer exists when the test looks. It holds the result of the
    // item destroyed last.
    inline static bool TornDownWhileInCollection = false;
};

class ExtractWatcher : public TCollection {
public:
    ExtractWatcher()
        : TCollection(ItemClassOf<TornDownItem>)
    {
    }
    QStringList Extracted;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        // ClassName gives the derived name only while the object is whole; from the base class
        // destructor it would no longer resolve to TornDownItem.
        if (Action == TCollectionNotification::cnExtracting)
            Extracted << Item->ClassName();
    }
};

TEST(TCollectionTest, FreedItemsAreTornDownAndExtractedWhileStillWhole)
{
    ExtractWatcher c;
    c.Add();
    c.Add();
    c.Add();
    // Three ways to free an item are covered: by index, by freeing the item itself, and by
    // clearing the rest. Each must report its item exactly once.
    c.Delete(0);
    EXPECT_TRUE(TornDownItem::TornDownWhileInCollection);
    FreeObject(c.GetItem(0));
    c.Clear();
    EXPECT_EQ(c.Extracted, QStringList({ "TornDownItem", "TornDownItem", "TornDownItem" }));
    EXPECT_EQ(c.Count(), 0);
}

} // namespace

namespace {

class FailingSecondPhase : public TComponent {
public:
    FailingSecondPhase(TComponent* owner, bool* freed)
        : TComponent(owner)
        , FFreed(freed)
    {
    }
    ~FailingSecondPhase() override { *FFreed = true; }
    // Runs after the constructor has finished, so C++ does not destroy the object by itself when
    // this throws; NewObject has to do it.
    void AfterConstruction() override { throw EInvalidOperation(QStringLiteral("set-up failed")); }

private:
    bool* FFreed;
};

TEST(NewObjectTest, AFailedSecondPhaseFreesTheObjectAndLeavesTheOwnerClean)
{
    TComponent owner(nullptr);
    bool freed = false;
    EXPECT_THROW(NewObject<FailingSecondPhase>(&owner, &freed), EInvalidOperation);
    EXPECT_TRUE(freed);
    // The constructor had already entered the object in the owner's list, and a leftover entry
    // would point to freed memory.
    EXPECT_EQ(owner.ComponentCount(), 0);
}

} // namespace
