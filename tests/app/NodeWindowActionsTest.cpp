#include "AppTestSupport.h"
#include "SimConfig.h"
#include "SimLineClock.h"
#include "SimServer.h"
#include "support/SimFaults.h"

#include "app/TNodeListForm.h"
#include "app/TScanningNetworkForm.h"
#include "app/rules/ClosingWaitText.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/TParameters_Frame.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <utility>

#include <unistd.h>

namespace {

// The command of a request on the line (preambles, delimiter, short or long address, command).
int appRequestCommand(const QByteArray& Frame)
{
    int i = 0;
    while (i < Frame.size() && static_cast<uint8_t>(Frame[i]) == 0xFF)
        ++i;
    if (i >= Frame.size())
        return -1;
    const int at = i + 1 + ((static_cast<uint8_t>(Frame[i]) & 0x80) ? 5 : 1);
    return at < Frame.size() ? static_cast<uint8_t>(Frame[at]) : -1;
}

// Runs Steps on the parameter editor each time it is the modal window (the look runs on a timer, inside
// the editor's own loop), then closes it with Cancel unless Steps closed it. The timer goes with Context.
void appWhenEditorShows(QObject* Context, const std::function<void(TDeviceParameterEditorForm&)>& Steps)
{
    auto* timer = new QTimer(Context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [Steps] {
        if (auto* editor = dynamic_cast<TDeviceParameterEditorForm*>(QApplication::activeModalWidget())) {
            Steps(*editor);
            if (editor->isVisible())
                editor->reject();
        }
    });
    timer->start();
}

class NodeWindowActionsTest : public AppMainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
    }
    // The line clock counts on the network's engine, which dies with the window.
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
    }
    // Adds a network on the simulator, its times on a line clock from then on, and lists its devices.
    TNodeListForm* DetectOnSim(bool All)
    {
        if (!AddNetworkOn(Sim.SlavePath()))
            return nullptr;
        TNodeListForm* node = NodeForm(0);
        TComEngine* engine = node->GetHartNetwork()->GetComEngine();
        engine->SetWaitTimeout(120);
        engine->SetGapTime(30);
        LineClock = std::make_unique<SimLineClock>(Sim, *engine);
        node->Action(QString::fromLatin1(All ? "Action_DeviceDetectingAll" : "Action_DeviceDetecting"))->trigger();
        Settle(node);
        return node;
    }
    // The run script's DR600 (tools/hartsim/devices/dr600.json), detected and selected.
    TNodeListForm* DetectRunScriptDR600()
    {
        QString error;
        if (!hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/dr600.json"), Sim, error))
            return nullptr;
        TNodeListForm* node = DetectOnSim(false);
        if (!node || node->Rows().Count() != 1)
            return nullptr;
        // The shell's own network makes generic device objects: the device gets its model's list, as the
        // program's model network gives it.
        auto* device = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0));
        if (!device)
            return nullptr;
        device->DeviceParameterHolder()->LoadFromResource(QStringLiteral("DEVVTLDR600_PARAMETERLIST"));
        node->SelectRow(0);
        return node;
    }
    // Saves the selected device's settings to File through the window's action.
    bool SaveSettings(TNodeListForm* Node, const QString& File)
    {
        Dialogs.FileAnswers = { File };
        Node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
        return Settle(Node);
    }
    // Saves the device's settings to File (kept in Good) and sets the file's P19 (HART short address, at
    // most 15) to 19. hartsim's parameters hold their numbers: the device's P19 becomes 3 first.
    void SaveSetWithP19OutOfRange(TNodeListForm* Node, const QString& File, QByteArray& Good)
    {
        Sim.Device(0).Maker.Params[19].Value = 3;
        ASSERT_TRUE(SaveSettings(Node, File));
        Good = ReadWholeFile(File).value_or(QByteArray());
        static const QRegularExpression p19(QStringLiteral("<Item ID=\"19\"[^>]* Value=\"([^\"]*)\""));
        QString bad = QString::fromUtf8(Good);
        const QRegularExpressionMatch match = p19.match(bad);
        ASSERT_TRUE(match.hasMatch()) << Good.left(600).constData();
        ASSERT_EQ(match.captured(1), QStringLiteral("3"));
        bad.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("19"));
        ASSERT_TRUE(WriteFileAtomic(File, bad.toUtf8()));
    }
    bool Settle(TNodeListForm* Node, int Ms = 15000) { return AppNodeSettled(Node, Ms); }
    // Opens the selected device's programming window from the list, runs Body on it once its read at showing
    // is over, and closes it as the user does, answering No when it asks to download what changed.
    bool RunProgWindowThenDecline(TNodeListForm* Node, const std::function<void(THARTVtlGenericPrgWForm&)>& Body)
    {
        return AppRunProgWindow<THARTVtlGenericPrgWForm>(
            Node, Dialogs, Body, TModalResult::mrNo, [this] { LineClock->Settle(); });
    }
    // The parameter list of the node's first device.
    static TParameterItems* DeviceItems(TNodeListForm* Node)
    {
        return dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0))
            ->DeviceParameterHolder()
            ->GetParameters();
    }
    // The first device refuses every read of P with "INVALID SELECTION!" (response code 2).
    void RefuseReads(int P) { Sim.Device(0).AddFault(RefusedReadOf(P)); }
    // The reads of P the first device was asked for.
    qsizetype ReadsOf(int P)
    {
        const QList<hartsim::SimRequestLogEntry>& log = Sim.Device(0).RequestLog;
        return std::count_if(log.begin(), log.end(), [P](const hartsim::SimRequestLogEntry& Entry) {
            return Entry.Command == 131 && Entry.Data.startsWith(char(P));
        });
    }
    int RequestsOf(int Command) const
    {
        int count = 0;
        for (const QByteArray& request : Sim.Requests())
            count += appRequestCommand(request) == Command ? 1 : 0;
        return count;
    }
    // Types Text into the cell editor of (Row, SubItem) and presses Enter.
    void EditCell(TNodeListForm* Node, int Row, int SubItem, const QString& Text)
    {
        ASSERT_TRUE(Node->BeginCellEdit(Row, SubItem));
        Node->CellEditor()->setText(Text);
        Node->CommitCellEdit();
    }

    hartsim::SimServer Sim;
    std::unique_ptr<SimLineClock> LineClock;
};

TEST_F(NodeWindowActionsTest, AddressConflictsAndTagEditing)
{
    hartsim::SimDevice& a = Sim.AddDevice();
    a.Identity.PollingAddress = 1;
    a.Identity.DeviceID = 11;
    hartsim::SimDevice& b = Sim.AddDevice();
    b.Identity.PollingAddress = 2;
    b.Identity.DeviceID = 22;
    hartsim::SimDevice& invalid = Sim.AddDevice();
    invalid.Identity.PollingAddress = 3;
    invalid.Identity.DeviceID = 0;
    TNodeListForm* node = DetectOnSim(true);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Rows().Count(), 3);
    const auto state = [&](int row) { return node->Rows().Row(row).State; };
    ASSERT_EQ(state(2), TDeviceRowState::InvalidID);
    EXPECT_EQ(node->Rows().Row(2).Cells[dlcStatus], QStringLiteral("WARNING: Invalid DeviceID!"))
        << "the warning stays after the rebuild";
    EXPECT_FALSE(node->BeginCellEdit(2, 0)) << "the address of a row with an invalid identifier";
    node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);

    // B takes A's address: asked, sent, and A is marked once the reply is in.
    Dialogs.Answers = { TModalResult::mrYes };
    EditCell(node, 1, 0, QStringLiteral("1"));
    EXPECT_TRUE(Dialogs.Shown.last().startsWith(
        QStringLiteral("Error! Address conflict! The specified address (1) is already in use!")));
    ASSERT_TRUE(Settle(node));
    EXPECT_EQ(b.Identity.PollingAddress, 1);
    EXPECT_EQ(state(1), TDeviceRowState::Valid);
    EXPECT_EQ(state(0), TDeviceRowState::AddressConflict);
    EXPECT_FALSE(node->Rows().Row(0).Checked) << "a conflicting row leaves polling";
    EXPECT_EQ(node->Rows().Row(0).Cells[dlcStatus], QStringLiteral("Error! \"Polling Address\" conflict!"));
    EXPECT_EQ(node->DeviceListView()->topLevelItem(0)->background(dlcTag).color(), QColor(Qt::yellow));
    EXPECT_EQ(state(2), TDeviceRowState::InvalidID);
    Form->resize(1100, 500);
    SaveWindowShot(*Form, QStringLiteral("node_window_address_conflict"));

    // A moves to a free address and is valid again; the invalid row never changes.
    EditCell(node, 0, 0, QStringLiteral("3"));
    ASSERT_TRUE(Settle(node));
    EXPECT_EQ(a.Identity.PollingAddress, 3);
    EXPECT_EQ(state(0), TDeviceRowState::Valid);
    EXPECT_EQ(state(1), TDeviceRowState::Valid);
    EXPECT_EQ(state(2), TDeviceRowState::InvalidID);

    // Refused values keep the editor open and send nothing.
    struct Refused {
        int SubItem;
        QString Text;
        QString Warning;
    };
    const Refused refused[] = {
        { 0, QStringLiteral("12a"), QStringLiteral("Error! The \"address\" Only can be numbers!") },
        { 0, QStringLiteral("64"), QStringLiteral("Error! The address used to be between 0 and 63!") },
        { 1, QStringLiteral("ABCDEFGHI"), QStringLiteral("Too long, max length is: 8") },
        { 1, QStringLiteral("AB{"), QStringLiteral("Error! Incorrect syntax for Tag fields!") },
        { 4, QString(33, QLatin1Char('M')), QStringLiteral("Too long, max length is: 32") },
    };
    for (const Refused& r : refused) {
        const int before = Sim.Requests().size();
        EditCell(node, 1, r.SubItem, r.Text);
        EXPECT_EQ(Dialogs.Shown.last(), r.Warning) << r.Text.toStdString();
        EXPECT_TRUE(node->CellEditor()->isVisible()) << r.Text.toStdString();
        EXPECT_EQ(Sim.Requests().size(), before);
        node->CancelCellEdit();
    }

    EditCell(node, 1, 1, QStringLiteral("lt101"));
    EXPECT_FALSE(node->CellEditor()->isVisible());
    ASSERT_TRUE(Settle(node));
    EXPECT_EQ(b.Identity.Tag, QStringLiteral("LT101"));
    EXPECT_EQ(node->Rows().Row(1).Cells[dlcTag], QStringLiteral("LT101"));
}

