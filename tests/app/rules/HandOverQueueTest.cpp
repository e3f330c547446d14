#include "app/rules/THandOverQueue.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Opening a hand-over that shows a message: while the first message is open (its modal loop turning), a
// flood of later starts hands over. They wait for the message to close instead of opening theirs inside it,
// and the queue holds 8 of them however many come.
TEST(HandOverQueue, HandOversDuringAnOpenWaitTheirTurnAndTheQueueIsBounded)
{
    int depth = 0;
    int deepest = 0;
    QStringList opened;
    int taken = 0;
    int pendingAfter100 = -1;
    int pendingAfter400 = -1;
    std::unique_ptr<THandOverQueue> queue;
    queue = std::make_unique<THandOverQueue>([&](const QStringList& Arguments) {
        ++depth;
        deepest = std::max(deepest, depth);
        opened << Arguments.first();
        if (opened.size() == 1)
            for (int i = 1; i <= 400; ++i) {
                taken += queue->Add({ QString::number(i) }) ? 1 : 0;
                QCoreApplication::processEvents();
                if (i == 100)
                    pendingAfter100 = queue->Pending();
            }
        pendingAfter400 = std::max(pendingAfter400, queue->Pending());
        --depth;
    });

    ASSERT_TRUE(queue->Add({ QStringLiteral("first") }));
    EXPECT_TRUE(opened.isEmpty()) << "opened from the event loop, not inside the hand-over";
    ASSERT_TRUE(WaitUntil([&] { return opened.size() == 9; }));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(taken, 8);
    EXPECT_EQ(pendingAfter100, 8);
    EXPECT_EQ(pendingAfter400, 8);
    EXPECT_EQ(opened,
        QStringList({ QStringLiteral("first"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8") }));

    // Once the queue has run empty it takes hand-overs again.
    EXPECT_EQ(queue->Pending(), 0);
    EXPECT_TRUE(queue->Add({ QStringLiteral("later") }));
    EXPECT_TRUE(WaitUntil([&] { return opened.size() == 10; }));
    EXPECT_EQ(opened.last(), QStringLiteral("later"));
}

} // namespace
