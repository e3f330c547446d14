#pragma once
// The pressure transmitter codes operating mode, calculation system and engineering unit in one number, the
// units digit of P10. The tables here are the device's: the unit of each code, its factor to millibar (the
// unit the device takes the output assignments in) and the single-precision table the outputs frame converts
// its values with when the user picks another unit.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// One P10 code: operating mode (0 pressure, 1 level), calculation system (0 metric, 1 imperial), the index of
// the unit in the unit combo of that mode and system, the unit's text, its HART unit code (240 and 241 are
// the model's own) and its factor to millibar.
struct THZ800P10Code {
    int Code;
    int Mode;
    int System;
    int UnitIndex;
    const char* Unit;
    int HARTUnitCode;
    double FactorToMillibar;
};

// The six codes 0 to 5 in order.
std::span<const THZ800P10Code> HZ800P10Codes();
// The row of a code; codes 10 to 15 count as 0 to 5. None for any other code.
const THZ800P10Code* HZ800P10Row(int P10);
// The factor that turns a value in the unit of P10 into millibar; 1 (the value unchanged) for a code
// without a unit.
double HZ800FactorToMillibar(int P10);

// The code of a combo selection; -1 for a combination that has none (or nothing selected).
int HZ800P10FromSelection(int Mode, int System, int UnitIndex);
// The selection of a code; a code without a row reads as pressure, metric, first unit (as code 0).
struct THZ800Selection {
    int Mode = 0;
    int System = 0;
    int UnitIndex = 0;
    bool operator==(const THZ800Selection&) const = default;
};
THZ800Selection HZ800SelectionFromP10(int P10);

// The P10 code (0 to 5) of the unit a HART unit code names; none for a code that is none of the six units.
std::optional<int> HZ800P10CodeOfUnitCode(int HARTUnitCode);

// An output assignment held in the unit of code From, shown in the unit of code To: through millibar in
// double precision, and the value itself when the codes are equal or either has no row (-1: not known).
double HZ800ConvertAssignment(double Value, int From, int To);
// Whether the user's change of the shown unit from code From to code To changes an output assignment of
// Value for the device (its millibar parameter goes again): both codes have a unit, they differ and the
// value is not 0.
bool HZ800UnitChangeMarksAssignment(int From, int To, double Value);

// The unit tables of the application frame: named lists; list 0 the calculation systems, then one list
// per operating mode and system. The unit list a selection shows is list System + Step x Mode + 1.
struct THZ800UnitList {
    const char* Name;
    QStringList Items;
};
struct THZ800UnitTable {
    const char* Name;
    int Step; // the frame's FLepesTav
    QList<THZ800UnitList> Lists;
    // The calculation systems (list 0) and the units of a mode and system (empty when there is no list).
    QStringList Systems() const;
    QStringList Units(int Mode, int System) const;
};
enum class THZ800UnitTableKind { OpModeMERandME, OpModeMERandME_V2, OpModeMERandME_V3 };
const THZ800UnitTable& HZ800UnitTable(THZ800UnitTableKind Kind);

// The operating modes of the application frame's first combo.
QStringList HZ800OperatingModes();
