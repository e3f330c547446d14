/*
 * Checks how a handler slot borrowed from a component is silenced or replaced, given back, and
 * left alone once the component is going or gone. The target owns its borrower in one test and is
 * outlived by it in another, so both orders of destruction are covered. Handlers return distinct
 * numbers, and Call turns an empty slot into 0, which tells who holds the slot.
 */
#include "foundation/TEventTakeover.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using THandler = std::function<int()>;

// A component with one event whose destructor frees a borrower of that event, as a network frees the
// windows of its devices.
class TTarget : public TComponent {
public:
    TTarget()
        : TComponent(nullptr)
    {
    }
    ~TTarget() override
    {
        // Destroying has to come before the reset: the borrower's destructor must find its target
        // already announced as going.
        Destroying();
        Borrower.reset();
    }
    THandler OnEvent;
    std::unique_ptr<TEventTakeover> Borrower;
};

int Call(const THandler& Handler)
{
    return Handler ? Handler() : 0;
}

TEST(EventTakeover, AnEmptyHandlerSilencesTheSlotUntilRelease)
{
    TTarget target;
    target.OnEvent = [] { return 1; };
    TEventTakeover takeover(target);
    takeover.Take(target.OnEvent, THandler());
    EXPECT_EQ(Call(target.OnEvent), 0);
    EXPECT_EQ(Call(takeover.Saved(target.OnEvent)), 1);
    takeover.Release();
    EXPECT_EQ(Call(target.OnEvent), 1);
    EXPECT_FALSE(takeover.Holds());
    // Releasing twice gives nothing back twice.
    target.OnEvent = [] { return 2; };
    takeover.Release();
    EXPECT_EQ(Call(target.OnEvent), 2);
}

TEST(EventTakeover, ABorrowerFreedWhileItsTargetIsDestroyedWritesNothingBack)
{
    int restoredCalls = 0;
    {
        TTarget target;
        target.OnEvent = [&restoredCalls] { return ++restoredCalls; };
        target.Borrower = std::make_unique<TEventTakeover>(target);
        target.Borrower->Take(target.OnEvent, THandler([] { return 7; }));
        EXPECT_EQ(Call(target.OnEvent), 7);
    }
    EXPECT_EQ(restoredCalls, 0);
}

TEST(EventTakeover, TakingAfterTheTargetIsGoneDoesNothing)
{
    auto target = std::make_unique<TTarget>();
    TEventTakeover takeover(*target);
    target.reset();
    THandler elsewhere = [] { return 3; };
    // The slot lies outside the dead target, so a write by Take would show: Call would give 0
    // instead of 3.
    takeover.Take(elsewhere, THandler());
    EXPECT_EQ(Call(elsewhere), 3);
    EXPECT_FALSE(takeover.Holds());
}

} // namespace
