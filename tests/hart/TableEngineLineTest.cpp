// The table-page engine against a simulated echo-measuring transmitter over a pseudo-terminal: parameters
// and the level-to-volume table read by pages, the firmware-version probe sent once per engine, the user's
// sweep settings written item by item, and feature-flag digits written one by one.

#include "EngineLineFixture.h"
#include "TableEngineFixture.h"

#include "hart/TDevFeatureFlagsHolder.h"
#include "hart/TSweepControlDataSettingsHolder.h"
#include "params/TVMTHolder.h"

#include <gtest/gtest.h>

using hartsim::SimDevice;
using hartsim::SimVMTPair;

namespace {

using Commands = QList<uint16_t>;

// Walks table engines against a device simulated behind the server of `EngineLineTest`. A test
// sets the registers of `Sim` directly, makes an engine with `Detect`, prepares a batch and runs
// it. It then compares the commands sent, their results and their request data with what the
// engine and `Sim` hold. Page support and the probe's outcome are switched on the engine itself,
// before the batch is prepared.
class TableEngineLineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base `SetUp` only returns from that function. The wrapper
        // ends this one too, so no device is added to a server that did not start.
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
    }
    TWalk ReadChecked(TestTableEngine& Engine, std::initializer_list<int> Checked)
    {
        // Drops the selection of an earlier read. Without it the second read of the first test
        // would still have P28 and P29 checked, come to seven parameters and go by pages.
        Engine.ClearParamTableChecked();
        for (int number : Checked)
            Engine.SetParamChecked(number, true);
        // Leaves out the requests of detection and of earlier reads, so that `RequestData` lists
        // those of this read alone.
        Server.ClearTranscript();
        Engine.PrepareParamReadBatch();
        return RunBatch(Engine);
    }
    // Points at the device that the server added. It is null until `SetUp` has run, and the
    // fixture does not delete it.
    SimDevice* Sim = nullptr;
};

} // namespace

