#pragma once
// The model profiles of a simulated device. A profile is chosen by name in a device file ("model", the model
// code in lower case) and accepts the device types of that model package's identity, as the program's
// factory takes them (DR600: 3 or 113; K700: 38716, 54132 or 54133); the device type then selects the
// model's reply layouts (the DR600 answers command 136 with its echo map). A variant of a profile has a name
// of its own and the model's types: "dr600-logger" and "dj600-logger" are the DR600 and DJ600 with logger
// hardware beside the relay (P98 = 0030).

#include "models/dj600/DJ600Identity.h"
#include "models/dr600/DR600Identity.h"
#include "models/gob900/GOB900Identity.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace hartsim {

class SimDevice;

struct SimModelRow {
    const char* Name;
    QList<uint16_t> DeviceTypes; // the first is the default
};

std::span<const SimModelRow> SimModelRows();
// The profile name whose row holds DeviceType; empty when no row does.
QString SimModelOfDeviceType(uint16_t DeviceType);

// Makes Device the named model (or variant) with DeviceType (the row's first type when none is given). False, with
// Error set and the device unchanged, for an unknown name or a type of another row.
bool ConfigureSimModel(SimDevice& Device, const QString& Name, std::optional<uint16_t> DeviceType, QString& Error);

// The maker's parameters of the primary value at 4 mA and at 20 mA (P10, P11) on every model but the HZ800.
inline constexpr std::pair<int, int> SimMakerCurrentRange { 10, 11 };

// A percentage as the one unsigned byte (0 to 100) of the variable blocks.
uint8_t SimPercentByte(float Percent);

// The DR600 level transmitter of the maker: manufacturer 151, HART 5, a firmware version (P97 = 236) that
// offers simulation, relay hardware (P98 = 0010) and a short echo map.
void ConfigureDR600Device(SimDevice& Device, uint16_t DeviceType = DR600Identity.DeviceTypes.front());
// The DJ600 (the DR600 without simulation): relay hardware and an echo map.
void ConfigureDJ600Device(SimDevice& Device, uint16_t DeviceType = DJ600Identity.DeviceTypes.front());
// The GOB900: command 200 with the maker's serial number, four bytes of command 48 status.
void ConfigureGOB900Device(SimDevice& Device, uint16_t DeviceType = GOB900Identity.DeviceTypes.front());

} // namespace hartsim