TEST_F(NodeWindowActionsTest, SavingSettingsReadsTheParametersOnceWithinTenSeconds)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_NE(node, nullptr);
    // The program's time moves only as the test says; the line's goes on by itself.
    TManualClock& clock = LineClock->HoldProgramClock();
    ASSERT_EQ(node->Rows().Count(), 1);
    node->SelectRow(0);
    ASSERT_TRUE(node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->isEnabled());
    const QString file = Dir.filePath(QStringLiteral("device.par"));
    const auto save = [&] {
        Dialogs.FileAnswers = { file };
        node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
        return Settle(node);
    };
    ASSERT_TRUE(save());
    const int firstRun = RequestsOf(131);
    EXPECT_GT(firstRun, 0);
    ASSERT_TRUE(QFileInfo::exists(file)) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    // The device's value of the first parameter saved changes after that read: a file written from the
    // list read then still holds the old one.
    const QList<int> saved = SavedParameterIDs(file);
    ASSERT_FALSE(saved.isEmpty());
    const int p = saved.first();
    double& held = Sim.Device(0).Maker.Params[static_cast<size_t>(p)].Value;
    const double read = held;
    ASSERT_NEAR(AppSavedValue(file, p), read, 1e-4);
    held = read + 1;
    // Whole seconds count since that read: up to 10 s (10.999 s included) the list is written at once; from
    // 11 s on the device is read again.
    const struct {
        int64_t AfterReadMs;
        bool ReadsAgain;
    } steps[] = { { 9000, false }, { 10000, false }, { 10999, false }, { 11000, true } };
    int64_t passed = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.AfterReadMs);
        QFile::remove(file);
        clock.AdvanceMs(step.AfterReadMs - passed);
        passed = step.AfterReadMs;
        ASSERT_TRUE(save());
        EXPECT_EQ(RequestsOf(131), (step.ReadsAgain ? 2 : 1) * firstRun);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_NEAR(AppSavedValue(file, p), step.ReadsAgain ? read + 1 : read, 1e-4);
    }

    // The file is a parameter set the editor reads back (the editor keeps a set whose check fails, here for
    // its read-only parameters, for correction).
    TParameterHolder holder(nullptr);
    TParameterSaveAndLoader loader(nullptr);
    loader.SetSaveLoadParameterHolder(
        dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0))->DeviceParameterHolder());
    loader.SetOnParameterMatchingError([](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& Answer) {
        Answer = TApplyParameters::mCancelParameter;
    });
    const int32_t applied = loader.LoadFromFile(file);
    EXPECT_EQ(loader.LastErrorCodeATLoad(), SettingsFileError::None);
    EXPECT_GT(applied + loader.GetTemporaryParameterHolder()->GetParameters()->Count(), 0);
    loader.SetSaveLoadParameterHolder(nullptr);
}

// The node list's save reads and ticks every parameter for itself: a Send of the programming window
// opened after it writes only what the user typed there, in either mode.
TEST_F(NodeWindowActionsTest, ASendAfterTheNodeListsSaveWritesOnlyTheEdit)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    for (const bool basic : { false, true }) {
        SCOPED_TRACE(basic ? "basic" : "advanced");
        Sim.ClearTranscript();
        ASSERT_TRUE(SaveSettings(node, Dir.filePath(basic ? QStringLiteral("b.par") : QStringLiteral("a.par"))));
        QList<int> written;
        QTimer::singleShot(0, node, [&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
            auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            Settle(node);
            window->SetBasicAdvancedMode(basic);
            window->FrameParameterChangeEventHandler(nullptr, 5, 0, basic ? 0.45 : 0.4);
            Sim.ClearTranscript();
            Dialogs.Answers = { TModalResult::mrYes };
            window->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
            Settle(node);
            for (const QByteArray& bytes : Sim.Requests()) {
                hartsim::SimRequestReader reader;
                reader.Feed(bytes);
                if (const auto request = reader.TakeRequest();
                    request && request->Command == 132 && !request->Data.isEmpty())
                    written << static_cast<uint8_t>(request->Data.at(0));
            }
            window->SetModalResult(TModalResult::mrNo);
        });
        node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
        EXPECT_EQ(written, QList<int> { 5 });
        EXPECT_FLOAT_EQ(Sim.Device(0).Maker.Params[5].Value, basic ? 0.45 : 0.4);
    }
}

// A parameter set with an item taken out fails the loader's count check: nothing of it is written to the
// device, and the window says why.
TEST_F(NodeWindowActionsTest, LoadingSettingsThatFailTheirCheckWritesNothing)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Rows().Count(), 1);
    node->SelectRow(0);
    const QString file = Dir.filePath(QStringLiteral("device.par"));
    Dialogs.FileAnswers = { file };
    node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    QByteArray text = ReadWholeFile(file).value_or(QByteArray());
    const qsizetype item = text.indexOf("<Item ");
    ASSERT_GE(item, 0) << text.left(400).constData();
    text.remove(item, text.indexOf("/>", item) + 2 - item);
    ASSERT_TRUE(WriteFileAtomic(file, text));

    const int writes = RequestsOf(130);
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { file };
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    EXPECT_EQ(RequestsOf(130), writes) << "nothing written";
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(Dialogs.Shown.last().contains(QStringLiteral("The parameters failed to load!")))
        << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
}

// A settings file holds what a user sets (the used, writable parameters of the user and information
// groups), never a service parameter; the editor's save dialog asks for it and the editor says how many
// it saved.
TEST_F(NodeWindowActionsTest, ASettingsFileHoldsNoServiceParameter)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    Dialogs.Shown.clear();
    // No extension given: the chosen filter's is added.
    ASSERT_TRUE(SaveSettings(node, Dir.filePath(QStringLiteral("dr600"))));
    EXPECT_EQ(Dialogs.FileDialogsShown,
        QStringList { QStringLiteral("Save parameters to file...\nParameters list file|*.par|Parameters text list "
                                     "file|*.txt|*.csv file|*.csv") });
    const QList<int> saved = SavedParameterIDs(Dir.filePath(QStringLiteral("dr600.par")));
    ASSERT_TRUE(saved.contains(19)) << saved.size();
    for (const int service : { 21, 84, 85, 86, 87 })
        EXPECT_FALSE(saved.contains(service)) << "P" << service;
    const TParameterItems* items = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0))
                                       ->DeviceParameterHolder()
                                       ->GetParameters();
    for (const int id : saved) {
        const TParameterItem* item = items->GetItemByPID(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->GetReadOnlyParameter()) << id;
        EXPECT_TRUE(item->GetParamGroup() == TParamItemBesorolasType::pt_Normal
            || item->GetParamGroup() == TParamItemBesorolasType::pt_Info)
            << id;
    }
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Dialogs.Shown.last(),
        Format(QStringLiteral("The parameters saved successfully done! (Saved num: %0.2d)"),
            { static_cast<int>(saved.size()) }));
}

// A loaded settings file goes through the parameter editor: a parameter that fails its check (the DR600's
// P19 at most 15) shows the editor for correction and nothing is sent; a file that passes is written only
// after the download question.
TEST_F(NodeWindowActionsTest, LoadingSettingsChecksTheFileAndAsksBeforeWriting)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    const QString file = Dir.filePath(QStringLiteral("dr600.par"));
    QByteArray good;
    ASSERT_NO_FATAL_FAILURE(SaveSetWithP19OutOfRange(node, file, good));

    // The check fails: the editor shows the offending row and its "Apply"; nothing is written.
    int editorShown = 0;
    bool applyOffered = false;
    int p19Status = -1;
    appWhenEditorShows(node, [&](TDeviceParameterEditorForm& editor) {
        ++editorShown;
        applyOffered = editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->isEnabled();
        TParameterHolder* shown = editor.ParameterList()->GetParameterHolder();
        if (const TParameterItem* item = shown ? shown->GetParameters()->GetItemByPID(19) : nullptr)
            p19Status = item->GetStatusIndex();
    });
    Dialogs.Shown.clear();
    Dialogs.FileDialogsShown.clear();
    Dialogs.FileAnswers = { file };
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    EXPECT_EQ(editorShown, 1);
    EXPECT_TRUE(applyOffered);
    EXPECT_EQ(p19Status, static_cast<int>(TParamStatusIndexek::pstTooHigh)) << "the row is marked";
    EXPECT_EQ(RequestsOf(132), 0);
    ASSERT_EQ(Dialogs.FileDialogsShown.size(), 1);
    EXPECT_EQ(Dialogs.FileDialogsShown.first(),
        QStringLiteral("Load parameters from file...\nParameters list file|*.par|Parameters text list file|*.txt|"
                       "*.csv file|*.csv|All supported file|*.par;*.txt;*.csv|Any file|*.*"));
    EXPECT_TRUE(Dialogs.Shown.join(u'|').contains(QStringLiteral("Error checking of the parameters!")))
        << Dialogs.Shown.join(u'|').toStdString();

    // The check passes: asked first; Cancel sends nothing, Yes writes the set.
    ASSERT_TRUE(WriteFileAtomic(file, good));
    const QString question = QStringLiteral("The checking parameters are completed succesfully!\r\nAre you sure "
                                            "download new settings (parameters) into the device?\r\nOverwrite the "
                                            "old settings!");
    for (const TModalResult answer : { TModalResult::mrCancel, TModalResult::mrYes }) {
        Dialogs.Shown.clear();
        Dialogs.FileAnswers = { file };
        Dialogs.Answers = { answer };
        node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
        ASSERT_TRUE(Settle(node));
        EXPECT_EQ(Dialogs.Shown.value(0), question) << Dialogs.Shown.join(u'|').toStdString();
        if (answer == TModalResult::mrCancel) {
            EXPECT_EQ(RequestsOf(132), 0);
        }
    }
    EXPECT_GT(RequestsOf(132), 0);
    EXPECT_EQ(editorShown, 1) << "a set that passes its check needs no correction";
}

