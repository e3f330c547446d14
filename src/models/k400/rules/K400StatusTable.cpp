/*
 * Supplies the names of the K400's status bits and error bits and the colours of the errors as one
 * constant table. It holds no logic: a bit's number is its position in a list, and the status
 * window receives the whole table by reference.
 */
#include "models/k400/rules/K400StatusTable.h"

#include <QtGlobal>

namespace {

// The lists are the status names, the error names and the error colours, 16 entries each, bit 0
// first. Error bit 8, for example, pairs "Signal in F.D.B" with the ninth colour, yellow. The "-"
// entries hold the places of status bit 11 and error bit 10; dropping one would shift every later
// name. QT_TRANSLATE_NOOP only marks a text for translation and leaves it in the source language
// here.
const TModelStatusTable K400Status {
    { QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 0"), QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 1"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 2"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Manual Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Remote Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Simulation mode is active"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "User Secret Code is present"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Relay state"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Device is locked by USC"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Factory Locked"), QT_TRANSLATE_NOOP("ModelStatusTable", "QDU detected"),
        "-", QT_TRANSLATE_NOOP("ModelStatusTable", "Hold"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Device is in Calibration mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Measured value stable"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "BKG image present") },
    { QT_TRANSLATE_NOOP("ModelStatusTable", "No echo"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (EEPROM Com. Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Incorrect checksum (EEPROM Chk Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Output error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Size error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input over range"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (AC COM. Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in F.D.B"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in N.D.B"), "-",
        QT_TRANSLATE_NOOP("ModelStatusTable", "Temperature sensor error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Math Overload"), QT_TRANSLATE_NOOP("ModelStatusTable", "Relay error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Integrity error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Calibration error") },
    { TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed,
        TWinColor::clRed, TWinColor::clRed, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clNone,
        TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow }
};

} // namespace

const TModelStatusTable& K400StatusTable()
{
    // The table has static storage, so the reference outlives the window that takes it.
    return K400Status;
}
