// The device object's windows without a network: the modal programming and calibration runs and their
// clean-up, the measurement, trend, status, markers, echo map and factory calibration windows, and the
// hidden message window through which the measurement window reaches the status window.

#include "EngineReplies.h"
#include "TestDevice.h"

#include "params/TParameterHolder.h"
#include "platform/EventLoop.h"
#include "platform/UserDialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Releases the device through FreeObject. The unnamed namespace keeps this type apart from the one
// of the same name in the other test file.
struct FreeDevice {
    void operator()(TObject* Object) const { FreeObject(Object); }
};
using TDevicePtr = std::unique_ptr<TTestGenericDevice, FreeDevice>;

// Fixture in which Setup is the pattern for the next device: a test changes its flags and hooks,
// then calls Make. The device, its fake windows and the recorded events all write to one Journal,
// so a single list shows their order.
class DeviceWindowsTest : public ::testing::Test {
protected:
    // Replaces the setup's own list, so that every device made during the test logs to the
    // fixture's journal.
    void SetUp() override { Setup.Journal = Journal; }
    // Makes the device with the fake windows of Kinds; a HART 7 identity unless Hart5.
    void Make(QSet<TFakeKind> Kinds, bool Hart5 = false)
    {
        // Only the kinds are replaced. Flags and hooks set in Setup earlier in the test carry over
        // to the next device.
        Setup.Windows = std::move(Kinds);
        // The new device is made before reset frees the former one. Device ID 3 and node ID 1
        // differ, so swapped arguments would show in the events. The device gets a copy of Setup,
        // so later changes to Setup don't reach it.
        Device.reset(NewObject<TTestGenericDevice>(nullptr, 3, 1, Setup));
        Device->DeviceHARTEngine()->SetDeviceIDData(Hart5 ? Hart5Device() : Hart7Device());
        // Last, so that neither the making of this device nor the freeing of the former one
        // appears in a test's journal.
        Journal->clear();
    }
    int Count(const QString& Line) const { return static_cast<int>(Journal->count(Line)); }
    // Records the device's window events as "Event node dev".
    void RecordDeviceEvents()
    {
        // Builds one handler per event name. It expects the device as the sender, not the window,
        // and writes the node before the device: PrgWinShow from the device of Make becomes
        // "PrgWinShow 1 3".
        auto record = [this](const char* Name) {
            return [this, Name](TObject* Sender, int NodeID, int DevID) {
                EXPECT_EQ(Sender, Device.get());
                *Journal << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(Name)).arg(NodeID).arg(DevID);
            };
        };
        // The handlers sit on the present device, so this has to be called after Make and again
        // after each further Make.
        Device->OnPrgWinShow = record("PrgWinShow");
        Device->OnPrgWinClose = record("PrgWinClose");
        Device->OnPrgWinClosed = record("PrgWinClosed");
        Device->OnCalWinShow = record("CalWinShow");
        Device->OnCalWinClosed = record("CalWinClosed");
        Device->OnTrendWinShow = record("TrendWinShow");
        Device->OnTrendWinClose = record("TrendWinClose");
        Device->OnTrendWinClosed = record("TrendWinClosed");
        Device->OnTrendWinHide = record("TrendWinHide");
    }

    TJournal Journal = std::make_shared<QStringList>();
    TTestDeviceSetup Setup;
    // Declared last and so destroyed first, while the journal and the hooks that the device may
    // still use are alive.
    TDevicePtr Device;
};

} // namespace

// ---- Programming window ----

TEST_F(DeviceWindowsTest, ProgrammingWindowRunsModallyAtTheDevicesLevelAndRelaysItsEvents)
{
    // Set before Make, which copies it into the device. During the run the device already answers
    // with the running window, and the window has already been given the level.
    Setup.ProgRun = [this](FakeProgWindow& Window) {
        EXPECT_EQ(Device->DeviceProgWin(), &Window);
        EXPECT_EQ(Window.Level, 17);
    };
    Make({ TFakeKind::Prog });
    RecordDeviceEvents();
    Device->ShowDevProgWin();
    // The whole sequence matters: the level arrives before the run, and the window is freed only
    // after the device has announced PrgWinClosed.
    EXPECT_EQ(*Journal,
        QStringList({ "Prog.Created", "Prog.Level 17", "Prog.Run 3", "PrgWinShow 1 3", "PrgWinClose 1 3",
            "PrgWinClosed 1 3", "Prog.Freed" }));
    EXPECT_EQ(Device->DeviceProgWin(), nullptr);
}