namespace {

// A parameter set of the run script's DR600 (device type 3) holding Values, in a .par file.
QString appWriteDR600Set(const QString& Path, const QList<std::pair<int, double>>& Values)
{
    return AppWriteParameterSet(Path, 3, Values);
}

} // namespace

// The load writes exactly the set the user confirmed. Rows that wait in the device's holder when it starts
// are not written with it and keep their marks: a set the user declined before (its rows stay changed and
// ticked) and a value a programming window left unsent (closed with "No" to its question).
TEST_F(NodeWindowActionsTest, ALoadWritesOnlyTheSetTheUserConfirmed)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    hartsim::SimDevice& sim = Sim.Device(0);
    TParameterItems* items = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0))
                                 ->DeviceParameterHolder()
                                 ->GetParameters();
    const auto written = [&] {
        QList<int> numbers;
        for (const hartsim::SimRequestLogEntry& request : sim.RequestLog)
            if (request.Command == 132 && !request.Data.isEmpty())
                numbers << static_cast<uint8_t>(request.Data[0]);
        return numbers;
    };
    const auto load = [&](const QString& File, TModalResult Answer) {
        sim.RequestLog.clear();
        Dialogs.FileAnswers = { File };
        Dialogs.Answers = { Answer };
        node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
        return Settle(node);
    };
    const struct {
        const char* Name;
        QList<std::pair<int, double>> Set;
        TModalResult Answer;
        QList<int> Written;
        bool WindowLeftP04; // before the load
    } steps[] = {
        { "declined", { { 5, 0.45 }, { 10, 0.7 } }, TModalResult::mrCancel, {}, false },
        { "confirmed after the declined one", { { 6, 0.35 } }, TModalResult::mrYes, { 6 }, false },
        { "confirmed with a window's unsent value waiting", { { 11, 4.5 } }, TModalResult::mrYes, { 11 }, true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.WindowLeftP04) {
            // What a programming window closed with "No" leaves: the typed value, changed and ticked.
            items->GetItemByPID(4)->SetValue(6.5f);
            TParameterTransfer::MarkUnsentEdit(*items->GetItemByPID(4));
        }
        ASSERT_TRUE(load(appWriteDR600Set(Dir.filePath(QStringLiteral("set.par")), step.Set), step.Answer));
        EXPECT_EQ(written(), step.Written);
    }
    EXPECT_NEAR(sim.Maker.Params[6].Value, 0.35, 1e-6);
    EXPECT_NEAR(sim.Maker.Params[11].Value, 4.5, 1e-6);
    const struct {
        int Number;
        double Held;
        float Waiting;
    } waiting[] = { { 4, 5.0, 6.5f }, { 5, 0.3, 0.45f }, { 10, 0.0, 0.7f } };
    for (const auto& row : waiting) {
        SCOPED_TRACE(row.Number);
        EXPECT_NEAR(sim.Maker.Params[static_cast<size_t>(row.Number)].Value, row.Held, 1e-6) << "never sent";
        const TParameterItem* item = items->GetItemByPID(row.Number);
        EXPECT_FLOAT_EQ(item->GetValue(), row.Waiting);
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*item)) << "still waits, ticked and changed";
    }
}

// The node list's Save writes only what the device gave: P05, whose read the device refuses with "INVALID
// SELECTION!" (the read passes over it), is left out of the file, and the message says so by name, beside the
// number saved; the rest is what the device holds.
TEST_F(NodeWindowActionsTest, ASaveLeavesOutWhatTheDeviceDidNotGiveAndSaysSo)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    hartsim::SimDevice& sim = Sim.Device(0);
    const TParameterItem* p05 = DeviceItems(node)->GetItemByPID(5);
    sim.AddFault(RefusedReadOf(5));
    sim.RequestLog.clear();
    Dialogs.Shown.clear();
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    ASSERT_TRUE(SaveSettings(node, file));
    const QString shown = Dialogs.Shown.join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("The parameters saved successfully done!"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Not saved: 1 parameter(s)"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("P05 (INVALID SELECTION!)"))) << shown.toStdString();
    const QList<int> saved = SavedParameterIDs(file);
    EXPECT_FALSE(saved.contains(5)) << "saved a value the device did not give";
    EXPECT_TRUE(saved.contains(4) && saved.contains(6));
    EXPECT_EQ(ReadsOf(5), 1);
    EXPECT_NEAR(sim.Maker.Params[5].Value, 0.3, 1e-6);
    EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*p05));
}

// The node list's Save names what it left out: a dozen rows by name, more only by count. With every row of
// the file refused there is nothing to write: no file, and the message says so.
TEST_F(NodeWindowActionsTest, ASavesMessageNamesADozenRowsLeftOutAndSaysWhenNothingWasSaved)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    hartsim::SimDevice& sim = Sim.Device(0);
    TParameterItems* items = DeviceItems(node);
    // The rows a settings file holds, in list order.
    QList<int> settings;
    for (int i = 0; i < items->Count(); ++i)
        if (const TParameterItem* item = items->GetItem(i); item->GetUsed() && !item->GetReadOnlyParameter()
            && (item->GetParamGroup() == TParamItemBesorolasType::pt_Normal
                || item->GetParamGroup() == TParamItemBesorolasType::pt_Info))
            settings << item->GetParameterNumberID();
    ASSERT_GT(settings.size(), 14);
    // Each save reads the device again: the last read is older than the ten seconds a save trusts it.
    TManualClock& clock = LineClock->HoldProgramClock();
    const auto named = [](int Number, const char* Why) {
        return QStringLiteral("P%1 (%2)").arg(Number, 2, 10, QLatin1Char('0')).arg(QLatin1String(Why));
    };
    const struct {
        const char* Name;
        int Refused; // the first rows of the list whose read the device refuses (code 2)
        QString Ends; // how the message ends
    } cases[] = {
        { "a dozen refused", 12, named(settings[11], "INVALID SELECTION!") },
        { "thirteen refused", 13, named(settings[11], "INVALID SELECTION!") + ", and 1 more" },
        { "every row refused", static_cast<int>(settings.size()),
            QStringLiteral(", and %1 more").arg(settings.size() - 12) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        sim.ClearFaults();
        for (int i = 0; i < c.Refused; ++i)
            RefuseReads(settings[i]);
        const QString file = Dir.filePath(QStringLiteral("%1.par").arg(c.Refused));
        clock.AdvanceMs(11000);
        Sim.ClearTranscript();
        Dialogs.Shown.clear();
        ASSERT_TRUE(SaveSettings(node, file));
        EXPECT_GT(RequestsOf(131), 0);
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
        const QString shown = Dialogs.Shown.first();
        const QString notSaved
            = QStringLiteral("Not saved: %1 parameter(s) hold no value the device gave: ").arg(c.Refused);
        EXPECT_TRUE(shown.endsWith(c.Ends)) << shown.toStdString();
        if (c.Refused == settings.size()) {
            EXPECT_TRUE(shown.startsWith(
                QStringLiteral("No parameter holds a value the device gave: nothing was saved.\r\n") + notSaved))
                << shown.toStdString();
            EXPECT_FALSE(QFileInfo::exists(file)) << "wrote a file of nothing";
            continue;
        }
        const QList<int> saved = SavedParameterIDs(file);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The parameters saved successfully done! (Saved num: %1)\r\n")
                                         .arg(saved.size(), 2, 10, QLatin1Char('0'))
            + notSaved + named(settings[0], "INVALID SELECTION!")))
            << shown.toStdString();
        EXPECT_EQ(saved.size() + c.Refused, settings.size());
        EXPECT_FALSE(shown.contains(named(settings[12], "INVALID SELECTION!"))) << "named a thirteenth row";
        for (int i = 0; i < c.Refused; ++i)
            EXPECT_FALSE(saved.contains(settings[i])) << "P" << settings[i] << " saved though refused";
        for (const int number : saved) {
            const double held = sim.Maker.Params[static_cast<size_t>(number)].Value;
            EXPECT_NEAR(AppSavedValue(file, number), held, 1e-4) << "P" << number;
        }
    }
}

