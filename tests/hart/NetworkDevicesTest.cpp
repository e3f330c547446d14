// The device list and the device-window requests: handles, the zero-identifier mode, polling addresses,
// measurement, programming, calibration and trend windows reached through the device objects, the
// polling reasons kept in step with them, and the question before a trend with samples is freed.

#include "FakeWindowsDevice.h"
#include "NetworkFixture.h"

#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"

#include <QObject>

using S = TSystemStatus;

namespace {

class DevicesTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override
    {
        return std::make_unique<FakeWindowsNetwork>(nullptr, 9);
    }
    // The base SetUp runs inside ASSERT_NO_FATAL_FAILURE because a failed ASSERT returns only from
    // the function it stands in; without the wrapper, detection would go on with no open port.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkTest::SetUp());
        // Address, list index and identifier run in step: the device at address 2 gets identifier
        // 0x000102 and, as the scan goes upwards, index 2. The tests below rely on this when they
        // pass plain numbers.
        for (uint8_t address = 0; address < 3; ++address)
            AddDevice(address, 0x000100 + address);
        Net->SpecialDetect(0, false, 0, 2, false);
        ASSERT_TRUE(WaitUntil([&] { return !Net->DetectingIsProgress(); }));
        ASSERT_EQ(Net->DeviceCount(), 3);
        SetUserDialogs(&Dialogs);
    }
    // The dialogs are a member of this fixture, while SetUserDialogs keeps a pointer to them. It
    // is taken back here, before the network goes, so that nothing points to the member once the
    // fixture is destroyed.
    void TearDown() override
    {
        SetUserDialogs(nullptr);
        NetworkTest::TearDown();
    }
    // The index must be in the list: GetDevice_ gives null outside it, and the result is
    // dereferenced unchecked. The reference holds only until the list is cleared, as a plain scan
    // does.
    FakeWindowsDevice& Device(int Index) { return *dynamic_cast<FakeWindowsDevice*>(Net->GetDevice_(Index)); }
    // The polling reason of a device, or -1 when it has no entry.
    int Reason(int Index) const
    {
        // The reasons act as two bits: 1 for an open measurement window, 2 for a trend window, 3
        // for both. With neither, the entry itself is gone, which -1 tells apart from every real
        // reason.
        const TPollingListItem* item = Net->FoundPollingListItemByDevIndexID(Index);
        return item ? static_cast<int>(item->GetItemType()) : -1;
    }

    TScriptedDialogs Dialogs;
};

} // namespace

TEST_F(DevicesTest, HandlesOutsideTheListGiveNothing)
{
    // With three devices, 3 is the first handle past the end, 5 lies further out and -1 is below
    // the start.
    for (const int handle : { 3, 5, -1 }) {
        EXPECT_EQ(Net->GetDevice(handle), nullptr);
        EXPECT_EQ(Net->GetDevice_(handle), nullptr);
        EXPECT_FALSE(Net->IsDeviceEchoMapSupported(handle));
        EXPECT_EQ(Net->ShowDeviceFactoryCalWinModal(handle), -1);
        EXPECT_FALSE(Net->DeviceCalibrateIsEnabled(handle));
        EXPECT_FALSE(Net->GetDevIDPossibleZeroModeATDevIndex(handle));
        // These two return nothing, so the loop shows only that they come back; the empty polling
        // list checked at the end shows that they registered nothing either.
        Net->ShowDeviceProgAblak(handle);
        Net->ShowDeviceMeroAblak(handle, QRect());
    }
    EXPECT_TRUE(Net->IsDeviceEchoMapSupported(2));
    EXPECT_EQ(Net->ShowDeviceFactoryCalWinModal(2), 7);
    // This lookup goes by the identifier in the device's identity, not by handle: 0x000101 belongs
    // to index 1.
    EXPECT_EQ(Net->GetDeviceByDevID(0x000101), Net->GetDevice(1));
    EXPECT_EQ(Net->GetDeviceByDevID(0x000999), nullptr);
    EXPECT_EQ(Net->PollingListCount(), 0);
}

TEST_F(DevicesTest, ZeroIdentifierModeAndPollingAddresses)
{
    // The network-wide switch reaches every listed device, and the setter by index then changes
    // one alone: device 1 goes off while device 2 stays on.
    Net->SetDeviceIDPossibleZeroModeEnabled(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Net->GetDevIDPossibleZeroModeATDevIndex(i));
    Net->SetDevIDPossibleZeroModeATDevIndex(1, false);
    EXPECT_FALSE(Net->GetDevice(1)->GetDevIDIsPossibleZeroModeOn());
    EXPECT_TRUE(Net->GetDevice(2)->GetDevIDIsPossibleZeroModeOn());

    // Devices 0, 1, 2 sit at polling addresses 0, 1, 2.
    EXPECT_FALSE(Net->DevicePollingAddressIsUsed(1, 1));
    // The second argument is the device that asks, and its own address does not count as used.
    // Address 1 is therefore free for device 1, which sits there, but taken for device 0. Address
    // 3 is free because no device has it.
    EXPECT_TRUE(Net->DevicePollingAddressIsUsed(1, 0));
    EXPECT_TRUE(Net->DevicePollingAddressIsUsed(2, 1));
    EXPECT_FALSE(Net->DevicePollingAddressIsUsed(3, 1));
}

