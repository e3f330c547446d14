/*
 * Holds the DR600's status texts, error texts and error colours in one constant table and gives it
 * out by reference. A position in a list is the bit number, so the order of the entries carries
 * the meaning.
 */
#include "models/dr600/rules/DR600StatusTable.h"

#include <QtGlobal>

namespace {

constexpr TWinColor Err = TWinColor::clRed;
constexpr TWinColor Warn = TWinColor::clYellow;

// Each of the three lists has sixteen entries, for bits 0 to 15. Adding or removing one in the
// middle would shift the bits after it, so a bit without a text keeps its place with "-": status
// bit 11 and error bit 15. Error text and colour pair by position: error 7, the AC communication
// failure, is the last Err, and error 8 is the first Warn. QT_TRANSLATE_NOOP only marks a text for
// extraction and leaves the source string here.
const TModelStatusTable DR600Status {
    { QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 0"), QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 1"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 2"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Manual Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Remote Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Simulation mode is active"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "User Secret Code is present"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Relay state"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Device is locked by USC"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Factory Locked"), QT_TRANSLATE_NOOP("ModelStatusTable", "QDU detected"),
        "-", QT_TRANSLATE_NOOP("ModelStatusTable", "On board logger open for read"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Device is in Calibration mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Measured value stable"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Com mode3 is active") },
    { QT_TRANSLATE_NOOP("ModelStatusTable", "No Echo"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (EEPROM Com. Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Incorrect checksum (EEPROM CRC Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Output Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Size Error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input over range"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (AC COM. Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Long fall, Long finish"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Echo in blocking range"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Echo in far blocking"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Pt. Error (Break in the temperature sensor circuit)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Overflow"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Relay state update error, Interanl comm. error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Parameter integrity error"), "-" },
    { Err, Err, Err, Err, Err, Err, Err, Err, Warn, Warn, Warn, Warn, Warn, Warn, Warn, TWinColor::clNone },
};

} // namespace

// Callers get the one table itself, which lasts until the program ends.
const TModelStatusTable& DR600StatusTable()
{
    return DR600Status;
}
