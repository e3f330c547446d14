// The port list's Bluetooth side against a fake sysfs tree (a USB ZEM908 and rfcomm ports bound to
// Bluetooth devices), a scripted list of paired devices in place of BlueZ, scripted modems on
// pseudo-terminals and the scripted radio.

#include "transport/BluetoothPairings.h"
#include "transport/TCommunicationPortList.h"
#include "transport/TFTDIChipClass.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TZEM908ComPort.h"

#include "FakeDeviceChangeSource.h"
#include "FakeFTDIBackend.h"
#include "FakeSysfs.h"
#include "ScriptedBLEPeer.h"
#include "support/FakeZEM908Modem.h"
#include "support/HexBytes.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

namespace {

using S = TCommUpdateProgressStates;

const QString ModemAddress = "00:1A:7D:DA:71:13";

// BlueZ's paired devices, as the test says; counts how often it was asked.
struct ScriptedPairings {
    QList<TBTPairedDevice> Devices;
    bool Works = true;
    int Asked = 0;
};

class ScriptedPairingsReader : public IBluetoothPairings {
public:
    explicit ScriptedPairingsReader(ScriptedPairings& Script)
        : FScript(Script)
    {
    }
    bool PairedDevices(QList<TBTPairedDevice>& aDevices) override
    {
        ++FScript.Asked;
        aDevices = FScript.Devices;
        return FScript.Works;
    }

private:
    ScriptedPairings& FScript;
};

struct PortListBluetoothFixture : ::testing::Test {
    PortListBluetoothFixture()
    {
        SetBluetoothPairingsFactory([this] { return std::make_unique<ScriptedPairingsReader>(Pairings); });
        Pairings.Devices = { { "ZEM908-BT 15", ModemAddress }, { "Headset", "00:22:33:44:55:66" } };
        FakeUsbChip chip;
        chip.Product = "ZEM908-2 Tank";
        Sys.AddUsb("ttyUSB0", chip);
        Sys.LinkDevice("ttyUSB0", Usb.SlavePath());
        Sys.AddBluetooth("rfcomm0", ModemAddress.toLower());
        Sys.LinkDevice("rfcomm0", Bt.SlavePath());
        // The Bluetooth module answers its status over the Bluetooth serial port.
        BtModem.Answer("AT+S?", "RS");
        UsbModem.Answer(Hex("0404"), Hex("050005")); // status: module on
        UsbModem.Answer(Hex("0707"), Hex("2C80AC")); // firmware 4.4
        UsbModem.Answer("AT+FB", FakeModemAnswer { "OK", 10 });
        const TPortEnumerator enumerator(Sys.SysRoot(), Sys.DevRoot());
        auto chips = std::make_unique<TFTDIChipClass>(nullptr, std::make_unique<FakeFTDIBackend>(), enumerator);
        List = std::make_unique<TCommunicationPortList>(
            nullptr, enumerator, std::move(chips), [] { return std::make_unique<FakeDeviceChangeSource>(); });
        List->GetBTPairSearchPort()->SetCommandTimeoutTime(60);
        List->GetBTPairSearchPort()->SetCommandGapTime(30);
        List->GetBluetoothBLSettings()->SetMaxDiscoveryTimeInMiliSec(100);
        List->OnUpdateProgressCommList = [this](TObject*, const QString&, S s) { States << s; };
        List->OnEndUpdateCommList = [this](TObject*) { ++Ends; };
    }
    ~PortListBluetoothFixture() override { SetBluetoothPairingsFactory({}); }

    // The module greets on its Bluetooth port whenever the modem is asked to find it.
    void GreetOnBluetooth()
    {
        UsbModem.OnRequest = [this](const QByteArray& Request) {
            if (Request == "AT+FB")
                Bt.Write("HI");
        };
    }
    QString Dev(const QString& name) const { return Sys.DevRoot() + "/" + name; }
    TCommunicationPortListItem* Entry(const QString& name) const
    {
        return List->GetComportListItems()->FoundItemByComportNev(name.startsWith('/') ? name : Dev(name));
    }
    // A Bluetooth LE entry is named by its identifier.
    TCommunicationPortListItem* BLEEntry(const QString& id) const
    {
        return List->GetComportListItems()->FoundItemByComportNev(id);
    }

    FakeSysfs Sys;
    PtyPair Usb;
    PtyPair Bt;
    FakeZEM908Modem UsbModem { Usb };
    FakeZEM908Modem BtModem { Bt };
    ScriptedPairings Pairings;
    std::unique_ptr<TCommunicationPortList> List;
    QList<S> States;
    int Ends = 0;
};

} // namespace

