// The gateway link settings: defaults, change notification, copies, and the way to and from a port.

#include "transport/TMyPNModbusSettings.h"

#include "transport/TCustomComPort.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the gateway link settings through a fresh settings object per test, whose change handler
// counts notifications in Changes. The tests go from the default values through single setters and
// the nested parity object to bulk operations: Assign between two settings objects and the
// transfer to and from a TCustomComPort. Setters are expected to notify once per real change,
// while a bulk copy into an object notifies once in total. The port name travels to a port only
// while the auto-apply switch is on.
struct PNModbusSettingsTest : testing::Test {
    PNModbusSettingsTest()
    {
        // The handler can capture this because the fixture owns the settings object, and both
        // members are initialised before this body runs.
        Settings->SetOnChanged([this](TObject*) { ++Changes; });
    }
    std::unique_ptr<TMyPNModbusSettings> Settings { NewObject<TMyPNModbusSettings>(nullptr) };
    int Changes = 0;
};

TEST_F(PNModbusSettingsTest, Defaults)
{
    EXPECT_EQ(Settings->GetDeviceMBusAddress(), 1);
    EXPECT_EQ(Settings->GetTimeOutTimeInMiliSec(), 3000);
    EXPECT_EQ(Settings->GetGapTimeInMiliSec(), 400);
    EXPECT_EQ(Settings->GetMaxRetryCount(), 1);
    EXPECT_EQ(Settings->GetBaudRate(), TBaudRate::br9600);
    EXPECT_EQ(Settings->GetCustomBaudRate(), 0);
    EXPECT_EQ(Settings->GetParity()->GetBits(), TParityBits::prOdd);
    EXPECT_EQ(Settings->GetStopBits(), TStopBits::sbOneStopBit);
    EXPECT_EQ(Settings->GetDataBits(), TDataBits::dbEight);
    EXPECT_EQ(Settings->GetPort(), "");
    EXPECT_TRUE(Settings->GetPortAutoApplyOn());
    EXPECT_FALSE(Settings->GetModified());
}

TEST_F(PNModbusSettingsTest, OnlyRealChangesNotify)
{
    // These three values equal the defaults (1, 400 and an empty name), so the setters must stay
    // quiet.
    Settings->SetDeviceMBusAddress(1);
    Settings->SetGapTimeInMiliSec(400);
    Settings->SetPort("");
    EXPECT_EQ(Changes, 0);

    Settings->SetDeviceMBusAddress(5);
    Settings->SetTimeOutTimeInMiliSec(100);
    Settings->SetGapTimeInMiliSec(50);
    Settings->SetMaxRetryCount(3);
    Settings->SetBaudRate(TBaudRate::br19200);
    Settings->SetCustomBaudRate(250000);
    Settings->SetStopBits(TStopBits::sbTwoStopBits);
    Settings->SetDataBits(TDataBits::dbSeven);
    Settings->SetPort("/dev/ttyUSB1");
    // Nine setters each stored a value that differs from its default, one notification apiece.
    EXPECT_EQ(Changes, 9);
    EXPECT_TRUE(Settings->GetModified());

    // The switch of the port name's application is stored silently.
    Settings->SetPortAutoApplyOn(false);
    EXPECT_EQ(Changes, 9);
}

TEST_F(PNModbusSettingsTest, ParityChangesCountAsChangesOfTheHolder)
{
    // The default is odd parity, so even is a real change; it is made on the nested object and
    // still has to reach the handler of the settings.
    Settings->GetParity()->SetBits(TParityBits::prEven);
    EXPECT_EQ(Changes, 1);

    TComParity other;
    other.SetBits(TParityBits::prNone);
    Settings->SetParity(&other);
    EXPECT_EQ(Settings->GetParity()->GetBits(), TParityBits::prNone);
    EXPECT_EQ(Changes, 2);

    // An equal parity, the settings' own parity object and a null pointer all leave the count at
    // 2.
    Settings->SetParity(&other); // equal
    Settings->SetParity(Settings->GetParity());
    Settings->SetParity(nullptr);
    EXPECT_EQ(Changes, 2);
}

