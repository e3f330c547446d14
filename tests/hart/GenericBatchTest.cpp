// Batch lists of the generic engine: which commands each batch builder strings together, on HART 5 and
// HART 7 devices, and the control steps of the detection batch.

#include "GenericEngineFixture.h"

#include <gtest/gtest.h>

namespace {

// The command each step would send, in list order; a control step shows as "c", a separator as "s".
QStringList Steps(THART_Generic& Engine)
{
    QStringList steps;
    for (const TBatchListItem& step : Engine.BatchList()) {
        if (step.IsSeparator())
            steps << "s";
        else if (step.IsControl())
            steps << "c";
        else if (step.QueryFnc && step.QueryFnc())
            steps << QString::number(Engine.CmdTransmitted());
        else
            steps << "refused";
    }
    return steps;
}

class GenericBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Engine->SetDeviceIDData(Hart5Device()); }
    TOwnedObject<THART_Generic> Engine = NewGenericEngine();
};

} // namespace

TEST_F(GenericBatchTest, BatchBuildersByRevision)
{
    struct Case {
        const char* Name;
        std::function<void(THART_Generic&)> Build;
        QStringList Hart5;
        QStringList Hart7;
    };
    // After 40, only the ends of the current range get a trim command: 45 at 4 mA and 46 at 20 mA,
    // while 12 mA gets none. An empty expected list means that the builder adds no step but still
    // drops the old ones.
    const Case cases[] = {
        { "ident", [](THART_Generic& e) { e.PrepareIdentBatch(); }, { "13", "12", "1" }, { "13", "12", "1", "20" } },
        { "meas", [](THART_Generic& e) { e.PrepareMeasBatch(); }, { "1", "2", "3" }, { "1", "2", "3" } },
        { "status", [](THART_Generic& e) { e.PrepareGetDeviceStatusBatch(); }, {}, { "48" } },
        { "start info", [](THART_Generic& e) { e.PrepareStartInfoBatch(); }, {}, {} },
        { "22 mA", [](THART_Generic& e) { e.PrepareSetHibaAram22mABatch(); }, {}, {} },
        { "recording", [](THART_Generic& e) { e.PrepareRecordingCMDBatch(1, 0); }, {}, {} },
        { "address", [](THART_Generic& e) { e.PrepareWrSAddressBatch(); }, { "6" }, { "6" } },
        { "write set",
            [](THART_Generic& e) {
                // The AddBatchTo builders append, so several can share one batch, and the list has
                // to be cleared by hand first.
                e.ClearBatchList();
                e.AddBatchTo_WrTagDescDateBatch();
                e.AddBatchTo_WrMessageBatch();
                e.AddBatchTo_WrFinnalAssNBatch();
                // This one adds command 22 on HART 7 only, whereas the next adds it on both
                // revisions; hence one 22 on HART 5 and two on HART 7.
                e.AddBatchTo_IfNeedWrLongTagBatch();
                e.AddBatchTo_WrLongTagBatch();
            },
            { "18", "17", "19", "22" }, { "18", "17", "19", "22", "22" } },
        { "read set",
            [](THART_Generic& e) {
                e.ClearBatchList();
                e.AddBatchTo_RdTagDescDateBatch();
                e.AddBatchTo_RdMessageBatch();
                e.AddBatchTo_IfNeedRdLongTagBatch();
                e.AddBatchTo_RdLongTagBatch();
            },
            { "13", "12", "20" }, { "13", "12", "20", "20" } },
        { "fixed 4 mA", [](THART_Generic& e) { e.PrepareEnterFixCurrentModeWithClearBatch(4.0f); }, { "40", "45" },
            { "40", "45" } },
        { "fixed 20 mA", [](THART_Generic& e) { e.PrepareEnterFixCurrentModeWithClearBatch(20.0f); }, { "40", "46" },
            { "40", "46" } },
        { "fixed 12 mA", [](THART_Generic& e) { e.PrepareEnterFixCurrentModeWithClearBatch(12.0f); }, { "40" },
            { "40" } },
    };
    for (const Case& c : cases) {
        Engine->SetDeviceIDData(Hart5Device());
        Engine->AddBatchItem([] { return false; }); // a Prepare... builder drops what was there
        c.Build(*Engine);
        EXPECT_EQ(Steps(*Engine), c.Hart5) << c.Name << " on HART 5";
        // The list still holds the HART 5 steps here, so a builder that did not clear it would
        // show both runs.
        Engine->SetDeviceIDData(Hart7Device());
        c.Build(*Engine);
        EXPECT_EQ(Steps(*Engine), c.Hart7) << c.Name << " on HART 7";
    }
}

