// The save dialog's filter: which filter a chosen file name belongs to, and the scripted answers.

#include "platform/UserDialogs.h"

#include "platform/TObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

// A window that cannot be made raises from code a menu action runs: the user reads why and the program goes
// on; the silent exception stays silent.
TEST(UserDialogsTest, AnExceptionLeavingAnActionIsShownAndTheProgramGoesOn)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    EXPECT_FALSE(RunShowingExceptions([] { throw Exception(QStringLiteral("Device Markers Window Create Error!")); }));
    EXPECT_FALSE(RunShowingExceptions([] { throw EAbort(QString()); }));
    EXPECT_FALSE(RunShowingExceptions([] { throw std::runtime_error("out of handles"); }));
    bool ran = false;
    EXPECT_TRUE(RunShowingExceptions([&] { ran = true; }));
    SetUserDialogs(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs.Shown,
        QStringList({ QStringLiteral("Device Markers Window Create Error!"), QStringLiteral("out of handles") }));
}
