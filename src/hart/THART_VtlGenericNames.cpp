// Names of the maker's commands, as progress texts show them. The names of commands this engine does not
// build serve the model engines. Numbers in the texts are formatted "%0.2d".

#include "hart/THART_VtlGeneric.h"
#include "params/TVMTHolder.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

// Pairs a command number with its untranslated name. The text is marked for translation in the
// table and translated when a row is found, so a language change needs no rebuilding of the table.
struct TCommandNameRow {
    uint16_t Cmd;
    const char* Name;
};

// Commands whose name does not depend on the request.
const TCommandNameRow FixedNames[] = {
    { 128, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read device variable (VOL)") },
    { 129, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read device variable (Flow)") },
    { 135, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Load default...") },
    { 137, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Clear TOT1") },
    { 138, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Clear TOT2") },
    { 139, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Set password") },
    { 140, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write Device ID number") },
    { 141, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read Device Variables") },
    { 142, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read Extended Device Info") },
    { 149, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read process value, optimized for FLOW, TOTs in LONG !!!") },
    { 152, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Delete Sensor Calibration Table Item") },
    { 153, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Clear Sensor Info") },
    { 154, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read/Write PWM Calibration") },
    { 160, QT_TRANSLATE_NOOP("THART_VtlGeneric", "OPEN/CLOSE Logger") },
    { 161, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read Logger Status") },
    { 162, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Clear All Logger record") },
    { 163, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Move Record pointer") },
    { 164, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read Current Record") },
    { 165, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read RTC") },
    { 166, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write RTC") },
    { 169, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Debug command") },
    { 170, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Set HW parameter") },
    { 181, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write Current Test Value (Remote mode only)") },
    { 182, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write HART Test Signal") },
    { 183, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Relay test") },
    { 184, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Gain test") },
    { 190, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write Security PSW") },
    { 191, QT_TRANSLATE_NOOP("THART_VtlGeneric", "Perform a Factory Reset") },
};

QString Tr(const char* Text)
{
    // This context differs from the measurement block's; texts marked for one are not found under
    // the other.
    return QCoreApplication::translate("THART_VtlGeneric", Text);
}

QString WithNumbers(const char* Text, int First, int Second)
{
    // Both numbers are padded to at least two digits, and callers pass the total first and the
    // position second: a total of 5 and position 3 give "(05/03)".
    return Format(Tr(Text), { First, Second });
}

// The name of command 130 by the mode code just sent and the one before it.
QString RemoteModeName(uint8_t Mode, uint8_t ModeBefore)
{
    switch (Mode) {
    case vrm_EnterProgramming:
        return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Enter remote programming mode..."));
    case vrm_Cancel:
        return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Exit remote programming mode..."));
    case vrm_EnterFactCal:
    case vrm_EnterSensCal:
        return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Enter remote calibration mode..."));
    // Leaving uses the same code for both modes, so the code sent before it decides the text:
    // after vrm_EnterFactCal or vrm_EnterSensCal it is the calibration exit, after any other code
    // the programming exit.
    case vrm_Leave:
        if (ModeBefore == vrm_EnterFactCal || ModeBefore == vrm_EnterSensCal)
            return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Exit remote calibration mode..."));
        return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Exit remote programming mode..."));
    // Codes without a case of their own get a text that names no direction, so a progress display
    // does not stay blank.
    default:
        return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Enter/Exit remote programming mode"));
    }
}

} // namespace

QString THART_VtlGeneric::GetCommandNameStr(uint16_t Cmd) const
{
    // The generic class is asked first and its name wins, so a case or row below takes effect just
    // for numbers it answers with an empty string.
    const QString generic = THART_Generic::GetCommandNameStr(Cmd);
    if (!generic.isEmpty())
        return generic;
    // Read before the switch, so FVMTTable must exist for any command the generic class does not
    // name, even one that has nothing to do with the table.
    const int tableSize = FVMTTable->GetTableSize();
    switch (Cmd) {
    case HARTCmd::EnterExitRemoteMode:
        // From here the name depends on the state of the last request as well as on Cmd. Ask for
        // it before another request changes the mode codes or FLastRDWRIndex, or the text will
        // describe that other request.
        return RemoteModeName(FRemoteModeIndex, FRemoteModeIndexLast);
    case HARTCmd::ReadParameter:
        return Format(Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read Parameter (P%0.2d)")), { FLastRDWRIndex });
    case HARTCmd::WriteParameter:
        return Format(Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write Parameter (P%0.2d)")), { FLastRDWRIndex });
    case HARTCmd::ReadLevelToVolumePair:
        // Pairs count from 1, and index 0 is the request that fetches the size; StoreVMTPair
        // stores no pair for it. Index 3 belongs to item 2 of the table and is shown as 3.
        if (FLastRDWRIndex == 0)
            return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read single data pair from VM table, read table size..."));
        return WithNumbers(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read single data pair from VM table (%0.2d/%0.2d)"),
            tableSize, FLastRDWRIndex);
    case HARTCmd::WriteLevelToVolumePair:
        // An index past the table's size marks the closing item. With 5 pairs, index 5 is still
        // shown as "(05/05)", while index 6 gives the closing text.
        if (FLastRDWRIndex > tableSize)
            return Tr(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write single data pair to VM table (Closing item)"));
        return WithNumbers(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write single data pair to VM table (%0.2d/%0.2d)"),
            tableSize, FLastRDWRIndex);
    case HARTCmd::ReadSensorCalibrationItem:
        // Sensor items count from 0, unlike the VM pairs, hence the added 1: with a total of 10,
        // the first item is shown as "(10/01)".
        return WithNumbers(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Read Sensor Calibration Table (%0.2d/%0.2d)"),
            FSensorTable.Total, FLastRDWRIndex + 1);
    case HARTCmd::WriteSensorCalibrationItem:
        return WithNumbers(QT_TRANSLATE_NOOP("THART_VtlGeneric", "Write Sensor Calibration Table (%0.2d/%0.2d)"),
            FSensorTable.Total, FLastRDWRIndex + 1);
    default:
        break;
    }
    // The first matching row wins, so a second row with the same number would never be shown. A
    // command whose text needs an index belongs in the switch, as rows hold fixed texts.
    for (const TCommandNameRow& row : FixedNames) {
        if (row.Cmd == Cmd)
            return Tr(row.Name);
    }
    // An empty string tells the caller that neither class knows the command, the same signal the
    // generic lookup gives above.
    return {};
}
