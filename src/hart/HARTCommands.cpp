/*
 * Maps HART command numbers to a name and to the set of changes a reply brings. One constant
 * table, sorted by number, holds all the data, and FindHARTCommand is the single search in it. The
 * name and change lookups both go through that search and replace a missing row with an empty
 * result, so their callers need no null check. A new command needs its row at the right place in
 * the order, or the binary search can miss it and others.
 */
#include "hart/HARTCommands.h"

#include <algorithm>
#include <iterator>

namespace {

using C = TReplyChange;

// Adds Written to the given changes, so that a row for a writing command can't list its data and
// forget the confirmation. Wrote({ C::Message }) gives Message and Written; Wrote({}) gives
// Written alone, for writes that name no particular data, such as the damping value.
constexpr TReplyChanges Wrote(std::initializer_list<TReplyChange> Changes)
{
    return TReplyChanges(Changes) + TReplyChanges { C::Written };
}

// Number, name, what its reply changes. Kept in number order (checked by the tests).
constexpr THARTCommandRow CommandRows[] = {
    { HARTCmd::ReadUniqueIdentifier, "Read Unique Identifier", { C::Identity } },
    { HARTCmd::ReadPrimaryVariable, "Read Primary Variable", { C::Measurement } },
    { HARTCmd::ReadLoopCurrentAndPercentOfRange, "Read Loop Current And Percent Of Range", { C::Measurement } },
    { HARTCmd::ReadDynamicVariablesAndLoopCurrent, "Read Dynamic Variables And Loop Current", { C::Measurement } },
    { HARTCmd::WritePollingAddress, "Write Polling Address", Wrote({ C::PollingAddress }) },
    { HARTCmd::ReadLoopConfiguration, "Read Loop Configuration", {} },
    { HARTCmd::ReadDynamicVariableClassifications, "Read Dynamic Variable Classifications", {} },
    { HARTCmd::ReadDeviceVariablesWithStatus, "Read Device Variables with Status", {} },
    { HARTCmd::ReadUniqueIdentifierByTag, "Read Unique Identifier Associated With Tag", { C::Identity } },
    { HARTCmd::ReadMessage, "Read Message", { C::Message } },
    { HARTCmd::ReadTagDescriptorDate, "Read Tag, Descriptor, Date", { C::TagDescriptorDate } },
    { HARTCmd::ReadPVSensorInformation, "Read Primary Variable Transducer Information", { C::SensorInfo } },
    { HARTCmd::ReadDeviceInformation, "Read Device Information", { C::Range } },
    { HARTCmd::ReadFinalAssemblyNumber, "Read Final Assembly Number", { C::FinalAssemblyNumber } },
    { HARTCmd::WriteMessage, "Write Message", Wrote({ C::Message }) },
    { HARTCmd::WriteTagDescriptorDate, "Write Tag, Descriptor, Date", Wrote({ C::TagDescriptorDate }) },
    { HARTCmd::WriteFinalAssemblyNumber, "Write Final Assembly Number", Wrote({ C::FinalAssemblyNumber }) },
    { HARTCmd::ReadLongTag, "Read Long Tag", { C::LongTag } },
    { HARTCmd::ReadUniqueIdentifierByLongTag, "Read Unique Identifier Associated With Long Tag", { C::Identity } },
    { HARTCmd::WriteLongTag, "Write Long Tag", Wrote({ C::LongTag }) },
    { HARTCmd::ReadDeviceVariables, "Read Device Variables", {} },
    { HARTCmd::WriteDampingValue, "Write Primary Variable Damping Value", Wrote({}) },
    { HARTCmd::WriteRangeValues, "Write Primary Variable Range Values", Wrote({}) },
    { HARTCmd::SetUpperRangeValue, "Set Primary Variable Upper Range Value", Wrote({}) },
    { HARTCmd::SetLowerRangeValue, "Set Primary Variable Lower Range Value", Wrote({}) },
    { HARTCmd::ResetConfigurationChangedFlag, "Reset Configuration Changed Flag", Wrote({}) },
    { HARTCmd::EEPROMControl, "EEPROM Control", Wrote({}) },
    { HARTCmd::EnterExitFixedCurrentMode, "Enter/Exit Fixed Current Mode", Wrote({ C::FixedCurrent }) },
    { HARTCmd::PerformDeviceReset, "Perform Device Reset", {} },
    { HARTCmd::SetPrimaryVariableZero, "Set Primary Variable Zero", Wrote({}) },
    { HARTCmd::WritePrimaryVariableUnits, "Write Primary Variable Units", Wrote({}) },
    { HARTCmd::TrimLoopCurrentZero, "Trim Loop Current Zero", Wrote({}) },
    { HARTCmd::TrimLoopCurrentGain, "Trim Loop Current Gain", Wrote({}) },
    { HARTCmd::ReadAdditionalDeviceStatus, "Read Additional Device Status", {} },
    { HARTCmd::WritePVSensorSerialNumber, "Write Primary Variable Transducer Serial Number", Wrote({}) },
    { HARTCmd::ReadDynamicVariableAssignments, "Read Dynamic Variable Assignments", {} },
    { HARTCmd::WriteDynamicVariableAssignments, "Write Dynamic Variable Assignments", Wrote({}) },
    { HARTCmd::WriteDeviceVariableUnits, "Write Device Variable Units", Wrote({}) },
    { HARTCmd::ReadDeviceVariableInformation, "Read Device Variable Information", {} },
    { HARTCmd::WriteNumberOfResponsePreambles, "Write Number Of Response Preambles", Wrote({}) },
    { HARTCmd::ReadDeviceVariableVolume, "Read Device Variable (Volume)", { C::ProcessValues } },
    { HARTCmd::ReadDeviceVariableFlow, "Read Device Variable (Flow)", { C::ProcessValues } },
    { HARTCmd::EnterExitRemoteMode, "Enter/Exit Remote Mode", {} },
    { HARTCmd::ReadParameter, "Read Parameter", { C::Parameters } },
    { HARTCmd::WriteParameter, "Write Parameter", Wrote({ C::Parameters }) },
    { HARTCmd::ReadLevelToVolumePair, "Read Level-to-Volume Pair", { C::LevelToVolumeTable } },
    { HARTCmd::WriteLevelToVolumePair, "Write Level-to-Volume Pair", Wrote({ C::LevelToVolumeTable }) },
    { HARTCmd::LoadDefault, "Load Default", Wrote({}) },
    { HARTCmd::ReadEchoPair, "Read Echo Pair", {} },
    { HARTCmd::ClearTotaliser1, "Clear Totaliser 1", Wrote({}) },
    { HARTCmd::ClearTotaliser2, "Clear Totaliser 2", Wrote({}) },
    { HARTCmd::WritePassword, "Write Password", Wrote({}) },
    { HARTCmd::WriteDeviceID, "Write Device ID", Wrote({ C::Identity }) },
    { HARTCmd::ReadDeviceVariablesExtended, "Read Device Variables (Extended)", {} },
    { HARTCmd::ReadExtendedDeviceInfo, "Read Extended Device Info", {} },
    { HARTCmd::ReadTablePage, "Read Table Page", { C::TablePage } },
    { HARTCmd::WriteTablePage, "Write Table Page", Wrote({ C::TablePage }) },
    { HARTCmd::ReadSensorCalibrationItem, "Read Sensor Calibration Item", {} },
    { HARTCmd::WriteSensorCalibrationItem, "Write Sensor Calibration Item", Wrote({}) },
    { HARTCmd::DeleteSensorCalibrationItem, "Delete Sensor Calibration Item", Wrote({}) },
    { HARTCmd::ClearSensorInfo, "Clear Sensor Info", Wrote({}) },
    { HARTCmd::SimulationMode, "Simulation Mode", { C::Simulation } },
    { HARTCmd::FactoryReset, "Factory Reset", Wrote({}) },
    { HARTCmd::SubCommand, "Sub-Command", { C::SubCommandReply } },
    { HARTCmd::StartSweep, "Start Sweep", {} },
    { HARTCmd::ReadSweepControl, "Read Sweep Control", {} },
    { HARTCmd::WriteSweepControl, "Write Sweep Control", Wrote({}) },
    { HARTCmd::FeatureFlags, "Feature Flags", {} },
};

} // namespace

