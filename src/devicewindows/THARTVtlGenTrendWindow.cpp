/*
 * Feeds the trend chart and the value rows from the engine's measurement block, plus two series
 * from the polling parameter table. CreateTrendSeriesAndAxes sets up the extra axes and series,
 * and UpdateTrendFromMeasBlock then adds one sample per answered polling step. The checked flag of
 * a polling item links chart and polling: SeriesShownChanged writes it from the series' shown
 * state, and PolledItem reads it to decide whether the series gets a point. Series are addressed
 * by number throughout, so the order in which they are added matters.
 */
#include "devicewindows/THARTVtlGenTrendWindow.h"

#include "devicewindows/TChartModel.h"
#include "devicewindows/TLevraChart.h"
#include "hart/HARTNetworkTypes.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "hart/TPollingParameterHolder.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace {

// Series of the polled items.
constexpr int VtlTrendTotaliserSeries = 4;
// Both numbers follow from the order of the AddTrendSeries calls: after PV (0) and current (1)
// come level (2), level percent (3), TOT1 (4) and echo amplitude (5). Reordering those calls means
// changing these constants and the literal numbers used below.
constexpr int VtlTrendAmplitudeSeries = 5;

} // namespace

THARTVtlGenTrendWindow::THARTVtlGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TGenTrendWindow(Parent, Engine, MyNodeID, MyDevID)
    , FLevelBar(new QProgressBar)
{
    setObjectName(QStringLiteral("THARTVtlGenTrendWindow"));
    FLeftManginInPixel = 35;
    AddValueRow(tr("PV:"), QStringLiteral("PVStaticText"));
    AddValueRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    AddValueRow(tr("Level:"), QStringLiteral("LevelStaticText"));
    FLevelBar->setObjectName(QStringLiteral("LevelProgressBar"));
    FLevelBar->setRange(0, 100);
    FLevelBar->setValue(0);
    FLevelBar->setFormat(QString());
    AddValueRowWidget(tr("Level %:"), FLevelBar);
}

THARTVtlGenTrendWindow::~THARTVtlGenTrendWindow()
{
    // Called here because the override is out of reach once this destructor has finished: a
    // virtual call from the base destructor would no longer arrive in this class.
    ReleaseEngine();
}

void THARTVtlGenTrendWindow::ReleaseEngine()
{
    // No value stays polled for a window that is gone.
    if (THART_VtlGeneric* engine = VtlEngine())
        if (TPollingParameterHolder* holder = engine->PollingParameterHolder())
            holder->PollingParameterTable()->UnCheckedAll();
}

THART_VtlGeneric* THARTVtlGenTrendWindow::VtlEngine() const
{
    // Null without an engine or with one of another family; the callers test for it and then do
    // nothing or report no item.
    return dynamic_cast<THART_VtlGeneric*>(FEngine);
}

TPollingParamItem* THARTVtlGenTrendWindow::PollingItem(int Number) const
{
    const THART_VtlGeneric* engine = VtlEngine();
    const TPollingParameterHolder* holder = engine ? engine->PollingParameterHolder() : nullptr;
    return holder ? holder->PollingParameterTable()->FoundItem(Number) : nullptr;
}

// For reading values and units, so that an unchecked item's old value is not plotted. Code that
// must also reach an unchecked item, such as SeriesShownChanged when it checks one, uses
// PollingItem instead.
TPollingParamItem* THARTVtlGenTrendWindow::PolledItem(int Number) const
{
    TPollingParamItem* item = PollingItem(Number);
    return item && item->GetUplDwnl() && item->GetChecked() ? item : nullptr;
}

void THARTVtlGenTrendWindow::CreateTrendSeriesAndAxes()
{
    // The number before the format in the AddTrendSeries calls below, 0 to 3, matches the position
    // of the series' axis in these four calls, so the two lists must stay in step.
    AddExtraAxis(QStringLiteral("Level_Axis"), tr("LEV"), true, 0, 0, 0.0001, true, clBlue, -55, false);
    AddExtraAxis(QStringLiteral("LevelSz_Axis"), tr("LEV%"), true, 0, 100, 0.1, false, clBlue, -110, false);
    AddExtraAxis(QStringLiteral("TOT_Axis"), tr("TOT1"), true, 0, 0, 0.1, true, clBlue, -165, false);
    AddExtraAxis(QStringLiteral("Ampl_Axis"), tr("Echo-Amplitude"), true, 0, 0, 0.1, true, clBlue, -55, true);
    const TPollingParamItem* totaliser = PollingItem(TotaliserPollingItem);
    const TPollingParamItem* amplitude = PollingItem(EchoAmplitudePollingItem);
    const QString format = QStringLiteral("#.###");
    AddTrendSeries(QStringLiteral("Series_Level"), tr("LEV"), clBlue, 1, false, 0, format);
    AddTrendSeries(QStringLiteral("Series_LevelSz"), tr("LEV%"), clNavy, 1, false, 1, format);
    // An item that is already checked when the chart is built starts with its series shown; a
    // missing or unchecked item starts it hidden.
    AddTrendSeries(
        QStringLiteral("Series_TOT1"), tr("TOT1"), clNavy, 1, totaliser && totaliser->GetChecked(), 2, format);
    AddTrendSeries(QStringLiteral("Series_Ampl"), tr("Echo-Amplitude"), clBlack, 1,
        amplitude && amplitude->GetChecked(), 3, format);
}

