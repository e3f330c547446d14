#pragma once
// The K400 radar level transmitter profile of a simulated device: manufacturer 151, HART 5, device type 12
// (or 112). It answers the K400's layouts: command 141 built from the device's state (45 data bytes),
// command 128 with the sensor temperature and sensor percent of range, command 129 with the temperature,
// and its echo map record by record with command 136. Writing P49 = 1 (save) or 2 (clear) makes the
// device store or drop its background echo image, which it reports in status bit 15 after a set number of
// command 141 replies, or never when told so.

#include "models/k400/K400Identity.h"

#include <cstdint>
#include <memory>

namespace hartsim {

class SimDevice;

struct SimK400 {
    // Command 141 beyond PV (the first dynamic variable), the loop current and the error and status words.
    uint16_t WarningBits = 0;
    uint8_t BaseUnit = 45;
    float BaseValue = 2.5f;
    uint8_t LevelUnit = 45;
    float Level = 3.25f;
    float Distance = 14.75f;
    uint8_t TotaliserUnit = 43;
    float TOT1 = 12.5f;
    float TOT2 = 3.0f;
    uint8_t TemperatureUnit = 32;
    float Temperature = 23.5f;
    uint8_t SensorPercentExt = 40;
    uint8_t OutputPercentExt = 50;
    // Command 128.
    float SensorPercent = 40.0f;

    // The background echo image: the command 141 replies after the P49 write that still show the old
    // state (the next one shows the new state), and a switch that keeps the device from ever confirming.
    int BkgImageRepliesBeforeConfirm = 2;
    bool BkgImageNeverConfirms = false;
    // The P49 command waiting to take effect (0: none) and the replies it still waits.
    uint8_t PendingBkgImageCommand = 0;
    int PendingBkgImageReplies = 0;
};

// Makes Device a K400 of DeviceType (12 or 112); the returned state stays shared with the device's
// command handlers.
std::shared_ptr<SimK400> ConfigureK400Device(SimDevice& Device, uint16_t DeviceType = K400Identity.DeviceTypes.front());

} // namespace hartsim
