/*
 * Tests the port enumerator, the chip type and version helpers, the EEPROM image and the chip
 * class, on a fake sysfs tree and a fake backend. Identity, presence and power settings come from
 * files in the tree, while opening, bit-bang and EEPROM access go to the backend, whose recorded
 * fields the tests read. The chip class holds one open chip at a time: EEPROM access fails without
 * one, and OpenDeviceByIndex raises until CloseDevice has run. The last test alone tries the real
 * library.
 */
#include "transport/TFTDIChipClass.h"
#include "transport/PortEnumerator.h"

#include "FakeFTDIBackend.h"
#include "FakeSysfs.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QSysInfo>

namespace {

// The tree mixes ports the enumerator must list with two it must drop: ttyS1, which has no
// hardware, and the virtual tty1. The two USB chips differ on purpose: ttyUSB0 is a default chip
// with a latency timer file, ttyUSB1 a 0x0400 release without one.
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
        second.LatencyTimer = false;
        Sys.AddUsb("ttyUSB1", second);
        auto backend = std::make_unique<FakeFTDIBackend>();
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
    // Sorted by name, which the indexes below rely on: 1 is ttyS0, 2 ttyUSB0 and 3 ttyUSB1.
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
    const std::pair<int, T> numbers[] = { { 0, T::ftdiDevice232BM }, { 1, T::ftdiDeviceUnknown },
        { 2, T::ftdiDevice100AX }, { 3, T::ftdiDeviceUnknown }, { 5, T::ftdiDevice232R }, { 9, T::ftdiDeviceXSeries },
        { 10, T::ftdiDeviceUnknown }, { -1, T::ftdiDeviceUnknown } };
    for (auto [n, t] : numbers)
        EXPECT_EQ(FTDIChipTypeFromNumber(n), t) << n;
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0600, true), T::ftdiDevice232R);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0400, true), T::ftdiDevice232BM);
    // The flag decides for release 0x0200: false gives the 232BM, true the unknown type.
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0200, false), T::ftdiDevice232BM);
    // The 232AM is not a type the program knows, as its library number says.
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x0200, true), T::ftdiDeviceUnknown);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x1000, true), T::ftdiDeviceXSeries);
    EXPECT_EQ(FTDIChipTypeFromBcdDevice(0x1234, true), T::ftdiDeviceUnknown);
}

TEST(FTDIVersionText, DottedPairsWithoutLeadingZeros)
{
    // Each byte is shown as two hex digits. Here the top byte is zero and is left out, and 03
    // loses its leading zero, which gives 3.02.15; a zero version keeps all four pairs.
    EXPECT_EQ(FTDIVersionText(0x00030215), "3.02.15");
    EXPECT_EQ(FTDIVersionText(0x00010500), "1.05.00");
    EXPECT_EQ(FTDIVersionText(0x12345678), "12.34.56.78");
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
    // Vendor id in the upper 16 bits, product id in the lower: 0x0403 and 0x6001.
    EXPECT_EQ(first->GetID(), 0x04036001u);
    EXPECT_EQ(first->GetVID(), 0x0403);
    EXPECT_EQ(first->GetDescription(), "ZEM908-2 Tank");
    EXPECT_EQ(list->GetItem(1)->GetDeviceType(), ftdiDeviceChipType::ftdiDevice232BM);
    // Eight nodes before, two chips now: two nodes remain, the first two reused.
    list->SetCount(8);
    // Remembered to prove that the refresh fills existing nodes instead of making new ones, so a
    // pointer to a kept node stays valid but may describe another chip afterwards.
    TFTDI_DeviceNodeItem* reused = list->GetItem(0);
    ASSERT_TRUE(Chips->RefreshDeviceInfoList());
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetItem(0), reused);
    EXPECT_EQ(Chips->GetDeviceCount(), 2);
}

TEST_F(ChipFixture, NoChipLeavesTheListAsItWas)
{
    ASSERT_TRUE(Chips->RefreshDeviceInfoList());
    Sys.Remove("ttyUSB0");
    Sys.Remove("ttyUSB1");
    EXPECT_FALSE(Chips->RefreshDeviceInfoList());
    // A refresh that finds nothing returns false and keeps the old nodes, so the list alone does
    // not prove that a chip is there. The presence check looks at the tree and says no.
    EXPECT_EQ(Chips->GetDeviceList()->Count(), 2);
    EXPECT_FALSE(Chips->DeviceIsPresentBySerialNumber("A1B2C3"));
}

