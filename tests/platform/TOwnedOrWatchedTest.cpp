/*
 * Checks who frees the object in a slot that either owns it or only watches a lent one. Pieces
 * count their own destructor runs, and a holder component carries the slot, hands it the removals
 * it hears of and clears it when it dies. The tests replace objects, free them behind the slot's
 * back and let the holder go.
 */
#include "platform/TOwnedOrWatched.h"

#include <gtest/gtest.h>

namespace {

// Counts how often a piece is freed.
class TSlotPiece : public TComponent {
public:
    TSlotPiece(TComponent* AOwner, int* Freed)
        : TComponent(AOwner)
        , FFreed(Freed)
    {
    }
    ~TSlotPiece() override { ++*FFreed; }

private:
    int* FFreed;
};

// Passes removals to its slot, as the program's holders do.
class TSlotHolder : public TComponent {
public:
    using TComponent::TComponent;
    ~TSlotHolder() override
    {
        // Both calls stand in the destructor body because Slot and this class's Notification
        // override still exist here; after the body, a removal would reach the base version only.
        Destroying();
        Slot.Clear(this);
    }
    TOwnedOrWatched<TSlotPiece> Slot;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove)
            Slot.Forget(AComponent);
    }
};

TEST(TOwnedOrWatchedTest, AReplacedOwnObjectIsFreedOnceAndALentOneNever)
{
    int ownFreed = 0;
    int lentFreed = 0;
    // Declared outside the holder's block, so it outlives the holder and its counter can still be
    // checked afterwards.
    TSlotPiece lent(nullptr, &lentFreed);
    {
        TSlotHolder holder(nullptr);
        holder.Slot.SetOwn(holder, MakeOwnedObject<TSlotPiece>(&holder, &ownFreed));
        EXPECT_EQ(holder.Slot.Get()->Owner(), &holder);
        holder.Slot.SetOwn(holder, MakeOwnedObject<TSlotPiece>(&holder, &ownFreed));
        EXPECT_EQ(ownFreed, 1);
        holder.Slot.SetWatched(holder, &lent);
        EXPECT_EQ(ownFreed, 2);
        EXPECT_EQ(holder.ComponentCount(), 0);
        EXPECT_FALSE(holder.Slot.HoldsOwn());
        holder.Slot.SetOwn(holder, MakeOwnedObject<TSlotPiece>(&holder, &ownFreed));
        EXPECT_EQ(lentFreed, 0);
        holder.Slot.SetWatched(holder, &lent);
        EXPECT_EQ(ownFreed, 3);
    }
    EXPECT_EQ(ownFreed, 3);
    EXPECT_EQ(lentFreed, 0);
}

TEST(TOwnedOrWatchedTest, AnObjectFreedElsewhereIsForgottenAndNotFreedAgain)
{
    int freed = 0;
    TSlotHolder holder(nullptr);
    {
        TSlotPiece lent(nullptr, &freed);
        holder.Slot.SetWatched(holder, &lent);
    }
    EXPECT_EQ(holder.Slot.Get(), nullptr);

    holder.Slot.SetOwn(holder, MakeOwnedObject<TSlotPiece>(&holder, &freed));
    FreeObject(holder.Slot.Get());
    // The lent piece counted 1 when its block ended; this free adds the second.
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(holder.Slot.Get(), nullptr);
    EXPECT_FALSE(holder.Slot.HoldsOwn());
}

TEST(TOwnedOrWatchedTest, TheOwnObjectGoesWithItsHolder)
{
    int freed = 0;
    {
        TSlotHolder holder(nullptr);
        holder.Slot.SetOwn(holder, MakeOwnedObject<TSlotPiece>(&holder, &freed));
    }
    EXPECT_EQ(freed, 1);
}

} // namespace
