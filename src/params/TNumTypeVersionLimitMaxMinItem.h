#pragma once
// A version limit with a highest and a lowest version (unsigned 32-bit; an exact-version limit keeps
// its version in both).

#include "params/TBaseVersionLimitMaxMinEqItem.h"

class TNumTypeVersionLimitMaxMinItem : public TBaseVersionLimitMaxMinEqItem {
public:
    // The version check: true when the limit is not switched on; else the exact version, or the tested
    // bounds. Records the answer as the last check result.
    virtual bool IsValueInLimit(uint32_t aValue);
    bool IsValueInLimitUseable(uint32_t aValue) { return IsValueInLimit(aValue) && GetUseable(); }
    bool IsValueInLimitEditable(uint32_t aValue) { return IsValueInLimit(aValue) && GetEditable(); }

    uint32_t GetMaxValue() const { return FMaxValue; }
    // In an exact-version limit each bound write sets both. Always true.
    bool SetMaxValue(uint32_t aValue);
    uint32_t GetMinValue() const { return FMinValue; }
    bool SetMinValue(uint32_t aValue);

    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;

private:
    uint32_t FMaxValue = 0;
    uint32_t FMinValue = 0;
};
