#pragma once
// One step of a batch: the functions of the engine that the network calls when its walk reaches the
// step. A step has a query (optionally with an index function that repeats it), or a control function,
// or a separator function; the others stay empty.

#include <cstdint>
#include <functional>
#include <vector>

// What a control function answers.
enum TBatchControlResult : uint8_t {
    bcr_EndBatch = 0, // end the batch
    bcr_Next = 1, // go on with the next step
    bcr_SkipNext = 2, // leave out the next step
    bcr_SkipGroup = 3, // leave out the steps up to and including the next separator
};

// The index function's answer when a repeating step has no further item.
constexpr uint8_t BatchNoMoreIndex = 255;

struct TBatchListItem {
    // Builds the step's request in the engine's outgoing buffer; false when a builder refused to build
    // (the walk does not use the result).
    std::function<bool()> QueryFnc;
    // For a repeating step: advances the engine's index; BatchNoMoreIndex ends the repetition.
    std::function<uint8_t()> IndexFnc;
    // A control step without a request: decides how the walk goes on (TBatchControlResult).
    std::function<uint8_t()> ControlAndAnswerFnc;
    // Marks the end of a group; its result is not used by the walk.
    std::function<uint8_t()> SeparatorCFnc;

    bool IsSeparator() const { return static_cast<bool>(SeparatorCFnc); }
    bool IsControl() const { return static_cast<bool>(ControlAndAnswerFnc); }
    bool IsRepeating() const { return static_cast<bool>(IndexFnc); }
};

using TBatchList = std::vector<TBatchListItem>;
