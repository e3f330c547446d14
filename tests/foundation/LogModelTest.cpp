// The log model: visibility rule, row limit, class words and types, the error list, signals to views.

#include "foundation/TLogModel.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using LC = TLogClassType;

TDateTime At(int h, int m, int s)
{
    // The whole part is the day and the fraction the time of day: 12:34:56 is 45296 / 86400. The
    // rows show only the time, so the day does not matter here.
    return 45000.0 + (h * 3600 + m * 60 + s) / SecsPerDay;
}

class LogModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a fixed clock the time text of a row is known in advance; TearDown withdraws it
        // again, as it is a member of this fixture.
        SetClock(&clock);
        model.SetVisible(true);
    }
    void TearDown() override { SetClock(nullptr); }

    TManualClock clock { At(12, 34, 56) };
    TLogModel model;
};

TEST_F(LogModelTest, HiddenModelKeepsNothing)
{
    model.SetVisible(false);
    model.Add_Log("ERR", "lost");
    // The overload with a given time obeys the same visibility rule, and the hidden ERR line must
    // not reach the error list either.
    model.Add_Log(At(1, 2, 3), "SYS", "lost too");
    EXPECT_EQ(model.Rows().Count(), 0);
    EXPECT_EQ(model.ErrorRows().Count(), 0);
    model.SetVisible(true);
    model.Add_Log("SYS", "kept");
    EXPECT_EQ(model.Rows().Count(), 1);
}

TEST_F(LogModelTest, RowHoldsClockTimeClassWordAndText)
{
    model.Add_Log("sys", "hello");
    model.Add_Log(At(7, 5, 9), "ACK", "given time");
    ASSERT_EQ(model.Rows().Count(), 2);
    const TLogRow& first = model.Rows().Row(0);
    EXPECT_EQ(first.Time, "12:34:56");
    // The word is kept as it was written, in lower case; upper case is used only to find the type.
    EXPECT_EQ(first.ClassWord, "sys");
    EXPECT_EQ(first.Text, "hello");
    EXPECT_EQ(first.Type, LC::LogClass_None);
    // A time passed in takes the place of the clock's, and each part is padded to two digits.
    EXPECT_EQ(model.Rows().Row(1).Time, "07:05:09");
    EXPECT_EQ(model.Rows().Row(1).Type, LC::LogClass_ACK);
}

TEST_F(LogModelTest, MainListHoldsAtMost1001RowsAndDropsTheOldest)
{
    for (int i = 0; i < 1001; ++i)
        model.Add_Log("SYS", QString::number(i));
    EXPECT_EQ(model.Rows().Count(), 1001);
    // Reaching the limit does not set the flag. It is set once a row has been dropped, here by the
    // 1002nd line, which pushes out row "0" and leaves "1" as the first.
    EXPECT_FALSE(model.GetLogIsFull());

    model.Add_Log("SYS", "1001");
    EXPECT_EQ(model.Rows().Count(), 1001);
    EXPECT_TRUE(model.GetLogIsFull());
    EXPECT_EQ(model.Rows().Row(0).Text, "1");
    EXPECT_EQ(model.Rows().Row(1000).Text, "1001");

    model.Clear_Log();
    EXPECT_FALSE(model.GetLogIsFull());
    EXPECT_EQ(model.Rows().Count(), 0);
}

TEST_F(LogModelTest, LogIsFullStaysSetUntilClear)
{
    for (int i = 0; i < 1002; ++i)
        model.Add_Log("SYS", "x");
    // Hiding and showing the model does not count as clearing it.
    model.SetVisible(false);
    model.SetVisible(true);
    EXPECT_TRUE(model.GetLogIsFull());
}

struct WordCase {
    const char* Word;
    LC Type;
};

