/*
 * Checks the holder of a network's settings: its defaults, its change notices, and how it works
 * with its Modbus and Orvix sub-holders. A setter that changes a value raises the notice at once,
 * or at EndUpdate when a BeginUpdate is open. A change in a sub-holder is passed up as a change of
 * the holder. The selected port goes down to the sub-holder that the communication mode uses.
 * Assign copies the values, sub-holders included, but not the mark that says they need saving.
 */
#include "app/rules/TMyOrvixIntfSettings.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "transport/TMyPNModbusSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The unique_ptr takes over the raw pointer from NewObject, so the holder is freed when a test
// ends, also when an ASSERT leaves it early.
std::unique_ptr<TNodeNetworkSettingsHolder> NewHolder()
{
    return std::unique_ptr<TNodeNetworkSettingsHolder>(NewObject<TNodeNetworkSettingsHolder>(nullptr));
}

TEST(NodeNetworkSettingsHolder, StartsWithTheDefaultsOfANewNetwork)
{
    auto holder = NewHolder();
    EXPECT_EQ(holder->GetSelectedCommunicationMode(), TCommunicationMode::tComMode_SerialUsb);
    EXPECT_EQ(holder->GetCycleTime(), 800);
    EXPECT_EQ(holder->GetGapTime(), 800);
    EXPECT_TRUE(holder->GetSpecialDetectOn());
    EXPECT_EQ(holder->GetSDEndAddress(), 15);
    EXPECT_EQ(holder->GetMaxPossibleSAddress(), 63);
    EXPECT_TRUE(holder->GetAutoRefreshComportList());
    EXPECT_FALSE(holder->GetChangedSettings());
    EXPECT_EQ(holder->GetOrvixIntfSettings()->GetTimeOutTimeInMiliSec(), 3000);
}

TEST(NodeNetworkSettingsHolder, ChangesInsideABracketGiveOneNotice)
{
    auto holder = NewHolder();
    int changes = 0;
    holder->SetOnChanged([&](TObject*) { ++changes; });
    holder->SetCycleTime(1000);
    EXPECT_EQ(changes, 1);
    holder->SetCycleTime(1000);
    EXPECT_EQ(changes, 1) << "an equal value is no change";

    holder->BeginUpdate();
    // Init puts the cycle time back from 1000 to 800 and the next line changes the gap time, yet
    // the open bracket holds both back until EndUpdate gives one notice.
    holder->Init(TCommunicationMode::tComMode_Bluetooth);
    holder->SetGapTime(400);
    EXPECT_EQ(changes, 1);
    holder->EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(holder->GetCycleTime(), 800);
    holder->EndUpdate();
    EXPECT_EQ(changes, 2) << "an unmatched EndUpdate does nothing";
    holder->GetModBusSettings()->SetDeviceMBusAddress(7);
    EXPECT_EQ(changes, 3) << "a sub-holder's change is the holder's change";
}

TEST(NodeNetworkSettingsHolder, GatewayAndOrvixModesTakeThePort)
{
    auto holder = NewHolder();
    holder->SetSelectedComPort(QStringLiteral("/dev/ttyUSB1"));
    EXPECT_TRUE(holder->GetModBusSettings()->GetPort().isEmpty()) << "serial mode keeps the port to itself";
    // Changing the mode hands over the port that was selected earlier; once in this mode, a newly
    // selected port is passed on directly.
    holder->SetSelectedCommunicationMode(TCommunicationMode::tComMode_ModBusOverPNode);
    EXPECT_EQ(holder->GetModBusSettings()->GetPort(), QStringLiteral("/dev/ttyUSB1"));
    holder->SetSelectedComPort(QStringLiteral("/dev/ttyUSB2"));
    EXPECT_EQ(holder->GetModBusSettings()->GetPort(), QStringLiteral("/dev/ttyUSB2"));
    holder->SetSelectedCommunicationMode(TCommunicationMode::tComMode_ZEM901OrvixConnect);
    EXPECT_EQ(holder->GetOrvixIntfSettings()->GetPort(), QStringLiteral("/dev/ttyUSB2"));
}

TEST(NodeNetworkSettingsHolder, HighestSearchedAddress)
{
    struct Case {
        bool FullRange;
        bool Special;
        uint8_t End;
        uint8_t Expected;
    };
    // With special detection on, the end address counts but never goes below 15: 9 gives 15 and 40
    // gives 40. Full range alone gives 63 and ignores the 9. With both on, special detection wins,
    // so 20 stays 20.
    const Case cases[] = {
        { false, true, 9, 15 },
        { false, true, 40, 40 },
        { true, false, 9, 63 },
        { true, true, 20, 20 },
    };
    auto holder = NewHolder();
    for (const Case& c : cases) {
        holder->SetFullAddressRangeOn(c.FullRange);
        holder->SetSpecialDetectOn(c.Special);
        holder->SetSDEndAddress(c.End);
        EXPECT_EQ(holder->GetAktMaxSAddressBy(), c.Expected) << int(c.End);
    }
    EXPECT_EQ(TNodeNetworkSettingsHolder::GetAktMaxSAddressByHARTType(5), 15);
    EXPECT_EQ(TNodeNetworkSettingsHolder::GetAktMaxSAddressByHARTType(7), 63);
}

TEST(NodeNetworkSettingsHolder, CopyKeepsTheDestinationsSaveMark)
{
    auto source = NewHolder();
    auto target = NewHolder();
    // The mark is set on the source so that the target's unset mark at the end shows that Assign
    // leaves it out.
    source->SetChangedSettings(true);
    source->SetSelectedComPort(QStringLiteral("/dev/pts/4"));
    source->SetGapTime(500);
    source->GetModBusSettings()->SetDeviceMBusAddress(9);
    source->GetOrvixIntfSettings()->SetBaudRate(TBaudRate::br19200);
    int changes = 0;
    // Counting starts on the target before Assign, which copies the port, the gap time and both
    // sub-holders' values under one notice.
    target->SetOnChanged([&](TObject*) { ++changes; });
    target->Assign(source.get());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target->GetSelectedComPort(), QStringLiteral("/dev/pts/4"));
    EXPECT_EQ(target->GetGapTime(), 500);
    EXPECT_EQ(target->GetModBusSettings()->GetDeviceMBusAddress(), 9);
    EXPECT_EQ(target->GetOrvixIntfSettings()->GetBaudRate(), TBaudRate::br19200);
    EXPECT_FALSE(target->GetChangedSettings());

    // A source of another class cannot be converted, and Assign reports that by throwing
    // EConvertError.
    std::unique_ptr<TMyOrvixIntfSettings> other(NewObject<TMyOrvixIntfSettings>(nullptr));
    EXPECT_THROW(target->Assign(other.get()), EConvertError);
}

} // namespace
