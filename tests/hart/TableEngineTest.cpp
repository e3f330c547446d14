// Replies and batches of the table-page engine fed in this process: the parameter and level-to-volume
// pages, refused pages, the page list and its cursor, the supported-table sets and the progress texts.

#include "GenericEngineFixture.h"
#include "TableEngineFixture.h"
#include "support/HartEngineReplies.h"

#include "hart/TReadWritePageListItems.h"
#include "params/TVMTHolder.h"
#include "platform/ByteStream.h"
#include "platform/TObject.h"

#include <gtest/gtest.h>

namespace {

// Feeds made-up replies to an engine without a line or a simulated device. A test puts a request
// into the engine, passes `Process` a reply built for it by `ReplyTo`, and checks the result code
// and what the engine stored. The tests of page lists, supported tables and progress texts call
// the engine or the list directly. Every test gets a new engine, since the test library builds the
// fixture anew each time.
class TableEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine->SetDeviceIDData(Hart5Device()); }
    // Sends a page request and hands the engine Reply (the data after the error and status words).
    TComError PageReply(uint8_t Table, uint8_t Page, const QByteArray& Reply)
    {
        // The request comes first because the reply is checked against the table and page asked
        // for. EXPECT is used since the ASSERT macros return without a value, which this function
        // cannot do.
        EXPECT_TRUE(Engine->ReadTableByPageCmd144(Table, Page));
        return Engine->Process(ReplyTo(*Engine, Hex("00 00 00 01") + Reply));
    }
    static QByteArray Record(uint8_t Attribute, uint8_t Unit, const char* Value)
    {
        // The value is given as hex text rather than as a number, so a test can pass fewer than
        // four bytes and cut a record short.
        return TByteWriter().U8(Attribute).U8(Unit).Data() + Hex(Value);
    }
    TOwnedObject<TestTableEngine> Engine = NewTableEngine();
};

} // namespace

TEST_F(TableEngineTest, ParameterPageRecords)
{
    // A value of 99 set beforehand shows what the page leaves alone: for these four the value has
    // to survive while the attribute reads 0.
    for (int number : { 12, 13, 14, 15 })
        Engine->SetParam(number, 99.0);
    // P10 integer, P11 a single, P12 an empty slot, P13 a record cut short; P14 and P15 not sent.
    const QByteArray page = Hex("00 01") + Record(17, 0, "FF FF FF FE") + Record(2, 45, "40 20 00 00")
        + Record(0, 45, "41 20 00 00") + Record(2, 45, "41 20");
    EXPECT_EQ(PageReply(0, 1, page), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetParam(10).Value, 4294967294.0);
    EXPECT_EQ(Engine->GetParam(10).Attrib, 17);
    // 40 20 00 00 is 2.5 as a single, and unit code 45 is the metre. P12 carried 41 20 00 00,
    // which is 10.0, but its attribute 0 keeps that value out of the table.
    EXPECT_EQ(Engine->GetParam(11).Value, 2.5);
    EXPECT_EQ(Engine->GetParam(11).Dim, "m");
    EXPECT_EQ(Engine->GetParam(11).Status, Engine->HARTErrorStr());
    EXPECT_EQ(Engine->GetParam(12).Attrib, 0);
    EXPECT_EQ(Engine->GetParam(12).Value, 99.0);
    // A whole record has six bytes. P13 came with four, its attribute, unit and half a value, and
    // is treated like P14 and P15, which did not come at all.
    for (int number : { 13, 14, 15 }) {
        EXPECT_EQ(Engine->GetParam(number).Value, 99.0) << number;
        EXPECT_EQ(Engine->GetParam(number).Attrib, 0) << number;
    }
    EXPECT_EQ(Engine->GetLastTableSuccessRWPageIndex(), 1);
    EXPECT_EQ(Engine->GetPossibleTablePageCount(), 10);
}

TEST_F(TableEngineTest, PageRepliesThatAreRefused)
{
    struct Case {
        const char* Name;
        uint8_t Table;
        uint8_t Page;
        QByteArray Reply;
    };
    // The sixty bytes of the first case are ten whole records, so nothing but the page number is
    // wrong there. A level-to-volume page has three bytes of size and units and then ten pairs of
    // eight bytes; its case has 79 bytes of pairs, one too few.
    const Case cases[] = {
        { "another page", 0, 3, Hex("00 04") + QByteArray(60, '\0') },
        { "another table", 0, 3, Hex("01 03") + QByteArray(83, '\0') },
        { "table 2", 2, 0, Hex("02 00") + QByteArray(83, '\0') },
        { "model table without a parser", 12, 0, Hex("0C 00") + QByteArray(83, '\0') },
        { "level-to-volume page cut short", 1, 0, Hex("01 00 03 2D 2B") + QByteArray(79, '\0') },
        { "echo list page cut short", 3, 0, Hex("03 00 03 00 2D") + QByteArray(79, '\0') },
        { "shorter than its head", 0, 0, Hex("00") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageReply(c.Table, c.Page, c.Reply), TComError::cerr_UNKOWNCMD) << c.Name;
    }
    PageReply(0, 3, Hex("00 04") + QByteArray(60, '\0'));
    // A refused page leaves no successful page index behind, which reads as -1 and not as page 3
    // or 4.
    EXPECT_EQ(Engine->GetLastTableSuccessRWPageIndex(), -1);
}

