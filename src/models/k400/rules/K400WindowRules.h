#pragma once
// What the K400 windows decide, without widgets: the binding tables of the frames, the unit and mode tables of the
// programming window, the rules that enable, check or convert on the four page frames, the background-image state and
// the outcome of its batches, the status window's texts and colours, and the firmware thresholds of P97.

#include "devicewindows/rules/DeviceWindowColors.h"
#include "devicewindows/rules/FrameBindings.h"
#include "models/common/rules/ModelFrameRules.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// ---- Frames and their properties ----

enum class TK400Frame { Application, Outputs, Optimisation, Configuration };

// The binding table of a K400 frame: each control, the parameter digit it shows and reports, in the order
// the window fills them (the fixed output current before the 4 mA and 20 mA values). The optimisation
// frame's echo-loss delay (P37) reports its check box and spin edit as one value.
std::span<const TFrameBinding> K400Bindings(TK400Frame Frame);

// ---- Unit and mode tables of the programming window ----

// The window's tables: calculation systems "Metric (EU)" (m, cm, mm) and "Imperial (US)" (ft, inch); the
// measurement modes "Distance", "Level" (the engineering unit), "Volume" and "Mass" with their units per
// system; the operating modes "Normal Mode" and "Demo Mode".
TModelUnitTables K400UnitTables();
constexpr int K400MeasurementModeCount = 4;

// ---- Frame rules ----

// The echo-loss delay shown for P37: below 20 the check box is unchecked and the spin value kept; from
// 20 on it is checked and shows the value.
struct TK400EchoLossShown {
    bool Checked = false;
    std::optional<double> SpinValue;
    bool operator==(const TK400EchoLossShown&) const = default;
};
TK400EchoLossShown K400EchoLossShownForValue(double P37);
// What the echo-loss controls report for P37: the truncated spin value while checked, else 0.
int K400EchoLossReportedValue(bool Checked, double SpinValue);
// The spin edit is enabled exactly when its check box is enabled and checked.
bool K400EchoLossSpinEnabled(bool BoxEnabled, bool Checked);
constexpr int K400EchoLossMinimum = 20;

// Decimals of the maximum-distance and dead-zone edits: 0 for "mm", 1 for "cm", 3 for any other unit.
int K400DistanceDecimals(const QString& Unit);
// The decimals the edit shows Value with in Unit: the unit's, or more where Value has finer digits (at
// most 3), so that the edit never shows a rounded number in place of the one its parameter holds (a unit
// change converts nothing: the device keeps its numbers).
int K400DistanceDecimals(const QString& Unit, double Value);
// The rate unit of the level-speed edits: "ft/h" for an imperial calculation system (1 and up), "m/h" for the
// metric one (0), none while no system is known (-1: the device gave no value for it).
QString K400RateUnit(int CalculationSystem);

// The background controls: the state text and colour, and which buttons are enabled.
struct TK400BackgroundControls {
    QString StateText;
    TWinColor StateColor = TWinColor::clBtnFace;
    bool SaveEnabled = false;
    bool ClearEnabled = false;
    bool operator==(const TK400BackgroundControls&) const = default;
};
TK400BackgroundControls K400BackgroundControlsFor(bool SavePossible, bool Present);

// Firmware thresholds of P97.
bool K400BackgroundSavePossible(double P97); // 119 and later
bool K400EchoLossDelayEnabled(double P97); // 125 and later

// The outcome of a background-image batch: a batch that ended with an error, or whose waiting step ran
// out without the device confirming, failed; the message says which.
struct TK400BkgImageOutcome {
    bool Ok = false;
    QString Message; // empty on success or when the network already reported the error
};
TK400BkgImageOutcome K400BkgImageBatchOutcome(bool BatchError, bool WaitFailed, bool Saving);

// ---- Texts of the programming window ----

QString K400WindowCaption(); // "Vantrel K400 - RadiSONA"
QString K400DeviceTabCaption(); // "Device (K400 - RadiSONA)"

// ---- Measurement window ----

class THART_VtlK400MeasBlock;
// "Temperature:" of the measurement window: the sensor temperature and its unit as "%0.1f %s".
QString K400TemperatureText(const THART_VtlK400MeasBlock& Block);
