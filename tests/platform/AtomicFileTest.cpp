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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The pid of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A save killed half-way leaves its temporary beside the target; the next save of that file removes every
// such temporary whose writer is gone, whatever its age, and one nobody wrote to for the stale time. The
// user's own copies, whatever their names, stay: so do temporaries of a save still running and of other
// files.
TEST_F(AtomicFileTest, ASaveRemovesItsOwnLeftTemporariesOnly)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString gone = QString::number(EndedProcess());
    // pid 1 always runs.
    const QString running = QStringLiteral("1");
    const QString mark = QString::fromLatin1(SaveTemporaryMark);
    const struct {
        QString Name;
        int64_t AgeSecs;
        bool Removed;
    } files[] = {
        { "data.bin" + mark + gone + "-0.tmp", 0, true },
        { "data.bin" + mark + gone + "-17.tmp", 3600, true },
        { "data.bin" + mark + running + "-3.tmp", 0, false }, // a save running in another process
        { "data.bin" + mark + running + "-4.tmp", StaleSaveTemporaryAgeSecs + 60, true },
        // The user's copies: names of any kind of letters, old or new.
        { "data.bin.Backup", 3600, false },
        { "data.bin.old001", 3600, false },
        { "data.bin.2026v1", 3600, false },
        { "data.bin.AbC123", 3600, false },
        { "data.bin.bak", 3600, false },
        { "data.bin" + mark + gone + ".tmp", 3600, false },
        { "data.bin" + mark + "x-1.tmp", 3600, false },
        { "other.bin" + mark + gone + "-0.tmp", 3600, false },
    };
    for (const auto& f : files) {
        QFile file(Dir.filePath(f.Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Flushed first: a write after the time is set would set it anew.
        ASSERT_TRUE(file.write("partial") > 0 && file.flush());
        ASSERT_TRUE(file.setFileTime(now.addSecs(-f.AgeSecs), QFileDevice::FileModificationTime));
    }
    // A temporary's name on a folder or a link is no temporary of a save.
    const QString folder = "data.bin" + mark + gone + "-5.tmp";
    const QString link = "data.bin" + mark + gone + "-6.tmp";
    ASSERT_TRUE(QDir(Dir.path()).mkdir(folder));
    ASSERT_TRUE(QFile::link(Dir.filePath(QStringLiteral("data.bin.bak")), Dir.filePath(link)));

    ASSERT_TRUE(WriteFileAtomic(Target, Large));
    EXPECT_EQ(ReadWholeFile(Target), Large);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(Dir.filePath(f.Name)), !f.Removed) << f.Name.toStdString();
    EXPECT_TRUE(QFileInfo(Dir.filePath(folder)).isDir());
    EXPECT_TRUE(QFileInfo(Dir.filePath(link)).isSymLink());
}

// A new file gets the umask's permissions (or the owner's alone where asked), an existing one keeps its own;
// a link stays a link to the replaced file.
TEST_F(AtomicFileTest, PermissionsAndLinksSurviveASave)
{
    const auto mode = [](const QString& Name) {
        struct stat info { };
        ::stat(QFile::encodeName(Name).constData(), &info);
        return info.st_mode & 07777;
    };
    const mode_t mask = ::umask(022);
    const QString fresh = Dir.filePath(QStringLiteral("fresh.bin"));
    ASSERT_TRUE(WriteFileAtomic(fresh, "x"));
    EXPECT_EQ(mode(fresh), 0644u);
    ASSERT_TRUE(::chmod(QFile::encodeName(Target).constData(), 0664) == 0);
    ASSERT_TRUE(WriteFileAtomic(Target, "y"));
    EXPECT_EQ(mode(Target), 0664u);
    ASSERT_TRUE(WriteFileAtomic(Target, "z", nullptr, TFileAccess::OwnerOnly));
    EXPECT_EQ(mode(Target), 0600u);
    const QString secret = Dir.filePath(QStringLiteral("secret.ini"));
    ASSERT_TRUE(WriteFileAtomic(secret, "s", nullptr, TFileAccess::NewOwnerOnly));
    EXPECT_EQ(mode(secret), 0600u) << "a new file in the user's own folder";
    ::umask(mask);

    const QString link = Dir.filePath(QStringLiteral("link.bin"));
    ASSERT_TRUE(QFile::link(Target, link));
    ASSERT_TRUE(WriteFileAtomic(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWholeFile(Target), QByteArray("through the link"));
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
