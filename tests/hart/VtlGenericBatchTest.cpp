// Batches of the maker's engine walked against a simulated device of manufacturer 151 in this process:
// which requests each batch sends in which order, which remote mode it enters and leaves, and what the
// device and the engine hold afterwards.

#include "BatchWalk.h"
#include "GenericEngineFixture.h"
#include "VtlEngineFixture.h"

#include "hart/THART_VtlGenericMeasBlock.h"
#include "hart/TPollingParameterHolder.h"
#include "params/TVMTHolder.h"

#include <gtest/gtest.h>

using hartsim::SimDevice;
using hartsim::SimVMTPair;

namespace {

using Commands = QList<uint16_t>;
using Modes = QList<uint8_t>;

// Walks batches of the maker's engine against a simulated device held in the fixture itself. A
// test sets the device's registers, picks parameters with `Check` or adds table rows, lets the
// engine prepare a batch and calls `Walk`. The walk returns the commands, results and progress
// names, while the device's registers and its log of mode requests show the effect. In that log 1
// is programming mode, 85 factory calibration, 170 sensor calibration, 2 a cancel and 0 the way
// back to normal. Device and engine keep their state between the walks of one test, and several
// tests build on that.
class VtlGenericBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device type and ID are part of the long address in the engine's requests, so the
        // device has to carry those the engine is given below.
        Device.Identity.DeviceType = 0x62;
        Device.Identity.DeviceID = 0x123456;
        Engine->SetDeviceIDData(Hart5Device());
    }
    TBatchWalk Walk()
    {
        // A fresh list rather than a cleared one: Qt 6.4 compares a cleared list with memcmp on null.
        Device.Maker.ModeRequests = Modes();
        // Each request of the batch is exchanged with `Device` by a direct call. As the log was
        // replaced just before, `ModeRequests` afterwards holds the modes of this walk alone.
        return WalkBatch(*Engine, [this](THART_Generic& E) { return ExchangeWithSimDevice(Device, E); });
    }
    // Replaces the selection: whatever an earlier case had checked is cleared first.
    void Check(std::initializer_list<int> Params)
    {
        Engine->ClearParamTableChecked();
        for (int index : Params)
            Engine->SetParamChecked(index, true);
    }
    // Adds rows behind those already in the table. New rows count as valid, so a test that wants
    // an empty row has to mark it.
    void AddRows(std::initializer_list<std::pair<float, float>> Rows)
    {
        for (const auto& [input, output] : Rows)
            Engine->VMTTable()->AddNewItem(QString(), input, output);
    }

    SimDevice Device;
    TOwnedObject<TestVtlEngine> Engine = NewVtlEngine();
};

} // namespace

