#pragma once
// The K400 package's identity: the offline parameter editor offers it (type 12).

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t K400DeviceTypes[] = { 12, 112 };
inline constexpr std::string_view K400EditionNames[] = { "PHX" };
inline constexpr TModelIdentity K400Identity { "K400", K400DeviceTypes, ModelManufacturers, "DevVtlK400_ParameterList",
    K400EditionNames, true };