// The window's level stays with the device. Its end confirms every value the device holds (unticking it); a
// value that waits to be sent (a set declined before, an edit left unsent) is not the device's and keeps its
// marks.
TEST_F(DeviceWindowsTest, ProgrammingWindowLeavesItsLevelWithTheDeviceAndConfirmsTheValuesTheDeviceHolds)
{
    Setup.ResourceName = QStringLiteral("DevVtlGeneric_ParameterList");
    // Stands for a user who raises the level inside the window from 17 to 127.
    Setup.ProgRun = [](FakeProgWindow& Window) { Window.Level = 127; };
    Make({ TFakeKind::Prog });
    TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
    TParameterItem* waiting = items->GetItemByPID(5);
    TParameterItem* held = items->GetItemByPID(4);
    ASSERT_TRUE(waiting && held);
    // Adding 1 makes the value differ from the device's, which marks it as changed; the ASSERT
    // below makes sure of that before the window runs.
    waiting->SetValue(waiting->GetValue() + 1);
    waiting->SetChecked(true);
    ASSERT_TRUE(waiting->GetValueChanged());
    // The device gave it.
    held->SetValueNotRead(false);
    held->SetValueKnown(true);
    held->SetChecked(true);
    // The counterpart of the waiting value: ticked, but not changed. Only this one may lose its
    // tick when the window ends.
    ASSERT_FALSE(held->GetValueChanged());
    Device->ShowDevProgWin();
    EXPECT_EQ(Device->GetUserSecurityLevel(), 127);
    EXPECT_EQ(Device->LevelsChanged.last(), 127);
    EXPECT_FALSE(held->GetChecked());
    EXPECT_TRUE(waiting->GetValueChanged());
    EXPECT_TRUE(waiting->GetChecked());
    // The next window starts at the level agreed.
    Setup.ProgRun = nullptr;
    // The device works with its own copy of the setup, so the hook for the second run has to be
    // set there.
    Device->S.ProgRun = [](FakeProgWindow& Window) { EXPECT_EQ(Window.Level, 127); };
    Device->ShowDevProgWin();
}

TEST_F(DeviceWindowsTest, ProgrammingWindowAsksWhileOneRunsCloseWithCancelAndCleanUpAfterAFailure)
{
    // Everything here happens while the first window runs. The close request only sets the modal
    // result and calls Close; the window must stay alive, because the next statement still writes
    // to it.
    Setup.ProgRun = [this](FakeProgWindow& Window) {
        Device->ShowDevProgWin(); // a second one while this runs: nothing
        Device->CloseDevProgWin();
        // Changed just before the failure, to show that the level is taken over even when the run
        // ends with an exception.
        Window.Level = 51;
        throw Exception(QStringLiteral("window failed"));
    };
    Make({ TFakeKind::Prog });
    // The exception reaches the caller, but only after the clean-up: the level is 51, the window
    // is freed once and the device has forgotten it.
    EXPECT_THROW(Device->ShowDevProgWin(), Exception);
    EXPECT_EQ(Count("Prog.Created"), 1);
    EXPECT_EQ(Count("Prog.ModalResult 2"), 1);
    EXPECT_EQ(Count("Prog.Close"), 1);
    EXPECT_EQ(Count("Prog.Freed"), 1);
    EXPECT_EQ(Device->GetUserSecurityLevel(), 51);
    EXPECT_EQ(Device->DeviceProgWin(), nullptr);
}

TEST_F(DeviceWindowsTest, DeviceFreedWhileItsProgrammingWindowRunsTakesTheWindowWithIt)
{
    // Destroys the device from inside its own ShowDevProgWin, as can happen when the modal loop
    // handles other events.
    Setup.ProgRun = [this](FakeProgWindow&) { Device.reset(); };
    Make({ TFakeKind::Prog });
    // The call below goes through a plain pointer, since Device is emptied in the middle of it.
    // The pointer must not be used afterwards.
    TTestGenericDevice* device = Device.get();
    device->ShowDevProgWin();
    EXPECT_EQ(Device, nullptr);
    // Once only: the dying device frees the window, and ShowDevProgWin must not free it again or
    // touch the device when the run returns.
    EXPECT_EQ(Count("Prog.Freed"), 1);
}

