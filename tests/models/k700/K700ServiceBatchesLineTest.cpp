// Every service batch builder of the K700 engine run end to end against hartsim's K700 over a
// pseudo-terminal, one row each: the commands that went over the line, the remote-mode codes the device
// received, the request data that carries a value, and what the device or the engine holds afterwards.

#include "K700LineFixture.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using TSentCommands = QList<uint16_t>;
using TEngineFn = std::function<void(THART_VtlK700&, hartsim::SimDevice&)>;
using TCheckFn = std::function<void(THART_VtlK700&, hartsim::SimDevice&, hartsim::SimK700&)>;

// The test walks the members of a row in this order: Arrange, Prepare, the transcript comparisons,
// then Check. Arrange and Check may stay empty because the test looks before it calls them.
// Prepare is called without such a look, so every row has to supply it.
struct TServiceBatchRow {
    const char* Name;
    // Engine options and device state before the batch is built (may be empty).
    TEngineFn Arrange;
    // Reports whether a batch was built; the test stops the row on false. Rows whose builder
    // result is not used return whether the batch list is non-empty instead.
    std::function<bool(THART_VtlK700&)> Prepare;
    // Compared as a whole, so an extra command, a dropped one or a changed order fails the row.
    TSentCommands Sent;
    // The mode codes of every command 130 the device received, in order.
    QList<uint8_t> Modes;
    // The request data of every request of a command, in order.
    QList<std::pair<uint8_t, QList<QByteArray>>> Data;
    // Runs even after a transcript comparison has failed, because those are EXPECT checks. One run
    // can therefore show both a wrong command list and the state it led to.
    TCheckFn Check;
};

// googletest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter. Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const TServiceBatchRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// Options of the parameter path of the fixed current.
void UseParameters(THART_VtlK700& Engine, hartsim::SimDevice&)
{
    // Rows that leave this switch alone expect command 40, so the parameter path has to be asked
    // for. With the switch off, the same builders write parameters 8 and 12 through command 132.
    Engine.SetEnabledUseCmd040AtFixCurrentMode(false);
}

// Sets the simulator's mode directly, so no command 130 is sent for it. The engine learns of the
// mode from the status batch that the test runs after Arrange, which is why this belongs in
// Arrange and not in Prepare.
void InMode(hartsim::SimDevice& Device, uint8_t Mode)
{
    Device.Maker.RemoteMode = Mode;
}

// The calibration operating mode with the echo pairs read up to End and command 3 read.
TEngineFn CalibrationPolling(int32_t End)
{
    // End is captured by value because the lambda runs long after CalibrationPolling has returned;
    // a reference would dangle by then.
    return [End](THART_VtlK700& Engine, hartsim::SimDevice&) {
        Engine.SetDeviceCalUzemMod(true);
        Engine.SetEnabledEnterFactCalModeAtDevMeasPolling(true);
        Engine.SetEnabledReadEchomapAtPolling(true, End);
        Engine.SetEnabledCmd003ReadAtPolling(true);
    };
}

// The expected one-byte request data of consecutive command 136 requests: a count of 3 gives 00,
// 01, 02. A count of 0 gives an empty list, which would demand that none was sent.
QList<QByteArray> PairIndexes(int Count)
{
    QList<QByteArray> out;
    for (int i = 0; i < Count; ++i)
        out << QByteArray(1, static_cast<char>(i));
    return out;
}

// Enter the mode, read the pairs, then read status, variables and command 3. With 3 pairs this is
// 130, 136, 136, 136, 48, 141, 3. Pairs counts requests, not echoes: two reported echoes take
// three requests, because index 0 is read as well.
TSentCommands CalibrationPollingSent(int Pairs)
{
    TSentCommands sent { 130 };
    for (int i = 0; i < Pairs; ++i)
        sent << 136;
    return sent + TSentCommands { 48, 141, 3 };
}

