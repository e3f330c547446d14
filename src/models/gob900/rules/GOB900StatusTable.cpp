/*
 * Holds the constant status and error texts with the error colours and hands them out by reference
 * through one accessor. An entry's position in its list is its bit number, so "-" keeps the place
 * of a bit without a text.
 */
#include "models/gob900/rules/GOB900StatusTable.h"

#include <QtGlobal>

namespace {

const TStatusBitTexts GOB900ErrorBitTexts = {
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "No input signal"),
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Memory error"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Value error"),
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Temp error"),
    "-",
    "-",
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calibration error"),
};

// Leaving an entry out would shift the bits after it: "Device is in Calibration mode" belongs to
// bit 13 only because thirteen entries stand before it.
const TStatusBitTexts GOB900StatusBitTexts = {
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calc. Mode 0"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calc. Mode 1"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calc. Mode 2"),
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Remote programming mode"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Simulation mode is active"),
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Device is in Calibration mode"),
    "-",
    "-",
};

constexpr TWinColor R = TWinColor::clRed;
constexpr TWinColor Y = TWinColor::clYellow;
constexpr TWinColor N = TWinColor::clNone;
// Status texts come first, then error texts; both have the same type, so the compiler would accept
// them swapped. The colours follow the error bits: the N in the eleventh place is bit 10.
const TModelStatusTable GOB900Status { GOB900StatusBitTexts, GOB900ErrorBitTexts,
    { R, R, R, Y, R, R, R, R, Y, Y, N, Y, Y, Y, Y, R } };

} // namespace

const TModelStatusTable& GOB900StatusTable()
{
    return GOB900Status;
}
