#pragma once
// What names a model package outside its own code: its model code, the device types the network's factory
// makes its device object for, its parameter list and its edition names. Each package writes its identity
// once, as constant data in a header of its own (DR600Identity.h); the program's descriptors and hartsim's
// model profiles read the device types there. Plain data without Qt, so that hartsim can read it without
// linking the program.

#include "params/ManufacturerIDs.h"

#include <cstdint>
#include <span>
#include <string_view>

// Every model is taken alike from the maker and from the edition firm.
inline constexpr uint16_t ModelManufacturers[] = { MakerManufacturerID, EditionManufacturerID };

struct TModelIdentity {
    // The maker's model code ("DR600"): the device object is "Vtl" + code + "_Device", hartsim's profile is
    // the code in lower case.
    std::string_view Model;
    // The device types the network's factory takes; the first is the type the package's device object gives
    // its engine until the device identifies itself (no engine names a type of its own).
    std::span<const uint16_t> DeviceTypes;
    std::span<const uint16_t> Manufacturers;
    // The parameter-list resource of the device object ("DevVtlDR600_ParameterList").
    std::string_view ParameterListResource;
    // The edition model name of each programming-window variant (one for most models; the K700 has the
    // K700 and the KR700 window).
    std::span<const std::string_view> EditionNames;
    // The offline parameter editor offers the model's plain device object under its first device type.
    bool OfflineEditor;
};