// A row ticked in a programming window's Parameters list whose read the device refused is no edit: the node
// list's Save (which leaves edits out of its read) reads it again, and with the device answering this time
// the file holds what the device holds.
TEST_F(NodeWindowActionsTest, TheNodeListsSaveReadsATickedRowWhoseReadWasRefused)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    hartsim::SimDevice& sim = Sim.Device(0);
    const TParameterItem* p05 = DeviceItems(node)->GetItemByPID(5);
    RefuseReads(5);
    QTimer::singleShot(0, node, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        Settle(node);
        window->SetBasicAdvancedMode(false);
        TParameters_Frame* frame = window->ParametersFrame();
        ASSERT_NE(frame->RowOf(5), nullptr);
        frame->RowOf(5)->setCheckState(TParameters_Frame::ColCaption, Qt::Checked);
        frame->findChild<QPushButton*>(QStringLiteral("GetGomb"))->click();
        Settle(node);
        EXPECT_TRUE(p05->GetValueNotRead());
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        window->SetModalResult(TModalResult::mrNo);
    });
    node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    ASSERT_TRUE(p05->GetValueNotRead());
    ASSERT_FALSE(TParameterTransfer::IsUnsentEdit(*p05));

    sim.ClearFaults();
    sim.Maker.Params[5].Value = 0.55;
    const qsizetype reads = ReadsOf(5);
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    Dialogs.Shown.clear();
    ASSERT_TRUE(SaveSettings(node, file));
    EXPECT_GT(ReadsOf(5), reads) << "the Save took the refused row for an edit";
    EXPECT_TRUE(SavedParameterIDs(file).contains(5));
    EXPECT_NEAR(AppSavedValue(file, 5), 0.55, 1e-4);
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_FALSE(Dialogs.Shown.last().contains(QStringLiteral("Not saved"))) << Dialogs.Shown.last().toStdString();
}

// A value typed in the programming window and declined when it closed (No to downloading the changed
// settings) is gone with the window: the row is again what the device last said of it. An edit left in the device's
// list once no window holds it (a set declined at a load) is no edit: the node list's Save reads the device,
// also within ten seconds of a read of its own. Either way the file holds the value the device holds and
// nothing is written to the device. A row whose read the device refuses holds no value at all then: the file
// leaves it out, and the message names the device's answer.
TEST_F(NodeWindowActionsTest, TheNodeListsSaveAfterADeclinedEditSavesWhatTheDeviceHolds)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    const TParameterItem* p05 = DeviceItems(node)->GetItemByPID(5);
    enum class TDeclined { AtClosing, AtALoad };
    const struct {
        const char* Name;
        TDeclined Declined;
        bool RecentRead; // the Save comes two seconds after a read of its own
        bool ReadRefused;
        double Held; // the device's P05
    } cases[] = {
        { "declined at closing, no recent read", TDeclined::AtClosing, false, false, 0.35 },
        { "declined at closing, within ten seconds of a read", TDeclined::AtClosing, true, false, 0.4 },
        { "declined at a load, within ten seconds of a read", TDeclined::AtALoad, true, false, 0.25 },
        { "declined at closing, its read refused", TDeclined::AtClosing, false, true, 0.3 },
    };
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        sim.ClearFaults();
        sim.Maker.Params[5].Value = c.Held;
        QFile::remove(file);
        // The reading of the case before is no longer recent: the device holds this case's value.
        clock.AdvanceMs(11000);
        if (c.RecentRead) {
            ASSERT_TRUE(SaveSettings(node, file));
        }
        Dialogs.Shown.clear();
        if (c.Declined == TDeclined::AtClosing) {
            ASSERT_TRUE(RunProgWindowThenDecline(node, [&](THARTVtlGenericPrgWForm& Window) {
                Window.FrameParameterChangeEventHandler(nullptr, 5, 0, c.Held + 0.1);
            }));
            EXPECT_TRUE(Dialogs.Shown.join(u'|').contains(QStringLiteral("The settings changed!")))
                << Dialogs.Shown.join(u'|').toStdString();
        } else {
            Dialogs.FileAnswers
                = { appWriteDR600Set(Dir.filePath(QStringLiteral("set.par")), { { 5, c.Held + 0.1 } }) };
            Dialogs.Answers = { TModalResult::mrCancel };
            node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
            ASSERT_TRUE(Settle(node));
        }
        const bool atClosing = c.Declined == TDeclined::AtClosing;
        if (atClosing) {
            // Gone with the window: the row is again what the device last said of it.
            ASSERT_FALSE(TParameterTransfer::IsUnsentEdit(*p05)) << "the declined value is left in the list";
            ASSERT_FALSE(p05->GetValueChanged()) << "the declined value is left in the list";
        } else {
            ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*p05)) << "the declined set is not left in the list";
            ASSERT_NEAR(p05->GetValue(), c.Held + 0.1, 1e-6);
        }
        if (c.ReadRefused)
            RefuseReads(5);

        clock.AdvanceMs(2000);
        QFile::remove(file);
        sim.RequestLog.clear();
        Dialogs.Shown.clear();
        ASSERT_TRUE(SaveSettings(node, file));
        // Within ten seconds of its own read, with nothing edited since, the save takes that reading.
        EXPECT_EQ(ReadsOf(5), atClosing && c.RecentRead ? 0 : 1);
        EXPECT_NEAR(sim.Maker.Params[5].Value, c.Held, 1e-6) << "written to the device";
        EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*p05));
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
        const QString shown = Dialogs.Shown.first();
        if (c.ReadRefused) {
            EXPECT_FALSE(SavedParameterIDs(file).contains(5));
            EXPECT_TRUE(shown.endsWith(QStringLiteral("Not saved: 1 parameter(s) hold no value the device gave: P05 "
                                                      "(INVALID SELECTION!)")))
                << shown.toStdString();
            EXPECT_TRUE(p05->GetValueNotRead());
            continue;
        }
        EXPECT_NEAR(AppSavedValue(file, 5), c.Held, 1e-4);
        EXPECT_FALSE(shown.contains(QStringLiteral("Not saved"))) << shown.toStdString();
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*p05));
        EXPECT_NEAR(p05->GetValue(), c.Held, 1e-6);
    }
}

// While the device's programming window is open (modal: only code reaches the node list then) the window has
// the device's list, its unsent edit and the network's events: the node list's Save does nothing, asks for no
// file and nothing of the device, and leaves the edit waiting in the window; nothing of it is left pending for
// the node list's next command list either.
TEST_F(NodeWindowActionsTest, WithTheProgrammingWindowOpenTheSaveDoesNothing)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    const TParameterItem* p05 = DeviceItems(node)->GetItemByPID(5);
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    ASSERT_TRUE(RunProgWindowThenDecline(node, [&](THARTVtlGenericPrgWForm& Window) {
        Window.FrameParameterChangeEventHandler(nullptr, 5, 0, 0.45);
        Sim.ClearTranscript();
        Dialogs.FileDialogsShown.clear();
        Dialogs.FileAnswers = { file };
        node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
        EXPECT_TRUE(Settle(node));
        EXPECT_EQ(Dialogs.FileDialogsShown, QStringList());
        EXPECT_TRUE(Sim.Requests().isEmpty()) << "asked the device while the window has the line";
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*p05));
        EXPECT_FLOAT_EQ(p05->GetValue(), 0.45f);
        EXPECT_TRUE(Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
    }));
    EXPECT_FALSE(QFileInfo::exists(file));

    // The node list's next command list (a load's status read, its file dialog then cancelled) writes no file.
    Dialogs.FileAnswers.clear();
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    EXPECT_FALSE(QFileInfo::exists(file)) << "a save left pending wrote the file";
}

// A Save within ten seconds of the last read of its row takes the list that read gave, also when the read
// left a row out: P05, refused then, stays out and is named with the device's answer though the device
// would give it now; from eleven seconds on the Save reads again and P05 is saved.
TEST_F(NodeWindowActionsTest, ASaveWithinTenSecondsOfAReadThatLeftARowOutTakesThatRead)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    const struct {
        const char* Name;
        int64_t AfterReadMs;
        bool Refused;
        bool Reads;
    } steps[] = {
        { "refused", 0, true, true },
        { "refusal gone, 5 s after the read", 5000, false, false },
        { "refusal gone, 10.999 s after the read", 10999, false, false },
        { "refusal gone, 11 s after the read", 11000, false, true },
    };
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    int64_t passed = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        clock.AdvanceMs(step.AfterReadMs - passed);
        passed = step.AfterReadMs;
        sim.ClearFaults();
        if (step.Refused)
            RefuseReads(5);
        QFile::remove(file);
        Sim.ClearTranscript();
        Dialogs.Shown.clear();
        ASSERT_TRUE(SaveSettings(node, file));
        EXPECT_EQ(RequestsOf(131) > 0, step.Reads);
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
        const QString shown = Dialogs.Shown.first();
        const bool leftOut = step.Refused || !step.Reads;
        EXPECT_EQ(SavedParameterIDs(file).contains(5), !leftOut);
        EXPECT_EQ(shown.endsWith(QStringLiteral("Not saved: 1 parameter(s) hold no value the device gave: P05 "
                                                "(INVALID SELECTION!)")),
            leftOut)
            << shown.toStdString();
        if (!leftOut) {
            EXPECT_NEAR(AppSavedValue(file, 5), sim.Maker.Params[5].Value, 1e-4);
        }
    }
}

