/*
 * Checks how the program settles on the folder and name of its settings file. Network adapters are
 * read from a fake interface tree, and the first usable hardware address becomes the file name,
 * with the default name as the fallback. The folder depends on whether the program's own folder
 * can be written and whether it lies in a build tree. InitProgramIniFileName works out the path
 * and may move an older file, and ProgramIniFileName then returns that path, so the tests call
 * them in this order. The last tests cover the per-user folders and who may access them.
 */
#include "params/ProgramIniFile.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Takes ints because a byte such as 0xAA in a braced list would not convert to a signed char
// without narrowing. Zero bytes are kept, since QByteArray stores its length.
QByteArray Mac(std::initializer_list<int> Bytes)
{
    QByteArray mac;
    for (int b : Bytes)
        mac.append(static_cast<char>(b));
    return mac;
}

// Replaces whatever the file held before. The file is closed on return, so its content is there
// for the code under test. A failed open ends only this helper, and the calling test continues.
void WriteFile(const QString& FileName, const QByteArray& Data)
{
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(FileName);
    file.write(Data);
}

// A missing file and an empty one both read as an empty array, so a test that must tell them apart
// checks QFile::exists as well.
QByteArray ReadFile(const QString& FileName)
{
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fake /sys/class/net tree: one folder per interface.
void AddInterface(
    const QString& Root, const QString& Name, const QString& Index, const QString& Address, const QString& Flags)
{
    ASSERT_TRUE(QDir().mkpath(Root + QLatin1Char('/') + Name));
    const QString folder = Root + QLatin1Char('/') + Name + QLatin1Char('/');
    // The values end in a newline, as they do in the real tree, so the reader has to cope with it.
    WriteFile(folder + QStringLiteral("ifindex"), Index.toLatin1() + '\n');
    WriteFile(folder + QStringLiteral("address"), Address.toLatin1() + '\n');
    // Empty flags leave the file out altogether, which is how a test reaches the fallback on the
    // device type.
    if (!Flags.isEmpty())
        WriteFile(folder + QStringLiteral("flags"), Flags.toLatin1() + '\n');
}

TEST(NetworkAdapters, FirstAdapterIsLowestIndexThatIsNotLoopbackNorZero)
{
    // The interfaces are added out of index order and their names sort differently too, so only
    // sorting by ifindex gives dummy, lo, eth9, zz0, sit0, ib0.
    QTemporaryDir root;
    // Flags 0x9 include 0x8, the Linux loopback bit. The value 0x1003 used for the ordinary
    // interfaces does not.
    AddInterface(root.path(), QStringLiteral("lo"), QStringLiteral("1"), QStringLiteral("00:00:00:00:00:00"),
        QStringLiteral("0x9"));
    AddInterface(root.path(), QStringLiteral("zz0"), QStringLiteral("3"), QStringLiteral("aa:bb:cc:dd:ee:0f"),
        QStringLiteral("0x1003"));
    AddInterface(root.path(), QStringLiteral("eth9"), QStringLiteral("2"), QStringLiteral("00:1a:2b:3c:4d:5e"),
        QStringLiteral("0x1003"));
    AddInterface(root.path(), QStringLiteral("dummy"), QStringLiteral("0"), QStringLiteral("00:00:00:00:00:00"),
        QStringLiteral("0x82"));
    AddInterface(
        root.path(), QStringLiteral("sit0"), QStringLiteral("4"), QStringLiteral("0.0.0.0"), QStringLiteral("0x80"));
    // A 20-byte InfiniBand address: the interface is listed as an adapter but has no place among
    // the six-byte addresses.
    AddInterface(root.path(), QStringLiteral("ib0"), QStringLiteral("5"),
        QStringLiteral("80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:bc:de"), QStringLiteral("0x1003"));
    // Not an interface: no ifindex.
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/bonding_masters.d")));

    const QList<TNetworkAdapter> adapters = ReadNetworkAdapters(root.path());
    ASSERT_EQ(adapters.size(), 6);
    EXPECT_EQ(adapters[0].Name, QStringLiteral("dummy"));
    EXPECT_TRUE(adapters[1].Loopback);
    EXPECT_FALSE(adapters[2].Loopback);
    EXPECT_TRUE(adapters[4].HardwareAddress.isEmpty()); // "0.0.0.0" is no hardware address
    // Four of the six drop out: dummy for its all-zero address, lo as loopback, sit0 for having no
    // hardware address and ib0 for its length. The rest keep index order and are written in
    // capitals with dashes.
    EXPECT_EQ(GetMacAddressList(adapters),
        QStringList({ QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("AA-BB-CC-DD-EE-0F") }));
}

TEST(NetworkAdapters, LoopbackByDeviceTypeWhenFlagsAreMissing)
{
    QTemporaryDir root;
    // The address is not zero, so the loopback rule alone must keep it out of the list.
    AddInterface(root.path(), QStringLiteral("lo"), QStringLiteral("1"), QStringLiteral("02:00:00:00:00:01"), {});
    // 772 is the Linux device type of a loopback interface.
    WriteFile(root.path() + QStringLiteral("/lo/type"), "772\n");
    const QList<TNetworkAdapter> adapters = ReadNetworkAdapters(root.path());
    ASSERT_EQ(adapters.size(), 1);
    EXPECT_TRUE(adapters[0].Loopback);
    EXPECT_TRUE(GetMacAddressList(adapters).isEmpty());
    // A tree that does not exist gives an empty list, the same as a machine without adapters.
    EXPECT_TRUE(ReadNetworkAdapters(root.path() + QStringLiteral("/missing")).isEmpty());
}

TEST(IsFolderWritable, CreatesAndRemovesItsCheckFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_TRUE(IsFolderWritable(dir.path() + QLatin1Char('/')));
    // Hidden and system entries are counted too, so a check file left under any name would be
    // found.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_FALSE(IsFolderWritable(dir.filePath(QStringLiteral("missing"))));
}

// A check file some earlier run left behind neither fails the check nor is touched by it.
TEST(IsFolderWritable, AStrayCheckFileChangesNothing)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("chk.tmp")), "x");
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("chk.tmp"))), QByteArray("x"));
    // The full listing also shows that the check left no second file beside the stray one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ QStringLiteral("chk.tmp") }));
}

