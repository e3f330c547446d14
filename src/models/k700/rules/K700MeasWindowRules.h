#pragma once
// What the K700 measurement and trend windows show of the K700 measurement block: the value rows, how the
// primary value looks (simulated, not valid, measured), when the status row says "No Answer!", and the
// trend's extra axes and series with the polling items that feed them.

#include <QString>

#include <array>
#include <cstdint>

class THART_VtlK700MeasBlock;

enum class TK700PVLook : uint8_t { Measured, Simulated, NotValid };

// Simulation wins over validity: a simulated value is shown as such whatever its valid flag.
TK700PVLook K700PVLook(bool aSimulationActive, bool aPVValid);
// The hint of the primary value (and of the blinking label in simulation); empty for a measured value.
QString K700PVHint(TK700PVLook aLook);

struct TK700MeasRows {
    QString PrimaryValue; // "%0.3f %s"
    QString Current; // "%f mA"
    QString Level; // "%0.3f %s"
    QString Totalisers; // "TOT1: %0.3f; TOT2: %0.3f %s"
    QString Status; // text and hint
    QString Mode;
    QString Relay;
    bool RelayPresent = false;
};
TK700MeasRows K700MeasRowsOf(const THART_VtlK700MeasBlock& aBlock);

// Polling states 5 and 6 (no answer) while the window is in device error mode.
bool K700ShowsNoAnswer(int aPollingState, bool aDeviceErrorMode);
QString K700NoAnswerText();

// ---- Trend ----

// The trend takes a sample only after the device's polling step was answered (states 12 and 13).
bool K700TrendTakesSample(int aPollingProgressState);

struct TK700TrendAxisRow {
    const char* Name;
    const char* Title;
    bool OtherSide; // right
    int PositionPixels;
    double Increment;
};
const std::array<TK700TrendAxisRow, 3>& K700TrendAxes();

struct TK700TrendSeriesRow {
    const char* Name;
    const char* Title;
    int AxisIndex; // into K700TrendAxes
    int PollingItem; // 0: always present, not polled on demand
    uint32_t Color; // 0xBBGGRR
};
// Level, TOT1 (polling item 77), echo amplitude (polling item 72), in the order they are added.
const std::array<TK700TrendSeriesRow, 3>& K700TrendSeries();

inline constexpr int K700TotaliserPollingItem = 77;
inline constexpr int K700EchoAmplitudePollingItem = 72;
