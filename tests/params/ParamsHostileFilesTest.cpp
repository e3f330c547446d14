// Settings files far beyond any real one, made at run time: tables and parameter sets with thousands of
// rows load whole (how their time grows with the rows is measured by bench_params, not here), and a flood
// of empty lines or a file of hundreds of megabytes is refused at once with a clear error, leaving the
// target as it was.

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

// A large table clears to empty. Clearing took every row off the front of an array and looked each one up
// by a walk; how its time grows with the rows is measured by bench_params (BM_TableClear).
TEST_F(ParamsHostileFiles, ClearingALargeTableLeavesItEmpty)
{
    constexpr int Rows = 20000;
    Table.BeginUpdate();
    for (int i = 0; i < Rows; ++i)
        Table.Add()->SetOutputValue(static_cast<float>(i));
    Table.EndUpdate();
    ASSERT_EQ(Table.GetTableSize(), Rows);
    Table.DelAllItems();
    EXPECT_TRUE(Table.TableIsEmpty());
    EXPECT_EQ(Table.GetTableSize(), 0);
}

// A parameter set against a holder of as many parameters loads whole. Each item used to be looked up by a
// walk over all items, on adding and on every change of its value; how the load time grows with the items
// is measured by bench_params (BM_ParameterSetLoad).
TEST_F(ParamsHostileFiles, LargeParameterSetLoadsWhole)
{
    constexpr int Items = 4000;
    TParameterItems* parameters = Device.GetParameters();
    ASSERT_EQ(parameters->Count(), 0);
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
    ASSERT_EQ(SetLoader.SaveToFile(name, true), Items);
    parameters->GetItemByPID(0)->SetValue(-1);
    parameters->GetItemByPID(Items - 1)->SetValue(0);

    EXPECT_EQ(SetLoader.LoadFromFile(name), Items);
    EXPECT_EQ(parameters->GetItemByPID(0)->GetValue(), 0.0f);
    EXPECT_EQ(parameters->GetItemByPID(Items - 1)->GetValue(), static_cast<float>(Items - 1));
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