// The mode is the one the checked parameters need, provided that the device supports it and the
// user allows it; otherwise it falls back to 1. P52 needs 85 and P85 needs 170. In the first case
// the user allows the normal mode alone, so P52 is written in mode 1.
TEST_F(VtlGenericBatchTest, ParameterWriteEntersTheModeTheParametersNeed)
{
    struct Case {
        const char* Name;
        std::initializer_list<int> Checked;
        TRemoteModeEnTypes Supported;
        TRemoteModeEnTypes User;
        Modes Expected;
    };
    const TRemoteModeEnTypes defaults { TRemoteModeEnType::tRemMEnT_NormalMode,
        TRemoteModeEnType::tRemMEnT_FactCalMode };
    const TRemoteModeEnTypes normal { TRemoteModeEnType::tRemMEnT_NormalMode };
    const Case cases[] = {
        { "P05 and P52 with the defaults", { 5, 52 }, defaults, normal, { 1, 0 } },
        { "P52 with calibration allowed", { 5, 52 }, defaults, AllRemoteModes(), { 85, 0 } },
        { "P85 on a device with sensor calibration", { 85 }, AllRemoteModes(), AllRemoteModes(), { 170, 0 } },
        { "P85 where the device lacks it", { 85 }, defaults, AllRemoteModes(), { 1, 0 } },
        { "P85 where the user does not allow it", { 85 }, AllRemoteModes(), defaults, { 1, 0 } },
    };
    for (const Case& c : cases) {
        Engine->Supported = c.Supported;
        Engine->SetUserRemoteModeSettings(c.User);
        Check(c.Checked);
        // A half is exact in single precision, so 5.5, 52.5 and 85.5 can be compared with the
        // device's value without a tolerance.
        for (int index : c.Checked)
            Engine->SetParam(index, index + 0.5);
        Engine->PrepareParamWriteBatch();
        const TBatchWalk walk = Walk();
        // One request to enter, one write for each checked parameter and one to leave. The braces
        // make a list with the single entry 130; parentheses would make 130 entries of zero.
        Commands expected { 130 };
        for (size_t i = 0; i < c.Checked.size(); ++i)
            expected << 132;
        expected << 130;
        EXPECT_EQ(walk.Sent, expected) << c.Name;
        EXPECT_EQ(walk.Results, QList<TComError>(expected.size(), TComError::cerr_OK)) << c.Name;
        EXPECT_EQ(Device.Maker.ModeRequests, c.Expected) << c.Name;
        for (int index : c.Checked)
            EXPECT_EQ(Device.Maker.Params[index].Value, index + 0.5) << c.Name;
        EXPECT_FALSE(Device.Maker.InRemoteMode()) << c.Name;
    }
}

// P85 takes the device into sensor calibration here, and the text of the leaving request has to
// follow the mode entered, although the command is 130 in both cases.
TEST_F(VtlGenericBatchTest, CalibrationModeIsLeftUnderItsOwnName)
{
    Engine->Supported = AllRemoteModes();
    Engine->SetUserRemoteModeSettings(AllRemoteModes());
    Check({ 85 });
    Engine->PrepareParamWriteBatch();
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Names,
        QStringList(
            { "Enter remote calibration mode...", "Write Parameter (P85)", "Exit remote calibration mode..." }));
}

// With a key parameter set and others checked, the batch reads the key first. The other parameter
// has its own enter, write and leave; a second group of three follows when the key differs from
// what was read.
TEST_F(VtlGenericBatchTest, KeyParameterIsReadFirstAndWrittenOnlyWhenChanged)
{
    Engine->SetP00NumberID(0);
    Device.Maker.Params[0].Value = 4.0;
    struct Case {
        const char* Name;
        double KeyValue;
        Commands Sent;
        Modes Entered;
    };
    // The cases run in order on one device: the second writes 4.1 to P00 and the third finds it
    // there. The device then holds about 4.0999999, which as a double is not equal to 4.1, so a
    // comparison at double precision would write the key once more.
    const Case cases[] = {
        { "unchanged", 4.0, { 131, 130, 132, 130 }, { 1, 0 } },
        // The single the device holds is what counts: 4.1 as a double and as a single are the same value.
        { "changed", 4.1, { 131, 130, 132, 130, 130, 132, 130 }, { 1, 0, 1, 0 } },
        { "unchanged at single precision", 4.1, { 131, 130, 132, 130 }, { 1, 0 } },
    };
    for (const Case& c : cases) {
        Check({ 0, 3 });
        Engine->SetParam(0, c.KeyValue);
        Engine->SetParam(3, 33.0);
        Engine->PrepareParamWriteBatch();
        const TBatchWalk walk = Walk();
        EXPECT_EQ(walk.Sent, c.Sent) << c.Name;
        EXPECT_EQ(Device.Maker.ModeRequests, c.Entered) << c.Name;
        // The cast to a single and back gives the value the device can hold after the transfer.
        EXPECT_EQ(Device.Maker.Params[0].Value, static_cast<double>(static_cast<float>(c.KeyValue))) << c.Name;
        EXPECT_EQ(Device.Maker.Params[3].Value, 33.0) << c.Name;
        // The key parameter ends up unchecked whether it was written or not, so `Check` selects it
        // anew for the next case.
        EXPECT_FALSE(Engine->GetParam(0).Checked) << c.Name;
    }
    // The key parameter alone is an ordinary write.
    Check({ 0 });
    Engine->PrepareParamWriteBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 130, 132, 130 }));
}

