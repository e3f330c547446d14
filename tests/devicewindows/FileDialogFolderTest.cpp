/*
 * Checks where a file dialog starts: at the home path first, then in the folder of the last chosen
 * file, and at home again once that folder no longer exists.
 */
#include "devicewindows/FileDialogFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFolderTest, StartsAtHomeThenAtTheLastFolderChosenNeverTheWorkingFolder)
{
    QTemporaryDir home;
    QTemporaryDir other;
    ASSERT_TRUE(home.isValid() && other.isValid());
    TFileDialogFolder folder(home.path());

    struct Case {
        QString initial;
        QString expected;
    };
    const QString homeFile = QDir(home.path()).filePath(QStringLiteral("trend.csv"));
    // An empty name gives the folder itself, a bare file name is joined to it, and an absolute
    // path comes back unchanged.
    for (const Case& c : { Case { QString(), home.path() }, Case { QStringLiteral("trend.csv"), homeFile },
             Case { QStringLiteral("/abs/x.par"), QStringLiteral("/abs/x.par") } })
        EXPECT_EQ(folder.StartPath(c.initial), c.expected) << c.initial.toStdString();

    folder.Chosen(QDir(other.path()).filePath(QStringLiteral("settings.par")));
    EXPECT_EQ(folder.StartPath(QString()), other.path());
    EXPECT_EQ(folder.StartPath(QStringLiteral("x.dat")), QDir(other.path()).filePath(QStringLiteral("x.dat")));

    folder.Chosen(QString());
    EXPECT_EQ(folder.StartPath(QString()), other.path()) << "a cancelled dialog keeps the folder";
}

TEST(FileDialogFolderTest, AFolderThatWentAwayFallsBackToHome)
{
    QTemporaryDir home;
    TFileDialogFolder folder(home.path());
    {
        // QTemporaryDir deletes its directory when it is destroyed, so the inner scope has to end
        // before StartPath is asked.
        QTemporaryDir gone;
        folder.Chosen(QDir(gone.path()).filePath(QStringLiteral("a.lin")));
    }
    EXPECT_EQ(folder.StartPath(QString()), home.path());
}

} // namespace
