// Device objects on a real network over a simulated HART line: the network's factory makes them for
// the devices detection finds, the measurement replies reach their windows, and the status window's
// Refresh follows the network's state and reads the device status.

#include "EngineReplies.h"
#include "TestDevice.h"

#include "SimServer.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "params/TParameterHolder.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The network as the model packages derive it: its factory makes the test's device class.
template <class Device> class TTestNetwork : public TBaseHARTNetwork {
public:
    // The setup is stored because the devices are made later, when detection calls the factory,
    // and not while the network is constructed.
    TTestNetwork(int myNID, TTestDeviceSetup Setup)
        : TBaseHARTNetwork(nullptr, myNID)
        , FSetup(std::move(Setup))
    {
    }

protected:
    // The found device's identity is ignored: whatever answers on the line becomes a Device built
    // with the same setup. The class is therefore the test's choice, through the template argument
    // of Detect().
    THARTDeviceObject* CreateDeviceObject(const TDevice&, int Handle) override
    {
        return NewObject<Device>(this, Handle, MyID(), FSetup);
    }

private:
    TTestDeviceSetup FSetup;
};

// A test calls Detect() first, which builds the network, and then drives it through Net. What the
// device and its fake windows do is read back from Journal as lines of text.
class NetworkDeviceTest : public ::testing::Test {
protected:
    // The server has to be open before the engine is set up, since the engine's port is the path
    // the server gives. The port and the timings are set before the engine opens.
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        Engine.SetComMode(TComMode::tComM_SerialPort);
        Engine.SetPort(Server.SlavePath());
        Engine.SetWaitTimeout(60);
        Engine.SetGapTime(30);
        ASSERT_TRUE(Engine.Open());
    }
    // The network goes first because it holds a pointer to Engine; its devices and their windows
    // are freed while the engine is still open.
    void TearDown() override
    {
        Net.reset();
        Engine.Close();
    }
    // A network whose devices (of class Device) get Setup, and the device at Address (HART 7 above 15)
    // found on it.
    template <class Device = TTestGenericDevice> Device* Detect(TTestDeviceSetup Setup, uint8_t Address)
    {
        // The device gets a pointer to the fixture's own list, so its lines appear in what Count()
        // reads.
        Setup.Journal = Journal;
        // The network number 2 comes back as the device's node ID and as "Node [02]" in window
        // captions.
        Net = std::make_unique<TTestNetwork<Device>>(2, Setup);
        Net->SetComEngine(&Engine);
        hartsim::SimDevice& sim = Server.AddDevice();
        sim.Identity.PollingAddress = Address;
        sim.Identity.HARTRevision = Address > 15 ? 7 : 5;
        sim.Identity.DeviceType = 0x62;
        // The address marks the identity: address 4 gives the ID 0x10004 and the tag "TAG4", which
        // the echo map caption shows as "010004" and "TAG4".
        sim.Identity.DeviceID = 0x10000 + Address;
        sim.Identity.Tag = QStringLiteral("TAG%1").arg(Address);
        Net->SpecialDetect(1, true, Address, Address, false);
        WaitUntil([&] { return !Net->DetectingIsProgress(); }, 3000);
        // The cast gives null for a device of another class, so each test asserts the result
        // before using it.
        return dynamic_cast<Device*>(Net->GetDevice_(0));
    }
    bool WaitIdle()
    {
        // Network and engine have to be idle in the same check; one of them alone may be idle
        // while the other still has work.
        return WaitUntil(
            [&] {
                return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE
                    && Engine.GetComState() == TComState::cst_IDLE;
            },
            5000);
    }
    // Counts whole lines that are equal, not substrings. A line with arguments, such as
    // "Device.CreateMeas 10 20", has to be given with them.
    int Count(const QString& Line) const { return static_cast<int>(Journal->count(Line)); }

    hartsim::SimServer Server;
    TComEngine Engine;
    std::unique_ptr<TBaseHARTNetwork> Net;
    // Shared, because the setup kept in the network points to the same list. Tests empty it with
    // clear() and do not replace it, or the devices would go on writing to the old one.
    TJournal Journal = std::make_shared<QStringList>();
};

} // namespace

