#pragma once
// What the parameter page frames show for a choice, without any widget: the controls a relay function,
// tank shape, flow method or logging mode enables and the pictures they show; the days of a month; the
// sound velocities of gases; the volume or mass unit of the measurement configuration.

#include <QString>

#include <array>
#include <optional>

// Registers the frames' pictures (relay functions, flumes and weirs, the configuration diagram).
void InitPageFramePictures();

// Which current-output edits a current generator mode enables: Automatic (0) the 4 mA and 20 mA
// assignments, Manual (1) the fixed output current; any other mode leaves the edits as they are.
struct TCurrentGeneratorEnables {
    bool RangeEdits = false;
    bool FixedCurrent = false;
    bool operator==(const TCurrentGeneratorEnables&) const = default;
};
std::optional<TCurrentGeneratorEnables> CurrentGeneratorModeEnables(int Mode);

// The relay function's controls; an empty optional leaves that control as it is.
struct TRelayFunctionState {
    std::optional<bool> RelayValuesEnabled; // the energised and de-energised values (P14, P15)
    std::optional<bool> PulseRateEnabled; // the pulse rate (P16)
    bool ClearPulseRate = false; // nothing selected in the pulse rate
    QString Picture; // empty: no picture
};
TRelayFunctionState RelayFunctionState(int Index);

// The tank shape's controls: P42 to P45 (none: unchanged) and the "b:" combo (enabled with index 0, or
// disabled with nothing selected).
struct TTankShapeState {
    std::optional<std::array<bool, 4>> P42ToP45;
    bool BEnabled = false;
};
TTankShapeState TankShapeState(int Shape);

// The flow method's P41 and P42 (none: unchanged) and its picture (empty: none).
std::optional<std::array<bool, 2>> FlowMethodParamsEnabled(int Method);
QString FlowMethodPictureName(int Method);

// The logging mode's parameter controls.
struct TLoggerModeState {
    float P35Value = 0;
    bool P35Enabled = false;
    QString P35Label;
    float P36Value = 0;
    bool P36Enabled = false;
    QString P36Label;
    bool CombosEnabled = false; // error and status logging; index 0 when enabled, nothing selected otherwise
};
TLoggerModeState LoggerModeState(int Mode);

// 28 to 31; February of a leap year 29.
int DaysInMonth(int Year, int Month);

// The sound velocity table of gases at 20 °C.
struct TSoundVelocityRow {
    const char* Name;
    const char* Formula;
    double MetresPerSecond;
};
inline constexpr int SoundVelocityRowCount = 23;
const std::array<TSoundVelocityRow, SoundVelocityRowCount>& SoundVelocityRows();
// Feet per metre.
inline constexpr double FeetPerMetre = 3.2808398950131233596;
// The row of a velocity (m/s, or ft/s in feet mode), matched at the table's resolution of 0.05 m/s; row 0
// when none matches.
int SoundVelocityRowOf(double Value, bool MeterMode);
// A row's velocity as the dialog gives and shows it: m/s, or ft/s in feet mode.
double SoundVelocityShown(int Row, bool MeterMode);

// The volume or mass unit of the measurement configuration, from the unit text, the mode and the time
// unit: mode 5 with "a/b" units gives "a/" + time unit; mode 3 with "a\b" units gives b (a when the
// specific gravity is 0); otherwise the unit text.
QString VolumeMassUnitText(const QString& Unit, int ModeIndex, const QString& TimeUnit, double SpecificGravity);