// A write reply needs the error and status words and the table index; the page index after it, when the
// device sends it, must be the page written.
TEST_F(TableEngineTest, WriteReplyConfirmsTheTableAndThePageItNames)
{
    struct Case {
        const char* Name;
        QByteArray Reply;
        TComError Result;
    };
    // Table 12, 0C in the replies, is the one the fixture engine takes write replies for.
    const uint8_t table = TestTableEngine::ModelTable;
    const Case cases[] = {
        { "table and page", Hex("00 00 00 01 0C 02"), TComError::cerr_OK },
        { "table only", Hex("00 00 00 01 0C"), TComError::cerr_OK },
        { "another page", Hex("00 00 00 01 0C 03"), TComError::cerr_UNKOWNCMD },
        { "another table", Hex("00 00 00 01 0D"), TComError::cerr_UNKOWNCMD },
        { "no table index", Hex("00 00 00 01"), TComError::cerr_UNKOWNCMD },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The counter runs on over the cases, so each compares with the count just before its own
        // request.
        const int taken = Engine->ModelTableWritesTaken;
        ASSERT_TRUE(Engine->WriteTableByPageCmd145(table, 2));
        EXPECT_EQ(Engine->Process(ReplyTo(*Engine, c.Reply)), c.Result);
        const bool ok = c.Result == TComError::cerr_OK;
        EXPECT_EQ(Engine->ModelTableWritesTaken, taken + (ok ? 1 : 0));
        // The accepted replies come first and set the index to 2. The refused ones after them must
        // bring it back to -1, so an old success does not pass for a new one.
        EXPECT_EQ(Engine->GetLastTableSuccessRWPageIndex(), ok ? 2 : -1);
    }
    // Tables 0 to 7 are not written by pages in this layer.
    ASSERT_TRUE(Engine->WriteTableByPageCmd145(0, 0));
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, Hex("00 00 00 01 00 00"))), TComError::cerr_UNKOWNCMD);
}

// Page 3 starts at pair 30 and brings ten pairs, but the table ends at item 31. The first two are
// stored and the other eight dropped, without refusing the page.
TEST_F(TableEngineTest, LevelToVolumePageOfMorePairsThanTheTableHoldsFillsItsMaximum)
{
    // Table 1, page 3, a size of 28 hex, which is 40 pairs, and the unit codes 45 and 43. The
    // announced size is cut down to the maximum as well.
    QByteArray page = Hex("01 03 28 2D 2B");
    for (int i = 0; i < 10; ++i)
        page += TByteWriter().F32(float(30 + i)).F32(float(300 + i)).Data();
    EXPECT_EQ(PageReply(1, 3, page), TComError::cerr_OK);
    const TVMTHolder& table = *Engine->VMTTable();
    ASSERT_EQ(table.GetTableSize(), VtlVMTMaxPairs);
    EXPECT_EQ(table.GetItem(30)->GetInputValue(), 30.0f);
    EXPECT_EQ(table.GetItem(31)->GetOutputValue(), 301.0f);
    EXPECT_TRUE(table.GetItem(31)->GetValueOkValid());
}

TEST_F(TableEngineTest, SupportedTableSets)
{
    EXPECT_TRUE(Engine->IsThisFastTablePageReadSupported(0));
    EXPECT_TRUE(Engine->IsThisFastTablePageReadSupported(3));
    EXPECT_FALSE(Engine->IsThisFastTablePageReadSupported(4));
    // An index far outside the tables and a negative one are answered with false.
    EXPECT_FALSE(Engine->IsThisFastTablePageReadSupported(32));
    EXPECT_FALSE(Engine->IsThisFastTablePageReadSupported(-1));
    using M = TFastPageTableSupportedMode;
    // A set counts as supported when all of its tables are. The level-to-volume table is in both
    // sets, so the second fails on its other member.
    EXPECT_TRUE(Engine->IsThisFastTablesPageReadSupported({ M::tTSupM_VMT, M::tTSupM_LFEchoMap }));
    EXPECT_FALSE(Engine->IsThisFastTablesPageReadSupported({ M::tTSupM_VMT, M::tTSupM_SFEchoMap }));
    EXPECT_FALSE(Engine->IsThisFastTablePageWriteSupported(0));

    QString text;
    EXPECT_TRUE(Engine->IsFastTableByPageReadWriteModeEnabledStateInStr(text));
    EXPECT_EQ(text, "Fast table reading mode enabled.");
    // The model still reports page support here: the user's switch alone turns the mode off and
    // changes the text.
    Engine->SetUserFastTableByPageReadWriteModeEnabled(false);
    EXPECT_FALSE(Engine->IsFastTableByPageReadWriteModeEnabledStateInStr(text));
    EXPECT_EQ(text, "Fast table reading mode off.");
}

