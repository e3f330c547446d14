/*
 * Exercises the FTDI chip class against a temporary sysfs tree and a scripted backend, so that
 * neither a chip nor libftdi1 is needed; the last test alone builds the class without either. Port
 * listing, the chip list and the presence checks are answered from the tree, while opening and bit
 * modes go to the backend, which records them. A test first alters the tree or the backend's
 * public fields, then compares what the class returns with what the backend saw.
 */
#include "transport/FTDI_ChipClass.h"
#include "transport/PortEnumerator.h"

#include "FakeFTDIBackend.h"
#include "FakeSysfs.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The two USB chips differ on purpose: ttyUSB0 keeps the FakeUsbChip defaults, ttyUSB1 has its own
// serial number, release, address and no latency file. Chips is declared last, so it is destroyed
// before the tree in Sys; keep that order.
struct ChipFixture : ::testing::Test {
    ChipFixture()
    {
        Sys.AddUart("ttyS0", 4);
        Sys.AddUart("ttyS1", 0); // a slot without hardware
        Sys.AddVirtual("tty1");
        Sys.AddBluetooth("rfcomm0");
        Sys.AddUsb("ttyUSB0", FakeUsbChip {});
        FakeUsbChip second;
        second.Serial = "FT99";
        second.Product = "HART-USB/RS485 MODEM";
        second.Bcd = 0x0400;
        second.Address = 7;
        // No latency_timer file is written for this port, which forces the class to set the
        // latency through the backend.
        second.LatencyTimer = false;
        Sys.AddUsb("ttyUSB1", second);
        auto backend = std::make_unique<FakeFTDIBackend>();
        // The raw pointer has to be taken before the move, because backend is null afterwards.
        // Chips then owns the object, so Backend must not be used once Chips is reset.
        Backend = backend.get();
        Chips = std::make_unique<TFTDIChipClass>(nullptr, std::move(backend), Enumerator());
    }
    TPortEnumerator Enumerator() const { return TPortEnumerator(Sys.SysRoot(), Sys.DevRoot()); }
    QString Dev(const QString& name) const { return Sys.DevRoot() + "/" + name; }

    FakeSysfs Sys;
    FakeFTDIBackend* Backend = nullptr;
    std::unique_ptr<TFTDIChipClass> Chips;
};

} // namespace

TEST_F(ChipFixture, EnumeratorListsRealPortsWithTheirKindAndUsbIdentity)
{
    const QList<TSerialPortInfo> ports = Enumerator().Ports();
    QStringList names, devices;
    for (const TSerialPortInfo& p : ports) {
        names << p.KernelName;
        devices << p.DeviceName;
    }
    // The expected order is by name, not the order of adding. ttyS1 drops out for its type 0 and
    // tty1 because nothing marks it as a real port, while rfcomm0 is listed although it has no
    // device link either.
    EXPECT_EQ(names, QStringList({ "rfcomm0", "ttyS0", "ttyUSB0", "ttyUSB1" }));
    EXPECT_EQ(devices, QStringList({ "\\Device\\BthModem0", "\\Device\\Serial0", "ftdi_sio", "ftdi_sio" }));
    const TSerialPortInfo& usb = ports[2];
    EXPECT_EQ(usb.PortName, Dev("ttyUSB0"));
    EXPECT_TRUE(usb.IsUsb);
    EXPECT_EQ(usb.VendorID, 0x0403);
    EXPECT_EQ(usb.ProductID, 0x6001);
    EXPECT_EQ(usb.BcdDevice, 0x0600);
    EXPECT_EQ(usb.SerialNumber, "A1B2C3");
    EXPECT_EQ(usb.Product, "ZEM908-2 Tank");
    EXPECT_EQ(usb.BusNumber, 1);
    EXPECT_EQ(usb.DeviceAddress, 4);
    EXPECT_FALSE(usb.LatencyTimerPath.isEmpty());
    EXPECT_FALSE(ports[1].IsUsb);
    EXPECT_TRUE(ports[3].LatencyTimerPath.isEmpty());
}

TEST(PortEnumerator, MissingTreeGivesNoPorts)
{
    EXPECT_TRUE(TPortEnumerator("/nonexistent-sysfs", "/dev").Ports().isEmpty());
}

TEST(FTDIChipType, FromLibraryNumberAndFromRelease)
{
    using T = ftdiDeviceChipType;
    // 1 and 3 are gaps inside the known numbers, 10 and -1 lie outside them; both kinds must end
    // as unknown instead of being mapped to a neighbour.
    const std::pair<int, T> numbers[] = { { 0, T::ftdiDevice232BM }, { 1, T::ftdiDeviceUnknown },
        { 2, T::ftdiDevice100AX }, { 3, T::ftdiDeviceUnknown }, { 5, T::ftdiDevice232R }, { 9, T::ftdiDeviceXSeries },
        { 10, T::ftdiDeviceUnknown }, { -1, T::ftdiDeviceUnknown } };
    for (auto [n, t] : numbers)
        EXPECT_EQ(FTDIChipTypeFromNumber(n), t) << n;
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0600, true), T::ftdiDevice232R);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0400, true), T::ftdiDevice232BM);
    // Release 0x0200 alone does not settle the type: the second argument decides between 232BM
    // (false) and 232AM (true).
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0200, false), T::ftdiDevice232BM);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0200, true), T::ftdiDevice232AM);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x1000, true), T::ftdiDeviceXSeries);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x1234, true), T::ftdiDeviceUnknown);
}