// The span views the constant table itself, without a copy. It stays valid for the whole run, and
// its rows can't be changed through it.
std::span<const THARTCommandRow> HARTCommandTable()
{
    return CommandRows;
}

// The row belongs to the constant table: callers may keep the pointer but must not free it. Some
// numbers named in HARTCmd have no row, for example 154, 170 and 183, and give null like unknown
// ones.
const THARTCommandRow* FindHARTCommand(uint16_t Cmd)
{
    // The binary search relies on rising, unique numbers; of two rows with the same number it
    // would find only the first. Cmd is compared in its full 16 bits, so 256 is not mistaken for
    // command 0.
    const auto* row = std::lower_bound(std::begin(CommandRows), std::end(CommandRows), Cmd,
        [](const THARTCommandRow& Row, uint16_t Wanted) { return Row.Cmd < Wanted; });
    // lower_bound gives the first row not below Cmd, which need not be a match: 41 lands on the
    // row of 42 and must yield null. The end test comes first because a number above 206, the last
    // row, leaves no row to read.
    return row != std::end(CommandRows) && row->Cmd == Cmd ? row : nullptr;
}

const char* HARTCommandName(uint16_t Cmd)
{
    const THARTCommandRow* row = FindHARTCommand(Cmd);
    // Both outcomes are string literals, so the pointer is never null and never needs freeing.
    return row ? row->Name : "";
}

// An empty set has two possible causes: a row that lists no changes, as for command 7, or no row
// at all, as for 41. A caller that must tell them apart has to use FindHARTCommand.
TReplyChanges HARTCommandReplyChanges(uint16_t Cmd)
{
    const THARTCommandRow* row = FindHARTCommand(Cmd);
    // Command 18 gives TagDescriptorDate and Written, while command 13, which reads the same data,
    // gives TagDescriptorDate alone.
    return row ? row->Changes : TReplyChanges {};
}
