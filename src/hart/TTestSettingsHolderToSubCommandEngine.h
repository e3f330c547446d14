/*
 * Keeps the test values together in one plain struct and reaches each through a macro-made getter
 * and setter. A getter reads the struct directly, while a setter hands the base template's Store a
 * pointer to the member along with the new value.
 */
#pragma once
// Values of the device tests: FSK test, forced and read-back loop current, test current (sub-commands 51
// to 53 and 56).

#include "hart/TSubCommandFieldsHolder.h"

struct TTestSettingsFields {
    uint8_t FFSKFreqSelect = 0;
    // The one field that does not start at zero: a fresh struct holds a delay of 10.
    uint16_t FFSKDelayTimeInSec = 10;
    float FForcedLoopCurrentValue = 0;
    float FReadCurrentValue = 0;
    uint8_t FReadCurrentValueAccepted = 0;
    float FTestCurrentValue = 0;
};

// Field must be a member of TTestSettingsFields, as the setter takes its address there. For
// example (float, TestCurrentValue, FTestCurrentValue) yields GetTestCurrentValue and
// SetTestCurrentValue.
#define LEVRA_SUBCMD_PROPERTY(Type, Name, Field)                                                                       \
    Type Get##Name() const                                                                                             \
    {                                                                                                                  \
        return FFields.Field;                                                                                          \
    }                                                                                                                  \
    void Set##Name(Type Value)                                                                                         \
    {                                                                                                                  \
        Store(&TTestSettingsFields::Field, Value);                                                                     \
    }

// The class passes itself to its base template, so the base knows the concrete type at compile
// time.
class TTestSettingsHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TTestSettingsHolderToSubCommandEngine, TTestSettingsFields> {
public:
    using TSubCommandFieldsHolder::TSubCommandFieldsHolder;

    LEVRA_SUBCMD_PROPERTY(uint8_t, FSKFrequencySelect, FFSKFreqSelect)
    LEVRA_SUBCMD_PROPERTY(uint16_t, FSKDelayTimeInSec, FFSKDelayTimeInSec)
    LEVRA_SUBCMD_PROPERTY(float, ForcedLoopCurrentValue, FForcedLoopCurrentValue)
    LEVRA_SUBCMD_PROPERTY(float, ReadCurrentValue, FReadCurrentValue)
    LEVRA_SUBCMD_PROPERTY(uint8_t, ReadCurrentValueAcceptedByte, FReadCurrentValueAccepted)
    LEVRA_SUBCMD_PROPERTY(float, TestCurrentValue, FTestCurrentValue)
};

#undef LEVRA_SUBCMD_PROPERTY