// A Save right after a load whose write the device refused (P06, code 3) reads the device again within ten
// seconds of the last read, and the file holds only what the device holds (never the refused 0.35): the rows
// the failed load left in the list are no window's edits, so the read gives them the device's values, which
// the file holds with every other row.
TEST_F(NodeWindowActionsTest, ASaveRightAfterAFailedLoadWritesWhatTheDeviceHolds)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    TParameterItems* items = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0))
                                 ->DeviceParameterHolder()
                                 ->GetParameters();
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    ASSERT_TRUE(SaveSettings(node, file));
    const int reads = RequestsOf(131);
    hartsim::SimFault refused;
    refused.FaultKind = hartsim::SimFault::ResponseCode;
    refused.Value = 3;
    refused.Command = 132;
    refused.DataPrefix = QByteArray(1, '\x06');
    sim.AddFault(refused);
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { appWriteDR600Set(Dir.filePath(QStringLiteral("set.par")), { { 5, 0.45 }, { 6, 0.35 } }) };
    Dialogs.Answers = { TModalResult::mrYes };
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    ASSERT_TRUE(Dialogs.Shown.join(u'|').contains(QStringLiteral("Error: "))) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_NEAR(sim.Maker.Params[6].Value, 0.0, 1e-6) << "refused";
    for (const int number : { 5, 6 })
        EXPECT_FALSE(TParameterTransfer::HoldsDeviceValue(*items->GetItemByPID(number)))
            << "P" << number << " of the failed load is not the device's value";

    clock.AdvanceMs(2000);
    Dialogs.Shown.clear();
    ASSERT_TRUE(SaveSettings(node, file));
    EXPECT_GT(RequestsOf(131), reads) << "a write went out since the last read: read again";
    const QString shown = Dialogs.Shown.join(u'|');
    EXPECT_FALSE(shown.contains(QStringLiteral("Not saved"))) << shown.toStdString();
    for (const int number : { 4, 5, 6 }) {
        const double value = sim.Maker.Params[static_cast<size_t>(number)].Value;
        EXPECT_NEAR(AppSavedValue(file, number), value, 1e-4) << "P" << number;
        const TParameterItem* item = items->GetItemByPID(number);
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*item)) << "P" << number;
        EXPECT_NEAR(item->GetValue(), value, 1e-4) << "P" << number;
    }
    EXPECT_NEAR(AppSavedValue(file, 6), 0.0, 1e-6) << "the refused value saved";
}

// The device refuses P10's write with "INVALID SELECTION!" (response code 2): the download passes over it
// and leaves the remote mode keeping P05. The load says so as it says any refused write (the reply, the
// parameter, what the device keeps), and P10 waits in the device's holder as an unsent edit with the device's
// reason; the device holds P05 = 0.4 and P10 as before.
TEST_F(NodeWindowActionsTest, ALoadThatTheDeviceRefusedInPartSaysSo)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    hartsim::SimDevice& sim = Sim.Device(0);
    hartsim::SimFault refusal;
    refusal.FaultKind = hartsim::SimFault::ResponseCode;
    refusal.Value = 2;
    refusal.Count = -1;
    refusal.Command = 132;
    refusal.DataPrefix = QByteArray::fromHex("0A");
    sim.AddFault(refusal);
    sim.RequestLog.clear();
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { appWriteDR600Set(Dir.filePath(QStringLiteral("set.par")), { { 5, 0.4 }, { 10, 0.5 } }) };
    Dialogs.Answers = { TModalResult::mrYes };
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    const QString shown = Dialogs.Shown.join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("Device : INVALID SELECTION!\r\nThe write of parameter P10 failed.\r\n"
                                              "The device keeps the values it accepted in this session.")))
        << shown.toStdString();
    EXPECT_NEAR(sim.Maker.Params[5].Value, 0.4, 1e-6);
    EXPECT_NEAR(sim.Maker.Params[10].Value, 0.0, 1e-6);
    EXPECT_FALSE(sim.Maker.InRemoteMode());
    const TParameterItems* items = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0))
                                       ->DeviceParameterHolder()
                                       ->GetParameters();
    EXPECT_TRUE(TParameterTransfer::HoldsDeviceValue(*items->GetItemByPID(5)));
    const TParameterItem* p10 = items->GetItemByPID(10);
    EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*p10));
    EXPECT_FLOAT_EQ(p10->GetValue(), 0.5f);
    EXPECT_EQ(p10->GetStatus(), QStringLiteral("INVALID SELECTION!"));
}

// The editor shown for correction writes what the user applies there, after the download question, and
// closes when the write has ended; the parameter that failed its check is not sent.
TEST_F(NodeWindowActionsTest, ASetCorrectedInTheEditorIsWrittenFromIt)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    const QString file = Dir.filePath(QStringLiteral("dr600.par"));
    QByteArray good;
    ASSERT_NO_FATAL_FAILURE(SaveSetWithP19OutOfRange(node, file, good));
    Sim.Device(0).Maker.Params[4].Value = 7.5;
    bool closedAfterWrite = false;
    appWhenEditorShows(node, [&](TDeviceParameterEditorForm& editor) {
        // "Apply" takes the rows that passed (P19 is not ticked), then "Download".
        editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
        auto* download = editor.findChild<QPushButton*>(QStringLiteral("DownloadGomb"));
        ASSERT_TRUE(download->isEnabled());
        Dialogs.Answers = { TModalResult::mrYes };
        download->click();
        closedAfterWrite = WaitUntil([&] { return !editor.isVisible(); }, 15000) && RequestsOf(132) > 0;
    });
    Dialogs.FileAnswers = { file };
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    EXPECT_TRUE(closedAfterWrite);
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral(
        "Are you sure download new settings (parameters) into the device?\r\nOverwrite the old settings!")))
        << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(Sim.Device(0).Maker.Params[4].Value, 5.0) << "the file's value is written";
    EXPECT_DOUBLE_EQ(Sim.Device(0).Maker.Params[19].Value, 3.0) << "the refused value is not sent";
}

// A file of another device type asks before it goes on; No ends the load with nothing sent.
TEST_F(NodeWindowActionsTest, LoadingAnotherDeviceTypesSettingsAsksFirst)
{
    TNodeListForm* node = DetectRunScriptDR600();
    ASSERT_NE(node, nullptr);
    const QString file = Dir.filePath(QStringLiteral("dr600.par"));
    ASSERT_TRUE(SaveSettings(node, file));
    QString text = QString::fromUtf8(ReadWholeFile(file).value_or(QByteArray()));
    static const QRegularExpression type(QStringLiteral("<TypeInfo TypeID=\"(\\d+)\""));
    const QRegularExpressionMatch match = type.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.left(600).toStdString();
    ASSERT_NE(match.captured(1), QStringLiteral("4"));
    text.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("4")); // a DJ600's
    ASSERT_TRUE(WriteFileAtomic(file, text.toUtf8()));

    int editorShown = 0;
    appWhenEditorShows(node, [&](TDeviceParameterEditorForm&) { ++editorShown; });
    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { file };
    Dialogs.Answers = { TModalResult::mrNo };
    node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
    ASSERT_TRUE(Settle(node));
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("Error when checking the device type!\r\n")))
        << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_EQ(editorShown, 0);
    EXPECT_EQ(RequestsOf(132), 0);
}

TEST_F(NodeWindowActionsTest, ADeviceValueOutsideTheListsLimitsIsKeptMarkedAndSavedAsReported)
{
    // The DJ600 list's P01 has the minimum 10 switched on; the device holds 5.
    Sim.AddDevice().Maker.Params[1].Value = 5;
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Rows().Count(), 1);
    TParameterHolder* holder
        = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0))->DeviceParameterHolder();
    holder->LoadFromResource(QStringLiteral("DEVVTLDJ600_PARAMETERLIST"));
    const TParameterItem* item = holder->GetParameters()->GetItemByPID(1);
    ASSERT_TRUE(item && item->GetMinValueCheck() && item->GetMinValue() == 10);
    node->SelectRow(0);
    const QString file = Dir.filePath(QStringLiteral("dj600.par"));
    Dialogs.FileAnswers = { file };
    node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
    ASSERT_TRUE(Settle(node));

    EXPECT_EQ(item->GetValue(), 5) << "shown as the device reports it";
    EXPECT_EQ(item->GetStatusIndex(), static_cast<int32_t>(TParamStatusIndexek::pstTooLow)) << "marked not valid";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    const QRegularExpression p01(QStringLiteral("<Item ID=\"1\"[^>]* Value=\"([^\"]*)\""));
    const QRegularExpressionMatch match = p01.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.left(600).toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("5")) << "saved as reported";
}

// The program's end runs in a process of its own (the test runs again in a child): after the application's
// loop has ended, this process could run no further window test.
TEST_F(NodeWindowActionsTest, ExitWithAMeasurementWindowOpenDuringPollingEndsTheProgram)
{
    const auto run = [this]() -> int {
        Sim.AddDevice();
        TNodeListForm* node = DetectOnSim(false);
        if (!node || node->Rows().Count() != 1)
            return 10;
        node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);
        node->Action(QStringLiteral("Action_PollingStartStop"))->trigger();
        auto* device = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0));
        if (!device || !device->GetDeviceMeasWin() || !device->GetDeviceMeasWin()->IsShowing())
            return 11;
        const QPointer<QObject> meas = device->GetDeviceMeasWin()->WindowObject();
        const qsizetype before = Sim.Requests().size();
        if (!WaitUntil([&] { return Sim.Requests().size() > before + 2; }, 10000))
            return 12; // polling does not run

        QTimer::singleShot(0, Form.get(), [&] { Form->Action(QStringLiteral("MainFormAction_Exit"))->trigger(); });
        // Only a fault leaves the loop this way: the exit above must end it first.
        QObject guard;
        QTimer::singleShot(60000, &guard, [] { QCoreApplication::exit(99); });
        if (QApplication::exec() != 0)
            return 13;
        const qsizetype frames = Sim.Requests().size();
        if (meas)
            return 14; // the measurement window did not go with its network
        WaitUntil([] { return false; }, 300);
        if (Sim.Requests().size() != frames)
            return 15; // a frame after the loop ended
        QSerialPort port(Sim.SlavePath());
        if (!port.open(QIODevice::ReadWrite))
            return 16; // the port or its lock was not given back
        return 0;
    };
    ExpectEndsWellInAChild(run);
}