// Floats travel as four IEEE 754 bytes, highest byte first. 40900000 has the exponent for 4 and
// the fraction 1.125, which gives 4.5.
const QByteArray Current4_5 = Hex("40900000");
const QByteArray Current0 = Hex("00000000");
// What parameter 12 receives while a fixed current is on; switching the current off writes zero
// there.
const QByteArray Ten = Hex("41200000");

// The pair of commands one status step sends. Many builders place it before and after their own
// command, so the rows add it up from this constant.
const TSentCommands Status { 128, 48 };
// Follows a factory reset in modes 10 and 11, after the remote mode has been left.
const TSentCommands DescriptorRead { 202, 144 };

// The mode codes can be read off the rows: 1 opens the mode for parameter, totaliser and
// simulation work, 85 the calibration mode, 170 the diagnosis mode, 0 leaves, and 2 cancels. Each
// Name becomes part of a googletest name, so a new row needs a unique one made of letters, digits
// or underscores.
QList<TServiceBatchRow> ServiceBatchRows()
{
    using E = THART_VtlK700;
    return {
        { "TOT1Clear", {},
            [](E& e) {
                // Success is read from the batch list here, since the builder's own result is not
                // used.
                e.PrepareTOT1ClearBatch();
                return !e.IsBatchListEmpty();
            },
            { 130, 137, 130 }, { 1, 0 }, {},
            [](E&, hartsim::SimDevice&, hartsim::SimK700& k) { EXPECT_EQ(k.TOT1MilliLitres, 0u); } },
        { "EnterSimulation", {}, [](E& e) { return e.PrepareEnterExitSimulationMode(1, 10, 1.5f, 2.5f, 60); },
            TSentCommands { 130, 180, 130 } + Status, { 1, 0 },
            { { 180, { Hex("0001 000A 3FC00000 40200000 003C") } } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) { EXPECT_TRUE(e.SimulationIsActive()); } },
        // Leaving sends mode 0 with P85 to P88 as the table holds them, not as the last entry gave them.
        { "ExitSimulation",
            [](E& e, hartsim::SimDevice&) {
                // The four values are chosen to differ from one another, so a swapped field shows
                // up in the request: 7 goes out as 0007, 0.5 as 3F000000, 4.0 as 40800000 and 30
                // as 001E, behind the mode word 0000.
                e.SetParam(85, 7);
                e.SetParam(86, 0.5);
                e.SetParam(87, 4.0);
                e.SetParam(88, 30);
            },
            [](E& e) { return e.PrepareExitSimulationMode(); }, TSentCommands { 130, 180, 130 } + Status, { 1, 0 },
            { { 180, { Hex("0000 0007 3F000000 40800000 001E") } } },
            [](E& e, hartsim::SimDevice& d, hartsim::SimK700&) {
                EXPECT_FALSE(e.SimulationIsActive());
                // No command 132 is part of this batch, so the value is expected to reach the
                // device's table with command 180.
                EXPECT_EQ(d.Maker.Params[85].Value, 7.0);
            } },
        { "ReadSimulationParameters", {}, [](E& e) { return e.PrepareReadSimulationParameters(); },
            { 131, 131, 131, 131, 131 }, {}, { { 131, { Hex("54"), Hex("55"), Hex("56"), Hex("57"), Hex("58") } } },
            {} },
        { "RelayTestMode0", {}, [](E& e) { return e.PrepareRelayTestMode(0, false, false); },
            Status + TSentCommands { 183 } + Status, {}, { { 183, { Hex("00") } } }, {} },
        { "RelayTestMode1", {}, [](E& e) { return e.PrepareRelayTestMode(1, false, false); },
            Status + TSentCommands { 183 } + Status, {}, { { 183, { Hex("01") } } }, {} },
        { "RelayTestMode2", {}, [](E& e) { return e.PrepareRelayTestMode(2, true, true); },
            Status + TSentCommands { 183 } + Status, {}, { { 183, { Hex("02") } } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700& k) {
                // The simulator's own record of the relay modes it carried out, which confirms
                // more than the bytes on the line do.
                EXPECT_EQ(k.RelayTestModes, QList<uint8_t>({ 2 }));
                EXPECT_TRUE(e.GetK700MeasBlock()->GetValid());
            } },
        // A mode the relay test does not know sends no command 183: the status steps twice.
        { "RelayTestMode3", {}, [](E& e) { return e.PrepareRelayTestMode(3, false, false); }, Status + Status, {},
            { { 183, {} } }, {} },
        { "FactoryResetMode10", {}, [](E& e) { return e.PrepareFactoryResetWithOverwriteUserThresholdWithCalTh(); },
            TSentCommands { 130, 191, 130 } + DescriptorRead, { 170, 0 }, {},
            [](E&, hartsim::SimDevice&, hartsim::SimK700& k) {
                // The builder's choice of thresholds ends up as one mode number in command 191.
                // The reset itself runs inside remote mode 170, which is left with 0 before the
                // descriptor is read.
                EXPECT_EQ(k.FactoryResetModes, QList<uint8_t>({ 10 }));
            } },
        { "FactoryResetMode11", {},
            [](E& e) { return e.PrepareFactoryResetWithCalAndUserThresholdDataWithFWDefaults(); },
            TSentCommands { 130, 191, 130 } + DescriptorRead, { 170, 0 }, {},
            [](E&, hartsim::SimDevice&, hartsim::SimK700& k) {
                // Differs from the row before in this number alone; the command list is the same,
                // so this check tells the two builders apart.
                EXPECT_EQ(k.FactoryResetModes, QList<uint8_t>({ 11 }));
            } },
        // The full reset reads no descriptor afterwards.
        { "FactoryResetMode85", {}, [](E& e) { return e.PrepareFactoryResetWithFullFactoryReset(); }, { 130, 191, 130 },
            { 170, 0 }, {},
            [](E& e, hartsim::SimDevice&, hartsim::SimK700& k) {
                // This 85 is the mode of command 191. It has nothing to do with remote mode 85,
                // which stands for calibration in other rows; the remote mode used here is 170.
                EXPECT_EQ(k.FactoryResetModes, QList<uint8_t>({ 85 }));
                EXPECT_EQ(e.GetFactoryResetState(), 255) << "the K700's reply carries no security level";
            } },
        { "FixCurrentCommand40", {}, [](E& e) { return e.PrepareEnterFixCurrentMode(4.5f); }, { 40 }, {},
            { { 40, { Current4_5 } } },
            [](E& e, hartsim::SimDevice& d, hartsim::SimK700&) {
                // The engine's flag, the engine's value and the device's current are checked
                // separately, because the engine keeps its own copy of what it has set.
                EXPECT_TRUE(e.FixCurrentModeOnAtCalMode());
                EXPECT_FLOAT_EQ(e.FixCurrentValueAtCalMode(), 4.5f);
                EXPECT_FLOAT_EQ(d.FixedCurrent, 4.5f);
            } },
        { "FixCurrentZeroCommand40", {}, [](E& e) { return e.PrepareEnterFixCurrentMode(0.0f); }, { 40 }, {},
            { { 40, { Current0 } } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) { EXPECT_FALSE(e.FixCurrentModeOnAtCalMode()); } },
        // A negative current counts as off: 0 mA goes out, not the value.
        { "FixCurrentNegativeCommand40", {}, [](E& e) { return e.PrepareEnterFixCurrentMode(-1.0f); }, { 40 }, {},
            { { 40, { Current0 } } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) {
                EXPECT_FALSE(e.FixCurrentModeOnAtCalMode());
                // The engine keeps the requested -1 although 0 mA went out. Code that reads this
                // value has to look at the on flag first.
                EXPECT_FLOAT_EQ(e.FixCurrentValueAtCalMode(), -1.0f);
            } },
        { "ExitFixCurrentCommand40", {}, [](E& e) { return e.PrepareExitFixCurrentMode(); }, { 40 }, {},
            { { 40, { Current0 } } }, {} },
        { "FixCurrentParameters", UseParameters, [](E& e) { return e.PrepareEnterFixCurrentMode(4.5f); },
            { 130, 132, 132, 130 }, { 1, 0 }, { { 132, { Hex("08") + Current4_5, Hex("0C") + Ten } } },
            [](E&, hartsim::SimDevice& d, hartsim::SimK700&) {
                // The data of command 132 is the parameter number followed by the float: 08 with
                // the current, then 0C, which is 12, with ten. The current is written before
                // parameter 12 switches it on.
                EXPECT_DOUBLE_EQ(d.Maker.Params[8].Value, 4.5);
                EXPECT_DOUBLE_EQ(d.Maker.Params[12].Value, 10.0);
            } },
        // Off through the parameters outside a remote mode still enters one: the device takes 132 only there.
        { "ExitFixCurrentParameters", UseParameters, [](E& e) { return e.PrepareExitFixCurrentMode(); },
            { 130, 132, 132, 130 }, { 1, 0 }, { { 132, { Hex("08") + Current0, Hex("0C") + Current0 } } },
            [](E&, hartsim::SimDevice& d, hartsim::SimK700&) { EXPECT_DOUBLE_EQ(d.Maker.Params[12].Value, 0.0); } },
        // Already in a remote mode, the parameters go out in it without entering again.
        { "FixCurrentParametersInRemoteMode",
            [](E& e, hartsim::SimDevice& d) {
                UseParameters(e, d);
                // Mode 1 is already active, so the batch leaves out the entering command 130. It
                // still ends with one that carries 0, and the device does not stay in the mode it
                // was found in.
                InMode(d, 1);
            },
            [](E& e) { return e.PrepareEnterFixCurrentMode(4.5f); }, { 132, 132, 130 }, { 0 }, {}, {} },
        { "EnterFactoryCalMode", {}, [](E& e) { return e.PrepareEnterFactoryCalModeWithFixCurrentMode(4.5f); },
            Status + TSentCommands { 130, 135, 130, 40 } + Status + TSentCommands { 130 }, { 1, 0, 85 },
            { { 135, { Hex("01") } }, { 40, { Current4_5 } } },
            [](E& e, hartsim::SimDevice& d, hartsim::SimK700&) {
                // The defaults are loaded by command 135 in mode 1, which is closed with 0 before
                // the current is fixed and mode 85 is entered. That gives the codes 1, 0, 85, and
                // the device ends in the last one.
                EXPECT_EQ(d.Maker.RemoteMode, 85);
                EXPECT_TRUE(e.DeviceIsCalMode());
            } },
        // In the calibration mode already: it is cancelled before the defaults are loaded, then entered anew.
        { "EnterFactoryCalModeFromCalMode", [](E&, hartsim::SimDevice& d) { InMode(d, 85); },
            [](E& e) { return e.PrepareEnterFactoryCalModeWithFixCurrentMode(0.0f); },
            Status + TSentCommands { 130, 130, 135, 130, 130 }, { 2, 1, 0, 85 }, {},
            [](E&, hartsim::SimDevice& d, hartsim::SimK700&) { EXPECT_EQ(d.Maker.RemoteMode, 85); } },
        { "EnterFactoryCalModeWithoutDefaults",
            [](E& e, hartsim::SimDevice&) { e.SetEnabledLoadDefaultAtEnterCalMode(false); },
            [](E& e) { return e.PrepareEnterFactoryCalModeWithFixCurrentMode(0.0f); }, Status + TSentCommands { 130 },
            { 85 }, {}, {} },
        { "EnterFactoryCalModeWhileInIt",
            [](E& e, hartsim::SimDevice& d) {
                // Needed for the short result: with the defaults enabled, a device already in mode
                // 85 is sent 2, 1, 0, 85, as the row started from calibration mode shows. With
                // them off nothing is left to do after the status step.
                e.SetEnabledLoadDefaultAtEnterCalMode(false);
                InMode(d, 85);
            },
            [](E& e) { return e.PrepareEnterFactoryCalModeWithFixCurrentMode(0.0f); }, Status, {}, {}, {} },
        { "ExitFactoryCalModeWithSave", [](E&, hartsim::SimDevice& d) { InMode(d, 85); },
            [](E& e) { return e.PrepareExitFactoryCalModeWithSave(); }, Status + TSentCommands { 130 }, { 0 }, {},
            [](E& e, hartsim::SimDevice& d, hartsim::SimK700&) {
                EXPECT_EQ(d.Maker.RemoteMode, 0);
                // No status is read after the last command 130, so the engine has to take the end
                // of the mode from that exchange.
                EXPECT_FALSE(e.DeviceIsCalMode());
            } },
        { "ExitFactoryCalModeWithCancel", [](E&, hartsim::SimDevice& d) { InMode(d, 85); },
            [](E& e) { return e.PrepareExitFactoryCalModeWithCancel(); }, Status + TSentCommands { 130 } + Status,
            { 2 }, {},
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) {
                EXPECT_FALSE(e.DeviceIsCalMode());
                // Code 2 is a request and not a mode that stays on: after the closing status step
                // the engine sees neither calibration nor any other remote mode.
                EXPECT_FALSE(e.DeviceIsRemoteMode());
            } },
        { "EnterDiagMode", {}, [](E& e) { return e.PrepareEnterDiagModeWithFixCurrentMode(4.5f); },
            Status + TSentCommands { 40 } + Status + TSentCommands { 130 }, { 170 }, { { 40, { Current4_5 } } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) { EXPECT_TRUE(e.DeviceIsDiagMode()); } },
        { "EnterDiagModeWithoutCurrent", {}, [](E& e) { return e.PrepareEnterDiagModeWithFixCurrentMode(0.0f); },
            Status + TSentCommands { 130 }, { 170 }, { { 40, {} } }, {} },
        { "EnterDiagModeWhileInIt", [](E&, hartsim::SimDevice& d) { InMode(d, 170); },
            [](E& e) { return e.PrepareEnterDiagModeWithFixCurrentMode(0.0f); }, Status, {}, {}, {} },
        { "ExitDiagModeWithCancel", [](E&, hartsim::SimDevice& d) { InMode(d, 170); },
            [](E& e) { return e.PrepareExitDiagModeWithCancel(); }, Status + TSentCommands { 130 } + Status, { 2 }, {},
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) { EXPECT_FALSE(e.DeviceIsDiagMode()); } },
        // The calibration form of the measurement batch: the pair loop ends at the number of echoes the device
        // reports (two) or at the end value, whichever comes first.
        { "CalibrationPollingAllPairs", CalibrationPolling(-1),
            [](E& e) {
                // An end value of -1 sets no limit of its own, so the number of reported echoes
                // ends the loop.
                e.PrepareMeasBatch();
                return !e.IsBatchListEmpty();
            },
            CalibrationPollingSent(3), { 85 }, { { 136, PairIndexes(3) } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) {
                const TEchoListItems& list = *e.EchoInfoStorageHolder()->GetEchoList();
                // An ASSERT because the items are dereferenced below. It leaves just this lambda,
                // and it compiles here because the lambda returns void.
                ASSERT_EQ(list.GetTableSize(), 2);
                EXPECT_TRUE(list.GetItem(0)->GetValueOkValid() && list.GetItem(1)->GetValueOkValid());
                EXPECT_FLOAT_EQ(list.GetItem(1)->GetDistValue(), 6.5f);
                // Pair 0 names the selected peak, which the simulator puts at 1; the row with end
                // value -2 builds on the same answer.
                EXPECT_EQ(e.EchomapAktSPIndex(), 1);
                EXPECT_EQ(e.LastRDWRIndex(), 255);
            } },
        { "CalibrationPollingFirstPair", CalibrationPolling(1),
            [](E& e) {
                // The end value 1 is below the two reported echoes, so the loop stops after
                // indexes 0 and 1.
                e.PrepareMeasBatch();
                return !e.IsBatchListEmpty();
            },
            CalibrationPollingSent(2), { 85 }, { { 136, PairIndexes(2) } },
            [](E& e, hartsim::SimDevice&, hartsim::SimK700&) {
                const TEchoListItems& list = *e.EchoInfoStorageHolder()->GetEchoList();
                // The list has room for both echoes although the second one was not read, so its
                // size says nothing about which items hold data.
                ASSERT_EQ(list.GetTableSize(), 2);
                EXPECT_TRUE(list.GetItem(0)->GetValueOkValid());
                // Index 2 was not requested, and the row that does request it finds this item
                // valid. Readers of the list have to ask each item for its validity.
                EXPECT_FALSE(list.GetItem(1)->GetValueOkValid());
            } },
        { "CalibrationPollingEndBeyondTheList", CalibrationPolling(5),
            [](E& e) {
                // The smaller limit wins: of 5 and the two echoes it is two, so indexes 0, 1 and 2
                // go out and nothing beyond them.
                e.PrepareMeasBatch();
                return !e.IsBatchListEmpty();
            },
            CalibrationPollingSent(3), { 85 }, { { 136, PairIndexes(3) } }, {} },
        // Up to the selected peak: pair 0 names the peak (1 on the simulator), then the pair after it.
        { "CalibrationPollingUpToSelectedPeak", CalibrationPolling(-2),
            [](E& e) {
                // The command list equals that of the row with end value 1. What tells them apart
                // is the request data, 00 and 02 here against 00 and 01 there.
                e.PrepareMeasBatch();
                return !e.IsBatchListEmpty();
            },
            CalibrationPollingSent(2), { 85 }, { { 136, { Hex("00"), Hex("02") } } }, {} },
        // With the device in calibration mode, the batch does not enter it again; without its switches it reads
        // the status and the variables only.
        { "CalibrationPollingInCalMode",
            [](E& e, hartsim::SimDevice& d) {
                // Both calibration switches are on, so the missing command 130 is due to the
                // device's mode. The switches for the echo pairs and for command 3 are not set,
                // which is why 136 and 3 are absent.
                e.SetDeviceCalUzemMod(true);
                e.SetEnabledEnterFactCalModeAtDevMeasPolling(true);
                InMode(d, 85);
            },
            [](E& e) {
                e.PrepareMeasBatch();
                return !e.IsBatchListEmpty();
            },
            TSentCommands { 48, 141 }, {}, {}, {} },
        // A factory ID write in the calibration operating mode keeps the device in calibration mode unless
        // the exit is forced.
        { "FactoryIDWriteInCalOperatingMode", [](E& e, hartsim::SimDevice&) { e.SetDeviceCalUzemMod(true); },
            [](E& e) { return e.PrepareWrFactoryIDTables({ TFactoryIDTableType::tFactIDTable_SerialNumber }, false); },
            Status + TSentCommands { 130, 171 }, { 85 }, {},
            [](E&, hartsim::SimDevice& d, hartsim::SimK700&) { EXPECT_EQ(d.Maker.RemoteMode, 85); } },
        { "FactoryIDWriteForcedExit", [](E& e, hartsim::SimDevice&) { e.SetDeviceCalUzemMod(true); },
            [](E& e) { return e.PrepareWrFactoryIDTables({ TFactoryIDTableType::tFactIDTable_SerialNumber }, true); },
            Status + TSentCommands { 130, 171, 130 }, { 85, 0 }, {}, {} },
    };
}

