/*
 * Ties each sweep-control item to its control index and to a pair of functions that read and write
 * its field as a double. The lookups, the conversion for sending and the change-detecting store
 * all go through this one table, which is built on first use and constant afterwards. Item numbers
 * are looked up by position, control indexes by search. The caller owns the value records; nothing
 * here keeps one.
 */
#include "hart/SweepControlTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stores a number in an unsigned integer field, dropping the fraction and limiting it to the
// field's range. For a uint8_t field 12.9 becomes 12, -3 becomes 0 and 300 becomes 255. The limit
// is applied before the cast, since converting a double outside the target's range is undefined in
// C++.
template <class T> void SweepStoreTruncated(T& Field, double Value)
{
    const double top = static_cast<double>(std::numeric_limits<T>::max());
    Field = static_cast<T>(std::clamp(std::trunc(Value), 0.0, top));
}

} // namespace

const std::array<TSweepControlItemRow, SweepControlItemCount>& SweepControlItemRows()
{
    using V = TSweepControlValues;
    using I = TUSwChangedType;
    // The rows must stand in the order of TUSwChangedType, because SweepControlRowByID uses the
    // item number as the position. A short item has the control index of its long counterpart plus
    // 128, such as 4 and 132 for the drive pulse counts. Frequency (3) and average number (7) have
    // no such pair, which leaves 131 and 135 without a row. Lengths and dampings are doubles and
    // are stored as given, fraction included.
    static const std::array<TSweepControlItemRow, SweepControlItemCount> rows { {
        { I::tUSwC_Frequency, 3, [](const V& v) { return double(v.FrequencyInHz); },
            [](V& v, double x) { SweepStoreTruncated(v.FrequencyInHz, x); } },
        { I::tUSC_AverageNumber, 7, [](const V& v) { return double(v.AverageNumber); },
            [](V& v, double x) { SweepStoreTruncated(v.AverageNumber, x); } },
        { I::tUSwC_LongSweepLengthInMSec, 0, [](const V& v) { return v.LongSweepLengthInMSec; },
            [](V& v, double x) { v.LongSweepLengthInMSec = x; } },
        { I::tUSwC_LongWindowPosInSampleCount, 1, [](const V& v) { return double(v.LongWindowPosInSampleCount); },
            [](V& v, double x) { SweepStoreTruncated(v.LongWindowPosInSampleCount, x); } },
        { I::tUSwC_LongEOSweepDampingInUSec, 2, [](const V& v) { return v.EOLongSweepDampingInUSec; },
            [](V& v, double x) { v.EOLongSweepDampingInUSec = x; } },
        { I::tUSwC_LongDrivePulseCount, 4, [](const V& v) { return double(v.LongDrivePulseCount); },
            [](V& v, double x) { SweepStoreTruncated(v.LongDrivePulseCount, x); } },
        { I::tUSwC_LongDeplPulseCount, 5, [](const V& v) { return double(v.LongDeplPulseCount); },
            [](V& v, double x) { SweepStoreTruncated(v.LongDeplPulseCount, x); } },
        { I::tUSwC_LongSweepEnergyInPercent, 6, [](const V& v) { return double(v.LongSweepEnergyInPercent); },
            [](V& v, double x) { SweepStoreTruncated(v.LongSweepEnergyInPercent, x); } },
        { I::tUSwC_LongFixGain, 8, [](const V& v) { return double(v.LongFixGain); },
            [](V& v, double x) { SweepStoreTruncated(v.LongFixGain, x); } },
        { I::tUSwC_ShortSweepLengthInMSec, 128, [](const V& v) { return v.ShortSweepLengthInMSec; },
            [](V& v, double x) { v.ShortSweepLengthInMSec = x; } },
        { I::tUSwC_ShortWindowPosInSampleCount, 129, [](const V& v) { return double(v.ShortWindowPosInSampleCount); },
            [](V& v, double x) { SweepStoreTruncated(v.ShortWindowPosInSampleCount, x); } },
        { I::tUSwC_ShortEOSweepDampingInUSec, 130, [](const V& v) { return v.EOShortSweepDampingInUSec; },
            [](V& v, double x) { v.EOShortSweepDampingInUSec = x; } },
        { I::tUSwC_ShortDrivePulseCount, 132, [](const V& v) { return double(v.ShortDrivePulseCount); },
            [](V& v, double x) { SweepStoreTruncated(v.ShortDrivePulseCount, x); } },
        { I::tUSwC_ShortDeplPulseCount, 133, [](const V& v) { return double(v.ShortDeplPulseCount); },
            [](V& v, double x) { SweepStoreTruncated(v.ShortDeplPulseCount, x); } },
        { I::tUSwC_ShortSweepEnergyInPercent, 134, [](const V& v) { return double(v.ShortSweepEnergyInPercent); },
            [](V& v, double x) { SweepStoreTruncated(v.ShortSweepEnergyInPercent, x); } },
        { I::tUSwC_ShortFixGain, 136, [](const V& v) { return double(v.ShortFixGain); },
            [](V& v, double x) { SweepStoreTruncated(v.ShortFixGain, x); } },
    } };
    return rows;
}

const TSweepControlItemRow* SweepControlRowByID(int aID)
{
    // The mask also makes the number non-negative: -1 becomes 127 and gives null. An item number
    // is not a control index: 130 here becomes 2, the long sweep length, while control index 130
    // is the short damping.
    const int id = aID & 0x7F;
    return id < SweepControlItemCount ? &SweepControlItemRows()[static_cast<size_t>(id)] : nullptr;
}

const TSweepControlItemRow* SweepControlRowByControlIndex(uint8_t aControlIndex)
{
    // Compares all eight bits, so 2 and 130 find different rows.
    for (const TSweepControlItemRow& row : SweepControlItemRows())
        if (row.ControlIndex == aControlIndex)
            return &row;
    return nullptr;
}

uint8_t SweepControlIndexOf(TUSwChangedType Item)
{
    const TSweepControlItemRow* row = SweepControlRowByID(static_cast<int>(Item));
    return row ? row->ControlIndex : SweepControlNoIndex;
}

uint32_t SweepControlValueToSend(const TSweepControlValues& Values, TUSwChangedType Item)
{
    const TSweepControlItemRow* row = SweepControlRowByID(static_cast<int>(Item));
    if (!row)
        return 0;
    // The device takes whole units; a value outside the 32-bit range goes as its nearest end.
    const double value = std::trunc(row->Get(Values));
    // The range is tested before the cast: 2.9 goes as 2, -1.5 as 0 and 5000000000 as 0xFFFFFFFF.
    return value <= 0 ? 0 : value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

double SweepControlItemValue(const TSweepControlValues& Values, TUSwChangedType Item)
{
    const TSweepControlItemRow* row = SweepControlRowByID(static_cast<int>(Item));
    // An unknown item and a stored zero both give 0, so the result alone does not tell them apart.
    return row ? row->Get(Values) : 0.0;
}

bool SweepControlStoreItemValue(TSweepControlValues& Values, TUSwChangedType Item, double Value)
{
    const TSweepControlItemRow* row = SweepControlRowByID(static_cast<int>(Item));
    if (!row)
        return false;
    // The store goes to a copy, so the comparison sees the value after truncation. Storing 12.6
    // over an AverageNumber of 12 leaves the copy equal, returns false and does not touch Values.
    // Each Set writes one field, so comparing whole records is enough to detect a change of this
    // item.
    TSweepControlValues next = Values;
    row->Set(next, Value);
    if (next == Values)
        return false;
    Values = next;
    return true;
}
