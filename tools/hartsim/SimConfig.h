#pragma once
// Loads the devices of a simulated line from a JSON file:
//   { "replyDelayMs": 0,
//     "devices": [ { "pollingAddress": 0, "hartRevision": 7, "manufacturerId": 151,
//                    "deviceType": 38716, "deviceId": "0x123456", "privateLabel": 211,
//                    "requestPreambles": 5, "responsePreambles": 5, "tag": "LT-101",
//                    "descriptor": "TANK 1", "message": "...", "longTag": "...",
//                    "dynamic": [ { "value": 1.5, "unit": 45, "class": 69 } ],
//                    "faults": [ { "kind": "silence", "count": 2 } ] } ] }
// "model" (dr600, dj600, k400, hz800, fl900, gob900 or k700, or a variant such as dr600-logger) makes the device
// that model (SimModels.h; "deviceType" may pick another of the model's codes) before the other keys apply; "maker"
// and "motion" describe the maker's state and the moving values (SimMakerConfig.h). Every key is optional; a
// missing one keeps the device's default. Numbers may be given as JSON numbers or as texts ("0x97", "151").

#include "SimServer.h"

#include <QJsonObject>
#include <QString>

namespace hartsim {

// Applies one device object to a device; false with Error set for a value of the wrong kind.
bool ApplyDeviceConfig(const QJsonObject& Object, SimDevice& Device, QString& Error);
// Parses a fault object ("kind": silence, badChecksum, foreignAddress, shortByteCount,
// responseCode, commError, noise, garbled, cut, stale, late; "count", "command", "value", "keepData", "bytes" as hex,
// "intervalMs", "dataPrefix" as hex: only requests whose data begin with it).
bool ParseFault(const QJsonObject& Object, SimFault& Fault, QString& Error);
// Reads the file and adds its devices to the server; false with Error set when the file cannot be
// read or holds something that is not a device description.
bool LoadConfigFile(const QString& FileName, SimServer& Server, QString& Error);

} // namespace hartsim
