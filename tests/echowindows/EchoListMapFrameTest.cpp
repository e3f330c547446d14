// The echo list frame with a real echo store: the rows it shows, the modes its Get button sends with and
// without Auto Refresh, the lazily created chart window, and the ".dat" save and load with their result
// codes, answered by scripted dialogs over real files in a temporary folder.

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItem.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapItems.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/TEchoListListView.h"
#include "echowindows/TEchoListMapFrame.h"
#include "echowindows/rules/EchoListFrameRules.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void FillThreeEchoes(TEchoInfoStorageHolder& Store)
{
    TEchoListItems& list = *Store.GetEchoList();
    // The second echo is the device's selected peak.
    list.AddNewItem(1, 1.5, QStringLiteral("m"), -12.25, QStringLiteral("dB"), QString());
    list.AddNewItem(1, 2.75, QStringLiteral("m"), -8.5, QStringLiteral("dB"), QString());
    list.AddNewItem(1, 4.125, QStringLiteral("m"), -30.0, QStringLiteral("dB"), QString());
}

class EchoListMapFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        FillThreeEchoes(Store);
        Frame.OnGetButton = [this](TObject* Sender, int Mode) {
            EXPECT_EQ(Sender, static_cast<TObject*>(&Frame)) << "the frame is the sender";
            Modes << Mode;
        };
        Frame.SetEchoInfoStorageHolder(&Store);
    }
    void TearDown() override { SetUserDialogs(nullptr); }

    QString Cell(int Row, int Tag) const
    {
        TEchoListListView* list = Frame.EchoListLV();
        return list->CellText(Row, list->FindColumnByTag(Tag));
    }
    QAction* Action(const char* Name) const { return Frame.FindAction(QString::fromLatin1(Name)); }
    template <class T> T* Control(const char* Name) const { return Frame.findChild<T*>(QString::fromLatin1(Name)); }
    void PressGet() { Action("Action_GetEchoFromDev")->trigger(); }

    TScriptedDialogs Dialogs;
    TEchoInfoStorageHolder Store { nullptr };
    TEchoListMapFrame Frame;
    QList<int> Modes;
};

} // namespace

TEST_F(EchoListMapFrameTest, ShowsTheStoresEchoesWithTheSelectedPeakInBold)
{
    TEchoListListView* list = Frame.EchoListLV();
    ASSERT_EQ(list->ItemCount(), 3);
    EXPECT_EQ(Cell(0, EchoListColumn::No), QStringLiteral("01"));
    EXPECT_EQ(Cell(2, EchoListColumn::No), QStringLiteral("03"));
    EXPECT_EQ(Cell(0, EchoListColumn::Distance), QStringLiteral("1.50"));
    EXPECT_EQ(Cell(2, EchoListColumn::Distance), QStringLiteral("4.13"));
    EXPECT_EQ(Cell(1, EchoListColumn::Amplitude), QStringLiteral("-8.50"));
    EXPECT_EQ(Cell(1, EchoListColumn::DistanceUnit), QStringLiteral("m"));
    EXPECT_TRUE(list->GetStyleSelectedPeak()->GetTextStyle().Contains(TFontStyle::fsBold));
    EXPECT_FALSE(list->IsSelectedPeakRow(0));
    EXPECT_TRUE(list->IsSelectedPeakRow(1));
    EXPECT_FALSE(list->IsSelectedPeakRow(2));
    // Another peak takes the style away from the old one.
    Store.GetEchoList()->GetItem(2)->SetSelectedPeak(true);
    for (int i = 0; i < 3; ++i)
        Store.GetEchoList()->GetItem(i)->SetIndexSPeak(2);
    EXPECT_FALSE(list->IsSelectedPeakRow(1));
    EXPECT_TRUE(list->IsSelectedPeakRow(2));
    // Echoes to save: saving is possible; an unbound frame cannot save.
    EXPECT_TRUE(Frame.GetSaveEnabled());
    Frame.SetEchoInfoStorageHolder(nullptr);
    EXPECT_FALSE(Frame.GetSaveEnabled());
    EXPECT_EQ(list->ItemCount(), 0) << "removing the store empties the list";
}

