#pragma once
// The K700 package's identity: three expanded device types (the upper byte a manufacturer identifier) and an
// edition name for each programming-window variant (K700, KR700).

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t K700DeviceTypes[] = { 0x973C, 0xD374, 0xD375 };
inline constexpr std::string_view K700EditionNames[] = { "PHW-3", "PHW-8" };
inline constexpr TModelIdentity K700Identity { "K700", K700DeviceTypes, ModelManufacturers, "DevVtlK700_ParameterList",
    K700EditionNames, false };