// WithParamInterface is no test class itself, so it can be added to the line fixture to supply
// GetParam. googletest creates a new fixture object for each row.
class K700ServiceBatchTest : public K700LineTest, public ::testing::WithParamInterface<TServiceBatchRow> { };

} // namespace

TEST_P(K700ServiceBatchTest, RunsEndToEndAgainstTheSimulator)
{
    // The parameter belongs to googletest and outlives the test body, so a reference is enough.
    const TServiceBatchRow& row = GetParam();
    auto engine = DetectK700();
    if (row.Arrange)
        row.Arrange(*engine, *Sim);
    // The engine knows the device's status before the batch, as a window's engine does.
    engine->PrepareGetDeviceStatusBatch();
    // Has to run after Arrange and before Prepare: several builders choose their commands by the
    // mode the engine last read. The two results belong to the two commands of a status step.
    ASSERT_EQ(Run(*engine).Results, AllOk(2));
    // Forgets the mode codes received up to here, so that row.Modes describes the batch under test
    // alone.
    Sim->Maker.ModeRequests.clear();
    // A refused build leaves nothing to run, so the row ends here instead of reporting a series of
    // follow-up failures.
    ASSERT_TRUE(row.Prepare(*engine));
    const TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Sent, row.Sent);
    // The expected length comes from the commands really sent. A wrong number of commands is
    // reported by the line above, and this one reports failed exchanges.
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
    EXPECT_EQ(Sim->Maker.ModeRequests, row.Modes);
    // A row with empty Data compares nothing here, whereas an entry such as 183 with an empty list
    // demands that no such request went out. Use the second form to prove that a command is
    // absent.
    for (const auto& [command, data] : row.Data)
        EXPECT_EQ(RequestData(command), data) << "command " << int(command);
    if (row.Check)
        row.Check(*engine, *Sim, *K700);
}

