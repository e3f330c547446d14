// The markers window: bands per marker, samples, the selection rectangle, and the markers data file with
// its record count and CRC; a failed save keeps the old file.

#include "support/WindowShots.h"

#include "devicewindows/MarkersFile.h"
#include "devicewindows/TGenMarkersForm.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TSeriesAndAxisSettingsHolder.h"
#include "params/TDeviceIdentData.h"
#include "params/TMyLocalSettingsInfo.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlDocument.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Three markers: bits 0 and 3 of byte 0, bit 1 of byte 2.
std::unique_ptr<TSeriesAndAxisSettingsHolder> ThreeMarkers()
{
    auto holder = std::make_unique<TSeriesAndAxisSettingsHolder>();
    struct Marker {
        const char* Caption;
        uint8_t Byte;
        uint8_t Bit;
    };
    for (const Marker& m : { Marker { "Relay 1", 0, 0 }, Marker { "Echo lost", 0, 3 }, Marker { "Fault", 2, 1 } }) {
        TSeriesAndAxisSettingsItem* item = holder->GetSeriesAndAxisSettings().Add();
        // The settings are changed in a local copy, so the caption and color reach the item only
        // through the Set call. The series title below works the same way.
        TAxisSettings axis = item->GetAxisSettings();
        axis.Caption = QString::fromLatin1(m.Caption);
        axis.Color = clNavy;
        item->SetAxisSettings(axis);
        TSeriesSettings series = item->GetSeriesSettings();
        series.Title = QString::fromLatin1(m.Caption);
        item->SetSeriesSettings(series);
        item->SetByteID(m.Byte);
        item->SetBitID(m.Bit);
    }
    return holder;
}

// Gives each test a new window over the three markers, a temporary folder, and scripted dialogs
// that answer in place of a user.
class MarkersWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // The scripted dialogs are installed before the window is built, so no question can wait
        // for a real user.
        SetUserDialogs(&Dialogs);
        Holder = ThreeMarkers();
        Window = std::make_unique<TGenMarkersForm>(nullptr, nullptr, 2, 5, Holder.get());
    }
    void TearDown() override
    {
        // The window goes first, while the holder and the dialogs it was given still exist. The
        // shared dialogs pointer is then cleared before the member it points to is destroyed.
        Window.reset();
        SetUserDialogs(nullptr);
    }
    // Three samples 1 s apart.
    void AddThreeSamples()
    {
        // The first sample sets only Relay 1 (bit 0 of byte 0). The second sets Echo lost (08 is
        // bit 3) and Fault (02 in byte 2). The third sets all three markers and also bits that
        // belong to no marker.
        const QByteArray samples[]
            = { QByteArray::fromHex("010000"), QByteArray::fromHex("080002"), QByteArray::fromHex("FF00FF") };
        // Times count in days, so 1/86400 is one second. A failed assertion here leaves only this
        // helper, and the calling test goes on.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Window->AddMarkerSample(45000.5 + i / 86400.0, samples[i]));
    }
    QAction* SaveAction() const { return Window->findChild<QAction*>(QStringLiteral("SaveToFileAction")); }

    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
    // Declared before the window, so it is destroyed after it; the window holds only a plain
    // pointer to it.
    std::unique_ptr<TSeriesAndAxisSettingsHolder> Holder;
    std::unique_ptr<TGenMarkersForm> Window;
};

TEST_F(MarkersWindowTest, EachMarkerGetsItsBandFromTheTop)
{
    const TChartModel& chart = Window->Chart()->Model();
    ASSERT_EQ(chart.CustomAxisCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Three markers share the height equally: 0 to 33.3, 33.3 to 66.7 and 66.7 to 100 percent.
        EXPECT_NEAR(chart.CustomAxis(i)->StartPercent, 100.0 / 3 * i, 1e-9);
        EXPECT_NEAR(chart.CustomAxis(i)->EndPercent, 100.0 / 3 * (i + 1), 1e-9);
    }
    EXPECT_EQ(chart.CustomAxis(0)->Title, QStringLiteral("Relay 1"));
    ASSERT_EQ(chart.SeriesCount(), 4) << "three markers and the selection rectangle";
    // The tag joins byte and bit as byte * 8 + bit: Relay 1 gives 0, Echo lost 0 * 8 + 3 = 3, and
    // Fault 2 * 8 + 1 = 17.
    EXPECT_EQ(chart.Series(0)->Tag, 0);
    EXPECT_EQ(chart.Series(1)->Tag, 3);
    EXPECT_EQ(chart.Series(2)->Tag, 17);
    EXPECT_TRUE(chart.Series(0)->Stairs);
    EXPECT_EQ(chart.Series(3), Window->SelectSeries());
    EXPECT_FALSE(chart.Series(3)->ShowInEditor);

    TGenMarkersForm empty(nullptr, nullptr, -1, -1);
    EXPECT_EQ(empty.Chart()->Model().SeriesCount(), 0);
    EXPECT_EQ(empty.SelectSeries(), nullptr);
    // Without markers there is no selection series, so selecting an interval must cope with that
    // and add none.
    empty.SelectedTimeIntervalum(1, 2);
    EXPECT_EQ(empty.Chart()->Model().SeriesCount(), 0);
}

