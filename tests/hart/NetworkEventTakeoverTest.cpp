// Windows that borrow a network's events one over the other, letting go in either order.

#include "foundation/TEventTakeover.h"
#include "hart/TBaseHARTNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Who handled the network's last command end.
struct TCalls {
    std::string Last;
    // The name is copied into the handler, but the record is reached through its pointer, so this
    // object must outlive every event that holds one of its handlers.
    TDeviceSimpleCMDEndEvent Handler(const std::string& Name)
    {
        return [this, Name](TObject*, bool) { Last = Name; };
    }
};

// The owner's handlers on two events; each borrower installs its own on both.
struct NetworkTakeover : ::testing::Test {
    // The two owner handlers write different texts, which lets a test tell which of the two events
    // has been given back.
    void SetUp() override
    {
        Net->OnOneDeviceCMDEnd = Calls.Handler("owner");
        Net->OnRepeatTimerProgress = [this](TObject*, uint32_t, int) { Calls.Last = "owner progress"; };
    }
    // The second event is taken with an empty handler, so a borrower also silences the owner's
    // progress. The takeover is returned by pointer so that a test can let go at a chosen moment
    // with reset.
    std::unique_ptr<TEventTakeover> Borrow(const std::string& Name)
    {
        auto takeover = std::make_unique<TEventTakeover>(*Net);
        takeover->Take(Net->OnOneDeviceCMDEnd, Calls.Handler(Name));
        takeover->Take(Net->OnRepeatTimerProgress, TDeviceRepeatTimerProgressEvent());
        return takeover;
    }
    // The order matters: progress comes last and overwrites the name if it has a handler. A
    // borrower's name therefore means that progress is silent, and "owner progress" that it is
    // back.
    std::string Fire()
    {
        Calls.Last.clear();
        CallEvent(Net->OnOneDeviceCMDEnd, Net.get(), false);
        CallEvent(Net->OnRepeatTimerProgress, Net.get(), 0u, 0);
        return Calls.Last;
    }

    TCalls Calls;
    // Declared after Calls and so destroyed before it, while the handlers it holds still point to
    // a living record.
    std::unique_ptr<TBaseHARTNetwork> Net = std::make_unique<TBaseHARTNetwork>(nullptr, 1);
};

TEST_F(NetworkTakeover, NestedBorrowersGiveTheOwnersHandlersBackInEitherOrder)
{
    for (const bool innerFirst : { true, false }) {
        SCOPED_TRACE(innerFirst ? "inner lets go first" : "outer lets go first");
        auto outer = Borrow("outer");
        EXPECT_EQ(Fire(), "outer");
        auto inner = Borrow("inner");
        EXPECT_EQ(Fire(), "inner");
        if (innerFirst) {
            inner.reset();
            EXPECT_EQ(Fire(), "outer");
        } else {
            outer.reset();
            // The latest borrower keeps the events until it lets go.
            EXPECT_EQ(Fire(), "inner");
        }
        inner.reset();
        outer.reset();
        EXPECT_EQ(Fire(), "owner progress");
        // Progress hid the result of the command end in the check above, so that event is fired
        // alone to show that its owner is back too.
        Calls.Last.clear();
        CallEvent(Net->OnOneDeviceCMDEnd, Net.get(), false);
        EXPECT_EQ(Calls.Last, "owner");
    }
}

TEST_F(NetworkTakeover, ABorrowerReplacingItsOwnHandlerUnderALaterOneHandsThatOneBack)
{
    auto outer = Borrow("outer");
    auto inner = Borrow("inner");
    // The outer borrower no longer has the live handler, so its new one must wait beneath the
    // inner one and come up only when the inner lets go.
    outer->Take(Net->OnOneDeviceCMDEnd, Calls.Handler("outer again"));
    EXPECT_EQ(Fire(), "inner");
    inner.reset();
    EXPECT_EQ(Fire(), "outer again");
    ASSERT_TRUE(outer->Saved(Net->OnOneDeviceCMDEnd));
    outer.reset();
    EXPECT_EQ(Fire(), "owner progress");
}

TEST_F(NetworkTakeover, LettingGoAfterTheNetworkIsGoneTouchesNothing)
{
    for (const bool innerFirst : { true, false }) {
        SCOPED_TRACE(innerFirst ? "inner lets go first" : "outer lets go first");
        // Each pass destroys its network, so each needs a new one. It has no owner handlers, which
        // this test does not need.
        Net = std::make_unique<TBaseHARTNetwork>(nullptr, 1);
        auto outer = Borrow("outer");
        auto inner = Borrow("inner");
        EXPECT_TRUE(outer->Holds());
        // The network goes while both still hold its events. They have to notice by themselves:
        // Holds turns false and Target null before either lets go.
        Net.reset();
        EXPECT_FALSE(outer->Holds());
        EXPECT_EQ(outer->Target(), nullptr);
        // A write into the freed network would show here under the address sanitizer.
        if (innerFirst)
            inner.reset();
        // One of these resets finds an empty pointer when the inner went first; otherwise this
        // order lets the outer go before the inner.
        outer.reset();
        inner.reset();
    }
}

} // namespace
