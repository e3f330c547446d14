// bench_params: loading and clearing large settings tables, at 10^3, 10^4 and 10^5 items. The time per item
// should stay about the same as the tables grow.
//
//   BM_LevelToVolumeLoad   a level-to-volume table of N rows in the legacy text form
//   BM_ParameterSetLoad    a parameter set of N values into a holder of N parameters
//   BM_TableClear          deleting every row of a level-to-volume table of N rows
//
// Run: bench_params [benchmark options]; build in release mode for numbers worth comparing.

#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void Configure(TSaveAndLoader& Loader)
{
    TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
    local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
    local->InitDefaultLocalSettings();
    Loader.GetDeviceInfo()->SetTypeID(38716);
}

QString WriteLegacyTable(const QTemporaryDir& Dir, int Rows)
{
    QByteArray text = ";Levra Linarisation table\r\n";
    for (int i = 0; i < Rows; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(i * 2) + ".5\r\n";
    const QString name = QDir(Dir.path()).filePath(QStringLiteral("table.lin"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return name;
}

void BM_LevelToVolumeLoad(benchmark::State& State)
{
    const int rows = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    const QString name = WriteLegacyTable(dir, rows);
    TVMTHolder table(nullptr);
    TVMTSaveAndLoader loader(nullptr);
    Configure(loader);
    loader.SetSavingVMTHolder(&table);
    for (auto _ : State) {
        State.PauseTiming();
        table.DelAllItems();
        State.ResumeTiming();
        if (loader.LoadFromFile(name) != rows) {
            State.SkipWithError("the table did not load");
            break;
        }
    }
    State.SetItemsProcessed(State.iterations() * rows);
}

void BM_ParameterSetLoad(benchmark::State& State)
{
    const int items = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    TParameterHolder device(nullptr);
    TParameterItems* parameters = device.GetParameters();
    parameters->BeginUpdate();
    for (int i = 0; i < items; ++i) {
        TParameterItem* item = parameters->AddUsed();
        item->SetParameterNumberID(i);
        item->SetValueType(parametercontener::TParamValueType::t_pvalue_single);
        item->SetValue(static_cast<float>(i));
    }
    parameters->EndUpdate();
    parameters->ValuesChangedOK();
    TParameterSaveAndLoader loader(nullptr);
    Configure(loader);
    loader.SetSaveLoadParameterHolder(&device);
    loader.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    const QString name = QDir(dir.path()).filePath(QStringLiteral("set.csv"));
    if (loader.SaveToFile(name, true) != items) {
        State.SkipWithError("the set was not saved");
        return;
    }
    for (auto _ : State) {
        if (loader.LoadFromFile(name) != items) {
            State.SkipWithError("the set did not load");
            break;
        }
    }
    State.SetItemsProcessed(State.iterations() * items);
}

void BM_TableClear(benchmark::State& State)
{
    const int rows = static_cast<int>(State.range(0));
    TVMTHolder table(nullptr);
    for (auto _ : State) {
        State.PauseTiming();
        table.BeginUpdate();
        for (int i = 0; i < rows; ++i)
            table.Add()->SetOutputValue(static_cast<float>(i));
        table.EndUpdate();
        State.ResumeTiming();
        table.DelAllItems();
    }
    State.SetItemsProcessed(State.iterations() * rows);
}

BENCHMARK(BM_LevelToVolumeLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParameterSetLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableClear)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
