#pragma once
// Rules the model windows share, without widgets: the version texts of the device-information box, the
// hardware groups that parameter P98 shows, the status colours, the level bar's position and what the
// echo-map page's get button asks for.

#include "devicewindows/rules/StatusBitTables.h"

#include <QString>

#include <optional>

class TParameterItem;

// Software and hardware version texts of the device-information box. Every text uses "." whatever the
// user's decimal separator. A value that is not a number, or one beyond the integer range, counts as 0.
QString FamilyVersionText(double Value); // "%0.4d" of the truncated value
QString DR600SoftwareVersionText(double Value); // 123 -> "0:1.23"
QString DR600HardwareVersionText(double Value); // 10203 -> "a203"
QString K400SoftwareVersionText(double Value); // 10203 -> "1:02.03"
QString HZ800SoftwareVersionText(double Value); // 2.1 -> "2.10"

// The outputs frame's relay and logger groups by the tens digit of P98: relay for 1 and 3, logger for 2
// and 3, neither for any other digit.
struct THardwareGroups {
    bool Relay = false;
    bool Logger = false;
    bool operator==(const THardwareGroups&) const = default;
};
THardwareGroups HardwareGroupsOfP98TensDigit(int TensDigit);

// The status colours of every model: each status bit lime when set.
const TDevErrorStatusColorArrayTypes& ModelStatusBitColors();

// The level bar's position for a level percentage: rounded and clamped into [Min, Max]; a value that is not
// a number shows 0 (clamped into the range too). Casting NaN or a huge value to an integer would be undefined.
int LevelBarPosition(double Percent, int Min = 0, int Max = 100);

// What a press of the echo-map page's get button asks for: mode 0 stops the auto-repeat, 1 reads the echo
// map once, 2 reads it repeatedly; any other mode does nothing.
enum class TEchoMapGetAction { None, Stop, ReadOnce, AutoRepeat };
TEchoMapGetAction EchoMapGetActionOfMode(int Mode);

// The range of the simulation cycle-time edit: the parameter's own limits where its list checks them, else
// what the simulation command's 16-bit field carries (0 to 65535); limits beyond that field are cut to it.
struct TSimCycleTimeRange {
    int Min = 0;
    int Max = 0;
    bool operator==(const TSimCycleTimeRange&) const = default;
};
TSimCycleTimeRange SimCycleTimeRange(bool MinCheck, double Min, bool MaxCheck, double Max);

// A simulation parameter's value as the whole-number fields of the simulation settings take it (mode, cycle
// time, overall time): truncated; 0 for a value that is not a number or does not fit (casting one would be
// undefined).
int SimulationWholeValue(double Value);

// The value of a "text=value" item (a mode list entry): the whole number after the last "="; -1 for an
// empty text, an item without "=" or a value that is not a whole number.
int CaptionValueOfItem(const QString& Item);
