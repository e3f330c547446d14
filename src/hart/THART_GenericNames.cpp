// Names of the universal and common-practice commands, as progress texts show them.

#include "hart/THART_Generic.h"

#include <QCoreApplication>

namespace {

struct TCommandNameRow {
    uint16_t Cmd;
    const char* Name;
};

// Commands 2 and 3 have no name of their own.
const TCommandNameRow CommandNames[] = {
    { 0, QT_TRANSLATE_NOOP("THART_Generic", "Read Uniqued ID") },
    { 1, QT_TRANSLATE_NOOP("THART_Generic", "Read primary variable") },
    { 6, QT_TRANSLATE_NOOP("THART_Generic", "Write polling address") },
    { 7, QT_TRANSLATE_NOOP("THART_Generic", "Read Loop Configuration") },
    { 8, QT_TRANSLATE_NOOP("THART_Generic", "Read Dynamic Var. Class.") },
    { 9, QT_TRANSLATE_NOOP("THART_Generic", "Read Variables with status") },
    { 11, QT_TRANSLATE_NOOP("THART_Generic", "Read Uniqued ID with TAG") },
    { 12, QT_TRANSLATE_NOOP("THART_Generic", "Read message") },
    { 13, QT_TRANSLATE_NOOP("THART_Generic", "Read TAG, Descriptor and Date") },
    { 14, QT_TRANSLATE_NOOP("THART_Generic", "Read Sensor info") },
    { 15, QT_TRANSLATE_NOOP("THART_Generic", "Read output info") },
    { 16, QT_TRANSLATE_NOOP("THART_Generic", "Read final assnum") },
    { 17, QT_TRANSLATE_NOOP("THART_Generic", "Write message") },
    { 18, QT_TRANSLATE_NOOP("THART_Generic", "Write TAG, Descriptor and Date") },
    { 19, QT_TRANSLATE_NOOP("THART_Generic", "Write final assnum") },
    { 20, QT_TRANSLATE_NOOP("THART_Generic", "Read Long TAG") },
    { 21, QT_TRANSLATE_NOOP("THART_Generic", "Read Uniqued ID") },
    { 22, QT_TRANSLATE_NOOP("THART_Generic", "Write Long TAG") },
    { 33, QT_TRANSLATE_NOOP("THART_Generic", "Read transmitter variables") },
    { 34, QT_TRANSLATE_NOOP("THART_Generic", "Write damping value") },
    { 35, QT_TRANSLATE_NOOP("THART_Generic", "Write range values") },
    { 36, QT_TRANSLATE_NOOP("THART_Generic", "Set range Upper value") },
    { 37, QT_TRANSLATE_NOOP("THART_Generic", "Set range Lower value") },
    { 38, QT_TRANSLATE_NOOP("THART_Generic", "Reset configuration changed flag") },
    { 39, QT_TRANSLATE_NOOP("THART_Generic", "EEPROM control code") },
    { 40, QT_TRANSLATE_NOOP("THART_Generic", "Enter/Exit fixed current mode 0=exit fixed mode") },
    { 42, QT_TRANSLATE_NOOP("THART_Generic", "Perform master reset") },
    { 43, QT_TRANSLATE_NOOP("THART_Generic", "SET PRIMARY VARIABLE ZERO") },
    { 44, QT_TRANSLATE_NOOP("THART_Generic", "WRITE PRIMARY VARIABLE UNITS") },
    { 45, QT_TRANSLATE_NOOP("THART_Generic", "Trim DAC zero (mA)") },
    { 46, QT_TRANSLATE_NOOP("THART_Generic", "Trim DAC span (mA)}") },
    { 48, QT_TRANSLATE_NOOP("THART_Generic", "Read additional transmitter status") },
    { 49, QT_TRANSLATE_NOOP("THART_Generic", "Write PV Sensor Serial Number") },
    { 50, QT_TRANSLATE_NOOP("THART_Generic", "Read Dynamic variable assignments") },
    { 51, QT_TRANSLATE_NOOP("THART_Generic", "Write dynamic variable assignments") },
    { 53, QT_TRANSLATE_NOOP("THART_Generic", "Write transmitter variable units") },
    { 54, QT_TRANSLATE_NOOP("THART_Generic", "Read transmitter variable info") },
    { 59, QT_TRANSLATE_NOOP("THART_Generic", "Write number of response preambles") },
};

} // namespace

QString THART_Generic::GetCommandNameStr(uint16_t Cmd) const
{
    for (const TCommandNameRow& row : CommandNames) {
        if (row.Cmd == Cmd)
            return QCoreApplication::translate("THART_Generic", row.Name);
    }
    return {};
}