TEST_F(VtlGenericBatchTest, KeyParameterWhoseReadFailedIsWritten)
{
    Engine->SetP00NumberID(0);
    Device.Maker.Params[0].Value = 4.0;
    Check({ 0, 3 });
    // The same value as in the device: had the read succeeded, the key would not be written.
    // Without an answer there is nothing to compare with, and the engine writes it.
    Engine->SetParam(0, 4.0);
    Engine->PrepareParamWriteBatch();
    hartsim::SimFault silent;
    // The fault keeps the device from answering command 131, which this batch uses for the key
    // parameter. It has to be in place before the walk, whose first result is then the timeout.
    silent.Command = 131;
    Device.AddFault(silent);
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 131, 130, 132, 130, 130, 132, 130 }));
    EXPECT_EQ(walk.Results.first(), TComError::cerr_TIMEDOUT);
}

TEST_F(VtlGenericBatchTest, ParameterReadAndNothingChecked)
{
    Engine->PrepareParamReadBatch();
    EXPECT_TRUE(Walk().Sent.isEmpty());
    Engine->PrepareParamWriteBatch();
    // With nothing checked the write batch is empty altogether: the device is not even asked to
    // enter a mode.
    EXPECT_TRUE(Walk().Sent.isEmpty());

    // Attribute 17 marks an integer and unit code 57 is the percent sign expected below. P101
    // shows that numbers above 99 are read the same way.
    Device.Maker.Params[7] = { 256, 17, 57 };
    Device.Maker.Params[101].Value = 2.25;
    Check({ 7, 101 });
    Engine->PrepareParamReadBatch();
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 131, 131 }));
    EXPECT_EQ(walk.Names, QStringList({ "Read Parameter (P07)", "Read Parameter (P101)" }));
    EXPECT_EQ(Engine->GetParam(7).Value, 256.0);
    EXPECT_EQ(Engine->GetParam(7).Attrib, 17);
    EXPECT_EQ(Engine->GetParam(7).Dim, "%");
    EXPECT_EQ(Engine->GetParam(101).Value, 2.25);
}

TEST_F(VtlGenericBatchTest, LevelToVolumeWriteSkipsEmptyRowsAndClosesTheTable)
{
    // Six old pairs in the device, more than the three that are written. The closing pair ends the
    // table after them; without it the old pairs 4 to 6 would still be there.
    Device.Maker.VMT = { { 9, 9 }, { 9, 9 }, { 9, 9 }, { 9, 9 }, { 9, 9 }, { 9, 9 } };
    AddRows({ { 1, 10 }, { 2, 20 }, { 3, 30 }, { 4, 40 }, { 5, 50 } });
    Engine->VMTTable()->GetItem(1)->SetValueOkValid(false);
    Engine->VMTTable()->GetItem(3)->SetValueOkValid(false);
    Engine->PrepareVMTWriteBatch();
    const TBatchWalk walk = Walk();
    // Enter, the pairs 1, 3 and 5, the closing pair and leave. The names give the number of valid
    // rows first and then the position among them, not the row in the original table.
    EXPECT_EQ(walk.Sent, Commands({ 130, 134, 134, 134, 134, 130 }));
    EXPECT_EQ(walk.Names.mid(1, 4),
        QStringList({ "Write single data pair to VM table (03/01)", "Write single data pair to VM table (03/02)",
            "Write single data pair to VM table (03/03)", "Write single data pair to VM table (Closing item)" }));
    EXPECT_EQ(walk.Results, QList<TComError>(6, TComError::cerr_OK));
    EXPECT_EQ(Device.Maker.VMT, QList<SimVMTPair>({ { 1, 10 }, { 3, 30 }, { 5, 50 } }));
    // The empty rows are gone from the engine's table too, so it matches the device after the
    // write.
    EXPECT_EQ(Engine->VMTTable()->GetTableSize(), 3);
}

