/*
 * Holds the K400 windows' fixed tables and the small decisions behind their controls, kept apart
 * from the widgets: values come in as plain arguments, and texts, numbers or enable flags go back.
 * Two tables tie parameter numbers to frames, one by frame property and one by control name, and
 * the lookup searches the second. The remaining functions keep no state between calls and can be
 * called in any order, but several depend on the same unit texts and list positions, so a change
 * to the unit tables has to be carried into the distance and rate functions.
 */
#include "models/k400/K400WindowRules.h"

#include "hart/THART_VtlK400MeasBlock.h"
#include "params/HARTConversionRules.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using F = TK400Frame;
using P = TK400FrameProperty;
using V = TK400EditValue;

// Parameter 37 has no row here because its value decides both a check box and a number;
// K400EchoLossShownForValue works out that pair. Parameters 0, 2, 12 and 40 appear several times,
// and the second number tells their rows apart.
const TK400FillRow FillRows[] = {
    { 0, 4, false, F::Application, P::OperatingMode },
    { 0, 3, false, F::Application, P::CalculationSystem },
    { 0, 2, false, F::Application, P::EngineeringUnit },
    { 1, 1, false, F::Configuration, P::MeasurementMode },
    { 2, 1, false, F::Configuration, P::TemperatureMode },
    { 2, 2, false, F::Configuration, P::MeasureUnit },
    { 2, 3, false, F::Configuration, P::TimeMode },
    { 4, 0, true, F::Configuration, P::MaximumDistance },
    { 5, 0, true, F::Configuration, P::DeadZone },
    { 8, 0, true, F::Outputs, P::FixOutputCurrent },
    { 10, 0, true, F::Outputs, P::OutputValueFor4mA },
    { 11, 0, true, F::Outputs, P::OutputValueFor20mA },
    { 12, 1, false, F::Outputs, P::ErrorIndication },
    { 12, 2, false, F::Outputs, P::CurrentGeneratorMode },
    { 20, 0, false, F::Optimisation, P::DampingTime },
    { 25, 1, false, F::Optimisation, P::EchoSelection },
    { 26, 0, true, F::Optimisation, P::LevelElevationRate },
    { 27, 0, true, F::Optimisation, P::LevelDescentRate },
    { 29, 0, true, F::Optimisation, P::ThresholdValue },
    { 32, 0, true, F::Optimisation, P::SpecificGravity },
    { 35, 1, false, F::Optimisation, P::BackGroundUsedOn },
    { 40, 1, false, F::Tank, P::TankShape },
    { 40, 2, false, F::Tank, P::TankShapeB },
    { 41, 0, true, F::Tank, P::TankSize41 },
    { 42, 0, true, F::Tank, P::TankSize42 },
    { 43, 0, true, F::Tank, P::TankSize43 },
    { 44, 0, true, F::Tank, P::TankSize44 },
    { 45, 0, true, F::Tank, P::TankSize45 },
    { 47, 1, false, F::Linearisation, P::Linearisation },
};

