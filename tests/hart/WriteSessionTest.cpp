// What a write session left in the device: one outcome per parameter from what the line showed of its
// request and of the cancel of the session, and the claim a message makes about the session.

#include "hart/TWriteSession.h"

#include <gtest/gtest.h>

namespace {

using R = TRequestSeen;
using C = TCancelSeen;
using O = TWriteOutcome;

// Every request kind against every fate of the cancel, after each thing the line may have shown of the
// leave that keeps. An answered cancel drops everything sent, unless that leave went out without an intact
// reply (the device may have carried it out first); a cancel due, unanswered, owed, refused or not taken leaves
// every value that may have been taken unknown; only an intact refusal is a refusal, and only an intact
// acceptance is kept: with no cancel following, or before a leave the device carried out.
TEST(WriteSessionTest, OneOutcomePerRequestKeepAndCancel)
{
    const C cancels[] = { C::NotDue, C::Due, C::Answered, C::Unanswered, C::Owed, C::Refused, C::NotTaken };
    struct Row {
        R Request;
        R Keep; // what came back to the leave that keeps (NotSent: none went out)
        O Outcomes[7];
    };
    const O K = O::Kept, N = O::NotKept, U = O::Unknown, F = O::Refused, S = O::NotSent;
    const Row rows[] = {
        // The session failed before its leave that keeps went out.
        { R::Accepted, R::NotSent, { K, U, N, U, U, U, U } },
        { R::Refused, R::NotSent, { F, F, N, F, F, F, F } },
        { R::Warned, R::NotSent, { U, U, N, U, U, U, U } },
        { R::Damaged, R::NotSent, { U, U, N, U, U, U, U } },
        { R::Silent, R::NotSent, { U, U, N, U, U, U, U } },
        { R::NotSent, R::NotSent, { S, S, S, S, S, S, S } },
        // The device carried the leave that keeps out.
        { R::Accepted, R::Accepted, { K, K, K, K, K, K, K } },
        { R::Accepted, R::Warned, { K, K, K, K, K, K, K } },
        { R::Refused, R::Accepted, { F, F, N, F, F, F, F } },
        { R::Damaged, R::Accepted, { U, U, U, U, U, U, U } },
        // The leave that keeps went out and no intact reply came: the device may have carried it out.
        { R::Accepted, R::Damaged, { K, U, U, U, U, U, U } },
        { R::Accepted, R::Silent, { K, U, U, U, U, U, U } },
        { R::Warned, R::Damaged, { U, U, U, U, U, U, U } },
        { R::Silent, R::Silent, { U, U, U, U, U, U, U } },
        { R::Refused, R::Damaged, { F, F, N, F, F, F, F } },
        // An intact refusal of the leave kept nothing.
        { R::Accepted, R::Refused, { K, U, N, U, U, U, U } },
    };
    for (const Row& row : rows)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(WriteOutcome(row.Request, cancels[c], row.Keep), row.Outcomes[c])
                << "request " << int(row.Request) << " keep " << int(row.Keep) << " cancel " << int(cancels[c]);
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
        // After a leave that keeps gone out without an intact reply, no fate of the cancel says the device
        // dropped the values.
        const QString unconfirmed = WriteSessionClaim(c.Cancel, false, true, R::Damaged);
        SCOPED_TRACE(unconfirmed.toStdString());
        EXPECT_TRUE(unconfirmed.contains(QStringLiteral("may still hold the values")));
        EXPECT_FALSE(unconfirmed.contains(QStringLiteral("keeps none")));
        EXPECT_FALSE(unconfirmed.contains(QStringLiteral("drops")));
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

// The leave that keeps, by what came back to it, then the cancel the device answers: a leave gone out without
// an intact reply leaves every value the device may have taken unknown, and the claim, of this session or of
// the earlier one a later batch still holds, says the device may hold them; an intact refusal of the leave
// kept nothing; a leave carried out after an unconfirmed one keeps what it followed.
TEST(WriteSessionTest, ALeaveThatKeepsGoneOutWithoutAnIntactReplyIsNoDrop)
{
    struct Case {
        const char* Name;
        QList<R> Keeps; // what came back to each leave that keeps the batch sent, in order
        O Accepted; // P04, taken
        R Keep; // what the record says of the leaves
        bool KeepUnconfirmed;
    };
    const Case cases[] = {
        { "none went out", {}, O::NotKept, R::NotSent, false },
        { "damaged", { R::Damaged }, O::Unknown, R::Damaged, true },
        { "silent", { R::Silent, R::Silent }, O::Unknown, R::Silent, true },
        { "refused", { R::Refused }, O::NotKept, R::NotSent, false },
        { "damaged, then refused", { R::Damaged, R::Refused }, O::Unknown, R::Damaged, true },
    };
    const QString tooLarge = QStringLiteral("PARAMETER TOO LARGE!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto failedSession = [&](TWriteSessionRecord& Session, C Cancel) {
            Session.Begin();
            Session.Sent(4);
            Session.Seen(4, R::Accepted);
            Session.Sent(5);
            Session.Seen(5, R::Refused, tooLarge);
            Session.RequestSent();
            for (const R keep : c.Keeps)
                Session.KeepSeen(keep);
            Session.End(Cancel);
        };
        TWriteSessionRecord session;
        failedSession(session, C::Due);
        session.SetCancel(C::Answered);
        EXPECT_EQ(session.Keep(), c.Keep);
        EXPECT_EQ(session.Outcome(4), c.Accepted);
        EXPECT_EQ(session.Outcome(5), O::NotKept);
        EXPECT_TRUE(session.OutcomeText(5).contains(tooLarge));
        const QString claim = WriteBatchClaim(session, session.Cancel(), false);
        EXPECT_EQ(claim.contains(QStringLiteral("keeps none")), !c.KeepUnconfirmed) << claim.toStdString();
        EXPECT_EQ(claim.contains(QStringLiteral("may still hold")), c.KeepUnconfirmed) << claim.toStdString();
        // The cancel owed to a silent device is answered at the start of the next batch, which fails before its
        // first write: its message speaks of the earlier session.
        TWriteSessionRecord owed;
        failedSession(owed, C::Owed);
        owed.Begin();
        owed.SetCancel(C::Answered);
        EXPECT_EQ(owed.Outcome(4), c.Accepted);
        const QString earlier = WriteBatchClaim(owed, owed.Cancel(), false);
        EXPECT_TRUE(earlier.contains(QStringLiteral("sent no value"))) << earlier.toStdString();
        EXPECT_EQ(earlier.contains(QStringLiteral("keeps none")), !c.KeepUnconfirmed) << earlier.toStdString();
        EXPECT_EQ(earlier.contains(QStringLiteral("may still hold")), c.KeepUnconfirmed) << earlier.toStdString();
    }
    // A leave carried out after an unconfirmed one keeps what it followed; a cancel drops only what was written
    // after it, and the claim says so (of this session, and of the earlier one a later batch still holds).
    for (const C cancel : { C::Due, C::Answered }) {
        TWriteSessionRecord kept;
        kept.Begin();
        kept.Sent(0);
        kept.Seen(0, R::Accepted);
        kept.KeepSeen(R::Damaged);
        kept.KeepSeen(R::Accepted);
        kept.Sent(4);
        kept.Seen(4, R::Accepted);
        kept.RequestSent();
        kept.End(C::Due);
        kept.SetCancel(cancel);
        EXPECT_EQ(kept.Keep(), R::Accepted);
        EXPECT_EQ(kept.Outcome(0), O::Kept);
        EXPECT_EQ(kept.Outcome(4), cancel == C::Answered ? O::NotKept : O::Unknown);
        const QString claim = WriteBatchClaim(kept, cancel, false);
        EXPECT_TRUE(claim.contains(QStringLiteral("keeps the values it accepted before it left")))
            << claim.toStdString();
        EXPECT_FALSE(claim.contains(QStringLiteral("keeps none"))) << claim.toStdString();
        if (cancel == C::Answered)
            continue;
        kept.SetCancel(C::Owed);
        kept.Begin();
        kept.SetCancel(C::Answered);
        const QString earlier = WriteBatchClaim(kept, kept.Cancel(), false);
        EXPECT_TRUE(earlier.contains(QStringLiteral("accepted before it left"))) << earlier.toStdString();
        EXPECT_FALSE(earlier.contains(QStringLiteral("keeps none"))) << earlier.toStdString();
    }
    // Once ended, no reply is the session's.
    TWriteSessionRecord ended;
    ended.Sent(4);
    ended.Seen(4, R::Accepted);
    ended.End(C::Due);
    ended.KeepSeen(R::Damaged);
    ended.SetCancel(C::Answered);
    EXPECT_EQ(ended.Outcome(4), O::NotKept);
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