TEST_F(VtlGenericBatchTest, FullOrEmptyLevelToVolumeTable)
{
    for (int i = 1; i <= 32; ++i)
        AddRows({ { float(i), float(10 * i) } });
    Engine->PrepareVMTWriteBatch();
    TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent.size(), 34); // enter, 32 pairs, leave: a full table needs no closing pair
    EXPECT_EQ(walk.Sent.first(), 130);
    EXPECT_EQ(walk.Sent.last(), 130);
    EXPECT_EQ(Device.Maker.VMT.size(), 32);

    // A full table with empty rows is no longer full once they are gone: it gets its closing pair.
    Engine->VMTTable()->GetItem(31)->SetValueOkValid(false);
    Engine->PrepareVMTWriteBatch();
    walk = Walk();
    // The same number of requests as for the full table: enter, 31 pairs, the closing pair and
    // leave. The count cannot tell the two apart, so the name at index 32 does.
    EXPECT_EQ(walk.Sent.size(), 34);
    EXPECT_EQ(walk.Names[32], "Write single data pair to VM table (Closing item)");
    EXPECT_EQ(Device.Maker.VMT.size(), 31);

    // Nothing valid: nothing is sent.
    for (int i = 0; i < Engine->VMTTable()->GetTableSize(); ++i)
        Engine->VMTTable()->GetItem(i)->SetValueOkValid(false);
    Engine->PrepareVMTWriteBatch();
    // Not even the mode is entered, and the device keeps the 31 pairs of the write before.
    EXPECT_TRUE(Walk().Sent.isEmpty());
    EXPECT_EQ(Device.Maker.VMT.size(), 31);
}

TEST_F(VtlGenericBatchTest, LevelToVolumeReadTakesTheDevicesTable)
{
    Device.Maker.VMT = { { 0.5f, 1.0f }, { 1.5f, 4.0f }, { 2.5f, 9.0f } };
    // Five rows in the engine against three in the device: the read has to shrink the table and
    // not just overwrite its first rows.
    AddRows({ { 7, 7 }, { 8, 8 }, { 9, 9 }, { 10, 10 }, { 11, 11 } });
    Engine->PrepareVMTReadBatch();
    const TBatchWalk walk = Walk();
    // The first request learns the table size, the other three fetch one pair each.
    EXPECT_EQ(walk.Sent, Commands({ 133, 133, 133, 133 }));
    EXPECT_EQ(walk.Names.first(), "Read single data pair from VM table, read table size...");
    const TVMTHolder& table = *Engine->VMTTable();
    ASSERT_EQ(table.GetTableSize(), 3);
    EXPECT_FLOAT_EQ(table.GetItem(2)->GetInputValue(), 2.5f);
    EXPECT_FLOAT_EQ(table.GetItem(2)->GetOutputValue(), 9.0f);
    EXPECT_TRUE(table.GetValid());

    Device.Maker.VMT.clear();
    Engine->PrepareVMTReadBatch();
    // The request for the size is enough when the device has no pairs, and the engine's three rows
    // are removed.
    EXPECT_EQ(Walk().Sent, Commands({ 133 }));
    EXPECT_EQ(table.GetTableSize(), 0);
}