TEST_F(DeviceWindowsTest, DeviceWithoutAProgrammingWindowShowsNothing)
{
    // No kind is available, so the device can't make a window. For the programming window this is
    // no error, unlike the status window, which throws.
    Make({});
    RecordDeviceEvents();
    Device->ShowDevProgWin();
    Device->CloseDevProgWin();
    EXPECT_TRUE(Journal->isEmpty());
}

// ---- User calibration window ----

TEST_F(DeviceWindowsTest, UserCalibrationWindowRunsOnlyForADeviceThatCanBeCalibrated)
{
    // The fake window is available, but CalibrateExists is not set, so the device doesn't even try
    // to create it.
    Make({ TFakeKind::Cal });
    Device->ShowDevUserCalWin();
    EXPECT_TRUE(Journal->isEmpty());

    Setup.CalibrateExists = true;
    // Closes the window from within its run. The journal below shows the close request between
    // CalWinShow and CalWinClosed, and the freeing after both.
    Setup.CalRun = [this](FakeCalWindow&) { Device->CloseDevUserCalWin(); };
    Make({ TFakeKind::Cal });
    RecordDeviceEvents();
    Device->ShowDevUserCalWin();
    EXPECT_EQ(*Journal,
        QStringList({ "Cal.Created", "Cal.Run 3", "CalWinShow 1 3", "Cal.ModalResult 2", "Cal.Close",
            "CalWinClosed 1 3", "Cal.Freed" }));
    EXPECT_EQ(Device->GetDeviceUserCalWin(), nullptr);
    // Unlike the programming window's run in the tests above, this run leaves the user's level at
    // 17.
    EXPECT_EQ(Device->GetUserSecurityLevel(), 17);
}

// ---- Measurement window ----

TEST_F(DeviceWindowsTest, MeasurementWindowIsMadeOnceWithTheHiddenWindowAsItsWayBack)
{
    Make({ TFakeKind::Meas });
    QObject* window = Device->ShowDevMeasWin(40, 50, 0, 0);
    ASSERT_NE(window, nullptr);
    // The measurement window gets the hidden window's handle, the same object to which the tests
    // below send the status window messages.
    EXPECT_EQ(Device->Meas()->Handle, Device->MyHandle());
    EXPECT_TRUE(Device->Meas()->IsShowing());
    // The second call returns the existing window and doesn't use its position, so
    // "Device.CreateMeas 40 50" remains the only creation.
    EXPECT_EQ(Device->ShowDevMeasWin(0, 0, 0, 0), window);
    EXPECT_EQ(Count("Device.CreateMeas 40 50"), 1);
    EXPECT_EQ(Count("Meas.Created"), 1);
    Device->CloseDevMeasWin();
    EXPECT_EQ(Device->DeviceMeasWin(), nullptr);
    EXPECT_EQ(Count("Meas.Freed"), 1);
}

TEST_F(DeviceWindowsTest, MeasurementWindowErrorModeIsOnForEveryTextButOK)
{
    Make({ TFakeKind::Meas });
    Device->UpdateDevMeasWinErrorMode(QStringLiteral("DEVICE BUSY!")); // no window yet: nothing
    Device->ShowDevMeasWin(0, 0, 0, 0);
    Journal->clear();
    // Only the exact text "OK!" switches the error mode off. "OK" without the exclamation mark and
    // the empty text both switch it on.
    for (const char* text : { "OK!", "DEVICE BUSY!", "OK", "" })
        Device->UpdateDevMeasWinErrorMode(QString::fromLatin1(text));
    EXPECT_EQ(
        *Journal, QStringList({ "Meas.ErrorMode 0", "Meas.ErrorMode 1", "Meas.ErrorMode 1", "Meas.ErrorMode 1" }));
}

TEST_F(DeviceWindowsTest, DeviceWithoutAMeasurementWindowAnswersNone)
{
    Make({});
    // A missing window is answered with a null pointer, not an exception. The close and update
    // calls after it have to cope with having no window.
    EXPECT_EQ(Device->ShowDevMeasWin(0, 0, 0, 0), nullptr);
    Device->CloseDevMeasWin();
    Device->UpdateDevMeasWinFields();
}

