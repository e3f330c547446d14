/*
 * Checks how the program's settings travel between the ini file and the records and holder in
 * memory. Reading refuses values out of range, logs them and falls back to defaults, and it leaves
 * the targets alone when the file or a section is missing. Writing stores the window layout each
 * time, but the default network settings only while the holder carries its save mark, which the
 * write then clears. Each test works on a settings file in its own temporary directory.
 */
#include "app/rules/ProgramSettingsFile.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "platform/TIniFile.h"
#include "support/TestLogSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

#include <memory>

namespace {

class ProgramSettingsFileTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so each call replaces the whole file. The text reaches the disk when
    // the QFile closes at the end of the call, before a test reads it. A failed ASSERT leaves this
    // helper only, not the test that called it.
    void Write(const QByteArray& Text)
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    QByteArray Read() const
    {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<TNodeNetworkSettingsHolder> Holder { NewObject<TNodeNetworkSettingsHolder>(nullptr) };
    QTemporaryDir Dir;
    // Built from Dir, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    QString Path = Dir.filePath(QStringLiteral("settings.ini"));
    TestLogSink Log;
};

TEST_F(ProgramSettingsFileTest, OutOfRangeValuesKeepTheirDefaults)
{
    // Two values are out of range: 300 for the end address and -2 for the retry count. They leave
    // 15 and 1 in place and cost one log line each, while the good values beside them are taken.
    // TimeOutTime is the key behind the gap time.
    Write("[DefaultNetworkSettings]\nCOM_port=/dev/pts/7\nCycleTime=1200\nTimeOutTime=500\nSearchEndAddress=300\n"
          "MaxRetryCount=-2\nSpecialDetectMode=1\n");
    int changes = 0;
    Holder->SetOnChanged([&](TObject*) { ++changes; });
    TMainFormSwitches switches;
    ASSERT_TRUE(ProgramSettingsFile::ReadMainSettings(Path, switches, Holder.get(), &Log));
    EXPECT_EQ(changes, 1) << "the whole section is one change";
    EXPECT_EQ(Holder->GetSelectedComPort(), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(Holder->GetCycleTime(), 1200);
    EXPECT_EQ(Holder->GetGapTime(), 500);
    EXPECT_EQ(Holder->GetSDEndAddress(), 15);
    EXPECT_EQ(Holder->GetMaxRetryCount(), 1);
    EXPECT_EQ(Log.Lines.size(), 2);
    EXPECT_TRUE(Log.Lines.join('\n').contains(QStringLiteral("SearchEndAddress=300")));

    // The holder still has 1200 from the first read, so the 800 shows that a refused value falls
    // back to the default and not to the previous value. The missing SpecialDetectMode key
    // likewise turns off what the first file had turned on.
    Write("[DefaultNetworkSettings]\nCycleTime=-5\n");
    ASSERT_TRUE(ProgramSettingsFile::ReadMainSettings(Path, switches, Holder.get(), &Log));
    EXPECT_EQ(Holder->GetCycleTime(), 800) << "a negative time-out never reaches the transport";
    EXPECT_FALSE(Holder->GetSpecialDetectOn()) << "a present section reads missing keys with their defaults";
}

TEST_F(ProgramSettingsFileTest, MissingFileOrSectionLeavesEverything)
{
    Holder->SetOnlyFirstDetect(true);
    TMainFormSwitches switches;
    switches.MainLogVisible = true;
    // Nothing has been written yet, so there is no file at Path. The main read reports this with
    // false, while the start-once question is answered with true.
    EXPECT_FALSE(ProgramSettingsFile::ReadMainSettings(Path, switches, Holder.get(), &Log));
    EXPECT_TRUE(ProgramSettingsFile::ReadOnlyBeStartOnce(Path));
    // Only the main form's section exists now, so the read succeeds but does not touch the network
    // holder, whose OnlyFirstDetect stays true.
    Write("[MainForm]\nNode_Log_Visible=1\nOnly_be_start_once=0\n");
    ASSERT_TRUE(ProgramSettingsFile::ReadMainSettings(Path, switches, Holder.get(), &Log));
    EXPECT_TRUE(switches.MainLogVisible) << "a missing key keeps the command line's choice";
    EXPECT_TRUE(switches.NodeLogVisible);
    EXPECT_EQ(switches.NodeLogDefaultDocked, 3);
    EXPECT_TRUE(switches.ProjectFormVisible);
    EXPECT_TRUE(Holder->GetOnlyFirstDetect());
    EXPECT_FALSE(ProgramSettingsFile::ReadOnlyBeStartOnce(Path));
}

TEST_F(ProgramSettingsFileTest, DockSectionsReadAsTheirIndexSays)
{
    // Index 0 means floating: the size comes from the Original_ keys, and Width=1 is passed over.
    // Without an index the record gets -1 and takes the plain Width of 250. The last section has
    // no Visible key and is shown because of Auto_Hide.
    Write("[Floating]\nDocked_State_Index=0\nTop=5\nLeft=6\nOriginal_Width=300\nOriginal_Height=200\nWidth=1\n"
          "Float_Top=120\nFloat_Left=340\nVisible=1\n"
          "[NoIndex]\nTop=1\nWidth=250\n"
          "[AutoHidden]\nDocked_State_Index=2\nAuto_Hide=1\n");
    TMemIniFile ini(Path);
    TOneDockedSettingsPersistent floating;
    ASSERT_TRUE(ProgramSettingsFile::ReadDockSection(ini, QStringLiteral("Floating"), floating));
    EXPECT_EQ(floating.FDockedStateIndex, 0);
    EXPECT_EQ(floating.FWidth, 300) << "a floating panel takes its original size";
    EXPECT_EQ(floating.FFloatTop, 120);
    EXPECT_EQ(floating.FFloatLeft, 340);
    EXPECT_TRUE(floating.FVisible);

    TOneDockedSettingsPersistent noIndex;
    ASSERT_TRUE(ProgramSettingsFile::ReadDockSection(ini, QStringLiteral("NoIndex"), noIndex));
    EXPECT_EQ(noIndex.FDockedStateIndex, -1);
    EXPECT_EQ(noIndex.FWidth, 250);

    TOneDockedSettingsPersistent autoHidden;
    ASSERT_TRUE(ProgramSettingsFile::ReadDockSection(ini, QStringLiteral("AutoHidden"), autoHidden));
    EXPECT_TRUE(autoHidden.FVisible) << "an auto-hidden panel is shown";

    TOneDockedSettingsPersistent none;
    EXPECT_FALSE(ProgramSettingsFile::ReadDockSection(ini, QStringLiteral("Missing"), none));
}

TEST_F(ProgramSettingsFileTest, CloseWritesTheLayoutAndOnlyChangedDefaults)
{
    // The old file holds a section the writer does not own, which has to survive, and a log panel
    // for COM9 that is no longer open and has to go. Its CycleTime of 900 tells whether the
    // defaults were written.
    Write("[EchoMapDiagram]\nKeep=1\n[NodeLogForms]\nCOM9=1\n[NodeLogForms.COM9]\nDocked_State_Index=3\n"
          "[DefaultNetworkSettings]\nCycleTime=900\n");
    TMainSettingsToWrite data;
    data.ProgramVersion = QStringLiteral("1.0.0.1");
    data.HasProjectPanel = true;
    data.ProjectPanel.FDockedStateIndex = 0;
    data.ProjectPanel.FVisible = true;
    data.ProjectPanel.FFloatTop = 44;
    data.ProjectPanel.FFloatLeft = 55;
    TNodeLogDockEntry log;
    log.PortName = QStringLiteral("/dev/pts/3");
    log.Dock.FDockedStateIndex = 3;
    log.Dock.FVisible = true;
    log.Dock.FAutoHide = true;
    data.NodeLogPanels << log;
    // A borrowed pointer: the fixture keeps the holder, and changes made to it later show up in
    // the next write of the same data.
    data.DefaultNetworkSettings = Holder.get();
    // Changing a value does not set the save mark by itself, so this 1500 must not reach the file
    // in the first write.
    Holder->SetCycleTime(1500);
    ProgramSettingsFile::WriteMainSettings(Path, data);

    TMemIniFile ini(Path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Program_Version"), QString()),
        QStringLiteral("1.0.0.1"));
    // The data sets no switches for the node log, yet its keys are written with the record's
    // defaults, 0 and 3.
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Node_Log_Visible"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Node_Log_Default_Docked_State_Index"), 0), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Project_Form_Visible"), QString()),
        QStringLiteral("1"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Float_Left"), 0), 55);
    // The fallback of 9 tells a written 0 from a key that is missing.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Auto_Hide"), 9), 0);
    // The section lists the open log panels, with the port names as keys. It is rebuilt on each
    // write, so COM9 has dropped out. Each panel's own section is named by adding the port name,
    // slashes included, after the dot.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("NodeLogForms")), QStringList { QStringLiteral("/dev/pts/3") });
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("NodeLogForms./dev/pts/3")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("EchoMapDiagram"), QStringLiteral("Keep")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DefaultNetworkSettings"), QStringLiteral("CycleTime"), 0), 900)
        << "untouched defaults are not written";

    EXPECT_EQ(ini.ReadInteger(QStringLiteral("NodeLogForms./dev/pts/3"), QStringLiteral("Auto_Hide"), 9), 1)
        << "an auto-hidden panel is written so";

    TOneDockedSettingsPersistent record;
    EXPECT_TRUE(ProgramSettingsFile::ReadNodeLogDockSection(Path, record, QStringLiteral("/dev/pts/3")));
    EXPECT_TRUE(record.FAutoHide);
    // COM9 had a section of its own before the write; reading it now fails because it was removed
    // along with its key.
    EXPECT_FALSE(ProgramSettingsFile::ReadNodeLogDockSection(Path, record, QStringLiteral("COM9")));

    // With the mark set, the same data now writes the network section too: 1500 replaces 900, and
    // the untouched gap time goes out as 800.
    Holder->SetChangedSettings(true);
    ProgramSettingsFile::WriteMainSettings(Path, data);
    // Opened after the second write, since the object above was loaded before it.
    TMemIniFile again(Path);
    EXPECT_EQ(again.ReadInteger(QStringLiteral("DefaultNetworkSettings"), QStringLiteral("CycleTime"), 0), 1500);
    EXPECT_EQ(again.ReadInteger(QStringLiteral("DefaultNetworkSettings"), QStringLiteral("TimeOutTime"), 0), 800);
    EXPECT_FALSE(Holder->GetChangedSettings());
}

TEST_F(ProgramSettingsFileTest, WrittenDefaultsReadBack)
{
    Holder->SetSelectedComPort(QStringLiteral("/dev/ttyUSB0"));
    Holder->SetCycleTime(1200);
    Holder->SetGapTime(450);
    Holder->SetSDStartAddress(2);
    Holder->SetSDEndAddress(40);
    Holder->SetFullAddressRangeOn(true);
    {
        TMemIniFile ini(Path);
        ProgramSettingsFile::WriteDefaultNetworkSettings(ini, QStringLiteral("DefaultNetworkSettings"), *Holder);
        // The ini object gathers the values in memory; this call puts them into the file, which
        // the second object then reads from disk.
        ini.UpdateFile();
    }
    // A new holder starts from the defaults, such as 800 for both times and 15 for the end
    // address, so the values compared below can only have come from the file.
    std::unique_ptr<TNodeNetworkSettingsHolder> back(NewObject<TNodeNetworkSettingsHolder>(nullptr));
    TMemIniFile ini(Path);
    ASSERT_TRUE(
        ProgramSettingsFile::ReadDefaultNetworkSettings(ini, QStringLiteral("DefaultNetworkSettings"), *back, &Log));
    EXPECT_EQ(back->GetSelectedComPort(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(back->GetCycleTime(), 1200);
    EXPECT_EQ(back->GetGapTime(), 450);
    EXPECT_EQ(back->GetSDStartAddress(), 2);
    EXPECT_EQ(back->GetSDEndAddress(), 40);
    EXPECT_TRUE(back->GetFullAddressRangeOn());
    // An empty log shows that the reader refused none of the values the writer produced.
    EXPECT_TRUE(Log.Lines.isEmpty());
}

} // namespace

TEST(DockSettingsRecord, BoundsComeFromTheFormAndNoFormLeavesThem)
{
    TOneDockedSettingsPersistent record;
    record.SetBoundsFromForm(QRect(10, 20, 300, 400));
    EXPECT_EQ(
        std::make_tuple(record.FLeft, record.FTop, record.FWidth, record.FHeight), std::make_tuple(10, 20, 300, 400));
    // Without a form there are no bounds to take, so the record keeps the last known ones instead
    // of being reset to zero.
    record.SetBoundsFromForm(std::nullopt);
    EXPECT_EQ(
        std::make_tuple(record.FLeft, record.FTop, record.FWidth, record.FHeight), std::make_tuple(10, 20, 300, 400));
}