TEST_F(VtlGenericBatchTest, SmallBatchesEnterAndLeaveProgrammingMode)
{
    struct Case {
        const char* Name;
        // Preparing is put off until the case's turn, because the engine holds one batch list and
        // the next preparation would replace it. The result is what the loop asserts: methods that
        // return nothing are wrapped to give true, and the refused device ID is negated.
        std::function<bool()> Prepare;
        Commands Sent;
        Modes Entered;
    };
    THART_VtlGeneric& e = *Engine;
    // Most cases enter mode 1 and leave it again, but the factory reset needs 170. The refused
    // device ID must send nothing, which also shows that the batch of the 22 mA case is not left
    // to run again. The last case joins four requests into one batch: enter 85, cancel with 2,
    // enter 170 and leave.
    const Case cases[] = {
        { "load default",
            [&] {
                e.PrepareLoadDefaultBatch(3);
                return true;
            },
            { 130, 135, 130 }, { 1, 0 } },
        { "password",
            [&] {
                e.PreparePasswordWriteBatch();
                return true;
            },
            { 130, 139, 130 }, { 1, 0 } },
        { "factory reset", [&] { return e.PrepareNormalFactoryReset(); }, { 130, 191, 130 }, { 170, 0 } },
        { "22 mA",
            [&] {
                e.PrepareSetHibaAram22mABatch();
                return true;
            },
            { 130, 132, 130 }, { 1, 0 } },
        { "device ID unsupported", [&] { return !e.PrepareWriteVtlDevID(0x222222); }, {}, {} },
        { "enter and cancel",
            [&] {
                e.ClearBatchList();
                e.AddBatchTo_EnterFactCalMode();
                e.AddBatchTo_ExitRemoteModeWithCancel();
                e.AddBatchTo_EnterSensCalMode();
                e.AddBatchTo_ExitRemoteMode();
                return true;
            },
            { 130, 130, 130, 130 }, { 85, 2, 170, 0 } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Prepare()) << c.Name;
        const TBatchWalk walk = Walk();
        EXPECT_EQ(walk.Sent, c.Sent) << c.Name;
        EXPECT_EQ(walk.Results, QList<TComError>(c.Sent.size(), TComError::cerr_OK)) << c.Name;
        EXPECT_EQ(Device.Maker.ModeRequests, c.Entered) << c.Name;
    }
    EXPECT_EQ(Engine->GetLDefault(), 3);
    // Left by the 22 mA case, the one whose batch contains a command 132.
    EXPECT_EQ(Device.Maker.Params[12].Value, 2.0);
    EXPECT_EQ(Engine->GetFactoryResetState(), Device.Maker.SecurityLevel);
}

TEST_F(VtlGenericBatchTest, PasswordChangeLocksOutTheOldPassword)
{
    Engine->SetNewPassword(2468);
    Engine->PreparePasswordWriteBatch();
    ASSERT_EQ(Walk().Results, QList<TComError>(3, TComError::cerr_OK));
    // The four decimal digits are packed one to a half byte: 2468 is sent as hex 2468 and not as
    // its binary value, which would be 9A4.
    EXPECT_EQ(Device.Maker.Password, 0x2468);
    // The engine takes over the new password once it is written, so its next entry works without
    // setting it again.
    EXPECT_EQ(Engine->GetPassword(), 2468);

    QList<bool> unlocked;
    // Called with the outcome of an attempt to enter a mode. The tests below look at the first
    // entry, as leaving may add more.
    Engine->OnEnterSuccess = [&](TObject*, bool Ok) { unlocked << Ok; };
    Engine->SetPassword(1357);
    Check({ 5 });
    Engine->PrepareParamWriteBatch();
    TBatchWalk walk = Walk();
    // The batch is not cut off when the device refuses the password: the write still goes out and
    // is refused by itself, and the closing 130 follows.
    EXPECT_EQ(walk.Sent, Commands({ 130, 132, 130 }));
    EXPECT_EQ(walk.Results[1], TComError::cerr_FRAMEERROR); // not in a remote mode: access restricted
    EXPECT_EQ(unlocked.first(), false);
    EXPECT_TRUE(Engine->DeviceIsLocked());

    unlocked.clear();
    Engine->SetPassword(2468);
    // The batch prepared for the wrong password runs again as it is. The password is taken when
    // the request is built, so setting it before the walk is enough.
    walk = Walk();
    EXPECT_EQ(walk.Results, QList<TComError>(3, TComError::cerr_OK));
    EXPECT_EQ(unlocked.first(), true);
}