// The comparison takes the whole word with nothing trimmed: a longer word, a leading blank or a
// shortened form all give LogClass_None. The function is static, so neither a model nor a clock is
// needed.
TEST(LogModelClassWords, UpperCasedWordEqualToAClassWordGivesItsType)
{
    const WordCase cases[] = {
        { "STX", LC::LogClass_STX },
        { "stx", LC::LogClass_STX },
        { "FERR", LC::LogClass_FERR },
        { "ferr", LC::LogClass_FERR },
        { "Err", LC::LogClass_ERR },
        { "ACK", LC::LogClass_ACK },
        { "retry", LC::LogClass_Retry },
        { "FAILURE", LC::LogClass_Failure },
        { "Warning", LC::LogClass_Warning },
        { "SYS", LC::LogClass_None },
        { "SUB_CMD", LC::LogClass_None },
        { "", LC::LogClass_None },
        { "ERRX", LC::LogClass_None },
        { " ERR", LC::LogClass_None },
        { "WARN", LC::LogClass_None },
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(TLogModel::ClassTypeOfWord(c.Word), c.Type) << c.Word;
}

TEST_F(LogModelTest, AutoTypeComesFromTheWordAndErrorTypesAreCopied)
{
    model.Add_Log("ferr", "frame error");
    model.Add_Log("SYS", "plain");
    model.Add_Log("ERR", "error");
    model.Add_Log("WARNING", "warn");
    model.Add_Log("STX", "frame");
    EXPECT_EQ(model.Rows().Row(0).Type, LC::LogClass_FERR);
    // Of the five lines, ferr, ERR and WARNING are copied to the error list in their order of
    // arrival; the SYS and STX lines are not.
    ASSERT_EQ(model.ErrorRows().Count(), 3);
    EXPECT_EQ(model.ErrorRows().Row(0).ClassWord, "ferr");
    EXPECT_EQ(model.ErrorRows().Row(0).Text, "frame error");
    EXPECT_EQ(model.ErrorRows().Row(0).Time, "12:34:56");
    EXPECT_EQ(model.ErrorRows().Row(1).Type, LC::LogClass_ERR);
    EXPECT_EQ(model.ErrorRows().Row(2).Type, LC::LogClass_Warning);
}

TEST_F(LogModelTest, ExplicitTypeIsKeptWhateverTheWord)
{
    model.Add_Log("SYS", "as warning", LC::LogClass_Warning);
    // LogClass_None passed on purpose differs from leaving the type out: the word ERR is not
    // looked up, and the row stays out of the error list.
    model.Add_Log("ERR", "as nothing", LC::LogClass_None);
    model.Add_Log("FERR", "as retry", LC::LogClass_Retry);
    EXPECT_EQ(model.Rows().Row(0).Type, LC::LogClass_Warning);
    EXPECT_EQ(model.Rows().Row(1).Type, LC::LogClass_None);
    EXPECT_EQ(model.Rows().Row(2).Type, LC::LogClass_Retry);
    ASSERT_EQ(model.ErrorRows().Count(), 1);
    EXPECT_EQ(model.ErrorRows().Row(0).Text, "as warning");
}

TEST_F(LogModelTest, ErrorListIsNotCutWithTheMainListAndClearsOnItsOwn)
{
    for (int i = 0; i < 1005; ++i)
        model.Add_Log("ERR", QString::number(i));
    // The main list has dropped its four oldest rows by now, while the error list still holds all
    // 1005.
    EXPECT_EQ(model.Rows().Count(), 1001);
    EXPECT_EQ(model.ErrorRows().Count(), 1005);
    model.ClearErrorLog();
    EXPECT_EQ(model.ErrorRows().Count(), 0);
    EXPECT_EQ(model.Rows().Count(), 1001);
    // Clearing the errors leaves the main list and its full flag alone.
    EXPECT_TRUE(model.GetLogIsFull());
}

TEST_F(LogModelTest, ListsAnnounceEveryChangeBeforeAndAfter)
{
    QStringList events;
    TLogRowList* rows = model.RowsObject();
    // The handlers run inside the signal, so the count they record shows whether the list had
    // already changed at that moment. Views depend on this order.
    QObject::connect(rows, &TLogRowList::RowAboutToBeAppended,
        [&](int i) { events << QString("before-add %1 count %2").arg(i).arg(model.Rows().Count()); });
    QObject::connect(rows, &TLogRowList::RowAppended,
        [&](int i) { events << QString("added %1 count %2").arg(i).arg(model.Rows().Count()); });
    QObject::connect(rows, &TLogRowList::FirstRowAboutToBeRemoved,
        [&] { events << QString("before-remove count %1").arg(model.Rows().Count()); });
    QObject::connect(
        rows, &TLogRowList::FirstRowRemoved, [&] { events << QString("removed count %1").arg(model.Rows().Count()); });
    QObject::connect(rows, &TLogRowList::Cleared, [&] { events << "cleared"; });

    for (int i = 0; i < 1001; ++i)
        model.Add_Log("SYS", "x");
    // The events from filling the list are thrown away, so that what remains comes from one line
    // added at the limit and the clearing.
    events.clear();
    model.Add_Log("SYS", "y");
    model.Clear_Log();
    // The oldest row goes first, 1001 to 1000, and then the new one is added at index 1000, so the
    // list does not exceed its limit even for a moment.
    EXPECT_EQ(events,
        QStringList({ "before-remove count 1001", "removed count 1000", "before-add 1000 count 1000",
            "added 1000 count 1001", "cleared" }));
}

TEST_F(LogModelTest, RowsAsTextIsTabSeparatedWithCrLfAndSkipsUnknownRows)
{
    model.Add_Log("SYS", "first");
    model.Add_Log(At(1, 2, 3), "ERR", "second");
    // Indexes 7 and -1 name no row and are passed over without leaving an empty line. Every row
    // ends with CR LF, the last one included.
    EXPECT_EQ(model.RowsAsText({ 0, 1, 7, -1 }), "12:34:56\tSYS\tfirst\r\n01:02:03\tERR\tsecond\r\n");
    EXPECT_EQ(model.RowsAsText({}), "");
}

} // namespace
