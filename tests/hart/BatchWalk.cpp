/*
 * Walks an engine's batch list step by step, recording each request's command, name and result,
 * and offers an exchange that answers from a simulated device in memory. Control steps move the
 * index through NextAfterControl; other steps are built, exchanged and, if repeating, sent again.
 * A failed exchange does not end the walk.
 */
#include "BatchWalk.h"

namespace {

size_t NextAfterControl(const TBatchList& List, size_t I, uint8_t Decision)
{
    if (Decision == bcr_Next)
        return I + 1;
    if (Decision == bcr_SkipNext)
        return I + 2;
    for (size_t s = I + 1; s < List.size(); ++s) {
        if (List[s].IsSeparator()) {
            List[s].SeparatorCFnc();
            return s + 1;
        }
    }
    // No separator follows: only the control step itself is passed.
    return I + 1;
}

} // namespace

TBatchWalk WalkBatch(THART_Generic& Engine, const TBatchExchange& Exchange)
{
    TBatchWalk walk;
    const TBatchList& list = Engine.BatchList();
    size_t i = 0;
    while (i < list.size()) {
        const TBatchListItem step = list[i];
        if (step.IsSeparator()) {
            step.SeparatorCFnc();
            ++i;
            continue;
        }
        if (step.IsControl()) {
            const uint8_t decision = step.ControlAndAnswerFnc();
            if (decision == bcr_EndBatch)
                break;
            // A larger answer falls through, and the step is sent like any request.
            if (decision <= bcr_SkipGroup) {
                i = NextAfterControl(list, i, decision);
                continue;
            }
        }
        step.QueryFnc();
        walk.Sent << Engine.CmdTransmitted();
        walk.Names << Engine.GetLastTransmittedCommandNameStr();
        walk.Results << Exchange(Engine);
        // The index function is asked only after a good reply, as asking may itself move on to the
        // next item.
        if (walk.Results.last() == TComError::cerr_OK && step.IsRepeating() && step.IndexFnc() != BatchNoMoreIndex)
            continue;
        ++i;
    }
    return walk;
}

TComError ExchangeWithSimDevice(hartsim::SimDevice& Device, THART_Generic& Engine)
{
    hartsim::SimRequestReader reader;
    reader.Feed(Engine.GetOutgoingFrame());
    const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
    if (!request || !Device.AnswersTo(*request))
        return TComError::cerr_TIMEDOUT;
    QString note;
    const QByteArray reply = Device.Answer(*request, note);
    return reply.isEmpty() ? TComError::cerr_TIMEDOUT : Engine.Process(reply);
}
