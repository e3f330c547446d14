/*
 * Describes the FL900 model as compile-time constants: its device type numbers, parameter list
 * name and edition name.
 */
#pragma once
// The FL900 package's identity.

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t FL900DeviceTypes[] = { 11, 133 };
inline constexpr std::string_view FL900EditionNames[] = { "PQZ" };
inline constexpr TModelIdentity FL900Identity { "FL900", FL900DeviceTypes, ModelManufacturers,
    "DevVtlFL900_ParameterList", FL900EditionNames, false };
