/*
 * Exercises the settings-file classes on real files: how names and values are read, what a save
 * keeps or normalises, and what is refused. TMemIniFile works on a copy in memory that reaches the
 * disk with UpdateFile, while TIniFile writes each change at once and sees changes made by others.
 * Tests therefore put raw bytes into the file, work through one of the two classes and compare the
 * bytes left behind. Several reload through a new object, since the one that wrote could answer
 * from memory.
 */
#include "platform/TIniFile.h"

#include "platform/AtomicFile.h"
#include "support/ByteMutator.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A settings file as a person or an older program version may have left it: a byte-order mark, CR LF line
// ends, comments, odd spacing and letter case, a duplicate key and values that look like syntax.
const QByteArray HandWritten = "\xEF\xBB\xBF; settings of this computer\r\n"
                               "\r\n"
                               "[MainForm]\r\n"
                               "Top=120\r\n"
                               "  Left = 35  \r\n"
                               "Caption=Level = \"high\"; 'raw' = kept\r\n"
                               "; the next one is not ours\r\n"
                               "UnknownKey=keep me\r\n"
                               "Top=999\r\n"
                               "Empty=\r\n"
                               "[Network Defaults]\r\n"
                               "Retries=3\r\n"
                               "[Chart.Echo]\r\n"
                               "Title_Visible=0\r\n";

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder of its
// own, removed again when the fixture is destroyed.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    // Built from Dir, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    QString FileName = Dir.filePath(QStringLiteral("001A2B3C4D5E.ini"));

    // Replaces the whole file. A failed ASSERT_TRUE leaves just this helper, not the calling test,
    // which then runs on with whatever the file holds.
    void Write(const QByteArray& Content) const { ASSERT_TRUE(WriteFileAtomic(FileName, Content)); }
    // As a standard string, so that a difference shows as readable text.
    std::string Content() const { return ReadWholeFile(FileName).value_or("<missing>").toStdString(); }
};

TEST_F(IniFileTest, ReadsNamesInAnyCaseAndValuesAsTheyStand)
{
    Write(HandWritten);
    TMemIniFile ini(FileName);
    // The file has Top twice, 120 and later 999; a read takes the first.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("mainform"), QStringLiteral("TOP"), 0), 120);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAINFORM"), QStringLiteral("left"), 0), 35);
    // The line is split at its first equals sign. Later ones, inner quotes and the semicolon
    // belong to the value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("caption"), QString()),
        QStringLiteral("Level = \"high\"; 'raw' = kept"));
    // A key that is present but empty gives the empty text; the default is for a missing key.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Empty"), QStringLiteral("dflt")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Nope"), QStringLiteral("dflt")),
        QStringLiteral("dflt"));
    // Blanks around the section name asked for are ignored.
    EXPECT_EQ(ini.ReadString(QStringLiteral(" network defaults "), QStringLiteral("RETRIES"), QString()),
        QStringLiteral("3"));

    // Names come back in file order and in the file's spelling, not the caller's.
    EXPECT_EQ(ini.ReadSections(), QStringList({ "MainForm", "Network Defaults", "Chart.Echo" }));
    // ReadSection names the duplicated Top once, whereas ReadSectionValues below returns both of
    // its lines. Comments and blank lines appear in neither.
    EXPECT_EQ(
        ini.ReadSection(QStringLiteral("mainform")), QStringList({ "Top", "Left", "Caption", "UnknownKey", "Empty" }));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("MAINFORM")),
        QStringList({ "Top=120", "Left=35", "Caption=Level = \"high\"; 'raw' = kept", "UnknownKey=keep me", "Top=999",
            "Empty=" }));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("CHART.ECHO")));
    // The whole name has to match; the beginning of Chart.Echo is not enough.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Chart")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("mainform"), QStringLiteral("EMPTY")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("mainform"), QStringLiteral("Width")));
}

