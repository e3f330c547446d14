#pragma once
// What the programming window shows for a firmware version (P97). Firmware from 2.0 on is the newer
// generation: the output page, the unit tables with imperial units and the diagnostic panels; single
// features arrive with later versions. The version is compared rounded to two decimals, as the device
// reports it.

#include "HZ800Units.h"

struct THZ800FirmwareLayout {
    bool NewFirmware = false;
    // Navigation tags of the "Output and PV" and "Temperature Sensor" pages (-1: left out of the tree).
    int OutputPageTag = -1;
    int TemperaturePageTag = -1;
    THZ800UnitTableKind UnitTable = THZ800UnitTableKind::OpModeMERandME;
    // False while the firmware version is not read: no unit table stands, so the calculation systems and
    // units offered (the parts of P10 the table decides) are not known.
    bool UnitListsKnown = true;
    bool ErrorIndicationShown = true;
    bool SpecialPanelsShown = false; // additional status and error counters
    bool DampingShown = false;
    bool TemperatureCompensationShown = false;
    bool DensityShown = false;
    // The parameters the layout uses (P11 with the temperature page, P24 with damping, P05 with density).
    bool P11Used = false;
    bool P24Used = false;
    bool P05Used = false;
    bool operator==(const THZ800FirmwareLayout&) const = default;
};

// The step of the application frame's unit lists for the layout's unit table.
int HZ800UnitTableStep(THZ800UnitTableKind Kind);

// The layout of a firmware version; NaN or a negative version reads as older firmware.
THZ800FirmwareLayout HZ800FirmwareLayoutFor(double P97);
// The layout while the device has given no firmware version (P97 not read): no unit lists, and no page
// left out that a version could show (the "Output and PV" and "Temperature Sensor" pages, with P11, P24
// and P05 read as the parameter list has them); the groups a version adds stay hidden.
THZ800FirmwareLayout HZ800FirmwareNotReadLayout();
// Whether P97 selects the newer firmware generation.
bool HZ800IsNewFirmware(double P97);
