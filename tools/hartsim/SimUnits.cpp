#include "SimUnits.h"

#include "SimDevice.h"
#include "SimMaker.h"

#include <array>
#include <cmath>

namespace hartsim {

namespace {

struct SimUnit {
    uint8_t Code;
    double Factor; // in the base unit: metres, or millibar
};

// HART unit codes of lengths, in metres.
constexpr std::array<SimUnit, 5> Lengths { { { 44, 0.3048 }, { 45, 1.0 }, { 47, 0.0254 }, { 48, 0.01 },
    { 49, 0.001 } } };
constexpr std::array<uint8_t, 3> MetricLengths { 45, 48, 49 };
constexpr std::array<uint8_t, 3> ImperialLengths { 44, 47, 47 };

// HART unit codes of pressures in millibar (water columns at 4 degC). The first six are the HZ800's units of
// P10 codes 0 to 5, in that order.
constexpr double MmH2O = 0.0980665;
constexpr size_t HZ800PressureCount = 6;
constexpr std::array<SimUnit, 9> Pressures { {
    { 8, 1.0 }, // mbar
    { 6, 68.9475728001037 }, // psi
    { 239, MmH2O }, // mmH2O
    { 3, 304.8 * MmH2O }, // ftH2O
    { 170, 10 * MmH2O }, // cmH2O
    { 171, 1000 * MmH2O }, // mH2O
    { 7, 1000.0 }, // bar
    { 11, 0.01 }, // Pa
    { 12, 10.0 }, // kPa
} };

int Digit(double Value, int Place)
{
    const auto whole = static_cast<long long>(std::trunc(std::fabs(Value)));
    long long divisor = 1;
    for (int i = 1; i < Place; ++i)
        divisor *= 10;
    return static_cast<int>(whole / divisor % 10);
}

double LengthFactor(uint8_t Code)
{
    for (const SimUnit& unit : Lengths)
        if (unit.Code == Code)
            return unit.Factor;
    return 0;
}

const SimUnit* HZ800Unit(double P10)
{
    if (!std::isfinite(P10) || P10 < 0)
        return nullptr;
    const auto code = static_cast<long long>(std::trunc(P10)) % 10;
    const auto whole = static_cast<long long>(std::trunc(P10));
    if (whole > 15 || code >= static_cast<long long>(HZ800PressureCount))
        return nullptr;
    return &Pressures[static_cast<size_t>(code)];
}

double PressureFactor(uint8_t Code)
{
    for (const SimUnit& unit : Pressures)
        if (unit.Code == Code)
            return unit.Factor;
    return 0;
}

// Value from the unit From to the unit To of one table (FactorOf gives a code's factor, 0 for a code the
// table does not hold); Value itself when either code is not in it.
double ConvertByTable(double Value, uint8_t From, uint8_t To, double (*FactorOf)(uint8_t))
{
    const double from = FactorOf(From);
    const double to = FactorOf(To);
    if (from == 0 || to == 0 || From == To)
        return Value;
    return Value * from / to;
}

void ConvertParam(SimMakerParam& Param, uint8_t From, uint8_t To)
{
    Param.Value = SimConvertLength(Param.Value, From, To);
    Param.UnitCode = To;
}

} // namespace

uint8_t SimLengthUnitOfP00(double P00)
{
    const int system = Digit(P00, 3);
    const auto& units = system == 1 || system == 3 ? ImperialLengths : MetricLengths;
    const int index = Digit(P00, 2);
    return units[static_cast<size_t>(index < static_cast<int>(units.size()) ? index : 0)];
}

double SimConvertLength(double Value, uint8_t From, uint8_t To)
{
    return ConvertByTable(Value, From, To, LengthFactor);
}

SimUnitChange SimLengthUnitChangeOfWrite(const SimMaker& M, uint8_t Number, double OldValue)
{
    if (Number != 0)
        return {};
    return { SimLengthUnitOfP00(OldValue), SimLengthUnitOfP00(M.Params[0].Value) };
}

uint8_t SimFollowLengthCode(uint8_t Code, const SimUnitChange& Change)
{
    return LengthFactor(Code) != 0 ? Change.To : Code;
}

void SimFollowLengthUnit(SimDevice& Device, uint8_t Number, double OldValue)
{
    SimMaker& M = Device.Maker;
    const SimUnitChange change = SimLengthUnitChangeOfWrite(M, Number, OldValue);
    if (!change.Changed())
        return;
    const uint8_t from = change.From;
    const uint8_t to = change.To;
    for (const uint8_t number : M.LengthParams)
        ConvertParam(M.Params.at(number), from, to);
    // The 4 and 20 mA assignments are in the measured quantity's unit: a length while the device measures
    // distance or level.
    if (Digit(M.Params[1].Value, 1) <= 1)
        for (const size_t number : { 10, 11 })
            ConvertParam(M.Params.at(number), from, to);
    if (LengthFactor(M.VMTInputUnit) != 0) {
        for (SimVMTPair& pair : M.VMT)
            pair.Input = static_cast<float>(SimConvertLength(pair.Input, M.VMTInputUnit, to));
        M.VMTInputUnit = to;
    }
    // The measured values follow, and so does the range the primary value moves in, so that the loop current
    // the device works out from them and the 4 and 20 mA assignments stays where it was.
    if (!Device.Dynamic.isEmpty() && LengthFactor(Device.Dynamic[0].UnitCode) != 0) {
        const uint8_t moving = Device.Dynamic[0].UnitCode;
        Device.Motion.Minimum = static_cast<float>(SimConvertLength(Device.Motion.Minimum, moving, to));
        Device.Motion.Maximum = static_cast<float>(SimConvertLength(Device.Motion.Maximum, moving, to));
    }
    for (SimVariable& variable : Device.Dynamic) {
        variable.Value = static_cast<float>(SimConvertLength(variable.Value, variable.UnitCode, to));
        variable.UnitCode = SimFollowLengthCode(variable.UnitCode, change);
    }
}

double SimConvertPressure(double Value, uint8_t From, uint8_t To)
{
    return ConvertByTable(Value, From, To, PressureFactor);
}

void SimSetPrimaryUnit(SimDevice& Device, uint8_t Code)
{
    if (Device.Dynamic.isEmpty())
        return;
    SimVariable& primary = Device.Dynamic[0];
    const uint8_t from = primary.UnitCode;
    primary.Value = static_cast<float>(SimConvertPressure(primary.Value, from, Code));
    Device.Motion.Minimum = static_cast<float>(SimConvertPressure(Device.Motion.Minimum, from, Code));
    Device.Motion.Maximum = static_cast<float>(SimConvertPressure(Device.Motion.Maximum, from, Code));
    primary.UnitCode = Code;
}

double SimHZ800MillibarFactor(double P10)
{
    const SimUnit* unit = HZ800Unit(P10);
    return unit ? unit->Factor : 0;
}

void SimFollowHZ800Unit(SimDevice& Device, uint8_t Number, double OldValue)
{
    SimMaker& M = Device.Maker;
    const SimUnit* unit = HZ800Unit(M.Params[10].Value);
    if (!unit)
        return;
    // Each output assignment: its value in the shown unit and in millibar.
    const auto follow = [&](size_t Shown, size_t Millibar, bool FromMillibar) {
        if (FromMillibar)
            M.Params[Shown].Value = M.Params[Millibar].Value / unit->Factor;
        else
            M.Params[Millibar].Value = M.Params[Shown].Value * unit->Factor;
        M.Params[Shown].UnitCode = M.HZ800AssignmentsNameUnit ? unit->Code : 0;
    };
    switch (Number) {
    case 10:
        follow(0, 2, true);
        follow(1, 3, true);
        // The measured pressure and its range go into the new unit with the assignments.
        if (const SimUnit* old = HZ800Unit(OldValue); old && old != unit && !Device.Dynamic.isEmpty()) {
            const double factor = old->Factor / unit->Factor;
            Device.Dynamic[0].Value = static_cast<float>(Device.Dynamic[0].Value * factor);
            Device.Dynamic[0].UnitCode = unit->Code;
            Device.Motion.Minimum = static_cast<float>(Device.Motion.Minimum * factor);
            Device.Motion.Maximum = static_cast<float>(Device.Motion.Maximum * factor);
        }
        break;
    case 0:
    case 1:
        follow(Number, Number + 2u, false);
        break;
    case 2:
    case 3:
        follow(Number - 2u, Number, true);
        break;
    default:
        break;
    }
}

} // namespace hartsim
