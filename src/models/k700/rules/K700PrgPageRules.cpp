/*
 * Supplies the simulation group's mode list and 16-bit values, and turns a Get button code into a
 * plan for reading echoes. Nothing is sent or stored here: the plan only describes the read the
 * caller is to start.
 */
#include "models/k700/rules/K700PrgPageRules.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const K700SimulationModeTexts[] = {
    QT_TRANSLATE_NOOP("K700PrgPageRules", "Off=0"),
    QT_TRANSLATE_NOOP("K700PrgPageRules", "Triangle wave=1"),
    QT_TRANSLATE_NOOP("K700PrgPageRules", "Fix value (P86)=2"),
    QT_TRANSLATE_NOOP(
        "K700PrgPageRules", "Triangle wave - Simulation between parameter values P86, P87 with cycle time P85=3"),
    QT_TRANSLATE_NOOP(
        "K700PrgPageRules", "Square signal - Simulation between parameter values P86, P87 with cycle time P85=4"),
};

} // namespace

QStringList K700SimulationModeItems()
{
    QStringList items;
    for (const char* text : K700SimulationModeTexts)
        items << QCoreApplication::translate("K700PrgPageRules", text);
    return items;
}

uint16_t K700SimulationWordValue(int aValue)
{
    // Without the clamp the cast would wrap: 70000 would become 4464 instead of 65535, and -1
    // would become 65535 instead of 0.
    return static_cast<uint16_t>(std::clamp(aValue, 0, int(std::numeric_limits<uint16_t>::max())));
}

std::optional<TK700EchoGetPlan> K700EchoGetPlanOf(int aCode, bool aSweepEditModeEnabled)
{
    using A = TK700EchoGetPlan::TAction;
    TK700EchoGetPlan plan;
    switch (aCode) {
    case 0:
        plan.Action = A::Stop;
        return plan;
    case 1:
    case 2:
        plan.Action = aCode == 1 ? A::ReadOnce : A::AutoRepeat;
        plan.ReadAllEchoInfoParams = aCode == 1;
        plan.StartWithOffAnalyze = aSweepEditModeEnabled;
        // False only for code 2 in edit mode; a single read in edit mode still ends with the sweep
        // stop.
        plan.StopSweepAtEnd = !(aSweepEditModeEnabled && aCode == 2);
        return plan;
    case 101:
    case 102:
        plan.Action = aCode == 101 ? A::ReadOnce : A::AutoRepeat;
        // The sweep fields keep their defaults, as they count only for the list and maps.
        plan.ListOnly = true;
        return plan;
    default:
        return std::nullopt;
    }
}