TEST_F(MarkersWindowTest, SamplesChartTheirBitsUntilTheLimit)
{
    EXPECT_FALSE(SaveAction()->isEnabled());
    AddThreeSamples();
    EXPECT_TRUE(SaveAction()->isEnabled());
    EXPECT_EQ(Window->SampleCount(), 3);
    EXPECT_EQ(Window->RecordSizeInBytes(), 3);
    const TChartModel& chart = Window->Chart()->Model();
    // Each series holds one marker's bit over time. Bytes 01, 08 and FF have bit 0 set, clear and
    // set, hence 1, 0, 1.
    EXPECT_EQ(chart.Series(0)->YValues(), std::vector<double>({ 1, 0, 1 }));
    EXPECT_EQ(chart.Series(1)->YValues(), std::vector<double>({ 0, 1, 1 }));
    EXPECT_EQ(chart.Series(2)->YValues(), std::vector<double>({ 0, 1, 1 }));

    // Three samples are already held, so a limit of four lets one more in; the next is refused
    // with false and the count stays at 4.
    Window->SetMaxElemSzam(4);
    EXPECT_TRUE(Window->AddMarkerSample(45001, QByteArray(1, '\0')));
    EXPECT_FALSE(Window->AddMarkerSample(45002, QByteArray(1, '\0')));
    EXPECT_EQ(Window->SampleCount(), 4);
    EXPECT_EQ(Window->RecordSizeInBytes(), 3) << "a short sample never shrinks the record";

    Window->SelectedTimeIntervalum(45000.5, 45000.6);
    EXPECT_EQ(Window->SelectSeries()->Count(), 2);
    // Clearing empties the selection rectangle along with the samples, but its series stays in
    // place and can still be asked for its count.
    Window->ClearDiagramValues();
    EXPECT_EQ(Window->SampleCount(), 0);
    EXPECT_FALSE(SaveAction()->isEnabled());
    EXPECT_EQ(Window->SelectSeries()->Count(), 0);
}

TEST_F(MarkersWindowTest, BitIdAboveSevenIsIgnoredAndOnlyExactlyOneSetsABit)
{
    TSeriesAndAxisSettingsItem item(0);
    item.SetBitID(5);
    // A byte has bits 0 to 7, so 8 is ignored and the earlier 5 stays.
    item.SetBitID(8);
    EXPECT_EQ(item.GetBitID(), 5);
    EXPECT_EQ(TSeriesAndAxisSettingsItem::DisplayName(3), QStringLiteral("SeriesAndAxisSettingsItem_03"));

    TChartModel chart;
    TChartSeries* bit = chart.AddSeries(TChartSeriesKind::Line);
    // Tag 9 is byte 1, bit 1, so a set bit shows as 02 in the second byte of the record.
    bit->Tag = 9;
    for (double y : { 1.0, 0.5, 2.0, 0.0 })
        bit->AddXY(45000, y);
    // Only the value 1.0 sets the bit. 0.5 and 2.0 leave it clear, so the value is neither rounded
    // nor merely tested for being nonzero.
    const QByteArray expected[] = { QByteArray::fromHex("0002"), QByteArray::fromHex("0000"),
        QByteArray::fromHex("0000"), QByteArray::fromHex("0000") };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BuildMarkerRecord(chart, i, 2, nullptr)->Bytes, expected[i]) << i;
    // The series has four points, so index 4 is just past the end and yields no record.
    EXPECT_FALSE(BuildMarkerRecord(chart, 4, 2, nullptr));
}

