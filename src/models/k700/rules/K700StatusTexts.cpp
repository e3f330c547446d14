/*
 * Fixed tables that turn the bits of the K700 error-and-status word, and of the additional status
 * bytes, into texts and colours. Position is the only link between them: entry n of a text table,
 * entry n of its colour table and bit n belong together, so an entry may be neither inserted nor
 * moved in one table alone. The texts stay source strings here, marked for the translation tools,
 * and have to be looked up under the same context when shown. The byte tables name the same two
 * words again in halves, with their own copies of the texts, so a change in one place does not
 * reach the other.
 */
#include "models/k700/rules/K700StatusTexts.h"

#include <QtGlobal>

// Bit 0 comes first. QT_TRANSLATE_NOOP leaves the plain string in place, and that exact string is
// the lookup key: even a corrected spelling loses its translation until the translation files
// follow.
const TStatusBitTexts K700ErrorBitTexts { QT_TRANSLATE_NOOP("K700StatusTexts", "No echo"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "EEPROM COM. Error"), QT_TRANSLATE_NOOP("K700StatusTexts", "EEPROM CRC Error"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Input Error"), QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Output Error"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Size Error"), QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Over Range"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "EEProm was initalized, Factory defaulted"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Long fall, Long finish"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Echo in near blocking range"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Echo in far blocking range"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Temp. sensor error"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Calculation overflow or display formating error"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Relay state update error"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Internal integrity error"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Sensor power faliure") };

// Bits 0 to 7 come back as additional status byte 3 and bits 8 to 15 as byte 2, so bit 13,
// "Calibration Mode", is bit 5 of byte 2.
const TStatusBitTexts K700StatusBitTexts { QT_TRANSLATE_NOOP("K700StatusTexts", "Calc. Mode 0"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Calc. Mode 1"), QT_TRANSLATE_NOOP("K700StatusTexts", "Calc. Mode 2"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Manual Prog."), QT_TRANSLATE_NOOP("K700StatusTexts", "Remote Prog."),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Simulation"), QT_TRANSLATE_NOOP("K700StatusTexts", "PSW Present"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Relay"), QT_TRANSLATE_NOOP("K700StatusTexts", "User Locked"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Factory Locked"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "QDU Present/Display present"), QT_TRANSLATE_NOOP("K700StatusTexts", "Diag"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "HOLD"), QT_TRANSLATE_NOOP("K700StatusTexts", "Calibration Mode"),
    QT_TRANSLATE_NOOP("K700StatusTexts", "Meas Valid"), QT_TRANSLATE_NOOP("K700StatusTexts", "Com Mode 3") };

namespace {
// The two severities of the error bits; a colour changed here changes every bit of that severity.
constexpr TWinColor K700Fault = TWinColor::clRed;
constexpr TWinColor K700Warning = TWinColor::clYellow;
} // namespace

// Follows the order of K700ErrorBitTexts: bit 12, the calculation overflow, is yellow, while bit
// 13, the relay state update error, is red.
const TDevErrorStatusColorArrayTypes K700ErrorBitColors { K700Fault, K700Fault, K700Fault, K700Fault, K700Fault,
    K700Fault, K700Fault, K700Warning, K700Warning, K700Warning, K700Warning, K700Warning, K700Warning, K700Fault,
    K700Warning, K700Fault };

// Filled by a lambda run once at initialization, so the table can be const and still follow the
// size of its array type.
const TDevErrorStatusColorArrayTypes K700StatusBitColors = [] {
    TDevErrorStatusColorArrayTypes colors {};
    colors.fill(TWinColor::clLime);
    return colors;
}();

// The high half of each word comes before the low half: bytes 0 and 1 hold error bits 8 to 15 and
// 0 to 7, bytes 2 and 3 the status bits likewise. Bit 5 of byte 0 is thus error bit 13. The lists
// differ in length: byte 4 has none and byte 5 only three, so check the size before indexing by
// bit. The "-" entries of byte 2 keep the later bits in place, and the tabs in byte 5 are part of
// the lookup key.
const std::array<TK700AStatusByteTexts, 6>& K700AdditionalStatusByteTexts()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::array<TK700AStatusByteTexts, 6> bytes {
        TK700AStatusByteTexts { 0,
            { QT_TRANSLATE_NOOP("K700StatusTexts", "Long fall, Long finish"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Echo in near blocking range"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Echo in far blocking range"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Temp. sensor error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Calculation overflow or display formating error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Relay state update error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Internal integrity error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Sensor power faliure") } },
        TK700AStatusByteTexts { 1,
            { QT_TRANSLATE_NOOP("K700StatusTexts", "No echo"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "EEPROM COM. Error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "EEPROM CRC Error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Input Error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Output Error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Size Error"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "VMT Over Range"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "EEProm was unitialized, Factory defaulted") } },
        TK700AStatusByteTexts { 2,
            { QT_TRANSLATE_NOOP("K700StatusTexts", "User Locked"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Factory Locked"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "QDU Present/Display present"), "-", "-",
                QT_TRANSLATE_NOOP("K700StatusTexts", "Calibration Mode"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Meas Valid"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Com Mode 3") } },
        TK700AStatusByteTexts { 3,
            { QT_TRANSLATE_NOOP("K700StatusTexts", "Calc. Mode 0"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Calc. Mode 1"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Calc. Mode 2"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Manual Prog."),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Remote Prog."),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Simulation"), QT_TRANSLATE_NOOP("K700StatusTexts", "PSW Present"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Relay") } },
        TK700AStatusByteTexts { 4, {} },
        TK700AStatusByteTexts { 5,
            { QT_TRANSLATE_NOOP("K700StatusTexts", "Tank is full\t"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Tank is empty\t"),
                QT_TRANSLATE_NOOP("K700StatusTexts", "Level lost\t") } },
    };
    return bytes;
}