// ---- Trend window ----

TEST_F(DeviceWindowsTest, TrendWindowIsMadeToHideOnCloseAndRelaysItsEvents)
{
    Make({ TFakeKind::Trend });
    RecordDeviceEvents();
    QObject* window = Device->ShowDevTrendWin();
    ASSERT_NE(window, nullptr);
    FakeTrendWindow* trend = Device->Trend();
    EXPECT_EQ(trend->Settings, TTrendWinCloseSettings::twcs_WinCloseHide);
    EXPECT_EQ(Device->TrendWinCloseSettings(), TTrendWinCloseSettings::twcs_WinCloseHide);
    // Raised by hand. The final count of one TrendWinShow shows that the two ShowDevTrendWin calls
    // add none with this fake.
    CallEvent(trend->OnTrendWinShow, trend);
    // With the hide setting the window survives its own Close: the device still has it, only not
    // visible, and the next show brings back the same object.
    trend->Close();
    EXPECT_TRUE(Device->GetDeviceTrendWin());
    EXPECT_FALSE(Device->IsTrendWinVisible());
    EXPECT_EQ(Device->ShowDevTrendWin(), window);
    EXPECT_TRUE(Device->IsTrendWinVisible());
    EXPECT_EQ(Count("Trend.Created"), 1);
    EXPECT_EQ(Count("TrendWinShow 1 3"), 1);
    EXPECT_EQ(Count("TrendWinClose 1 3"), 1);
    EXPECT_EQ(Count("TrendWinHide 1 3"), 1);
}

TEST_F(DeviceWindowsTest, TrendWindowClosesByHidingOrByFreeingWhenItAgrees)
{
    Make({ TFakeKind::Trend });
    // Without a window there is nothing to close, so both forms answer false.
    EXPECT_FALSE(Device->CloseDevTrendWin(false));
    EXPECT_FALSE(Device->CloseDevTrendWin(true));
    Device->ShowDevTrendWin();
    RecordDeviceEvents();
    // false only hides the window. It counts as success, and the device keeps the window.
    EXPECT_TRUE(Device->CloseDevTrendWin(false));
    EXPECT_EQ(Count("Trend.Hide"), 1);
    EXPECT_NE(Device->DeviceTrendWin(), nullptr);

    // A window that refuses makes the freeing close answer false and stays with the device.
    Device->Trend()->Refuse = true;
    EXPECT_FALSE(Device->CloseDevTrendWin(true));
    EXPECT_NE(Device->DeviceTrendWin(), nullptr);

    Device->Trend()->Refuse = false;
    EXPECT_TRUE(Device->CloseDevTrendWin(true));
    EXPECT_EQ(Device->DeviceTrendWin(), nullptr);
    // One event for the whole test: neither the hiding nor the refused attempt reported the window
    // as closed.
    EXPECT_EQ(Count("TrendWinClosed 1 3"), 1);
    EXPECT_EQ(Count("Trend.Freed"), 1);
}

TEST_F(DeviceWindowsTest, TrendWindowQueriesOfTheNetworkReachTheWindow)
{
    Make({ TFakeKind::Trend });
    // Starts at a value other than the one the handler writes, so twcs_None at the end can only
    // come from the handler.
    TTrendWinCloseSettings answer = TTrendWinCloseSettings::twcs_WinCloseFree;
    Device->SetTrendWinCloseQwery([](TObject*, TTrendWinCloseSettings&) {}); // no window: nothing
    EXPECT_FALSE(Device->TrendWinHoldsData());
    EXPECT_TRUE(Device->TrendWinConnectionText().isEmpty());
    Device->ShowDevTrendWin();
    Device->Trend()->Empty = false;
    EXPECT_TRUE(Device->TrendWinHoldsData());
    EXPECT_EQ(Device->TrendWinConnectionText(), QStringLiteral("Node [01] Device: (fake)"));
    // Set again now that the window exists. The handler receives the answer by reference and
    // changes it in place.
    Device->SetTrendWinCloseQwery(
        [](TObject*, TTrendWinCloseSettings& Settings) { Settings = TTrendWinCloseSettings::twcs_None; });
    CallEvent(Device->Trend()->OnTrendWinCloseQwery, Device->Trend(), answer);
    EXPECT_EQ(answer, TTrendWinCloseSettings::twcs_None);
}

