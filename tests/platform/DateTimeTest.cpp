/*
 * Checks date and time values held as a double: whole days since 1899-12-30 plus the fraction of a
 * day. The tests go from encoding and decoding through formatting by pattern to parsing text back,
 * using one fixed sample moment and explicit format settings where the expected text depends on
 * them. Parsing tests run under a pinned clock, because a missing year or a two-digit one is
 * completed from the current date. Failures must raise EConvertError with an exact message, and
 * the Try forms must leave their output untouched.
 */
#include "platform/Clock.h"
#include "platform/SysUtils.h"
#include "platform/TDateTime.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The conventions the program writes into its files: "yyyy.mm.dd" and "h:mm:ss".
TFormatSettings fileSettings()
{
    TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("yyyy.mm.dd");
    s.LongTimeFormat = QStringLiteral("h:mm:ss");
    s.DateSeparator = u'.';
    s.TimeSeparator = u':';
    // The comma also divides seconds from milliseconds when a time is parsed, which the
    // "14:07:09,5" case relies on.
    s.DecimalSeparator = u',';
    return s;
}

// Puts the day before the month, so "05.03.2024" reads as 5 March. Fields not set here keep their
// defaults.
TFormatSettings dayFirstSettings()
{
    TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.DateSeparator = u'.';
    return s;
}

// 2024-03-05 14:07:09.045, a Tuesday.
const TDateTime Sample = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);

// Pins the clock at a date so two-digit years and dates without a year are deterministic.
class DateTimeParseTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&FClock); }
    // The clock is shared by the whole program and FClock dies with the fixture, so it must be
    // taken out here or later code would use a dead object.
    void TearDown() override { SetClock(nullptr); }
    // Noon on 1 June 2024: the year 2024 is what the expected results for short years depend on.
    TManualClock FClock { EncodeDate(2024, 6, 1) + 0.5 };
};

} // namespace

TEST(DateTimeTest, EncodesDaysSince1899December30)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    // The last millisecond is number 86399999 of 86400000 in a day, so the fraction stays just
    // below 1 and does not reach the next date.
    EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), 86399999 / MSecsPerDay);
}

TEST(DateTimeTest, RefusesImpossibleDatesAndTimes)
{
    // 2023 has no 29 February, years must lie in 1 to 9999, and months and days must exist;
    // 2024-04-31 fails only on the length of April.
    const int dates[][3]
        = { { 2023, 2, 29 }, { 0, 1, 1 }, { 10000, 1, 1 }, { 2024, 13, 1 }, { 2024, 0, 1 }, { 2024, 4, 31 } };
    for (const auto& d : dates) {
        SCOPED_TRACE(d[0] * 10000 + d[1] * 100 + d[2]);
        EXPECT_EQ(
            thrownMessage<EConvertError>([&] { EncodeDate(d[0], d[1], d[2]); }), "Invalid argument to date encode");
        // The 7 is a marker: if it is still there after the call, the failed attempt wrote
        // nothing.
        TDateTime value = 7;
        EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], value));
        EXPECT_EQ(value, 7);
    }
    EXPECT_EQ(thrownMessage<EConvertError>([] { EncodeTime(24, 0, 0, 0); }), "Invalid argument to time encode");
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTimeTest, DecodesToTheNearestMillisecond)
{
    uint16_t y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    // The sum of date and time is not exact in binary, so decoding has to round to the nearest
    // millisecond; cutting off could turn 45 into 44.
    DecodeDate(Sample, y, m, d);
    DecodeTime(Sample, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({ y, m, d, h, n, s, ms }), std::vector<int>({ 2024, 3, 5, 14, 7, 9, 45 }));
    // Just below noon reads as noon, just below midnight as the next day.
    DecodeTime(0.5 - 1e-12, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({ h, n, s, ms }), std::vector<int>({ 12, 0, 0, 0 }));
    // The value is 1e-11 of a day, under a thousandth of a millisecond, short of midnight.
    // Rounding the time up must carry into the date, or this would read as 31 December at 0:00.
    DecodeDate(EncodeDate(2024, 12, 31) + 0.99999999999, y, m, d);
    EXPECT_EQ(std::vector<int>({ y, m, d }), std::vector<int>({ 2025, 1, 1 }));
    EXPECT_EQ(DayOfWeek(Sample), 3); // Tuesday
    EXPECT_EQ(DateOf(Sample), EncodeDate(2024, 3, 5));
    // Next to a day number of 45356 the fraction has fewer bits left than EncodeTime gives alone,
    // so the two are compared within 1e-9 of a day, about 0.09 ms.
    EXPECT_NEAR(TimeOf(Sample), EncodeTime(14, 7, 9, 45), 1e-9);
}

