#pragma once
// The DR600 package's identity: the offline parameter editor offers it (type 3).

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t DR600DeviceTypes[] = { 3, 113 };
inline constexpr std::string_view DR600EditionNames[] = { "PYL-8" };
inline constexpr TModelIdentity DR600Identity { "DR600", DR600DeviceTypes, ModelManufacturers,
    "DevVtlDR600_ParameterList", DR600EditionNames, true };