TEST_F(NetworkDeviceTest, FoundDeviceHoldsItsParameterListAndItsMeasurementRepliesReachItsWindow)
{
    TTestDeviceSetup setup;
    setup.ResourceName = QStringLiteral("DevVtlGeneric_ParameterList");
    setup.Windows = { TFakeKind::Meas };
    TTestGenericDevice* device = Detect(setup, 3);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetMyDevID(), 0);
    EXPECT_EQ(device->GetMyNodeID(), 2);
    EXPECT_EQ(device->DeviceHARTEngine()->DeviceIdentData()->GetDevID(), 0x10003u);
    EXPECT_GT(device->DeviceParameterHolder()->GetParameters()->Count(), 0);

    Net->ShowDeviceMeroAblak(0, QRect(10, 20, 0, 0));
    ASSERT_NE(device->Meas(), nullptr);
    EXPECT_EQ(Count("Device.CreateMeas 10 20"), 1);
    // A batch started by hand passes its replies on to the measurement window under this option.
    // The polling test below gets its updates without setting it.
    device->SetUpdateSettingOptions(TUpdateOptions { TUpdateOption::uAutoUpdateMeasWinFields });
    // Drops the lines written while the window was created, so the counts below belong to the
    // batch alone.
    Journal->clear();
    THART_Generic* engine = device->DeviceHARTEngine();
    // The command list has to be prepared before the network is told to work through it.
    engine->PrepareMeasBatch(); // commands 1, 2 and 3
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_BatchReading);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Count("Meas.Update"), 3);
    // This is the number of the last command answered, not a count of replies; the two merely
    // coincide here. The maker device below ends at 129 after five replies.
    EXPECT_EQ(engine->CmdReceived(), 3);
}

TEST_F(NetworkDeviceTest, PolledRepliesReachTheMeasurementWindow)
{
    TTestDeviceSetup setup;
    setup.ResourceName = QStringLiteral("DevVtlGeneric_ParameterList");
    setup.Windows = { TFakeKind::Meas };
    TTestGenericDevice* device = Detect(setup, 3);
    ASSERT_NE(device, nullptr);
    Net->ShowDeviceMeroAblak(0, QRect(10, 20, 0, 0));
    Journal->clear();
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    // Two cycles of commands 1, 2 and 3, each reply pushed into the device object.
    ASSERT_TRUE(WaitUntil([&] { return Count("Meas.Update") >= 6; }, 5000));
    // The last window closed: polling stops.
    Net->HideDeviceMeroAblak(0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(Net->PollingStateIsProgress());
}

TEST_F(NetworkDeviceTest, StatusWindowRefreshFollowsTheNetworkAndReadsTheDeviceStatus)
{
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::Status };
    // Address 20 makes the simulated device a HART 7 one.
    TTestGenericDevice* device = Detect(setup, 20);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->IsDeviceHasStatusWindow());
    device->ShowDevStatusWin(false);
    FakeStatusWindow* status = device->Status();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->RefreshEnabled);

    Journal->clear();
    // The arguments are node 2 and device 0, the IDs the device got from this network.
    status->PressRefresh(2, 0);
    // Compared without a wait: the press itself has to start the read and disable the button.
    EXPECT_EQ(Net->GetSystemStatus(), TSystemStatus::sys_stat_GetDevSTATUS);
    EXPECT_FALSE(status->RefreshEnabled);
    // A second press while the read runs starts nothing.
    status->PressRefresh(2, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(status->RefreshEnabled);
    // Both presses reach the device's handler, hence two lines, but the second finds the network
    // busy. That one read was made is shown by the single additional status line below.
    EXPECT_EQ(Count("Device.RefreshStatus"), 2);
    // The command 48 reply reached the status window through the engine's event (status option).
    EXPECT_EQ(Count("Status.AdditionalStatus"), 1);
    EXPECT_EQ(device->DeviceHARTEngine()->CmdReceived(), 48);
}

TEST_F(NetworkDeviceTest, StatusWindowShownWhileTheNetworkIsBusyGetsItsRefreshAtIdle)
{
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::Status };
    TTestGenericDevice* device = Detect(setup, 21);
    ASSERT_NE(device, nullptr);
    device->DeviceHARTEngine()->PrepareMeasBatch();
    // The network is made busy before the window exists. The window therefore cannot learn this
    // from a change of state and has to take the current state when it is shown.
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_BatchReading);
    device->ShowDevStatusWin(false);
    ASSERT_NE(device->Status(), nullptr);
    EXPECT_FALSE(device->Status()->RefreshEnabled);
    // Going idle is a change the window does see, and it has to enable the button without being
    // opened again.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(device->Status()->RefreshEnabled);
}

