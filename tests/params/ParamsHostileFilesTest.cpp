// Settings files far beyond any real one, made at run time: tables and parameter sets with thousands of
// rows load in time that grows with the rows, and a flood of empty lines or a file of hundreds of
// megabytes is refused at once with a clear error, leaving the target as it was.

#include "OlderParamsTestSupport.h"

#include "params/THMSUnitCodeTableOneDevice.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "support/ByteMutator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <time.h>

#include <gtest/gtest.h>

namespace E = SettingsFileError;

namespace {

void Configure(TSaveAndLoader& Loader)
{
    TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
    local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
    local->InitDefaultLocalSettings();
    Loader.GetDeviceInfo()->SetTypeID(38716);
}

// Writes Size bytes of Byte (in 1 MB blocks), after Head.
bool WriteFlood(const QString& Name, const QByteArray& Head, qint64 Size, char Byte)
{
    QFile file(Name);
    if (!file.open(QIODevice::WriteOnly) || file.write(Head) != Head.size())
        return false;
    const QByteArray block(1 << 20, Byte);
    for (qint64 left = Size; left > 0; left -= block.size())
        if (file.write(block.constData(), std::min<qint64>(left, block.size())) <= 0)
            return false;
    return true;
}

class ParamsHostileFiles : public ::testing::Test {
protected:
    ParamsHostileFiles()
    {
        // The files carry their creation time: a fixed clock keeps two saves of one table alike.
        SetClock(&Clock);
        EXPECT_TRUE(Dir.isValid());
        Configure(TableLoader);
        TableLoader.SetSavingVMTHolder(&Table);
        Configure(SetLoader);
        SetLoader.SetSaveLoadParameterHolder(&Device);
    }
    QString Path(const QString& Name) const { return QDir(Dir.path()).filePath(Name); }
    QByteArray SavedTable()
    {
        const QString name = Path(QStringLiteral("table-state.lin"));
        QFile::remove(name);
        TableLoader.SaveToFile(name, true);
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ~ParamsHostileFiles() override { SetClock(nullptr); }

    TManualClock Clock { 45467.5 };
    QTemporaryDir Dir;
    TVMTHolder Table { nullptr };
    TVMTSaveAndLoader TableLoader { nullptr };
    TParameterHolder Device { nullptr };
    TParameterSaveAndLoader SetLoader { nullptr };
};

// The processor time this thread spent since start(): unlike the wall clock, it does not count the time
// other work on a loaded machine holds the processor.
class ThreadCpuTimer {
public:
    void start() { FStart = Now(); }
    qint64 nsecsElapsed() const { return Now() - FStart; }

private:
    static qint64 Now()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    qint64 FStart = 0;
};

// Runs Load (which loads that many items and gives the processor time it took) at Items and at twice as many; true
// when the larger load took under three times as long: twice as long grows with the items, four times with
// their square. Caches and the allocator can still upset one pair, so a pair that misses is measured again,
// up to three times; a load that grows with the square misses every time.
bool GrowsLinearly(int Items, const std::function<qint64(int)>& Load)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qint64 small = Load(Items);
        const qint64 large = Load(2 * Items);
        if (large < 3 * small)
            return true;
    }
    return false;
}

} // namespace

