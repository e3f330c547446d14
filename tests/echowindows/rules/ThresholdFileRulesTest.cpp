// The threshold settings file loops and the question before an unsound user set is applied, answered by
// scripted dialogs over real files in a temporary folder.

#include "K700ThresholdStore.h"

#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echowindows/rules/ThresholdFileRules.h"
#include "platform/UserDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The functions under test take only a store, so file names and button answers reach them through
// the scripted Dialogs, and the messages they show are read back from Dialogs.Shown. Each test has
// its own temporary folder.
class ThresholdFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SetUserDialogs(&Dialogs);
        // The last argument is the A/D value. Point 0 carries 700, which the failure tests read
        // back to see that a refused load changed nothing.
        S.SetMask(0, 3.0, 2.0, 700);
        S.SetMask(1, 6.0, 0.4, 900);
    }
    // SetUp hands out a pointer to a member of this fixture, so it has to be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { SetUserDialogs(nullptr); }
    void WriteFile(const QString& aName, const QByteArray& aBytes)
    {
        QFile file(aName);
        // ASSERT_TRUE leaves only this helper when the open fails: the test is marked as failed
        // but runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile destructor flushes and closes on return, so the bytes are in the file before
        // the code under test opens it.
        file.write(aBytes);
    }
    QByteArray ReadFile(const QString& aName)
    {
        QFile file(aName);
        // A missing file and an empty one both give an empty array, so tests that care about
        // existence ask QFile::exists instead.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
    K700ThresholdStore S;
};

const QString OverwriteQuestion = QStringLiteral("The specified file already exists!\r\nOverwrite?");

} // namespace

TEST_F(ThresholdFileTest, SavingOverAFileAsksCancelChoosesAgainYesOverwritesAndTheFileLoadsBack)
{
    const QString name = Dir.filePath("user.ths");
    WriteFile(name, "old");
    // Two rounds of the save dialog are scripted. The first answer names the existing user.ths and
    // is cancelled. The second gives user.txt, which turns into user.ths, so the file exists again
    // and Yes overwrites it.
    Dialogs.FileAnswers = { name, Dir.filePath("user.txt") };
    Dialogs.FilterAnswers = { 1, 2 };
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrYes };
    EXPECT_GT(SaveThresholdSettingsFile(&S.Store), 0);
    // The second question shows that the existence check uses the name after its extension was
    // changed, since no user.txt exists.
    EXPECT_EQ(Dialogs.Shown, QStringList({ OverwriteQuestion, OverwriteQuestion }));
    EXPECT_TRUE(Dialogs.FileAnswers.empty()) << "Cancel opens the save dialog again";
    EXPECT_NE(ReadFile(name), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(Dir.filePath("user.txt"))) << "any filter: the name takes .ths";

    // Loading into a second store keeps the comparison from setting S against itself.
    K700ThresholdStore fresh;
    Dialogs.FileAnswers = { name };
    EXPECT_GT(LoadThresholdSettingsFile(&fresh.Store), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fresh.Mask(i).GetADCValue(), S.Mask(i).GetADCValue()) << i;
        // Distances and widths are floating-point values that went through text, so they are
        // compared within a few units in the last place, while the A/D values must match exactly.
        EXPECT_DOUBLE_EQ(fresh.Mask(i).GetDistValue(), S.Mask(i).GetDistValue()) << i;
        EXPECT_DOUBLE_EQ(fresh.Mask(i).GetDistWidthValue(), S.Mask(i).GetDistWidthValue()) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fresh.Main(i).GetADCValue(), S.Main(i).GetADCValue()) << i;
}