// A page carries ten parameters: page 0 has P0 to P9 and page 2 has P20 to P29. Of the seven
// checked here, P3 and P7 fall on page 0 and P21, P25, P28 and P29 on page 2. The ten pages end at
// P99, so P101 is read by itself.
TEST_F(TableEngineLineTest, MoreThanFiveCheckedGoByPagesAndWhatNoPageCoversByCommand131)
{
    // With attribute 17 the value travels as a 32-bit integer. A single would round 4294967294 to
    // 4294967296, so the exact comparison below fails if the record is decoded as a float.
    Sim->Maker.Params[21] = { 4294967294.0, 17, 0 };
    Sim->Maker.Params[101] = { -2.5, 2, 49 };
    auto engine = Detect<TestTableEngine>(0);

    TWalk walk = ReadChecked(*engine, { 3, 7, 21, 25, 28, 29, 101 });
    EXPECT_EQ(walk.Sent, Commands({ 144, 144, 131 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    // The request data is the table index and then the page index. Page 1 is skipped because none
    // of P10 to P19 is checked. The 65 of command 131 is 101 in hex.
    EXPECT_EQ(RequestData(144), QList<QByteArray>({ Hex("00 00"), Hex("00 02") }));
    EXPECT_EQ(RequestData(131), QList<QByteArray>({ Hex("65") }));
    EXPECT_EQ(engine->GetParam(7).Value, 7.0);
    EXPECT_EQ(engine->GetParam(21).Value, 4294967294.0);
    EXPECT_EQ(engine->GetParam(21).Attrib, 17);
    EXPECT_EQ(engine->GetParam(101).Value, -2.5);
    EXPECT_EQ(engine->GetParam(101).Dim, "mm");
    // Every record of a page arrives, checked or not.
    EXPECT_EQ(engine->GetParam(26).Value, 26.0);
    // A value the device keeps in no unit (P26 is no distance) comes with none.
    EXPECT_EQ(engine->GetParam(26).Dim, "");

    // Five checked parameters are still below the switch to pages: each goes out as its own
    // command 131, although pages 0 and 2 would cover four of them.
    walk = ReadChecked(*engine, { 3, 7, 21, 25, 101 });
    EXPECT_EQ(walk.Sent, Commands({ 131, 131, 131, 131, 131 }));
    EXPECT_EQ(walk.Results, AllOk(5));

    walk = ReadChecked(*engine, {});
    EXPECT_TRUE(walk.Sent.isEmpty());
}

// Twenty-five pairs at ten a page make pages 0, 1 and 2, the last with five pairs. The request
// data again starts with the table, here 01.
TEST_F(TableEngineLineTest, LevelToVolumeTableReadByPages)
{
    // Most multiples of 0.1f have no exact binary form. The comparison below is exact, so the
    // singles have to come through the page unrounded.
    for (int i = 0; i < 25; ++i)
        Sim->Maker.VMT.append({ 0.1f * float(i), 2.0f * float(i) });
    Sim->Maker.VMTInputUnit = 47; // in
    Sim->Maker.VMTOutputUnit = 41; // l
    auto engine = Detect<TestTableEngine>(0);
    engine->PrepareVMTReadBatch();
    TWalk walk = RunBatch(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 144, 144, 144 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_EQ(RequestData(144), QList<QByteArray>({ Hex("01 00"), Hex("01 01"), Hex("01 02") }));
    const TVMTHolder& table = *engine->VMTTable();
    ASSERT_EQ(table.GetTableSize(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(table.GetItem(i)->GetInputValue(), Sim->Maker.VMT[i].Input) << i;
        EXPECT_EQ(table.GetItem(i)->GetOutputValue(), Sim->Maker.VMT[i].Output) << i;
    }
    EXPECT_EQ(table.GetInputDimCode(), 47);
    EXPECT_EQ(table.GetOutputDimCode(), 41);
    EXPECT_EQ(table.GetOutputDimStr(), GetHARTUnitName(41));

    Sim->Maker.VMT.clear();
    Server.ClearTranscript();
    // The batch prepared for 25 pairs runs again without a new preparation. How many pages follow
    // is settled by the first reply: with no pairs in the device page 0 is the last request, and
    // the 25 rows held so far are dropped.
    walk = RunBatch(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 144 }));
    EXPECT_EQ(RequestData(144), QList<QByteArray>({ Hex("01 00") }));
    EXPECT_EQ(table.GetTableSize(), 0);
}

TEST_F(TableEngineLineTest, ProbeGoesOutOncePerEngineAndReadsFallBackToCommand131)
{
    // At identification.
    auto identified = Detect<TestTableEngine>(0);
    // Has to be off before the batch is prepared, as the fixture engine reports page support by
    // default and the probe is for engines that do not have it yet.
    identified->PageSupport = false;
    identified->PrepareIdentBatch();
    TWalk walk = RunBatch(*identified);
    // Looks at the last command alone: the probe closes the identification batch, whatever
    // commands come before it.
    EXPECT_EQ(walk.Sent.mid(walk.Sent.size() - 1), Commands({ 131 }));
    EXPECT_TRUE(identified->GetFastTableByPageRWModePossibleUseTested());
    for (int pass = 0; pass < 2; ++pass) {
        walk = ReadChecked(*identified, { 1, 2, 3, 4, 5, 6, 7 });
        // Seven checked parameters would go by pages if the model supported them. The parentheses
        // make seven entries of 131, where braces would make a list of the two numbers 7 and 131.
        EXPECT_EQ(walk.Sent, Commands(7, 131)) << pass;
        EXPECT_FALSE(RequestData(131).contains(Hex("61"))) << pass;
    }

    // At the first parameter read.
    auto reader = Detect<TestTableEngine>(0);
    reader->PageSupport = false;
    walk = ReadChecked(*reader, { 10, 11 });
    // The probe reads P97, hex 61, and goes ahead of the checked P10 and P11. In the second read
    // it is gone and the two parameters remain.
    EXPECT_EQ(RequestData(131), QList<QByteArray>({ Hex("61"), Hex("0A"), Hex("0B") }));
    walk = ReadChecked(*reader, { 10, 11 });
    EXPECT_EQ(RequestData(131), QList<QByteArray>({ Hex("0A"), Hex("0B") }));
    // The probe's answer is evaluated again each time, its request never sent again.
    EXPECT_EQ(reader->ProbeEvaluations >= 2, true);
}

TEST_F(TableEngineLineTest, LevelToVolumeReadProbesThenPagesOrPairs)
{
    for (int i = 0; i < 12; ++i)
        Sim->Maker.VMT.append({ float(i), 10.0f * float(i) });
    struct Case {
        const char* Name;
        bool SupportAfterProbe;
        Commands Sent;
    };
    // Both cases start with the probe. Twelve pairs then take two pages (ten and two), or thirteen
    // commands 133: one that learns the table size and one for each pair.
    const Case cases[] = {
        { "pages after the probe", true, { 131, 144, 144 } },
        { "pairs without page support", false, Commands({ 131 }) + Commands(13, 133) },
    };
    for (const Case& c : cases) {
        // A new engine for each case, because an engine that has probed once does not send the
        // probe again and the expected 131 would be missing.
        auto engine = Detect<TestTableEngine>(0);
        engine->PageSupport = false;
        // Support is off while the batch is built and takes this value when the probe's answer is
        // evaluated, so the choice between pages and pairs falls during the walk.
        engine->PageSupportAfterProbe = c.SupportAfterProbe;
        engine->PrepareVMTReadBatch();
        const TWalk walk = RunBatch(*engine);
        EXPECT_EQ(walk.Sent, c.Sent) << c.Name;
        ASSERT_EQ(engine->VMTTable()->GetTableSize(), 12) << c.Name;
        // Item 11 is the last pair, 11 and 110, and lies on the second page: it shows that the
        // read went to the end.
        EXPECT_EQ(engine->VMTTable()->GetItem(11)->GetOutputValue(), 110.0f) << c.Name;
    }
}

TEST_F(TableEngineLineTest, FeatureFlagsReadAfterParametersOnlyWhereSupported)
{
    Sim->Maker.FeatureFlags = 0x01020304;
    auto engine = Detect<TestTableEngine>(0);
    engine->FeatureFlagsSupport = false;
    // The first pass sends the probe, which leaves the flags unsupported, so no 206 follows. The
    // second has nothing left to send.
    for (int pass = 0; pass < 2; ++pass) {
        engine->ClearBatchList();
        engine->AddBatchTo_GetInfosAfterParamRDBatch();
        EXPECT_EQ(RunBatch(*engine).Sent, pass == 0 ? Commands({ 131 }) : Commands()) << pass;
    }
    EXPECT_FALSE(engine->GetDevFeatureFlagsHolder()->GetUsedOn());

    auto later = Detect<TestTableEngine>(0);
    later->FeatureFlagsSupport = false;
    // Here the probe's answer turns support on in the middle of the walk, and the 206 behind it
    // goes out in the same batch.
    later->FeatureFlagsSupportAfterProbe = true;
    later->AddBatchTo_GetInfosAfterParamRDBatch();
    EXPECT_EQ(RunBatch(*later).Sent, Commands({ 131, 206 }));
    EXPECT_EQ(later->GetDevFeatureFlagsHolder()->GetFeatureFlagsValue(), 0x01020304u);
}

TEST_F(TableEngineLineTest, UserSweepSettingsWrittenItemByItem)
{
    auto engine = Detect<TestTableEngine>(0);
    TSweepControlDataSettingsHolder& holder = *engine->GetSweepControlDataSettings();
    TUserSweepControlDataSettings& user = *holder.GetUserSweepControlSettings();
    user.SetFrequencyInHz(42000);
    user.SetShortFixGain(23);
    // Names the two items to write. The walk enters mode 85, sends one command 203 for each and
    // leaves with mode 0.
    ASSERT_TRUE(engine->PrepareWriteSelectedSweepControlSettingsWriteBatch(
        { TUSwChangedType::tUSwC_Frequency, TUSwChangedType::tUSwC_ShortFixGain }));
    const TWalk walk = RunBatch(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 201, 203, 203, 130 }));
    EXPECT_EQ(walk.Results, AllOk(5));
    EXPECT_EQ(Sim->Maker.ModeRequests, QList<uint8_t>({ 85, 0 }));
    EXPECT_EQ(Sim->Maker.SweepRequests, QList<uint8_t>({ 129 }));
    // One byte that selects the item, then its value in four bytes, high byte first: 00 00 A4 10
    // is 42000 and 00 00 00 17 is 23.
    EXPECT_EQ(RequestData(203), QList<QByteArray>({ Hex("03 00 00 A4 10"), Hex("88 00 00 00 17") }));
    EXPECT_EQ(Sim->Maker.Sweep.FrequencyInHz, 42000u);
    EXPECT_EQ(Sim->Maker.Sweep.ShortFixGain, 23);
    EXPECT_EQ(holder.GetFrequencyInHz(), 42000u);
    // The test never sets the window position. The holder and the user's copy both have to end at
    // the device's value, so a setting left alone is not changed by the write.
    EXPECT_EQ(holder.GetLongWindowPosInSampleCount(), Sim->Maker.Sweep.LongWindowPos);
    EXPECT_FALSE(holder.IsAnyUserSettingsChanged());
    EXPECT_EQ(user.GetLongWindowPosInSampleCount(), Sim->Maker.Sweep.LongWindowPos);
}

TEST_F(TableEngineLineTest, FeatureDigitsWrittenOneByOneWithTheAccessCode)
{
    // A digit is given as its ID, its byte, its top bit and its number of bits, byte 0 being the
    // lowest of the flags. Digit 1 is therefore bits 4 to 7 of byte 1. The engine's list below
    // needs the same layout, or a value would land in other bits.
    Sim->Maker.FeatureDigits = { { 0, 0, 3, 4 }, { 1, 1, 7, 4 }, { 2, 2, 5, 3 } };
    Sim->Maker.FeatureFlags = 0x00112233;
    auto engine = Detect<TestTableEngine>(0);
    TDevFeatureFlagsHolder& holder = *engine->GetDevFeatureFlagsHolder();
    TFeatureDigitsItems& digits = *holder.GetFeatureFlagsDigits();
    digits.AddNewItem(0, 0, 3, 4, true, true, "Digit 0");
    digits.AddNewItem(1, 1, 7, 4, true, true, "Digit 1");
    digits.AddNewItem(2, 2, 5, 3, true, true, "Digit 2");

    // The flags are read before a digit is changed, so that the bits around the digits are the
    // device's own.
    engine->ClearBatchList();
    engine->AddBatchTo_GetInfosAfterParamRDBatch();
    RunBatch(*engine);
    EXPECT_EQ(holder.GetFeatureFlagsValue(), 0x00112233u);
    EXPECT_TRUE(holder.GetUsedOn());

    // Digit 0 is the low half of byte 0: 0x33 becomes 0x39.
    digits.FoundItemByDigitID(0)->SetValue(9);
    digits.FoundItemByDigitID(2)->SetValue(5);
    // Digit 2 is bits 3 to 5 of byte 2: 0x11 becomes 0x29.
    EXPECT_EQ(holder.GetFeatureFlagsValue(), 0x00292239u);
    QList<bool> digit2ModifiedAfter206;
    // Set after the read above, which uses command 206 too and is not to be recorded. The list
    // shows that digit 2 stays modified through the reply to digit 0 and is cleared by its own.
    engine->OnChange = [&](TObject*, uint8_t Cmd) {
        if (Cmd == 206)
            digit2ModifiedAfter206 << digits.FoundItemByDigitID(2)->GetModified();
    };
    Server.ClearTranscript();
    ASSERT_TRUE(engine->PrepareWriteAllChangedFeatureFlagsSettingsWriteBatch());
    const TWalk walk = RunBatch(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 206, 206, 130 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    // Two bytes of access code, the digit ID and the new value. Digit 1 was not changed and is not
    // sent.
    EXPECT_EQ(RequestData(206), QList<QByteArray>({ Hex("3C 96 00 09"), Hex("3C 96 02 05") }));
    EXPECT_EQ(digit2ModifiedAfter206, QList<bool>({ true, false }));
    EXPECT_EQ(Sim->Maker.FeatureFlags, 0x00292239u);
    EXPECT_EQ(holder.GetFeatureFlagsValue(), 0x00292239u);
    EXPECT_FALSE(holder.IsAnyByteModified());
    EXPECT_TRUE(digits.FoundItemByDigitID(0)->GetDownloadedOk());
    EXPECT_TRUE(digits.FoundItemByDigitID(2)->GetDownloadedOk());
}