TEST_F(ChipFixture, NodeTextsAreCutAndNodeCopiesAreChecked)
{
    TFTDI_DeviceNodeItems* list = Chips->GetDeviceList();
    // Twenty characters of serial number are cut to 16 and seventy of description to 64.
    TFTDI_DeviceNodeItem* node = list->AddNewItem(1, 1, 2, 3, 4, 5, QString(20, 'S'), QString(70, 'D'), 6, "x");
    EXPECT_EQ(node->GetSerialNumber().size(), 16);
    EXPECT_EQ(node->GetDescription().size(), 64);
    EXPECT_EQ(node->GetDeviceType(), ftdiDeviceChipType::ftdiDeviceUnknown);
    // The source node is in the same list and is used again below, so adding a node must not move
    // the existing ones.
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
    // The location is the bus number in the upper 16 bits and the device address in the lower: bus
    // 1, address 7 gives 0x10007.
    EXPECT_TRUE(Chips->DeviceIsPresentByLocation(1u << 16 | 7));
    EXPECT_FALSE(Chips->DeviceIsPresentBySerialNumber("nope"));
    EXPECT_TRUE(Backend->Opened.isEmpty());
}

TEST_F(ChipFixture, OpenByPortNameUsesTheChipsIdentityAndMisuseRaises)
{
    EXPECT_FALSE(Chips->OpenDeviceByPortName(Dev("ttyS0"))) << "not an FTDI chip";
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB1")));
    ASSERT_EQ(Backend->Opened.size(), 1);
    // The port name is turned into the chip's serial number and USB address before the backend
    // opens it.
    EXPECT_EQ(Backend->Opened[0].SerialNumber, "FT99");
    EXPECT_EQ(Backend->Opened[0].DeviceAddress, 7);
    EXPECT_EQ(Chips->GetConnectedComportName(), Dev("ttyUSB1"));
    EXPECT_EQ(Chips->GetComPortNum(), 1);
    // A second open is a programming error and raises, unlike a port that holds no FTDI chip,
    // which only returns false.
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
    // ttyUSB0 has the driver's latency file, so both setting and reading go through it and the
    // backend keeps its 16.
    EXPECT_TRUE(Chips->SetLatencyTimer(2));
    QFile file(Sys.LatencyFile("ttyUSB0"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed(), "2");
    uint8_t ms = 0;
    EXPECT_TRUE(Chips->GetLatencyTimer(ms));
    EXPECT_EQ(ms, 2);
    EXPECT_EQ(Backend->Latency, 16) << "the chip was not asked";
    Chips->CloseDevice();
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB1")));
    EXPECT_TRUE(Chips->SetLatencyTimer(5));
    EXPECT_EQ(Backend->Latency, 5);
}

TEST_F(ChipFixture, CbusBitBangMaskAndModeThenClose)
{
    EXPECT_TRUE(Chips->WriteBitBangValueByPortName(Dev("ttyUSB0"), 0x1F, 0xF5));
    ASSERT_EQ(Backend->BitModes.size(), 1);
    // In CBUS bit-bang, mode 0x20, the upper four bits of the mask choose the outputs and the
    // lower four hold their levels: 0xF5 drives all four pins as 0101.
    EXPECT_EQ(Backend->BitModes[0].first, 0xF5);
    EXPECT_EQ(Backend->BitModes[0].second, 0x20);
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
    Backend->IsLoaded = false;
    EXPECT_FALSE(Chips->CheckDllFileExists());
    EXPECT_TRUE(Chips->GetDeviceLibVer().isEmpty());
    EXPECT_FALSE(Chips->OpenDeviceByPortName(Dev("ttyUSB0")));
    EXPECT_FALSE(Chips->WriteBitBangValueByPortName(Dev("ttyUSB0"), 1, 1));
    EXPECT_FALSE(Chips->ResetDevice());
    EXPECT_TRUE(Chips->RefreshDeviceInfoList()) << "the list needs no library";
}

TEST(FTDIEEPROMImage, NewImageLimitsAndTexts)
{
    TFTDI_EEPROM_Data image;
    EXPECT_EQ(image.GetEEPROMData().Signature1, 0u);
    EXPECT_EQ(image.GetEEPROMData().Signature2, 0xFFFFFFFFu);
    EXPECT_EQ(image.GetVersion(), 2u);
    EXPECT_FALSE(image.GetValid());
    // Values out of range are ignored without an error: version 6 leaves 2, and 501 leaves the
    // maximum power at 0, while 500 is still accepted.
    image.SetVersion(6);
    image.SetMaxPower(501);
    EXPECT_EQ(image.GetVersion(), 2u);
    EXPECT_EQ(image.GetMaxPower(), 0);
    image.SetMaxPower(500);
    EXPECT_EQ(image.GetMaxPower(), 500);
    // Texts are cut to what their buffers hold, with the terminating zero inside.
    image.SetManufacturer("Vantrel Kft");
    image.SetDescription(QString(40, 'D'));
    image.SetSerialNumber("A1B2C3D4E5");
    // Room with the terminating zero is 8, 32 and 9 bytes, so 7, 31 and 8 characters remain.
    EXPECT_EQ(image.GetManufacturer(), "Vantrel");
    EXPECT_EQ(image.GetDescription(), QString(31, 'D'));
    EXPECT_EQ(image.GetSerialNumber(), "A1B2C3D4");
    EXPECT_EQ(QByteArray(image.GetEEPROMData().Manufacturer), "Vantrel");
    image.SetDescription(QString::fromUtf8("Mérés")); // 8-bit characters are kept
    EXPECT_EQ(image.GetDescription(), QString::fromUtf8("Mérés"));
    // A character the chip cannot hold is refused, and the text stays as it was.
    EXPECT_THROW(image.SetSerialNumber(QString::fromUtf8("A\u20AC")), EConvertError);
    EXPECT_EQ(image.GetSerialNumber(), "A1B2C3D4");

    TFTDI_EEPROM_Data copy;
    image.SetValid(true);
    // The structure holds pointers to text buffers, so Assign must copy the texts into buffers of
    // the copy's own; sharing them would tie the copy to the life of the source.
    copy.Assign(&image);
    EXPECT_TRUE(copy.GetValid());
    EXPECT_EQ(copy.GetManufacturer(), "Vantrel");
    EXPECT_NE(copy.GetEEPROMData().Manufacturer, image.GetEEPROMData().Manufacturer) << "own buffers";
}

TEST_F(ChipFixture, EEPROMIsReadIntoTheImageAndProgrammedBack)
{
    Backend->EEPROM.VendorID = 0x0403;
    Backend->EEPROM.ProductID = 0x6001;
    Backend->EEPROM.Manufacturer = "FTDI";
    Backend->EEPROM.Description = "ZEM908-2 Tank";
    Backend->EEPROM.SerialNumber = "A1B2C3";
    Backend->EEPROM.MaxPower = 90;
    Backend->EEPROM.PnP = true;
    EXPECT_FALSE(Chips->ReadSettingsEEPROMData()) << "no chip open";
    EXPECT_FALSE(Chips->LastErrorText().isEmpty());
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB0")));
    // Reading fills the image and writing sends it back as a whole, so a read must come first if
    // only some fields are to change. The serial number survives the write below for that reason.
    ASSERT_TRUE(Chips->ReadSettingsEEPROMData());
    TFTDI_EEPROM_Data* image = Chips->GetEEPROM_Datas();
    EXPECT_TRUE(image->GetValid());
    EXPECT_EQ(image->GetDescription(), "ZEM908-2 Tank");
    EXPECT_EQ(image->GetMaxPower(), 90);
    EXPECT_TRUE(image->GetPnP());

    image->SetDescription("ZEM908-4 Tank");
    image->SetSelfPowered(true);
    ASSERT_TRUE(Chips->WriteSettingsEEPROMData());
    EXPECT_TRUE(image->GetWriteSuccessfull());
    EXPECT_EQ(Backend->EEPROM.Description, "ZEM908-4 Tank");
    EXPECT_TRUE(Backend->EEPROM.SelfPowered);
    EXPECT_EQ(Backend->EEPROM.SerialNumber, "A1B2C3");

    // A failing write clears the success flag left by the earlier write, and the error text is the
    // backend's own.
    Backend->EEPROMWorks = false;
    EXPECT_FALSE(Chips->WriteSettingsEEPROMData());
    EXPECT_FALSE(image->GetWriteSuccessfull());
    EXPECT_EQ(Chips->LastErrorText(), "chip said no");
}

TEST_F(ChipFixture, TextsTheChipCannotHoldAreRefusedBeforeOpening)
{
    // The text must fit the chip's 8-bit characters, and the euro sign does not, so the call
    // raises before the backend sees anything.
    EXPECT_THROW(Chips->OpenDeviceBySerialNumber(QString::fromUtf8("A\u20AC")), EConvertError);
    EXPECT_THROW(Chips->OpenDeviceByDescription(QString::fromUtf8("Tank \u2116 1")), EConvertError);
    EXPECT_TRUE(Backend->Opened.isEmpty());
}

TEST_F(ChipFixture, CycleResetsTheOpenChipsUsbDevice)
{
    EXPECT_FALSE(Chips->CycleDevice());
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB0")));
    EXPECT_TRUE(Chips->CycleDevice());
    EXPECT_EQ(Backend->UsbResets, 1);
    // Returns false even with a chip open.
    EXPECT_FALSE(Chips->SetResetPipeRetryCount(3));
    // The driver is part of the kernel, so its version is the kernel's.
    EXPECT_EQ(Chips->GetDeviceDriverVer(), QSysInfo::kernelVersion());
}

// Selective suspend is the USB device's runtime power management.
TEST_F(ChipFixture, SelectiveSuspendSwitchesRuntimePowerManagement)
{
    const QString control = Sys.UsbFile("ttyUSB0", "power/control");
    const QString delay = Sys.UsbFile("ttyUSB0", "power/autosuspend_delay_ms");
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB0")));
    // The idle time is given in seconds and stored in milliseconds, so 10 becomes 10000.
    ASSERT_TRUE(Chips->SetEnableSelectiveSuspend(true, 10, false));
    EXPECT_EQ(FakeSysfs::Read(control), "auto");
    EXPECT_EQ(FakeSysfs::Read(delay), "10000");
    ASSERT_NE(Chips->GetLastSuspendedItem(), nullptr);
    EXPECT_EQ(Chips->GetLastSuspendedItem()->GetSerialNumber(), "A1B2C3");
    EXPECT_TRUE(Chips->GetConnected());
    // Out of range: the idle time stays.
    ASSERT_TRUE(Chips->SetEnableSelectiveSuspend(true, 4000, false));
    EXPECT_EQ(FakeSysfs::Read(delay), "10000");
    EXPECT_EQ(Chips->GetSuspendedItems()->Count(), 1);

    // Disabling a recorded chip with none open opens it by its serial number and closes it again.
    Chips->CloseDevice();
    ASSERT_TRUE(Chips->DisableSelectiveSuspend(Dev("ttyUSB0"), "A1B2C3", false));
    EXPECT_EQ(FakeSysfs::Read(control), "on");
    EXPECT_EQ(Chips->GetSuspendedItems()->Count(), 0);
    EXPECT_EQ(Chips->GetLastSuspendedItem(), nullptr);
    EXPECT_FALSE(Chips->GetConnected());

    // Enabling by serial number with the change in force at once leaves the chip closed.
    ASSERT_TRUE(Chips->EnabledSelectiveSuspend("A1B2C3", true));
    EXPECT_EQ(FakeSysfs::Read(control), "auto");
    EXPECT_FALSE(Chips->GetConnected());
    EXPECT_FALSE(Chips->EnabledSelectiveSuspend("", true));
}

TEST_F(ChipFixture, SelectiveSuspendFailsWithAReason)
{
    // Without the library no chip can be opened.
    Backend->IsLoaded = false;
    EXPECT_FALSE(Chips->EnabledSelectiveSuspend("A1B2C3", false));
    EXPECT_TRUE(Chips->LastErrorText().contains("libftdi1")) << qPrintable(Chips->LastErrorText());
    Backend->IsLoaded = true;

    // A device without runtime power management.
    QFile::remove(Sys.UsbFile("ttyUSB1", "power/control"));
    ASSERT_TRUE(Chips->OpenDeviceByPortName(Dev("ttyUSB1")));
    EXPECT_FALSE(Chips->EnabledSelectiveSuspend(false));
    EXPECT_TRUE(Chips->LastErrorText().contains("runtime power management"));
    Chips->CloseDevice();

    // No right to write the power settings. Root writes any file: the write runs without that right, as an
    // ordinary user's does.
    ASSERT_TRUE(QFile::setPermissions(Sys.UsbFile("ttyUSB0", "power/control"), QFile::ReadOwner));
    // The result comes out as text, so that it can be checked outside the restricted call. No
    // value at all means the right could not be given up, and the test is skipped instead of
    // failing.
    const std::optional<QByteArray> refused = WithoutFileRights([this] {
        if (!Chips->OpenDeviceByPortName(Dev("ttyUSB0")))
            return QByteArray("not opened");
        const bool written = Chips->EnabledSelectiveSuspend(false);
        return QByteArray(written ? "written: " : "refused: ") + Chips->LastErrorText().toUtf8();
    });
    if (!refused)
        GTEST_SKIP() << "this process writes every file and cannot give that right up to be refused one";
    EXPECT_TRUE(refused->startsWith("refused: ")) << refused->constData();
    EXPECT_TRUE(refused->contains("udev rule")) << refused->constData();
    EXPECT_EQ(FakeSysfs::Read(Sys.UsbFile("ttyUSB0", "power/control")), "on");
}

TEST(LibFtdiBackend, LoadsOrStaysWithoutLibrary)
{
    TFTDIChipClass chips(nullptr);
    // A version is expected only where the library loads, so the test passes on machines with and
    // without it. No chip is open in either case, so ResetDevice must fail.
    if (chips.CheckDllFileExists()) {
        EXPECT_FALSE(chips.GetDeviceLibVer().isEmpty());
    }
    EXPECT_FALSE(chips.ResetDevice());
}
