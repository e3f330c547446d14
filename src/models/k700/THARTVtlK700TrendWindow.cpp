/*
 * Feeds a trend chart and its value rows from the engine's measurement block, adding up to two
 * curves whose values come from the engine's polling list. Building the series fixes the index of
 * each curve, and the update, unit and legend code all rely on those indexes afterwards. Each
 * accepted cycle refreshes the texts first and adds points only when the PV is valid. The checked
 * flag of a polling item is shared with the engine: the legend writes it, and the update reads it
 * to decide whether a curve gets a point.
 */
#include "models/k700/THARTVtlK700TrendWindow.h"

#include "devicewindows/TChartModel.h"
#include "devicewindows/TLevraChart.h"
#include "hart/TPollingParameterHolder.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/rules/K700MeasWindowRules.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {
// Indexes 0 and 1 are taken by the PV and the current, so the series added by this class are
// counted from 2.
constexpr int K700TrendLevelSeries = 2;
} // namespace

THARTVtlK700TrendWindow::THARTVtlK700TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TGenTrendWindow(Parent, Engine, MyNodeID, MyDevID)
{
    setObjectName(QStringLiteral("THARTVtlK700TrendWindow"));
    FLeftManginInPixel = 35;
    AddValueRow(tr("PV:"), QStringLiteral("PVStaticText"));
    AddValueRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    AddValueRow(tr("Level:"), QStringLiteral("LevelStaticText"));
}

// A virtual call in a destructor runs this class's own version, and the base destructor could no
// longer reach it. The engine must still exist here, because its polling list is written.
THARTVtlK700TrendWindow::~THARTVtlK700TrendWindow()
{
    ReleaseEngine();
}

void THARTVtlK700TrendWindow::ReleaseEngine()
{
    // No value stays polled for a window that is gone.
    if (THART_VtlK700* engine = K700Engine())
        if (TPollingParameterHolder* holder = engine->PollingParameterHolder())
            holder->PollingParameterTable()->UnCheckedAll();
}

// Null when there is no engine or it is of another type, so callers test the result before use.
THART_VtlK700* THARTVtlK700TrendWindow::K700Engine() const
{
    return dynamic_cast<THART_VtlK700*>(FEngine);
}

TPollingParamItem* THARTVtlK700TrendWindow::PollingItem(int Number) const
{
    const THART_VtlK700* engine = K700Engine();
    const TPollingParameterHolder* holder = engine ? engine->PollingParameterHolder() : nullptr;
    return holder ? holder->PollingParameterTable()->FoundItem(Number) : nullptr;
}

// Stricter than PollingItem: an item that exists but is unchecked also gives null, so its last
// value is not charted as a new one.
TPollingParamItem* THARTVtlK700TrendWindow::PolledItem(int Number) const
{
    TPollingParamItem* item = PollingItem(Number);
    return item && item->GetUplDwnl() && item->GetChecked() ? item : nullptr;
}

int THARTVtlK700TrendWindow::SeriesOfPollingItem(int Number) const
{
    if (Number == K700TotaliserPollingItem)
        return FTotaliserSeries;
    return Number == K700EchoAmplitudePollingItem ? FAmplitudeSeries : -1;
}

// Axes go in before the series, whose rows refer to an axis by index.
void THARTVtlK700TrendWindow::CreateTrendSeriesAndAxes()
{
    for (const TK700TrendAxisRow& axis : K700TrendAxes())
        AddExtraAxis(QLatin1String(axis.Name), QCoreApplication::translate("K700MeasWindowRules", axis.Title), true, 0,
            0, axis.Increment, true, clBlue, axis.PositionPixels, axis.OtherSide);
    int next = K700TrendLevelSeries;
    for (const TK700TrendSeriesRow& row : K700TrendSeries()) {
        const TPollingParamItem* item = row.PollingItem ? PollingItem(row.PollingItem) : nullptr;
        // A skipped row uses up no index: if the first row gets 2 and the second is skipped, the
        // third gets 3. The stored index therefore has to come from this count, not from the row's
        // place in the table.
        if (row.PollingItem && !item)
            continue;
        AddTrendSeries(QLatin1String(row.Name), QCoreApplication::translate("K700MeasWindowRules", row.Title),
            static_cast<TColor>(row.Color), 1, item && item->GetChecked(), row.AxisIndex, QStringLiteral("#.###"));
        if (row.PollingItem == K700TotaliserPollingItem)
            FTotaliserSeries = next;
        else if (row.PollingItem == K700EchoAmplitudePollingItem)
            FAmplitudeSeries = next;
        ++next;
    }
}

