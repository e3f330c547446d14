/*
 * Exercises TRegistry, which keeps registry-style keys and values in a settings file. The fixture
 * points the class at a file in a temporary directory, and the tests open a key and then work on
 * names relative to it. Names match in any letter case but keep the spelling they were created
 * with. Missing items are reported in two ways, by a false or empty result or by
 * ERegistryException, and the tests fix which call does which.
 */
#include "platform/TRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    // Built from Dir, so it must stay declared after it: members are initialised in the order of
    // declaration. Each test gets its own fixture object and so starts with an empty store.
    QString Store = Dir.filePath(QStringLiteral("registry.conf"));

    void SetUp() override { TRegistry::SetStorageFile(Store); }
    // The storage path is static and outlives the fixture, while Dir removes its directory when
    // destroyed. Without the reset, later code would be left with a path into a removed directory.
    void TearDown() override { TRegistry::SetStorageFile(QString()); }
};

TEST_F(RegistryTest, ValuesWrittenUnderAProgramPathReadBackInAnyLetterCase)
{
    {
        // The writer lives in its own block, so the reads below go through a second object and
        // depend on what was stored.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Pelkor"), true));
        EXPECT_EQ(reg.GetCurrentPath(), QStringLiteral("Software\\Pelkor"));
        reg.WriteString(QStringLiteral("LocalizerExt"), QStringLiteral("DEU"));
        reg.WriteInteger(QStringLiteral("Count"), -5);
        reg.WriteBool(QStringLiteral("Enabled"), true);
        reg.CloseKey();
    }
    EXPECT_EQ(TRegistry::GetStorageFile(), Store);
    ASSERT_TRUE(QFileInfo::exists(Store));

    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\SOFTWARE\\pelkor")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("software/PELKOR"), false));
    // Opened with other letter case and a forward slash, the key still reports the spelling it was
    // created with, and backslashes.
    EXPECT_EQ(reg.GetCurrentPath(), QStringLiteral("Software\\Pelkor"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("localizerext")), QStringLiteral("DEU"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("COUNT")), -5);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("enabled")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Count")), QStringLiteral("-5"));
    // The names come sorted, not in the order they were written.
    EXPECT_EQ(reg.GetValueNames(), QStringList({ "Count", "Enabled", "LocalizerExt" }));

    // Rewriting in other letter case changes the existing value, not a second one.
    reg.WriteString(QStringLiteral("LOCALIZEREXT"), QStringLiteral("ENG"));
    EXPECT_EQ(reg.GetValueNames().size(), 3);
    EXPECT_EQ(reg.ReadString(QStringLiteral("LocalizerExt")), QStringLiteral("ENG"));

    // The store is an ordinary native settings file with the path as groups.
    QSettings raw(Store, QSettings::NativeFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Software/Pelkor/LocalizerExt")).toString(), QStringLiteral("ENG"));
}

TEST_F(RegistryTest, MissingKeysAndValuesAreReportedAsTheRegistryReportsThem)
{
    TRegistry reg;
    // Without leave to create, a missing key is not opened and no path becomes current, which is
    // why the write below raises.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Nobody"), false));
    EXPECT_TRUE(reg.GetCurrentPath().isEmpty());
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software")));
    EXPECT_THROW(reg.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Pelkor"), true));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("LocalizerExt")));
    // A missing string reads as empty, but a missing integer raises, since no integer could stand
    // for "not there".
    EXPECT_EQ(reg.ReadString(QStringLiteral("LocalizerExt")), QString());
    try {
        reg.ReadInteger(QStringLiteral("Count"));
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Failed to get data for 'Count'"));
    }
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("not a number"));
    EXPECT_THROW(reg.ReadBool(QStringLiteral("Name")), ERegistryException);
    // The result tells whether a value was there to delete, so the second call gives false.
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("NAME")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Name")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Name")));
}

TEST_F(RegistryTest, RelativePathsOpenBelowTheOpenKey)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software"), true));
    // A path without a leading backslash continues from the open key, and both missing levels are
    // created in one call.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Pelkor\\Levra"), true));
    EXPECT_EQ(reg.GetCurrentPath(), QStringLiteral("Software\\Pelkor\\Levra"));
    reg.WriteInteger(QStringLiteral("Runs"), 1);
    // A leading backslash starts from the root again, even with a deeper key open.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Pelkor"), false));
    reg.WriteString(QStringLiteral("LocalizerExt"), QStringLiteral("FRA"));
    // Only direct subkeys are listed: the value LocalizerExt is not among them, nor are deeper
    // keys when the root is listed below.
    EXPECT_EQ(reg.GetKeyNames(), QStringList({ "Levra" }));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("levra")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Other")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\"), false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({ "Software" }));
}

} // namespace
