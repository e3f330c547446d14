// What a write session left in the device: one outcome per parameter from what the line showed of its
// request and of the cancel of the session, and the claim a message makes about the session.

#include "hart/TWriteSession.h"

#include <gtest/gtest.h>

namespace {

using R = TRequestSeen;
using C = TCancelSeen;
using O = TWriteOutcome;

// Every request kind against every fate of the cancel. An answered cancel drops everything sent; a cancel
// due, unanswered or owed leaves every value that may have been taken unknown; only an intact refusal is a
// refusal, and only an intact acceptance with no cancel following is kept.
TEST(WriteSessionTest, OneOutcomePerRequestAndCancel)
{
    const C cancels[] = { C::NotDue, C::Due, C::Answered, C::Unanswered, C::Owed };
    struct Row {
        R Request;
        O Outcomes[5];
    };
    const Row rows[] = {
        { R::Accepted, { O::Kept, O::Unknown, O::NotKept, O::Unknown, O::Unknown } },
        { R::Refused, { O::Refused, O::Refused, O::NotKept, O::Refused, O::Refused } },
        { R::Damaged, { O::Unknown, O::Unknown, O::NotKept, O::Unknown, O::Unknown } },
        { R::Silent, { O::Unknown, O::Unknown, O::NotKept, O::Unknown, O::Unknown } },
        { R::NotSent, { O::NotSent, O::NotSent, O::NotSent, O::NotSent, O::NotSent } },
    };
    for (const Row& row : rows)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(WriteOutcome(row.Request, cancels[c]), row.Outcomes[c])
                << "request " << int(row.Request) << " cancel " << int(cancels[c]);
}

// The claim says only what is known: nothing is "kept none" before the device answered the cancel.
TEST(WriteSessionTest, TheClaimSaysWhatIsKnown)
{
    const QString none = QStringLiteral("keeps none");
    EXPECT_TRUE(WriteSessionClaim(C::Answered, false).contains(none));
    for (C cancel : { C::Due, C::Unanswered, C::Owed, C::NotDue })
        EXPECT_FALSE(WriteSessionClaim(cancel, true).contains(none)) << int(cancel);
    EXPECT_TRUE(WriteSessionClaim(C::Due, false).contains(QStringLiteral("being cancelled")));
    EXPECT_TRUE(WriteSessionClaim(C::Owed, false).contains(QStringLiteral("may still hold")));
    EXPECT_TRUE(WriteSessionClaim(C::Unanswered, false).contains(QStringLiteral("may still hold")));
    EXPECT_TRUE(WriteSessionClaim(C::NotDue, true).contains(QStringLiteral("remote programming mode")));
    EXPECT_TRUE(IsWriteSessionClaim(WriteSessionClaim(C::Owed, false)));
    EXPECT_FALSE(IsWriteSessionClaim(QStringLiteral("No answer!")));
}

// The record of a session: a parameter's last reply counts; the cancel answered later turns the unknown
// values into not kept and tells the listeners once; a new write after the end opens a new session.
TEST(WriteSessionTest, TheRecordFollowsTheLine)
{
    TWriteSessionRecord session;
    int told = 0;
    session.Listen(&told, [&told] { ++told; });
    session.Sent(4);
    session.Seen(4, R::Accepted);
    session.Sent(5);
    session.Seen(5, R::Damaged);
    session.Sent(5);
    session.Seen(5, R::Refused, QStringLiteral("PARAMETER TOO LARGE!"));
    session.End(C::Owed);
    EXPECT_EQ(session.SentParameters(), QList<int>({ 4, 5 }));
    EXPECT_EQ(session.Outcome(4), O::Unknown);
    EXPECT_EQ(session.OutcomeText(5), QStringLiteral("PARAMETER TOO LARGE!"));
    EXPECT_EQ(session.Outcome(6), O::NotSent);
    // Replies after the end are no longer the session's.
    session.Seen(4, R::Refused);
    EXPECT_EQ(session.RequestSeen(4), R::Accepted);
    session.SetCancel(C::Unanswered);
    EXPECT_EQ(told, 0);
    session.SetCancel(C::Answered);
    session.SetCancel(C::Answered);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(session.Outcome(4), O::NotKept);
    EXPECT_TRUE(session.OutcomeText(5).contains(QStringLiteral("PARAMETER TOO LARGE!")));
    session.StopListening(&told);
    session.Sent(7);
    EXPECT_EQ(session.SentParameters(), QList<int>({ 7 }));
    EXPECT_EQ(session.Cancel(), C::NotDue);
}

} // namespace