TEST_F(VtlGenericBatchTest, DeviceIDWriteMovesTheDevice)
{
    Engine->Supports140 = true;
    ASSERT_TRUE(Engine->PrepareWriteVtlDevID(0x222222));
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 130, 140, 130 }));
    EXPECT_EQ(walk.Results, QList<TComError>(3, TComError::cerr_OK));
    EXPECT_EQ(Device.Identity.DeviceID, 0x222222u);
    // 97 is manufacturer 151, 62 the device type, and the rest the new ID. The engine has to
    // change its address as soon as command 140 is answered: the 130 that leaves the mode already
    // goes to the new one.
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "9762222222");

    // A wrong access code is refused and the device stays where it is.
    Engine->SetAccessCodes({ 0x0001, 0x0002 });
    ASSERT_TRUE(Engine->PrepareWriteVtlDevID(0x333333));
    EXPECT_EQ(Walk().Results[1], TComError::cerr_FRAMEERROR);
    EXPECT_EQ(Device.Identity.DeviceID, 0x222222u);
}

TEST_F(VtlGenericBatchTest, SensorTableReadStopsAtTheLastSlot)
{
    Device.Maker.Sensor.clear();
    // Thirteen points against the engine's eleven slots, items 0 to 10.
    for (int i = 0; i < 13; ++i)
        Device.Maker.Sensor.append({ 45, float(i), float(i) + 0.5f, 32, 20.0f });
    Engine->PrepareCalTableReadBatch();
    TBatchWalk walk = Walk();
    // The read ends with item 10 while `Total` keeps the 13 the device reports, so `Total` can be
    // larger than the number of items held. The last name shows both numbers.
    EXPECT_EQ(walk.Sent, Commands(11, 150));
    EXPECT_EQ(Engine->SensorTable().Total, 13);
    EXPECT_FLOAT_EQ(Engine->SensorTable().Items[10].UnCal, 10.0f);
    EXPECT_EQ(walk.Names.last(), "Read Sensor Calibration Table (13/11)");

    // No points: item 0 alone.
    Device.Maker.Sensor.clear();
    Engine->ClearBatchList();
    Engine->AddBatchTo_CalTableReadBatch();
    walk = Walk();
    // Item 0 is requested in any case, since its reply is what tells that there are no points.
    EXPECT_EQ(walk.Sent, Commands({ 150 }));
    EXPECT_EQ(Engine->SensorTable().Total, 0);
}

