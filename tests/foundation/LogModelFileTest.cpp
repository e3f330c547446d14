// Log text files: saving the whole log, and appending each line to a file with the header check.

#include "foundation/TLogModel.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// This is 27 bytes long, the last two being CR LF. The 1024-byte test below calculates with this
// length.
const QByteArray Header = "System Time\tClass\tMessage\r\n";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker for a file that cannot be opened keeps it apart from one that exists but is
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LogModelFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetClock(&clock);
        // A hidden model drops its lines, so without this the tests would have nothing to write.
        model.SetVisible(true);
    }
    // The clock is a member of the fixture and must not stay installed after it.
    void TearDown() override { SetClock(nullptr); }
    QString Path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // The clock stands at 08:09:10, that is 29350 seconds into the day, so the expected lines can
    // be written out in full.
    TManualClock clock { 45000.0 + (8 * 3600 + 9 * 60 + 10) / SecsPerDay };
    // Declared after dir, so the model is destroyed before the temporary folder is removed.
    TLogModel model;
};

TEST_F(LogModelFileTest, SavedFileHasTheHeaderAndCrLfLinesInUtf8)
{
    model.Add_Log("SYS", "Port opened");
    model.Add_Log("ERR", QString::fromUtf8("Hiba: árvíztűrő"));
    ASSERT_TRUE(model.SaveComLogToFile(Path("log.txt")));
    EXPECT_EQ(ReadAll(Path("log.txt")),
        Header + "08:09:10\tSYS\tPort opened\r\n" + QString::fromUtf8("08:09:10\tERR\tHiba: árvíztűrő\r\n").toUtf8());
}

TEST_F(LogModelFileTest, SaveRefusesAnEmptyLogAndAnUnwritablePlace)
{
    EXPECT_FALSE(model.SaveComLogToFile(Path("empty.txt")));
    // An empty log is refused before any file is created.
    EXPECT_FALSE(QFile::exists(Path("empty.txt")));
    model.Add_Log("SYS", "x");
    EXPECT_FALSE(model.SaveComLogToFile(Path("no/such/folder/log.txt")));
}

TEST_F(LogModelFileTest, NewAppendFileGetsHeaderRowsSoFarAndEachNewLine)
{
    model.Add_Log("SYS", "before");
    model.SetAutoAppendToFileFileNameWithPath(Path("append.txt"));
    ASSERT_TRUE(model.StartAutoAppend());
    EXPECT_TRUE(model.GetAutoAppendToFileModeOn());
    model.Add_Log("STX", "after");
    // The file is read while the model still has it open, so each line has to be written through
    // as it is added.
    EXPECT_EQ(ReadAll(Path("append.txt")), Header + "08:09:10\tSYS\tbefore\r\n08:09:10\tSTX\tafter\r\n");

    model.StopAutoAppend();
    EXPECT_FALSE(model.IsAutoAppendFileOpen());
    model.Add_Log("SYS", "not appended");
    EXPECT_EQ(ReadAll(Path("append.txt")), Header + "08:09:10\tSYS\tbefore\r\n08:09:10\tSTX\tafter\r\n");
}

TEST_F(LogModelFileTest, HiddenModelAppendsNothing)
{
    model.SetAutoAppendToFileFileNameWithPath(Path("append.txt"));
    ASSERT_TRUE(model.StartAutoAppend());
    model.SetVisible(false);
    model.Add_Log("ERR", "lost");
    // Starting with an empty log writes the header alone, and the line added while hidden leaves
    // no trace.
    EXPECT_EQ(ReadAll(Path("append.txt")), Header);
}

TEST_F(LogModelFileTest, ExistingFileWithHeaderIsContinuedAtItsEnd)
{
    const QByteArray old = Header + "01:00:00\tSYS\told line\r\n";
    WriteAll(Path("old.txt"), old);
    // Rows collected before the start go into a new file only; a file that is continued gets just
    // the lines added from then on.
    model.Add_Log("SYS", "in the list, not written again");
    model.SetAutoAppendToFileFileNameWithPath(Path("old.txt"));
    ASSERT_TRUE(model.StartAutoAppend());
    model.Add_Log("ACK", "new");
    EXPECT_EQ(ReadAll(Path("old.txt")), old + "08:09:10\tACK\tnew\r\n");
}