TEST_F(DevicesTest, MeasurementAndTrendWindowsKeepThePollingReasons)
{
    // The second call finds the window already open and must change nothing: the device still
    // records one call, and there is one polling entry and one window. Of the rectangle, 40 and 50
    // reach the device, while 300 and 200 arrive as 0 0.
    Net->ShowDeviceMeroAblak(0, QRect(40, 50, 300, 200));
    Net->ShowDeviceMeroAblak(0, QRect(40, 50, 300, 200));
    EXPECT_EQ(Device(0).Calls, QStringList({ "ShowDevMeasWin 40 50 0 0" }));
    EXPECT_EQ(Reason(0), 1);
    EXPECT_EQ(Net->PollingListCount(), 1);
    EXPECT_EQ(Net->MeasWindowNumbers(), 1);
    // The entry's command count is the device's measurement batch.
    EXPECT_EQ(Net->FoundPollingListItemByDevIndexID(0)->GetDev_CMD_dbNUM(), Net->GetDevice(0)->BatchList().size());

    // The trend joins the entry that the measurement window made, so the reason goes from 1 to 3.
    // Hiding the measurement window then leaves 2, and closing the trend removes the entry.
    Net->ShowDeviceTrendAblak(0);
    EXPECT_EQ(Reason(0), 3);
    EXPECT_EQ(Net->VisibleTrendWindowNumbers(), 1);
    Net->HideDeviceMeroAblak(0);
    EXPECT_EQ(Reason(0), 2);
    EXPECT_EQ(Device(0).Calls.last(), "CloseDevMeasWin");
    EXPECT_EQ(Net->MeasWindowNumbers(), 0);

    // An empty trend closes without a question.
    Net->CloseDeviceTrendAblak(0, true);
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    // The 1 in the recorded call says that the window is to be freed; a window that is only hidden
    // gets 0.
    EXPECT_EQ(Device(0).Calls.last(), "CloseDevTrendWin 1");
    EXPECT_EQ(Reason(0), -1);
    EXPECT_EQ(Net->TrendWindowNumbers(), 0);

    // Two windows are opened so that hiding all of them is shown to go past the first device.
    Net->ShowDeviceMeroAblak(1, QRect());
    Net->ShowDeviceMeroAblak(2, QRect());
    Net->HideAllDeviceMeroAblak();
    EXPECT_EQ(Net->PollingListCount(), 0);
    EXPECT_EQ(Net->MeasWindowNumbers(), 0);
}

TEST_F(DevicesTest, TrendWithSamplesIsFreedOnlyWhenTheUserSaysSo)
{
    FakeWindowsDevice& device = Device(1);
    Net->ShowDeviceTrendAblak(1);
    // The samples are what brings up the question; the same close request with an empty trend
    // shows no dialog.
    device.TrendData = true;

    // Cancel leaves everything as it was: the device gets no close call, and the trend reason 2
    // keeps it in the polling list.
    Dialogs.Answers = { TModalResult::mrCancel };
    Net->CloseDeviceTrendAblak(1, true);
    // An ASSERT, because the next check reads the first dialog and must not run on an empty list.
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(Dialogs.Shown[0].toStdString(),
        "Are you sure to close the window (Trend 1)? Any unsaved data will be lost!\r\nIf you just want to hide the "
        "window, select \"No\"!");
    EXPECT_NE(Net->GetDevice_(1), nullptr);
    EXPECT_EQ(device.Calls.filter("CloseDevTrendWin").size(), 0);
    EXPECT_EQ(Reason(1), 2);

    // No means hide: the close request reaches the device with 0, and the window object with its
    // samples lives on.
    Dialogs.Answers = { TModalResult::mrNo };
    Net->CloseDeviceTrendAblak(1, true);
    EXPECT_EQ(device.Calls.last(), "CloseDevTrendWin 0");
    EXPECT_NE(device.DeviceTrendWin(), nullptr);

    // A window that hides on close asks nothing when the caller does not want it freed.
    Net->CloseDeviceTrendAblak(1, false);
    // Two dialogs so far, one each for the Cancel and the No above; the call just made added none.
    EXPECT_EQ(Dialogs.Shown.size(), 2);

    // The window's own close question is answered by the network.
    ASSERT_TRUE(device.CloseQwery);
    struct Case {
        TModalResult Answer;
        TTrendWinCloseSettings Result;
    };
    for (const Case& c : { Case { TModalResult::mrYes, TTrendWinCloseSettings::twcs_WinCloseFree },
             Case { TModalResult::mrNo, TTrendWinCloseSettings::twcs_WinCloseHide },
             Case { TModalResult::mrCancel, TTrendWinCloseSettings::twcs_None } }) {
        Dialogs.Answers = { c.Answer };
        // The setting goes in as the window's wish and comes back as the decision. It starts at
        // free each time, so Yes leaves it, No turns it into hide and Cancel into none.
        TTrendWinCloseSettings settings = TTrendWinCloseSettings::twcs_WinCloseFree;
        device.CloseQwery(nullptr, settings);
        EXPECT_EQ(settings, c.Result);
    }
    // The count is taken first because the three cases above added dialogs of their own. A window
    // that only wants to hide must add no more, and its setting comes back unchanged.
    const int asked = static_cast<int>(Dialogs.Shown.size());
    TTrendWinCloseSettings hide = TTrendWinCloseSettings::twcs_WinCloseHide;
    device.CloseQwery(nullptr, hide);
    EXPECT_EQ(hide, TTrendWinCloseSettings::twcs_WinCloseHide);
    EXPECT_EQ(Dialogs.Shown.size(), asked);
}

