#pragma once
// How the model programming windows tie their page frames together, without widgets: the unit tables as
// the frames take them, where the unit of a measurement mode comes from and what that sets on the outputs
// and the linearisation table, and which pages a Dx600 measurement mode enables.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The unit list of a measurement mode that has no unit of its own: the unit combo shows the engineering
// unit, disabled. An empty list disables the combo.
inline const QString ModeUnitFromEngineeringUnit = QStringLiteral("$EMPTY_FIX_TEXT$");

// The unit tables of a model form: calculation systems with their engineering units, measurement modes
// with their units per system (metric first), and the operating modes.
struct TModelUnitTables {
    QStringList CalcSystems; // "Metric (EU)", "Imperial (US)"
    QList<QStringList> EngineeringUnits; // one list per calculation system
    QStringList MeasureModes;
    QList<QStringList> MetricModeUnits; // one list per measurement mode
    QList<QStringList> ImperialModeUnits; // one list per measurement mode
    QStringList OperatingModes;
};

// List 0 the calculation systems, then the engineering units of each system.
QList<QStringList> CalcSystemAndEngUnitLists(const TModelUnitTables& Tables);
// List 0 the measurement modes, then the metric unit list of every mode, then the imperial ones: the list of
// mode m in system s is m + (number of modes) x s + 1.
QList<QStringList> MeasureModeAndUnitLists(const TModelUnitTables& Tables);

// Where the unit shown on the outputs follows from in a measurement mode.
enum class TModeUnitSource {
    EngineeringUnit, // distance and level: the application's unit, also the linearisation input
    None, // percentages: no unit
    MeasurementUnit, // volume, mass, flow: the configured unit, also the linearisation output
};

// The DR600 and DJ600 modes: 0 distance, 1 level, 2 level percentage, 3 volume, 4 volume percentage, 5 flow.
std::optional<TModeUnitSource> Dx600ModeUnitSource(int Mode);
// The K400 modes: 0 distance, 1 level, 2 volume, 3 mass.
std::optional<TModeUnitSource> K400ModeUnitSource(int Mode);

// What the unit propagation writes; an empty optional leaves that unit as it is. Without a mode (a source)
// the outputs show no unit.
struct TUnitPropagation {
    std::optional<QString> OutputsUnit;
    std::optional<QString> VMTInputUnit; // unit code 0
    std::optional<QString> VMTOutputUnit; // unit code 0
};
TUnitPropagation ModelUnitPropagation(
    std::optional<TModeUnitSource> Source, const QString& EngineeringUnit, const QString& MeasurementUnit);

// The "Tank/Silo parameters" and "Flow measurement" pages of a Dx600 measurement mode; none for a mode
// outside 0..5 (the pages stay as they are).
struct TDx600ModePages {
    bool TankSilo = false;
    bool Flow = false;
};
std::optional<TDx600ModePages> Dx600PagesOfMode(int Mode);
