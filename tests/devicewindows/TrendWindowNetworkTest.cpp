// The trend windows of real device objects on a simulated HART line: each answered polling cycle adds a
// sample, the recording writes it to the archive file, the maker family's window shows and polls its
// optional values through the polling items.

#include "SimLineFixture.h"
#include "support/WindowShots.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/THARTGenTrendWindow.h"
#include "devicewindows/THARTVtlGenTrendWindow.h"
#include "devicewindows/TLevraChart.h"
#include "hart/THARTNetworkEventLinks.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TPollingParameterHolder.h"
#include "platform/AtomicFile.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Joins the simulated line to the trend window: polling progress travels from Net through
// NodeWindowLink to the window of the device concerned, while dialogs are answered from a script
// and archives go to a temporary folder.
class TrendWindowNetworkTest : public SimLineFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only leaves that function; the macro makes this one
        // stop too, before Net is used.
        ASSERT_NO_FATAL_FAILURE(SimLineFixture::SetUp());
        ASSERT_TRUE(Dir.isValid());
        SetUserDialogs(&Dialogs);
        // As the node window does: each polling progress goes to the trend window of the device.
        NodeWindowLink.SetOnPollingProgress([this](TObject*, int DevIndex, int, int State) {
            // Both casts give null for what does not fit, so progress of another kind of device,
            // or of one without an open trend window, is dropped.
            auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(DevIndex));
            if (auto* window = device ? qobject_cast<TGenTrendWindow*>(device->DeviceTrendWin()) : nullptr)
                window->UpdateMeasValues(State);
        });
        Net->RegisterLink(&NodeWindowLink);
    }
    void TearDown() override
    {
        // The link goes first, while Net is still there, so no progress reaches a window during
        // the base teardown. The scripted dialogs go last, so a message raised by that teardown
        // still lands in them.
        Net->UnRegisterLink(&NodeWindowLink);
        SimLineFixture::TearDown();
        SetUserDialogs(nullptr);
    }
    // Actions are looked up by object name, so renaming one in the window means changing it in
    // these tests too.
    static QAction* Action(QWidget* Window, const char* Name)
    {
        return Window->findChild<QAction*>(QString::fromLatin1(Name));
    }
    static QString Text(QWidget* Window, const char* Name)
    {
        return Window->findChild<QLabel*>(QString::fromLatin1(Name))->text();
    }

    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
    THARTNetworkEventLinks NodeWindowLink;
};