TEST(DateTimeTest, NegativeValuesCountDaysBackButTimeForward)
{
    uint16_t y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    // The whole part -1 goes one day back to 29 December, and the fraction 0.25 counts forward
    // from that midnight to 06:00. Rounding down to -2 with 0.75 left would give 28 December,
    // 18:00.
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({ y, m, d, h, n }), std::vector<int>({ 1899, 12, 29, 6, 0 }));
    EXPECT_EQ(DateTimeToQt(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(FormatDateTime("yyyy.mm.dd hh:nn", -1.25), "1899.12.29 06:00");
}

TEST(DateTimeTest, ValuesOutsideTheCalendarRaiseInsteadOfMisbehaving)
{
    // Valid days run from -693593 to 2958465. NaN needs care: it is neither below nor above a
    // bound, so a check that only looks for values outside the range would let it pass.
    for (double bad :
        { 1e10, -1e7, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(bad);
        uint16_t y = 0, m = 0, d = 0;
        EXPECT_EQ(thrownMessage<EConvertError>([&] { DecodeDate(bad, y, m, d); }), "Invalid argument to date decode");
        EXPECT_THROW(FormatDateTime("yyyy", bad), EConvertError);
    }
    // A pattern without date or time fields needs no decoding.
    EXPECT_EQ(FormatDateTime("'none'", 1e10), "none");
}

TEST(FormatDateTimeTest, WritesThePlatformFormatLanguage)
{
    // The sample has month 3 and minute 7, so a mix-up of the two meanings of m shows at once:
    // "mm" alone gives 03, after an hour 07. An empty pattern acts like "c".
    const struct {
        const char* Format;
        const char* Expected;
    } cases[] = {
        { "hh:nn:ss", "14:07:09" },
        { "yyyy.mm.dd", "2024.03.05" },
        { "h:mm:ss", "14:07:09" }, // m right after h is minutes
        { "hh mm", "14 07" },
        { "mm", "03" },
        { "yyyy.mm.dd@h:mm:ss", "2024.03.05@14:07:09" },
        { "yyyymmddhhnnss", "20240305140709" },
        { "d/m/yy", "5/3/24" },
        { "hh:nn:ss.zzz", "14:07:09.045" },
        { "s z", "9 45" },
        { "h:nn am/pm", "2:07 pm" },
        { "h:nn AM/PM", "2:07 PM" },
        { "h:nn a/p", "2:07 p" },
        { "hh:nn ampm", "02:07 PM" },
        { "dddd, d mmmm yyyy", "Tuesday, 5 March 2024" },
        { "ddd mmm", "Tue Mar" },
        { "'Date:' yyyy", "Date: 2024" },
        { "\"h\"h", "h14" },
        { "c", "03/05/2024 14:07:09" },
        { "ddddd", "03/05/2024" },
        { "tt", "14:07:09" },
        { "t", "14:07" },
        { "", "03/05/2024 14:07:09" },
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.Format), Sample, s), QString::fromLatin1(c.Expected));
    }
}

