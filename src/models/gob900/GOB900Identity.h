/*
 * Gathers device type codes, manufacturers, parameter list name and edition name in one
 * compile-time record, shared by descriptor and edition window.
 */
#pragma once
// The GOB900 package's identity.

#include "models/common/rules/ModelIdentity.h"

inline constexpr uint16_t GOB900DeviceTypes[] = { 32, 134 };
inline constexpr std::string_view GOB900EditionNames[] = { "PQT" };
inline constexpr TModelIdentity GOB900Identity { "GOB900", GOB900DeviceTypes, ModelManufacturers,
    "DevVtlGOB900_ParameterList", GOB900EditionNames, false };
