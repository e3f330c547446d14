/*
 * Turns the firmware version P97 into the set of pages, unit table and panels the window shows.
 * The version becomes an integer in hundredths, and each threshold from 200 to 214 switches
 * further features on.
 */
#include "HZ800FirmwareLayout.h"

#include <cmath>

namespace {

// Versions are compared in hundredths, so 2.06 read back as 2.0599999 still counts as 2.06.
int Hundredths(double Version)
{
    // NaN and infinity are turned away first, and the upper bound keeps the product within 1e8,
    // which fits an int. The 0 returned counts as older firmware.
    if (!std::isfinite(Version) || Version < 0 || Version > 1e6)
        return 0;
    return static_cast<int>(std::lround(Version * 100.0));
}

} // namespace

int HZ800UnitTableStep(THZ800UnitTableKind Kind)
{
    return HZ800UnitTable(Kind).Step;
}

bool HZ800IsNewFirmware(double P97)
{
    return Hundredths(P97) >= 200;
}

THZ800FirmwareLayout HZ800FirmwareLayoutFor(double P97)
{
    THZ800FirmwareLayout layout;
    // Version 2.05 gives 205: P11, damping and the V2 unit table, but no temperature compensation
    // (212) or density (214).
    const int v = Hundredths(P97);
    if (v < 200)
        return layout;
    layout.NewFirmware = true;
    layout.OutputPageTag = 0;
    layout.P11Used = v >= 202;
    layout.TemperaturePageTag = layout.P11Used ? 0 : -1;
    layout.UnitTable = v < 206 ? THZ800UnitTableKind::OpModeMERandME_V2 : THZ800UnitTableKind::OpModeMERandME_V3;
    layout.ErrorIndicationShown = false;
    layout.SpecialPanelsShown = true;
    layout.DampingShown = layout.P24Used = v > 200;
    layout.TemperatureCompensationShown = v >= 212;
    layout.DensityShown = layout.P05Used = v >= 214;
    return layout;
}

THZ800FirmwareLayout HZ800FirmwareNotReadLayout()
{
    THZ800FirmwareLayout layout;
    layout.UnitListsKnown = false;
    layout.OutputPageTag = 0;
    layout.TemperaturePageTag = 0;
    layout.P11Used = layout.P24Used = layout.P05Used = true;
    layout.ErrorIndicationShown = false;
    return layout;
}