TEST_F(TrendWindowNetworkTest, PolledMakerDeviceFillsTheTrendAndTheArchive)
{
    AddSimDevice(151, 5, 3);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(3, 3));
    ASSERT_NE(device, nullptr);
    // A model would read the totaliser with the polled values; here it is given.
    TPollingParamItems* polling = device->VtlEngine()->PollingParameterHolder()->PollingParameterTable();
    // The items have to be in the table before the window is opened, because the window's optional
    // series are set up from them. The 12.5 given here comes back below in column 4 of the store
    // and as 12,5000 in the file.
    TPollingParamItem* totaliser = polling->AddNewItem(
        THARTVtlGenTrendWindow::TotaliserPollingItem, QStringLiteral("TOT1"), 0, QStringLiteral("m3"), 41, 12.5);
    totaliser->SetUplDwnl(true);
    // Unchecked beforehand, so series 5 opens hidden, while series 4 opens shown from the
    // totaliser's item.
    polling
        ->AddNewItem(
            THARTVtlGenTrendWindow::EchoAmplitudePollingItem, QStringLiteral("Ampl"), 0, QStringLiteral("dB"), 244, 0)
        ->SetChecked(false);

    auto* window = qobject_cast<THARTVtlGenTrendWindow*>(device->ShowDevTrendWin());
    ASSERT_NE(window, nullptr);
    TChartModel& chart = window->Chart()->Model();
    EXPECT_TRUE(chart.Series(4)->Active);
    EXPECT_FALSE(chart.Series(5)->Active);
    // One extra axis is shown, and it widens the left margin of 35 by 55 pixels to 90.
    EXPECT_EQ(chart.MarginLeft, 35 + 55);

    // The settings are edited in place through the reference; ArchiveSettingsAccepted, called
    // after the last change, makes the window take them up.
    TArchiveSettings& settings = window->ArchiveSettings();
    TCSV_FileSettings& csv = settings.CSV_FileSettings;
    csv.SetDateFormat(QStringLiteral("yyyy.mm.dd"));
    csv.SetTimeFormat(QStringLiteral("hh:mm:ss"));
    csv.SetDecimalSeparator(u',');
    csv.SetListItemSeparator(u';');
    const QString name = Dir.filePath(QStringLiteral("trend.csv"));
    csv.FilePath = name;
    window->ArchiveSettingsAccepted();

    // Recording with the network idle asks to start polling.
    Dialogs.Answers.push_back(TModalResult::mrYes);
    // The question is asked inside Start, so its answer has to be queued before the call.
    window->Start();
    ASSERT_TRUE(window->IsRecording());
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("The \"Polling\" mode is not active! Start now?")));
    ASSERT_TRUE(WaitUntil([&] { return window->Store().RowCount() >= 3; }, 8000));
    EXPECT_FALSE(Action(window, "SaveTrendAction")->isEnabled());
    // Recording ends before polling does, so a cycle still under way can add a sample to the store
    // that never reaches the file.
    window->Stop();
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitIdle());

    // Taken only once the line is idle, so the number cannot change under the checks that follow.
    const int samples = window->Store().RowCount();
    EXPECT_EQ(window->MeasuredRecordNum(), samples);
    // At least two digits: 3 samples read "03".
    EXPECT_EQ(Text(window, "TrendSizeText"), Format(QStringLiteral("%0.2d"), { samples }));
    EXPECT_TRUE(Action(window, "SaveTrendAction")->isEnabled());
    // Store columns carry the numbers of the series. The hidden series 5 leaves a null in its
    // column, not a zero.
    EXPECT_DOUBLE_EQ(window->Store().Value(0, 0), 1.5);
    EXPECT_DOUBLE_EQ(window->Store().Value(0, 4), 12.5);
    EXPECT_TRUE(window->Store().IsNull(0, 5));
    EXPECT_EQ(Text(window, "PVStaticText").left(7), QStringLiteral("1.500 m"));

    // Splitting at the line feed keeps each carriage return and leaves an empty piece after the
    // last line: a header and 3 records give 5 pieces, hence the 2 taken off below.
    const QList<QByteArray> lines = ReadWholeFile(name).value_or(QByteArray()).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m]")) << lines[0].toStdString();
    // The totaliser is the last column; the hidden echo amplitude gets none.
    EXPECT_TRUE(lines[0].endsWith(";Current [mA];TOT1 [m3]\r")) << lines[0].toStdString();
    // One record per sample since the start, none lost within a second.
    EXPECT_EQ(lines.size() - 2, window->SavedRecordNum());
    // Allows for the one sample that may arrive after recording stopped: with 4 samples, 3 or 4
    // records pass.
    EXPECT_GE(window->SavedRecordNum(), samples - 1);
    EXPECT_TRUE(lines[1].endsWith(";1,5000;12,0000;12,5000\r")) << lines[1].toStdString();

    window->SetPanelsVisible(true, true, true, true);
    window->RefreshChartView();
    // Lets the newly shown panels be laid out before the picture is taken.
    QApplication::processEvents();
    SaveWindowShot(window, QStringLiteral("THARTVtlGenTrendWindow"));

    Action(window, "ClearDiagramAction")->trigger();
    EXPECT_FALSE(Action(window, "SaveTrendAction")->isEnabled());
    EXPECT_EQ(Text(window, "TrendSizeText"), QStringLiteral("-"));

    // Showing a polled series polls its item; the window going unchecks them all.
    Action(window, "SeriesMenuItem5")->trigger();
    EXPECT_TRUE(polling->FoundItem(THARTVtlGenTrendWindow::EchoAmplitudePollingItem)->GetChecked());
    Action(window, "SeriesMenuItem4")->trigger();
    EXPECT_FALSE(totaliser->GetChecked());
    // Shown again, so that both items are checked when the window closes; otherwise the count of
    // zero below would prove less.
    Action(window, "SeriesMenuItem4")->trigger();
    // Turns null when the window is really destroyed, which may be after CloseDevTrendWin has
    // returned.
    QPointer<QObject> freed(window);
    EXPECT_TRUE(device->CloseDevTrendWin(true));
    EXPECT_EQ(polling->GetCheckedItemCount(), 0);
    // A window shown again at once is kept when the freed one finally goes.
    QObject* again = device->ShowDevTrendWin();
    ASSERT_TRUE(WaitUntil([&] { return freed.isNull(); }, 2000));
    EXPECT_EQ(device->DeviceTrendWin(), again);
}

TEST_F(TrendWindowNetworkTest, GenericDeviceChartsItsDynamicVariables)
{
    AddSimDevice(38, 5, 5);
    TDev_HartGeneric* device = Detect(5, 5);
    ASSERT_NE(device, nullptr);
    auto* window = qobject_cast<THARTGenTrendWindow*>(device->ShowDevTrendWin());
    ASSERT_NE(window, nullptr);
    // Polling is started directly and nothing is recorded: the store fills from polling alone.
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    ASSERT_TRUE(WaitUntil([&] { return window->Store().RowCount() >= 2; }, 8000));
    Net->DevicesPollingStop();
    // Stopping does not end the cycle under way; the store is read after that cycle is done.
    ASSERT_TRUE(WaitIdle());
    // The same value is checked in column 2 of the store and, with three decimals and its unit, in
    // the label.
    EXPECT_DOUBLE_EQ(window->Store().Value(0, 2), 2.5);
    EXPECT_EQ(Text(window, "SVStaticText"), QStringLiteral("2.500 m"));
    EXPECT_EQ(window->Chart()->Model().LeftAxis.Title, QStringLiteral("PV [m]"));
    EXPECT_TRUE(
        window->windowTitle().startsWith(QStringLiteral("Measured Values Trend Diagram - Node [02] Device: ([26.")))
        << window->windowTitle().toStdString();
}
