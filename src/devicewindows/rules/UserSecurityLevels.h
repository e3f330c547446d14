#pragma once
// The user security levels a device object and its windows agree on (one byte). A device starts at the
// normal user's level; unlocking in a programming window raises it.

#include <cstdint>

namespace UserSecurityLevels {
constexpr uint8_t NormalUser = 17;
constexpr uint8_t SuperUser = 51;
constexpr uint8_t CalibrationUser = 119;
constexpr uint8_t ServiceUser = 127;
} // namespace UserSecurityLevels