// Large tables load whole in both forms: the legacy text form and the program's own, whose every row
// carries the table's units. How the load time grows with the rows is measured by bench_params
// (BM_LevelToVolumeLoad, BM_LevelToVolumeOwnLoad), where a busy machine cannot fail a test run.
TEST_F(ParamsHostileFiles, LargeLevelToVolumeTablesLoadWholeInBothForms)
{
    constexpr int Rows = 4000;
    QByteArray text = ";Levra Linarisation table\r\n";
    for (int i = 0; i < Rows; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(i * 2) + ".5\r\n";
    const QString legacy = Path(QStringLiteral("large.lin"));
    ASSERT_TRUE(WriteFlood(legacy, text, 0, 0));
    Table.DelAllItems();
    EXPECT_EQ(TableLoader.LoadFromFile(legacy), Rows);
    ASSERT_EQ(Table.GetTableSize(), Rows);
    EXPECT_EQ(Table.GetItem(Rows - 1)->GetOutputValue(), (Rows - 1) * 2 + 0.5f);

    Table.SetInputAndOutputDimUnit(QStringLiteral("m"), QStringLiteral("m3"));
    const QString own = Path(QStringLiteral("large-own.lin"));
    ASSERT_EQ(TableLoader.SaveToFile(own, true), Rows);
    Table.DelAllItems();
    EXPECT_EQ(TableLoader.LoadFromFile(own), Rows);
    ASSERT_EQ(Table.GetTableSize(), Rows);
    EXPECT_EQ(Table.GetItem(Rows - 1)->GetOutputValue(), (Rows - 1) * 2 + 0.5f);
    EXPECT_EQ(Table.GetItem(Rows - 1)->GetOutputDimStr(), QStringLiteral("m3"));
}

// Clearing a table took every row off the front of an array, and looked each one up by a walk.
TEST_F(ParamsHostileFiles, ClearingALargeTableTakesTimeProportionalToItsRows)
{
    const auto clear = [&](int Rows) -> qint64 {
        Table.BeginUpdate();
        for (int i = 0; i < Rows; ++i)
            Table.Add()->SetOutputValue(static_cast<float>(i));
        Table.EndUpdate();
        ThreadCpuTimer clock;
        clock.start();
        Table.DelAllItems();
        const qint64 took = clock.nsecsElapsed();
        EXPECT_TRUE(Table.TableIsEmpty());
        return took;
    };
    EXPECT_TRUE(GrowsLinearly(20000, clear));
}

// A parameter set against a holder of as many parameters: each item used to be looked up by a walk over all
// items, on adding and on every change of its value.
TEST_F(ParamsHostileFiles, LargeParameterSetLoadsInTimeProportionalToItsItems)
{
    const auto load = [&](int Items) -> qint64 {
        TParameterHolder device(nullptr);
        SetLoader.SetSaveLoadParameterHolder(&device);
        TParameterItems* parameters = device.GetParameters();
        parameters->BeginUpdate();
        for (int i = 0; i < Items; ++i) {
            TParameterItem* item = parameters->AddUsed();
            item->SetParameterNumberID(i);
            item->SetValueType(TParamValueType::t_pvalue_single);
            item->SetValue(static_cast<float>(i));
        }
        parameters->EndUpdate();
        parameters->ValuesChangedOK();
        const QString name = Path(QStringLiteral("large.csv"));
        SetLoader.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
        EXPECT_EQ(SetLoader.SaveToFile(name, true), Items);
        parameters->GetItemByPID(Items - 1)->SetValue(0);

        ThreadCpuTimer clock;
        clock.start();
        EXPECT_EQ(SetLoader.LoadFromFile(name), Items);
        const qint64 took = clock.nsecsElapsed();
        EXPECT_EQ(parameters->GetItemByPID(Items - 1)->GetValue(), static_cast<float>(Items - 1));
        SetLoader.SetSaveLoadParameterHolder(&Device);
        return took;
    };
    EXPECT_TRUE(GrowsLinearly(4000, load));
}

// Empty lines where the header belongs are refused at the first line, whatever follows; a file of
// hundreds of megabytes is refused before it is read. The table stays as it was.
TEST_F(ParamsHostileFiles, FloodsOfLinesAndHugeFilesAreRefusedAtOnce)
{
    Table.SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    Table.AddNewItem(QString(), 1.0f, 2.0f);
    Table.AddNewItem(QString(), 3.0f, 40.0f);
    const QByteArray before = SavedTable();
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* Name;
        qint64 Size;
        int32_t Code;
    };
    const Case cases[] = {
        { "lines.lin", 10 << 20, E::Unreadable },
        { "lines.csv", 10 << 20, E::BadFirstLine },
        { "lines", 10 << 20, E::UnknownFileKind },
        { "huge.lin", qint64 { 100 } << 20, E::FileTooLarge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = Path(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WriteFlood(name, QByteArray(), c.Size, '\n'));
        EXPECT_EQ(TableLoader.LoadFromFile(name), 0);
        EXPECT_EQ(TableLoader.LastErrorCodeATLoad(), c.Code);
        EXPECT_EQ(SavedTable(), before);
        QFile::remove(name);
    }

    // The parameter-set readers refuse the same way.
    const QString set = Path(QStringLiteral("lines.txt"));
    ASSERT_TRUE(WriteFlood(set, QByteArray(), 10 << 20, '\n'));
    EXPECT_EQ(SetLoader.LoadFromFile(set), 0);
    EXPECT_EQ(SetLoader.LastErrorCodeATLoad(), E::BadFirstLine);
}

// The parameter table documents and the unit-code tables are held to the same cap before they are read.
TEST_F(ParamsHostileFiles, TableDocumentsBeyondTheCapAreNotRead)
{
    const QString name = Path(QStringLiteral("huge.xml"));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxReadFileSize + 1));
    }
    TParameterHolder plain(nullptr);
    EXPECT_EQ(plain.LoadFromFile(name), 0);
    THMSUnitCodeTableOneDevice units(nullptr);
    EXPECT_EQ(units.LoadFromFile(name), 0);
    EXPECT_EQ(E::FileTooLarge, FileTooLargeErrorCode);
}

