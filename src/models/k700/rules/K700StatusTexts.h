#pragma once
// The K700 status window's texts and colours: the 16 error and 16 status bits of the maker's
// error-and-status word, and the names of the device-specific bytes 0 to 5 of the HART 7 additional
// status (command 48). Texts are translated where they are shown (context "K700StatusTexts").

#include "devicewindows/rules/StatusBitTables.h"

#include <array>
#include <vector>

extern const TStatusBitTexts K700ErrorBitTexts;
extern const TStatusBitTexts K700StatusBitTexts;
// Red for the faults (bits 0 to 6, 13 and 15), yellow for the warnings (7 to 12 and 14).
extern const TDevErrorStatusColorArrayTypes K700ErrorBitColors;
// Every status bit lime.
extern const TDevErrorStatusColorArrayTypes K700StatusBitColors;

struct TK700AStatusByteTexts {
    int ByteIndex;
    std::vector<const char*> BitTexts; // bit 0 first; empty: the byte has no named bits
};
// Device-specific bytes 0 to 5, in order.
const std::array<TK700AStatusByteTexts, 6>& K700AdditionalStatusByteTexts();