TEST_F(VtlGenericBatchTest, SensorTableWrites)
{
    Engine->PrepareCalTableReadBatch();
    Walk();
    ASSERT_EQ(Engine->SensorTable().Total, 2);
    // Takes the item, the output and then the uncalibrated value: item 1 becomes 6.0 for 5.5.
    Engine->SetSensorCalibItem(1, 6.0f, 5.5f);
    Engine->SetSensorCalibAutoExitOn(true);
    Engine->PrepareCalTableWriteBatch();
    TBatchWalk walk = Walk();
    // One command 151 for each of the two points. The closing 130 is there because auto-exit was
    // switched on above.
    EXPECT_EQ(walk.Sent, Commands({ 130, 151, 151, 130 }));
    EXPECT_EQ(Device.Maker.ModeRequests, Modes({ 85, 0 }));
    EXPECT_FLOAT_EQ(Device.Maker.Sensor[1].UnCal, 5.5f);
    EXPECT_FLOAT_EQ(Device.Maker.Sensor[1].Output, 6.0f);

    // One point learnt at the present measurement (PV 1.5): it sorts between the two, and is read back
    // under the number the device gave it.
    Engine->SetSensorCalibItem(2, 1.6f, 0.0f);
    Engine->PrepareCalTableOneItemWriteBatch(2, true, true);
    walk = Walk();
    // The point is written as item 2, but the device files it as item 1, and the 150 reads that
    // one back. The uncalibrated value of 0.0 given above is replaced by the measured 1.5. After
    // leaving the mode the batch ends with a status request.
    EXPECT_EQ(walk.Sent, Commands({ 130, 151, 153, 150, 130, 128 }));
    EXPECT_EQ(Engine->LastRDWRNewIndex(), 1);
    EXPECT_FLOAT_EQ(Engine->SensorTable().Items[1].UnCal, 1.5f);
    EXPECT_FLOAT_EQ(Engine->SensorTable().Items[1].Output, 1.6f);
    EXPECT_EQ(Engine->SensorTable().Total, 3);

    Engine->PrepareCalTableOneItemDelBatch(0);
    // Deleting one point and restoring the defaults both use command 152. The three points go down
    // to two here, and the restore brings back as many as the default table has.
    EXPECT_EQ(Walk().Sent, Commands({ 130, 152, 130 }));
    EXPECT_EQ(Device.Maker.Sensor.size(), 2);
    Engine->PrepareCalTableRestoreBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 130, 152, 130 }));
    EXPECT_EQ(Device.Maker.Sensor.size(), Device.Maker.DefaultSensor.size());
    EXPECT_EQ(Engine->SensorTable().Total, 2);

    // Without auto-exit a batch stays in the mode, and the next one does not enter it again.
    Engine->SetSensorCalibAutoExitOn(false);
    Engine->PrepareClearSensorInfoClearOnlyBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 130, 153 }));
    EXPECT_TRUE(Engine->DeviceIsCalMode());
    Engine->PrepareClearSensorInfoFirstCalibBatch();
    // Still in calibration mode from the batch before, and auto-exit is still off, so neither an
    // entering nor a leaving 130 is sent.
    EXPECT_EQ(Walk().Sent, Commands({ 153 }));
}

TEST_F(VtlGenericBatchTest, SensorTableWriteReachesItems0To7)
{
    Device.Maker.Sensor.clear();
    for (int i = 0; i < 10; ++i)
        Device.Maker.Sensor.append({ 45, float(i), float(i), 32, 20.0f });
    Engine->PrepareCalTableReadBatch();
    Walk();
    Engine->PrepareCalTableWriteBatch();
    const TBatchWalk walk = Walk();
    // Eight writes for ten points: items 8 and 9 are read but not written back. Auto-exit was not
    // switched on in this test, hence no closing 130.
    EXPECT_EQ(walk.Sent, Commands({ 130 }) + Commands(8, 151));
}

