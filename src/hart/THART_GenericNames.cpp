// Names of the universal and common-practice commands, as progress texts show them.

#include "hart/THART_Generic.h"

#include <QCoreApplication>

namespace {

// A row ties a command number to its untranslated English text. Both fields are plain constants,
// so the table can be built before any QCoreApplication or translator exists; the translation is
// looked up later, when a name is asked for.
struct TCommandNameRow {
    uint16_t Cmd;
    // This is both the text and the translation key. QT_TRANSLATE_NOOP returns the literal
    // unchanged and only marks it for Qt's lupdate tool, so a reworded literal loses its existing
    // translations until the translation files follow. Rows with the same literal, such as the two
    // that say "Read Uniqued ID", share one translation.
    const char* Name;
};

// Commands 2 and 3 have no name of their own.
const TCommandNameRow CommandNames[] = {
    { HARTCmd::ReadUniqueIdentifier, QT_TRANSLATE_NOOP("THART_Generic", "Read Uniqued ID") },
    { HARTCmd::ReadPrimaryVariable, QT_TRANSLATE_NOOP("THART_Generic", "Read primary variable") },
    { HARTCmd::WritePollingAddress, QT_TRANSLATE_NOOP("THART_Generic", "Write polling address") },
    { HARTCmd::ReadLoopConfiguration, QT_TRANSLATE_NOOP("THART_Generic", "Read Loop Configuration") },
    { HARTCmd::ReadDynamicVariableClassifications, QT_TRANSLATE_NOOP("THART_Generic", "Read Dynamic Var. Class.") },
    { HARTCmd::ReadDeviceVariablesWithStatus, QT_TRANSLATE_NOOP("THART_Generic", "Read Variables with status") },
    { HARTCmd::ReadUniqueIdentifierByTag, QT_TRANSLATE_NOOP("THART_Generic", "Read Uniqued ID with TAG") },
    { HARTCmd::ReadMessage, QT_TRANSLATE_NOOP("THART_Generic", "Read message") },
    { HARTCmd::ReadTagDescriptorDate, QT_TRANSLATE_NOOP("THART_Generic", "Read TAG, Descriptor and Date") },
    { HARTCmd::ReadPVSensorInformation, QT_TRANSLATE_NOOP("THART_Generic", "Read Sensor info") },
    { HARTCmd::ReadDeviceInformation, QT_TRANSLATE_NOOP("THART_Generic", "Read output info") },
    { HARTCmd::ReadFinalAssemblyNumber, QT_TRANSLATE_NOOP("THART_Generic", "Read final assnum") },
    { HARTCmd::WriteMessage, QT_TRANSLATE_NOOP("THART_Generic", "Write message") },
    { HARTCmd::WriteTagDescriptorDate, QT_TRANSLATE_NOOP("THART_Generic", "Write TAG, Descriptor and Date") },
    { HARTCmd::WriteFinalAssemblyNumber, QT_TRANSLATE_NOOP("THART_Generic", "Write final assnum") },
    { HARTCmd::ReadLongTag, QT_TRANSLATE_NOOP("THART_Generic", "Read Long TAG") },
    { HARTCmd::ReadUniqueIdentifierByLongTag, QT_TRANSLATE_NOOP("THART_Generic", "Read Uniqued ID") },
    { HARTCmd::WriteLongTag, QT_TRANSLATE_NOOP("THART_Generic", "Write Long TAG") },
    { HARTCmd::ReadDeviceVariables, QT_TRANSLATE_NOOP("THART_Generic", "Read transmitter variables") },
    { HARTCmd::WriteDampingValue, QT_TRANSLATE_NOOP("THART_Generic", "Write damping value") },
    { HARTCmd::WriteRangeValues, QT_TRANSLATE_NOOP("THART_Generic", "Write range values") },
    { HARTCmd::SetUpperRangeValue, QT_TRANSLATE_NOOP("THART_Generic", "Set range Upper value") },
    { HARTCmd::SetLowerRangeValue, QT_TRANSLATE_NOOP("THART_Generic", "Set range Lower value") },
    { HARTCmd::ResetConfigurationChangedFlag, QT_TRANSLATE_NOOP("THART_Generic", "Reset configuration changed flag") },
    { HARTCmd::EEPROMControl, QT_TRANSLATE_NOOP("THART_Generic", "EEPROM control code") },
    { HARTCmd::EnterExitFixedCurrentMode,
        QT_TRANSLATE_NOOP("THART_Generic", "Enter/Exit fixed current mode 0=exit fixed mode") },
    { HARTCmd::PerformDeviceReset, QT_TRANSLATE_NOOP("THART_Generic", "Perform master reset") },
    { HARTCmd::SetPrimaryVariableZero, QT_TRANSLATE_NOOP("THART_Generic", "SET PRIMARY VARIABLE ZERO") },
    { HARTCmd::WritePrimaryVariableUnits, QT_TRANSLATE_NOOP("THART_Generic", "WRITE PRIMARY VARIABLE UNITS") },
    { HARTCmd::TrimLoopCurrentZero, QT_TRANSLATE_NOOP("THART_Generic", "Trim DAC zero (mA)") },
    { HARTCmd::TrimLoopCurrentGain, QT_TRANSLATE_NOOP("THART_Generic", "Trim DAC span (mA)}") },
    { HARTCmd::ReadAdditionalDeviceStatus, QT_TRANSLATE_NOOP("THART_Generic", "Read additional transmitter status") },
    { HARTCmd::WritePVSensorSerialNumber, QT_TRANSLATE_NOOP("THART_Generic", "Write PV Sensor Serial Number") },
    { HARTCmd::ReadDynamicVariableAssignments,
        QT_TRANSLATE_NOOP("THART_Generic", "Read Dynamic variable assignments") },
    { HARTCmd::WriteDynamicVariableAssignments,
        QT_TRANSLATE_NOOP("THART_Generic", "Write dynamic variable assignments") },
    { HARTCmd::WriteDeviceVariableUnits, QT_TRANSLATE_NOOP("THART_Generic", "Write transmitter variable units") },
    { HARTCmd::ReadDeviceVariableInformation, QT_TRANSLATE_NOOP("THART_Generic", "Read transmitter variable info") },
    { HARTCmd::WriteNumberOfResponsePreambles,
        QT_TRANSLATE_NOOP("THART_Generic", "Write number of response preambles") },
};

} // namespace

// The text is translated on each call and not kept, so a translator installed later takes effect
// at the next call. Without a matching translation Qt hands back the English literal.
QString THART_Generic::ReplyTooShortText()
{
    return QCoreApplication::translate("THART_Generic", "The reply is too short for its command!");
}

// Finds the row by a linear search and translates its text at that moment. A derived engine can
// answer for its own commands first and pass the rest on to this method, as THART_VtlDR600 does.
QString THART_Generic::GetCommandNameStr(uint16_t Cmd) const
{
    // The search needs no sorted table, so a new row may go anywhere. If a command were listed
    // twice, the earlier row would win.
    for (const TCommandNameRow& row : CommandNames) {
        // The context "THART_Generic" used for the translation has to equal the one in the
        // QT_TRANSLATE_NOOP rows; with a different context Qt would find no entry and show the
        // English text.
        if (row.Cmd == Cmd)
            return QCoreApplication::translate("THART_Generic", row.Name);
    }
    // A command without a row, such as 2 or 3, gives an empty string, so a caller that builds a
    // progress text has to cope with a missing name.
    return {};
}
