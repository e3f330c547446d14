#pragma once
// The command numbers, table indexes and mode codes the K700 engine sends beyond its base engines.

#include <cstdint>

namespace K700Cmd {

constexpr uint16_t ClearTOT1 = 137;
constexpr uint16_t ReadFactoryIDTables = 170;
constexpr uint16_t WriteFactoryIDTables = 171;
constexpr uint16_t SimulationMode = 180;
constexpr uint16_t HARTTestSignal = 182;
constexpr uint16_t RelayTest = 183;
constexpr uint16_t ReadTablePage = 144;
constexpr uint16_t WriteTablePage = 145;
constexpr uint16_t EchoListPair = 136;
constexpr uint16_t ReadSweepControl = 202;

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