TEST(FTDIVersionText, DottedPairsWithoutLeadingZeros)
{
    // Each byte is printed as two hex digits, so 0x00030215 is 00, 03, 02, 15; the empty first
    // byte and the zero before the 3 are dropped, the later zeros stay.
    EXPECT_EQ(FTDIVersionText(0x00030215), "3.02.15");
    EXPECT_EQ(FTDIVersionText(0x00010500), "1.05.00");
    EXPECT_EQ(FTDIVersionText(0x12345678), "12.34.56.78");
    // Zero is the exception to the dropping of leading zeros: all four pairs are kept.
    EXPECT_EQ(FTDIVersionText(0), "00.00.00.00");
}

TEST_F(ChipFixture, RefreshFillsNodesAndReusesThemFromTheStart)
{
    ASSERT_TRUE(Chips->RefreshDeviceInfoList());
    TFTDI_DeviceNodeItems* list = Chips->GetDeviceList();
    ASSERT_EQ(list->Count(), 2);
    const TFTDI_DeviceNodeItem* first = list->GetItem(0);
    EXPECT_EQ(first->GetComportName(), Dev("ttyUSB0"));
    EXPECT_EQ(first->GetDeviceType(), ftdiDeviceChipType::ftdiDevice232R);
    // The vendor ID fills the upper 16 bits and the product ID the lower: 0x0403 << 16 | 0x6001.
    EXPECT_EQ(first->GetID(), 0x04036001u);
    EXPECT_EQ(first->GetVID(), 0x0403);
    EXPECT_EQ(first->GetDescription(), "ZEM908-2 Tank");
    EXPECT_EQ(list->GetItem(1)->GetDeviceType(), ftdiDeviceChipType::ftdiDevice232BM);
    // Eight nodes before, two chips now: two nodes remain, the first two reused.
    list->SetCount(8);
    TFTDI_DeviceNodeItem* reused = list->GetItem(0);
    ASSERT_TRUE(Chips->RefreshDeviceInfoList());
    EXPECT_EQ(list->Count(), 2);
    // Compares addresses, not contents: a refresh that deleted the nodes and made new ones would
    // break pointers held by callers.
    EXPECT_EQ(list->GetItem(0), reused);
    EXPECT_EQ(Chips->GetDeviceCount(), 2);
}

TEST_F(ChipFixture, NoChipLeavesTheListAsItWas)
{
    ASSERT_TRUE(Chips->RefreshDeviceInfoList());
    // Only the entry under class/tty goes away; the USB device folder stays in the tree, so the
    // chip must be looked up through its port.
    Sys.Remove("ttyUSB0");
    Sys.Remove("ttyUSB1");
    EXPECT_FALSE(Chips->RefreshDeviceInfoList());
    // After a failed refresh the list still holds the two vanished chips, so the return value has
    // to be checked before the list is used. The presence check below reads the tree afresh and is
    // not misled by them.
    EXPECT_EQ(Chips->GetDeviceList()->Count(), 2);
    EXPECT_FALSE(Chips->DeviceIsPresentBySerialNumber("A1B2C3"));
}

TEST_F(ChipFixture, NodeTextsAreCutAndNodeCopiesAreChecked)
{
    TFTDI_DeviceNodeItems* list = Chips->GetDeviceList();
    TFTDI_DeviceNodeItem* node = list->AddNewItem(1, 1, 2, 3, 4, 5, QString(20, 'S'), QString(70, 'D'), 6, "x");
    // Texts beyond the limits are cut, not refused: 20 characters become 16 here, and the 70 of
    // the description become 64.
    EXPECT_EQ(node->GetSerialNumber().size(), 16);
    EXPECT_EQ(node->GetDescription().size(), 64);
    EXPECT_EQ(node->GetDeviceType(), ftdiDeviceChipType::ftdiDeviceUnknown);
    EXPECT_TRUE(list->AddFromOtherItem(node));
    EXPECT_EQ(list->LastItem()->GetDescription(), node->GetDescription());
    EXPECT_FALSE(list->AddFromOtherItem(nullptr));
    node->ClearSerialNumDescComportName();
    EXPECT_TRUE(node->GetSerialNumber().isEmpty() && node->GetComportName().isEmpty());
}

TEST_F(ChipFixture, PresenceIsReadWithoutOpeningTheChip)
{
    EXPECT_TRUE(Chips->DeviceIsPresentBySerialNumber("FT99"));
    EXPECT_TRUE(Chips->DeviceIsPresentByDescription("HART-USB/RS485 MODEM"));
    // A location is the bus number in the upper 16 bits and the device address in the lower: bus
    // 1, address 7 gives 0x10007.
    EXPECT_TRUE(Chips->DeviceIsPresentByLocation(1u << 16 | 7));
    EXPECT_FALSE(Chips->DeviceIsPresentBySerialNumber("nope"));
    EXPECT_TRUE(Backend->Opened.isEmpty());
}

