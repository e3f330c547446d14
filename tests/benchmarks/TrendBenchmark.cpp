// Appending samples to a trend and redrawing a trend of many samples. The goal: a redraw of 10^6 samples
// under 30 ms in a release build. Run: bench_trend [--size=N] [benchmark options]; N is 10^6 by default.

#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/TTrendStore.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

int BenchSize = 1000000;

void FillStore(TTrendStore& Store, int Count)
{
    const int pv = Store.AddSeries();
    const int current = Store.AddSeries();
    for (int i = 0; i < Count; ++i) {
        const int row = Store.AddRow(45000 + i / 86400.0);
        Store.SetValue(row, pv, std::sin(i * 0.001) * 10);
        Store.SetValue(row, current, 4 + 16 * (0.5 + 0.5 * std::cos(i * 0.0003)));
    }
}

void BM_AppendSamples(benchmark::State& State)
{
    for (auto _ : State) {
        TTrendStore store;
        FillStore(store, BenchSize);
        benchmark::DoNotOptimize(store.RowCount());
    }
    State.SetItemsProcessed(State.iterations() * BenchSize);
}

void BM_RedrawTrend(benchmark::State& State)
{
    TTrendStore store;
    FillStore(store, BenchSize);
    TLevraChart chart;
    chart.resize(1200, 700);
    chart.show();
    TChartModel& model = chart.Model();
    for (int i = 0; i < 2; ++i) {
        TChartSeries* series = model.AddSeries(TChartSeriesKind::Line);
        series->OnRightAxis = i == 1;
        series->XDateTime = true;
    }
    model.RightAxis.Visible = true;
    chart.Replot();
    for (auto _ : State) {
        // What the trend window's redraw timer does: a view of the visible range per series, one draw.
        for (int i = 0; i < 2; ++i) {
            TTrendStore::TView view = store.Decimate(i, store.FirstTime(), store.LastTime(), chart.PlotWidthPixels());
            model.Series(i)->SetPoints(std::move(view.X), std::move(view.Y));
        }
        chart.Replot();
    }
}

BENCHMARK(BM_AppendSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTrend)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--size=", 7) == 0)
            BenchSize = std::stoi(argv[i] + 7);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