TEST(BluetoothPairings, AddressAsTheListKeepsIt)
{
    EXPECT_EQ(BTAddressToHex("00:1A:7D:DA:71:13"), "1A7DDA7113");
    EXPECT_EQ(BTAddressToHex("00:1a:7d:da:71:13"), "1A7DDA7113");
    EXPECT_EQ(BTAddressToHex("10:00:00:00:00:01"), "100000000001");
    EXPECT_EQ(BTAddressToHex("00:00:00:00:00:05"), "05");
    for (const char* bad : { "", "00:1A:7D:DA:71", "00:1A:7D:DA:71:1G", "001A7DDA7113" })
        EXPECT_TRUE(BTAddressToHex(bad).isEmpty()) << bad;
}

TEST_F(PortListBluetoothFixture, PairedDevicesAreMatchedToTheirBluetoothSerialPorts)
{
    Sys.AddBluetooth("rfcomm1", ModemAddress);
    Sys.AddBluetooth("rfcomm2", "00:22:33:44:55:66");
    Pairings.Devices << TBTPairedDevice { "ZEM908-BT 99", "00:99:99:99:99:99" }; // paired, no port
    TZEM908BTPortListItems found(nullptr);
    found.AddNewItem("stale", "0102", "/dev/x"); // a previous result without match goes
    EXPECT_EQ(List->FindBlueToothDevicesInRegistry("ZEM908-BT", &found, false), 2);
    ASSERT_EQ(found.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(found.GetItem(i)->GetBTName(), "ZEM908-BT 15");
        EXPECT_EQ(found.GetItem(i)->GetBTAssocBdAddr(), "1A7DDA7113");
    }
    EXPECT_EQ(found.GetItem(0)->GetBTComPortName(), Dev("rfcomm0"));
    EXPECT_EQ(found.GetItem(1)->GetBTComPortName(), Dev("rfcomm1"));
    // The search is case-sensitive.
    TZEM908BTPortListItems none(nullptr);
    EXPECT_EQ(List->FindBlueToothDevicesInRegistry("zem908", &none, true), 0);
    EXPECT_EQ(List->FindBlueToothDevicesInRegistry("ZEM908", nullptr, true), -1);

    Pairings.Works = false;
    EXPECT_EQ(List->FindBlueToothDevicesInRegistry("ZEM908", &found, true), -3);
    SetBluetoothPairingsFactory([] { return std::unique_ptr<IBluetoothPairings>(); });
    auto fresh = std::make_unique<TCommunicationPortList>(nullptr, TPortEnumerator(Sys.SysRoot(), Sys.DevRoot()),
        std::make_unique<TFTDIChipClass>(nullptr, std::make_unique<FakeFTDIBackend>(), TPortEnumerator()),
        [] { return std::make_unique<FakeDeviceChangeSource>(); });
    EXPECT_EQ(fresh->FindBlueToothDevicesInRegistry("ZEM908", &found, true), -2);
}

TEST_F(PortListBluetoothFixture, WithoutBluetoothSerialPortsTheBluetoothServiceIsNotAsked)
{
    Sys.Remove("rfcomm0");
    TZEM908BTPortListItems found(nullptr);
    EXPECT_EQ(List->FindBlueToothDevicesInRegistry("ZEM908-BT", &found, true), 0);
    List->CreateComportListAndRefreshUSBModemToList();
    EXPECT_EQ(Pairings.Asked, 0);
    EXPECT_EQ(List->GetComportListItems()->Count(), 1);
}