TEST_F(ThresholdFileTest, ANewFileIsWrittenWithoutAQuestionAndACancelledDialogWritesNothing)
{
    // A name without an extension gets .ths as well, so the existence check below looks for
    // new.ths.
    Dialogs.FileAnswers = { Dir.filePath("new") };
    EXPECT_GT(SaveThresholdSettingsFile(&S.Store), 0);
    EXPECT_TRUE(QFile::exists(Dir.filePath("new.ths")));
    EXPECT_TRUE(Dialogs.Shown.isEmpty());

    // An empty optional stands for a cancelled dialog. The save uses it up, and the load that
    // follows finds no answer left, which must also count as no file chosen.
    Dialogs.FileAnswers = { std::nullopt };
    EXPECT_EQ(SaveThresholdSettingsFile(&S.Store), ThresholdFileResult::NoFileChosen);
    EXPECT_EQ(LoadThresholdSettingsFile(&S.Store), ThresholdFileResult::NoFileChosen);
    // A null store has a result of its own, distinct from a cancelled dialog, and shows no message
    // either.
    EXPECT_EQ(SaveThresholdSettingsFile(nullptr), ThresholdFileResult::NoHolder);
    EXPECT_EQ(LoadThresholdSettingsFile(nullptr), ThresholdFileResult::NoHolder);
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(ThresholdFileTest, FailuresAreReportedAndTheSettingsStay)
{
    const QString broken = Dir.filePath("broken.ths");
    WriteFile(broken, "<not a settings file");
    Dialogs.FileAnswers = { broken };
    EXPECT_LE(LoadThresholdSettingsFile(&S.Store), 0);
    const QString failed = QStringLiteral("Loading the \"threshold\" setting data from a file failed!\r\n");
    EXPECT_EQ(Dialogs.Shown,
        QStringList({ failed + broken + "\r\nThe file is no XML document (it is damaged or incomplete)." }));
    EXPECT_EQ(S.Mask(0).GetADCValue(), 700);

    // A pipe chosen after the damaged file is reported with its own reason, not the damaged file's.
    const QString pipe = Dir.filePath("pipe.ths");
    // An ordinary open of a pipe for reading waits until some process writes to it, so the load
    // has to look at the file type first or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { pipe };
    EXPECT_LE(LoadThresholdSettingsFile(&S.Store), 0);
    EXPECT_EQ(Dialogs.Shown,
        QStringList(
            { failed + pipe + "\r\nThe name chosen is not a regular file (it is a pipe, a socket or a device)." }));

    // A point outside its own limits: the message names the file, the point and the value.
    const QString outside = Dir.filePath("outside.ths");
    // Starting from a correctly saved file keeps the XML intact, so that only the limit check can
    // refuse it.
    ASSERT_EQ(S.Store.SaveToFileOnlyUserThresholdDescriptorSettings(outside, true, false), 1);
    // ReadFile finishes before WriteFile truncates the same file, as arguments are evaluated
    // before the call. The value 4096 is just one above the upper limit of 4095.
    WriteFile(outside, ReadFile(outside).replace(" ADCValue=\"700\"", " ADCValue=\"4096\""));
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { outside };
    EXPECT_LE(LoadThresholdSettingsFile(&S.Store), 0);
    EXPECT_EQ(Dialogs.Shown,
        QStringList({ failed + outside
            + "\r\nThreshold point \"Threshold mask item\" (TSItemID 4): ADCValue 4096 is outside its limits (0 to "
              "4095)." }));
    EXPECT_EQ(S.Mask(0).GetADCValue(), 700);

    // A store without a descriptor has nothing to save.
    TEchoInfoStorageHolder bare(nullptr);
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { Dir.filePath("empty.ths") };
    EXPECT_LE(SaveThresholdSettingsFile(&bare), 0);
    // Unlike the load messages, this one carries neither a file name nor a reason, and has no line
    // break at its end.
    EXPECT_EQ(Dialogs.Shown, QStringList({ "Saving the \"threshold\" setting data to a file failed!" }));
    EXPECT_FALSE(QFile::exists(Dir.filePath("empty.ths")));
}

TEST_F(ThresholdFileTest, ApplyingASetThatIsNotValidAsksAndNoIsTheDefault)
{
    EXPECT_TRUE(ConfirmApplyThresholdSettings(&S.Store));
    EXPECT_TRUE(ConfirmApplyThresholdSettings(nullptr));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "a sound set is applied without a question";

    // Clearing this one flag is enough to make the question appear; the point values stay as they
    // were.
    S.Set().GetMainThresholdSettings()->SetValid(false);
    EXPECT_FALSE(ConfirmApplyThresholdSettings(&S.Store)) << "unanswered: the first button, No";
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    // Such points go back with their own A/D value now, and the question says so.
    EXPECT_FALSE(Dialogs.Shown[0].contains(QLatin1String("A/D value 0"))) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("their own A/D value"))) << Dialogs.Shown[0].toStdString();
    // Answers are used in order: the first call gets No and returns false, the second gets Yes and
    // returns true.
    Dialogs.Answers = { TModalResult::mrNo, TModalResult::mrYes };
    EXPECT_FALSE(ConfirmApplyThresholdSettings(&S.Store));
    EXPECT_TRUE(ConfirmApplyThresholdSettings(&S.Store));
}

// Every load answers for itself: a good file loaded after a damaged one loads without a message, and the
// descriptor keeps no reason of the damaged one that a later message could show.
TEST_F(ThresholdFileTest, AGoodFileAfterADamagedOneShowsNoStaleReason)
{
    const QString good = Dir.filePath("good.ths");
    ASSERT_EQ(S.Store.SaveToFileOnlyUserThresholdDescriptorSettings(good, true, false), 1);
    const QString broken = Dir.filePath("broken.ths");
    // The first 40 bytes of a real settings file are a document that breaks off, which must give
    // the same reason as text that is not XML.
    WriteFile(broken, ReadFile(good).left(40));
    // The pointer is read again after both loads, so this test relies on a load filling the
    // existing descriptor and not replacing it.
    const TBaseThresholdCurveDescriptorSettings* descriptor = S.Store.GetThresholdCurveDescriptorSettings();
    ASSERT_NE(descriptor, nullptr);

    Dialogs.FileAnswers = { broken };
    EXPECT_LE(LoadThresholdSettingsFile(&S.Store), 0);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown[0].endsWith(QStringLiteral("The file is no XML document (it is damaged or incomplete).")))
        << Dialogs.Shown[0].toStdString();
    // The reason stays in the descriptor after the failed load; the next load has to clear it,
    // which the last check of this test confirms.
    EXPECT_FALSE(descriptor->GetLastLoadErrorText().isEmpty());

    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { good };
    EXPECT_GT(LoadThresholdSettingsFile(&S.Store), 0);
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_TRUE(descriptor->GetLastLoadErrorText().isEmpty()) << descriptor->GetLastLoadErrorText().toStdString();
}