TEST_F(NetworkDeviceTest, EchoMapWindowOfANetworkDeviceNamesNodeAndDeviceAndFollowsTheNetwork)
{
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::EchoMap };
    setup.HasEchoMap = true;
    TTestGenericDevice* device = Detect(setup, 4);
    ASSERT_NE(device, nullptr);
    Net->ShowDeviceEchoMapAblak(0);
    FakeEchoMapWindow* window = device->EchoMap();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption, QStringLiteral("Echo map - Node [02] - [97.62.010004] TAG4"));
    EXPECT_TRUE(window->RefreshEnabled);
    device->DeviceHARTEngine()->PrepareMeasBatch();
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_BatchReading);
    // The button follows the start at once, before a reply can have been handled.
    EXPECT_FALSE(window->RefreshEnabled);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(window->RefreshEnabled);
}

TEST_F(NetworkDeviceTest, NetworkFreesItsDevicesWithTheirWindows)
{
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::Meas, TFakeKind::Trend };
    TTestGenericDevice* device = Detect(setup, 5);
    ASSERT_NE(device, nullptr);
    Net->ShowDeviceMeroAblak(0, QRect());
    Net->ShowDeviceTrendAblak(0);
    EXPECT_EQ(Net->MeasWindowNumbers(), 1);
    EXPECT_EQ(Net->TrendWindowNumbers(), 1);
    EXPECT_EQ(Net->VisibleTrendWindowNumbers(), 1);
    // From here the journal holds nothing but what the freeing writes.
    Journal->clear();
    // The device pointer is dangling after this call. The journal can still be read, because the
    // fixture owns a share of it.
    Net->Devices_FreeAll();
    EXPECT_EQ(Count("Meas.Freed"), 1);
    EXPECT_EQ(Count("Trend.Freed"), 1);
}

TEST_F(NetworkDeviceTest, FoundMakerDeviceHoldsTheGenericListAndFollowsTheMakersProcessValues)
{
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::Meas, TFakeKind::Status };
    // The template argument makes the network's factory build the maker's class. Address 6 keeps
    // the device at HART 5.
    auto* device = Detect<TTestDevice<TDev_HartVtlGeneric>>(setup, 6);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->VtlEngine(), nullptr);
    const TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
    EXPECT_GT(items->Count(), 0);
    EXPECT_NE(items->GetItemByPID(99), nullptr);

    Net->ShowDeviceMeroAblak(0, QRect());
    device->ShowDevStatusWin(false);
    // Both options are needed: one lets replies update the measurement window, the other lets them
    // update the status window.
    device->SetUpdateSettingOptions(
        TUpdateOptions { TUpdateOption::uAutoUpdateMeasWinFields, TUpdateOption::uAutoUpdateStatusWinFields });
    // Set after detection, so the value can reach the engine through the batch's replies and not
    // through an earlier read.
    Server.Device(0).Maker.ErrorWord = 0x0102;
    Journal->clear();
    device->DeviceHARTEngine()->PrepareMeasBatch(); // 1, 2, 3, 128, 129
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_BatchReading);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(device->DeviceHARTEngine()->CmdReceived(), 129);
    // Five commands, five updates: the replies to 128 and 129 count for the measurement window
    // just like those to 1, 2 and 3.
    EXPECT_EQ(Count("Meas.Update"), 5);
    const THART_ERRSTAT errstat = device->VtlEngine()->ErrStat();
    EXPECT_EQ(errstat.error, 0x0102);
    // The line holds decimal numbers: 0x0102 appears as 258. The status part is taken from the
    // engine, since the test gives it no value of its own.
    EXPECT_TRUE(
        Journal->contains(QStringLiteral("Status.ErrorAndStatus %1 %2").arg(errstat.error).arg(errstat.status)));
    // Command 48 is not in the measurement batch, so no additional status may arrive, although the
    // status window is open.
    EXPECT_EQ(Count("Status.AdditionalStatus"), 0);
}
