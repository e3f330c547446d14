/*
 * Checks the version and build time a program reports about itself, and the trimming of trailing
 * characters. Tables of inputs run through one function each and print the input on failure, so a
 * new case is one more row. The expected build version is written out here and must change
 * together with the project version.
 */
#include "foundation/ProgramFile.h"
#include "foundation/TrimRight.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFileTest, VersionComesFromTheBuildAsFourNumbers)
{
    EXPECT_EQ(GetProgramFileVersion(), "1.0.0.1");
    const struct {
        const char* project;
        const char* text;
    } cases[] = {
        { "1.0.0.1", "1.0.0.1" },
        { "2.5", "2.5.0.0" },
        { "7", "7.0.0.0" },
        { "65535.0.0.1", "65535.0.0.1" },
        { "", "" },
        { "1.2.3.4.5", "" },
        { "1.x", "" },
        { "65536.0", "" },
        { "1..2", "" },
        { "-1.0", "" },
        { "+1.0", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileVersionText(c.project), c.text) << c.project;
}

TEST(ProgramFileTest, LinkTimeIsTheBuildTimeCountedInDaysFrom1899)
{
    // The Unix epoch is day 25569 in this count, and 86400 + 43200 seconds add one and a half
    // days.
    EXPECT_DOUBLE_EQ(UnixSecondsToDateTime(0), 25569.0);
    EXPECT_DOUBLE_EQ(UnixSecondsToDateTime(86400 + 43200), 25570.5);
    const TDateTime built = GetProgramLinkDateTime();
    const TDateTime now = UnixSecondsToDateTime(QDateTime::currentSecsSinceEpoch());
    EXPECT_GT(built, UnixSecondsToDateTime(1600000000)); // 2020
    EXPECT_LE(built, now);
}

TEST(TrimRightTest, RemovesOnlyTrailingCopiesOfTheCharacter)
{
    const struct {
        const char* text;
        char ch;
        const char* trimmed;
    } cases[] = {
        { "TAG     ", ' ', "TAG" },
        { "  TAG  ", ' ', "  TAG" },
        { "    ", ' ', "" },
        { "", ' ', "" },
        { "A B", ' ', "A B" },
        { "????", '?', "" },
        { "AB??", '?', "AB" },
        { "AB? ", '?', "AB? " },
        { "TAG\t ", ' ', "TAG\t" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimRightChar(c.text, QLatin1Char(c.ch)), c.trimmed) << c.text;
    EXPECT_EQ(TrimRightSpaces("MESSAGE   "), "MESSAGE");
    EXPECT_EQ(TrimRightSpaces(QString(8, QLatin1Char(' '))), "");
    EXPECT_EQ(TrimRightSpaces("TAG\t"), "TAG\t");
}

} // namespace