TEST_F(TableEngineTest, ProgressTextsNameTheTableAndThePages)
{
    Engine->ReadTableByPageCmd144(1, 2);
    // This text shows the page index as requested, counted from 0. The parameter text below counts
    // from 1, so page index 4 is the fifth of six.
    EXPECT_EQ(Engine->GetCommandNameStr(144), "Read VMT page (02)");
    // One parameter on each of pages 0 to 5, which gives the six pages of the text.
    for (int number : { 1, 11, 21, 31, 41, 51 })
        Engine->SetParamChecked(number, true);
    Engine->PrepareParamReadBatchWFTPg();
    Engine->BatchList().front().ControlAndAnswerFnc();
    Engine->ReadTableByPageCmd144(0, 4);
    EXPECT_EQ(Engine->GetCommandNameStr(144), "Read parameters table pages (05/06)");
    EXPECT_EQ(Engine->GetCommandNameStr(203), "Write Sweep Control");
}

// A parameter walk skips the pages without a checked parameter: the progress counts the pages it reads.
TEST_F(TableEngineTest, ProgressOfAParameterWalkWithGapsStaysWithinItsCount)
{
    for (int number : { 1, 51 })
        Engine->SetParamChecked(number, true);
    Engine->PrepareParamReadBatchWFTPg();
    // No walk runs here, so the first entry's function is called by hand. After it the page list
    // is filled and its cursor stands on the first page.
    Engine->BatchList().front().ControlAndAnswerFnc();
    TReadWritePageListItems& pages = *Engine->ReadWritePageItemsListForParams();
    ASSERT_EQ(pages.Count(), 2);
    QStringList shown;
    // Starts from the selected item, since stepping first would skip page 0.
    for (const TReadWritePageListItem* page = pages.LastSelectedItem(); page; page = pages.StepNextSelectedItem()) {
        // The text names the page last requested, so the request has to come before it. P51 lies
        // on page index 5 but is the second page read, hence 02/02.
        Engine->ReadTableByPageCmd144(0, static_cast<uint8_t>(page->GetPageIndex()));
        shown << Engine->GetCommandNameStr(144);
    }
    EXPECT_EQ(shown, QStringList({ "Read parameters table pages (01/02)", "Read parameters table pages (02/02)" }));
}

TEST(ReadWritePageListItemsTest, DuplicatesRuleAndCursor)
{
    TReadWritePageListItems list(nullptr);
    EXPECT_NE(list.AddNewItem(2), nullptr);
    // Under the rule a new list starts with, a page that is already there is not added and the
    // caller gets null.
    EXPECT_EQ(list.AddNewItem(2), nullptr);
    EXPECT_NE(list.AddNewItem(5), nullptr);
    list.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(list.AddNewItem(5), EListError);
    list.SetDuplicates(TDuplicates::dupAccept);
    // Inserting at the front under the accepting rule gives the order 5, 2, 5.
    EXPECT_NE(list.InsertNewItem(0, 5), nullptr);
    ASSERT_EQ(list.Count(), 3);

    // Adding and inserting do not move the cursor. It still stands before the first item, which is
    // not the end, so the first step returns item 0.
    EXPECT_EQ(list.LastSelectedItem(), nullptr);
    EXPECT_FALSE(list.IsEndStepNextSelectedItem());
    QList<int> pages;
    while (TReadWritePageListItem* item = list.StepNextSelectedItem())
        pages << item->GetPageIndex();
    EXPECT_EQ(pages, QList<int>({ 5, 2, 5 }));
    EXPECT_TRUE(list.IsEndStepNextSelectedItem());
    // The step that returned null leaves the index on the last item.
    EXPECT_EQ(list.GetLastSelectedItemIndex(), 2);

    TReadWritePageListItems copy(nullptr);
    list.SetDuplicates(TDuplicates::dupIgnore);
    // With the ignoring rule the copy of 5, 2, 5 drops the second 5 and keeps two items.
    copy.Assign(&list);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetLastSelectedItemIndex(), 2);
    // Ten steps are more than the list has, so the item stops at the end: 5, 2, 5 becomes 2, 5, 5.
    list.MoveItemDown(list.FirstItem(), 10);
    EXPECT_EQ(list.LastItem()->GetPageIndex(), 5);
    EXPECT_EQ(list.FirstItem()->GetPageIndex(), 2);
}
