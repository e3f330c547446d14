#pragma once
// The sixteen sweep-control values a user may edit, the control index command 203 writes each under, and
// the record both the device copy and the user copy of them keep.

#include "platform/Events.h"

#include <array>
#include <cstdint>

enum class TUSwChangedType : uint8_t {
    tUSwC_Frequency,
    tUSC_AverageNumber,
    tUSwC_LongSweepLengthInMSec,
    tUSwC_LongWindowPosInSampleCount,
    tUSwC_LongEOSweepDampingInUSec,
    tUSwC_LongDrivePulseCount,
    tUSwC_LongDeplPulseCount,
    tUSwC_LongSweepEnergyInPercent,
    tUSwC_LongFixGain,
    tUSwC_ShortSweepLengthInMSec,
    tUSwC_ShortWindowPosInSampleCount,
    tUSwC_ShortEOSweepDampingInUSec,
    tUSwC_ShortDrivePulseCount,
    tUSwC_ShortDeplPulseCount,
    tUSwC_ShortSweepEnergyInPercent,
    tUSwC_ShortFixGain,
};
using TUSwChangedTypes = TSet<TUSwChangedType>;
constexpr int SweepControlItemCount = 16;
// The control index of "no item".
constexpr uint8_t SweepControlNoIndex = 255;

// The editable values, as both copies keep them.
struct TSweepControlValues {
    uint32_t FrequencyInHz = 0;
    uint8_t AverageNumber = 0;
    double LongSweepLengthInMSec = 0;
    uint32_t LongWindowPosInSampleCount = 0;
    double EOLongSweepDampingInUSec = 0;
    uint8_t LongDrivePulseCount = 0;
    uint8_t LongDeplPulseCount = 0;
    uint8_t LongSweepEnergyInPercent = 0;
    uint8_t LongFixGain = 0;
    double ShortSweepLengthInMSec = 0;
    uint32_t ShortWindowPosInSampleCount = 0;
    double EOShortSweepDampingInUSec = 0;
    uint8_t ShortDrivePulseCount = 0;
    uint8_t ShortDeplPulseCount = 0;
    uint8_t ShortSweepEnergyInPercent = 0;
    uint8_t ShortFixGain = 0;
    bool operator==(const TSweepControlValues&) const = default;
};

// One editable item: its control index in command 203, its value as a number and the store of a number
// into it (truncated to the item's type).
struct TSweepControlItemRow {
    TUSwChangedType Item;
    uint8_t ControlIndex;
    double (*Get)(const TSweepControlValues& Values);
    void (*Set)(TSweepControlValues& Values, double Value);
};

const std::array<TSweepControlItemRow, SweepControlItemCount>& SweepControlItemRows();
// The row of an item number 0 to 15 (the low seven bits of aID), or null.
const TSweepControlItemRow* SweepControlRowByID(int aID);
// The row that writes under aControlIndex, or null (131, 135 and any index outside the table).
const TSweepControlItemRow* SweepControlRowByControlIndex(uint8_t aControlIndex);
// The control index of an item; SweepControlNoIndex for none.
uint8_t SweepControlIndexOf(TUSwChangedType Item);
// The item's value as a number (0 for an item outside the table).
double SweepControlItemValue(const TSweepControlValues& Values, TUSwChangedType Item);
// Stores the number (truncated to the item's type); true when that changed the item.
bool SweepControlStoreItemValue(TSweepControlValues& Values, TUSwChangedType Item, double Value);
// The 32-bit value command 203 sends for an item (whole part of a length or damping).
uint32_t SweepControlValueToSend(const TSweepControlValues& Values, TUSwChangedType Item);
