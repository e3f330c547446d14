#pragma once
// The DJ600 package's identity: the offline parameter editor offers it (type 4).

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t DJ600DeviceTypes[] = { 4, 114 };
inline constexpr std::string_view DJ600EditionNames[] = { "PYL-3" };
inline constexpr TModelIdentity DJ600Identity { "DJ600", DJ600DeviceTypes, ModelManufacturers,
    "DevVtlDJ600_ParameterList", DJ600EditionNames, true };
