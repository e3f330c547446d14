#include "params/HARTConversionRules.h"

#include <span>

namespace {

using C = THARTValueUnitClassType;

// One unit of a class in the class's base unit. FromFactor converts out of the unit, ToFactor into it;
// they are equal except where the program's tables use two definitions of one unit (psi and the
// foot-based units), so that for example 1 bar gives exactly 14.504 psi.
struct TUnitDefinition {
    uint16_t UnitCode;
    double FromFactor;
    double ToFactor;
};

// A pair whose factor is fixed rather than derived from the two definitions.
struct TFactorOverride {
    uint16_t FromCode;
    uint16_t ToCode;
    double Factor;
};

struct TClassRules {
    C UnitClass;
    std::span<const TUnitDefinition> Units;
    std::span<const TFactorOverride> Overrides = {};
};

constexpr double USGallon = 0.003785411784; // m3
constexpr double Pound = 0.45359237; // kg
constexpr double CubicFoot = 0.028316846592; // m3
constexpr double CubicInch = 0.000016387064; // m3
constexpr double SurveyFoot = 0.304803706413; // m, out of feet
constexpr double Foot = 0.3048; // m, into feet

// Base Pa. mmH2O is water at 4 degC; ftH2O out of the unit is 304.803706413 mm of water, into it 304.8 mm.
const TUnitDefinition PressureUnits[] = {
    { 11, 1.0, 1.0 }, // Pa
    { 7, 100000.0, 100000.0 }, // bar
    { 8, 100.0, 100.0 }, // mbar
    { 6, 6894.76, 1.0 / 0.00014504 }, // psi
    { 239, 9.8063754138, 9.8063754138 }, // mmH2O
    { 3, 2989.0195726, 2988.9832261262 }, // ftH2O
};

// Base m/s.
const TUnitDefinition VelocityUnits[] = {
    { 20, SurveyFoot, Foot }, // ft/s
    { 21, 1.0, 1.0 }, // m/s
    { 120, 1.0 / 3600.0, 1.0 / 3600.0 }, // m/h
};

// Base m3.
const TUnitDefinition VolumeUnits[] = {
    { 43, 1.0, 1.0 }, // m3
    { 41, 0.001, 0.001 }, // L
    { 40, USGallon, USGallon }, // US gallon
    { 124, 31.5 * USGallon, 31.5 * USGallon }, // liquid barrel
    { 112, CubicFoot, CubicFoot }, // ft3
    { 113, CubicInch, CubicInch }, // in3
    { 46, 42.0 * USGallon, 42.0 * USGallon }, // barrel (42 US gallons)
    { 236, 0.1, 0.1 }, // hL
};

// Base m.
const TUnitDefinition LengthUnits[] = {
    { 44, SurveyFoot, Foot }, // ft
    { 45, 1.0, 1.0 }, // m
    { 47, 0.0254, 0.0254 }, // in
    { 48, 0.01, 0.01 }, // cm
    { 49, 0.001, 0.001 }, // mm
};

const TFactorOverride LengthOverrides[] = {
    { 44, 47, 12.0 }, // feet to inches
};

// Base s.
const TUnitDefinition TimeUnits[] = {
    { 50, 60.0, 60.0 }, // min
    { 51, 1.0, 1.0 }, // s
    { 52, 3600.0, 3600.0 }, // h
    { 53, 86400.0, 86400.0 }, // day
};

// Base kg.
const TUnitDefinition MassUnits[] = {
    { 60, 0.001, 0.001 }, // g
    { 61, 1.0, 1.0 }, // kg
    { 62, 1000.0, 1000.0 }, // metric ton
    { 63, Pound, Pound }, // lb
    { 64, 2000.0 * Pound, 2000.0 * Pound }, // short ton
    { 65, 2240.0 * Pound, 2240.0 * Pound }, // long ton
    { 125, Pound / 16.0, Pound / 16.0 }, // ounce
};

// Base kg/m3.
const TUnitDefinition MassPerVolumeUnits[] = {
    { 91, 1000.0, 1000.0 }, // g/cm3
    { 92, 1.0, 1.0 }, // kg/m3
    { 95, 1000.0, 1000.0 }, // g/mL
    { 96, 1000.0, 1000.0 }, // kg/L
    { 97, 1.0, 1.0 }, // g/L
    { 94, Pound / CubicFoot, Pound / CubicFoot }, // lb/ft3
    { 98, Pound / CubicInch, Pound / CubicInch }, // lb/in3
    { 93, Pound / USGallon, Pound / USGallon }, // lb/US gallon
};

// Base V.
const TUnitDefinition ElectronicPotencialUnits[] = {
    { 36, 0.001, 0.001 }, // mV
    { 58, 1.0, 1.0 }, // V
};

const TUnitDefinition ElectronicCurrentUnits[] = {
    { 39, 1.0, 1.0 }, // mA
};

// Base Ohm.
const TUnitDefinition ResistanceUnits[] = {
    { 37, 1.0, 1.0 }, // Ohm
    { 163, 1000.0, 1000.0 }, // kOhm
};

const TClassRules FactorClasses[] = {
    { C::hvucType_Pressure, PressureUnits },
    { C::hvucType_Velocity, VelocityUnits },
    { C::hvucType_Volume, VolumeUnits },
    { C::hvucType_Length, LengthUnits, LengthOverrides },
    { C::hvucType_Time, TimeUnits },
    { C::hvucType_Mass, MassUnits },
    { C::hvucType_MassPerVolume, MassPerVolumeUnits },
    { C::hvucType_ElectronicPotencial, ElectronicPotencialUnits },
    { C::hvucType_ElectronicCurrent, ElectronicCurrentUnits },
    { C::hvucType_Resistance, ResistanceUnits },
};

// Temperature: 32 degC, 33 degF, 34 degR, 35 K.
struct TTemperatureRule {
    uint16_t FromCode;
    uint16_t ToCode;
    double (*Convert)(double);
};

const TTemperatureRule TemperatureRules[] = {
    { 32, 32, [](double x) { return x; } },
    { 32, 33, [](double x) { return x * 1.8 + 32.0; } },
    { 32, 34, [](double x) { return x * 1.8 + 491.67; } },
    { 32, 35, [](double x) { return x + 273.15; } },
    { 33, 32, [](double x) { return (x - 32.0) / 1.8; } },
    { 33, 33, [](double x) { return x; } },
    { 33, 34, [](double x) { return x - 32.0 + 491.67; } },
    { 33, 35, [](double x) { return (x - 32.0) / 1.8 + 273.15; } },
    { 34, 32, [](double x) { return (x - 491.67) / 1.8; } },
    { 34, 33, [](double x) { return x - 491.67 + 32.0; } },
    { 34, 34, [](double x) { return x; } },
    { 34, 35, [](double x) { return (x - 491.67) / 1.8 + 273.15; } },
    { 35, 32, [](double x) { return x - 273.15; } },
    { 35, 33, [](double x) { return (x - 273.15) * 1.8 + 32.0; } },
    { 35, 34, [](double x) { return (x - 273.15) * 1.8 + 491.67; } },
    { 35, 35, [](double x) { return x; } },
};

const TClassRules* FindFactorClass(C aClass)
{
    for (const TClassRules& rules : FactorClasses)
        if (rules.UnitClass == aClass)
            return &rules;
    return nullptr;
}

const TUnitDefinition* FindUnit(std::span<const TUnitDefinition> Units, uint16_t aUnitCode)
{
    for (const TUnitDefinition& unit : Units)
        if (unit.UnitCode == aUnitCode)
            return &unit;
    return nullptr;
}

bool ApplyTemperatureRule(uint16_t aFromCode, uint16_t aToCode, double aValue, double& aResult)
{
    for (const TTemperatureRule& rule : TemperatureRules) {
        if (rule.FromCode == aFromCode && rule.ToCode == aToCode) {
            aResult = rule.Convert(aValue);
            return true;
        }
    }
    return false;
}

double Factor(const TClassRules& Rules, const TUnitDefinition& From, const TUnitDefinition& To)
{
    if (From.UnitCode == To.UnitCode)
        return 1.0;
    for (const TFactorOverride& rule : Rules.Overrides)
        if (rule.FromCode == From.UnitCode && rule.ToCode == To.UnitCode)
            return rule.Factor;
    return From.FromFactor / To.ToFactor;
}

} // namespace

bool HARTUnitClassHasConversionRules(THARTValueUnitClassType aClass)
{
    return aClass == C::hvucType_Temperature || FindFactorClass(aClass) != nullptr;
}

bool ApplyHARTConversionRule(
    THARTValueUnitClassType aClass, uint16_t aFromCode, uint16_t aToCode, double aValue, double& aResult)
{
    if (aClass == C::hvucType_Temperature)
        return ApplyTemperatureRule(aFromCode, aToCode, aValue, aResult);
    const TClassRules* rules = FindFactorClass(aClass);
    if (!rules)
        return false;
    const TUnitDefinition* from = FindUnit(rules->Units, aFromCode);
    const TUnitDefinition* to = FindUnit(rules->Units, aToCode);
    if (!from || !to)
        return false;
    aResult = aValue * Factor(*rules, *from, *to);
    return true;
}