TEST_F(EchoListMapFrameTest, GetWithoutAutoRefreshAsksOnceAndClearsTheValues)
{
    QLabel* warning = Control<QLabel>("WarningMsgEchoDrawNotSupportedLabel");
    EXPECT_FALSE(warning->isHidden()) << "echo maps are not possible until the host says so";
    PressGet();
    EXPECT_EQ(Modes, QList<int>({ EchoGetMode::ListOnlyOnce }));
    EXPECT_EQ(Cell(0, EchoListColumn::Distance), QStringLiteral("-"));
    EXPECT_EQ(Cell(1, EchoListColumn::Amplitude), QStringLiteral("-"));

    Frame.SetEchoMapPossibleUseEnabled(true);
    EXPECT_TRUE(warning->isHidden());
    EXPECT_FALSE(Action("Action_LoadOnlyEchoList")->isChecked());
    EXPECT_TRUE(Action("Action_ShowDiagram")->isEnabled());
    PressGet();
    EXPECT_EQ(Modes.last(), EchoGetMode::ListAndMapsOnce);
    EXPECT_EQ(Frame.GetAutoRefreshModeIndex(), EchoGetMode::ListAndMapsOnce);

    // Back to unavailable; writing the same state again changes nothing.
    Frame.SetEchoMapPossibleUseEnabled(false);
    Frame.SetEchoMapPossibleUseEnabled(false);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_TRUE(Action("Action_LoadOnlyEchoList")->isChecked());
    EXPECT_FALSE(Action("Action_ShowDiagram")->isEnabled());
}

TEST_F(EchoListMapFrameTest, AutoRefreshHoldsGetDownUntilReleasedOrStoppedByTheHost)
{
    Frame.SetEchoMapPossibleUseEnabled(true);
    auto* autoRefresh = Control<QCheckBox>("AutoRefreshCheckBox");
    auto* period = Control<QSpinBox>("AutoRefreshTimeValueSPE");
    QTest::mouseClick(autoRefresh, Qt::LeftButton);
    ASSERT_TRUE(Action("Action_AutoRefresh")->isChecked());
    EXPECT_TRUE(Action("Action_GetEchoFromDev")->isCheckable());
    EXPECT_EQ(Frame.GetAutoRefreshTimeValue(), 3);

    PressGet();
    EXPECT_EQ(Modes, QList<int>({ EchoGetMode::ListAndMapsRepeated }));
    EXPECT_TRUE(Action("Action_GetEchoFromDev")->isChecked());
    EXPECT_FALSE(period->isEnabled());
    EXPECT_FALSE(autoRefresh->isEnabled());
    // Released: the repetition stops; Auto Refresh stays ticked, so the next press repeats again.
    PressGet();
    EXPECT_EQ(Modes.last(), EchoGetMode::Stop);
    EXPECT_TRUE(period->isEnabled());
    EXPECT_TRUE(autoRefresh->isEnabled());
    EXPECT_TRUE(autoRefresh->isChecked());
    EXPECT_TRUE(Action("Action_GetEchoFromDev")->isCheckable());
    PressGet();
    EXPECT_EQ(
        Modes, QList<int>({ EchoGetMode::ListAndMapsRepeated, EchoGetMode::Stop, EchoGetMode::ListAndMapsRepeated }));
    EXPECT_FALSE(period->isEnabled());

    // The host ends a repetition: unlocked and released without an event, still ticked; Get repeats again.
    Frame.StopLekeres();
    EXPECT_EQ(Modes.size(), 3);
    EXPECT_FALSE(Action("Action_GetEchoFromDev")->isChecked());
    EXPECT_TRUE(period->isEnabled());
    EXPECT_TRUE(autoRefresh->isEnabled());
    EXPECT_TRUE(autoRefresh->isChecked());
    Action("Action_LoadOnlyEchoList")->trigger();
    PressGet();
    EXPECT_EQ(Modes.last(), EchoGetMode::ListOnlyRepeated);
    PressGet();
    EXPECT_EQ(Modes.last(), EchoGetMode::Stop);

    // Auto Refresh off by hand: Get is a plain button once more.
    QTest::mouseClick(autoRefresh, Qt::LeftButton);
    EXPECT_FALSE(Action("Action_GetEchoFromDev")->isCheckable());
    PressGet();
    EXPECT_EQ(Modes.last(), EchoGetMode::ListOnlyOnce);
}