// ---- Status window and the hidden message window ----

TEST_F(DeviceWindowsTest, StatusWindowBelongsToHART7DevicesOnly)
{
    // The fake status window is available here, so it is the HART 5 identity alone that keeps it
    // from being made.
    Make({ TFakeKind::Status }, true);
    EXPECT_FALSE(Device->IsDeviceHasStatusWindow());
    Device->ShowDevStatusWin(false);
    EXPECT_EQ(Device->DeviceStatusWin(), nullptr);
    EXPECT_EQ(SendDeviceWindowMessage(Device->MyHandle(), WindowMessages::QueryStatusWindow), 0);

    // The opposite case: a HART 7 device has a status window by rule, so being unable to make it
    // is an error rather than a silent nothing.
    Make({}, false);
    EXPECT_TRUE(Device->IsDeviceHasStatusWindow());
    try {
        Device->ShowDevStatusWin(false);
        FAIL() << "no window and no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Device Status Window Create Error!"));
    }
    // After the failure the device holds no window, so a later call can try again.
    EXPECT_EQ(Device->DeviceStatusWin(), nullptr);
}

TEST_F(DeviceWindowsTest, StatusWindowIsShownWithItsRefreshDisabledWithoutANetwork)
{
    Make({ TFakeKind::Status });
    Device->ShowDevStatusWin(true);
    // The additional status is handed over and the refresh is disabled before the window is shown,
    // so the user never sees it in an unfinished state.
    EXPECT_EQ(*Journal,
        QStringList({ "Status.Created", "Status.AdditionalStatus", "Status.RefreshEnabled 0", "Status.Show" }));
    Device->ShowDevStatusWin(false);
    EXPECT_EQ(Count("Status.Created"), 1);
}

TEST_F(DeviceWindowsTest, StatusWindowRefreshReadsTheStatusOnlyForThisDevice)
{
    Make({ TFakeKind::Status });
    Device->ShowDevStatusWin(false);
    Journal->clear();
    // The device has node 1 and device ID 3. The first call has the wrong device and the second
    // the wrong node; only (1, 3), where both match, starts a reading.
    Device->Status()->PressRefresh(1, 4);
    Device->Status()->PressRefresh(2, 3);
    EXPECT_EQ(Count("Device.RefreshStatus"), 0);
    Device->Status()->PressRefresh(1, 3);
    EXPECT_EQ(Count("Device.RefreshStatus"), 1);
}

TEST_F(DeviceWindowsTest, ClosingStatusWindowIsForgottenAndMakesTheMeasurementWindowLookAgain)
{
    Make({ TFakeKind::Status, TFakeKind::Meas });
    Device->ShowDevMeasWin(0, 0, 0, 0);
    Device->ShowDevStatusWin(false);
    Journal->clear();
    Device->Status()->Close(); // the user closes it; it frees itself
    // The window frees itself, so the device must drop its pointer or it would be left with a
    // dangling one.
    EXPECT_EQ(Device->DeviceStatusWin(), nullptr);
    // The measurement window is told between the closing and the freeing, while the status window
    // object still exists.
    EXPECT_EQ(*Journal, QStringList({ "Status.Close", "Meas.StatusWinOn", "Status.Freed" }));

    // A window that stays after closing is freed by the device.
    Device->ShowDevStatusWin(false);
    Device->Status()->FreesOnClose = false;
    Journal->clear();
    Device->CloseDevStatusWin();
    EXPECT_EQ(Device->DeviceStatusWin(), nullptr);
    // One entry since the journal was cleared: this time the device did the freeing, because the
    // window didn't free itself.
    EXPECT_EQ(Count("Status.Freed"), 1);
    Device->CloseDevStatusWin();
}