TEST_F(IniFileTest, RewritingKeepsWhatTheProgramDoesNotKnowInItsOrder)
{
    Write(HandWritten);
    {
        TIniFile ini(FileName);
        // Replaces the first Top, keeps its spelling and drops the later duplicate, so the old 999
        // cannot come back.
        ini.WriteInteger(QStringLiteral("MAINFORM"), QStringLiteral("top"), 200);
        // A new key goes to the end of its section, and a new section to the end of the file.
        ini.WriteString(QStringLiteral("mainform"), QStringLiteral("Width"), QStringLiteral("a=b \"c\""));
        ini.WriteBool(QStringLiteral("Chart.Echo"), QStringLiteral("Title_Visible"), true);
        ini.WriteBool(QStringLiteral("New Section"), QStringLiteral("Flag"), false);
    }
    // A save normalises the layout: the byte-order mark goes, line ends become LF, blanks around
    // Left and its value are removed, a blank line precedes a comment inside a section and two
    // precede each section header here. Comments and unknown keys stay where they were.
    const std::string expected = "; settings of this computer\n"
                                 "\n"
                                 "\n"
                                 "[MainForm]\n"
                                 "Top=200\n"
                                 "Left=35\n"
                                 "Caption=Level = \"high\"; 'raw' = kept\n"
                                 "\n"
                                 "; the next one is not ours\n"
                                 "UnknownKey=keep me\n"
                                 "Empty=\n"
                                 "Width=a=b \"c\"\n"
                                 "\n"
                                 "\n"
                                 "[Network Defaults]\n"
                                 "Retries=3\n"
                                 "\n"
                                 "\n"
                                 "[Chart.Echo]\n"
                                 "Title_Visible=1\n"
                                 "\n"
                                 "\n"
                                 "[New Section]\n"
                                 "Flag=0\n";
    EXPECT_EQ(Content(), expected);
    // The layout is stable: another rewrite gives the same bytes.
    TIniFile(FileName).WriteBool(QStringLiteral("New Section"), QStringLiteral("Flag"), false);
    EXPECT_EQ(Content(), expected);
    // A fresh object parses the file again, which shows that the equals sign and quotes in Width
    // survive the round trip.
    TMemIniFile back(FileName);
    EXPECT_EQ(
        back.ReadString(QStringLiteral("MainForm"), QStringLiteral("width"), QString()), QStringLiteral("a=b \"c\""));
    EXPECT_EQ(back.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Top"), 0), 200);
}

TEST_F(IniFileTest, BooleansAreWrittenOneAndZeroAndReadAsIntegers)
{
    Write("[B]\nzero=0\none=1\nfive=5\nminus=-1\nhex=$0\ntext=true\nblank=\n");
    TMemIniFile ini(FileName);
    struct TCase {
        const char* Key;
        bool Default;
        bool Expected;
    };
    // Where the text is a number, the default is the opposite of the expected result, so falling
    // back to it would fail the case. Text that is no number, a blank value and a missing key are
    // tried with both defaults or with a matching one, and give the default back. Any number but
    // zero is true, and $0 is hexadecimal zero.
    const TCase cases[] = {
        { "zero", true, false },
        { "one", false, true },
        { "five", false, true },
        { "minus", false, true },
        { "hex", true, false },
        { "text", false, false },
        { "text", true, true },
        { "blank", true, true },
        { "blank", false, false },
        { "missing", true, true },
        { "missing", false, false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ini.ReadBool(QStringLiteral("B"), QString::fromLatin1(c.Key), c.Default), c.Expected)
            << c.Key << " default " << c.Default;

    // The object is a TMemIniFile, so the reads below see these writes without UpdateFile.
    ini.WriteBool(QStringLiteral("B"), QStringLiteral("zero"), true);
    ini.WriteBool(QStringLiteral("B"), QStringLiteral("one"), false);
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("zero"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("one"), QString()), QStringLiteral("0"));
}

TEST_F(IniFileTest, NumbersFallBackToTheDefaultWhenTheTextIsNoNumber)
{
    Write("[N]\nint=-12\nhex=0x10\ncolour=$FF000012\nbad=12px\nfloat=2.5\nexp=1E-6\ncomma=2,5\n");
    TMemIniFile ini(FileName);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("int"), 0), -12);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("hex"), 0), 16);
    // $FF000012 is 4278190098, too large for a signed 32-bit integer. The bits are kept, which
    // gives 4278190098 - 4294967296 = -16777198.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("colour"), 0), static_cast<int32_t>(0xFF000012u));
    // The text must be a number as a whole: 12px gives the default 7, not 12.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("float"), 7), 7);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("N"), QStringLiteral("float"), 0), 2.5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("N"), QStringLiteral("exp"), 0), 1e-6);
    // The decimal point is in force here, so 2,5 is no number and -1 comes back.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("N"), QStringLiteral("comma"), -1), -1);
    // The separator applies to reads and writes from here on; the same stored text now reads as
    // 2.5, and -0.125 is written with a comma.
    ini.SetDecimalSeparator(u',');
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("N"), QStringLiteral("comma"), -1), 2.5);
    ini.WriteFloat(QStringLiteral("N"), QStringLiteral("out"), -0.125);
    EXPECT_EQ(ini.ReadString(QStringLiteral("N"), QStringLiteral("out"), QString()), QStringLiteral("-0,125"));
    // The value is stored as signed decimal, so the hexadecimal spelling of the file is lost on a
    // write but the 32 bits are the same.
    ini.WriteInteger(QStringLiteral("N"), QStringLiteral("colour"), static_cast<int32_t>(0xFF000012u));
    EXPECT_EQ(ini.ReadString(QStringLiteral("N"), QStringLiteral("colour"), QString()), QStringLiteral("-16777198"));
}