TEST_F(EchoListMapFrameTest, TheChartsRefreshReadsOnceOrSaysWhyNot)
{
    Frame.SetEchoMapPossibleUseEnabled(true);
    Frame.SetRefreshEnabled(true);
    Frame.ShowEchoMapDiagram();
    TBaseListMapWForm* chart = Frame.GetEchoListMapDiagramForm();
    ASSERT_NE(chart, nullptr);
    QAction* refresh = chart->ActionByName(QStringLiteral("Action_Refresh"));
    auto* autoRefresh = Control<QCheckBox>("AutoRefreshCheckBox");

    // Ticked but not started: one read, and the box stays as the user left it.
    QTest::mouseClick(autoRefresh, Qt::LeftButton);
    refresh->trigger();
    EXPECT_EQ(Modes, QList<int>({ EchoGetMode::ListAndMapsOnce }));
    EXPECT_EQ(Cell(0, EchoListColumn::Distance), QStringLiteral("-"));
    EXPECT_TRUE(autoRefresh->isChecked());

    // While the reads repeat, nothing is asked for and the user is told why.
    PressGet();
    ASSERT_EQ(Modes.last(), EchoGetMode::ListAndMapsRepeated);
    refresh->trigger();
    EXPECT_EQ(Modes.size(), 2);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown.first().contains(QLatin1String("Auto Refresh is on")));

    // Stopped with Get, Auto Refresh still ticked: the next Refresh reads once again (the list alone with
    // "Only Echo list") and starts no repetition.
    PressGet();
    ASSERT_EQ(Modes.last(), EchoGetMode::Stop);
    ASSERT_TRUE(autoRefresh->isChecked());
    refresh->trigger();
    EXPECT_EQ(Modes.last(), EchoGetMode::ListAndMapsOnce);
    EXPECT_FALSE(Frame.IsRepeating());
    EXPECT_EQ(Dialogs.Shown.size(), 1);
    Frame.FindAction(QStringLiteral("Action_LoadOnlyEchoList"))->setChecked(true);
    chart->OnRefreshStart(chart);
    EXPECT_EQ(Modes.last(), EchoGetMode::ListOnlyOnce);
}

TEST_F(EchoListMapFrameTest, ShowDiagramTwiceInOneTurnMakesOneChartWindow)
{
    Frame.SetEchoMapPossibleUseEnabled(true);
    Frame.SetRefreshEnabled(true);
    Action("Action_ShowDiagram")->trigger();
    Action("Action_ShowDiagram")->trigger();
    EXPECT_EQ(Frame.findChildren<TBaseListMapWForm*>().size(), 1);
    TBaseListMapWForm* chart = Frame.GetEchoListMapDiagramForm();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(Frame.IsEchoMapDiagramShowing());
    EXPECT_EQ(chart->GetEchoInfoStorageHolder(), &Store);
    EXPECT_TRUE(chart->GetRefreshEnabled());
    // The chart's refresh is the frame's Get.
    chart->OnRefreshStart(nullptr);
    EXPECT_EQ(Modes, QList<int>({ EchoGetMode::ListAndMapsOnce }));
    // "Only Echo list" closes the chart and unchecks "Save full diagnostic".
    Frame.SetSaveFullDiagnostic(true);
    QTest::mouseClick(Frame.findChild<QCheckBox*>(QStringLiteral("OnlyEchoListCheckBox")), Qt::LeftButton);
    EXPECT_FALSE(Frame.IsEchoMapDiagramShowing());
    EXPECT_FALSE(Action("Action_SaveEchoDataWithExtendedData")->isChecked());
    Frame.CloseAndFreeEchoMapDiagram();
    EXPECT_TRUE(Frame.findChildren<TBaseListMapWForm*>().isEmpty());
}

