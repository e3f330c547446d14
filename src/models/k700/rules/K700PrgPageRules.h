#pragma once
// Decisions of the K700 programming windows' simulation group and echo map page that need no window: the
// simulation modes the device knows, how a simulation parameter's value lands in the simulation group, and
// what a press of the echo list frame's Get button asks the engine for.

#include <QStringList>

#include <cstdint>
#include <optional>

// The simulation parameters: mode, cycle time, lower value, upper value and overall run time.
constexpr int K700SimModeParam = 84;
constexpr int K700SimCycleTimeParam = 85;
constexpr int K700SimLowerValueParam = 86;
constexpr int K700SimUpperValueParam = 87;
constexpr int K700SimOverAllTimeParam = 88;

// The five simulation modes as "caption=value" items of the simulation group's mode list.
QStringList K700SimulationModeItems();

// A whole-number field of the group as the engine's 16-bit simulation parameter: clamped into 0..65535.
uint16_t K700SimulationWordValue(int aValue);

// What a press of the echo list frame's Get button asks for (code 0 stop, 1 list and maps once, 2 the same
// repeated, 101 echo list only once, 102 the same repeated; any other code nothing).
struct TK700EchoGetPlan {
    enum class TAction { Stop, ReadOnce, AutoRepeat };
    TAction Action = TAction::Stop;
    // The echo list alone (PrepareEchoListOnlyReadBatch); otherwise the supported list and maps.
    bool ListOnly = false;
    // For the list and maps: every echo information parameter is read (a single read only).
    bool ReadAllEchoInfoParams = false;
    // For the list and maps: the sweep starts with the analysis off (the user's sweep edit mode) ...
    bool StartWithOffAnalyze = false;
    // ... and goes back to continuous sweeping at the end, except while the edit mode repeats the read.
    bool StopSweepAtEnd = true;
};
std::optional<TK700EchoGetPlan> K700EchoGetPlanOf(int aCode, bool aSweepEditModeEnabled);
