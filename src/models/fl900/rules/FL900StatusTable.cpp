/*
 * Supplies the fixed table from which the status window takes its bit texts and error colours. Two
 * text arrays and a computed colour array are joined into one constant object, and callers get a
 * reference to that object, so nothing is built per call. In the arrays the position is the bit
 * number, which ties the texts to the colours. The marked texts stay English here.
 */
#include "models/fl900/rules/FL900StatusTable.h"

#include <QtGlobal>

namespace {

// An entry's position is its bit, 0 to 15. The "-" entries hold the places of bits 11 and 12;
// without them the calibration text would slide from bit 13 to bit 11.
const TStatusBitTexts FL900StatusBitTexts = {
    QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 0"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 1"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 2"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Manual Programming mode"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Remote Programming mode"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Simulation mode is active"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "User Secret Code is present"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Relay state"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Device is locked by USC"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Factory Locked"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "QDU detected"),
    "-",
    "-",
    QT_TRANSLATE_NOOP("ModelStatusTable", "Device is in Calibration mode"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Measured value stable"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Com mode3 is active"),
};

// Same bits as the error texts of the FL900 measurement block, in other words: bit 3 is "VMT Input
// error" here and Err13 there. A change in a bit's meaning has to be made in both tables.
const TStatusBitTexts FL900ErrorBitTexts = {
    QT_TRANSLATE_NOOP("ModelStatusTable", "No input signal"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (EEPROM Com. Err.)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Incorrect checksum (EEPROM Chk Err.)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Output error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Size error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input over range"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (AC COM. Err.)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in F.D.B"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in N.D.B"),
    "-",
    QT_TRANSLATE_NOOP("ModelStatusTable", "Temperature sensor error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Math Overload"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Relay error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Integrity error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Calibration error"),
};

TDevErrorStatusColorArrayTypes FL900ErrorBitColors()
{
    TDevErrorStatusColorArrayTypes colors {};
    for (int bit = 0; bit < 16; ++bit) {
        // Bit 15 is named apart because it is an error above the run of warnings.
        const bool error = bit <= 7 || bit == 15;
        // Bit 10 is tested first: it is not in the error set, so it would otherwise come out
        // yellow like bits 9 and 11.
        colors[static_cast<size_t>(bit)] = bit == 10 ? TWinColor::clNone
            : error                                  ? TWinColor::clRed
                                                     : TWinColor::clYellow;
    }
    return colors;
}

// Stands below the arrays and the colour function because it is built from them.
const TModelStatusTable FL900Status { FL900StatusBitTexts, FL900ErrorBitTexts, FL900ErrorBitColors() };

} // namespace

const TModelStatusTable& FL900StatusTable()
{
    return FL900Status;
}