// A ZEM908 seen over USB and paired as a Bluetooth serial device: the Bluetooth port is listed as the
// compatible modem with its name, answers its status test, and the two entries become siblings because
// the modem's module greets on that port.
TEST_F(PortListBluetoothFixture, PairedBluetoothModemIsListedTestedAndPairedWithItsUsbSibling)
{
    GreetOnBluetooth();
    List->CreateComportListAndRefreshUSBModemToList();
    ASSERT_FALSE(List->IsRefreshUpdateProgress());
    EXPECT_EQ(Ends, 1);
    const QString bt = Dev("rfcomm0");
    const QString usb = Dev("ttyUSB0");
    TCommunicationPortListItem* btEntry = Entry(bt);
    ASSERT_NE(btEntry, nullptr);
    EXPECT_TRUE(btEntry->GetBluetoothModem());
    EXPECT_TRUE(btEntry->GetVtlBTModem());
    EXPECT_EQ(btEntry->GetTypeID(), 101);
    EXPECT_EQ(btEntry->GetSubTypeID(), 2000);
    EXPECT_EQ(btEntry->GetCaption(), bt + " [Vantrel ZEM-908-BT (ZEM908-BT 15) HART-Bluetooth MODEM]");
    EXPECT_EQ(btEntry->GetAliasName(), "Vantrel ZEM-908-BT HART-Bluetooth MODEM (ZEM908-BT 15)");
    EXPECT_EQ(btEntry->GetShortCaption(), bt + " [ZEM-908-BT (ZEM908-BT 15)]");
    EXPECT_TRUE(btEntry->GetEnabledMoreModemSettings());
    EXPECT_TRUE(btEntry->GetTestRefreshCompleted());
    EXPECT_EQ(BtModem.Requests().count("AT+S?"), 1);
    ASSERT_EQ(List->GetZEM908BTPortListItems()->Count(), 1);

    TCommunicationPortListItem* usbEntry = Entry(usb);
    ASSERT_NE(usbEntry, nullptr);
    EXPECT_EQ(usbEntry->GetTypeID(), 100);
    EXPECT_EQ(UsbModem.Requests().count("AT+FB"), 1);
    EXPECT_EQ(usbEntry->GetSiblingComportNev(), bt);
    EXPECT_EQ(btEntry->GetSiblingComportNev(), usb);
    EXPECT_TRUE(States.contains(S::prst_USBAndBTPairOkFound));
    EXPECT_FALSE(List->GetBTPairSearchPort()->GetConnected());

    // A later refresh keeps the pairing and does not test the modem again; asking for the modem states
    // tests it once more.
    List->RefreshComportListAndUSBModemToList(true, true, false, false, false);
    EXPECT_EQ(BtModem.Requests().count("AT+S?"), 1);
    EXPECT_EQ(Entry(usb)->GetSiblingComportNev(), bt);
    List->RefreshComportListAndUSBModemToList(true, true, false, true, false);
    EXPECT_EQ(BtModem.Requests().count("AT+S?"), 2);
    EXPECT_EQ(UsbModem.Requests().count("AT+FB"), 1);
}

TEST_F(PortListBluetoothFixture, SilentModulesLeaveTheModemUntestedAndUnpaired)
{
    BtModem.Forget("AT+S?");
    List->CreateComportListAndRefreshUSBModemToList();
    TCommunicationPortListItem* btEntry = Entry("rfcomm0");
    ASSERT_NE(btEntry, nullptr);
    EXPECT_FALSE(btEntry->GetEnabledMoreModemSettings());
    EXPECT_TRUE(btEntry->GetTestRefreshCompleted());
    EXPECT_TRUE(States.contains(S::prst_VantrelModemNotFound));
    // Nothing greets on the Bluetooth port: three tries, no sibling.
    EXPECT_EQ(UsbModem.Requests().count("AT+FB"), 3);
    EXPECT_TRUE(Entry("ttyUSB0")->GetSiblingComportNev().isEmpty());
    EXPECT_TRUE(States.contains(S::prst_USBAndBTPairNotOkNotFound));
    EXPECT_FALSE(List->IsRefreshUpdateProgress());
}

// The list may be freed while a modem test waits (the event loop runs meanwhile): the build then stops
// without touching it.
TEST_F(PortListBluetoothFixture, ListFreedWhileAModemTestWaitsIsLeftAlone)
{
    bool freeing = false;
    List->OnUpdateProgressCommList = [&](TObject*, const QString&, S s) {
        if (s == S::prst_Wait && !freeing) {
            freeing = true;
            QTimer::singleShot(0, [this] { List.reset(); });
        }
    };
    List->CreateComportListAndRefreshUSBModemToList();
    EXPECT_EQ(List, nullptr);
    EXPECT_EQ(BtModem.Requests().count("AT+S?"), 1);
}

