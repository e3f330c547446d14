#pragma once
// The engineering units a simulated device of the maker keeps its values in, and what it does when a
// write changes them: a device converts what it holds into the new unit, so that a master reading its
// parameters again gets the same quantities in the new unit.
//
// The units are the simulator's own small tables, apart from the program's conversion rules, so that the
// two check each other.

#include <cstdint>

namespace hartsim {

class SimDevice;
struct SimMaker;

// A change of unit: the HART codes before and after.
struct SimUnitChange {
    uint8_t From = 0;
    uint8_t To = 0;
    bool Changed() const { return From != To; }
};

// The HART code of the length unit that P00 of the maker's level transmitters selects: the tens digit is
// the unit's index in its system's list (metric "m", "cm", "mm"; imperial "ft", "inch", "inch"), the
// hundreds digit the calculation system (1 and 3 are the imperial ones).
uint8_t SimLengthUnitOfP00(double P00);
// Value in the length unit To, from the length unit From; Value itself when either code is not a length.
double SimConvertLength(double Value, uint8_t From, uint8_t To);
// The length unit change that a write of parameter Number, whose value was OldValue, made (none unless the
// write was to P00 and changed its length unit).
SimUnitChange SimLengthUnitChangeOfWrite(const SimMaker& M, uint8_t Number, double OldValue);
// Code when it is not a length; the unit the change went to when it is.
uint8_t SimFollowLengthCode(uint8_t Code, const SimUnitChange& Change);
// After a write of parameter Number whose value was OldValue: when the write was to P00 and changed its
// length unit, every parameter the device keeps as a distance (M.LengthParams; the 4 and 20 mA assignments
// P10 and P11 too while P01's units digit measures distance or level), the linearisation table's inputs,
// the dynamic variables in a length unit and the range the primary value moves in go into the new unit,
// unit codes with them, so the loop current still follows the same level.
void SimFollowLengthUnit(SimDevice& Device, uint8_t Number, double OldValue);

// Value in the pressure unit To (bar, mbar, Pa, kPa, psi and the water columns), from the pressure unit From;
// Value itself when either code is not such a pressure.
double SimConvertPressure(double Value, uint8_t From, uint8_t To);
// Command 44: the primary value takes the unit Code; a pressure goes into the new pressure unit, with the
// range it moves in, so that it stays the same pressure.
void SimSetPrimaryUnit(SimDevice& Device, uint8_t Code);

// The HZ800's pressure unit that P10 selects (codes 10 to 15 as 0 to 5): its factor to millibar, 0 for any
// other code.
double SimHZ800MillibarFactor(double P10);
// After a write to an HZ800: the device keeps the output assignments in millibar as P02 and P03 and shows
// them in the unit of P10 as P00 and P01. A write of P10 moves P00 and P01, the measured pressure and the
// range it moves in into the new unit; one of P02 or P03 sets P00 or P01, and one of P00 or P01 sets P02 or
// P03.
void SimFollowHZ800Unit(SimDevice& Device, uint8_t Number, double OldValue);

} // namespace hartsim
