// The batch walker on a list of scripted steps: the rules in which the network's walks differ, each switched
// on the same list, and a cyclic list that cannot send.

#include "hart/TBatchWalker.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list written as words: "Q" a plain request, "S" a separator, "C<n>" a control step answering n, "R<n>"
// a repeating step with n further items, "X" a control step that ends the operation (as a window's handler
// may) and answers 1. What the walk does is written to Trace.
class BatchWalkerRun {
public:
    BatchWalkerRun(const QString& Steps, TBatchWalkPolicy Rules)
        : P(std::move(Rules))
    {
        const QStringList words = Steps.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < words.size(); ++i)
            List.push_back(MakeStep(words[i], i));
        P.Count = [this] { return static_cast<int>(List.size()); };
        P.Step = [this](int i) { return List[static_cast<size_t>(i)]; };
        P.Cursor = &Cursor;
        P.Running = [this] { return !Ended; };
        P.Report = [this](TBatchPoint Point) {
            if (Point == TBatchPoint::Wrapped)
                Trace << QStringLiteral("wrap");
            if (Point == TBatchPoint::ControlNext && TakeOverAtNotice) {
                // A handler of the notice ends the operation and starts another on the same cursor.
                Trace << QStringLiteral("taken over");
                Ended = true;
                Cursor = 0;
            }
        };
        P.ListEnd = [this] { return Finish(QStringLiteral("end")); };
        P.EndBatch = [this] { Finish(QStringLiteral("end0")); };
        P.EndWithError = [this] { Finish(QStringLiteral("error")); };
        P.Send = [this] { Trace << QStringLiteral("send%1").arg(Cursor); };
    }

    // Walks from step 0 and answers every request, at most Replies times.
    QString Run(int Replies = 12)
    {
        TBatchWalker walker(P);
        if (!walker.PreCheck())
            return QStringLiteral("declined");
        walker.Evaluate();
        for (int i = 0; i < Replies && !Ended; ++i)
            walker.Advance();
        return Trace.join(' ');
    }

    QStringList Trace;
    bool TakeOverAtNotice = false;
    uint8_t CursorNow() const { return Cursor; }

private:
    TBatchListItem MakeStep(const QString& Word, int Index)
    {
        TBatchListItem step;
        const int n = Word.mid(1).toInt();
        switch (Word.at(0).toLatin1()) {
        case 'S':
            step.SeparatorCFnc = [this, Index] {
                Trace << QStringLiteral("sep%1").arg(Index);
                return uint8_t { 0 };
            };
            break;
        case 'C':
            step.ControlAndAnswerFnc = [n] { return static_cast<uint8_t>(n); };
            break;
        case 'X':
            step.ControlAndAnswerFnc = [this] {
                Trace << QStringLiteral("ended");
                Ended = true;
                return uint8_t { bcr_Next };
            };
            break;
        case 'R': {
            auto left = std::make_shared<int>(n);
            step.IndexFnc = [left] { return (*left)-- > 0 ? uint8_t { 0 } : BatchNoMoreIndex; };
            break;
        }
        default:
            break;
        }
        return step;
    }
    bool Finish(const QString& Text)
    {
        Trace << Text;
        Ended = true;
        return false;
    }

    TBatchWalkPolicy P;
    TBatchList List;
    uint8_t Cursor = 0;
    bool Ended = false;
};

} // namespace

TEST(BatchWalkerTest, EachRuleChangesTheWalkOfTheSameList)
{
    TBatchWalkPolicy plain;
    TBatchWalkPolicy quietSeparators;
    quietSeparators.CallPassedSeparators = false;
    TBatchWalkPolicy unknownEnds;
    unknownEnds.UnknownControlSends = false;
    TBatchWalkPolicy groupIsOneStep;
    groupIsOneStep.GroupSkipMovesOneStep = true;
    TBatchWalkPolicy askAfterSeparator;
    askAfterSeparator.AskIndexOnArrival = ba_AfterSeparator;
    TBatchWalkPolicy checkOnce;
    checkOnce.PreCheckLoops = false;
    TBatchWalkPolicy noGroupAtStart;
    noGroupAtStart.PreCheckSkipsGroups = false;

    struct Case {
        const char* Name;
        QString Steps;
        const TBatchWalkPolicy& Rules;
        QString Trace;
    };
    const Case cases[] = {
        { "separators called", "Q S Q", plain, "send0 sep1 send2 end" },
        { "separators passed quietly", "Q S Q", quietSeparators, "send0 send2 end" },
        { "unknown answer sends the step", "Q C7 Q", plain, "send0 send1 send2 end" },
        { "unknown answer ends with error", "Q C7 Q", unknownEnds, "send0 error" },
        { "answer 3 to the group's end", "Q C3 Q S Q", plain, "send0 sep3 send4 end" },
        { "answer 3 one step on", "Q C3 Q S Q", groupIsOneStep, "send0 send2 sep3 send4 end" },
        { "answer 2 leaves out one step", "Q C2 Q Q", plain, "send0 send3 end" },
        { "answer 0 ends", "Q C0 Q", plain, "send0 end0" },
        { "repeating step goes out once more per item", "Q S R2", plain, "send0 sep1 send2 send2 send2 end" },
        { "repeating step asks first after a separator", "Q S R2", askAfterSeparator, "send0 sep1 send2 send2 end" },
        { "every control step checked at the start", "C1 C0 Q", plain, "declined" },
        { "only the first step checked at the start", "C1 C0 Q", checkOnce, "end0" },
        { "answer 3 at the start", "C3 Q S Q", plain, "sep2 send3 end" },
        { "answer 3 at the start declines", "C3 Q S Q", noGroupAtStart, "declined" },
    };
    for (const Case& c : cases) {
        BatchWalkerRun run(c.Steps, c.Rules);
        EXPECT_EQ(run.Run(), c.Trace) << c.Name;
    }
}

TEST(BatchWalkerTest, CyclicListStartsOverAndEndsWhenItCannotSend)
{
    TBatchWalkPolicy cyclic;
    cyclic.Cyclic = true;
    cyclic.CallPassedSeparators = false;
    cyclic.PreCheckLoops = false;
    BatchWalkerRun run(QStringLiteral("Q S Q"), cyclic);
    EXPECT_EQ(run.Run(4), "send0 send2 wrap send0 send2 wrap send0");

    // Only control steps that pass the cursor on: the walk gives up after going round twice.
    BatchWalkerRun idle(QStringLiteral("C1 C1"), cyclic);
    idle.Run(0);
    EXPECT_EQ(idle.Trace.filter(QStringLiteral("wrap")).size(), 3);
    EXPECT_EQ(idle.Trace.last(), "error");
}

// An operation ended (or replaced) from inside its own walk is not walked on: nothing more goes out for it.
TEST(BatchWalkerTest, WalkStopsOnceItsOperationNoLongerRuns)
{
    EXPECT_EQ(BatchWalkerRun(QStringLiteral("Q X Q Q"), {}).Run(), QStringLiteral("send0 ended"));
    EXPECT_EQ(BatchWalkerRun(QStringLiteral("X Q"), {}).Run(), QStringLiteral("ended"));

    // The notice of a control step's "on" hands the cursor to another operation: it stays where that put it.
    BatchWalkerRun run(QStringLiteral("Q C1 Q"), {});
    run.TakeOverAtNotice = true;
    EXPECT_EQ(run.Run(), QStringLiteral("send0 taken over"));
    EXPECT_EQ(run.CursorNow(), 0);
}