TEST_F(NodeWindowActionsTest, ADetectionThatFindsNothingSaysSo)
{
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Rows().Count(), 0);
    EXPECT_EQ(node->StatusPanelText(2), QStringLiteral("No device found on the network."));
    // A later message of the line does not take the answer away.
    TComEngine* engine = node->GetHartNetwork()->GetComEngine();
    ASSERT_TRUE(engine && engine->OnMessage);
    engine->OnMessage(engine, QStringLiteral("Port message"));
    EXPECT_EQ(node->StatusPanelText(0), QStringLiteral("Port message"));
    EXPECT_EQ(node->StatusPanelText(2), QStringLiteral("No device found on the network."));
    EXPECT_TRUE(SystemLogLines().contains(QStringLiteral("Node [00]: no device found on the network.")))
        << SystemLogLines().join(u'|').toStdString();
}

TEST_F(NodeWindowActionsTest, RowActionsNeedASelectedRowAndFollowTheTrendAfterTheProgrammingWindow)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_EQ(node->Rows().Count(), 1);
    node->DeviceListView()->clearSelection();
    node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);
    ASSERT_EQ(node->SelectedRow(), -1);
    for (const char* name : { "Action_DeviceSettings", "Action_TrendWindowOn", "Action_TrendWindowClose" })
        EXPECT_FALSE(node->Action(QString::fromLatin1(name))->isEnabled()) << name << " would do nothing";

    node->SelectRow(0);
    ASSERT_TRUE(node->Action(QStringLiteral("Action_TrendWindowOn"))->isEnabled());
    node->Action(QStringLiteral("Action_TrendWindowOn"))->trigger();
    ASSERT_TRUE(node->Action(QStringLiteral("Action_TrendWindowClose"))->isEnabled());
    QTimer::singleShot(0, node, [&] {
        WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        Settle(node);
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    EXPECT_TRUE(node->Action(QStringLiteral("Action_TrendWindowClose"))->isEnabled()) << "the trend window is open";
    EXPECT_TRUE(node->Action(QStringLiteral("Action_DeviceSettings"))->isEnabled());
}

TEST_F(NodeWindowActionsTest, TheRowActionsFollowTheRowTheUserSeesSelected)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_EQ(node->Rows().Count(), 1);
    QTreeWidget* list = node->DeviceListView();
    QTreeWidgetItem* item = list->topLevelItem(0);
    const auto rowActionsEnabled = [&] {
        return node->Action(QStringLiteral("Action_DeviceSettings"))->isEnabled()
            && node->Action(QStringLiteral("Action_TrendWindowOn"))->isEnabled();
    };
    // The row the detection left selected takes the actions at once.
    EXPECT_EQ(rowActionsEnabled(), item->isSelected());

    // A click on the row that is current already selects it, and the actions follow.
    list->clearSelection();
    EXPECT_FALSE(rowActionsEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(rowActionsEnabled());

    // So does the space key on the current row.
    list->clearSelection();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(rowActionsEnabled());
}

TEST_F(NodeWindowActionsTest, TheProgrammingWindowTakesTheNetworksEventsWhileOpen)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_EQ(node->Rows().Count(), 1);
    node->SelectRow(0);
    ASSERT_TRUE(node->Action(QStringLiteral("Action_DeviceSettings"))->isEnabled());
    bool detachedWhileOpen = false;
    bool modalSeen = false;
    QTimer::singleShot(0, node, [&] {
        modalSeen = WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        Settle(node);
        detachedWhileOpen = !node->GetHartNetwork()->OnDeviceChanged
            && !node->Action(QStringLiteral("Action_DeviceDetecting"))->isEnabled();
        Sim.Device(0).Identity.Tag = QStringLiteral("NEWTAG");
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->resize(900, 600);
            SaveWindowShot(*modal, QStringLiteral("programming_window_from_node"));
            modal->close();
        }
    });
    node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    EXPECT_TRUE(modalSeen);
    EXPECT_TRUE(detachedWhileOpen);
    EXPECT_TRUE(node->GetHartNetwork()->OnDeviceChanged != nullptr) << "attached again";
    EXPECT_TRUE(node->Action(QStringLiteral("Action_DeviceDetecting"))->isEnabled());
    EXPECT_TRUE(node->Action(QStringLiteral("Action_DeviceSettings"))->isEnabled());
    EXPECT_EQ(node->Rows().Row(0).State, TDeviceRowState::Valid);
}

