#pragma once
// The maker's state and the moving values of a simulated device from its JSON description, so that tests
// and "./run --sim" describe a device the same way. Keys of a device object:
//   "maker": { "params": [ { "number": 4, "value": 5.5, "attribute": 2, "unit": 45 } ],
//              "errorWord": "0x0001", "statusWord": 1, "password": "0x1234", "userLock": true,
//              "levelPercent": 37.5,
//              "totalizerUnit": 43, "tot1": 12.5, "tot2": 3,
//              "echoList": [ { "distance": 2.4, "amplitude": -12 } ], "echoUnit": 45, "echoSelectedPeak": 1,
//              "echoMap": [ { "distance": 2.4, "amplitude": -12 } ],
//              "echoSamples": [ [ 100, 220, 4095 ], [], [], [] ] }
//   "motion": { "kind": "ramp" or "sine", "min": 1.0, "max": 4.0, "periodS": 120 }
// A parameter's value also becomes its default (what command 135 and the factory reset load). The
// descriptor is an identity key ("descriptor").

#include <QJsonObject>
#include <QString>

namespace hartsim {

class SimDevice;

// Applies "maker" and "motion" of a device object; false with Error set (and the device as far as it got)
// for a value of the wrong kind or out of range.
bool ApplyMakerConfig(const QJsonObject& Object, SimDevice& Device, QString& Error);

} // namespace hartsim
