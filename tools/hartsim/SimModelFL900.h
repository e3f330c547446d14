#pragma once
// The FL900 float-type level transmitter of the maker (device type 11 or 133).

#include "models/fl900/FL900Identity.h"

#include <cstdint>

namespace hartsim {

class SimDevice;

// Manufacturer 151, HART 5; commands 128 and 129 in the FLxxx layout (PV, then the temperature in place of
// the level; 128 also the sensor range in percent and the loop current); the service commands 154 (PWM
// calibration record), 181 to 184 at their shortest replies; versions P96 = 2107, P97 = 3185, P98 = 0010.
void ConfigureFL900Device(SimDevice& Device, uint16_t DeviceType = FL900Identity.DeviceTypes.front());

} // namespace hartsim