void THARTVtlK700TrendWindow::SetPolledSeriesUnits()
{
    for (const int number : { K700TotaliserPollingItem, K700EchoAmplitudePollingItem })
        if (const TPollingParamItem* item = PolledItem(number); item && SeriesOfPollingItem(number) >= 0)
            SetSeriesUnit(item->GetValueUnitStr(), SeriesOfPollingItem(number));
}

void THARTVtlK700TrendWindow::RefreshSeriesUnits()
{
    const THART_VtlK700* engine = K700Engine();
    const THART_VtlK700MeasBlock* block = engine ? engine->GetK700MeasBlock() : nullptr;
    if (!block)
        return;
    SetSeriesUnit(block->GetPVUnit(), 0);
    SetSeriesUnit(block->GetLEVunit(), K700TrendLevelSeries);
    SetPolledSeriesUnits();
}

bool THARTVtlK700TrendWindow::UpdateTrendFromMeasBlock()
{
    // A cycle turned down here leaves texts, units and curves as they were.
    if (!K700TrendTakesSample(PollingProgressState()))
        return false;
    const THART_VtlK700* engine = K700Engine();
    const THART_VtlK700MeasBlock* block = engine ? engine->GetK700MeasBlock() : nullptr;
    if (!block)
        return false;
    const TDateTime time = GetTrendTimeStamp(Now());
    SetValueText(QStringLiteral("CurrentStaticText"), Format(QStringLiteral("%f mA"), { double(block->GetCurrent()) }));
    if (!block->GetPV_Valid()) {
        // Nothing measured in this cycle: no point at all, not even the current.
        SetValueText(QStringLiteral("PVStaticText"), tr("Not valid"));
        SetValueText(QStringLiteral("LevelStaticText"), QStringLiteral("-"));
        RefreshSeriesUnits();
        return false;
    }
    QString pv = Format(QStringLiteral("%0.3f %s"), { double(block->GetPV()), block->GetPVUnit() });
    // With a mode text X, a PV of 1.5 in m reads "1.500 m (X)".
    if (!block->GetShortModeStateInStr().isEmpty())
        pv += QStringLiteral(" (") + block->GetShortModeStateInStr() + u')';
    SetValueText(QStringLiteral("PVStaticText"), pv);
    SetValueText(QStringLiteral("LevelStaticText"),
        Format(QStringLiteral("%0.3f %s"), { double(block->GetLEV()), block->GetLEVunit() }));
    // The sample comes before its points, which are passed without a time of their own.
    AddSample(time);
    AddSeriesPoint(0, block->GetPV());
    AddSeriesPoint(1, block->GetCurrent());
    AddSeriesPoint(K700TrendLevelSeries, block->GetLEV());
    for (const int number : { K700TotaliserPollingItem, K700EchoAmplitudePollingItem })
        if (const TPollingParamItem* item = PolledItem(number); item && SeriesOfPollingItem(number) >= 0)
            AddSeriesPoint(SeriesOfPollingItem(number), item->GetValue());
    SetPolledSeriesUnits();
    SetSeriesUnit(block->GetPVUnit(), 0);
    SetSeriesUnit(block->GetLEVunit(), K700TrendLevelSeries);
    return true;
}

// Looks items up with PollingItem, not PolledItem: the latter returns null for an unchecked item,
// so a curve switched off in the legend could never be switched on again.
void THARTVtlK700TrendWindow::SeriesShownChanged()
{
    const TChartModel& chart = Chart()->Model();
    for (const int number : { K700TotaliserPollingItem, K700EchoAmplitudePollingItem }) {
        const int series = SeriesOfPollingItem(number);
        TPollingParamItem* item = PollingItem(number);
        if (item && series >= 0 && chart.Series(series))
            item->SetChecked(chart.Series(series)->Active);
    }
}

THARTVtlK700TrendWindow* NewHARTVtlK700TrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID)
{
    // Build runs after the constructor has finished, when virtual calls reach this class's
    // overrides. No parent is passed, so no parent widget deletes the window.
    auto* window = new THARTVtlK700TrendWindow(nullptr, Engine, MyNodeID, MyDevID);
    window->Build();
    return window;
}
