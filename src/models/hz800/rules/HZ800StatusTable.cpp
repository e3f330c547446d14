/*
 * Supplies the status window with the HZ800's constant table of bit texts and colours; callers get
 * a reference to the one instance, not a copy.
 */
#include "models/hz800/rules/HZ800StatusTable.h"

#include <QtGlobal>

namespace {

using enum TWinColor;

// Three rows of 16 entries: status texts, error texts and colours, where the position is the bit
// number. The "-" entries hold the places of bits without a text, so removing one would shift the
// later texts: "Parameter Error" has to stay at position 12.
const TModelStatusTable HZ800Status {
    { QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 0"), QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 1"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 2"), "-",
        QT_TRANSLATE_NOOP("ModelStatusTable", "Remote Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Simulation mode is active"), "-", "-", "-", "-", "-", "-", "-", "-", "-",
        "-" },
    { QT_TRANSLATE_NOOP("ModelStatusTable", "Sensor Error"), QT_TRANSLATE_NOOP("ModelStatusTable", "Memory Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Programming Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Value out of range"), "-", "-", "-", "-", "-", "-", "-", "-",
        QT_TRANSLATE_NOOP("ModelStatusTable", "Parameter Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Current Test Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Value Error"), "-" },
    { clRed, clRed, clRed, clYellow, clRed, clRed, clRed, clRed, clRed, clRed, clRed, clRed, clRed, clRed, clRed,
        clRed },
};

} // namespace

const TModelStatusTable& HZ800StatusTable()
{
    return HZ800Status;
}
