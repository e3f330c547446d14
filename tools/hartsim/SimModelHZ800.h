#pragma once
// The HZ800 pressure transmitter profile of a simulated device: manufacturer 151, HART 5, device type 30
// (or 115). It answers command 128 in the HZ800's layout (pressure, sensor temperature, loop current), command
// 48 with its four status bytes, and command 200 with the sub-commands; P97 (firmware 1.98 to 2.14) and the
// sensor range P20 to P23 can be set from a device file.

#include "models/hz800/HZ800Identity.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace hartsim {

class SimDevice;

// The measured values the HZ800's command 128 reply carries.
struct SimHZ800Values {
    uint8_t PressureUnit = 8; // mbar
    float Pressure = 250.0f;
    uint8_t TemperatureUnit = 32; // degC
    float Temperature = 21.5f;
};

// Makes Device an HZ800 with firmware 2.14, sensor range 0 to 1000 mbar (minimum spans 0.1 and 0.2 of
// full scale), unit mbar, pressure mode.
void ConfigureHZ800Device(SimDevice& Device, uint16_t DeviceType = HZ800Identity.DeviceTypes.front());

// Reads a device file's "hz800" object: "P97" (1.98 to 2.14), "P20" to "P23" (numbers) and "assignmentUnits"
// (false: P00 and P01 are reported without a unit). True when the key is absent or every value was taken;
// false, with Error set, otherwise.
bool ApplyHZ800Config(const QJsonObject& Object, SimDevice& Device, QString& Error);

} // namespace hartsim