TEST_F(DevicesTest, NoToAllHidesEveryTrendWithOneQuestion)
{
    for (int i = 0; i < 3; ++i) {
        Net->ShowDeviceTrendAblak(i);
        Device(i).TrendData = true;
    }
    // One answer is scripted for three windows with samples, so it has to be remembered after the
    // first question and applied to the other two.
    Dialogs.Answers = { TModalResult::mrNoToAll };
    Net->CloseAllDeviceTrendAblak(true);
    EXPECT_EQ(Dialogs.Shown.size(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Device(i).Calls.last(), "CloseDevTrendWin 0");
        EXPECT_NE(Device(i).DeviceTrendWin(), nullptr);
    }
    EXPECT_EQ(Net->VisibleTrendWindowNumbers(), 0);

    // Yes for the first, Cancel at the second: the third is left alone.
    for (int i = 0; i < 3; ++i)
        Net->ShowDeviceTrendAblak(i);
    // The windows were only hidden, so showing them again still leaves samples to ask about. The
    // answers are used in order: Yes frees window 0, Cancel keeps window 1 and ends the round
    // before window 2 is asked about.
    Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrCancel };
    Net->CloseAllDeviceTrendAblak(true);
    EXPECT_EQ(Device(0).DeviceTrendWin(), nullptr);
    EXPECT_TRUE(Device(1).TrendVisible);
    EXPECT_TRUE(Device(2).TrendVisible);
}

TEST_F(DevicesTest, ProgrammingAndCalibrationWindowsAreLoggedAndRelayed)
{
    QStringList relayed;
    Net->OnDeviceProgWinShow
        = [&](TObject*, int Node, int Dev) { relayed << QStringLiteral("prog show %1 %2").arg(Node).arg(Dev); };
    Net->OnDeviceProgWinClose
        = [&](TObject*, int Node, int Dev) { relayed << QStringLiteral("prog close %1 %2").arg(Node).arg(Dev); };
    Net->OnDeviceCalWinShow
        = [&](TObject*, int Node, int Dev) { relayed << QStringLiteral("cal show %1 %2").arg(Node).arg(Dev); };
    Net->OnDeviceCalWinClose
        = [&](TObject*, int Node, int Dev) { relayed << QStringLiteral("cal close %1 %2").arg(Node).arg(Dev); };
    // The window pointer is set only while the modal window runs, and the show call returns after
    // it has closed. The hook therefore has to read it from inside; afterwards it is null again.
    QObject* during = nullptr;
    Device(1).OnWhileModal = [&] { during = Net->DevicePrgWin(); };
    Net->ShowDeviceProgAblak(1);
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(Net->DevicePrgWin(), nullptr);
    Net->ShowDeviceCalAblak(2);
    // Each event carries the node number 9, given to the network in MakeNetwork, and then the
    // device index. The order shows that each window reports its close before the next one opens.
    EXPECT_EQ(relayed, QStringList({ "prog show 9 1", "prog close 9 1", "cal show 9 2", "cal close 9 2" }));
    // The filter drops the other log lines, such as those of detection. The device is named by
    // manufacturer, type and identifier in hex, so index 1 appears as 97.62.000101.
    EXPECT_EQ(Log.Lines.filter("window").join('\n').toStdString(),
        "SYS|Open device prog. window... (97.62.000101)\nSYS|Close device prog. window... (97.62.000101)\n"
        "SYS|Open device cal. window... (97.62.000102)\nSYS|Close device cal. window... (97.62.000102)");
}

// The measurement window is left open on purpose. The scan of address 0 finds the same device
// again, yet polling entry and window count are zero, so the new entry takes over nothing from the
// old one.
TEST_F(DevicesTest, DetectionFreesTheDevicesOfTheOldList)
{
    Net->ShowDeviceMeroAblak(0, QRect());
    Net->Detect(0);
    ASSERT_TRUE(WaitUntil([&] { return !Net->DetectingIsProgress(); }));
    EXPECT_EQ(Net->DeviceCount(), 1);
    EXPECT_EQ(Net->PollingListCount(), 0);
    EXPECT_EQ(Net->MeasWindowNumbers(), 0);
}
