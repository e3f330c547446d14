// Changes are stamped with the program's time, but a load of many items reads the clock a few times, not
// once for each change of each item: a local-time reading is costly on a desktop without TZ set.

#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Counts clock readings made through the virtual Now(). The counter is mutable because Now() is
// const. Tests that need the time without adding to the count call TManualClock::Now() by its
// qualified name, which bypasses this override.
class CountingClock : public TManualClock {
public:
    using TManualClock::TManualClock;
    TDateTime Now() const override
    {
        ++Reads;
        return TManualClock::Now();
    }
    mutable int Reads = 0;
};

class ChangeStampTest : public ::testing::Test {
protected:
    // Clock is a member, so it exists before this body runs, and the destructor body unhooks it
    // before it is destroyed. The installed pointer therefore stays valid for the whole test.
    ChangeStampTest() { SetClock(&Clock); }
    ~ChangeStampTest() override { SetClock(nullptr); }
    static void Configure(TSaveAndLoader& Loader)
    {
        TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        local->InitDefaultLocalSettings();
        Loader.GetDeviceInfo()->SetTypeID(38716);
    }

    // The time is counted in days, so .5 is half a day. The value is exact in binary, which lets
    // the tests compare stamps with EXPECT_EQ.
    CountingClock Clock { 45467.5 };
    QTemporaryDir Dir;
};

} // namespace

TEST_F(ChangeStampTest, LoadingAThousandRowTableReadsTheClockAFewTimes)
{
    constexpr int Rows = 1000;
    TVMTHolder table(nullptr);
    TVMTSaveAndLoader loader(nullptr);
    Configure(loader);
    loader.SetSavingVMTHolder(&table);
    QByteArray text = ";Levra Linarisation table\r\n";
    // Each row is an index and twice that index plus a half, so row 3 reads "3 6.5".
    for (int i = 0; i < Rows; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(i * 2) + ".5\r\n";
    const QString name = QDir(Dir.path()).filePath(QStringLiteral("table.lin"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();

    // Reset after the setup, so that only the readings of the load are counted.
    Clock.Reads = 0;
    ASSERT_EQ(loader.LoadFromFile(name), Rows);
    // The limit does not grow with the table: one reading per row would already give 1000.
    EXPECT_LE(Clock.Reads, 3);
    ASSERT_EQ(table.GetTableSize(), Rows);
    EXPECT_EQ(table.GetItem(0)->GetLastChangedTime(), 45467.5);
    EXPECT_EQ(table.GetItem(Rows - 1)->GetLastChangedTime(), 45467.5);

    // A change of its own, outside a load, is stamped with the time it happens.
    Clock.AdvanceMs(60000);
    table.GetItem(3)->SetOutputValue(99);
    // Row 3 carries the advanced time, one minute later, while its neighbour keeps the stamp of
    // the load.
    EXPECT_EQ(table.GetItem(3)->GetLastChangedTime(), Clock.TManualClock::Now());
    EXPECT_EQ(table.GetItem(4)->GetLastChangedTime(), 45467.5);
}

TEST_F(ChangeStampTest, LoadingAThousandValueParameterSetReadsTheClockAFewTimes)
{
    constexpr int Items = 1000;
    TParameterHolder device(nullptr);
    TParameterItems* parameters = device.GetParameters();
    parameters->BeginUpdate();
    for (int i = 0; i < Items; ++i) {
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
    const QString name = QDir(Dir.path()).filePath(QStringLiteral("set.csv"));
    ASSERT_EQ(loader.SaveToFile(name, true), Items);
    // Every value is overwritten after saving, so the 999 checked below can only come from the
    // file.
    for (int i = 0; i < Items; ++i)
        parameters->GetItemByPID(i)->SetValue(-1);

    // The load gets a later time than the -1 writes above. Without this step the last check would
    // also pass on the stamps those writes left.
    Clock.AdvanceMs(1000);
    Clock.Reads = 0;
    ASSERT_EQ(loader.LoadFromFile(name), Items);
    EXPECT_LE(Clock.Reads, 3);
    EXPECT_EQ(parameters->GetItemByPID(Items - 1)->GetValue(), static_cast<float>(Items - 1));
    EXPECT_EQ(parameters->GetItemByPID(Items - 1)->GetLastChanged(), Clock.TManualClock::Now());
}

// The system clock gives local wall time as a local-time conversion of the moment does.
TEST(SystemClockTest, ReadsLocalWallTime)
{
    SetClock(nullptr);
    for (int i = 0; i < 3; ++i) {
        const TDateTime before = DateTimeFromQt(QDateTime::currentDateTime());
        const TDateTime now = Clock().Now();
        const TDateTime after = DateTimeFromQt(QDateTime::currentDateTime());
        // One millisecond as a fraction of a day. It is allowed on both sides, so rounding in the
        // conversions cannot push the reading outside the two Qt times taken around it.
        constexpr double Ms = 1.0 / MSecsPerDay;
        EXPECT_GE(now, before - Ms);
        EXPECT_LE(now, after + Ms);
    }
}
