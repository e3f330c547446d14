/*
 * Moves a cursor through a list of steps until one request is sent or the batch ends, then returns
 * to the caller. Nearly all state sits behind the policy, which the walker holds by reference, so
 * the policy must outlive it. Advance continues after an answer and SkipGroup after a failure;
 * both hand over to Evaluate unless the walk has stopped or a repeating step goes out again. Hooks
 * and step functions can change the cursor, the list or the run, so these are read again after
 * such calls.
 */
#include "hart/TBatchWalker.h"

bool TBatchWalker::Out() const
{
    return *P.Cursor == NoStep || *P.Cursor >= P.Count();
}

void TBatchWalker::Count(TBatchCount Kind, int Steps) const
{
    if (P.CountMove)
        P.CountMove(Kind, Steps);
}

void TBatchWalker::Report(TBatchPoint Point) const
{
    if (P.Report)
        P.Report(Point);
}

uint8_t TBatchWalker::NextStep(uint8_t i) const
{
    // The sum is made in int, and 255 is reserved for NoStep, so 254 is the highest position a
    // cursor can hold.
    const int next = static_cast<int>(i) + 1;
    return i != NoStep && next < P.Count() ? static_cast<uint8_t>(next) : NoStep;
}

uint8_t TBatchWalker::SkipToGroupEnd(uint8_t i) const
{
    const int count = P.Count();
    if (i == NoStep || i + 1 >= count)
        return NoStep;
    // With a separator at 3 and i = 1, step 3 is called and 4 is returned. The count is read again
    // afterwards because the separator function may have changed the list.
    for (int s = i + 1; s < count; ++s) {
        const TBatchListItem step = P.Step(s);
        if (!step.IsSeparator())
            continue;
        step.SeparatorCFnc();
        return s + 1 >= P.Count() ? NoStep : static_cast<uint8_t>(s + 1);
    }
    return static_cast<uint8_t>(i + 1);
}

void TBatchWalker::LandPastEnd(bool Wrap)
{
    // An empty cyclic list also lands on 0, but Out() still holds there, so Evaluate goes to
    // ListEnd.
    if (Wrap && P.Cyclic) {
        *P.Cursor = 0;
        Report(TBatchPoint::Wrapped);
        return;
    }
    *P.Cursor = NoStep;
}

void TBatchWalker::MoveOn(TBatchCount Kind, bool Wrap)
{
    const uint8_t next = NextStep(*P.Cursor);
    if (next != NoStep) {
        *P.Cursor = next;
        Count(Kind);
        return;
    }
    // A wrap reports Wrapped and moves no counter; PastEnd is counted only when the cursor ends on
    // NoStep.
    LandPastEnd(Wrap);
    if (*P.Cursor == NoStep)
        Count(TBatchCount::PastEnd);
}

void TBatchWalker::MoveToGroupEnd(bool Wrap)
{
    const uint8_t from = *P.Cursor;
    const uint8_t to = SkipToGroupEnd(from);
    if (to == NoStep) {
        LandPastEnd(Wrap);
        return;
    }
    *P.Cursor = to;
    Count(TBatchCount::GroupSkip, to - from + 1);
}

void TBatchWalker::SendStep(const TBatchListItem& Step)
{
    // Send is called even when the step has no query or its builder answered false.
    if (Step.QueryFnc)
        Step.QueryFnc();
    P.Send();
}

bool TBatchWalker::PreCheck()
{
    // Moves in here pass Wrap = false, so even a cyclic list can run out and end the loop. An end
    // answer or an unknown one declines the run without calling EndBatch or EndWithError.
    for (;;) {
        if (Out())
            return false;
        const TBatchListItem step = P.Step(*P.Cursor);
        if (!step.IsControl())
            return true;
        switch (step.ControlAndAnswerFnc()) {
        case bcr_Next:
            MoveOn(TBatchCount::Step, false);
            break;
        case bcr_SkipNext:
            MoveOn(TBatchCount::Step, false);
            MoveOn(TBatchCount::Step, false);
            break;
        case bcr_SkipGroup:
            if (!P.PreCheckSkipsGroups)
                return false;
            MoveToGroupEnd(false);
            break;
        default:
            return false;
        }
        // Only the first step was asked: where its move leads is the walk's business.
        if (!P.PreCheckLoops)
            return true;
    }
}