// Gives each test its own program and user folders and a fixed adapter list, so the outcome does
// not depend on the machine. With eth0 present the expected name is 001A2B3C4D5E.ini, its address
// without separators.
class ProgramIniLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running with unusable folders.
        ASSERT_TRUE(ProgramDir.isValid() && UserDir.isValid());
        Env.ProgramFolder = ProgramDir.path();
        Env.UserFolder = UserDir.path();
        // The loopback comes first, so taking the first entry blindly would give the wrong name.
        // Keep eth0 last, because one test removes the last entry to be left without a usable
        // adapter.
        Env.Adapters = { { 1, QStringLiteral("lo"), true, Mac({ 0, 0, 0, 0, 0, 0 }) },
            { 2, QStringLiteral("eth0"), false, Mac({ 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E }) } };
    }
    QString InProgram(const QString& Name) const { return ProgramDir.filePath(Name); }

    QTemporaryDir ProgramDir;
    QTemporaryDir UserDir;
    TProgramIniEnvironment Env;
};

// The old file is renamed rather than copied: its content turns up under the new name and the old
// name is gone.
TEST_F(ProgramIniLocationTest, OldFileMovesToTheAdapterName)
{
    WriteFile(InProgram(QStringLiteral("levra2.ini")), "[Old]\n");
    InitProgramIniFileName(QStringLiteral("levra2.ini"), Env);
    EXPECT_EQ(ProgramIniFileName(), InProgram(QStringLiteral("001A2B3C4D5E.ini")));
    EXPECT_FALSE(QFile::exists(InProgram(QStringLiteral("levra2.ini"))));
    EXPECT_EQ(ReadFile(ProgramIniFileName()), QByteArray("[Old]\n"));
}

