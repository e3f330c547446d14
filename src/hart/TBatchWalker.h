#pragma once
// The one walk over a batch list that every network operation uses: single-device batches, detection, the
// identification of all devices, a caller's multi-device batch, polling and recording. The walk goes from
// the step under the cursor to the next request: control steps decide how the cursor moves (0 end, 1 on,
// 2 leave out the next step, 3 leave out the steps up to and including the next separator), separators
// are passed, a repeating step goes out once per item of its index function, any other step builds its
// request and is sent.
//
// The operations differ only in a few rules and in what they do at the walk's events; a
// TBatchWalkPolicy states both. A policy is made for one walk: its hooks may capture what the operation
// had when the walk began (its run stamp, a cursor of its own).
//
// Step functions are called on a copy of the step: a step may change its own list.

#include "hart/TBatchListItem.h"

#include <cstdint>
#include <functional>

// How the walk reached the step under the cursor; a repeating step reached this way asks its index
// function before its first request when the policy says so (TBatchWalkPolicy::AskIndexOnArrival).
enum TBatchArrival : uint8_t {
    ba_AfterSeparator = 1,
    ba_AfterGroupSkip = 2,
    ba_AfterLastItem = 4, // the repeating step before it had no further item
};

// What a move passed, told to the policy's CountMove hook (which counters it moves is the operation's rule).
enum class TBatchCount : uint8_t {
    Step, // the cursor moved one step within the list
    SeparatorStep, // ... past a separator
    PastEnd, // a move ran past the last step
    GroupSkip, // a skip to the group's end, by the steps it passed (its argument)
    RepeatItem, // a repeating step goes out again for its next item
};

// The points at which an operation may report its progress (Report hook).
enum class TBatchPoint : uint8_t {
    Advance, // a step was answered; the walk goes on from it
    ControlNext, // a control step answered "on", before the cursor moves
    ControlLanding, // a control step's move has reached another control step
    SeparatorPassed, // the cursor has moved past a separator
    Wrapped, // a cyclic list started over
};

struct TBatchWalkPolicy {
    // ---- What is walked ----
    // The steps of the list under the cursor, and a copy of step i (i below the count).
    std::function<int()> Count;
    std::function<TBatchListItem(int)> Step;
    // The cursor; 255 (NoStep) when it has run past the last step.
    uint8_t* Cursor = nullptr;

    // ---- The rules in which the operations differ ----
    // A separator the walk merely passes is called (a skip to a group's end always calls the separator it
    // ends at).
    bool CallPassedSeparators = true;
    // A control answer outside 0 to 3 sends the control step's own request; otherwise it ends the batch
    // with error (EndWithError).
    bool UnknownControlSends = true;
    // Answer 3 moves one step on instead of to the group's end.
    bool GroupSkipMovesOneStep = false;
    // The list starts over after its last step (Report Wrapped); a walk that goes round twice without a
    // request ends with error.
    bool Cyclic = false;
    // The arrivals (TBatchArrival bits) after which a repeating step asks its index function before its
    // first request; otherwise it goes out with the item it stands on.
    uint8_t AskIndexOnArrival = 0;
    // The checks of the first step before a run: loop over successive control steps (else only the first
    // one is asked and a move past the end is left to the walk), and whether answer 3 may skip a group
    // there (else it declines the run).
    bool PreCheckLoops = true;
    bool PreCheckSkipsGroups = true;

    // ---- What the operation does at the walk's events ----
    // False once the operation has ended or another one has taken the line: the walk stops.
    std::function<bool()> Running;
    // Moves its counters; empty: nothing is counted.
    std::function<void(TBatchCount Kind, int Steps)> CountMove;
    // Reports progress; empty: nothing is reported.
    std::function<void(TBatchPoint Point)> Report;
    // The cursor ran past the list's last step (or the list is empty): true when the hook has put the
    // cursor on another list and the walk goes on there; false when the hook has ended the batch or the
    // operation's turn.
    std::function<bool()> ListEnd;
    // A control step answered 0.
    std::function<void()> EndBatch;
    // A control answer the operation does not act on, or a cyclic list without a request.
    std::function<void()> EndWithError;
    // The step under the cursor has built its request: send it.
    std::function<void()> Send;
};

class TBatchWalker {
public:
    static constexpr uint8_t NoStep = 255;

    explicit TBatchWalker(TBatchWalkPolicy& Policy)
        : P(Policy)
    {
    }

    // The checks of the first step: the control steps at the cursor move it or decline the run. True when
    // the run may start (the cursor stands on the step to evaluate).
    bool PreCheck();
    // From the step under the cursor to the next request, or to the batch's (or the turn's) end.
    void Evaluate(uint8_t Arrival = 0);
    // The step under the cursor was answered: a repeating step with a further item goes out again (when
    // AskIndex), any other step is left and the walk goes on from the next one.
    void Advance(bool AskIndex = true);
    // After a failed step: the rest of its group is left out, then the walk goes on.
    void SkipGroup();

    // The step after i, NoStep after the last one; the first separator after i is called and the step
    // after it given (NoStep when it is the last one), i + 1 when no separator follows.
    uint8_t NextStep(uint8_t i) const;
    uint8_t SkipToGroupEnd(uint8_t i) const;

private:
    bool Out() const;
    bool Running() const { return !P.Running || P.Running(); }
    void Count(TBatchCount Kind, int Steps = 1) const;
    void Report(TBatchPoint Point) const;
    // One step on, wrapping in a cyclic list when Wrap; Kind says what the move passed.
    void MoveOn(TBatchCount Kind, bool Wrap = true);
    void MoveToGroupEnd(bool Wrap = true);
    void LandPastEnd(bool Wrap);
    bool AsksIndexOnArrival(uint8_t Arrival) const { return (P.AskIndexOnArrival & Arrival) != 0; }
    void SendStep(const TBatchListItem& Step);

    TBatchWalkPolicy& P;
};
