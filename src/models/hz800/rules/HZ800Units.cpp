/*
 * Translates between the P10 code, the combo selection, the HART unit code and the factor to
 * millibar. One table, P10Codes, answers these lookups, and conversions go through its factors. A
 * second set of tables lists the texts offered in the combos by firmware generation. The two must
 * agree: a row's Mode, System and UnitIndex have to point at the same unit in the combo lists.
 */
#include "HZ800Units.h"

#include <QCoreApplication>

namespace {

// One millimetre of water column in millibar.
constexpr double MmH2OInMillibar = 0.0980665;

// No two rows share Mode, System and UnitIndex, so a selection finds one code. Codes 4 and 5
// continue the metric level list that code 2 begins: index 1 is cmH2O at 0.980665 millibar, index
// 2 mH2O at 98.0665.
const THZ800P10Code P10Codes[] = {
    { 0, 0, 0, 0, "mBar", 8, 1.0 },
    { 1, 0, 1, 0, "psi", 6, 68.9475728001037 },
    { 2, 1, 0, 0, "mmH2O", 239, MmH2OInMillibar },
    { 3, 1, 1, 0, "ftH2O", 3, 29.89066900004261 },
    { 4, 1, 0, 1, "cmH2O", 240, 10 * MmH2OInMillibar },
    { 5, 1, 0, 2, "mH2O", 241, 1000 * MmH2OInMillibar },
};

QString UnitsTr(const char* Text)
{
    return QCoreApplication::translate("THARTVtlHZ800PrgWForm", Text);
}

} // namespace

std::span<const THZ800P10Code> HZ800P10Codes()
{
    return P10Codes;
}

const THZ800P10Code* HZ800P10Row(int P10)
{
    // Drops a tens digit of 1, so 13 finds the row of code 3, ftH2O. Values such as 16 or 20 keep
    // their number and find no row.
    const int code = P10 >= 10 && P10 <= 15 ? P10 - 10 : P10;
    for (const THZ800P10Code& row : P10Codes)
        if (row.Code == code)
            return &row;
    return nullptr;
}

double HZ800FactorToMillibar(int P10)
{
    const THZ800P10Code* row = HZ800P10Row(P10);
    return row ? row->FactorToMillibar : 1.0;
}

int HZ800P10FromSelection(int Mode, int System, int UnitIndex)
{
    for (const THZ800P10Code& row : P10Codes)
        if (row.Mode == Mode && row.System == System && row.UnitIndex == UnitIndex)
            return row.Code;
    return -1;
}

THZ800Selection HZ800SelectionFromP10(int P10)
{
    for (const THZ800P10Code& row : P10Codes)
        if (row.Code == P10)
            return { row.Mode, row.System, row.UnitIndex };
    return {};
}

std::optional<int> HZ800P10CodeOfUnitCode(int HARTUnitCode)
{
    for (const THZ800P10Code& row : P10Codes)
        if (row.HARTUnitCode == HARTUnitCode)
            return row.Code;
    return std::nullopt;
}

double HZ800ConvertAssignment(double Value, int From, int To)
{
    const THZ800P10Code* from = HZ800P10Row(From);
    const THZ800P10Code* to = HZ800P10Row(To);
    // Rows are compared by address, so 3 and 13 count as the same unit and the value returns
    // without rounding. Otherwise 1000 in code 2 (mmH2O) becomes 1000 x 0.0980665 / 1 = 98.0665 in
    // code 0.
    if (!from || !to || from == to)
        return Value;
    return Value * from->FactorToMillibar / to->FactorToMillibar;
}

bool HZ800UnitChangeMarksAssignment(int From, int To, double Value)
{
    const THZ800P10Code* from = HZ800P10Row(From);
    const THZ800P10Code* to = HZ800P10Row(To);
    // Zero is the same pressure in each of these units, so its millibar value does not change with
    // the unit.
    return from && to && from != to && Value != 0;
}

QStringList THZ800UnitTable::Systems() const
{
    return Lists.isEmpty() ? QStringList {} : Lists.first().Items;
}

QStringList THZ800UnitTable::Units(int Mode, int System) const
{
    if (Mode < 0 || System < 0)
        return {};
    // List 0 holds the systems, hence the + 1. With step 2, level and metric give 0 + 2 x 1 + 1 =
    // 3, the metric level list; with step 1 the same selection gives list 2.
    const int list = System + Step * Mode + 1;
    return list < Lists.size() ? Lists.at(list).Items : QStringList {};
}

const THZ800UnitTable& HZ800UnitTable(THZ800UnitTableKind Kind)
{
    // All three tables are built on the first call, whichever Kind is asked for. The system names
    // keep the translation in force then, so the translator has to be installed earlier.
    static const THZ800UnitTable older { "OpModeMERandME", 1,
        { { "OperatingMode", { QCoreApplication::translate("HZ800Units", "Metric (EU)") } },
            { "MetrikusNyomas", { QStringLiteral("mBar") } }, { "ImperialNyomas", { QStringLiteral("mmH2O") } } } };
    static const THZ800UnitTable v2 { "OpModeMERandME_V2", 2,
        { { "OperatingMode",
              { QCoreApplication::translate("HZ800Units", "Metric (EU)"),
                  QCoreApplication::translate("HZ800Units", "Imperial (US)") } },
            { "MetrikusNyomas", { QStringLiteral("mBar") } }, { "ImperialNyomas", { QStringLiteral("psi") } },
            { "MetrikusSzint", { QStringLiteral("mmH2O") } }, { "ImperialSzint", { QStringLiteral("ftH2O") } } } };
    static const THZ800UnitTable v3 { "OpModeMERandME_V3", 2,
        { { "OperatingMode",
              { QCoreApplication::translate("HZ800Units", "Metric (EU)"),
                  QCoreApplication::translate("HZ800Units", "Imperial (US)") } },
            { "MetrikusNyomas", { QStringLiteral("mBar") } }, { "ImperialNyomas", { QStringLiteral("psi") } },
            { "MetrikusSzint", { QStringLiteral("mmH2O"), QStringLiteral("cmH2O"), QStringLiteral("mH2O") } },
            { "ImperialSzint", { QStringLiteral("ftH2O") } } } };
    switch (Kind) {
    case THZ800UnitTableKind::OpModeMERandME:
        return older;
    case THZ800UnitTableKind::OpModeMERandME_V2:
        return v2;
    case THZ800UnitTableKind::OpModeMERandME_V3:
        break;
    }
    return v3;
}

QStringList HZ800OperatingModes()
{
    // The position is the Mode number of P10Codes: 0 pressure, 1 level.
    return { UnitsTr("Pressure measurement"), UnitsTr("Level measurement (Hydrostatic pressure)") };
}