TEST(FormatDateTimeTest, SeparatorsAndSpecialTimes)
{
    TFormatSettings s = TFormatSettings::Invariant();
    // "/" and ":" in a pattern stand for the separators of the settings, not for themselves, which
    // is why "yyyy/mm/dd hh:nn" comes out with "-" and ".".
    s.DateSeparator = u'-';
    s.TimeSeparator = u'.';
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", Sample, s), "2024-03-05 14.07");
    // A 12-hour clock has no hour 0, so half past midnight is written as 12:30 am.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(0, 30, 0, 0)), "12:30 am");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(12, 30, 0, 0)), "12:30 pm");
    // The zero time stamp the program writes for "no time".
    EXPECT_EQ(FormatDateTime("yyyy.mm.dd@h:mm:ss", 0), "1899.12.30@0:00:00");
    // At exactly midnight the time is left out, so a pure date gives no "00:00:00".
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "03/05/2024");
    EXPECT_EQ(DateToStr(Sample, fileSettings()), "2024.03.05");
    EXPECT_EQ(TimeToStr(Sample, fileSettings()), "14:07:09");
    // A pattern that names itself expands only so far.
    s.ShortDateFormat = QStringLiteral("yy c");
    EXPECT_EQ(FormatDateTime("ddddd", Sample, s), "24  ");
}

TEST_F(DateTimeParseTest, ReadsDatesInTheOrderOfTheShortDateFormat)
{
    const TDateTime march5 = EncodeDate(2024, 3, 5);
    EXPECT_EQ(StrToDate("2024.03.05", fileSettings()), march5);
    EXPECT_EQ(StrToDate(" 2024 . 3 . 5 ", fileSettings()), march5);
    EXPECT_EQ(StrToDate("03/05/2024", TFormatSettings::Invariant()), march5);
    EXPECT_EQ(StrToDate("05.03.2024", dayFirstSettings()), march5);
    // One separator after a complete date is accepted.
    EXPECT_EQ(StrToDate("05.03.2024.", dayFirstSettings()), march5);
    // Two numbers: the current year.
    EXPECT_EQ(StrToDate("05.03", dayFirstSettings()), march5);
    EXPECT_EQ(StrToDate("3/5", TFormatSettings::Invariant()), march5);
    // Two-digit years fall within the 50 years before the current one.
    EXPECT_EQ(StrToDate("05.03.24", dayFirstSettings()), march5);
    // With the clock in 2024 the window starts at 1974 and ends at 2073: 80 becomes 1980, but 73
    // would be 1973, before the window, and so becomes 2073.
    EXPECT_EQ(StrToDate("05.03.80", dayFirstSettings()), EncodeDate(1980, 3, 5));
    EXPECT_EQ(StrToDate("05.03.73", dayFirstSettings()), EncodeDate(2073, 3, 5));
    // Four digits are taken literally: "0024" is the year 24, so the number of digits decides, not
    // the value.
    EXPECT_EQ(StrToDate("05.03.0024", dayFirstSettings()), EncodeDate(24, 3, 5));
}

