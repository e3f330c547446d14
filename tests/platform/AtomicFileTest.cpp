#include "platform/AtomicFile.h"
#include "platform/TIniFile.h"
#include "platform/TXmlDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Makes every write beyond Limit bytes fail with EFBIG while it lives (even for root, unlike a read-only
// folder), so that a save breaks off half-way as it would on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Limit)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        limit.rlim_cur = Limit;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FSaved {};
    void (*FOldHandler)(int) = nullptr;
};

class AtomicFileTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Target = Dir.filePath(QStringLiteral("data.bin"));
    const QByteArray Old = QByteArray("previous content\n");
    const QByteArray Large = QByteArray(256 * 1024, 'x');

    void SetUp() override { ASSERT_TRUE(WriteFileAtomic(Target, Old)); }
    // Only the target is left: no temporary file stays behind after a failure.
    void ExpectOnlyTarget() const
    {
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList({ QFileInfo(Target).fileName() }));
    }
};

TEST_F(AtomicFileTest, WritesAndReadsWholeFiles)
{
    EXPECT_EQ(ReadWholeFile(Target), Old);
    ASSERT_TRUE(WriteFileAtomic(Target, Large));
    EXPECT_EQ(ReadWholeFile(Target), Large);
    QString error;
    EXPECT_FALSE(ReadWholeFile(Dir.filePath(QStringLiteral("missing")), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("missing")));
    ExpectOnlyTarget();
}

TEST_F(AtomicFileTest, AWriteThatBreaksOffKeepsThePreviousFile)
{
    QString error;
    {
        TFileSizeLimit limit(4096);
        EXPECT_FALSE(WriteFileAtomic(Target, Large, &error));
        EXPECT_THROW(WriteFileAtomicOrRaise(Target, Large), EWriteError);
    }
    EXPECT_TRUE(error.contains(QStringLiteral("data.bin"))) << error.toStdString();
    EXPECT_EQ(ReadWholeFile(Target), Old);
    ExpectOnlyTarget();
}

TEST_F(AtomicFileTest, AWriteThatBreaksOffInTheLastFlushKeepsThePreviousFile)
{
    // Smaller than the file's write buffer: nothing reaches the disk before the final flush.
    {
        TFileSizeLimit limit(100);
        EXPECT_FALSE(WriteFileAtomic(Target, QByteArray(1000, 'y')));
    }
    EXPECT_EQ(ReadWholeFile(Target), Old);
    ExpectOnlyTarget();
}

TEST_F(AtomicFileTest, DocumentAndIniWritersKeepThePreviousFileWhenASaveBreaksOff)
{
    const QString xmlName = Dir.filePath(QStringLiteral("doc.xml"));
    const QString iniName = Dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(WriteFileAtomic(xmlName, "<?xml version=\"1.0\"?>\n<Old />\n"));
    ASSERT_TRUE(WriteFileAtomic(iniName, "[Main]\nKey=old\n"));

    TXmlDocument doc;
    doc.CreateDocumentElement(QStringLiteral("New")).SetText(QString::fromLatin1(Large));
    TIniFile ini(iniName);
    TMemIniFile memIni(iniName);
    memIni.WriteString(QStringLiteral("Main"), QStringLiteral("Big"), QString::fromLatin1(Large));
    {
        TFileSizeLimit limit(4096);
        EXPECT_FALSE(doc.SaveToFile(xmlName));
        EXPECT_THROW(ini.WriteString(QStringLiteral("Main"), QStringLiteral("Key"), QString::fromLatin1(Large)),
            EIniFileException);
        EXPECT_THROW(memIni.UpdateFile(), EIniFileException);
    }
    EXPECT_FALSE(doc.LastError().isEmpty());
    EXPECT_EQ(ReadWholeFile(xmlName), QByteArray("<?xml version=\"1.0\"?>\n<Old />\n"));
    EXPECT_EQ(ReadWholeFile(iniName), QByteArray("[Main]\nKey=old\n"));
    // The ini file written through shows what its file holds, not the write that failed.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Key"), QString()), QStringLiteral("old"));
}

// A save killed half-way leaves its temporary beside the target; the next save of that file removes it once
// it is stale, while a temporary still being written, another file's temporary and files of other names stay.
TEST_F(AtomicFileTest, ASaveRemovesItsOwnStaleTemporariesOnly)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        const char* Name;
        int64_t AgeSecs;
        bool Removed;
    } files[] = {
        { "data.bin.AbC123", 3600, true },
        { "data.bin.zz9zzz", StaleSaveTemporaryAgeSecs + 60, true },
        { "data.bin.XyZ789", 0, false }, // a save running in another process
        { "data.bin.QwE456", StaleSaveTemporaryAgeSecs - 60, false },
        { "data.bin.bak", 3600, false },
        { "data.bin.backup", 3600, false }, // six characters, but of one kind: a user's copy
        { "data.bin.000001", 3600, false },
        { "data.bin.AbC1234", 3600, false },
        { "data.bin.AbC12", 3600, false },
        { "data.bin.Ab-123", 3600, false },
        { "data.bin~.AbC123", 3600, false },
        { "other.bin.AbC123", 3600, false },
    };
    for (const auto& f : files) {
        QFile file(Dir.filePath(QString::fromLatin1(f.Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Flushed first: a write after the time is set would set it anew.
        ASSERT_TRUE(file.write("partial") > 0 && file.flush());
        ASSERT_TRUE(file.setFileTime(now.addSecs(-f.AgeSecs), QFileDevice::FileModificationTime));
    }
    // A stale-looking name that is a folder or a link is no temporary of a save.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("data.bin.Folder")));
    ASSERT_TRUE(
        QFile::link(Dir.filePath(QStringLiteral("data.bin.bak")), Dir.filePath(QStringLiteral("data.bin.LnK123"))));

    ASSERT_TRUE(WriteFileAtomic(Target, Large));
    EXPECT_EQ(ReadWholeFile(Target), Large);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(Dir.filePath(QString::fromLatin1(f.Name))), !f.Removed) << f.Name;
    EXPECT_TRUE(QFileInfo(Dir.filePath(QStringLiteral("data.bin.Folder"))).isDir());
    EXPECT_TRUE(QFileInfo(Dir.filePath(QStringLiteral("data.bin.LnK123"))).isSymLink());
}

} // namespace

// Every whole-file reader shares one cap, checked before a byte is read: a file one byte beyond it (sparse,
// so it costs no disk) is refused by the plain reader, the XML reader and the ini files, and an ini file that
// was never read is never replaced by a save.
TEST(FileReadCap, EveryReaderRefusesAFileBeyondTheCap)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("huge.ini"));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("[A]\nB=1\n") > 0);
        ASSERT_TRUE(file.resize(MaxReadFileSize + 1));
    }
    EXPECT_TRUE(FileTooLargeToRead(name));
    QString error;
    EXPECT_FALSE(ReadWholeFile(name, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("larger than"))) << error.toStdString();
    TXmlDocument document;
    EXPECT_FALSE(document.LoadFromFile(name));

    TMemIniFile ini(name);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("C"), 2);
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    EXPECT_EQ(QFileInfo(name).size(), MaxReadFileSize + 1) << "left as it was";

    ASSERT_TRUE(QFile::resize(name, MaxReadFileSize));
    EXPECT_FALSE(FileTooLargeToRead(name));
    EXPECT_TRUE(ReadWholeFile(name).has_value()) << "the cap itself is allowed";
}
