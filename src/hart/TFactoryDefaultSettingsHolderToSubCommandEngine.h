/*
 * Keeps three floating-point settings and four one-byte unit codes in a plain structure held by
 * the base template. The macro generates a getter that reads the structure directly and a setter
 * that hands the base's Store a pointer to the member, so writes share one path.
 */
#pragma once
// The factory defaults of the primary variable (damping, range) and the unit codes of the four dynamic
// variables (sub-commands 27 to 40).

#include "hart/TSubCommandFieldsHolder.h"

// The member names are part of the accessor macro's contract: each is the property name with F in
// front.
struct TFactoryDefaultSettingsFields {
    float FPVDampingValue = 0;
    float FPVUpperRangeValue = 0;
    float FPVLowerRangeValue = 0;
    uint8_t FPVUnitCode = 0;
    uint8_t FSVUnitCode = 0;
    uint8_t FTVUnitCode = 0;
    uint8_t FQVUnitCode = 0;
};

// PVUnitCode, for example, expands to GetPVUnitCode, which returns FFields.FPVUnitCode, and
// SetPVUnitCode, which passes &TFactoryDefaultSettingsFields::FPVUnitCode to Store. Type must be
// the member's own type.
#define LEVRA_SUBCMD_PROPERTY(Type, Name)                                                                              \
    Type Get##Name() const                                                                                             \
    {                                                                                                                  \
        return FFields.F##Name;                                                                                        \
    }                                                                                                                  \
    void Set##Name(Type Value)                                                                                         \
    {                                                                                                                  \
        Store(&TFactoryDefaultSettingsFields::F##Name, Value);                                                         \
    }

class TFactoryDefaultSettingsHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TFactoryDefaultSettingsHolderToSubCommandEngine, TFactoryDefaultSettingsFields> {
public:
    using TSubCommandFieldsHolder::TSubCommandFieldsHolder;

    // Adding a setting takes two steps: the F-prefixed member in the structure and a line here.
    LEVRA_SUBCMD_PROPERTY(float, PVDampingValue)
    LEVRA_SUBCMD_PROPERTY(float, PVUpperRangeValue)
    LEVRA_SUBCMD_PROPERTY(float, PVLowerRangeValue)
    LEVRA_SUBCMD_PROPERTY(uint8_t, PVUnitCode)
    LEVRA_SUBCMD_PROPERTY(uint8_t, SVUnitCode)
    LEVRA_SUBCMD_PROPERTY(uint8_t, TVUnitCode)
    LEVRA_SUBCMD_PROPERTY(uint8_t, QVUnitCode)
};

#undef LEVRA_SUBCMD_PROPERTY