// What the programming window read and changed shows in the list and in the device's open windows once
// it closes: the row keeps its status and takes the new tag, and the measurement window's title follows.
TEST_F(NodeWindowActionsTest, TheRowAndTheWindowTitlesFollowTheProgrammingWindow)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_EQ(node->Rows().Count(), 1);
    const QString status = node->Rows().Row(0).Cells[dlcStatus];
    ASSERT_FALSE(status.isEmpty());
    node->SelectRow(0);
    node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);
    auto* device = dynamic_cast<TDev_HartGeneric*>(node->GetHartNetwork()->GetDevice_(0));
    ASSERT_NE(device, nullptr);
    device->ShowDevMeasWin(10, 10, 400, 300);
    ASSERT_TRUE(device->GetDeviceMeasWin() && device->GetDeviceMeasWin()->IsShowing());
    auto* meas = qobject_cast<QWidget*>(device->GetDeviceMeasWin()->WindowObject());
    ASSERT_NE(meas, nullptr);
    node->Action(QStringLiteral("Action_TrendWindowOn"))->trigger();

    QTimer::singleShot(0, node, [&] {
        WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        Settle(node);
        // As a tag written from the window leaves it.
        node->GetHartNetwork()->GetDevice(0)->SetTag(QStringLiteral("NEWTAG"));
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    EXPECT_EQ(node->Rows().Row(0).Cells[dlcStatus], status);
    EXPECT_EQ(node->Rows().Row(0).Cells[dlcTag], QStringLiteral("NEWTAG"));
    EXPECT_TRUE(meas->windowTitle().contains(QStringLiteral("NEWTAG"))) << meas->windowTitle().toStdString();
    ASSERT_NE(device->GetDeviceTrendWin(), nullptr);
    auto* trend = qobject_cast<QWidget*>(device->GetDeviceTrendWin()->WindowObject());
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(trend->windowTitle().contains(QStringLiteral("NEWTAG"))) << trend->windowTitle().toStdString();
}

TEST_F(NodeWindowActionsTest, NodeSettingsReconfigureTheEngineAndPortEventsSwitchTheWindow)
{
    Sim.AddDevice();
    TNodeListForm* node = DetectOnSim(false);
    ASSERT_NE(node, nullptr);
    TAddNetworkForm* dialog = Form->GetAddNetworkForm();
    QTimer::singleShot(0, dialog, [dialog] {
        WaitUntil([dialog] { return dialog->isVisible(); });
        dialog->findChild<QSpinBox*>(QStringLiteral("TimeOutSpinEdit"))->setValue(1500);
        dialog->findChild<QSpinBox*>(QStringLiteral("CycleTimeSpinEdit"))->setValue(400);
        dialog->OkClick();
    });
    node->NodeSettingsShow();
    TComEngine* engine = node->GetHartNetwork()->GetComEngine();
    EXPECT_EQ(engine->GetWaitTimeout(), 1500);
    EXPECT_EQ(engine->GetGapTime(), 400);
    EXPECT_EQ(engine->GetPort(), Sim.SlavePath()) << "the network keeps its own port without a question";
    EXPECT_EQ(node->GetMyNodeNetworkSettings()->GetCycleTime(), 1500);

    ASSERT_EQ(node->Rows().Count(), 1);
    node->SelectRow(0);
    ASSERT_TRUE(node->Action(QStringLiteral("Action_TrendWindowOn"))->isEnabled());
    ASSERT_NE(AppQuietDeviceSource::Last(), nullptr);
    AppQuietDeviceSource::Last()->Fire(TDeviceChangeAction::Removed, Sim.SlavePath());
    ASSERT_TRUE(WaitUntil([&] { return node->IsFormDisabledAtModemError(); }));
    EXPECT_FALSE(node->Action(QStringLiteral("Action_DeviceDetecting"))->isEnabled());
    EXPECT_TRUE(node->Action(QStringLiteral("Action_Connect"))->isEnabled());
    EXPECT_FALSE(node->Action(QStringLiteral("Action_TrendWindowOn"))->isEnabled());
    AppQuietDeviceSource::Last()->Fire(TDeviceChangeAction::Added, Sim.SlavePath());
    ASSERT_TRUE(WaitUntil([&] { return !node->IsFormDisabledAtModemError(); }));
    // The selected row's actions come back with the port, not only those of the whole network.
    for (const char* name : { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_DeviceSettings",
             "Action_TrendWindowOn", "Action_AllTrendWindowOn" })
        EXPECT_TRUE(node->Action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(node->Action(QStringLiteral("Action_PollingStartStop"))->isEnabled())
        << "nothing ticked, no trend window";
}

} // namespace

// ---- A port that vanishes while a write session runs

namespace {

// Where the user starts the write of the run script's DR600 P04 (and P05).
enum class TWriteEntry { WindowSend, ParametersSend, NodeListLoad, Editor };

struct TPortLossCase {
    const char* Name;
    TWriteEntry Entry;
    QList<std::pair<int, double>> Set; // written in this order
};

void PrintTo(const TPortLossCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TPortLossCase PortLossCases[] = {
    { "WindowSend", TWriteEntry::WindowSend, { { 4, 4.0 }, { 5, 0.4 } } },
    // The Parameters page's Send of one edited value.
    { "ParametersSend", TWriteEntry::ParametersSend, { { 4, 4.0 } } },
    { "NodeListLoad", TWriteEntry::NodeListLoad, { { 4, 4.0 }, { 5, 0.4 } } },
    { "Editor", TWriteEntry::Editor, { { 4, 4.0 }, { 5, 0.4 } } },
};

// The node window's message for its lost port: the loss with its reason, then the advice. The simulator's
// end of the line closed: the line hung up.
QString PortLostMessage(const TComEngine& Engine)
{
    const QString lost = Engine.GetPortErrorText();
    EXPECT_EQ(lost.toStdString(), (ComPortLostText() + QStringLiteral(" (") + PortHungUpText() + u')').toStdString());
    return lost + QStringLiteral("\r\nCheck the Modem and / or the communication port!");
}

// The run script's DR600 on the node window's line, which goes away while the device holds a write
// unanswered; the line then comes back on a new pseudo-terminal and the node is connected to it again.
class PortLostFixture : public NodeWindowActionsTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NodeWindowActionsTest::SetUp());
        Node = DetectRunScriptDR600();
        ASSERT_NE(Node, nullptr);
        Device = dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0));
        ASSERT_NE(Device, nullptr);
    }
    void TearDown() override
    {
        delete Editor.data();
        NodeWindowActionsTest::TearDown();
    }
    hartsim::SimDevice& Dev() { return Sim.Device(0); }
    double Held(int P) { return Dev().Maker.Params[static_cast<size_t>(P)].Value; }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }

    // The simulator takes the first parameter write, answers nothing, and its end of the line closes.
    void LoseTheLineAtTheFirstWrite()
    {
        Sim.OnTranscript = [this](const hartsim::SimTranscriptEntry& Entry) {
            if (Entry.EntryKind != hartsim::SimTranscriptEntry::Request || appRequestCommand(Entry.Bytes) != 132)
                return;
            Sim.OnTranscript = nullptr;
            Sim.ReplyDelayMs = 600000;
            QTimer::singleShot(0, &Guard, [this] { Sim.Close(); });
        };
    }
    // The port-lost box has been shown, the node is in its port-error state and the network idle.
    bool WaitForThePortsEnd()
    {
        return WaitUntil(
            [&] {
                return Node->IsFormDisabledAtModemError()
                    && Node->GetHartNetwork()->GetSystemStatus() == TSystemStatus::sys_stat_IDLE;
            },
            15000);
    }
    // The simulator comes back on a new pseudo-terminal, and the node connects to it ("Connect").
    void ConnectAgain()
    {
        Sim.OnTranscript = nullptr;
        Sim.ReplyDelayMs = 0;
        ASSERT_TRUE(Sim.Open());
        Node->GetHartNetwork()->GetComEngine()->SetPort(Sim.SlavePath());
        ASSERT_TRUE(Node->TryConnectToCommunicationPort());
        Dev().RequestLog.clear();
        Dialogs.Shown.clear();
    }
    // The entry's write of the case's set, in Window for the window's entries.
    void Write(THARTVtlGenericPrgWForm* Window, bool First)
    {
        const TPortLossCase& c = *Case;
        switch (c.Entry) {
        case TWriteEntry::WindowSend:
        case TWriteEntry::ParametersSend:
            ASSERT_NE(Window, nullptr);
            if (First)
                for (const auto& [p, value] : c.Set) {
                    Window->FrameParameterChangeEventHandler(nullptr, p, 0, value);
                    Window->ParametersFrame()->TickParameterRow(p);
                }
            Dialogs.Answers = { TModalResult::mrYes };
            if (c.Entry == TWriteEntry::WindowSend)
                Window->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
            else
                Window->ParametersFrame()->findChild<QPushButton*>(QStringLiteral("SendGomb"))->click();
            break;
        case TWriteEntry::NodeListLoad:
            Dialogs.FileAnswers = { appWriteDR600Set(Dir.filePath(QStringLiteral("set.par")), c.Set) };
            Dialogs.Answers = { TModalResult::mrYes };
            Node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
            break;
        case TWriteEntry::Editor:
            // The same editor sends both times, as a user who stays in it does.
            if (First) {
                Device->DeviceParameterHolder()->GetParameters()->AllCheckedStateClear();
                Editor = new TDeviceParameterEditorForm(Node->GetHartNetwork(), Device);
                for (const auto& [p, value] : c.Set) {
                    Item(p)->SetValue(static_cast<float>(value));
                    Item(p)->SetChecked(true);
                }
            }
            Dialogs.Answers = { TModalResult::mrYes };
            Editor->DownloadParametersToDevice();
            WaitUntil([&] { return Node->GetHartNetwork()->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
            WaitUntil([&] { return Node->GetHartNetwork()->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 15000);
            break;
        }
    }
    // Runs Steps with the programming window open for the window's entries (without one for the others).
    void Run(const std::function<void(THARTVtlGenericPrgWForm*)>& Steps)
    {
        const TWriteEntry entry = Case->Entry;
        if (entry != TWriteEntry::WindowSend && entry != TWriteEntry::ParametersSend) {
            Steps(nullptr);
            return;
        }
        bool ran = false;
        QTimer::singleShot(0, Node, [&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
            auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            Settle(Node);
            window->SetBasicAdvancedMode(false);
            ran = true;
            Steps(window);
            window->SetModalResult(TModalResult::mrNo);
        });
        Node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
        EXPECT_TRUE(ran);
    }

    const TPortLossCase* Case = &PortLossCases[0];
    TNodeListForm* Node = nullptr;
    TDev_HartGeneric* Device = nullptr;
    // Owned by the network, which frees it when the network goes first.
    QPointer<TDeviceParameterEditorForm> Editor;
    QObject Guard;
};

class PortLostWriteTest : public PortLostFixture, public ::testing::WithParamInterface<TPortLossCase> {
protected:
    void SetUp() override
    {
        Case = &GetParam();
        PortLostFixture::SetUp();
    }
};

} // namespace

// The port goes while the device holds the first write unanswered: the write ends at once as a failure (no
// progress window is left, the window is usable), its rows say that the first value is unknown and the
// others were not sent, and the message says that the cancel the device is owed goes out when it answers
// again. Connected again, the next request to the device is that cancel, and the same write then works.
TEST_P(PortLostWriteTest, TheWriteEndsAtOnceAndTheOwedCancelGoesFirstOnceConnectedAgain)
{
    const TPortLossCase& c = GetParam();
    std::map<int, double> held;
    for (const auto& [p, value] : c.Set)
        held[p] = Held(p);
    Run([&](THARTVtlGenericPrgWForm* window) {
        LoseTheLineAtTheFirstWrite();
        Dialogs.Shown.clear();
        ASSERT_NO_FATAL_FAILURE(Write(window, true));
        ASSERT_TRUE(WaitForThePortsEnd()) << Dialogs.Shown.join(u'|').toStdString();
        QCoreApplication::processEvents();
        const QString shown = Dialogs.Shown.join(u'|');
        EXPECT_EQ(Dialogs.Shown.count(PortLostMessage(*Node->GetHartNetwork()->GetComEngine())), 1)
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("The write of parameter P04 failed."))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("The device may still hold the values it accepted in this session")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("cancelled when the device answers again"))) << shown.toStdString();
        EXPECT_FALSE(Node->BatchProgressForm()->isVisible());
        TComEngine* transport = Node->GetHartNetwork()->GetComEngine();
        if (Editor) { // its port panel no longer says the port is opened, and says why it is gone
            const QString lost = PortLostMessage(*transport).section(QStringLiteral("\r\n"), 0, 0);
            EXPECT_EQ(Editor->StatusPanelText(1).toStdString(), (transport->GetPort() + ": " + lost).toStdString());
        }
        if (window) {
            EXPECT_FALSE(window->WaitDialog()->isVisible()) << "the progress window is left";
            EXPECT_TRUE(window->isEnabled());
            // The first write's answer never came; the others were never sent. Each waits for Send.
            for (const auto& [p, value] : c.Set) {
                SCOPED_TRACE(testing::Message() << "P" << p);
                EXPECT_FLOAT_EQ(Item(p)->GetValue(), static_cast<float>(value));
                EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(p)));
                EXPECT_EQ(Item(p)->GetStatus().toStdString(),
                    WriteOutcomeText(p == c.Set.first().first ? TWriteOutcome::Unknown : TWriteOutcome::NotSent)
                        .toStdString());
            }
        }

        ASSERT_NO_FATAL_FAILURE(ConnectAgain());
        if (Editor) {
            EXPECT_EQ(Editor->StatusPanelText(1).toStdString(), (transport->GetPort() + " Opened.").toStdString());
        }
        ASSERT_NO_FATAL_FAILURE(Write(window, false));
        ASSERT_TRUE(Settle(Node));
        ASSERT_FALSE(Dev().RequestLog.isEmpty());
        const hartsim::SimRequestLogEntry& first = Dev().RequestLog.first();
        EXPECT_EQ(first.Command, 130);
        EXPECT_TRUE(first.Data.endsWith(char(2))) << "the owed cancel goes first: " << first.Data.toHex().toStdString();
        EXPECT_FALSE(Dialogs.Shown.join(u'|').contains(QStringLiteral("TX state active")))
            << Dialogs.Shown.join(u'|').toStdString();
        for (const auto& [p, value] : c.Set) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            EXPECT_NEAR(Held(p), value, 1e-6) << "written once connected again, from " << held[p];
        }
        EXPECT_FALSE(Dev().Maker.InRemoteMode());
    });
}

