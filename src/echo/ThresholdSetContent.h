#pragma once
// What of a user threshold set reaches the device, in the device's precision: its distances, widths and
// gain multipliers are single floats there. Two sets of the same content are the same to the device and to
// the user, so a set loaded from a file saved from it (its values went through text) is no change.

#include <QList>

class TTHSettingsType;

// A value as the device holds it: equal as single floats, a NaN equal to a NaN.
bool SameThresholdDeviceValue(double A, double B);

// The set's switch, gain multipliers and automatic mask values, then each point of the main and the mask
// settings in order: its ID, AD values, distance, width and switches.
QList<double> ThresholdSetContent(const TTHSettingsType& Set);
bool SameThresholdSetContent(const QList<double>& A, const QList<double>& B);
