/*
 * Turns parameter values, flags and units into what the K400 pages show, and control states back
 * into values to report. The functions keep no state of their own, so they can be called in any
 * order, and their translated texts take the language in force at the call. The echo-loss
 * functions work as a pair: one maps P37 to a check box and a spin value, the other maps both
 * controls back to one number.
 */
#include "models/k400/rules/K400WindowRules.h"

#include "hart/THART_VtlK400MeasBlock.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// A row names the control, the parameter, the digit of that parameter and the way the control
// holds it. Digit 1 is the units and 2 the tens; 0 stands with the kinds that take the whole
// number.
constexpr TFrameBinding ApplicationBindings[] = {
    { "OperatingMode_ComboBox", 0, 4, TBindingKind::Choice },
    { "CalculationSystem_ComboBox", 0, 3, TBindingKind::Choice },
    { "EngineeringUnits_ComboBox", 0, 2, TBindingKind::Choice },
};

constexpr TFrameBinding ConfigurationBindings[] = {
    { "MeasurementMode_ComboBox", 1, 1, TBindingKind::Choice },
    { "TemperatureMod_Combobox", 2, 1, TBindingKind::Choice },
    { "MeasurementUnit_Combobox", 2, 2, TBindingKind::Choice },
    { "TimeMode_Combobox", 2, 3, TBindingKind::Choice },
    { "MaximalisMeresiTavolsagSpinEdit", 4, 0, TBindingKind::Number },
    { "DeadZone_SpinEdit", 5, 0, TBindingKind::Number },
};

// Two controls share P12: a value of 21 gives digit 1 to the error indication and digit 2 to the
// generator mode.
constexpr TFrameBinding OutputsBindings[] = {
    { "FixOutputCurrentValue_SpinEdit", 8, 0, TBindingKind::Number },
    { "OutputValueFor4mA_SpinEdit", 10, 0, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", 11, 0, TBindingKind::Number },
    { "ErrorIndication_Combobox", 12, 1, TBindingKind::Choice },
    { "CurrenGeneratorMode_ComboBox", 12, 2, TBindingKind::Choice },
};

constexpr TFrameBinding OptimisationBindings[] = {
    { "Damping_SpinEdit", 20, 0, TBindingKind::Whole },
    { "EchoException_Combobox", 25, 1, TBindingKind::Choice },
    { "LevelElevationRate_SpinEdit", 26, 0, TBindingKind::Number },
    { "LevelDescentRate_SpinEdit", 27, 0, TBindingKind::Number },
    { "ThresholdValue_SpinEdit", 29, 0, TBindingKind::Number },
    { "SpecificGravity_SpinEdit", 32, 0, TBindingKind::Number },
    { "UsingSavedBkGImg_CheckBox", 35, 1, TBindingKind::Checked },
    { "EchoLossDelayTimeValueSP", 37, 0, TBindingKind::Whole },
};

QString tr(const char* Text)
{
    // The context has to stay equal to the one in the translation files, or the source text is
    // shown.
    return QCoreApplication::translate("K400WindowRules", Text);
}

} // namespace

std::span<const TFrameBinding> K400Bindings(TK400Frame Frame)
{
    switch (Frame) {
    case TK400Frame::Application:
        return ApplicationBindings;
    case TK400Frame::Outputs:
        return OutputsBindings;
    case TK400Frame::Optimisation:
        return OptimisationBindings;
    case TK400Frame::Configuration:
        return ConfigurationBindings;
    }
    // Reached only with a value outside the enumeration; the caller then gets an empty table.
    return {};
}

