// Drawing the echo file viewer's chart over a long echo map. The first draw of a recording in a fresh
// viewer (curve, peaks and staircase computed, handed to the chart and drawn), a steady redraw of the same
// recording (what a finished refresh of the store does), and a replot after a zoom. The goals in a release
// build at 10^6 samples: a first draw under 300 ms, a steady redraw under 30 ms.
// Run: bench_echo [--size=N] [benchmark options]; without --size both 10^5 and 10^6 samples run.

#include "BenchmarkFlags.h"
#include "devicewindows/TLevraChart.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TListMapViewerForm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A viewer with a recording of Count samples (one every millimetre), four echoes, the parameters of the
// staircase and the distance gain's code number (parameter 98), as a device records them.
std::unique_ptr<TListMapViewerForm> MakeViewer(int Count)
{
    auto viewer = std::make_unique<TListMapViewerForm>();
    viewer->resize(1200, 700);
    viewer->show();
    TEchoInfoStorageHolder* store = viewer->Storage();
    TEchoMapItems* map = store->GetLFEchoMap();
    map->BeginUpdate();
    map->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    for (int i = 0; i < Count; ++i)
        map->AddNewItem(static_cast<uint16_t>(400 + 300 * (1 + std::sin(i * 0.01))), 0.001 * i, 0);
    map->SetOneSampleDistanceValue(0.001);
    map->SetOneSampleDistanceValueUnitCode(45);
    map->EndUpdate();
    for (int j = 1; j <= 4; ++j)
        store->GetEchoList()->AddNewItem(-1, 0.0002 * Count * j, 45, 20.0 + j, 0, QStringLiteral("ok"));
    TEchoMapInfoParameters* params = store->GetEchoMapParamInfos();
    params->GetBlockingValue1()->SetValue(0.0);
    params->GetTresholdValue()->SetValue(1234.0);
    params->GetBlockingValueP75()->SetValue(0.1);
    for (const auto& [number, value] :
        { std::pair(67, 50.0), std::pair(68, 4000.0), std::pair(82, 2.0), std::pair(98, 4100.0) })
        store->GetEchoInfoParameters()
            ->AddNew(number, TParamDigitSType::pdst_NotSegmented, true, nullptr, QString(), 0, 0xC0FF)
            ->SetValue(value);
    return viewer;
}

bool HoldsEverySample(TListMapViewerForm& Viewer, int Count)
{
    return Viewer.Chart()->Model().Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count() == Count;
}

// What a finished load or refresh of the store does, then the picture.
void DrawRecording(TListMapViewerForm& Viewer)
{
    Viewer.Storage()->ClearRefreshFlag();
    Viewer.Chart()->Replot();
}

// A fresh viewer every iteration; filling the store and freeing the viewer are not timed.
void BM_FirstDraw(benchmark::State& State)
{
    const int count = static_cast<int>(State.range(0));
    bool whole = true;
    for (auto _ : State) {
        State.PauseTiming();
        std::unique_ptr<TListMapViewerForm> viewer = MakeViewer(count);
        State.ResumeTiming();
        DrawRecording(*viewer);
        State.PauseTiming();
        whole = whole && HoldsEverySample(*viewer, count);
        viewer.reset();
        State.ResumeTiming();
    }
    if (!whole)
        State.SkipWithError("the echo map line lost samples");
    State.SetItemsProcessed(State.iterations() * count);
}

// The same recording drawn again after its first draw (not timed).
void BM_SteadyRedraw(benchmark::State& State)
{
    const int count = static_cast<int>(State.range(0));
    std::unique_ptr<TListMapViewerForm> viewer = MakeViewer(count);
    DrawRecording(*viewer);
    for (auto _ : State) {
        DrawRecording(*viewer);
    }
    if (!HoldsEverySample(*viewer, count))
        State.SkipWithError("the echo map line lost samples");
    State.SetItemsProcessed(State.iterations() * count);
}

void BM_ReplotAfterZoom(benchmark::State& State)
{
    const int count = static_cast<int>(State.range(0));
    std::unique_ptr<TListMapViewerForm> viewer = MakeViewer(count);
    DrawRecording(*viewer);
    const double span = 0.001 * count;
    bool zoomed = false;
    for (auto _ : State) {
        if (zoomed)
            viewer->Chart()->UndoZoom();
        else
            viewer->Chart()->ZoomTo(0.45 * span, 0.55 * span);
        zoomed = !zoomed;
        viewer->Chart()->Replot();
    }
    if (!HoldsEverySample(*viewer, count))
        State.SkipWithError("the echo map line lost samples");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes { 100000, 1000000 };
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--size=", 7) == 0)
            sizes = { std::stoi(argv[i] + 7) };
    QApplication app(argc, argv);
    for (int size : sizes) {
        benchmark::RegisterBenchmark("BM_FirstDraw", BM_FirstDraw)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SteadyRedraw", BM_SteadyRedraw)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ReplotAfterZoom", BM_ReplotAfterZoom)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
    }
    InitializeBenchmarkFlags(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
