// What a write session left in the device: one outcome per parameter from what the line showed of its
// request and of the cancel of the session, and the claim a message makes about the session.

#include "hart/TWriteSession.h"

#include <gtest/gtest.h>

namespace {

using R = TRequestSeen;
using C = TCancelSeen;
using O = TWriteOutcome;

// Every request kind against every fate of the cancel. An answered cancel drops everything sent; a cancel
// due, unanswered, owed or refused leaves every value that may have been taken unknown; only an intact
// refusal is a refusal, and only an intact acceptance with no cancel following is kept.
TEST(WriteSessionTest, OneOutcomePerRequestAndCancel)
{
    const C cancels[] = { C::NotDue, C::Due, C::Answered, C::Unanswered, C::Owed, C::Refused };
    struct Row {
        R Request;
        O Outcomes[6];
    };
    const Row rows[] = {
        { R::Accepted, { O::Kept, O::Unknown, O::NotKept, O::Unknown, O::Unknown, O::Unknown } },
        { R::Refused, { O::Refused, O::Refused, O::NotKept, O::Refused, O::Refused, O::Refused } },
        { R::Damaged, { O::Unknown, O::Unknown, O::NotKept, O::Unknown, O::Unknown, O::Unknown } },
        { R::Silent, { O::Unknown, O::Unknown, O::NotKept, O::Unknown, O::Unknown, O::Unknown } },
        { R::NotSent, { O::NotSent, O::NotSent, O::NotSent, O::NotSent, O::NotSent, O::NotSent } },
    };
    for (const Row& row : rows)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(WriteOutcome(row.Request, cancels[c]), row.Outcomes[c])
                << "request " << int(row.Request) << " cancel " << int(cancels[c]);
}

// The claim says only what is known: nothing is "kept none" before the device answered the cancel, a
// device that may still be in its remote mode is said to be, and a resend is promised only where one is owed
// (never after the device refused the cancel).
TEST(WriteSessionTest, TheClaimSaysWhatIsKnown)
{
    struct Case {
        C Cancel;
        const char* Says;
        bool KeepsNone;
        bool MayStayRemote;
        bool PromisesResend;
    };
    const Case cases[] = {
        { C::Answered, "keeps none", true, false, false },
        { C::Due, "being cancelled", false, false, false },
        { C::Owed, "may still hold", false, true, true },
        { C::Unanswered, "may still hold", false, true, true },
        { C::Refused, "refused the cancel", false, true, false },
    };
    for (const Case& c : cases) {
        const QString claim = WriteSessionClaim(c.Cancel, false);
        SCOPED_TRACE(claim.toStdString());
        EXPECT_TRUE(claim.contains(QLatin1String(c.Says)));
        EXPECT_EQ(claim.contains(QStringLiteral("keeps none")), c.KeepsNone);
        EXPECT_EQ(claim.contains(QStringLiteral("remote programming mode")), c.MayStayRemote);
        EXPECT_EQ(claim.contains(QStringLiteral("answers again")), c.PromisesResend);
    }
    EXPECT_TRUE(WriteSessionClaim(C::NotDue, true).contains(QStringLiteral("remote programming mode")));
    EXPECT_FALSE(WriteSessionClaim(C::NotDue, false).contains(QStringLiteral("remote programming mode")));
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

// A refused cancel leaves the session open: the next write batch keeps it until its first write, a cancel
// the device answers later still ends it (and tells the listeners), and the rows the end handed back stay
// the session's until a new session opens.
TEST(WriteSessionTest, ARefusedCancelLeavesTheSessionOpen)
{
    TWriteSessionRecord session;
    int told = 0;
    session.Listen(&told, [&told] { ++told; });
    session.Begin();
    session.Sent(4);
    session.Seen(4, R::Accepted);
    session.HandBack(4, 4);
    EXPECT_TRUE(session.HandedBack().empty()) << "only the end hands rows back";
    session.End(C::Due);
    session.HandBack(4, 4);
    session.HandBack(0, 2);
    session.SetCancel(C::Refused);
    EXPECT_EQ(session.Outcome(4), O::Unknown);
    EXPECT_EQ(told, 0);
    session.Begin();
    EXPECT_EQ(session.SentParameters(), QList<int>({ 4 }));
    session.SetCancel(C::Answered);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(session.Outcome(4), O::NotKept);
    EXPECT_EQ(session.HandedBack(), (std::map<int, int> { { 0, 2 }, { 4, 4 } }));
    session.Sent(5);
    EXPECT_TRUE(session.HandedBack().empty());
}

} // namespace