// The control names are matched letter for letter, so their mixed spellings (ComboBox, Combobox)
// must stay as they are. Both echo loss controls lead to parameter 37 with the same value kind,
// since its value depends on the box and the number together. Tank and Linearisation have no rows,
// so a lookup for those frames finds nothing.
const TK400EditRow EditRows[] = {
    { F::Application, "OperatingMode_ComboBox", 0, 4, V::ItemIndex },
    { F::Application, "CalculationSystem_ComboBox", 0, 3, V::ItemIndex },
    { F::Application, "EngineeringUnits_ComboBox", 0, 2, V::ItemIndex },
    { F::Outputs, "OutputValueFor4mA_SpinEdit", 10, 0, V::Value },
    { F::Outputs, "OutputValueFor20mA_SpinEdit", 11, 0, V::Value },
    { F::Outputs, "FixOutputCurrentValue_SpinEdit", 8, 0, V::Value },
    { F::Outputs, "ErrorIndication_Combobox", 12, 1, V::ItemIndex },
    { F::Outputs, "CurrenGeneratorMode_ComboBox", 12, 2, V::ItemIndex },
    { F::Optimisation, "Damping_SpinEdit", 20, 0, V::Value },
    { F::Optimisation, "SpecificGravity_SpinEdit", 32, 0, V::Value },
    { F::Optimisation, "EchoException_Combobox", 25, 1, V::ItemIndex },
    { F::Optimisation, "LevelElevationRate_SpinEdit", 26, 0, V::Value },
    { F::Optimisation, "LevelDescentRate_SpinEdit", 27, 0, V::Value },
    { F::Optimisation, "ThresholdValue_SpinEdit", 29, 0, V::Value },
    { F::Optimisation, "UsingSavedBkGImg_CheckBox", 35, 1, V::Checked },
    { F::Optimisation, "EchoLossDelayTimeValueSP", 37, 0, V::EchoLossDelay },
    { F::Optimisation, "EchoLossDelayTime_CheckBox", 37, 0, V::EchoLossDelay },
    { F::Configuration, "MeasurementMode_ComboBox", 1, 1, V::ItemIndex },
    { F::Configuration, "MeasurementUnit_Combobox", 2, 2, V::ItemIndex },
    { F::Configuration, "TimeMode_Combobox", 2, 3, V::ItemIndex },
    { F::Configuration, "TemperatureMod_Combobox", 2, 1, V::ItemIndex },
    { F::Configuration, "MaximalisMeresiTavolsagSpinEdit", 4, 0, V::Value },
    { F::Configuration, "DeadZone_SpinEdit", 5, 0, V::Value },
};

// A free function has no class to supply a translation context, so it is fixed here; changing the
// text would detach the existing translations.
QString tr(const char* Text)
{
    return QCoreApplication::translate("K400WindowRules", Text);
}

} // namespace

// The span views an array with static lifetime, so a caller may keep it without copying the rows.
std::span<const TK400FillRow> K400FillTable()
{
    return FillRows;
}

std::span<const TK400EditRow> K400EditTable()
{
    return EditRows;
}

// The frame and the control name must both match, with case counting. The result points into the
// static table and needs no release; nullptr means the control has no row, so callers must test
// for it.
const TK400EditRow* K400EditRowOf(TK400Frame Frame, const QString& Control)
{
    for (const TK400EditRow& row : EditRows)
        if (row.Frame == Frame && Control == QLatin1String(row.Control))
            return &row;
    return nullptr;
}

TModelUnitTables K400UnitTables()
{
    // Distance and Level carry this marker instead of unit names of their own, because their unit
    // is the chosen engineering unit.
    const QString fromUnit = ModeUnitFromEngineeringUnit;
    TModelUnitTables t;
    // The lists work by position: the outer index of the mode units follows MeasureModes. In the
    // imperial table, mode 2 (Volume) with unit 1 gives "gallon". The unit names stay untranslated
    // because K400DistanceDecimals and K400DistanceInUnit compare these exact texts.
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
    // Written as a negated comparison so that NaN also lands here and shows an unticked box
    // without a number; a plain "less than" would let NaN through.
    if (!(P37 >= K400EchoLossMinimum))
        return { false, std::nullopt };
    return { true, P37 };
}

int K400EchoLossReportedValue(bool Checked, double SpinValue)
{
    if (!Checked || !std::isfinite(SpinValue))
        return 0;
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined. 12.9 gives 12, -3 gives 0 and 5e9 gives 1000000000.
    return static_cast<int>(std::trunc(std::clamp(SpinValue, 0.0, 1.0e9)));
}

bool K400EchoLossSpinEnabled(bool BoxEnabled, bool Checked)
{
    return BoxEnabled && Checked;
}

// The metric units all resolve to one millimetre: 1.234 m, 123.4 cm and 1234 mm. Feet, inches and
// any unknown text fall through to three decimals.
int K400DistanceDecimals(const QString& Unit)
{
    if (Unit == QLatin1String("mm"))
        return 0;
    if (Unit == QLatin1String("cm"))
        return 1;
    return 3;
}

