// bench_params: loading and clearing large settings tables, at 10^3, 10^4 and 10^5 items. The time per item
// should stay about the same as the tables grow.
//
//   BM_LevelToVolumeLoad       a level-to-volume table of N rows in the legacy text form (warm: repeated in
//                              one process)
//   BM_LevelToVolumeOwnLoad    the same table in the program's own form, whose every row carries the table's
//                              units (warm)
//   BM_ParameterSetLoad        a parameter set of N values (CSV form) into a holder of N parameters (warm)
//   BM_TableClear              deleting every row of a level-to-volume table of N rows
//   BM_FirstLevelToVolumeLoad  the same table loaded once in a fresh process (a user opening a file)
//   BM_FirstParameterSetLoad   the same parameter set loaded once in a fresh process
//   BM_FirstLevelToVolumeC     the floor for the first table load: a plain C parse of the same file into an
//                              array of rows, in a fresh process
//   BM_FirstParameterSetC      the same for the parameter-set file
//
// A first load runs this program again as a child (`--first-load KIND N FILE`), which builds what the load
// needs, times the load alone and prints the nanoseconds; the parent reports that time (manual time), so
// process start and set-up stay out of the figure while the cold heap of a new process stays in. Each
// repetition is one child; run with --benchmark_repetitions=5 for medians. The counter us_per_item is the
// time of one item in microseconds.
//
// Run: bench_params [benchmark options]; build in release mode for numbers worth comparing.

#include "BenchmarkFlags.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// Loads the table file Name of Rows rows into an emptied table, once per iteration.
void RunTableLoads(benchmark::State& State, const QString& Name, int Rows)
{
    if (Name.isEmpty()) {
        State.SkipWithError("the table was not written");
        return;
    }
    TVMTHolder table(nullptr);
    TVMTSaveAndLoader loader(nullptr);
    Configure(loader);
    loader.SetSavingVMTHolder(&table);
    for (auto _ : State) {
        State.PauseTiming();
        table.DelAllItems();
        State.ResumeTiming();
        if (loader.LoadFromFile(Name) != Rows) {
            State.SkipWithError("the table did not load");
            break;
        }
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}

void BM_LevelToVolumeLoad(benchmark::State& State)
{
    const int rows = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    RunTableLoads(State, WriteLegacyTable(dir, rows), rows);
}

// The table of WriteLegacyTable saved in the program's own form, with its units; empty on failure.
QString WriteOwnTable(const QTemporaryDir& Dir, int Rows)
{
    TVMTHolder table(nullptr);
    TVMTSaveAndLoader loader(nullptr);
    Configure(loader);
    loader.SetSavingVMTHolder(&table);
    const QString legacy = WriteLegacyTable(Dir, Rows);
    if (legacy.isEmpty() || loader.LoadFromFile(legacy) != Rows)
        return QString();
    table.SetInputAndOutputDimUnit(QStringLiteral("m"), QStringLiteral("m3"));
    const QString name = QDir(Dir.path()).filePath(QStringLiteral("table-own.lin"));
    return loader.SaveToFile(name, true) == Rows ? name : QString();
}

void BM_LevelToVolumeOwnLoad(benchmark::State& State)
{
    const int rows = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    RunTableLoads(State, WriteOwnTable(dir, rows), rows);
}

// A device holder of Items single parameters numbered 0 to Items - 1, valued by their number.
void FillDeviceHolder(TParameterHolder& Device, int Items)
{
    TParameterItems* parameters = Device.GetParameters();
    parameters->BeginUpdate();
    for (int i = 0; i < Items; ++i) {
        TParameterItem* item = parameters->AddUsed();
        item->SetParameterNumberID(i);
        item->SetValueType(parametercontener::TParamValueType::t_pvalue_single);
        item->SetValue(static_cast<float>(i));
    }
    parameters->EndUpdate();
    parameters->ValuesChangedOK();
}

void ConfigureParameterLoader(TParameterSaveAndLoader& Loader, TParameterHolder& Device)
{
    Configure(Loader);
    Loader.SetSaveLoadParameterHolder(&Device);
    Loader.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
}

// The parameter set of a device holder of Items parameters, saved in the CSV form; empty on failure.
QString WriteParameterSet(const QTemporaryDir& Dir, int Items)
{
    TParameterHolder device(nullptr);
    FillDeviceHolder(device, Items);
    TParameterSaveAndLoader loader(nullptr);
    ConfigureParameterLoader(loader, device);
    const QString name = QDir(Dir.path()).filePath(QStringLiteral("set.csv"));
    return loader.SaveToFile(name, true) == Items ? name : QString();
}

void BM_ParameterSetLoad(benchmark::State& State)
{
    const int items = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    const QString name = WriteParameterSet(dir, items);
    if (name.isEmpty()) {
        State.SkipWithError("the set was not saved");
        return;
    }
    TParameterHolder device(nullptr);
    FillDeviceHolder(device, items);
    TParameterSaveAndLoader loader(nullptr);
    ConfigureParameterLoader(loader, device);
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

// --- First loads, each in a fresh process ---

using Clock = std::chrono::steady_clock;

int64_t NanosecondsSince(Clock::time_point Start)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - Start).count();
}