TEST_F(ChipFixture, OpenByPortNameUsesTheChipsIdentityAndMisuseRaises)
{
    EXPECT_FALSE(Chips->OpenDeviceByPortName(Dev("ttyS0"))) << "not an FTDI chip";
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB1")));
    // One entry, not two: the refused ttyS0 never reached the backend.
    ASSERT_EQ(Backend->Opened.size(), 1);
    EXPECT_EQ(Backend->Opened[0].SerialNumber, "FT99");
    EXPECT_EQ(Backend->Opened[0].DeviceAddress, 7);
    EXPECT_EQ(Chips->GetConnectedComportName(), Dev("ttyUSB1"));
    EXPECT_EQ(Chips->GetComPortNum(), 1);
    // Opening while a chip is open raises instead of returning false; false is kept for a port or
    // chip that cannot be opened.
    EXPECT_THROW(Chips->OpenDeviceByIndex(0), Exception);
    try {
        Chips->OpenDeviceBySerialNumber("A1B2C3");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TFTDIChipClass.OpenDeviceBySerialNumber: Already open");
    }
    Chips->CloseDevice();
    EXPECT_FALSE(Chips->GetConnected());
    EXPECT_THROW(Chips->CloseDevice(), Exception);
    EXPECT_THROW(Chips->GetComPortNum(), Exception);
}

TEST_F(ChipFixture, LatencyTimerGoesThroughTheDriverFileWhereItExists)
{
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB0")));
    EXPECT_TRUE(Chips->SetLatencyTimer(2));
    QFile file(Sys.LatencyFile("ttyUSB0"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed(), "2");
    uint8_t ms = 0;
    EXPECT_TRUE(Chips->GetLatencyTimer(ms));
    EXPECT_EQ(ms, 2);
    // 16 is the fake's initial value, so the 2 went to the driver file alone.
    EXPECT_EQ(Backend->Latency, 16) << "the chip was not asked";
    // Needed before the next open, which would otherwise raise.
    Chips->CloseDevice();
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB1")));
    EXPECT_TRUE(Chips->SetLatencyTimer(5));
    EXPECT_EQ(Backend->Latency, 5);
}

TEST_F(ChipFixture, CbusBitBangMaskAndModeThenClose)
{
    EXPECT_TRUE(Chips->WriteBitBangValueByPortName(Dev("ttyUSB0"), 0x1F, 0xF5));
    ASSERT_EQ(Backend->BitModes.size(), 1);
    EXPECT_EQ(Backend->BitModes[0].first, 0xF5);
    // 0x20 is libftdi's CBUS bit-bang mode; each BitModes pair holds the mask first and the mode
    // second.
    EXPECT_EQ(Backend->BitModes[0].second, 0x20);
    // Unlike the read further down, a write closes the chip when it is done.
    EXPECT_FALSE(Chips->GetConnected());
    Backend->Pins = 0x0A;
    uint8_t pins = 0;
    EXPECT_TRUE(Chips->ReadBitBangValueByPortName(Dev("ttyUSB0"), pins));
    EXPECT_EQ(pins, 0x0A);
    EXPECT_TRUE(Chips->GetConnected()) << "reading leaves the chip open";
    // Another port's chip: the open one is closed first.
    EXPECT_TRUE(Chips->WriteBitBangValueByPortName(Dev("ttyUSB1"), 1, 1));
    EXPECT_EQ(Backend->Opened.last().SerialNumber, "FT99");
}

TEST_F(ChipFixture, WithoutTheLibraryEveryChipOperationFailsQuietly)
{
    // The flag changes only Loaded and LastError in the fake. Its Open would still succeed and
    // Version is still set, so the failures below must come from the class asking Loaded first.
    Backend->IsLoaded = false;
    EXPECT_FALSE(Chips->CheckDllFileExists());
    EXPECT_TRUE(Chips->GetDeviceLibVer().isEmpty());
    EXPECT_FALSE(Chips->OpenDeviceByPortName(Dev("ttyUSB0")));
    EXPECT_FALSE(Chips->WriteBitBangValueByPortName(Dev("ttyUSB0"), 1, 1));
    EXPECT_FALSE(Chips->ResetDevice());
    EXPECT_TRUE(Chips->RefreshDeviceInfoList()) << "the list needs no library";
}

TEST(LibFtdiBackend, LoadsOrStaysWithoutLibrary)
{
    // Built with the class's own backend, so the result depends on the machine; the test holds
    // with and without the library. No chip is opened, hence ResetDevice must fail in both cases.
    TFTDIChipClass chips(nullptr);
    if (chips.CheckDllFileExists()) {
        EXPECT_FALSE(chips.GetDeviceLibVer().isEmpty());
    }
    EXPECT_FALSE(chips.ResetDevice());
}