namespace {
// Counts the chart windows it makes and notes whether queued work ran while one was being made.
class CountingFrame : public TEchoListMapFrame {
public:
    int Created = 0;
    bool QueuedWorkRan = false;
    bool QueuedWorkRanDuringCreation = false;

protected:
    TBaseListMapWForm* CreateEchoListMapDiagramForm() override
    {
        ++Created;
        QueuedWorkRanDuringCreation = QueuedWorkRan;
        return TEchoListMapFrame::CreateEchoListMapDiagramForm();
    }
};
} // namespace

TEST(EchoListMapFrameChart, CreationTurnsNoEventLoopSoAQueuedShowFindsTheWindow)
{
    CountingFrame frame;
    frame.SetEchoMapPossibleUseEnabled(true);
    QAction* show = frame.FindAction(QStringLiteral("Action_ShowDiagram"));
    // A second Show Diagram and other queued work waiting in the event queue while the first one runs.
    QMetaObject::invokeMethod(show, &QAction::trigger, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &frame, [&frame] { frame.QueuedWorkRan = true; }, Qt::QueuedConnection);
    show->trigger();
    EXPECT_FALSE(frame.QueuedWorkRanDuringCreation);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.QueuedWorkRan);
    EXPECT_EQ(frame.Created, 1);
    EXPECT_EQ(frame.findChildren<TBaseListMapWForm*>().size(), 1);
}

