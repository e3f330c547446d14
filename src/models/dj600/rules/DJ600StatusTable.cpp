/*
 * Holds the DJ600's status and error texts with the error colours as one constant table, and hands
 * it out by reference. A bit's number is its position in each list, so the three lists must keep
 * their order and length together.
 */
#include "models/dj600/rules/DJ600StatusTable.h"

#include <QtGlobal>

namespace {

// Position decides the meaning: error word 0x0008 has bit 3 set and so belongs to the fourth
// entry, "VMT Input Error". Inserting or removing an entry would shift every text after it. The
// "-" entries keep the places of bits 14 and 15 and are not marked for translation.
const TStatusBitTexts DJ600ErrorBitTexts = {
    QT_TRANSLATE_NOOP("ModelStatusTable", "No Echo"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (EEPROM Com. Err.)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Incorrect checksum (EEPROM CRC Err.)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input Error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Output Error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Size Error"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input over range"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (AC COM. Err.)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in F.D.B."),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in N.D.B. (Level in the dead band)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Sub0"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Pt. Error (Break in the temperature sensor circuit)"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Overflow"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Range adjustment failure"),
    "-",
    "-",
};

// The Dx600 family's status word, as the DR600 shows it.
const TStatusBitTexts DJ600StatusBitTexts = {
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
    QT_TRANSLATE_NOOP("ModelStatusTable", "On board logger open for read"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Device is in Calibration mode"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Measured value stable"),
    QT_TRANSLATE_NOOP("ModelStatusTable", "Com mode3 is active"),
};

constexpr TWinColor R = TWinColor::clRed;
constexpr TWinColor Y = TWinColor::clYellow;
constexpr TWinColor N = TWinColor::clNone;
// The texts must come in the order of the struct's fields, status before error: both have the same
// type, so swapping them would still compile. The table is initialised from the two lists above
// and has to stay below them. The colours run from bit 0: eight red, six yellow, two without
// colour.
const TModelStatusTable DJ600Status { DJ600StatusBitTexts, DJ600ErrorBitTexts,
    { R, R, R, R, R, R, R, R, Y, Y, Y, Y, Y, Y, N, N } };

} // namespace

const TModelStatusTable& DJ600StatusTable()
{
    // The table lives as long as the program, so DJ600Descriptor can keep its address.
    return DJ600Status;
}