TModelUnitTables K400UnitTables()
{
    // Marks the modes without units of their own: distance and level are given in the engineering
    // unit.
    const QString fromUnit = ModeUnitFromEngineeringUnit;
    TModelUnitTables t;
    t.CalcSystems = { tr("Metric (EU)"), tr("Imperial (US)") };
    t.EngineeringUnits = { { QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm") },
        { QStringLiteral("ft"), QStringLiteral("inch") } };
    t.MeasureModes = { tr("Distance"), tr("Level"), tr("Volume"), tr("Mass") };
    t.MetricModeUnits = { { fromUnit }, { fromUnit }, { QStringLiteral("m3"), QStringLiteral("litre") },
        { QStringLiteral("tons"), QStringLiteral("tons") } };
    t.ImperialModeUnits = { { fromUnit }, { fromUnit }, { QStringLiteral("ft3"), QStringLiteral("gallon") },
        { QStringLiteral("lb (pound)"), QStringLiteral("tons") } };
    t.OperatingModes = { tr("Normal Mode"), tr("Demo Mode") };
    return t;
}

TK400EchoLossShown K400EchoLossShownForValue(double P37)
{
    // Written as a negated comparison so that NaN also lands in the unchecked case. 19 gives
    // unchecked without a spin value, 20 gives checked with 20.
    if (!(P37 >= K400EchoLossMinimum))
        return { false, std::nullopt };
    return { true, P37 };
}

int K400EchoLossReportedValue(bool Checked, double SpinValue)
{
    if (!Checked || !std::isfinite(SpinValue))
        return 0;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // 45.9 reports 45.
    return static_cast<int>(std::trunc(std::clamp(SpinValue, 0.0, 1.0e9)));
}

bool K400EchoLossSpinEnabled(bool BoxEnabled, bool Checked)
{
    return BoxEnabled && Checked;
}

int K400DistanceDecimals(const QString& Unit)
{
    if (Unit == QLatin1String("mm"))
        return 0;
    if (Unit == QLatin1String("cm"))
        return 1;
    return 3;
}

int K400DistanceDecimals(const QString& Unit, double Value)
{
    constexpr int finest = 3;
    // A single from the device carries float noise below this.
    constexpr double noise = 1e-3;
    int decimals = K400DistanceDecimals(Unit);
    // Without this return, NaN or infinity would fail every comparison below and come out with the
    // finest setting.
    if (!std::isfinite(Value))
        return decimals;
    // Adds decimals until the scaled value is whole within the noise. 12.34 in "cm" starts at 1,
    // where 123.4 is not whole, and stops at 2 with 1234. A value with still finer digits ends at
    // 3.
    for (; decimals < finest; ++decimals) {
        const double scaled = Value * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < noise)
            break;
    }
    return decimals;
}

QString K400RateUnit(int CalculationSystem)
{
    if (CalculationSystem < 0)
        return QString();
    return CalculationSystem != 0 ? QStringLiteral("ft/h") : QStringLiteral("m/h");
}

TK400BackgroundControls K400BackgroundControlsFor(bool SavePossible, bool Present)
{
    TK400BackgroundControls c;
    c.StateText = Present ? tr("Present") : tr("Not Present");
    c.StateColor = Present ? TWinColor::clLime : TWinColor::clBtnFace;
    c.SaveEnabled = SavePossible;
    // An image that is present while saving is not possible still shows as present, but neither
    // button is enabled.
    c.ClearEnabled = SavePossible && Present;
    return c;
}

bool K400BackgroundSavePossible(double P97)
{
    return P97 >= 119;
}

bool K400EchoLossDelayEnabled(double P97)
{
    return P97 >= 125;
}

TK400BkgImageOutcome K400BkgImageBatchOutcome(bool BatchError, bool WaitFailed, bool Saving)
{
    // Tested first, so a batch with both failures gives no second message.
    if (BatchError)
        return { false, {} };
    if (WaitFailed)
        return { false,
            Saving ? tr("The device did not confirm the background image save. The image may not have been stored.")
                   : tr("The device did not confirm the background image clear. The image may still be stored.") };
    return { true, {} };
}

QString K400WindowCaption()
{
    return tr("Vantrel K400 - RadiSONA");
}

QString K400DeviceTabCaption()
{
    return tr("Device (K400 - RadiSONA)");
}

QString K400TemperatureText(const THART_VtlK400MeasBlock& Block)
{
    return Format(QStringLiteral("%0.1f %s"), { Block.SensorTemperature(), Block.SensorTemperatureUnit() });
}