TEST_F(EchoListMapFrameTest, SavedRecordingLoadsIntoAFreshStoreAndIsNeverOverwrittenSilently)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Dialogs.FileAnswers.push_back(dir.filePath(QStringLiteral("rec")));
    EXPECT_EQ(Frame.SaveEchoDataToFile(QString(), true), EchoFileResult::Done);
    const QString file = dir.filePath(QStringLiteral("rec.dat"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Save successful!")));

    TEchoInfoStorageHolder fresh(nullptr);
    Frame.SetEchoInfoStorageHolder(&fresh);
    EXPECT_EQ(Frame.LoadEchoDataFromFile(file, false), EchoFileResult::Done);
    ASSERT_EQ(fresh.GetEchoList()->GetTableSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fresh.GetEchoList()->GetItem(i)->GetDistValue(), Store.GetEchoList()->GetItem(i)->GetDistValue());
        EXPECT_EQ(fresh.GetEchoList()->GetItem(i)->GetAmplValue(), Store.GetEchoList()->GetItem(i)->GetAmplValue());
    }
    EXPECT_EQ(fresh.GetEchoList()->SelectedPeakIndex(), 1);

    // Onto an existing file without messages: not overwritten, the file byte for byte as it was.
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    Frame.SetEchoInfoStorageHolder(&Store);
    Store.GetEchoList()->GetItem(0)->SetDistValue(9.0);
    const int shown = Dialogs.Shown.size();
    EXPECT_EQ(Frame.SaveEchoDataToFile(file, false), EchoFileResult::NotDone);
    EXPECT_EQ(Dialogs.Shown.size(), shown) << "no box without messages";
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    original.close();

    // A wrong checksum: refused with the checksum message, nothing loaded.
    QByteArray corrupt = before;
    ASSERT_TRUE(corrupt.contains("<CRC>"));
    corrupt.replace("<CRC>", "<CRC>1");
    const QString bad = dir.filePath(QStringLiteral("bad.dat"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(corrupt);
    out.close();
    TEchoInfoStorageHolder other(nullptr);
    Frame.SetEchoInfoStorageHolder(&other);
    EXPECT_EQ(Frame.LoadEchoDataFromFile(bad, true), EchoFileResult::Refused);
    EXPECT_EQ(other.GetEchoList()->GetTableSize(), 0);
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("Error loading file :incorrect checksum!\r\nLoading failed!"));
}

TEST_F(EchoListMapFrameTest, TheChartWindowsEventInterfaceLearnsEveryStateChange)
{
    struct TRecorder : IEchoListMapSaveLoadEventIntf {
        QStringList Log;
        void SaveFullDiagnosticChanged(bool Checked) override { Log << QStringLiteral("full %1").arg(Checked); }
        void SaveEnabledChanged(bool Enabled) override { Log << QStringLiteral("save %1").arg(Enabled); }
        void LoadEnabledChanged(bool Enabled) override { Log << QStringLiteral("load %1").arg(Enabled); }
    } recorder;
    IEchoListMapSaveLoadSettingsIntf& settings = Frame;
    settings.SetSaveLoadEventIntf(&recorder);
    Frame.SetEchoMapPossibleUseEnabled(true);
    settings.SetSaveFullDiagnostic(true);
    settings.SetLoadEnabled(true);
    Store.GetEchoList()->DelAllItems();
    EXPECT_EQ(recorder.Log, QStringList({ "full 1", "load 1", "save 0" }));
    EXPECT_TRUE(settings.GetLoadEnabled());
    EXPECT_FALSE(settings.GetLoadVisible()) << "loading stays hidden";
    EXPECT_TRUE(settings.GetSaveVisible());
    settings.SetSaveLoadEventIntf(nullptr);
}

TEST_F(EchoListMapFrameTest, FileResultCodesForTheOtherOutcomes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A cancelled dialog, a name with another extension, a missing file, no store.
    Dialogs.FileAnswers.push_back(std::nullopt);
    EXPECT_EQ(Frame.SaveEchoDataToFile(QString(), false), EchoFileResult::NoFileChosen);
    Dialogs.FileAnswers.push_back(dir.filePath(QStringLiteral("shot.csv")));
    EXPECT_EQ(Frame.SaveEchoDataToFile(QString(), false), EchoFileResult::Done);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("shot.dat"))));
    EXPECT_EQ(Frame.LoadEchoDataFromFile(dir.filePath(QStringLiteral("none.dat")), false), EchoFileResult::NotDone);

    // Full diagnostic asked for but the LW map not read yet: refused until it is read, or when it is off.
    Frame.SetEchoMapPossibleUseEnabled(true);
    Frame.SetSaveFullDiagnostic(true);
    ASSERT_TRUE(Store.GetLWEchoMap()->GetUplDwlChecked());
    EXPECT_TRUE(Frame.GetSaveFullDiagnostic());
    EXPECT_EQ(Frame.SaveEchoDataToFile(dir.filePath(QStringLiteral("full.dat")), true), EchoFileResult::Refused);
    EXPECT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("You must read the data again")));
    Store.GetLWEchoMap()->SetEnabled(false);
    EXPECT_EQ(Frame.SaveEchoDataToFile(dir.filePath(QStringLiteral("full.dat")), false), EchoFileResult::Done);

    // Saving over an existing file with messages: Yes overwrites, Cancel asks for another name.
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrOk };
    Dialogs.FileAnswers.push_back(dir.filePath(QStringLiteral("other")));
    EXPECT_EQ(Frame.SaveEchoDataToFile(dir.filePath(QStringLiteral("full.dat")), true), EchoFileResult::Done);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("other.dat"))));

    Frame.SetEchoInfoStorageHolder(nullptr);
    EXPECT_EQ(Frame.SaveEchoDataToFile(QString(), false), EchoFileResult::NoHolder);
    EXPECT_EQ(Frame.LoadEchoDataFromFile(QString(), false), EchoFileResult::NoHolder);
}

// Every value (a negative amplitude with four decimals too) and every heading is read whole: each column is at
// least as wide as its widest text.
TEST_F(EchoListMapFrameTest, EveryCellAndHeadingIsReadWhole)
{
    TEchoListListView* list = Frame.EchoListLV();
    list->SetDecimalNum(4);
    Store.GetEchoList()->AddNewItem(1, 12.5, QStringLiteral("m"), -25.5, QStringLiteral("dB"), QString());
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < list->header()->count(); ++column) {
        if (list->header()->isSectionHidden(column))
            continue;
        const int width = list->header()->sectionSize(column);
        EXPECT_GE(width, list->header()->sectionSizeHint(column)) << "heading of column " << column;
        for (int row = 0; row < list->ItemCount(); ++row)
            EXPECT_GT(width, metrics.horizontalAdvance(list->CellText(row, column)))
                << list->CellText(row, column).toStdString();
    }
    EXPECT_EQ(Cell(3, EchoListColumn::Amplitude), QStringLiteral("-25.5000"));
}