void TBatchWalker::Evaluate(uint8_t Arrival)
{
    // A cyclic list never runs out: a control step that keeps passing the cursor on must not loop forever.
    int left = P.Cyclic ? 2 * P.Count() + 2 : 0;
    // Each round either sends and returns, ends, or moves the cursor and looks again. The cyclic
    // limit is fixed on entry: three steps allow 8 rounds, and the ninth ends with error. A list
    // that isn't cyclic has no such limit, so a ListEnd hook that answers true must really have
    // moved the cursor to a step.
    for (;;) {
        if (!Running())
            return;
        if (P.Cyclic && left-- == 0) {
            P.EndWithError();
            return;
        }
        if (Out()) {
            if (!P.ListEnd())
                return;
            Arrival = 0;
            continue;
        }
        const TBatchListItem step = P.Step(*P.Cursor);
        if (step.IsSeparator()) {
            if (P.CallPassedSeparators)
                step.SeparatorCFnc();
            MoveOn(TBatchCount::SeparatorStep);
            if (!Out())
                Report(TBatchPoint::SeparatorPassed);
            // The arrival is kept for the next round only, where a repeating step compares it with
            // AskIndexOnArrival.
            Arrival = ba_AfterSeparator;
            continue;
        }
        if (step.IsControl()) {
            Arrival = 0;
            switch (step.ControlAndAnswerFnc()) {
            case bcr_EndBatch:
                P.EndBatch();
                return;
            case bcr_Next:
                Report(TBatchPoint::ControlNext);
                // The notice's handlers may have ended the walk or started another on the same cursor.
                if (!Running())
                    return;
                MoveOn(TBatchCount::Step);
                break;
            case bcr_SkipNext:
                MoveOn(TBatchCount::Step);
                // The first move may have wrapped and reported, and a handler of that report can
                // end the walk; a second move would then shift a cursor that is no longer this
                // walk's.
                if (!Running())
                    return;
                MoveOn(TBatchCount::Step);
                break;
            case bcr_SkipGroup:
                if (P.GroupSkipMovesOneStep) {
                    MoveOn(TBatchCount::Step);
                } else {
                    MoveToGroupEnd();
                    Arrival = ba_AfterGroupSkip;
                }
                break;
            default:
                if (P.UnknownControlSends)
                    SendStep(step);
                else
                    P.EndWithError();
                return;
            }
            // Step may only be asked for a position below the count, hence the test of Out()
            // first.
            if (!Out() && P.Step(*P.Cursor).IsControl())
                Report(TBatchPoint::ControlLanding);
            continue;
        }
        if (step.IsRepeating() && (P.AskIndexOnArrival & Arrival) != 0) {
            if (step.IndexFnc() != BatchNoMoreIndex) {
                Count(TBatchCount::RepeatItem);
                SendStep(step);
                return;
            }
            MoveOn(TBatchCount::Step);
            Arrival = ba_AfterLastItem;
            continue;
        }
        SendStep(step);
        return;
    }
}

void TBatchWalker::Advance(bool AskIndex)
{
    // The report comes before the cursor moves, so its handlers still see the answered step.
    Report(TBatchPoint::Advance);
    if (!Running())
        return;
    if (Out()) {
        Evaluate();
        return;
    }
    const TBatchListItem step = P.Step(*P.Cursor);
    // A separator under the cursor is passed by the walk itself.
    if (step.IsSeparator()) {
        Evaluate();
        return;
    }
    if (step.IsRepeating() && AskIndex) {
        if (step.IndexFnc() != BatchNoMoreIndex) {
            Count(TBatchCount::RepeatItem);
            SendStep(step);
            return;
        }
        // The index function has just said there are no more items, so the step is left, and the
        // next one learns this through ba_AfterLastItem.
        MoveOn(TBatchCount::Step);
        Evaluate(ba_AfterLastItem);
        return;
    }
    MoveOn(TBatchCount::Step);
    Evaluate();
}

void TBatchWalker::SkipGroup()
{
    if (!Out())
        MoveToGroupEnd();
    Evaluate();
}