TEST_F(DeviceWindowsTest, HiddenWindowShowsClosesAndReportsTheStatusWindow)
{
    Make({ TFakeKind::Status });
    QObject* handle = Device->MyHandle();
    EXPECT_EQ(SendDeviceWindowMessage(handle, WindowMessages::QueryStatusWindow), 0);
    // The parameter is a switch: 1 shows the window and 0, posted below, closes it. Any other
    // value, such as 7, leaves things as they are.
    SendDeviceWindowMessage(handle, WindowMessages::ShowStatusWindow, 1);
    ASSERT_NE(Device->Status(), nullptr);
    EXPECT_EQ(SendDeviceWindowMessage(handle, WindowMessages::QueryStatusWindow), 1);
    SendDeviceWindowMessage(handle, WindowMessages::ShowStatusWindow, 7); // unknown switch: nothing
    EXPECT_NE(Device->Status(), nullptr);

    // Posted, the message is handled on a later turn of the event loop.
    PostWindowMessage(handle, WindowMessages::ShowStatusWindow, 0);
    // Still there: posting only queues the message, and ProcessMessages carries it out.
    // SendDeviceWindowMessage, in contrast, acts before it returns.
    EXPECT_NE(Device->Status(), nullptr);
    ProcessMessages();
    EXPECT_EQ(Device->Status(), nullptr);
    EXPECT_EQ(SendDeviceWindowMessage(handle, WindowMessages::QueryStatusWindow), 0);
    // A message number the hidden window doesn't handle answers 0, and so does a null handle.
    EXPECT_EQ(SendDeviceWindowMessage(handle, 1025, 1), 0);
    EXPECT_EQ(SendDeviceWindowMessage(nullptr, WindowMessages::QueryStatusWindow), 0);
}

TEST_F(DeviceWindowsTest, PostedShowThatCannotMakeTheWindowTellsTheUserAndTheLoopGoesOn)
{
    TScriptedDialogs dialogs;
    // Catches the message that would otherwise go to a real dialog.
    SetUserDialogs(&dialogs);
    Make({});
    PostWindowMessage(Device->MyHandle(), WindowMessages::ShowStatusWindow, 1);
    // The same failure that ShowDevStatusWin throws to a direct caller must not leave the event
    // loop here; it ends as a message to the user.
    ProcessMessages();
    // The dialogs object is local, so it has to be taken out of use before the test ends.
    SetUserDialogs(nullptr);
    EXPECT_EQ(dialogs.Shown, QStringList({ "Device Status Window Create Error!" }));
}

// ---- Markers, echo map and factory calibration windows ----

TEST_F(DeviceWindowsTest, MarkersWindowIsShownOnlyForADeviceWithOneAndForgottenWhenClosed)
{
    Make({ TFakeKind::Markers });
    Device->ShowDevMarkersWin();
    EXPECT_TRUE(Journal->isEmpty());

    // The flag says that the device has a markers window, while Make({}) gives it none to create.
    // That combination throws, whereas a missing flag does nothing.
    Setup.HasMarkers = true;
    Make({});
    EXPECT_THROW(Device->ShowDevMarkersWin(), Exception);

    Make({ TFakeKind::Markers });
    Device->ShowDevMarkersWin();
    // Showing it again reuses the window, so the count of created windows stays at one.
    Device->ShowDevMarkersWin();
    EXPECT_TRUE(Device->IsDeviceShowingMarkersWindow());
    EXPECT_EQ(Count("Markers.Created"), 1);
    Device->CloseDevMarkersWin();
    EXPECT_EQ(Device->MarkersWin(), nullptr);
    EXPECT_FALSE(Device->IsDeviceShowingMarkersWindow());
    EXPECT_EQ(Count("Markers.Freed"), 1);
}

TEST_F(DeviceWindowsTest, EchoMapWindowWithoutANetworkMayRefreshAndIsRestoredWhenMinimised)
{
    Make({ TFakeKind::EchoMap });
    Device->ShowDevEchoMapWin();
    EXPECT_EQ(Device->GetDeviceEchoMapWin(), nullptr);

    Setup.HasEchoMap = true;
    Make({});
    EXPECT_THROW(Device->ShowDevEchoMapWin(), Exception);
    // The failed creation leaves no window behind that could count as created.
    EXPECT_FALSE(Device->IsDeviceEchoMapCreatedOk());

    Make({ TFakeKind::EchoMap });
    Device->ShowDevEchoMapWin();
    FakeEchoMapWindow* window = Device->EchoMap();
    ASSERT_NE(window, nullptr);
    // With no network to decide on it, refreshing is allowed from the start, and the caption stays
    // empty.
    EXPECT_TRUE(window->RefreshEnabled);
    EXPECT_TRUE(window->Caption.isEmpty());
    EXPECT_TRUE(Device->IsDeviceShowingEchoMapWindow());
    // Plays the user's refresh request; the device answers it by starting a reading of the echo
    // map.
    CallEvent(window->OnRefreshStart, window);
    EXPECT_EQ(Count("Device.RefreshEchoMap"), 1);
    Device->SetEchoMapWinRefreshEnabled(false);
    EXPECT_FALSE(window->RefreshEnabled);

    // Showing a minimised window restores it with ShowNormal instead of making a second one.
    window->Minimized = true;
    Device->ShowDevEchoMapWin();
    EXPECT_EQ(Count("EchoMap.ShowNormal"), 1);
    EXPECT_EQ(Count("EchoMap.Created"), 1);
}