TEST_F(VtlGenericBatchTest, PollingParametersAreReadIntoTheList)
{
    TPollingParamItems& items = *Engine->PollingParameterHolder()->PollingParameterTable();
    Engine->ClearBatchList();
    Engine->AddBatchTo_ReadPollingParameters();
    EXPECT_TRUE(Engine->IsBatchListEmpty()); // nothing marked for upload and download

    // The four rows differ in one condition each. P05 is marked and checked, 9 is marked but
    // unchecked below, 11 is not marked, and 150 is marked but gets no value from the parameter
    // table.
    items.AddNewItem(5, 0, 1, QString(), 0)->SetUplDwnl(true);
    items.AddNewItem(9, 0, 1, QString(), 0)->SetUplDwnl(true);
    items.AddNewItem(11, 0, 1, QString(), 0);
    items.AddNewItem(150, 0, 1, QString(), 0)->SetUplDwnl(true);
    items.FoundItem(9)->SetChecked(false);
    Device.Maker.Params[5] = { 12.5, 2, 44 };
    // Checks P11 as a parameter, which must not add it to the polling read: that goes by the marks
    // and checks of the list's own rows.
    Check({ 11 });

    Engine->ClearBatchList();
    Engine->AddBatchTo_ReadPollingParametersIfEnabledRead();
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 131 }));
    EXPECT_EQ(walk.Names, QStringList({ "Read Parameter (P05)" }));
    EXPECT_TRUE(items.FoundItem(5)->GetValidValue());
    EXPECT_DOUBLE_EQ(items.FoundItem(5)->GetValue(), 12.5);
    EXPECT_EQ(items.FoundItem(5)->GetValueUnitStr(), "ft");
    EXPECT_EQ(items.FoundItem(5)->GetValueUnitCode(), 44);
    EXPECT_TRUE(items.FoundItem(9)->GetValidValue()); // not read, but marked: takes the row as it is
    EXPECT_FALSE(items.FoundItem(11)->GetValidValue());
    EXPECT_FALSE(items.FoundItem(150)->GetValidValue());

    // Nothing of the list checked: the reads and the copy are left out.
    items.FoundItem(5)->SetChecked(false);
    Engine->ClearBatchList();
    Engine->AddBatchTo_ReadPollingParameters();
    EXPECT_TRUE(Walk().Sent.isEmpty());
    // Still valid from the walk before, since a batch that leaves out the copy does not touch the
    // rows.
    EXPECT_TRUE(items.FoundItem(5)->GetValidValue());

    Engine->SetEnabledReadPollingParametersAtPolling(false);
    Engine->ClearBatchList();
    Engine->AddBatchTo_ReadPollingParametersIfEnabledRead();
    // The variant that asks for the setting adds nothing once reading at polling is switched off,
    // whatever rows are marked.
    EXPECT_TRUE(Engine->IsBatchListEmpty());
}

TEST_F(VtlGenericBatchTest, MeasurementAndStatusBatches)
{
    Engine->PrepareMeasBatch();
    const TBatchWalk walk = Walk();
    // One walk collects the whole block. The test sets no measurements, so the values below are
    // those the simulated device starts with.
    EXPECT_EQ(walk.Sent, Commands({ 1, 2, 3, 128, 129 }));
    EXPECT_EQ(walk.Results, QList<TComError>(5, TComError::cerr_OK));
    const THART_VtlGenericMeasBlock& block = *Engine->GetMeasBlock();
    EXPECT_FLOAT_EQ(block.GetLEV(), 2.5f);
    EXPECT_FLOAT_EQ(block.GetLEVpercent(), 37.5f);
    EXPECT_DOUBLE_EQ(block.GetTOT1(), 1234.5);
    EXPECT_EQ(block.GetModeStateInStr(), "Level");

    Engine->PrepareGetDeviceStatusBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 128 }));
    Engine->PrepareStartInfoBatch();
    // This engine has no requests of its own for the start information. The preparation also
    // clears the status batch, so that is not sent again.
    EXPECT_TRUE(Engine->IsBatchListEmpty());
}

TEST_F(VtlGenericBatchTest, OtherMakersDevicesDoNotKnowTheCommands)
{
    // A HART 7 device, whose long address does not carry the manufacturer.
    Device.Identity.HARTRevision = 7;
    // Type, ID and revision have to match the data given to the engine, or the device would not be
    // the one addressed. The maker is another one, number 38, so it knows none of the commands of
    // manufacturer 151.
    Device.Identity.DeviceType = 0xE0A1;
    Device.Identity.DeviceID = 0xABCDEF;
    Device.Identity.ManufacturerID = 38;
    Engine->SetDeviceIDData(Hart7Device());
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    // The device does answer, with response code 64, which stands for a command not implemented.
    // The engine reports a frame error and not a timeout, and the text comes from that code.
    EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(Engine->HARTErrorStr(), GetErrorMessage(64));
}