TEST_F(DateTimeParseTest, ReadsTimesWithSeparatorsAndMarkers)
{
    const TFormatSettings s = TFormatSettings::Invariant();
    // The marker may stand before or after the time, and 12 is the special hour: 12 AM is 0 and 12
    // PM stays 12, while 2 PM becomes 14.
    const struct {
        const char* Text;
        TDateTime Expected;
    } cases[] = {
        { "14:07", EncodeTime(14, 7, 0, 0) },
        { "14", EncodeTime(14, 0, 0, 0) },
        { "14:07:09", EncodeTime(14, 7, 9, 0) },
        { "14:07:09.250", EncodeTime(14, 7, 9, 250) },
        { "2:07 PM", EncodeTime(14, 7, 0, 0) },
        { "2:07 pm", EncodeTime(14, 7, 0, 0) },
        { "12:00 AM", 0 },
        { "12:30 PM", EncodeTime(12, 30, 0, 0) },
        { "PM 2:07", EncodeTime(14, 7, 0, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_DOUBLE_EQ(StrToTime(QString::fromLatin1(c.Text), s), c.Expected);
    }
    // Digits after the decimal separator are a count of milliseconds, not a decimal fraction: ",5"
    // means 5 ms, not half a second.
    EXPECT_DOUBLE_EQ(StrToTime("14:07:09,5", fileSettings()), EncodeTime(14, 7, 9, 5));
}

TEST_F(DateTimeParseTest, ReadsDateAndTimeTogether)
{
    EXPECT_DOUBLE_EQ(
        StrToDateTime("2024.03.05 14:07:09", fileSettings()), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("2024.03.05", fileSettings()), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(StrToDateTime("14:07", fileSettings()), EncodeTime(14, 7, 0, 0));
    // Before day 0 the time has to be subtracted: day -1 with 06:00 is -1 - 0.25 = -1.25. Adding
    // it would give -0.75, which reads as 30 December, 18:00.
    EXPECT_DOUBLE_EQ(StrToDateTime("1899.12.29 06:00", fileSettings()), -1.25);
}

TEST_F(DateTimeParseTest, FormattedTextReadsBack)
{
    // Whole seconds only, because the texts below carry no milliseconds and the 45 ms of Sample
    // would be lost on the way back.
    const TDateTime seconds = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(seconds)), seconds);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(seconds, fileSettings()), fileSettings()), seconds);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(EncodeDate(1980, 1, 31))), EncodeDate(1980, 1, 31));
    EXPECT_DOUBLE_EQ(StrToDate(FormatDateTime("dd.mm.yyyy", seconds), dayFirstSettings()), EncodeDate(2024, 3, 5));
}

TEST_F(DateTimeParseTest, BadTextRaisesWithThePlatformMessages)
{
    const TFormatSettings s = fileSettings();
    // The list mixes wrong shapes with wrong values: "2024.02.30" has the right form but no such
    // day, "13:00 PM" joins a 24-hour value with a marker, and "2024/03/05" uses a separator these
    // settings do not have.
    for (const char* bad : { "", "abc", "2024.13.05", "2024.02.30", "2024.03.05 25:00", "2024.03.05 14:07 x", "14:60",
             "13:00 PM", "2024.03.", "2024/03/05" }) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromLatin1(bad);
        EXPECT_EQ(thrownMessage<EConvertError>([&] { StrToDateTime(text, s); }),
            "'" + text + "' is not a valid date and time");
        TDateTime value = 7;
        EXPECT_FALSE(TryStrToDateTime(text, value, s));
        EXPECT_EQ(value, 7);
    }
    // Text that StrToDateTime accepts can still be refused here: the date reader takes no time and
    // the time reader no date, each with its own message.
    EXPECT_EQ(thrownMessage<EConvertError>([&] { StrToDate("14:07", s); }), "'14:07' is not a valid date");
    EXPECT_EQ(thrownMessage<EConvertError>([&] { StrToTime("2024.03.05", s); }), "'2024.03.05' is not a valid time");
    EXPECT_THROW(StrToDate("2024.03.05 14:07", s), EConvertError);
}

TEST(SystemFormatSettingsTest, TranslatesTheLocaleIntoUsablePatterns)
{
    // The result depends on the machine's locale, so the test checks only what has to hold in all
    // of them.
    const TFormatSettings s = SystemFormatSettings();
    EXPECT_FALSE(s.DecimalSeparator.isNull());
    // If both were the same character, a list such as "1,5,2" could not be split into its numbers.
    EXPECT_NE(s.DecimalSeparator, s.ListSeparator);
    // Minutes must stay minutes whatever the locale's pattern letters.
    const QString time = FormatDateTime(s.LongTimeFormat, EncodeTime(13, 5, 9, 0), s);
    // A bare time lies on day 0, 30 December, so minutes mistaken for the month would print 12 and
    // the 05 would be missing.
    EXPECT_TRUE(time.contains(QStringLiteral("05"))) << time.toStdString();
    EXPECT_TRUE(time.contains(QStringLiteral("09"))) << time.toStdString();
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(1.5, s), s), 1.5);
}