TEST_F(PNModbusSettingsTest, AssignCopiesEverythingWithOneNotification)
{
    // All eleven values differ from the defaults, so a field that Assign skipped would show up in
    // the copy as its default.
    Settings->SetDeviceMBusAddress(12);
    Settings->SetTimeOutTimeInMiliSec(150);
    Settings->SetGapTimeInMiliSec(40);
    Settings->SetMaxRetryCount(4);
    Settings->SetBaudRate(TBaudRate::brCustom);
    Settings->SetCustomBaudRate(250000);
    Settings->GetParity()->SetBits(TParityBits::prEven);
    Settings->SetStopBits(TStopBits::sbTwoStopBits);
    Settings->SetDataBits(TDataBits::dbSeven);
    Settings->SetPort("/dev/ttyS3");
    Settings->SetPortAutoApplyOn(false);

    std::unique_ptr<TMyPNModbusSettings> copy(NewObject<TMyPNModbusSettings>(nullptr));
    int copyChanges = 0;
    copy->SetOnChanged([&](TObject*) { ++copyChanges; });
    copy->Assign(Settings.get());
    // Ten of the copied fields would notify if set one by one; Assign folds them into a single
    // notification.
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy->GetDeviceMBusAddress(), 12);
    EXPECT_EQ(copy->GetTimeOutTimeInMiliSec(), 150);
    EXPECT_EQ(copy->GetGapTimeInMiliSec(), 40);
    EXPECT_EQ(copy->GetMaxRetryCount(), 4);
    EXPECT_EQ(copy->GetBaudRate(), TBaudRate::brCustom);
    EXPECT_EQ(copy->GetCustomBaudRate(), 250000);
    EXPECT_EQ(copy->GetParity()->GetBits(), TParityBits::prEven);
    EXPECT_EQ(copy->GetStopBits(), TStopBits::sbTwoStopBits);
    EXPECT_EQ(copy->GetDataBits(), TDataBits::dbSeven);
    EXPECT_EQ(copy->GetPort(), "/dev/ttyS3");
    // The auto-apply switch is copied too, although setting it raises no notification of its own.
    EXPECT_FALSE(copy->GetPortAutoApplyOn());

    // A parity object is no valid target for settings, so AssignTo raises EConvertError.
    TComParity notSettings;
    EXPECT_THROW(Settings->AssignTo(&notSettings), EConvertError);
}

TEST_F(PNModbusSettingsTest, ApplyToAndLoadFromAPort)
{
    TCustomComPort port(nullptr);
    port.SetPort("/dev/ttyOLD");
    Settings->SetBaudRate(TBaudRate::br19200);
    Settings->GetParity()->SetBits(TParityBits::prEven);
    Settings->SetStopBits(TStopBits::sbTwoStopBits);
    Settings->SetDataBits(TDataBits::dbSeven);
    Settings->SetPort("/dev/ttyNEW");

    // With the switch off, baud rate, parity, stop bits and data bits go over, but the port keeps
    // its old name.
    Settings->SetPortAutoApplyOn(false);
    ASSERT_TRUE(Settings->ApplyToComport(&port));
    EXPECT_EQ(port.GetBaudRate(), TBaudRate::br19200);
    EXPECT_EQ(port.GetParity()->GetBits(), TParityBits::prEven);
    EXPECT_EQ(port.GetStopBits(), TStopBits::sbTwoStopBits);
    EXPECT_EQ(port.GetDataBits(), TDataBits::dbSeven);
    EXPECT_EQ(port.GetPort(), "/dev/ttyOLD");

    Settings->SetPortAutoApplyOn(true);
    // The same call now carries the name as well, since only the switch has changed in between.
    ASSERT_TRUE(Settings->ApplyToComport(&port));
    EXPECT_EQ(port.GetPort(), "/dev/ttyNEW");

    std::unique_ptr<TMyPNModbusSettings> loaded(NewObject<TMyPNModbusSettings>(nullptr));
    int loadedChanges = 0;
    loaded->SetOnChanged([&](TObject*) { ++loadedChanges; });
    ASSERT_TRUE(loaded->LoadFromComport(&port));
    // Several values differ from the defaults of the loaded object, yet loading counts as one
    // change.
    EXPECT_EQ(loadedChanges, 1);
    EXPECT_EQ(loaded->GetBaudRate(), TBaudRate::br19200);
    EXPECT_EQ(loaded->GetParity()->GetBits(), TParityBits::prEven);
    EXPECT_EQ(loaded->GetDataBits(), TDataBits::dbSeven);
    EXPECT_EQ(loaded->GetPort(), "/dev/ttyNEW");

    // A null port is reported by a false result, not by an exception.
    EXPECT_FALSE(Settings->ApplyToComport(nullptr));
    EXPECT_FALSE(Settings->ApplyPortNameToComport(nullptr));
    EXPECT_FALSE(Settings->LoadFromComport(nullptr));
}

} // namespace