TEST_F(DeviceWindowsTest, EchoMapWindowClosesKeptOrFreedAndEndsAModalRunWithOK)
{
    Setup.HasEchoMap = true;
    Make({ TFakeKind::EchoMap });
    Device->ShowDevEchoMapWin();
    // false closes the window but keeps it, so it still counts as created though no longer as
    // showing.
    Device->CloseDevEchoMapWin(false);
    EXPECT_EQ(Count("EchoMap.Close"), 1);
    EXPECT_TRUE(Device->IsDeviceEchoMapCreatedOk());
    EXPECT_FALSE(Device->IsDeviceShowingEchoMapWindow());

    Device->EchoMap()->Modal = true;
    // A modal window is ended through its modal result, 1, not through Close. The journal was not
    // cleared, so the single "EchoMap.Close" is the one from the first closing.
    Device->CloseDevEchoMapWin(true);
    EXPECT_EQ(Count("EchoMap.ModalResult 1"), 1);
    EXPECT_EQ(Count("EchoMap.Close"), 1);
    EXPECT_EQ(Count("EchoMap.Freed"), 1);
    EXPECT_FALSE(Device->IsDeviceEchoMapCreatedOk());
}

TEST_F(DeviceWindowsTest, EchoMapWindowClosedWhileStillShowingIsClosedByTheDevice)
{
    Setup.HasEchoMap = true;
    Make({ TFakeKind::EchoMap });
    Device->ShowDevEchoMapWin();
    Journal->clear();
    // The window reports itself closed while it is still showing. The device then closes it, and
    // the lone journal entry shows that it doesn't free it.
    CallEvent(Device->EchoMap()->OnWinClosedEvent, Device->EchoMap());
    EXPECT_EQ(*Journal, QStringList({ "EchoMap.Close" }));
}

TEST_F(DeviceWindowsTest, FactoryCalibrationWindowOnlyForADeviceWithOne)
{
    Make({ TFakeKind::FactoryCal });
    // Without the flag the modal call answers 0 and creates nothing, even though the fake window
    // is available.
    EXPECT_EQ(Device->ShowDeviceFactoryCalWinModal(), 0);
    Device->ShowDeviceFactoryCalWinNormal();
    EXPECT_TRUE(Journal->isEmpty());

    Setup.HasFactoryCal = true;
    Make({});
    try {
        Device->ShowDeviceFactoryCalWinNormal();
        FAIL() << "no window and no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Device Factory Cal Window Create Error!"));
    }

    Setup.FactoryCalResult = TModalResult::mrCancel;
    Make({ TFakeKind::FactoryCal });
    // The window's modal result is passed on as a number. The window outlives the modal run, so
    // the normal show below reuses it and only one is ever created.
    EXPECT_EQ(Device->ShowDeviceFactoryCalWinModal(), static_cast<int>(TModalResult::mrCancel));
    EXPECT_TRUE(Device->IsDeviceFactoryCalWinCreatedOk());
    Device->ShowDeviceFactoryCalWinNormal();
    EXPECT_TRUE(Device->IsDeviceShowingFactoryCalWindow());
    EXPECT_EQ(Count("FactoryCal.Created"), 1);
    Device->CloseDeviceFactoryCalWin(false);
    EXPECT_FALSE(Device->IsDeviceShowingFactoryCalWindow());
    EXPECT_TRUE(Device->IsDeviceFactoryCalWinCreatedOk());
    // true frees the window even though it has already been closed; false above kept it for
    // further use.
    Device->CloseDeviceFactoryCalWin(true);
    EXPECT_FALSE(Device->IsDeviceFactoryCalWinCreatedOk());
    EXPECT_EQ(Count("FactoryCal.Freed"), 1);
}