// The last argument names each test after its row. Without it the tests would carry running
// numbers, which shift when a row is inserted.
INSTANTIATE_TEST_SUITE_P(K700ServiceBatches, K700ServiceBatchTest, ::testing::ValuesIn(ServiceBatchRows()),
    [](const ::testing::TestParamInfo<TServiceBatchRow>& Info) { return std::string(Info.param.Name); });

TEST_F(K700LineTest, FixedCurrentBuildersRefuseACurrentThatIsNoFiniteNumber)
{
    auto engine = DetectK700();
    const float notFinite[] = { std::nanf(""), INFINITY, -INFINITY };
    // Both ways of fixing a current are tried, since each builds a different batch and has to
    // refuse before adding anything.
    for (const bool command40 : { true, false }) {
        engine->SetEnabledUseCmd040AtFixCurrentMode(command40);
        for (const float value : notFinite) {
            EXPECT_FALSE(engine->PrepareEnterFixCurrentMode(value)) << value;
            EXPECT_FALSE(engine->PrepareEnterFactoryCalModeWithFixCurrentMode(value)) << value;
            EXPECT_FALSE(engine->PrepareEnterDiagModeWithFixCurrentMode(value)) << value;
            // A refusal must leave no half-built batch. The calibration and diagnosis builders put
            // a status step first, so a late check of the value would leave that step in the list.
            EXPECT_TRUE(engine->IsBatchListEmpty());
            // The step that adds to an existing batch checks the value as well, so it does not
            // depend on the builders having done so.
            EXPECT_FALSE(engine->AddBatchTo_FixCurrentMode(value));
            EXPECT_TRUE(engine->IsBatchListEmpty());
        }
    }
    // A refused value is not stored either, unlike the negative current, which the engine keeps. A
    // stored NaN would fail this comparison too, as NaN equals nothing.
    EXPECT_FLOAT_EQ(engine->FixCurrentValueAtCalMode(), 0.0f);
}

TEST_F(K700LineTest, TheHARTTestSignalGoesOutWithItsFrequencyMode)
{
    auto engine = DetectK700();
    Server.ClearTranscript();
    // The request is exchanged directly after each setter, so the second call cannot replace the
    // first before it has gone out.
    ASSERT_TRUE(engine->SetHARTTestSignalMode1200HzIn10Sec());
    EXPECT_EQ(Exchange(*engine), TComError::cerr_OK);
    ASSERT_TRUE(engine->SetHARTTestSignalMode2200HzIn10Sec());
    EXPECT_EQ(Exchange(*engine), TComError::cerr_OK);
    // In order of the calls: 1200 Hz is sent as 1 and 2200 Hz as 0.
    EXPECT_EQ(K700->HARTTestSignalModes, QList<uint8_t>({ 1, 0 }));
    EXPECT_TRUE(engine->IsSimulationModeSupported());
}