TEST_F(IniFileTest, TIniFileWritesThroughAndTMemIniFileOnUpdateFile)
{
    TMemIniFile mem(FileName);
    mem.WriteString(QStringLiteral("S"), QStringLiteral("Mem"), QStringLiteral("1"));
    // WriteString has changed memory alone; the file does not exist until UpdateFile.
    EXPECT_EQ(Content(), std::string("<missing>"));
    mem.UpdateFile();
    EXPECT_EQ(Content(), std::string("[S]\nMem=1\n"));

    // Created after the update, so its first write has to keep the Mem key already on disk.
    TIniFile ini(FileName);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Direct"), QStringLiteral("2"));
    EXPECT_EQ(Content(), std::string("[S]\nMem=1\nDirect=2\n"));

    // Another writer changes the file: the written-through file sees it and does not undo it.
    Write("[S]\nMem=1\nDirect=2\nOther=3\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Other"), QString()), QStringLiteral("3"));
    // Other was added behind this object's back. It survives because the write is applied to the
    // current file content, not to what was read at construction.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Direct"), QStringLiteral("4"));
    EXPECT_EQ(Content(), std::string("[S]\nMem=1\nDirect=4\nOther=3\n"));

    // The in-memory file keeps what it read, and its UpdateFile writes its own content.
    EXPECT_FALSE(mem.ValueExists(QStringLiteral("S"), QStringLiteral("Other")));
}

// A save keeps an existing file's permissions, so the other users of a shared program folder keep their
// settings; a new file is the owner's alone in the user's own folder (it holds the unlock digests).
TEST_F(IniFileTest, SavesKeepAnExistingFilesPermissionsAndMakeANewOneTheOwnersAlone)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions shared
        = ownerOnly | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    // On Unix, Qt also reports the current user's rights through the User flags, next to the Owner
    // flags. They are masked out so that the result can be compared with the plain owner, group
    // and other bits.
    const auto permissions
        = [this] { return QFileInfo(FileName).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser); };

    TMemIniFile mem(FileName);
    mem.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    mem.UpdateFile();
    EXPECT_EQ(permissions(), ownerOnly) << "a new file in the user's own folder";

    ASSERT_TRUE(QFile::setPermissions(FileName, shared));
    // The file now has wider rights than a new one would get, so this save shows whether they are
    // taken over from the existing file.
    mem.UpdateFile();
    EXPECT_EQ(permissions(), shared) << "an existing 0664 file";

    TIniFile ini(FileName);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_EQ(permissions(), shared) << "written through";
    EXPECT_EQ(Content(), std::string("[S]\nk=2\n"));
}

