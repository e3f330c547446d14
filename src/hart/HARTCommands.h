#pragma once
// The HART command numbers the engines send and decode, by name, and what a reply to each changes.
//
// Every request an engine builds and every reply it parses names its command here; windows never look at
// a command number: they ask the engine what the last reply changed (`THART_Generic::ReplyChanges`) and
// act on that set. The table (`HARTCommandTable`) gives each number its name and the changes its reply
// carries; a number missing from it changes nothing a window shows.

#include "platform/Events.h"

#include <cstdint>
#include <span>

namespace HARTCmd {

// Universal commands.
constexpr uint8_t ReadUniqueIdentifier = 0;
constexpr uint8_t ReadPrimaryVariable = 1;
constexpr uint8_t ReadLoopCurrentAndPercentOfRange = 2;
constexpr uint8_t ReadDynamicVariablesAndLoopCurrent = 3;
constexpr uint8_t WritePollingAddress = 6;
constexpr uint8_t ReadLoopConfiguration = 7;
constexpr uint8_t ReadDynamicVariableClassifications = 8;
constexpr uint8_t ReadDeviceVariablesWithStatus = 9;
constexpr uint8_t ReadUniqueIdentifierByTag = 11;
constexpr uint8_t ReadMessage = 12;
constexpr uint8_t ReadTagDescriptorDate = 13;
constexpr uint8_t ReadPVSensorInformation = 14;
constexpr uint8_t ReadDeviceInformation = 15;
constexpr uint8_t ReadFinalAssemblyNumber = 16;
constexpr uint8_t WriteMessage = 17;
constexpr uint8_t WriteTagDescriptorDate = 18;
constexpr uint8_t WriteFinalAssemblyNumber = 19;
constexpr uint8_t ReadLongTag = 20;
constexpr uint8_t ReadUniqueIdentifierByLongTag = 21;
constexpr uint8_t WriteLongTag = 22;

// Common-practice commands.
constexpr uint8_t ReadDeviceVariables = 33;
constexpr uint8_t WriteDampingValue = 34;
constexpr uint8_t WriteRangeValues = 35;
constexpr uint8_t SetUpperRangeValue = 36;
constexpr uint8_t SetLowerRangeValue = 37;
constexpr uint8_t ResetConfigurationChangedFlag = 38;
constexpr uint8_t EEPROMControl = 39;
constexpr uint8_t EnterExitFixedCurrentMode = 40;
constexpr uint8_t PerformDeviceReset = 42;
constexpr uint8_t SetPrimaryVariableZero = 43;
constexpr uint8_t WritePrimaryVariableUnits = 44;
constexpr uint8_t TrimLoopCurrentZero = 45;
constexpr uint8_t TrimLoopCurrentGain = 46;
constexpr uint8_t ReadAdditionalDeviceStatus = 48;
constexpr uint8_t WritePVSensorSerialNumber = 49;
constexpr uint8_t ReadDynamicVariableAssignments = 50;
constexpr uint8_t WriteDynamicVariableAssignments = 51;
constexpr uint8_t WriteDeviceVariableUnits = 53;
constexpr uint8_t ReadDeviceVariableInformation = 54;
constexpr uint8_t WriteNumberOfResponsePreambles = 59;

// The maker's commands.
constexpr uint8_t ReadDeviceVariableVolume = 128;
constexpr uint8_t ReadDeviceVariableFlow = 129;
constexpr uint8_t EnterExitRemoteMode = 130;
constexpr uint8_t ReadParameter = 131;
constexpr uint8_t WriteParameter = 132;
constexpr uint8_t ReadLevelToVolumePair = 133;
constexpr uint8_t WriteLevelToVolumePair = 134;
constexpr uint8_t LoadDefault = 135;
constexpr uint8_t ReadEchoPair = 136;
constexpr uint8_t ClearTotaliser1 = 137;
constexpr uint8_t ClearTotaliser2 = 138;
constexpr uint8_t WritePassword = 139;
constexpr uint8_t WriteDeviceID = 140;
constexpr uint8_t ReadDeviceVariablesExtended = 141;
constexpr uint8_t ReadExtendedDeviceInfo = 142;
constexpr uint8_t ReadTablePage = 144;
constexpr uint8_t WriteTablePage = 145;
constexpr uint8_t ReadSensorCalibrationItem = 150;
constexpr uint8_t WriteSensorCalibrationItem = 151;
constexpr uint8_t DeleteSensorCalibrationItem = 152;
constexpr uint8_t ClearSensorInfo = 153;
constexpr uint8_t PWMCalibration = 154; // the FL family's
constexpr uint8_t ReadFactoryIDTables = 170; // the K700's
constexpr uint8_t WriteFactoryIDTables = 171; // the K700's
constexpr uint8_t SimulationMode = 180;
constexpr uint8_t CurrentTest = 181; // the FL family's
constexpr uint8_t HARTSignalTest = 182; // the FL family's and the K700's
// 183 is the gain test on the FL family and the relay test on the K700.
constexpr uint8_t GainTest = 183;
constexpr uint8_t RelayTest = 183;
constexpr uint8_t ProgramHeader = 184; // the FL family's
constexpr uint8_t FactoryReset = 191;
constexpr uint8_t SubCommand = 200;
constexpr uint8_t StartSweep = 201;
constexpr uint8_t ReadSweepControl = 202;
constexpr uint8_t WriteSweepControl = 203;
constexpr uint8_t FeatureFlags = 206;

} // namespace HARTCmd

// What a reply changed in the engine, as the windows see it. A window acts on the members it shows.
enum class TReplyChange : uint8_t {
    Identity, // the unique identifier: address, manufacturer, type, device ID, revisions
    PollingAddress,
    Measurement, // the dynamic variables and the loop current
    ProcessValues, // the maker's process values (volume, flow, totals)
    Message,
    TagDescriptorDate,
    LongTag,
    SensorInfo, // sensor limits and serial number
    Range, // output information: range values, damping, transfer function
    FinalAssemblyNumber,
    FixedCurrent, // fixed loop current mode
    Parameters, // rows of the maker's parameter table (`THART_VtlGeneric::ReplyParameterRows`)
    LevelToVolumeTable,
    TablePage, // a page of one of the maker's tables
    Written, // the request wrote the values the reply confirms
    Simulation, // the device's simulation mode
    SubCommandReply, // a reply of the sub-command protocol (its own engine tells which)
    FactoryIdentity, // the factory identification tables
};
using TReplyChanges = TSet<TReplyChange>;

struct THARTCommandRow {
    uint8_t Cmd;
    const char* Name; // the command's name in log lines and tools
    TReplyChanges Changes;
};

// Every named command, in number order.
std::span<const THARTCommandRow> HARTCommandTable();
// The row of Cmd; null for a number the table does not hold.
const THARTCommandRow* FindHARTCommand(uint16_t Cmd);
// The name of Cmd; empty for a number the table does not hold.
const char* HARTCommandName(uint16_t Cmd);
// What a reply to Cmd changes by its command alone; empty for a number the table does not hold.
TReplyChanges HARTCommandReplyChanges(uint16_t Cmd);
