// Appending samples to a trend, redrawing a trend of many samples and writing its archive. The goals in a
// release build: a redraw of 10^6 samples under 30 ms, and an archive of 10^6 records written within twice
// the time plain buffered C stdio takes for the same bytes. Run: bench_trend [--size=N] [benchmark
// options]; N is 10^6 by default.

#include "BenchmarkFlags.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/TTrendStore.h"
#include "devicewindows/rules/TrendArchive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// Record lines as the archive writes them (a thousand distinct ones, repeated): the writing is measured, not
// the number formatting, which is the same for both ways of writing.
std::vector<QString> ArchiveLines()
{
    TArchiveSettings settings;
    settings.DataFieldsMap.AddItem();
    settings.DataFieldsMap.AddItem();
    std::vector<QString> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back(
            BuildArchiveRecordLine(settings, 45000 + i / 86400.0, { std::sin(i * 0.01) * 10, 4.0 + i % 16 }));
    return lines;
}

void BM_ArchiveWrite(benchmark::State& State)
{
    const std::vector<QString> lines = ArchiveLines();
    QTemporaryDir dir;
    const QString name = QDir(dir.path()).filePath(QStringLiteral("trend.csv"));
    for (auto _ : State) {
        QFile::remove(name);
        TTrendArchiveFile archive;
        bool reset = false;
        if (archive.Open(name, QStringLiteral("Date;Time;PV;Current\r\n"), true, QLatin1Char(';'), reset) != 0) {
            State.SkipWithError("the archive did not open");
            break;
        }
        for (int i = 0; i < BenchSize; ++i)
            archive.WriteLine(lines[static_cast<size_t>(i) % lines.size()]);
        archive.Flush();
        archive.Close();
    }
    State.SetItemsProcessed(State.iterations() * BenchSize);
}

// The floor: the same bytes through buffered C stdio.
void BM_StdioArchiveWrite(benchmark::State& State)
{
    std::vector<QByteArray> lines;
    for (const QString& line : ArchiveLines())
        lines.push_back(line.toUtf8());
    QTemporaryDir dir;
    const QByteArray name = QDir(dir.path()).filePath(QStringLiteral("trend.csv")).toLocal8Bit();
    for (auto _ : State) {
        std::FILE* file = std::fopen(name.constData(), "wb");
        if (!file) {
            State.SkipWithError("the file did not open");
            break;
        }
        std::fputs("Date;Time;PV;Current\r\n", file);
        for (int i = 0; i < BenchSize; ++i) {
            const QByteArray& line = lines[static_cast<size_t>(i) % lines.size()];
            std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), file);
        }
        std::fclose(file);
    }
    State.SetItemsProcessed(State.iterations() * BenchSize);
}

BENCHMARK(BM_AppendSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTrend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioArchiveWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--size=", 7) == 0)
            BenchSize = std::stoi(argv[i] + 7);
    QApplication app(argc, argv);
    InitializeBenchmarkFlags(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
