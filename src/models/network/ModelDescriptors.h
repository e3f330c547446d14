#pragma once
// Every model package built into the program. The list is written by the build from the package folders
// (src/models/<model>, each with a <MODEL>Descriptor), so a new package is found without an edit here.

#include "models/common/rules/ModelDescriptor.h"

#include <span>

// In the order of the package folders' names.
std::span<const TModelDescriptor* const> ModelDescriptors();
// The descriptor whose model takes that manufacturer and device type; null when none does.
const TModelDescriptor* ModelDescriptorOf(uint16_t Manufacturer, uint16_t DeviceType);
// The descriptor of a model code ("DR600"); null when no package has it.
const TModelDescriptor* ModelDescriptorNamed(const QString& Model);
