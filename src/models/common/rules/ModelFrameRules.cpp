/*
 * Holds the tables and rules that link a measurement mode to unit lists, unit sources and enabled
 * pages. A caller turns a mode into a source with the model's own table and passes that to
 * ModelUnitPropagation, which says which units to write. Modes outside a table give an empty
 * optional, not a default.
 */
#include "models/common/rules/ModelFrameRules.h"

#include <array>

QList<QStringList> CalcSystemAndEngUnitLists(const TModelUnitTables& Tables)
{
    QList<QStringList> lists { Tables.CalcSystems };
    lists.append(Tables.EngineeringUnits);
    return lists;
}

QList<QStringList> MeasureModeAndUnitLists(const TModelUnitTables& Tables)
{
    QList<QStringList> lists { Tables.MeasureModes };
    // A mode without an entry still gets an empty list, since a skipped one would shift the lists
    // after it. With 6 modes, mode 3 is list 4 in metric and list 10 in imperial.
    for (const QList<QStringList>* system : { &Tables.MetricModeUnits, &Tables.ImperialModeUnits })
        for (qsizetype mode = 0; mode < Tables.MeasureModes.size(); ++mode)
            lists.append(mode < system->size() ? system->at(mode) : QStringList());
    return lists;
}

namespace {

template <std::size_t N>
std::optional<TModeUnitSource> ModeUnitSourceOf(const std::array<TModeUnitSource, N>& Table, int Mode)
{
    if (Mode < 0 || Mode >= static_cast<int>(N))
        return std::nullopt;
    return Table[static_cast<std::size_t>(Mode)];
}

// The position is the mode number, so the order must not change: mode 3 takes the measurement
// unit, mode 4 none.
constexpr std::array Dx600ModeUnitSources { TModeUnitSource::EngineeringUnit, TModeUnitSource::EngineeringUnit,
    TModeUnitSource::None, TModeUnitSource::MeasurementUnit, TModeUnitSource::None, TModeUnitSource::MeasurementUnit };

constexpr std::array K400ModeUnitSources { TModeUnitSource::EngineeringUnit, TModeUnitSource::EngineeringUnit,
    TModeUnitSource::MeasurementUnit, TModeUnitSource::MeasurementUnit };

// {tank/silo, flow} of modes 0..5.
constexpr std::array<TDx600ModePages, 6> Dx600ModePages { { { false, false }, { false, false }, { false, false },
    { true, false }, { true, false }, { false, true } } };

} // namespace

std::optional<TModeUnitSource> Dx600ModeUnitSource(int Mode)
{
    return ModeUnitSourceOf(Dx600ModeUnitSources, Mode);
}

std::optional<TModeUnitSource> K400ModeUnitSource(int Mode)
{
    return ModeUnitSourceOf(K400ModeUnitSources, Mode);
}

TUnitPropagation ModelUnitPropagation(
    std::optional<TModeUnitSource> Source, const QString& EngineeringUnit, const QString& MeasurementUnit)
{
    TUnitPropagation result;
    // No mode (not read, or none the model knows) says in which unit the outputs are: they show none.
    if (!Source) {
        // An empty string that is set clears the outputs' unit, while the two table units stay
        // unset and so are left alone.
        result.OutputsUnit = QString();
        return result;
    }
    // With m as engineering and kg as measurement unit, the first case writes m to the outputs and
    // the table input, the last writes kg to the outputs and the table output.
    switch (*Source) {
    case TModeUnitSource::EngineeringUnit:
        result.OutputsUnit = EngineeringUnit;
        result.VMTInputUnit = EngineeringUnit;
        break;
    case TModeUnitSource::None:
        result.OutputsUnit = QString();
        break;
    case TModeUnitSource::MeasurementUnit:
        result.OutputsUnit = MeasurementUnit;
        result.VMTOutputUnit = MeasurementUnit;
        break;
    }
    return result;
}

std::optional<TDx600ModePages> Dx600PagesOfMode(int Mode)
{
    // Mode 3 gives tank/silo alone and mode 5 flow alone; -1 and 6 give no value, which differs
    // from mode 0, where both pages are false.
    if (Mode < 0 || Mode >= static_cast<int>(Dx600ModePages.size()))
        return std::nullopt;
    return Dx600ModePages[static_cast<std::size_t>(Mode)];
}
