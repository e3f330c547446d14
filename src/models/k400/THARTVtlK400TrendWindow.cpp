/*
 * Adds the SNR series to the trend window and couples it to the engine's polling table. Control
 * runs from the legend to the checked state of the P74 polling item, and data runs from that
 * item's value to the chart whenever model points are added. The item is looked up anew for each
 * use, and a missing engine, holder or item simply yields no points.
 */
#include "models/k400/THARTVtlK400TrendWindow.h"

#include "devicewindows/TChartModel.h"
#include "devicewindows/TLevraChart.h"
#include "hart/THART_VtlK400.h"
#include "hart/TPollingParameterHolder.h"

namespace {

constexpr int K400TrendLeftMargin = 20;

} // namespace

THARTVtlK400TrendWindow::THARTVtlK400TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TVtlModelTrendWindow(Parent, Engine, MyNodeID, MyDevID)
{
    setObjectName(QStringLiteral("THARTVtlK400TrendWindow"));
    FLeftManginInPixel = K400TrendLeftMargin;
}

THARTVtlK400TrendWindow::~THARTVtlK400TrendWindow()
{
    // During destruction a virtual call resolves to this class's own version, so the release has
    // to be called here and cannot be left to the base destructor.
    ReleaseEngine();
}

void THARTVtlK400TrendWindow::ReleaseEngine()
{
    // No value stays polled for a window that is gone.
    if (THART_VtlK400* engine = K400Engine())
        if (TPollingParameterHolder* holder = engine->PollingParameterHolder())
            holder->PollingParameterTable()->UnCheckedAll();
}

THART_VtlK400* THARTVtlK400TrendWindow::K400Engine() const
{
    return dynamic_cast<THART_VtlK400*>(FEngine);
}

TPollingParamItem* THARTVtlK400TrendWindow::SNRItem() const
{
    const THART_VtlK400* engine = K400Engine();
    const TPollingParameterHolder* holder = engine ? engine->PollingParameterHolder() : nullptr;
    return holder ? holder->PollingParameterTable()->FoundItem(THART_VtlK400::SignalToNoiseParam) : nullptr;
}

TPollingParamItem* THARTVtlK400TrendWindow::PolledSNRItem() const
{
    TPollingParamItem* item = SNRItem();
    return item && item->GetUplDwnl() && item->GetChecked() ? item : nullptr;
}

void THARTVtlK400TrendWindow::CreateTrendSeriesAndAxes()
{
    AddExtraAxis(QStringLiteral("SNR_Axis"), tr("P74-SNR"), true, 0, 0, 0.1, true, clBlue, -75, false);
    const TPollingParamItem* snr = SNRItem();
    // AddModelPoints writes to the fixed index SNRSeries (2), so exactly two series must come
    // before this one, and the name has to match the one SeriesShownChanged looks for. The series
    // starts shown only if P74 is already checked for polling.
    AddTrendSeries(
        QStringLiteral("Series_SNR"), tr("P74-SNR"), clBlue, 1, snr && snr->GetChecked(), 0, QStringLiteral("#.###"));
}

void THARTVtlK400TrendWindow::AddModelPoints(const THART_VtlGenericMeasBlock&)
{
    if (const TPollingParamItem* item = PolledSNRItem()) {
        AddSeriesPoint(SNRSeries, item->GetValue());
        SetSeriesUnit(item->GetValueUnitStr(), SNRSeries);
    }
}

void THARTVtlK400TrendWindow::RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock&)
{
    if (const TPollingParamItem* item = PolledSNRItem())
        SetSeriesUnit(item->GetValueUnitStr(), SNRSeries);
}

void THARTVtlK400TrendWindow::SeriesShownChanged()
{
    const TChartModel& chart = Chart()->Model();
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (chart.Series(i)->Name == QLatin1String("Series_SNR"))
            if (TPollingParamItem* item = SNRItem())
                item->SetChecked(chart.Series(i)->Active);
}