// Blanks at either end of a value survive a save and a reload (written in quotes, which the reader takes
// off, as Windows does); so does a value that itself is quoted. Values without them are written as before.
TEST_F(IniFileTest, ValuesKeepTheirBlanksAndQuotesThroughASave)
{
    // The position in the list becomes the key's number, k0 to k7. The half-quoted value, the lone
    // tab and the empty text are the ones a simple trim or quote removal would damage.
    const QStringList values = { QStringLiteral("  indented"), QStringLiteral("trailing "), QStringLiteral(" both "),
        QStringLiteral("\"quoted\""), QStringLiteral("\" half"), QStringLiteral("plain"), QStringLiteral("\t"),
        QString() };
    {
        TMemIniFile ini(FileName);
        for (int i = 0; i < values.size(); ++i)
            ini.WriteString(QStringLiteral("S"), QStringLiteral("k%1").arg(i), values[i]);
        // Without this call nothing would reach the disk, and the object is gone at the end of the
        // block.
        ini.UpdateFile();
    }
    TMemIniFile again(FileName);
    // The default "?" is none of the stored values, so a key lost in the save cannot pass, not
    // even the empty one.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("k%1").arg(i), QStringLiteral("?")), values[i])
            << i;
    EXPECT_NE(Content().find("k5=plain\n"), std::string::npos) << Content();
    EXPECT_NE(Content().find("k0=\"  indented\"\n"), std::string::npos) << Content();
}

TEST_F(IniFileTest, SectionsAndKeysCanBeErased)
{
    Write("[A]\nx=1\ny=2\n[B]\nz=3\nz=4\n");
    TIniFile ini(FileName);
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
    // Deletes both z lines, not just the first. The section stays behind, empty, and still counts
    // as existing.
    ini.DeleteKey(QStringLiteral("b"), QStringLiteral("z"));
    EXPECT_EQ(Content(), std::string("[A]\ny=2\n\n\n[B]\n"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("B")));
    // The blank lines that separated the sections go too, so the file then starts directly with
    // [B].
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_EQ(ini.ReadSections(), QStringList({ "B" }));
    EXPECT_EQ(Content(), std::string("[B]\n"));
    // Erasing what is not there changes nothing.
    ini.EraseSection(QStringLiteral("Nope"));
    ini.DeleteKey(QStringLiteral("B"), QStringLiteral("nope"));
    EXPECT_EQ(Content(), std::string("[B]\n"));
}

TEST_F(IniFileTest, NamesAndValuesTheFileCannotHoldAreRefused)
{
    Write("[S]\nk=v\n");
    TIniFile ini(FileName);
    const QString s = QStringLiteral("S");
    // A line break would split the value into a second line, which a reload would take for
    // something else.
    EXPECT_THROW(ini.WriteString(s, QStringLiteral("k"), QStringLiteral("two\nlines")), EIniFileException);
    EXPECT_THROW(ini.WriteString(s, QStringLiteral("k"), QStringLiteral("cr\r")), EIniFileException);
    // Written out, this key would be read back as a with the value b=v. In the same way a leading
    // semicolon would make the line a comment, and a leading bracket would make it look like a
    // section.
    EXPECT_THROW(ini.WriteString(s, QStringLiteral("a=b"), QStringLiteral("v")), EIniFileException);
    EXPECT_THROW(ini.WriteString(s, QStringLiteral(" "), QStringLiteral("v")), EIniFileException);
    EXPECT_THROW(ini.WriteString(s, QStringLiteral(";k"), QStringLiteral("v")), EIniFileException);
    EXPECT_THROW(ini.WriteString(s, QStringLiteral("[k"), QStringLiteral("v")), EIniFileException);
    EXPECT_THROW(ini.WriteString(QStringLiteral("a]b"), QStringLiteral("k"), QStringLiteral("v")), EIniFileException);
    // The refusals must come before anything changes, in the file as well as in what the object
    // reads back.
    EXPECT_EQ(Content(), std::string("[S]\nk=v\n"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST_F(IniFileTest, MissingFilesReadEmptyAndUnwritableOnesRaise)
{
    // The folder does not exist and is not created. That is no error for reading, which finds an
    // empty file, but the write below fails.
    TIniFile ini(Dir.filePath(QStringLiteral("no-folder/settings.ini")));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 5), 5);
    // A try block instead of EXPECT_THROW, because the message has to name the file as well.
    try {
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 1);
        FAIL() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("settings.ini"))) << e.Message().toStdString();
    }
    // The failed write is not kept in memory either: reads show what the file holds.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("S"), QStringLiteral("k")));
}