// A file already under the adapter's name wins. The older one is neither moved over it nor
// deleted, and both keep their content.
TEST_F(ProgramIniLocationTest, ExistingAdapterFileLeavesOldFileAlone)
{
    WriteFile(InProgram(QStringLiteral("levra2.ini")), "[Old]\n");
    WriteFile(InProgram(QStringLiteral("001A2B3C4D5E.ini")), "[New]\n");
    InitProgramIniFileName(QStringLiteral("levra2.ini"), Env);
    EXPECT_EQ(ProgramIniFileName(), InProgram(QStringLiteral("001A2B3C4D5E.ini")));
    EXPECT_EQ(ReadFile(InProgram(QStringLiteral("levra2.ini"))), QByteArray("[Old]\n"));
    EXPECT_EQ(ReadFile(ProgramIniFileName()), QByteArray("[New]\n"));
}

TEST_F(ProgramIniLocationTest, WithoutAdapterTheDefaultNameIsUsed)
{
    Env.Adapters.removeLast(); // only the loopback remains
    WriteFile(InProgram(QStringLiteral("levra2.ini")), "[Old]\n");
    // The chosen name is the old file's own name, so there is nothing to move and the file stays.
    InitProgramIniFileName(QStringLiteral("levra2.ini"), Env);
    EXPECT_EQ(ProgramIniFileName(), InProgram(QStringLiteral("levra2.ini")));
    EXPECT_TRUE(QFile::exists(InProgram(QStringLiteral("levra2.ini"))));
}

TEST_F(ProgramIniLocationTest, AStrayCheckFileKeepsTheSettingsBesideTheProgram)
{
    WriteFile(InProgram(QStringLiteral("chk.tmp")), "left behind\n");
    InitProgramIniFileName(QStringLiteral("levra2.ini"), Env);
    EXPECT_EQ(ProgramIniFileName(), InProgram(QStringLiteral("001A2B3C4D5E.ini")));
}

TEST_F(ProgramIniLocationTest, ReadOnlyProgramFolderUsesTheUserFolder)
{
    // A folder nobody can create files in, the superuser included.
    Env.ProgramFolder = QStringLiteral("/proc/self");
    // Permission bits do not stop the superuser, so that run keeps the /proc folder. Any other
    // user gets the temporary folder with its write bit taken away.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(ProgramDir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        Env.ProgramFolder = ProgramDir.path();
    }
    // Confirms that the setup really blocks writing before anything is concluded from the chosen
    // folder.
    ASSERT_FALSE(IsFolderWritable(Env.ProgramFolder));
    InitProgramIniFileName(QStringLiteral("levra2.ini"), Env);
    EXPECT_EQ(ProgramIniFileName(), UserDir.filePath(QStringLiteral("001A2B3C4D5E.ini")));
    // Gives the folder its write bit back before QTemporaryDir removes it.
    QFile::setPermissions(ProgramDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ProgramIniLocationTest, ResolveWithoutMoveLeavesFilesAlone)
{
    WriteFile(InProgram(QStringLiteral("levra2.ini")), "[Old]\n");
    // With false as the last argument the call only names the file. The path returned is the one a
    // move would lead to, though nothing exists there yet.
    EXPECT_EQ(ResolveProgramIniFileName(QStringLiteral("levra2.ini"), Env, false),
        InProgram(QStringLiteral("001A2B3C4D5E.ini")));
    EXPECT_TRUE(QFile::exists(InProgram(QStringLiteral("levra2.ini"))));
    EXPECT_FALSE(QFile::exists(InProgram(QStringLiteral("001A2B3C4D5E.ini"))));
}