void THARTVtlGenTrendWindow::RefreshSeriesUnits()
{
    const THART_VtlGeneric* engine = VtlEngine();
    const THART_VtlGenericMeasBlock* block = engine ? engine->GetMeasBlock() : nullptr;
    if (!block)
        return;
    SetSeriesUnit(block->GetPVUnit(), 0);
    SetSeriesUnit(block->GetLEVunit(), 2);
    SetSeriesUnit(block->GetLEVpercentUnit(), 3);
    // A polled series gets its unit only while its item is polled; otherwise this call leaves the
    // unit as it was.
    if (const TPollingParamItem* item = PolledItem(TotaliserPollingItem))
        SetSeriesUnit(item->GetValueUnitStr(), VtlTrendTotaliserSeries);
    if (const TPollingParamItem* item = PolledItem(EchoAmplitudePollingItem))
        SetSeriesUnit(item->GetValueUnitStr(), VtlTrendAmplitudeSeries);
}

bool THARTVtlGenTrendWindow::UpdateTrendFromMeasBlock()
{
    if (!PollingStepAnswered(PollingProgressState()))
        return false;
    const THART_VtlGeneric* engine = VtlEngine();
    const THART_VtlGenericMeasBlock* block = engine ? engine->GetMeasBlock() : nullptr;
    if (!block)
        return false;
    // Both refusals come before this line, so a call that returns false leaves no sample time
    // without values.
    AddSample(GetTrendTimeStamp(Now()));
    // Validity decides only the PV and level texts and the bar; the current text and the points
    // further down are taken either way.
    if (block->GetValid()) {
        QString pv = Format(QStringLiteral("%0.3f %s"), { double(block->GetPV()), block->GetPVUnit() });
        if (!block->GetShortModeStateInStr().isEmpty())
            pv += QStringLiteral(" (") + block->GetShortModeStateInStr() + u')';
        SetValueText(QStringLiteral("PVStaticText"), pv);
        SetValueText(QStringLiteral("LevelStaticText"),
            Format(QStringLiteral("%0.4f %s"), { double(block->GetLEV()), block->GetLEVunit() }));
        const double percent = block->GetLEVpercent();
        // The finite test must come first, as lround has no defined result for NaN or infinity.
        // 49.6 gives 50, 104.2 is held at 100, -3 at 0, and NaN gives 0.
        FLevelBar->setValue(std::isfinite(percent) ? std::clamp(static_cast<int>(std::lround(percent)), 0, 100) : 0);
        // The text takes the unclamped percentage, so a level above 100 can still be read from it
        // while the bar stands full.
        FLevelBar->setFormat(Format(QStringLiteral("%f%%"), { percent }));
    } else {
        SetValueText(QStringLiteral("PVStaticText"), tr("Not valid"));
        SetValueText(QStringLiteral("LevelStaticText"), QStringLiteral("-"));
    }
    SetValueText(QStringLiteral("CurrentStaticText"), Format(QStringLiteral("%f mA"), { double(block->GetCurrent()) }));
    AddSeriesPoint(0, block->GetPV());
    AddSeriesPoint(1, block->GetCurrent());
    AddSeriesPoint(2, block->GetLEV());
    AddSeriesPoint(3, block->GetLEVpercent());
    // While an item is not polled, its series gets no point from this sample, unlike series 0 to
    // 3.
    if (const TPollingParamItem* item = PolledItem(TotaliserPollingItem)) {
        AddSeriesPoint(VtlTrendTotaliserSeries, item->GetValue());
        SetSeriesUnit(item->GetValueUnitStr(), VtlTrendTotaliserSeries);
    }
    if (const TPollingParamItem* item = PolledItem(EchoAmplitudePollingItem)) {
        AddSeriesPoint(VtlTrendAmplitudeSeries, item->GetValue());
        SetSeriesUnit(item->GetValueUnitStr(), VtlTrendAmplitudeSeries);
    }
    // Set again with each sample, so a unit changed in the device reaches the chart with the next
    // one.
    SetSeriesUnit(block->GetPVUnit(), 0);
    SetSeriesUnit(block->GetLEVunit(), 2);
    SetSeriesUnit(block->GetLEVpercentUnit(), 3);
    return true;
}

void THARTVtlGenTrendWindow::SeriesShownChanged()
{
    // Both items are written, whichever series changed. Hiding TOT1, for example, unchecks item
    // 77, PolledItem then returns null for it, and the next sample adds no point to series 4. The
    // series must have been created before this runs.
    const TChartModel& chart = Chart()->Model();
    if (TPollingParamItem* item = PollingItem(TotaliserPollingItem))
        item->SetChecked(chart.Series(VtlTrendTotaliserSeries)->Active);
    if (TPollingParamItem* item = PollingItem(EchoAmplitudePollingItem))
        item->SetChecked(chart.Series(VtlTrendAmplitudeSeries)->Active);
}

THARTVtlGenTrendWindow* NewHARTVtlGenTrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID)
{
    auto* window = new THARTVtlGenTrendWindow(nullptr, Engine, MyNodeID, MyDevID);
    // Run only after construction, when virtual calls reach this class's overrides; from the base
    // constructor they would not.
    window->Build();
    return window;
}