// The child's part: builds what the load needs, loads File once and returns the load's nanoseconds (-1
// when the load did not give Items items).
int64_t TimeProgramLoad(const QString& Kind, int Items, const QString& File)
{
    if (Kind == QLatin1String("table")) {
        TVMTHolder table(nullptr);
        TVMTSaveAndLoader loader(nullptr);
        Configure(loader);
        loader.SetSavingVMTHolder(&table);
        const Clock::time_point start = Clock::now();
        const int32_t loaded = loader.LoadFromFile(File);
        const int64_t elapsed = NanosecondsSince(start);
        return loaded == Items ? elapsed : -1;
    }
    TParameterHolder device(nullptr);
    FillDeviceHolder(device, Items);
    TParameterSaveAndLoader loader(nullptr);
    ConfigureParameterLoader(loader, device);
    const Clock::time_point start = Clock::now();
    const int32_t loaded = loader.LoadFromFile(File);
    const int64_t elapsed = NanosecondsSince(start);
    return loaded == Items ? elapsed : -1;
}

// The floor: what a plain C program does to take the same file into memory (read it line by line, convert
// the fields, keep them in a growing array).
struct TCRow {
    int Number;
    int Type;
    float First;
    float Second;
};

int64_t TimeCParse(const QString& Kind, int Items, const QString& File)
{
    const bool table = Kind == QLatin1String("c-table");
    const Clock::time_point start = Clock::now();
    FILE* file = std::fopen(QFile::encodeName(File).constData(), "rb");
    if (!file)
        return -1;
    size_t capacity = 16;
    size_t count = 0;
    auto* rows = static_cast<TCRow*>(std::malloc(capacity * sizeof(TCRow)));
    char line[256];
    bool first = true;
    while (rows && std::fgets(line, sizeof line, file)) {
        if (first) {
            first = false;
            continue;
        }
        TCRow row {};
        char* end = nullptr;
        if (table) {
            row.First = std::strtof(line, &end);
            if (end == line)
                continue;
            row.Second = std::strtof(end, nullptr);
        } else {
            const char* p = std::strchr(line, 'P');
            if (!p)
                continue;
            row.Number = static_cast<int>(std::strtol(p + 1, &end, 10));
            if (*end != ';')
                continue;
            row.Type = static_cast<int>(std::strtol(end + 1, &end, 10));
            if (*end != ';')
                continue;
            row.First = std::strtof(end + 1, nullptr);
        }
        if (count == capacity) {
            capacity *= 2;
            auto* grown = static_cast<TCRow*>(std::realloc(rows, capacity * sizeof(TCRow)));
            if (!grown)
                break;
            rows = grown;
        }
        rows[count++] = row;
    }
    std::fclose(file);
    const int64_t elapsed = NanosecondsSince(start);
    std::free(rows);
    return count == static_cast<size_t>(Items) ? elapsed : -1;
}

// The parent's part: one fresh child per iteration, its load time as the iteration's time.
void RunFirstLoads(benchmark::State& State, const char* Kind, const QString& File, int Items)
{
    if (File.isEmpty()) {
        State.SkipWithError("the file was not written");
        return;
    }
    double seconds = 0;
    for (auto _ : State) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--first-load"), QLatin1String(Kind), QString::number(Items), File });
        bool parsed = false;
        const qint64 nanoseconds
            = child.waitForFinished(-1) ? child.readAllStandardOutput().trimmed().toLongLong(&parsed) : -1;
        if (!parsed || nanoseconds < 0) {
            State.SkipWithError("the first load failed");
            break;
        }
        State.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
        seconds += static_cast<double>(nanoseconds) * 1e-9;
    }
    State.SetItemsProcessed(State.iterations() * Items);
    if (State.iterations() > 0)
        State.counters["us_per_item"] = seconds * 1e6 / static_cast<double>(State.iterations() * Items);
}

void BM_FirstLevelToVolumeLoad(benchmark::State& State)
{
    const int rows = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    RunFirstLoads(State, "table", WriteLegacyTable(dir, rows), rows);
}

void BM_FirstLevelToVolumeC(benchmark::State& State)
{
    const int rows = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    RunFirstLoads(State, "c-table", WriteLegacyTable(dir, rows), rows);
}

void BM_FirstParameterSetLoad(benchmark::State& State)
{
    const int items = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    RunFirstLoads(State, "params", WriteParameterSet(dir, items), items);
}

void BM_FirstParameterSetC(benchmark::State& State)
{
    const int items = static_cast<int>(State.range(0));
    QTemporaryDir dir;
    RunFirstLoads(State, "c-params", WriteParameterSet(dir, items), items);
}

BENCHMARK(BM_LevelToVolumeLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelToVolumeOwnLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParameterSetLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableClear)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLevelToVolumeLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLevelToVolumeC)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstParameterSetLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstParameterSetC)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// `--first-load KIND N FILE`: the child of a first-load benchmark. Prints the load's nanoseconds.
std::optional<int> RunAsFirstLoadChild(int argc, char** argv)
{
    if (argc != 5 || std::strcmp(argv[1], "--first-load") != 0)
        return std::nullopt;
    const QString kind = QString::fromLocal8Bit(argv[2]);
    const int items = std::atoi(argv[3]);
    const QString file = QFile::decodeName(argv[4]);
    const int64_t nanoseconds
        = kind.startsWith(QLatin1String("c-")) ? TimeCParse(kind, items, file) : TimeProgramLoad(kind, items, file);
    std::printf("%lld\n", static_cast<long long>(nanoseconds));
    return nanoseconds < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const std::optional<int> child = RunAsFirstLoadChild(argc, argv))
        return *child;
    InitializeBenchmarkFlags(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