TEST_F(IniFileTest, NonAsciiNamesCompareWithoutCaseAndSurviveARewrite)
{
    Write("[Größe]\nÄrger=ja\n");
    TIniFile ini(FileName);
    // Case is ignored beyond ASCII: ä matches Ä and ö matches Ö.
    EXPECT_EQ(ini.ReadString(QStringLiteral("größe"), QStringLiteral("ärger"), QString()), QStringLiteral("ja"));
    ini.WriteString(QStringLiteral("GRÖßE"), QStringLiteral("ÄRGER"), QStringLiteral("nein ✓"));
    // The value changes, but section and key keep the file's own spelling rather than the one used
    // for the write.
    EXPECT_EQ(Content(), std::string("[Größe]\nÄrger=nein ✓\n"));
}

} // namespace

// A section line that never closes its name is no section: it stays byte for byte, its keys stay with the
// section above, and saving again and again does not grow the file.
TEST_F(IniFileTest, AnUnclosedSectionLineIsKeptAndNeverGrows)
{
    // [Chart.Left_Axis has no closing bracket, so Axis_Minimum counts as a key of Chart.Echo, the
    // last proper section above it.
    Write("[Chart.Echo]\r\nTitle_Visible=0\r\n[Chart.Left_Axis\r\nAxis_Minimum=1\r\n[Other]\r\nA=2\r\n");
    std::string first;
    for (int save = 0; save < 3; ++save) {
        // Each pass loads what the previous one saved, so a line added by a save would pile up and
        // show.
        TMemIniFile ini(FileName);
        EXPECT_EQ(ini.ReadSections(), QStringList({ "Chart.Echo", "Other" }));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Chart.Echo"), QStringLiteral("Axis_Minimum"), QString()), "1");
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Other"), QStringLiteral("A"), 0), 2);
        // Writes the value already there, so differences between passes can come from the
        // rewriting alone.
        ini.WriteInteger(QStringLiteral("Other"), QStringLiteral("A"), 2);
        ini.UpdateFile();
        // The first save may still change the layout, such as CR LF to LF. Its result, not the
        // original text, is the reference for the later saves.
        if (save == 0)
            first = Content();
        EXPECT_EQ(Content(), first) << "save " << save;
    }
    EXPECT_NE(first.find("[Chart.Left_Axis"), std::string::npos) << first;
    EXPECT_EQ(first.find("Axis_Minimum]"), std::string::npos) << first;
}

TEST_F(IniFileTest, OneOrTwoByteOrderMarksAreSkipped)
{
    // The marks are 3 or 6 bytes long, and that size in a failure message tells which case it was.
    // A mark left in the text would stand before the bracket and hide the section header.
    for (const QByteArray& marks : { QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") }) {
        Write(marks + "[MainForm]\r\nTop=120\r\n");
        TMemIniFile ini(FileName);
        EXPECT_EQ(ini.ReadSections(), QStringList { "MainForm" }) << marks.size();
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Top"), 0), 120) << marks.size();
    }
}

// Whatever damage a settings file has, the first save settles it: a second save of the same settings
// writes the same bytes. Without that a damaged file would change, and could grow, every time the program
// closes.
TEST_F(IniFileTest, ADamagedFileIsSettledByTheFirstSave)
{
    // The starting contents cover different ground: the full handwritten file, one with an
    // unclosed section line, and one with a comment, blank lines and a value containing slashes.
    TByteMutator mutator({ HandWritten, QByteArray("[A]\nx=1\n[B\ny=2\n[C]\nz=3\n"),
        QByteArray("; c\r\n[Chart.Echo]\r\nTitle_Visible=0\r\n\r\n[Net]\r\nPort=/dev/ttyUSB0\r\n") });
    for (int i = 0; i < 1500; ++i) {
        const QByteArray damaged = mutator.Next();
        Write(damaged);
        std::string first;
        for (int save = 0; save < 2; ++save) {
            TMemIniFile ini(FileName);
            // Both passes write the same value, so the second save has no change of its own to
            // make.
            ini.WriteInteger(QStringLiteral("MainForm"), QStringLiteral("Top"), 7);
            ini.UpdateFile();
            if (save == 0)
                first = Content();
        }
        // ASSERT stops at the first file that does not settle, and the message prints the damaged
        // content needed to reproduce it.
        ASSERT_EQ(Content(), first) << "iteration " << i << ", file:\n" << damaged.toStdString();
    }
}