TEST_F(GenericBatchTest, ClearingTheBatchList)
{
    EXPECT_TRUE(Engine->IsBatchListEmpty());
    EXPECT_EQ(Engine->AddBatchItem([] { return true; }), 0);
    EXPECT_EQ(Engine->AddBatchItem({}, {}, [] { return uint8_t(1); }), 1);
    EXPECT_FALSE(Engine->IsBatchListEmpty());
    Engine->ClearBatchList();
    EXPECT_TRUE(Engine->IsBatchListEmpty());
    EXPECT_FALSE(Engine->DisableAbortBatchListProcess());
}

TEST_F(GenericBatchTest, DetectionBatchWithAnEmptyRangeSkipsEverything)
{
    Engine->PrepareReadCmd000AndDevIDInfos(5, 3);
    const TBatchList& list = Engine->BatchList();
    ASSERT_EQ(list.size(), 6u);
    // The list is built in full even when the first address lies past the last; the range is
    // checked only when the control step runs.
    EXPECT_EQ(list[0].ControlAndAnswerFnc(), bcr_SkipGroup);
    // Leaving out the steps up to the next separator leaves out the whole batch.
    EXPECT_TRUE(list.back().IsSeparator());
    EXPECT_EQ(list.back().SeparatorCFnc(), 4);
}

TEST_F(GenericBatchTest, DetectionBatchReadsTagAndMessageOnlyOfAnAnsweringDevice)
{
    Engine->PrepareReadCmd000AndDevIDInfos(2, 5);
    const TBatchList& list = Engine->BatchList();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_TRUE(list[0].IsControl());
    EXPECT_TRUE(list[2].IsControl());
    EXPECT_TRUE(list[5].IsSeparator());

    // This step has to run before the query, since it moves on to the address that command 0 is
    // sent to.
    ASSERT_EQ(list[0].ControlAndAnswerFnc(), bcr_Next);
    EXPECT_EQ(Engine->ReadCmd000Batch_AktIndex(), 2);
    ASSERT_TRUE(list[1].QueryFnc());
    // Five preambles, then a short frame: 82 is the master bit 0x80 with address 2, and the
    // closing 80 is the exclusive or of 02, 82, 00 and 00.
    EXPECT_EQ(Engine->GetOutgoingFrame(), Hex("FF FF FF FF FF 02 82 00 00 80"));
    // Without an answer there is no device to ask: the identity reads are left out, and would be refused.
    EXPECT_FALSE(list[3].QueryFnc());
    EXPECT_EQ(list[2].ControlAndAnswerFnc(), bcr_SkipGroup);

    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, Hex("FE 97 62 05 05 01 02 29 00 12 34 56"))), TComError::cerr_OK);
    EXPECT_TRUE(Engine->ReadCmd000SuccessfullOk());
    EXPECT_EQ(list[2].ControlAndAnswerFnc(), bcr_Next);
    // With the identity reads switched off, even a device that answered is left at its command 0;
    // they go on again for the steps below.
    Engine->SetEnabledReadDevIDInfosAtDetect(false);
    EXPECT_EQ(list[2].ControlAndAnswerFnc(), bcr_SkipGroup);
    Engine->SetEnabledReadDevIDInfosAtDetect(true);

    ASSERT_TRUE(list[3].QueryFnc());
    EXPECT_EQ(Engine->CmdTransmitted(), 13);
    // 21 data bytes: 6 of packed tag, 12 of packed descriptor and 3 of date. The message reply
    // below has 24, for 32 characters of 6 bits.
    const QByteArray tagDescDate = Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 01 7C");
    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, tagDescDate)), TComError::cerr_OK);
    EXPECT_TRUE(Engine->ReadCmd000TagDateRdSuccessfull());
    EXPECT_FALSE(Engine->ReadCmd000MsgRdSuccessfull());
    ASSERT_TRUE(list[4].QueryFnc());
    EXPECT_EQ(Engine->CmdTransmitted(), 12);
    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, QByteArray(24, '\0'))), TComError::cerr_OK);
    EXPECT_TRUE(Engine->ReadCmd000MsgRdSuccessfull());

    // A new command 0 forgets the earlier successes.
    ASSERT_TRUE(list[1].QueryFnc());
    // The marks fall when the request is built, before any reply, so a device that stays silent
    // cannot inherit those of the one before it.
    EXPECT_FALSE(Engine->ReadCmd000SuccessfullOk());
    EXPECT_FALSE(Engine->ReadCmd000TagDateRdSuccessfull());
    EXPECT_FALSE(Engine->ReadCmd000MsgRdSuccessfull());
    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, Hex("FE 97 62 05 05 01 02 29 00 12 34 56"))), TComError::cerr_OK);
    Engine->ClearReadCmd000SuccessfullOkState();
    // Clearing the mark by hand has the same effect as no answer: the tag and message reads are
    // skipped.
    EXPECT_EQ(list[2].ControlAndAnswerFnc(), bcr_SkipGroup);
}
