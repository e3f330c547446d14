#pragma once
// The user's copy of the sweep-control values: an editor changes it, and the changed items are written to
// the device one by one (command 203). Each setter stores a changed value and reports the change.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "hart/SweepControlTypes.h"

class TUserSweepControlDataSettings : public TBasePropertyHolderToSubCommandEngine {
public:
    using TBasePropertyHolderToSubCommandEngine::TBasePropertyHolderToSubCommandEngine;

    // Into another user copy: every value and EditModeEnabled, then the target's change.
    void AssignTo(TPersistent* Dest) override;

    // A plain field: the echo windows start sweeps with the analysis off while it is set.
    bool EditModeEnabled = false;

    const TSweepControlValues& Values() const { return FValues; }
    double GetItemValue(TUSwChangedType Item) const;
    // Stores the number (truncated to the item's type) when it changes the item.
    void SetItemValue(TUSwChangedType Item, double Value);

    uint32_t GetFrequencyInHz() const { return FValues.FrequencyInHz; }
    void SetFrequencyInHz(uint32_t Value) { Store(&TSweepControlValues::FrequencyInHz, Value); }
    uint8_t GetAverageNumber() const { return FValues.AverageNumber; }
    void SetAverageNumber(uint8_t Value) { Store(&TSweepControlValues::AverageNumber, Value); }
    double GetLongSweepLengthInMSec() const { return FValues.LongSweepLengthInMSec; }
    void SetLongSweepLengthInMSec(double Value) { Store(&TSweepControlValues::LongSweepLengthInMSec, Value); }
    double GetShortSweepLengthInMSec() const { return FValues.ShortSweepLengthInMSec; }
    void SetShortSweepLengthInMSec(double Value) { Store(&TSweepControlValues::ShortSweepLengthInMSec, Value); }
    uint32_t GetLongWindowPosInSampleCount() const { return FValues.LongWindowPosInSampleCount; }
    void SetLongWindowPosInSampleCount(uint32_t Value)
    {
        Store(&TSweepControlValues::LongWindowPosInSampleCount, Value);
    }
    uint32_t GetShortWindowPosInSampleCount() const { return FValues.ShortWindowPosInSampleCount; }
    void SetShortWindowPosInSampleCount(uint32_t Value)
    {
        Store(&TSweepControlValues::ShortWindowPosInSampleCount, Value);
    }
    double GetEOLongSweepDampingInUSec() const { return FValues.EOLongSweepDampingInUSec; }
    void SetEOLongSweepDampingInUSec(double Value) { Store(&TSweepControlValues::EOLongSweepDampingInUSec, Value); }
    double GetEOShortSweepDampingInUSec() const { return FValues.EOShortSweepDampingInUSec; }
    void SetEOShortSweepDampingInUSec(double Value) { Store(&TSweepControlValues::EOShortSweepDampingInUSec, Value); }
    uint8_t GetLongDrivePulseCount() const { return FValues.LongDrivePulseCount; }
    void SetLongDrivePulseCount(uint8_t Value) { Store(&TSweepControlValues::LongDrivePulseCount, Value); }
    uint8_t GetShortDrivePulseCount() const { return FValues.ShortDrivePulseCount; }
    void SetShortDrivePulseCount(uint8_t Value) { Store(&TSweepControlValues::ShortDrivePulseCount, Value); }
    uint8_t GetLongDeplPulseCount() const { return FValues.LongDeplPulseCount; }
    void SetLongDeplPulseCount(uint8_t Value) { Store(&TSweepControlValues::LongDeplPulseCount, Value); }
    uint8_t GetShortDeplPulseCount() const { return FValues.ShortDeplPulseCount; }
    void SetShortDeplPulseCount(uint8_t Value) { Store(&TSweepControlValues::ShortDeplPulseCount, Value); }
    uint8_t GetLongSweepEnergyInPercent() const { return FValues.LongSweepEnergyInPercent; }
    void SetLongSweepEnergyInPercent(uint8_t Value) { Store(&TSweepControlValues::LongSweepEnergyInPercent, Value); }
    uint8_t GetShortSweepEnergyInPercent() const { return FValues.ShortSweepEnergyInPercent; }
    void SetShortSweepEnergyInPercent(uint8_t Value) { Store(&TSweepControlValues::ShortSweepEnergyInPercent, Value); }
    uint8_t GetLongFixGain() const { return FValues.LongFixGain; }
    void SetLongFixGain(uint8_t Value) { Store(&TSweepControlValues::LongFixGain, Value); }
    uint8_t GetShortFixGain() const { return FValues.ShortFixGain; }
    void SetShortFixGain(uint8_t Value) { Store(&TSweepControlValues::ShortFixGain, Value); }

    // Every value 0; EditModeEnabled stays. Public so that the holder resets its copy with itself.
    void Init() override;

private:
    template <class T> void Store(T TSweepControlValues::*Field, T Value)
    {
        if (FValues.*Field == Value)
            return;
        FValues.*Field = Value;
        Changed();
    }
    TSweepControlValues FValues;
};