TEST_F(LogModelFileTest, HeaderIsLookedForInTheFirst1024BytesOnly)
{
    // The search is for the header text without its CR LF, 25 bytes. Here 1024 - 27 + 2 = 999
    // filler bytes come first, so the text ends exactly at byte 1024. One more filler byte below
    // pushes its last character out of reach.
    const QByteArray inside = QByteArray(1024 - Header.size() + 2, 'x') + Header; // header ends at byte 1024
    const QByteArray outside = QByteArray(1024 - Header.size() + 3, 'x') + Header;
    WriteAll(Path("inside.txt"), inside);
    WriteAll(Path("outside.txt"), outside);

    model.SetAutoAppendToFileFileNameWithPath(Path("inside.txt"));
    EXPECT_TRUE(model.OpenAutoAppendFile());
    model.CloseAutoAppendFile();

    model.SetAutoAppendToFileFileNameWithPath(Path("outside.txt"));
    EXPECT_FALSE(model.OpenAutoAppendFile());
    EXPECT_EQ(ReadAll(Path("outside.txt")), outside);
}

TEST_F(LogModelFileTest, ExistingFileWithoutHeaderIsRefusedAndLeftAlone)
{
    const QByteArray foreign = "some other text\r\nnot a log\r\n";
    WriteAll(Path("other.txt"), foreign);
    model.Add_Log("SYS", "x");
    model.SetAutoAppendToFileFileNameWithPath(Path("other.txt"));
    EXPECT_FALSE(model.StartAutoAppend());
    EXPECT_FALSE(model.GetAutoAppendToFileModeOn());
    // A refused start also forgets the file name and leaves the mode off, so the line added next
    // does not touch the foreign file.
    EXPECT_TRUE(model.GetAutoAppendToFileFileNameWithPath().isEmpty());
    model.Add_Log("SYS", "y");
    EXPECT_EQ(ReadAll(Path("other.txt")), foreign);
}

TEST_F(LogModelFileTest, ReplacedFileIsReplacedOnceAndContinuedWhenReopened)
{
    WriteAll(Path("other.txt"), "foreign contents");
    model.Add_Log("SYS", "first");
    model.SetAutoAppendToFileFileNameWithPath(Path("other.txt"));
    model.SetAutoAppendFileOverWriteOn(true);
    ASSERT_TRUE(model.StartAutoAppend());
    EXPECT_EQ(ReadAll(Path("other.txt")), Header + "08:09:10\tSYS\tfirst\r\n");
    // Permission to overwrite holds for one start. If it stayed set, the next start would wipe the
    // lines written so far.
    EXPECT_FALSE(model.GetAutoAppendFileOverWriteOn());

    // Turned off and on again with the same name: the lines written so far stay.
    model.StopAutoAppend();
    model.Add_Log("SYS", "while off");
    ASSERT_TRUE(model.StartAutoAppend());
    // Only this line follows: the reopened file has its header and is continued, so the row added
    // while appending was off is left out.
    model.Add_Log("SYS", "second");
    EXPECT_EQ(ReadAll(Path("other.txt")), Header + "08:09:10\tSYS\tfirst\r\n08:09:10\tSYS\tsecond\r\n");
}

TEST_F(LogModelFileTest, AppendFileInAMissingFolderFailsAndIsForgotten)
{
    model.SetAutoAppendToFileFileNameWithPath(Path("missing/append.txt"));
    // The overwrite flag is dropped even when the start fails, so it cannot apply to a file chosen
    // later.
    model.SetAutoAppendFileOverWriteOn(true);
    EXPECT_FALSE(model.StartAutoAppend());
    EXPECT_FALSE(model.GetAutoAppendFileOverWriteOn());
    EXPECT_FALSE(model.GetAutoAppendToFileModeOn());
    EXPECT_TRUE(model.GetAutoAppendToFileFileNameWithPath().isEmpty());
    EXPECT_FALSE(QDir(Path("missing")).exists());
}

} // namespace