TEST_F(PortListBluetoothFixture, BluetoothLEModemsBecomeEntriesAndLeaveWithTheDevice)
{
    ScriptedBLEFactory radio([](ScriptedBLEPeer& Peer) {
        Peer.Devices = { { "AA:00:00:00:00:01", "ZEM908 Tank 3", true }, { "AA:00:00:00:00:02", "", true },
            { "AA:00:00:00:00:03", "ZEM908 Far", false } };
    });
    Sys.Remove("rfcomm0");
    List->CreateComportListAndRefreshUSBModemToList();
    Ends = 0;
    List->RefreshBLEListToList();
    ASSERT_TRUE(WaitUntil([&] { return Ends == 1; }, 3000));
    EXPECT_FALSE(List->IsRefreshUpdateProgress());
    EXPECT_TRUE(States.contains(S::prst_FoundBluetoothBLEDevice));

    TCommunicationPortListItems* ble = List->GetBLECommPortListItems();
    ASSERT_EQ(ble->Count(), 3);
    const TCommunicationPortListItem* unnamed = ble->FoundItemByBLEIdentifier("AA:00:00:00:00:02");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->GetBLEName(), "Unknown");
    EXPECT_EQ(unnamed->GetCaption(), "AA:00:00:00:00:02 (Name: Unknown)");
    EXPECT_FALSE(unnamed->GetVtlBLEModem());
    EXPECT_TRUE(ble->FoundItemByBLEIdentifier("AA:00:00:00:00:03")->GetVtlBLEModem());

    // Paired devices join the main entries; the modem among them is the one the link mode can choose.
    EXPECT_EQ(List->GetComportListItems()->FoundItemByBLEIdentifier("AA:00:00:00:00:03"), nullptr);
    const TCommunicationPortListItem* modem = BLEEntry("AA:00:00:00:00:01");
    ASSERT_NE(modem, nullptr);
    EXPECT_EQ(modem->GetTypeID(), 200);
    EXPECT_EQ(modem->GetSubTypeID(), 2001);
    EXPECT_EQ(modem->GetGroupID(), TCommunicationPortListItem::GroupBLE);
    EXPECT_EQ(modem->GetCaption(), "AA:00:00:00:00:01 [Vantrel ZEM-908-BT (ZEM908 Tank 3) HART-Bluetooth MODEM]");
    EXPECT_EQ(modem->GetShortCaption(), "AA:00:00:00:00:01 [ZEM-908-BT (ZEM908 Tank 3)]");
    EXPECT_TRUE(modem->GetEnabledMoreModemSettings());
    EXPECT_EQ(List->GetFirstUnUsedVantrelBLEModemComportName(), "AA:00:00:00:00:01");

    // The modem is gone at the next discovery, another device is still there.
    radio.Peer()->Devices = { { "AA:00:00:00:00:02", "", true } };
    Ends = 0;
    List->RefreshBLEListToList();
    ASSERT_TRUE(WaitUntil([&] { return Ends == 1; }, 3000));
    EXPECT_EQ(BLEEntry("AA:00:00:00:00:01"), nullptr);
    EXPECT_EQ(List->GetBLECommPortListItems()->Count(), 1);
    EXPECT_TRUE(List->GetFirstUnUsedVantrelBLEModemComportName().isEmpty());
}

// A discovery whose end never comes is cancelled after the discovery time and given up after another.
TEST_F(PortListBluetoothFixture, DiscoveryWithoutEndIsGivenUpAfterTwiceItsTime)
{
    ScriptedBLEFactory radio([](ScriptedBLEPeer& Peer) {
        Peer.DiscoveryTimeMs = -1;
        Peer.CancelEndsDiscovery = false;
    });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(List->RefreshBLEDevices(true));
    EXPECT_GE(clock.elapsed(), 190);
    EXPECT_EQ(radio.Peer()->CancelCount, 1);
    EXPECT_FALSE(List->IsBLEDiscoveryRunning());
    EXPECT_FALSE(List->IsRefreshUpdateProgress());
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(States.last(), S::prst_SearchEndBluetoothBLEDevices);
    // A second discovery may start.
    radio.Peer()->DiscoveryTimeMs = 5;
    EXPECT_TRUE(List->RefreshBLEDevices(true));
}

TEST_F(PortListBluetoothFixture, DeviceSearchAddsBluetoothLEDevicesWhenAsked)
{
    ScriptedBLEFactory radio([](ScriptedBLEPeer& Peer) {
        Peer.Devices = { { "AA:00:00:00:00:01", "ZEM908-BT LE", true }, { "AA:00:00:00:00:02", "Other", true } };
    });
    TZEM908BTPortListItems found(nullptr);
    EXPECT_EQ(List->FindBlueToothDevices("ZEM908-BT", &found, true, false), 1);
    EXPECT_EQ(List->FindBlueToothDevices("ZEM908-BT", &found, true, true), 2);
    ASSERT_EQ(found.Count(), 2);
    EXPECT_FALSE(found.GetItem(0)->GetBLEModulType());
    EXPECT_TRUE(found.GetItem(1)->GetBLEModulType());
    EXPECT_EQ(found.GetItem(1)->GetBTAssocBdAddr(), "AA:00:00:00:00:01");
    EXPECT_TRUE(found.GetItem(1)->GetBTComPortName().isEmpty());

    // No radio: the discovery did not run.
    radio.Peer()->DiscoveryStarts = false;
    Sys.Remove("rfcomm0");
    EXPECT_EQ(List->FindBlueToothDevices("ZEM908-BT", &found, true, true), -4);
}
