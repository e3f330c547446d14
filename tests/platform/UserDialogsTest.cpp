// The save dialog's filter: which filter a chosen file name belongs to, and the scripted answers.

#include "platform/UserDialogs.h"

#include <gtest/gtest.h>

TEST(UserDialogsTest, FilterOfAFileFollowsItsExtension)
{
    const QString filter
        = QStringLiteral("Parameters list file|*.par|Parameters text list file|*.txt|*.csv file|*.csv");
    EXPECT_EQ(FilterIndexOfFile(filter, QStringLiteral("/tmp/a.par")), 1);
    EXPECT_EQ(FilterIndexOfFile(filter, QStringLiteral("/tmp/a.TXT")), 2);
    EXPECT_EQ(FilterIndexOfFile(filter, QStringLiteral("/tmp/a.csv")), 3);
    EXPECT_EQ(FilterIndexOfFile(filter, QStringLiteral("/tmp/a")), 1);
    EXPECT_EQ(FilterIndexOfFile(QStringLiteral("All|*.lin;*.csv|Any|*.*"), QStringLiteral("b.csv")), 1);
}

TEST(UserDialogsTest, ScriptedSaveAnswersWithTheGivenFilter)
{
    TScriptedDialogs dialogs;
    dialogs.FileAnswers = { QStringLiteral("x.lin"), QStringLiteral("y.csv"), std::nullopt };
    dialogs.FilterAnswers = { 2 };
    const QString filter = QStringLiteral("VMT|*.lin|CSV|*.csv");
    EXPECT_EQ(dialogs.SaveFileNameAndFilter({}, filter, {})->FilterIndex, 2);
    EXPECT_EQ(dialogs.SaveFileNameAndFilter({}, filter, {})->FilterIndex, 2);
    EXPECT_FALSE(dialogs.SaveFileNameAndFilter({}, filter, {}).has_value());
}