// The port goes while the node is idle, with the entry's window open; the node list's Load, which reads the
// device first, reaches its write after the loss when the port goes while its download question is open.
// The write then ends on the loss, with its reason, never as a transmission under way, and sends the device
// nothing: the message says that this write sent no value, never what the device keeps of it, and no row
// is said to be one the device may hold.
TEST_P(PortLostWriteTest, AWriteAfterTheLossSaysThePortWasLost)
{
    const TPortLossCase& c = GetParam();
    std::map<int, double> held;
    for (const auto& [p, value] : c.Set)
        held[p] = Held(p);
    Run([&](THARTVtlGenericPrgWForm* window) {
        if (c.Entry == TWriteEntry::NodeListLoad) {
            Dialogs.WhileOpen = [&](const QString& Msg) {
                if (!Msg.contains(QStringLiteral("download new settings")))
                    return;
                Dialogs.WhileOpen = nullptr;
                Sim.Close();
                EXPECT_TRUE(WaitForThePortsEnd()) << Dialogs.Shown.join(u'|').toStdString();
            };
        } else {
            Sim.Close();
            ASSERT_TRUE(WaitForThePortsEnd()) << Dialogs.Shown.join(u'|').toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(Write(window, true));
        ASSERT_TRUE(Settle(Node));
        Dialogs.WhileOpen = nullptr;
        const TComEngine& transport = *Node->GetHartNetwork()->GetComEngine();
        EXPECT_EQ(Dialogs.Shown.count(PortLostMessage(transport)), 1);
        const QString shown = Dialogs.Shown.join(u'|');
        EXPECT_TRUE(shown.contains(transport.GetPortErrorText() + QStringLiteral("\r\n"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("TX state active"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("This write sent no value to the device."))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("values it accepted"))) << shown.toStdString();
        for (const auto& [p, value] : c.Set) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            EXPECT_EQ(Held(p), held[p]);
            EXPECT_NE(Item(p)->GetStatus(), WriteOutcomeText(TWriteOutcome::Unknown));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, PortLostWriteTest, ::testing::ValuesIn(PortLossCases),
    [](const ::testing::TestParamInfo<TPortLossCase>& Info) { return std::string(Info.param.Name); });

namespace {

// Scripted answers with a look at each question before it is answered (the box is open meanwhile).
class THookedDialogs : public TScriptedDialogs {
public:
    std::function<void(const QString&)> WhenAsked;
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) override
    {
        if (WhenAsked)
            WhenAsked(Msg);
        return TScriptedDialogs::MessageDlg(Msg, DlgType, Buttons);
    }
};

} // namespace

// The device refuses P05 after it took P04, and the port goes while the window asks what to do: the cancel the
// failure calls for is owed, not sent to the port that is gone, and the words say so. A value the user types
// into P04 meanwhile stays as typed when the device, connected again, answers that cancel; P05, which waited
// as the session left it, is then not kept.
TEST_F(PortLostFixture, ThePortLostAtAFailedWritesEndLeavesTheCancelOwed)
{
    THookedDialogs boxes;
    SetUserDialogs(&boxes);
    hartsim::SimFault refusal;
    refusal.FaultKind = hartsim::SimFault::ResponseCode;
    refusal.Value = 3;
    refusal.Count = -1;
    refusal.Command = 132;
    refusal.DataPrefix = QByteArray(1, char(5));
    Dev().AddFault(refusal);
    const double heldP04 = Held(4);
    const double heldP05 = Held(5);
    Run([&](THARTVtlGenericPrgWForm* window) {
        boxes.WhenAsked = [&](const QString& Msg) {
            if (!Msg.contains(QStringLiteral("PARAMETER TOO LARGE!")))
                return;
            boxes.WhenAsked = nullptr;
            Sim.Close();
            EXPECT_TRUE(WaitForThePortsEnd());
            boxes.Answers = { TModalResult::mrCancel };
        };
        for (const auto& [p, value] : Case->Set)
            window->FrameParameterChangeEventHandler(nullptr, p, 0, value);
        boxes.Answers = { TModalResult::mrYes };
        window->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        ASSERT_TRUE(WaitForThePortsEnd());
        QCoreApplication::processEvents();
        const QString shown = boxes.Shown.join(u'|');
        EXPECT_TRUE(shown.contains(PortLostMessage(*Node->GetHartNetwork()->GetComEngine()))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("The device may still hold the values it accepted in this session")))
            << shown.toStdString();
        EXPECT_FALSE(window->WaitDialog()->isVisible());
        EXPECT_TRUE(window->isEnabled());
        auto* maker = window->VtlEngine();
        EXPECT_TRUE(maker->RemoteCancelOwed());
        EXPECT_EQ(maker->WriteSession().Cancel(), TCancelSeen::Owed);
        EXPECT_EQ(Item(4)->GetStatus().toStdString(), WriteOutcomeText(TWriteOutcome::Unknown).toStdString());
        const QString refused = QStringLiteral("PARAMETER TOO LARGE!");
        EXPECT_EQ(Item(5)->GetStatus().toStdString(), WriteOutcomeText(TWriteOutcome::Refused, refused).toStdString());
        EXPECT_TRUE(Dev().Maker.InRemoteMode()) << "no cancel reached the device";

        // Typed again while the cancel is owed.
        window->FrameParameterChangeEventHandler(nullptr, 4, 0, 4.5);
        const QString typedStatus = Item(4)->GetStatus();
        ASSERT_NO_FATAL_FAILURE(ConnectAgain());
        Dev().ClearFaults();
        maker->PrepareGetDeviceStatusBatch();
        Node->GetHartNetwork()->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_GetDevSTATUS);
        ASSERT_TRUE(Settle(Node));
        ASSERT_FALSE(Dev().RequestLog.isEmpty());
        EXPECT_EQ(Dev().RequestLog.first().Command, 130);
        EXPECT_TRUE(Dev().RequestLog.first().Data.endsWith(char(2))) << "the owed cancel goes first";
        EXPECT_FALSE(Dev().Maker.InRemoteMode());
        EXPECT_NEAR(Held(4), heldP04, 1e-6);
        EXPECT_NEAR(Held(5), heldP05, 1e-6);
        EXPECT_FLOAT_EQ(Item(4)->GetValue(), 4.5f);
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(4)));
        EXPECT_EQ(Item(4)->GetStatus().toStdString(), typedStatus.toStdString()) << "the typed value keeps its state";
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(5)));
        EXPECT_EQ(Item(5)->GetStatus().toStdString(), WriteOutcomeText(TWriteOutcome::NotKept, refused).toStdString());
    });
}

// The port goes during a Send of P04 and P05, and the window is closed; once the port is back, another
// programming window opens. Its first request is the cancel the device was owed, which the device answers:
// the rows that session left waiting then say what the device holds of them in that window too, P04 no
// longer "unknown" but not kept; the device holds its own values.
TEST_F(PortLostFixture, AWindowOpenedLaterSettlesTheRowsWhenTheOwedCancelIsAnswered)
{
    Run([&](THARTVtlGenericPrgWForm* window) {
        LoseTheLineAtTheFirstWrite();
        ASSERT_NO_FATAL_FAILURE(Write(window, true));
        ASSERT_TRUE(WaitForThePortsEnd());
        ASSERT_EQ(Item(4)->GetStatus(), WriteOutcomeText(TWriteOutcome::Unknown));
    });
    ASSERT_NO_FATAL_FAILURE(ConnectAgain());
    Run([&](THARTVtlGenericPrgWForm* window) {
        ASSERT_FALSE(Dev().RequestLog.isEmpty());
        const hartsim::SimRequestLogEntry& first = Dev().RequestLog.first();
        EXPECT_EQ(first.Command, 130);
        EXPECT_TRUE(first.Data.endsWith(char(2))) << first.Data.toHex().toStdString();
        EXPECT_TRUE(first.Answered);
        QCoreApplication::processEvents();
        const QString notKept = WriteOutcomeText(TWriteOutcome::NotKept);
        EXPECT_EQ(Item(4)->GetStatus().toStdString(), notKept.toStdString());
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(4)));
        const QTreeWidgetItem* row = window->ParametersFrame()->RowOf(4);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(TParameters_Frame::ColStatus).toStdString(), notKept.toStdString());
        EXPECT_NE(Item(5)->GetStatus(), WriteOutcomeText(TWriteOutcome::Unknown));
    });
    EXPECT_NEAR(Held(4), 5.0, 1e-6);
    EXPECT_NEAR(Held(5), 0.3, 1e-6);
    EXPECT_FALSE(Dev().Maker.InRemoteMode());
}

// The program is ended while its port is gone and the device still owes the cancel of the session the port
// cut: no cancel can go out, and the end says so.
TEST_F(PortLostFixture, ExitWithTheCancelOwedOnALostPortSaysSo)
{
    Case = &PortLossCases[3];
    LoseTheLineAtTheFirstWrite();
    ASSERT_NO_FATAL_FAILURE(Write(nullptr, true));
    ASSERT_TRUE(WaitForThePortsEnd());
    Dialogs.Shown.clear();
    const QString port = Node->GetHartNetwork()->GetComEngine()->GetPort();
    Form->close();
    EXPECT_EQ(Form->NetworkCount(), 0);
    EXPECT_TRUE(Dialogs.Shown.contains(OwedCancelUnsentText(ClosingNetworkName(0, port))))
        << Dialogs.Shown.join(u'|').toStdString();
}
