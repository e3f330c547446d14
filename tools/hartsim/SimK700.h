#pragma once
// The K700 radar level transmitter profile of a simulated device: manufacturer 211, HART 7, expanded
// device types 38716, 54132 and 54133. Besides the maker's commands it answers the K700's own layouts:
// the extended variable block (141) built from its values, the factory ID tables (170, 171), simulation
// with the overall time P88 (180), HART test signal (182), relay test (183), the coarse-distance
// parameters (202), table pages 10 and 12 (144; 12 is little-endian inside), the stored page 12 (145),
// the echo pair with its closing byte (136) and the K700 factory resets (191 modes 10, 11, 85). The
// maker's commands it shares with the family (130 with the status bits of the remote, diagnostic and
// calibration modes, 132, 135) and universal command 40 answer as for every maker's device.

#include "models/k700/K700Identity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace hartsim {

class SimDevice;

struct SimK700 {
    SimK700();

    // Command 141.
    uint16_t WarningWord = 0;
    uint8_t PVUnit = 45;
    float PV = 3.25f;
    uint8_t SVUnit = 45;
    float SV = 4.75f;
    uint8_t LevelUnit = 45;
    float Level = 3.25f;
    float Distance = 4.75f;
    uint8_t TotaliserUnit = 41; // litres
    uint64_t TOT1MilliLitres = 1234567;
    uint64_t TOT2MilliLitres = 89;
    uint8_t TemperatureUnit = 32;
    float Temperature = 21.5f;
    float Current = 12.5f;
    uint8_t SensorPercent = 40;
    uint8_t OutputPercent = 50;
    uint32_t P01 = 1;
    float P72 = -12.5f;
    float P76 = 1.5f;
    uint8_t P75Unit = 21;
    float P75 = 0.01f;
    uint8_t P02 = 3;
    uint32_t P30 = 2;
    uint8_t TVUnit = 32;
    float TV = 21.5f;
    uint8_t QVUnit = 39;
    float QV = 12.5f;
    // Answer 141 with the block of older firmware (60 data bytes, nothing after P01).
    bool ShortVariablesBlock = false;

    // Factory ID tables (170, 171); bit 0 of the firmware feature sub-code: 0 KRx700, 1 KJx700.
    std::array<uint16_t, 4> BasicWords { 1234, 1102, 305, 7 }; // P94W, P95W, P96W, P98W
    uint8_t P19 = 9;
    uint16_t P18W = 18;
    uint16_t HWFeatureSubCode = 0x0010;
    uint16_t FWFeatureSubCode = 0x0001;
    std::array<QByteArray, 4> Texts; // part number, serial number, ElteroSzam, sensor serial number
    QByteArray ProgramVersionTable;
    QByteArray FlashID;
    // The function masks of every command 170 received, in order.
    QList<uint8_t> IDTableRequests;

    // Command 202: P2026 to P2029.
    std::array<float, 4> Coarse { 20.0f, 0.05f, 0.05f, 0.1f };

    // Table 12 bodies (95 bytes each): page 0 the user set, page 1 the calibration set; and the firmware
    // defaults that mode 11 of the factory reset restores.
    QByteArray UserDescriptor;
    QByteArray CalDescriptor;
    QByteArray DefaultDescriptor;
    // Table 10 content (31 bytes after the page head).
    QByteArray ThermicHistogram;

    QList<uint8_t> HARTTestSignalModes;
    QList<uint8_t> RelayTestModes;
    QList<uint8_t> FactoryResetModes;
};

// The 95-byte descriptor body the profile starts with (little-endian, the K700's own page layout).
QByteArray SimK700DefaultDescriptor();

// Makes Device a K700 (manufacturer 211, HART 7, the given expanded device type) with relay hardware
// (P98 = 2031), PV level and SV distance (P1 = 1011) on a spherical tank (P40 = 4), and registers its
// commands; the returned state is what the handlers read and write.
std::shared_ptr<SimK700> ConfigureK700Device(
    SimDevice& Device, uint16_t aDeviceType = K700Identity.DeviceTypes.front());

} // namespace hartsim
