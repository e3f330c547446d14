#pragma once
// The bit texts and colours of the status windows, as data: the maker's 16 status and 16 error bits,
// the roll-outs of the HART 7 additional-status frame and the value texts of the HART 5 frame. The texts
// are translated where they are shown (context "StatusBitTables").

#include "devicewindows/rules/DeviceWindowColors.h"

#include <array>
#include <vector>

// 16 bits of one word, bit 0 first.
using TStatusBitTexts = std::array<const char*, 16>;
using TDevErrorStatusColorArrayTypes = std::array<TWinColor, 16>;

extern const TStatusBitTexts VtlGenStatusBitTexts;
extern const TStatusBitTexts VtlGenErrorBitTexts;
extern const TDevErrorStatusColorArrayTypes VtlGenStatusBitColors;
extern const TDevErrorStatusColorArrayTypes VtlGenErrorBitColors;

// One roll-out of the HART 7 frame: its caption, the command 48 byte it shows and the texts of its bits
// (bit 0 first; "-" marks an unused bit; none: the roll-out shows only the byte).
struct TH7StatusRollOutRow {
    const char* Caption;
    int ByteIndex;
    std::vector<const char*> BitTexts;
};
const std::vector<TH7StatusRollOutRow>& H7StatusRollOutRows();

// One value text of the HART 5 frame. Tag: the device-specific status byte number 0..16, or one of the
// named fields below (filled by name).
struct TV5StatusValueRow {
    const char* Caption;
    int Tag;
};
namespace V5StatusTags {
constexpr int OperatingMode1 = -1;
constexpr int OperatingMode2 = -2;
constexpr int AnalogOutputSaturated = -3;
constexpr int AnalogOutputFixed = -10;
} // namespace V5StatusTags
const std::vector<TV5StatusValueRow>& V5StatusValueRows();