double K400DistanceInUnit(double Value, const QString& From, const QString& To)
{
    // Maps a unit text to its HART unit code; an unknown or empty text gives no code.
    const auto code = [](const QString& Unit) -> std::optional<uint16_t> {
        static const std::pair<QLatin1String, uint16_t> codes[]
            = { { QLatin1String("m"), 45 }, { QLatin1String("cm"), 48 }, { QLatin1String("mm"), 49 },
                  { QLatin1String("ft"), 44 }, { QLatin1String("inch"), 47 } };
        for (const auto& [text, unitCode] : codes)
            if (Unit == text)
                return unitCode;
        return std::nullopt;
    };
    const std::optional<uint16_t> from = code(From);
    const std::optional<uint16_t> to = code(To);
    double result = Value;
    // Equal or unknown units skip the conversion, so the value comes back exactly as given,
    // without rounding. From "m" to "inch" the rule is asked for 45 to 47.
    if (from && to && *from != *to)
        ApplyHARTConversionRule(THARTValueUnitClassType::hvucType_Length, *from, *to, Value, result);
    return result;
}

QString K400RateUnit(int CalculationSystem)
{
    // Zero is metric, as in the CalcSystems list; any other number counts as imperial.
    return CalculationSystem != 0 ? QStringLiteral("ft/h") : QStringLiteral("m/h");
}

TK400BackgroundControls K400BackgroundControlsFor(bool SavePossible, bool Present)
{
    TK400BackgroundControls c;
    c.StateText = Present ? tr("Present") : tr("Not Present");
    c.StateColor = Present ? TWinColor::clLime : TWinColor::clBtnFace;
    c.SaveEnabled = SavePossible;
    // Clearing needs an image as well as the ability to save. When saving is not possible both
    // buttons are off, yet the state text still tells whether an image is present.
    c.ClearEnabled = SavePossible && Present;
    return c;
}

bool K400BackgroundSavePossible(double P97)
{
    // The two P97 limits differ: 120 allows the background save but not the echo loss delay, and
    // 125 allows both. NaN fails both comparisons.
    return P97 >= 119;
}

bool K400EchoLossDelayEnabled(double P97)
{
    return P97 >= 125;
}

TK400BkgImageOutcome K400BkgImageBatchOutcome(bool BatchError, bool WaitFailed, bool Saving)
{
    // The batch error is tested first, so when the wait failed too, the outcome carries no text. A
    // failed wait alone leaves the device's state unknown, which is why its messages say "may".
    if (BatchError)
        return { false, {} };
    if (WaitFailed)
        return { false,
            Saving ? tr("The device did not confirm the background image save. The image may not have been stored.")
                   : tr("The device did not confirm the background image clear. The image may still be stored.") };
    return { true, {} };
}

namespace {

// Position carries the meaning: two lists of 16 texts, then 16 colours that line up with the
// second list, where "-" at index 10 has clNone. Inserting or removing an entry shifts those after
// it. The macro just marks a text for translation, under a different context from tr above.
const TModelStatusTable K400Status {
    { QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 0"), QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 1"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Calc. Mode 2"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Manual Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Remote Programming mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Simulation mode is active"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "User Secret Code is present"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Relay state"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Device is locked by USC"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Factory Locked"), QT_TRANSLATE_NOOP("ModelStatusTable", "QDU detected"),
        "-", QT_TRANSLATE_NOOP("ModelStatusTable", "Hold"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Device is in Calibration mode"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Measured value stable"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "BKG image present") },
    { QT_TRANSLATE_NOOP("ModelStatusTable", "No echo"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (EEPROM Com. Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Incorrect checksum (EEPROM Chk Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Output error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Size error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "VMT Input over range"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Hardware failure (AC COM. Err.)"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in F.D.B"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Signal in N.D.B"), "-",
        QT_TRANSLATE_NOOP("ModelStatusTable", "Temperature sensor error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Math Overload"), QT_TRANSLATE_NOOP("ModelStatusTable", "Relay error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Integrity error"),
        QT_TRANSLATE_NOOP("ModelStatusTable", "Calibration error") },
    { TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed,
        TWinColor::clRed, TWinColor::clRed, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clNone,
        TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow }
};

} // namespace

const TModelStatusTable& K400StatusTable()
{
    return K400Status;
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
    // Value and unit are taken from the same block, so they belong together.
    return Format(QStringLiteral("%0.1f %s"), { Block.SensorTemperature(), Block.SensorTemperatureUnit() });
}