// A file whose header passes but none of whose rows can be read is refused, and the table it was loaded
// into keeps its rows and units.
TEST_F(ParamsHostileFiles, FilesWithoutOneReadableRowLeaveTheTable)
{
    Table.SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    Table.AddNewItem(QString(), 1.0f, 2.0f);
    Table.AddNewItem(QString(), 3.0f, 40.0f);
    const QByteArray before = SavedTable();
    const QByteArray own = before;
    ASSERT_TRUE(own.contains("InputValue=\"3\""));
    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    const Case cases[] = {
        { "rows.csv", "Source [cm];Output [l]\r\nx;y\r\n;\r\n" },
        { "rows.txt", ";Levra Linarisation table\r\nnothing here\r\n" },
        { "rows.lin", QByteArray(own).replace("InputValue=\"", "InputValue=\"x") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = Path(QString::fromLatin1(c.Name));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.Bytes) == c.Bytes.size());
        file.close();
        EXPECT_EQ(TableLoader.LoadFromFile(name), 0);
        EXPECT_NE(TableLoader.LastErrorCodeATLoad(), E::None);
        EXPECT_EQ(SavedTable(), before);
    }
}

// Damaged level-to-volume tables in both forms (the legacy text and the XML document) and damaged parameter
// sets, made from good ones with a fixed seed: no loader reads past the file, a table that fails to load
// keeps its rows, and a parameter set never loads more values than the device has.
TEST_F(ParamsHostileFiles, DamagedTablesAndParameterSetsLoadWholeOrLeaveTheTable)
{
    for (int i = 0; i < 5; ++i)
        Table.AddNewItem(QString(), static_cast<float>(i), i * 2.5f);
    const QByteArray xmlTable = SavedTable();
    const QString heldName = Path(QStringLiteral("held.lin"));
    ASSERT_TRUE(WriteFlood(heldName, xmlTable, 0, 0));
    TByteMutator tables({ ";Levra Linarisation table\r\n0 0.5\r\n1 2.5\r\n2 4,5\r\n", xmlTable });
    const auto rows = [this] {
        QList<double> out;
        for (int i = 0; i < Table.GetTableSize(); ++i)
            out << Table.GetItem(i)->GetOutputValue();
        return out;
    };
    const QList<double> held = rows();
    const QString tableName = Path(QStringLiteral("damaged.lin"));
    for (int i = 0; i < 80; ++i) {
        ASSERT_TRUE(WriteFlood(tableName, tables.Next(), 0, 0)) << i;
        if (TableLoader.LoadFromFile(tableName) > 0) {
            // A damaged copy may still be a whole table: the next one starts from the held rows again.
            ASSERT_EQ(TableLoader.LoadFromFile(heldName), 5) << i;
        }
        ASSERT_EQ(rows(), held) << i;
    }

    TParameterItems* parameters = Device.GetParameters();
    for (int i = 0; i < 4; ++i) {
        TParameterItem* item = parameters->AddUsed();
        item->SetParameterNumberID(i);
        item->SetValueType(TParamValueType::t_pvalue_single);
        item->SetValue(static_cast<float>(i) + 0.25f);
    }
    parameters->ValuesChangedOK();
    SetLoader.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    const QString setName = Path(QStringLiteral("damaged.par"));
    ASSERT_EQ(SetLoader.SaveToFile(setName, true), 4);
    TByteMutator sets({ ReadWholeFile(setName).value_or(QByteArray()) });
    for (int i = 0; i < 80; ++i) {
        ASSERT_TRUE(WriteFlood(setName, sets.Next(), 0, 0)) << i;
        ASSERT_LE(SetLoader.LoadFromFile(setName), 4) << i;
    }
}