TEST_F(ProgramIniLocationTest, AProgramInItsBuildTreeKeepsItsSettingsInTheConfigFolder)
{
    // build/release/src/levra/levra, with the CMake cache two folders up.
    WriteFile(InProgram(QStringLiteral("CMakeCache.txt")), "# cache\n");
    const QString binFolder = InProgram(QStringLiteral("src/levra"));
    ASSERT_TRUE(QDir().mkpath(binFolder));
    // A file with exactly the adapter's name beside the program must be passed over, which shows
    // that the build tree rule comes before the search for existing files.
    WriteFile(binFolder + QStringLiteral("/001A2B3C4D5E.ini"), "[BesideTheProgram]\n");
    QTemporaryDir configDir;
    Env.ProgramFolder = binFolder;
    Env.ConfigFolder = configDir.path();
    // An older settings file there is taken over under the adapter's name, as beside an installed program.
    WriteFile(configDir.filePath(QStringLiteral("levra2.ini")), "[Old]\n");

    InitProgramIniFileName(QStringLiteral("levra2.ini"), Env);
    EXPECT_EQ(ProgramIniFileName(), configDir.filePath(QStringLiteral("001A2B3C4D5E.ini")));
    EXPECT_EQ(ReadFile(ProgramIniFileName()), QByteArray("[Old]\n"));
    // The file beside the program is neither read from nor moved into the config folder.
    EXPECT_EQ(ReadFile(binFolder + QStringLiteral("/001A2B3C4D5E.ini")), QByteArray("[BesideTheProgram]\n"));
}

TEST(IsInBuildTree, ACMakeCacheInTheFolderOrAboveIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("checkout/build/src/levra"))));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("installed/bin"))));
    WriteFile(root.filePath(QStringLiteral("checkout/build/CMakeCache.txt")), "# cache\n");
    // The search goes upwards only: build/src/levra finds the cache two folders up, while checkout
    // does not find the one in its own subfolder build. A trailing slash makes no difference, and
    // a folder that does not exist is simply not in a build tree.
    const struct {
        const char* Folder;
        bool InBuildTree;
    } cases[] = {
        { "checkout/build", true },
        { "checkout/build/src/levra", true },
        { "checkout/build/src/levra/", true },
        { "checkout", false },
        { "installed/bin", false },
        { "missing/bin", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInBuildTree(root.filePath(QLatin1String(c.Folder))), c.InBuildTree) << c.Folder;
    EXPECT_FALSE(IsInBuildTree(QString()));
}

TEST(UserSettingsFallbackFolder, PrivateTmpDirIsUsedSharedOneIsNot)
{
    QTemporaryDir base;
    const QString privateDir = base.filePath(QStringLiteral("private"));
    const QString sharedDir = base.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(privateDir) && QDir().mkpath(sharedDir));
    ASSERT_TRUE(
        QFile::setPermissions(privateDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Others may read and write here, and that alone separates this folder from the private one.
    ASSERT_TRUE(QFile::setPermissions(sharedDir,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther));
    // Set for both blocks, so the cache folder is just as available in the first one, where the
    // private temporary folder has to win over it.
    ScopedEnv home("XDG_CACHE_HOME", QFile::encodeName(base.filePath(QStringLiteral("cache"))));
    {
        ScopedEnv tmp("TMPDIR", QFile::encodeName(privateDir));
        EXPECT_EQ(UserSettingsFallbackFolder(), privateDir);
    }
    {
        ScopedEnv tmp("TMPDIR", QFile::encodeName(sharedDir));
        const QString folder = UserSettingsFallbackFolder();
        // Neither cache nor levra existed before the call, so it has to create the missing parent
        // as well.
        EXPECT_EQ(folder, base.filePath(QStringLiteral("cache/levra")));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // Masks out the owner and group bits: only reading and writing by others is ruled out
        // here.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::WriteOther | QFileDevice::ReadOther),
            QFileDevice::Permissions());
    }
}

// The config folder itself is missing at first, so the call must create both levels and return the
// inner one, closed to others for reading and writing.
TEST(UserConfigFolder, LevraInTheUsersConfigFolderForTheOwnerOnly)
{
    QTemporaryDir base;
    ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(base.filePath(QStringLiteral("config"))));
    const QString folder = UserConfigFolder();
    EXPECT_EQ(folder, base.filePath(QStringLiteral("config/levra")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::WriteOther | QFileDevice::ReadOther),
        QFileDevice::Permissions());
}

} // namespace
