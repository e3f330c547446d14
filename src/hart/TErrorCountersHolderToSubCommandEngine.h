/*
 * Keeps the 21 counters as one array of 16-bit values, indexed by an enumeration whose order is
 * the order of the array. Named accessors generated by a macro go through GetCounter and
 * SetCounter, so the comparison and the change notification stand in one place. The values live in
 * the FFields structure of the base template, which receives this class and its field structure as
 * parameters.
 */
#pragma once
// The device's 21 communication error counters (sub-command 4), in the order the reply carries them.

#include "hart/TSubCommandFieldsHolder.h"

#include <array>

// The position of a name is its index in the array: F0ErrorCounter is 0, F0toUserCounter 12 and
// ErrorCntSaveU_PA 20. Inserting or moving a name shifts the counters behind it, and a longer list
// needs a larger TErrorCountersFields::Count.
enum class TErrorCounterIndex {
    F0ErrorCounter,
    F1ErrorCounter,
    U0ErrorCounter,
    U1ErrorCounter,
    F0toF1Counter,
    F1toF0Counter,
    U0toU1Counter,
    U1toU0Counter,
    F0_F1_FailCounter,
    U0_U1_FailCounter,
    F0_F1_NotEqCounter,
    U0_U1_NotEqCounter,
    F0toUserCounter,
    ErrorCntPrevCmdPA_6,
    ErrorCntPrevCmdPA_6_InTime,
    ErrorCntPrevCmdNoPA_6,
    ErrorCntPrevCmdPA_130,
    ErrorCntPrevCmdPA_130_In_Time,
    ErrorCntPrevCmdNoPA_130,
    HART_PA_always_0,
    ErrorCntSaveU_PA,
};

// The empty braces start the counters at zero, and the defaulted comparison goes through the array
// element by element.
struct TErrorCountersFields {
    static constexpr int Count = 21;
    std::array<uint16_t, Count> FCounters {};
    bool operator==(const TErrorCountersFields&) const = default;
};

// Name is used twice, pasted into the method names and as the enumerator, so it must match a
// TErrorCounterIndex entry exactly or the expansion does not compile.
#define LEVRA_SUBCMD_COUNTER(Name)                                                                                     \
    uint16_t Get##Name() const                                                                                         \
    {                                                                                                                  \
        return GetCounter(TErrorCounterIndex::Name);                                                                   \
    }                                                                                                                  \
    void Set##Name(uint16_t Value)                                                                                     \
    {                                                                                                                  \
        SetCounter(TErrorCounterIndex::Name, Value);                                                                   \
    }

class TErrorCountersHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TErrorCountersHolderToSubCommandEngine, TErrorCountersFields> {
public:
    // The counters a short reply carries (the first thirteen) and all of them.
    static constexpr int ShortReplyCounters = 13;
    // Taken from the array size, so the two cannot drift apart; the short count of 13 covers
    // indexes 0 to 12, ending with F0toUserCounter.
    static constexpr int AllCounters = TErrorCountersFields::Count;

    using TSubCommandFieldsHolder::TSubCommandFieldsHolder;

    // The checked at() throws std::out_of_range when a number outside 0 to 20 has been cast to the
    // enumeration.
    uint16_t GetCounter(TErrorCounterIndex Index) const { return FFields.FCounters.at(static_cast<size_t>(Index)); }
    void SetCounter(TErrorCounterIndex Index, uint16_t Value)
    {
        // A reference, so that the comparison and the assignment work on the stored element and
        // not on a copy.
        uint16_t& counter = FFields.FCounters.at(static_cast<size_t>(Index));
        if (counter == Value)
            return;
        // The new value is stored before Changed() runs, so whatever reacts to the change reads
        // the new counter.
        counter = Value;
        Changed();
    }

    LEVRA_SUBCMD_COUNTER(F0ErrorCounter)
    LEVRA_SUBCMD_COUNTER(F1ErrorCounter)
    LEVRA_SUBCMD_COUNTER(U0ErrorCounter)
    LEVRA_SUBCMD_COUNTER(U1ErrorCounter)
    LEVRA_SUBCMD_COUNTER(F0toF1Counter)
    LEVRA_SUBCMD_COUNTER(F1toF0Counter)
    LEVRA_SUBCMD_COUNTER(U0toU1Counter)
    LEVRA_SUBCMD_COUNTER(U1toU0Counter)
    LEVRA_SUBCMD_COUNTER(F0_F1_FailCounter)
    LEVRA_SUBCMD_COUNTER(U0_U1_FailCounter)
    LEVRA_SUBCMD_COUNTER(F0_F1_NotEqCounter)
    LEVRA_SUBCMD_COUNTER(U0_U1_NotEqCounter)
    LEVRA_SUBCMD_COUNTER(F0toUserCounter)
    LEVRA_SUBCMD_COUNTER(ErrorCntPrevCmdPA_6)
    LEVRA_SUBCMD_COUNTER(ErrorCntPrevCmdPA_6_InTime)
    LEVRA_SUBCMD_COUNTER(ErrorCntPrevCmdNoPA_6)
    LEVRA_SUBCMD_COUNTER(ErrorCntPrevCmdPA_130)
    LEVRA_SUBCMD_COUNTER(ErrorCntPrevCmdPA_130_In_Time)
    LEVRA_SUBCMD_COUNTER(ErrorCntPrevCmdNoPA_130)
    LEVRA_SUBCMD_COUNTER(HART_PA_always_0)
    LEVRA_SUBCMD_COUNTER(ErrorCntSaveU_PA)
};

#undef LEVRA_SUBCMD_COUNTER