TEST_F(MarkersWindowTest, FileCountsTheRecordsAndChecksumsOnlyTheirBytes)
{
    AddThreeSamples();
    const QString name = Dir.filePath(QStringLiteral("m.dat"));
    ASSERT_TRUE(Window->SaveMarkersFile(name));
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(name));
    const TXmlNode header = doc.DocumentElement().Child(QStringLiteral("Header"));
    EXPECT_EQ(doc.DocumentElement().Name(), QStringLiteral("Levra_Markers_Data_File"));
    EXPECT_EQ(header.ChildText(QStringLiteral("Title")), QStringLiteral("Markers Diagram Data file"));
    EXPECT_EQ(header.ChildText(QStringLiteral("Record_Number")), QStringLiteral("3"));
    EXPECT_TRUE(header.Child(QStringLiteral("DeviceDatas")).IsNull());
    // The third record is 090002 although the sample was FF00FF: the file is built from the
    // charted bits, so byte 0 keeps only 01 + 08 = 09 and byte 2 only 02.
    const QByteArray bytes = QByteArray::fromHex("010000080002090002");
    // The checksum runs over the nine record bytes joined together, with no times or IDs between
    // them.
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    EXPECT_EQ(header.ChildText(QStringLiteral("CRC_Checksum")),
        QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper());
    const QList<TXmlNode> items
        = doc.DocumentElement().Child(QStringLiteral("Markers_Data")).Children(QStringLiteral("Item"));
    ASSERT_EQ(items.size(), 3);
    // IDs count from 0, so the second item has ID 1.
    EXPECT_EQ(items[1].Attribute(QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(items[1].Attribute(QStringLiteral("Values")), QStringLiteral("080002"));

    // The same records under another header (a device, another time) give the same checksum.
    TDeviceIdentData device(nullptr);
    device.SetTag(QStringLiteral("TANK-7"));
    TMyLocalSettingsInfo local(nullptr);
    TMarkersFileHeader other;
    other.LocalSettings = &local;
    other.Device = &device;
    other.Creation = 40000;
    // The writer asks for each record by index, and mid cuts three bytes for it: index 1 starts at
    // byte 3 and gives 080002. All three carry the same time here, unlike the window's samples, so
    // an equal checksum also shows that record times stay out of it.
    const TMarkersDocument withDevice = WriteMarkersFile(other, 3, [&](int i) {
        return std::optional<TMarkerRecord>(TMarkerRecord { 45000, bytes.mid(i * 3, 3) });
    });
    EXPECT_EQ(withDevice.CRC, crc);
    EXPECT_TRUE(withDevice.Bytes.contains("<Tag>TANK-7</Tag>"));

    // Five records are asked for and none is delivered. The header counts those delivered, and the
    // checksum of no bytes is zero.
    const TMarkersDocument none = WriteMarkersFile(other, 5, [](int) { return std::optional<TMarkerRecord>(); });
    EXPECT_EQ(none.RecordCount, 0);
    EXPECT_TRUE(none.Bytes.contains("<Record_Number>0</Record_Number>"));
    EXPECT_TRUE(none.Bytes.contains("<CRC_Checksum>00000000</CRC_Checksum>"));
    EXPECT_FALSE(none.Bytes.contains("<Item"));
}

TEST_F(MarkersWindowTest, SaveToFileForcesTheExtensionAndOverwritesOnlyAfterYes)
{
    AddThreeSamples();
    const QString existing = Dir.filePath(QStringLiteral("run.dat"));
    ASSERT_TRUE(WriteFileAtomic(existing, "old"));
    // Both names turn into run.dat, which exists, so the overwrite question comes up twice. Cancel
    // leads back to choosing a file, and Yes then writes the second choice.
    Dialogs.FileAnswers = { Dir.filePath(QStringLiteral("run.xml")), Dir.filePath(QStringLiteral("run.txt")) };
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrYes };
    Window->SaveToFile();
    EXPECT_EQ(Dialogs.Shown.count(QStringLiteral("The file already exists!\r\nOverwrite?")), 2);
    EXPECT_TRUE(ReadWholeFile(existing)->contains("<Record_Number>3</Record_Number>"));
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("run.txt"))));
    // Once the save ends, the window must accept input again and the progress form must be gone.
    EXPECT_TRUE(Window->isEnabled());
    EXPECT_EQ(Window->findChild<QWidget*>(QStringLiteral("SavingProgressForm")), nullptr);
}

TEST_F(MarkersWindowTest, ASaveThatFailsWhileWritingLeavesTheOldFile)
{
    AddThreeSamples();
    const QString existing = Dir.filePath(QStringLiteral("keep.dat"));
    // The old content is longer than the coming limit and is written before it applies, so a file
    // cut off at 100 bytes could not pass for it.
    const QByteArray old(200, 'x');
    ASSERT_TRUE(WriteFileAtomic(existing, old));
    // The file size limit makes every write past 100 bytes fail.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error that the save can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    Dialogs.FileAnswers = { existing };
    Dialogs.Answers = { TModalResult::mrYes };
    Window->SaveToFile();
    // The limit and the signal handling are restored before the checks, so a failed check cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadWholeFile(existing), old);
    ASSERT_EQ(Dialogs.Shown.size(), 2) << "the overwrite question and the error";
    EXPECT_TRUE(Window->isEnabled());
    // The old file must be the only one in the folder, so the failed save may leave no partial
    // file beside it.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList({ "keep.dat" }));
}

TEST_F(MarkersWindowTest, PictureOfTheWindow)
{
    if (qEnvironmentVariable("LEVRA_SHOTS").isEmpty())
        GTEST_SKIP() << "no picture folder";
    // Byte 0 changes every seven samples: it is 1 for samples 7 to 13, which raises Relay 1, and
    // reaches 8 at sample 56, which raises Echo lost. Byte 2 raises Fault on every fifth sample.
    for (int i = 0; i < 60; ++i)
        Window->AddMarkerSample(45000.5 + i / 86400.0,
            QByteArray(1, static_cast<char>(i / 7)) + QByteArray(1, 0)
                + QByteArray(1, static_cast<char>(i % 5 == 0 ? 2 : 0)));
    // The selection runs from the time of sample 10 to that of sample 20.
    Window->SelectedTimeIntervalum(45000.5 + 10 / 86400.0, 45000.5 + 20 / 86400.0);
    Window->show();
    Window->Chart()->Replot();
    SaveWindowShot(*Window, QStringLiteral("markers_window"));
}

} // namespace
