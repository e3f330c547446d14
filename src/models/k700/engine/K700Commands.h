#pragma once
// The command numbers, table indexes and mode codes the K700 engine sends beyond its base engines.

#include "hart/HARTCommands.h"

#include <cstdint>

// The K700's names of the commands in the HART command header.
namespace K700Cmd {

constexpr uint16_t ClearTOT1 = HARTCmd::ClearTotaliser1;
constexpr uint16_t ReadFactoryIDTables = HARTCmd::ReadFactoryIDTables;
constexpr uint16_t WriteFactoryIDTables = HARTCmd::WriteFactoryIDTables;
constexpr uint16_t SimulationMode = HARTCmd::SimulationMode;
constexpr uint16_t HARTTestSignal = HARTCmd::HARTSignalTest;
constexpr uint16_t RelayTest = HARTCmd::RelayTest;
constexpr uint16_t ReadTablePage = HARTCmd::ReadTablePage;
constexpr uint16_t WriteTablePage = HARTCmd::WriteTablePage;
constexpr uint16_t EchoListPair = HARTCmd::ReadEchoPair;
constexpr uint16_t ReadSweepControl = HARTCmd::ReadSweepControl;

} // namespace K700Cmd

namespace K700Table {

constexpr uint8_t ThermicHistogram = 10;
constexpr uint8_t VoltageHistogram = 11;
constexpr uint8_t ThresholdCurveDescriptor = 12;

} // namespace K700Table

// Modes of the maker's factory reset (command 191) that the K700 knows.
namespace K700FactoryReset {

constexpr uint8_t UserThresholdFromCalibration = 10;
constexpr uint8_t ThresholdsToFirmwareDefaults = 11;
constexpr uint8_t FullFactoryReset = 85;

} // namespace K700FactoryReset
