#pragma once
// The HZ800 package's identity: the offline parameter editor offers it (type 30).

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t HZ800DeviceTypes[] = { 30, 115 };
inline constexpr std::string_view HZ800EditionNames[] = { "PWR" };
inline constexpr TModelIdentity HZ800Identity { "HZ800", HZ800DeviceTypes, ModelManufacturers,
    "DevVtlHZ800_ParameterList", HZ800EditionNames, true };
