// The K700 device object on a simulated line: found by the program's network, the programming window of
// its sub-type, the echo diagram window's device requests (dropped while the network is busy, refused with
// a message when nothing could be prepared) and the status window's K700 texts. A failed echo information write leaves
// each value as the device holds it.

#include "K700DeviceFixture.h"

#include "controls/TMyBaseCustomComboBox.h"
#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/TThresholdMapItems.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TK700EchoListMapWForm.h"
#include "echowindows/TMyCustomListViewV2.h"
#include "echowindows/rules/TEchoInfoParamRowsModel.h"
#include "hart/FastPageSetting.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/k700/TDev_HARTVtlK700.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/k700/TVtlK700DeviceStatusANDErrorForm.h"
#include "models/k700/engine/K700Commands.h"
#include "models/k700/engine/K700DescriptorPage.h"
#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "platform/AtomicFile.h"
#include "platform/UserDialogs.h"
#include "support/K700EchoInfoApply.h"
#include "support/Shots.h"
#include "support/WaitUntil.h"
#include "support/WindowShots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <map>

namespace {

// A K700 engine whose threshold batches build nothing, as an engine without the descriptor table would.
class K700EngineWithoutDescriptor : public THART_VtlK700 {
public:
    using THART_VtlK700::THART_VtlK700;

protected:
    // With both builders empty, a threshold read or write puts no command into the batch. The
    // device object then has to notice that there is nothing to start, and answers
    // NothingPrepared.
    void AddBatchTo_ReadTresholdCurveDescriptorInfo() override { }
    void AddBatchTo_WriteTresholdCurveDescriptorInfo() override { }
};

// Differs from the edition's device object in its engine alone, so the requests under test still
// run through the real device code. A test registers it as the creator for "K700" before the
// network detects the device; the fixture's TearDown registers the model packages again
// afterwards.
class K700DeviceWithoutDescriptor : public TDev_HARTVtlPelkorK700 {
public:
    using TDev_HARTVtlPelkorK700::TDev_HARTVtlPelkorK700;

protected:
    // The one point where the device chooses its engine class. The engine gets the same owner
    // argument the caller hands in.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override
    {
        return NewObject<K700EngineWithoutDescriptor>(AOwner);
    }
};

// Runs the programming window modally once and returns its title. A zero timer queued beforehand
// fires inside the modal event loop, reads title, page caption and tree root, then closes the
// window, which lets ShowDevProgWin return. Without a K700 window the title comes back empty and
// Tabs is left as passed in. Unlike RunProgWindow it does not wait for the first download.
QString TitleOfProgWindowRun(TDev_HARTVtlK700& Device, QStringList& Tabs, QString* WindowClass = nullptr)
{
    QString title;
    // Must be queued before ShowDevProgWin, which does not return until the window closes. The
    // captures by reference stay valid because the locals outlive that modal run.
    QTimer::singleShot(0, [&] {
        IDeviceProgWindow* window = Device.GetDeviceProgWin();
        auto* form = window ? dynamic_cast<THARTVtlK700PrgWForm*>(window) : nullptr;
        if (form) {
            title = form->windowTitle();
            if (WindowClass)
                *WindowClass = QLatin1String(form->metaObject()->className());
            Tabs.clear();
            Tabs << form->DevicePageCaption();
            // The second entry is added only when the page tree has a root item, so a caller has
            // to check the size of Tabs before it reads index 1.
            if (auto* tree = form->findChild<QTreeWidget*>(); tree && tree->topLevelItemCount() > 0)
                Tabs << tree->topLevelItem(0)->text(0);
            SaveShotIfAsked(form, QStringLiteral("K700ProgWindow-") + form->objectName());
        }
        // Outside the check for the form on purpose: a window of an unexpected class must be
        // closed too, or the modal run below would never end.
        Device.CloseDevProgWin();
    });
    Device.ShowDevProgWin();
    return title;
}

// A found K700 with its echo diagram shown for threshold editing, the mid point of the main line on the map.
class K700DiagramTest : public K700DeviceTest {
protected:
    // Builds on the base fixture, which sets up the network and the scripted dialogs first. Each
    // step needs the one before it: the window needs the device, and the map holds its points only
    // after ShowDiagramForEditing has read the thresholds. A failed ASSERT here keeps the test
    // body from running with null pointers.
    void SetUp() override
    {
        K700DeviceTest::SetUp();
        Device = FindK700();
        ASSERT_NE(Device, nullptr);
        Window = ShowDiagramForEditing(*Device);
        ASSERT_NE(Window, nullptr);
        Store = Device->K700Engine()->EchoInfoStorageHolder();
        // Group 110000 with type 701 addresses the mid point on the map. Tests that read the
        // thresholds anew look it up again by the same pair instead of relying on Mid.
        Mid = Store->GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701);
        ASSERT_NE(Mid, nullptr);
    }
    // The four pointers are borrowed and never deleted here. Each is null until SetUp has reached
    // it.
    TDev_HARTVtlK700* Device = nullptr;
    TK700EchoListMapWForm* Window = nullptr;
    TEchoInfoStorageHolder* Store = nullptr;
    const TThresholdMapItem* Mid = nullptr;
};

} // namespace

// The network itself creates the object from what the simulated device reports, so this covers the
// choice of class as well as the resource names and window abilities the object answers with.
TEST_F(K700DeviceTest, TheNetworkMakesTheEditionObjectWithTheK700Engine)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<TDev_HARTVtlPelkorK700*>(device), nullptr);
    EXPECT_EQ(device->GetClassName().toStdString(), "VtlK700_Device");
    EXPECT_EQ(device->GetParametersResourceName().toStdString(), "DevVtlK700_ParameterList");
    EXPECT_NE(device->K700Engine(), nullptr);
    // A lower bound, not the exact number: it shows that the parameter list resource was really
    // loaded, and parameters may be added without touching the test.
    EXPECT_GT(device->DeviceParameterHolder()->GetParameters()->Count(), 80);
    EXPECT_TRUE(device->IsDeviceHasEchoMapWindow());
    EXPECT_FALSE(device->IsDeviceHasFactoryCalWindow());
    EXPECT_TRUE(device->IsDeviceSupportedFactoryCalWindow());
}

// The parameter-set editor's device-type box lists the models of the maker's type table, which has no row for
// the K700: a K700 selects none, and no line is added for it.
TEST_F(K700DeviceTest, TheParameterSetEditorsDeviceTypeBoxListsTheTablesModelsAndSelectsNoneForTheK700)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    TDeviceParameterEditorForm editor(nullptr, device);
    auto* box = editor.findChild<TMyBaseCustomComboBox*>(QStringLiteral("DeviceType_ComboBox"));
    ASSERT_NE(box, nullptr);
    // The first line of the table is left out of the comparison; the box is expected to hold the
    // rest in the same order.
    const QStringList tableModels = ViewerDeviceTypeLines().mid(1);
    EXPECT_EQ(box->GetItems(), tableModels);
    // Index -1 together with an empty text means no selection. Checking both catches a box that
    // shows a text without having an item selected.
    EXPECT_EQ(box->GetItemIndex(), -1);
    EXPECT_TRUE(box->currentText().isEmpty()) << box->currentText().toStdString();
    // Shown again (the device set once more), it stays so.
    editor.SetDevice(device);
    // A second SetDevice runs the fill again on a box that already has its lines, so a fill that
    // appended instead of replacing would show up here as doubled entries.
    EXPECT_EQ(box->GetItems(), tableModels);
    EXPECT_EQ(box->GetItemIndex(), -1);
}

// The firmware feature sub-code decides the variant: 1 gives the K700 window, 0 the KR700 window.
// Both the device's own answer and the class, title and page captions of the window actually shown
// are compared, so the two cannot drift apart.
TEST_F(K700DeviceTest, TheProgrammingWindowFollowsTheSubType)
{
    const struct {
        uint16_t SubCode;
        const char* Caption;
        const char* Tab;
        TK700ProgWindowVariant Variant;
        const char* WindowClass;
    } cases[] = {
        { 1, "Pelkor - PHW-3", "Device (PHW-3)", TK700ProgWindowVariant::K700, "THARTVtlK700PelkorPrgWForm" },
        { 0, "Pelkor - PHW-8", "Device (PHW-8)", TK700ProgWindowVariant::KR700, "THARTVtlKR700PelkorPrgWForm" },
    };
    // Each pass adds one more simulated device to the same line, so each needs its own address: 20
    // for the first case, 21 for the second. FindK700 returns the last device in the network's
    // list, which is the new one.
    uint8_t address = Address;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SubCode);
        TDev_HARTVtlK700* device = FindK700(c.SubCode, address++);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ProgWindowVariant(), c.Variant);
        QStringList tabs;
        QString windowClass;
        const QString title = TitleOfProgWindowRun(*device, tabs, &windowClass);
        // Only the start is compared, as the title may go on after the caption.
        EXPECT_TRUE(title.startsWith(QLatin1String(c.Caption))) << title.toStdString();
        EXPECT_EQ(windowClass.toStdString(), c.WindowClass);
        // Fatal, because the next two lines index into the list: entry 0 is the device page's
        // caption, entry 1 the root of the page tree.
        ASSERT_EQ(tabs.size(), 2);
        EXPECT_EQ(tabs[0].toStdString(), c.Tab);
        EXPECT_EQ(tabs[1].toStdString(), c.Tab) << "the root of the page tree";
        // Once the modal run is over the device holds no programming window any more, so a later
        // run cannot pick up a stale one.
        EXPECT_EQ(device->GetDeviceProgWin(), nullptr);
    }
}

// The maker's own windows (no edition) carry the device page and device name of their form.
TEST_F(K700DeviceTest, ThePlainWindowsCarryTheirDevicePageAndDeviceName)
{
    // The detected device serves only as the source of an engine and a parameter holder. The
    // windows are built directly on these, since the device object itself would make the edition's
    // windows.
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    const auto texts = [&](THARTVtlK700PrgWForm* Form) {
        const QStringList shown { Form->windowTitle(), Form->DevicePageCaption(),
            Form->DeviceInfoBox()->GetDeviceName() };
        // The lambda owns the window it is given. The texts are copied into the list first, so
        // they outlive the delete.
        delete Form;
        return shown;
    };
    EXPECT_EQ(texts(NewObject<THARTVtlK700PrgWForm>(device->K700Engine(), device->DeviceParameterHolder())),
        (QStringList {
            QStringLiteral("KJ700"), QStringLiteral("Device (KJ700 - RadiSONA)"), QStringLiteral("KJ-700") }));
    EXPECT_EQ(texts(NewObject<THARTVtlKR700PrgWForm>(device->K700Engine(), device->DeviceParameterHolder())),
        (QStringList {
            QStringLiteral("KR700"), QStringLiteral("Device (KR700 - RadiSONA)"), QStringLiteral("KR-700") }));
}

TEST_F(K700DeviceTest, TheProgrammingWindowTakesTheProgramsFastPageChoice)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    THART_VtlK700* engine = device->K700Engine();
    for (const bool on : { false, true }) {
        // The program-wide choice is set before the window runs, and the engine is asked after it.
        // Going through off and then on shows that the window carries over both values and does
        // not merely leave the engine at a default.
        SetProgramFastPageRWModeEnabled(on);
        QStringList tabs;
        TitleOfProgWindowRun(*device, tabs);
        EXPECT_EQ(engine->GetUserFastTableByPageReadWriteModeEnabled(), on);
    }
}

// Pins the order on the line: remote mode on, the table write, remote mode off, with nothing in
// between. In the trail this reads 130(1), 145(12), 130(0).
TEST_F(K700DeviceTest, AppliedThresholdsGoToTable12PageZeroInsideTheRemoteMode)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    device->DoReadThresholdSettingsFromDevice();
    ASSERT_TRUE(WaitIdle(20000));
    // The thresholds had to be read first so that there is a valid set to send. Clearing the log
    // afterwards leaves only the traffic of the Apply to be examined.
    ClearSeen();

    EXPECT_EQ(device->DoApplyThresholdSettingsToDevice(), TK700EchoRequestOutcome::Start);
    ASSERT_TRUE(WaitIdle(20000));
    const QStringList trail = CommandTrail();
    // The trail and Requests() are built from the same log with one entry per request, so this
    // index is valid in both.
    const qsizetype write = trail.indexOf(QStringLiteral("145(12)"));
    // At least 1, not 0: this covers a missing write (-1) and also guarantees that the entry
    // before it, read on the next line, exists.
    ASSERT_GE(write, 1) << trail.join(' ').toStdString();
    EXPECT_EQ(trail[write - 1].toStdString(), "130(1)") << trail.join(' ').toStdString();
    ASSERT_LT(write + 1, trail.size());
    EXPECT_EQ(trail[write + 1].toStdString(), "130(0)");
    const QList<K700Request> requests = Requests();
    // Byte 0 of the request is the table, already checked through the trail as 12; byte 1 is the
    // page.
    EXPECT_EQ(uint8_t(requests[write].Data[1]), 0) << "page";
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

// Each request is made while the network is not idle and must come back as Dropped, with no
// message and nothing queued for later. The same checks run for two different reasons of being
// busy, because a batch and polling occupy the network in different ways.
TEST_F(K700DeviceTest, EveryEchoRequestIsDroppedSilentlyWhileTheNetworkIsBusy)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    // Busy with a status read, then with polling.
    const std::function<bool()> busyWith[] = {
        [&] {
            device->RefreshDevStatus();
            return true;
        },
        [&] {
            // Polling without a measurement window has to be allowed before the device at index 0
            // is put on the polling list and polling is started. A false from either call fails
            // the test's precondition.
            Net->SetPollingNoWindowModeEnabled(true);
            return Net->AddItemToPollingList(0) && Net->DevicePollingOn_ATNoWindowModeEnabled();
        },
    };
    for (const auto& makeBusy : busyWith) {
        ClearSeen();
        ASSERT_TRUE(makeBusy());
        // Guards the point of the test: had the network become idle already, the requests below
        // would start normally.
        ASSERT_NE(Net->GetSystemStatus(), TSystemStatus::sys_stat_IDLE);
        EXPECT_EQ(device->DoApplyThresholdSettingsToDevice(), TK700EchoRequestOutcome::Dropped);
        EXPECT_EQ(device->DoReadThresholdSettingsFromDevice(), TK700EchoRequestOutcome::Dropped);
        EXPECT_EQ(device->DoResetThresholdSettingsFromDevice(), TK700EchoRequestOutcome::Dropped);
        EXPECT_EQ(device->DoWriteEchoInfoParamsToDevice(), TK700EchoRequestOutcome::Dropped);
        device->RefreshDevEchoMapWin();
        // Lets the line run for a while so that a request wrongly kept instead of dropped would
        // get its chance to go out and be seen.
        RunLineFor(300);
        // Needed for the polling pass, so that the network can come to rest and the next pass
        // starts from idle.
        Net->DevicesPollingStopImmediately();
        ASSERT_TRUE(WaitIdle(20000));
        // These are the commands a request that got through would leave behind: table read, table
        // write, factory reset and remote mode. The status read or polling that made the network
        // busy may appear in the log without harm.
        for (uint8_t command : { 144, 145, 191, 130 })
            EXPECT_EQ(SeenCommand(command), 0) << int(command) << " " << CommandTrail().join(' ').toStdString();
    }
    EXPECT_TRUE(K700->FactoryResetModes.isEmpty());
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(K700DeviceTest, AThresholdRequestThatBuildsNothingStartsNoBatchAndTellsTheUser)
{
    // Has to come before FindK700, because the network picks the creator when it detects the
    // device. The object made here has the engine with the empty threshold builders.
    RegisterModelDeviceCreator(QStringLiteral("K700"), [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<K700DeviceWithoutDescriptor>(Network, Handle, Network->MyID());
    });
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    // Recording begins after detection, so the start events of the detection and identification
    // batches do not reach the check at the end.
    RecordEvents();

    EXPECT_EQ(device->DoApplyThresholdSettingsToDevice(), TK700EchoRequestOutcome::NothingPrepared);
    EXPECT_EQ(device->DoReadThresholdSettingsFromDevice(), TK700EchoRequestOutcome::NothingPrepared);
    // One message for each call, in the order of the calls: entry 0 belongs to the Apply, entry 1
    // to the read. The size check is fatal since both are indexed next.
    ASSERT_EQ(Dialogs.Shown.size(), 2);
    EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("nothing was sent"))) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[1].contains(QLatin1String("nothing was read"))) << Dialogs.Shown[1].toStdString();
    // No echo information parameter is marked for download: nothing to say.
    EXPECT_EQ(device->DoWriteEchoInfoParamsToDevice(), TK700EchoRequestOutcome::NothingPrepared);
    // Still 2, so the echo information write added no message although it too returned
    // NothingPrepared.
    EXPECT_EQ(Dialogs.Shown.size(), 2);
    EXPECT_EQ(Net->GetSystemStatus(), TSystemStatus::sys_stat_IDLE);
    RunLineFor(500);
    EXPECT_TRUE(Seen().isEmpty());
    // A quiet line alone would not prove it, as an empty batch could start and end without
    // sending. The recorded events show that no batch was started at all.
    EXPECT_FALSE(Events.join(' ').contains(QLatin1String("Start"))) << Events.join(' ').toStdString();
}

// A point the device delivered as not valid has no trustworthy value to send back, even after the
// user edits it. The Apply is therefore refused as a whole, with one message giving the reason,
// before any command is built.
TEST_F(K700DeviceTest, ARefusedThresholdWriteSendsNothingAndSaysWhy)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    // Gain multiplier 1 at 21.5 is out of range: the set and its main points are read as not valid.
    QByteArray body = hartsim::SimK700DefaultDescriptor();
    const float multiplier = 21.5f;
    // Overwrites the four bytes of the float at offset 11 of the descriptor body. The changed body
    // becomes the simulated device's set before the read, so the program meets it as ordinary
    // device data.
    std::memcpy(body.data() + 11, &multiplier, sizeof multiplier);
    K700->UserDescriptor = body;
    device->DoReadThresholdSettingsFromDevice();
    ASSERT_TRUE(WaitIdle(20000));
    TThresholdSettingsItem& start = *device->K700Engine()
                                         ->ThresholdCurveDescriptorSettings()
                                         ->GetUserSettingsSet()
                                         ->GetMainThresholdSettings()
                                         ->GetThresholdSettingsItems()
                                         ->StartPoint();
    // Confirms that the bad multiplier really made the start point invalid; otherwise the refusal
    // below would be tested on a set that is fit to send.
    ASSERT_FALSE(start.GetValueOkValid());
    // Gives the invalid point a user edit, so the Apply has a change to consider and is not
    // refused merely for lack of one.
    start.SetADCValue(123);
    ClearSeen();

    EXPECT_EQ(device->DoApplyThresholdSettingsToDevice(), TK700EchoRequestOutcome::NothingPrepared);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("nothing was sent"))) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("read from the device as not valid")))
        << Dialogs.Shown[0].toStdString();
    RunLineFor(300);
    EXPECT_EQ(SeenCommand(145), 0);
    // Remote mode must not be entered either: a refusal noticed only after 130(1) would have
    // touched the device already.
    EXPECT_EQ(SeenCommand(130), 0);
    EXPECT_EQ(K700->UserDescriptor, body);
}

// The reset is a factory reset with mode 10, and the program's copy of the thresholds is stale
// once it has run. That is why the descriptor, table 12, must be read after it in the same
// request.
TEST_F(K700DeviceTest, ResettingTheThresholdsSendsMode10ThenReadsTheDescriptor)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    // An ordinary user may reset: the echo diagram asked its question before the request came.
    ASSERT_LT(device->GetUserSecurityLevel(), 127);
    EXPECT_EQ(device->DoResetThresholdSettingsFromDevice(), TK700EchoRequestOutcome::Start);
    ASSERT_TRUE(WaitIdle(20000));
    // Compares the whole list, so a second reset or one with another mode fails as well.
    EXPECT_EQ(K700->FactoryResetModes, QList<uint8_t> { 10 });
    const QStringList trail = CommandTrail();
    const qsizetype reset = trail.indexOf(QStringLiteral("191(10)"));
    ASSERT_GE(reset, 0) << trail.join(' ').toStdString();
    // The search begins at the reset, so a descriptor read that came earlier does not count. If
    // none follows, indexOf gives -1 and the comparison fails.
    EXPECT_GT(trail.indexOf(QStringLiteral("144(12)"), reset), reset) << trail.join(' ').toStdString();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
}

TEST_F(K700DeviceTest, TheEchoDiagramNeedsTheFastPageModeAndReadsTheFirmwareOnce)
{
    // Identification is skipped here, because the test needs an engine whose firmware check for
    // the fast page mode has not been made yet.
    TDev_HARTVtlK700* device = FindK700(1, Address, false);
    ASSERT_NE(device, nullptr);
    THART_VtlK700* engine = device->K700Engine();

    engine->SetFastTableByPageReadWriteModeEnabled(false);
    EXPECT_FALSE(device->IsDeviceSupportedEchoMapWindow());
    device->ShowDevEchoMapWin();
    // With the mode off the call does nothing visible: no window object is created, not even a
    // hidden one.
    EXPECT_EQ(device->GetDeviceEchoMapWin(), nullptr);

    engine->SetFastTableByPageReadWriteModeEnabled(true);
    ASSERT_TRUE(device->IsDeviceSupportedEchoMapWindow());
    ASSERT_FALSE(engine->GetFastTableByPageRWModePossibleUseTested());
    device->ShowDevEchoMapWin();
    // Checked before the line is waited for: the window opens at once and does not depend on the
    // firmware answer, which arrives afterwards.
    ASSERT_NE(device->GetDeviceEchoMapWin(), nullptr);
    EXPECT_TRUE(device->GetDeviceEchoMapWin()->IsShowing());
    ASSERT_TRUE(WaitIdle(20000));
    const QStringList first = CommandTrail();
    // Command 131 is the firmware read. Exactly one is expected, and the flag checked next is what
    // spares the following opening a second one.
    EXPECT_EQ(first.count(QStringLiteral("131")), 1) << first.join(' ').toStdString();
    EXPECT_TRUE(engine->GetFastTableByPageRWModePossibleUseTested());
    // Shown again: the firmware is not read again.
    ClearSeen();
    device->ShowDevEchoMapWin();
    RunLineFor(300);
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_EQ(SeenCommand(131), 0) << CommandTrail().join(' ').toStdString();
    device->CloseDevEchoMapWin(true);
}

// Made as small as it goes (625 x 500), with the point editor shown, the diagram still shows every button
// and prompt whole; a fitted list narrower than its columns scrolls to each of them.
TEST_F(K700DiagramTest, AtItsSmallestSizeEverythingReads)
{
    // An absurdly small request, which the window's own minimum size turns into 625 x 500. The
    // events are processed next so that the layout has settled before anything is measured.
    Window->resize(1, 1);
    QApplication::processEvents();
    SaveShotIfAsked(Window, QStringLiteral("K700EchoDiagramSmallest"));
    EXPECT_EQ(Window->size(), QSize(625, 500));
    for (QAbstractButton* button : Window->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            ExpectButtonWhole(button);
    // Rich text labels are left out because their text() contains markup and so does not match
    // what is drawn.
    for (QLabel* label : Window->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && label->textFormat() != Qt::RichText)
            ExpectLabelWhole(label);
    for (TMyCustomListViewV2* list : Window->findChildren<TMyCustomListViewV2*>()) {
        if (list->isVisible() && list->GetFitColumnsToContents()) {
            // The scroll range must cover what does not fit. With columns 400 wide in a viewport
            // of 300 the maximum has to be at least 100; when the columns fit, the right side is
            // zero or negative and the check holds by itself.
            EXPECT_GE(list->horizontalScrollBar()->maximum(), list->header()->length() - list->viewport()->width())
                << list->objectName().toStdString();
        }
    }
}

// While the network polls, the diagram's Refresh and Apply are greyed and say that polling is why; once
// polling stops they come back.
TEST_F(K700DiagramTest, WhilePollingRefreshAndApplyNamePolling)
{
    QAction* refresh = Window->ActionByName(QStringLiteral("Action_Refresh"));
    QAction* apply = Window->ActionByName(QStringLiteral("Action_ApplyAndSendThresholdSettingsToDevice"));
    ASSERT_TRUE(refresh && apply);
    // Apply must be enabled beforehand, so that its greying below can be put down to polling and
    // not to some other state.
    ASSERT_TRUE(apply->isEnabled());
    ASSERT_NE(Device->ShowDevTrendWin(), nullptr);
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    // Turning polling on does not mean it is running yet, so the test waits for the state the
    // actions react to.
    ASSERT_TRUE(WaitUntil([&] { return Net->PollingStateIsProgress(); }, 20000));
    for (QAction* action : { refresh, apply }) {
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        EXPECT_TRUE(action->toolTip().contains(QStringLiteral("Polling"))) << action->toolTip().toStdString();
    }
    // An orderly stop that may take a moment: first the polling state has to end, then the network
    // has to become idle. Only then are the actions expected back.
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitUntil([&] { return !Net->PollingStateIsProgress(); }, 20000));
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(Device->CloseDevTrendWin(true));
}

// Follows one edit through its life: made by dragging, kept through a refresh, kept when the user
// declines to discard it, and released once applied. While edits are held, a refresh reads the
// echo tables but leaves out table 12, as that read would overwrite them.
TEST_F(K700DiagramTest, ARefreshKeepsTheThresholdEditsUntilTheyAreApplied)
{
    TDev_HARTVtlK700* device = Device;
    TK700EchoListMapWForm* window = Window;
    QAction* refresh = window->ActionByName(QStringLiteral("Action_Refresh"));
    TEchoInfoStorageHolder& store = *Store;
    const TThresholdMapItem* mid = Mid;
    TThresholdSettingsItem& point = *mid->GetThresholdSettingsItem();

    // Drag the mid point 300 increments up.
    const uint16_t before = point.GetADCValue();
    // The temporary presses and moves in its constructor, and Release() completes the drag in the
    // same statement.
    K700ThresholdDrag(*window, mid->GetDistValue(), mid->GetAmplValue(), 300).Release();
    const uint16_t edited = point.GetADCValue();
    // The drag asks for 300 increments but travels in whole pixels, so the result can fall
    // somewhat beside that. More than 200 is enough to prove the point moved with the mouse.
    ASSERT_GT(edited, before + 200);
    EXPECT_TRUE(store.GetThresholdEditsHeld());

    // The echo data come again, the edited point stays where the user put it.
    ClearSeen();
    refresh->trigger();
    ASSERT_TRUE(WaitIdle(20000));
    // Both checks are needed: table reads did take place, and none of them was for table 12. An
    // empty log would satisfy the second alone.
    EXPECT_GT(SeenCommand(144), 0);
    EXPECT_FALSE(CommandTrail().contains(QStringLiteral("144(12)"))) << CommandTrail().join(' ').toStdString();
    EXPECT_EQ(point.GetADCValue(), edited);
    // The map item is looked up afresh, since the refresh may have rebuilt the map. It must agree
    // with the settings point.
    EXPECT_EQ(store.GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701)->GetAmplValue(), edited);

    // Reading the thresholds asks first; No keeps the edits and reads nothing.
    Dialogs.Answers = { TModalResult::mrNo };
    window->ActionByName(QStringLiteral("Action_ReadThresholdSettingsFromDevice"))->trigger();
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(Dialogs.Shown.last().contains(QLatin1String("Discard the threshold changes?")));
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_EQ(point.GetADCValue(), edited);

    // Applied, the edits are the device's: the next refresh reads the thresholds again.
    window->ActionByName(QStringLiteral("Action_ApplyAndSendThresholdSettingsToDevice"))->trigger();
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_TRUE(CommandTrail().contains(QStringLiteral("145(12)")));
    // Once the device has taken the values there is nothing left to protect, so the hold is
    // dropped and later refreshes may read table 12 again.
    EXPECT_FALSE(store.GetThresholdEditsHeld());
    ClearSeen();
    refresh->trigger();
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_TRUE(CommandTrail().contains(QStringLiteral("144(12)"))) << CommandTrail().join(' ').toStdString();
    // This time the value comes from the simulated device, which proves that the write carried the
    // edit.
    EXPECT_EQ(point.GetADCValue(), edited);
    device->CloseDevEchoMapWin(true);
}

// A threshold file that differs from the set only in a point's valid switch is an edit: loaded in the
// diagram it is held through the echo reads, which leave the device's thresholds unread, and the device's
// own set stays as it was.
TEST_F(K700DiagramTest, AThresholdFileDifferingOnlyInAPointsValidSwitchIsHeld)
{
    TK700EchoListMapWForm* window = Window;
    TEchoInfoStorageHolder& store = *Store;
    // The set the diagram edits and the file is loaded into. It is bound by reference and stays
    // the same object, while the points inside it are replaced by a load.
    TTHSettingsType& set = *Device->K700Engine()->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
    // A load brings new points: the mid point is looked up each time.
    const auto mid = [&]() -> TThresholdSettingsItem& {
        return *set.GetMainThresholdSettings()->GetThresholdSettingsItems()->GetItem(1);
    };
    ASSERT_TRUE(mid().GetValueOkValid());
    // The set must start out without held edits, or the hold checked after loading could come from
    // somewhere else.
    ASSERT_FALSE(store.GetThresholdEditsHeld());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("valid.ths"));
    // The scripted answer to the file dialog that the save action opens.
    Dialogs.FileAnswers = { file };
    window->ActionByName(QStringLiteral("Action_SaveTHSettingsToFile"))->trigger();
    // The mid point's switch turned off in the file, nothing else (the file keeps its settings encoded).
    const QByteArray saved = ReadWholeFile(file).value_or(QByteArray());
    // Start of the encoded text, just past the opening tag. The tag has 11 characters, sizeof
    // counts the closing zero too, hence the minus one. If the tag is missing, indexOf gives -1
    // and from becomes 10, which the check for more than 10 catches.
    const qsizetype from = saved.indexOf("<THCDSRoot>") + qsizetype(sizeof("<THCDSRoot>") - 1);
    const qsizetype to = saved.indexOf("</THCDSRoot>");
    ASSERT_TRUE(from > 10 && to > from) << saved.left(600).constData();
    // The carriage return references must go before decoding. Their digits 1 and 3 are valid
    // Base64 characters and would be taken as data, shifting everything after them.
    QByteArray settings = QByteArray::fromBase64(saved.mid(from, to - from).replace("&#13;", ""));
    // The closing quote is part of the search text, so an ID of 1 does not also match 12. The
    // count of exactly 1 then makes sure the right point is changed.
    const QByteArray midPoint = "TSItemID=\"" + QByteArray::number(mid().GetTSItemID()) + '"';
    ASSERT_EQ(settings.count(midPoint), 1) << settings.constData();
    const qsizetype at = settings.indexOf(midPoint);
    const QByteArray on = "ValueOkValid=\"true\"";
    const qsizetype valid = settings.indexOf(on, at);
    // The switch found must lie between the ID and the end of the same tag; otherwise it would
    // belong to a later point.
    ASSERT_TRUE(valid > at && valid < settings.indexOf('>', at)) << settings.constData();
    settings.replace(valid, on.size(), "ValueOkValid=\"false\"");
    // Puts the file together again around the changed block. Both from and to still fit, because
    // saved itself was never altered; only copies of its parts were.
    ASSERT_TRUE(WriteFileAtomic(file, saved.left(from) + settings.toBase64() + saved.mid(to)));
    // Taken before the load, to show at the end that loading a file and refreshing changed nothing
    // in the device.
    const QByteArray deviceSet = K700->UserDescriptor;

    Dialogs.FileAnswers = { file };
    window->ActionByName(QStringLiteral("Action_LoadTHSettingsFromFile"))->trigger();
    ASSERT_FALSE(mid().GetValueOkValid()) << "the file's switch was loaded";
    EXPECT_TRUE(store.GetThresholdEditsHeld());

    ClearSeen();
    // Goes through the device object this time and not the window's Refresh action; the held edits
    // must be respected on this path as well.
    Device->RefreshDevEchoMapWin();
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_GT(SeenCommand(144), 0);
    EXPECT_FALSE(CommandTrail().contains(QStringLiteral("144(12)"))) << CommandTrail().join(' ').toStdString();
    EXPECT_FALSE(mid().GetValueOkValid());
    EXPECT_TRUE(store.GetThresholdEditsHeld());
    EXPECT_EQ(K700->UserDescriptor, deviceSet);
    EXPECT_EQ(SeenCommand(145), 0);
    Device->CloseDevEchoMapWin(true);
}

// Confirming a reset is not the same as having it run. The edits may be given up only when the
// network accepts the request, since a dropped reset brings no device values to put in their
// place.
TEST_F(K700DiagramTest, AResetTheNetworkRefusesLeavesTheHeldEditsHeld)
{
    TDev_HARTVtlK700* device = Device;
    TK700EchoListMapWForm* window = Window;
    TEchoInfoStorageHolder& store = *Store;
    const TThresholdMapItem* mid = Mid;
    TThresholdSettingsItem& point = *mid->GetThresholdSettingsItem();
    K700ThresholdDrag(*window, mid->GetDistValue(), mid->GetAmplValue(), 300).Release();
    const uint16_t edited = point.GetADCValue();
    ASSERT_TRUE(store.GetThresholdEditsHeld());

    // The network turns busy while the diagram still offers the reset (a poll between two batches).
    device->RefreshDevStatus();
    // The status read just begun must still be running when the reset is triggered, or the network
    // would accept it.
    ASSERT_NE(Net->GetSystemStatus(), TSystemStatus::sys_stat_IDLE);
    // Enables the diagram's actions by hand to reproduce the moment in which the window has not
    // yet taken note of the busy network. Without it the action could not be triggered.
    window->SetRefreshEnabled(true);
    QAction* reset = window->ActionByName(QStringLiteral("Action_ResetThresholdSettingsToDevice"));
    ASSERT_TRUE(reset->isEnabled());
    Dialogs.Answers = { TModalResult::mrYes };
    reset->trigger();
    ASSERT_TRUE(WaitIdle(20000));
    // The user said yes, yet command 191 never went out; the hold checked next must therefore
    // still stand.
    EXPECT_EQ(SeenCommand(191), 0);
    EXPECT_TRUE(store.GetThresholdEditsHeld());

    // An echo read keeps them; a reset that runs reads the device's set in place of them.
    ClearSeen();
    device->RefreshDevEchoMapWin();
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_FALSE(CommandTrail().contains(QStringLiteral("144(12)"))) << CommandTrail().join(' ').toStdString();
    EXPECT_EQ(point.GetADCValue(), edited);
    window->SetRefreshEnabled(true);
    Dialogs.Answers = { TModalResult::mrYes };
    reset->trigger();
    ASSERT_TRUE(WaitIdle(20000));
    // The order matters: the descriptor read must follow the reset, or it would bring back the set
    // from before it.
    EXPECT_TRUE(InOrder(CommandTrail(), { "191(10)", "144(12)" })) << CommandTrail().join(' ').toStdString();
    EXPECT_FALSE(store.GetThresholdEditsHeld());
    device->CloseDevEchoMapWin(true);
}

// A read can replace the points while the mouse button is still down. The drag then refers to a
// set that no longer exists, so letting go must end it without writing into the new points or
// marking them as edited.
TEST_F(K700DiagramTest, ADragThatSpansADescriptorReadEndsWithoutWritingAnything)
{
    TDev_HARTVtlK700* device = Device;
    TK700EchoListMapWForm* window = Window;
    TEchoInfoStorageHolder& store = *Store;
    const TThresholdMapItem* mid = Mid;
    // Meanwhile the device's set changes (another master wrote it): its mid point lies 100 lower.
    std::optional<TK700DescriptorBody> body = DecodeK700DescriptorBody(K700->UserDescriptor, 0);
    ASSERT_TRUE(body.has_value());
    // Entry 1 of the main line is its mid point. Lowering it by 100 in the device makes the set
    // read later differ from the one being dragged, so a stale write would be noticeable.
    body->Main[1].DeviceAD = static_cast<uint16_t>(body->Main[1].DeviceAD - 100);
    K700->UserDescriptor = EncodeK700DescriptorBody(*body);

    // A named object this time: the button stays pressed until Release() is called, after the
    // read.
    K700ThresholdDrag drag(*window, mid->GetDistValue(), mid->GetAmplValue(), 300);
    ASSERT_TRUE(window->PointGrabbed());
    // A drag in progress is not yet a held edit, which is why the read below is allowed to start
    // and replace the set.
    ASSERT_FALSE(store.GetThresholdEditsHeld());
    ASSERT_EQ(device->DoReadThresholdSettingsFromDevice(), TK700EchoRequestOutcome::Start);
    ASSERT_TRUE(WaitIdle(20000));
    const TThresholdSettingsItems& main = *device->K700Engine()
                                               ->ThresholdCurveDescriptorSettings()
                                               ->GetUserSettingsSet()
                                               ->GetMainThresholdSettings()
                                               ->GetThresholdSettingsItems();
    // The values as read, kept as the reference for the comparison after the button is released.
    QList<uint16_t> read;
    for (int i = 0; i < main.Count(); ++i)
        read << main.GetItem(i)->GetADCValue();

    // Let go: the drag of the old set writes into none of the points read, and the map shows them.
    drag.Release();
    EXPECT_FALSE(window->PointGrabbed());
    EXPECT_EQ(store.GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701)->GetAmplValue(), read.value(1));
    for (int i = 0; i < main.Count(); ++i) {
        EXPECT_EQ(main.GetItem(i)->GetADCValue(), read.value(i)) << i;
        // Equal values are not enough: a point written with its own value would still count as
        // modified and would be sent by a later Apply.
        EXPECT_FALSE(main.GetItem(i)->GetModified()) << i;
    }
    EXPECT_FALSE(store.GetThresholdEditsHeld());
    device->CloseDevEchoMapWin(true);
}

// The write stops at the first refusal, so one Apply produces all three outcomes: P04 accepted,
// P05 refused, P34 never sent. Each row must tell its own outcome, not that of the batch as a
// whole.
TEST_F(K700DiagramTest, AFailedEchoInformationApplySaysOfEachValueWhatTheDeviceHolds)
{
    TK700EchoListMapWForm* window = Window;
    const TEchoInfoParamRowsModel& rows = *window->EchoInfoParamLV()->RowsModel();
    const auto rowOf = [&rows](int P) { return K700EchoInfoApply::RowOf(rows, P); };
    const auto imageOf = [&rows](int P) { return K700EchoInfoApply::ImageOf(rows, P); };
    // P10, which the Apply does not touch, as read.
    ASSERT_GE(rowOf(10), 0);
    // Serves as the sample of how an untouched row read from the device looks; the images of the
    // written rows are compared with it below.
    const QVariant readImage = imageOf(10);
    // What the device holds before the Apply, needed later to show that P05 and P34 did not
    // change.
    std::map<int, double> held = K700EchoInfoApply::HeldValues(*Sim);

    // The device refuses P05: P04 is taken, the offset (P34) never goes out.
    K700EchoInfoApply::RefuseWritesOf(*Sim, 5);
    Dialogs.Answers = { TModalResult::mrOk };
    std::map<int, double> typed = K700EchoInfoApply::TypeAndApply(*window, held);
    ASSERT_EQ(typed.size(), 3u);
    ASSERT_TRUE(WaitIdle(20000));
    // Looks into the simulated device first. The rows are judged only after it is certain what the
    // device really took.
    ASSERT_NEAR(Sim->Maker.Params[4].Value, typed[4], 1e-4);
    ASSERT_NEAR(Sim->Maker.Params[5].Value, held[5], 1e-4);
    ASSERT_NEAR(Sim->Maker.Params[34].Value, held[34], 1e-4);

    const struct {
        int P;
        QString Status; // empty: the device's value
    } cases[] = {
        { 4, {} },
        { 5, WriteOutcomeText(TWriteOutcome::Refused, QStringLiteral("PARAMETER TOO LARGE!")) },
        { 34, WriteOutcomeText(TWriteOutcome::NotSent) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "P" << c.P);
        const int row = rowOf(c.P);
        ASSERT_GE(row, 0);
        const TEchoMapInfoParamItem* info = rows.ItemAt(row);
        // An empty status stands for a value the device accepted; the other two cases keep what
        // the user typed.
        const bool kept = c.Status.isEmpty();
        EXPECT_NEAR(
            info->GetValueInFloat(), kept ? Sim->Maker.Params[static_cast<size_t>(c.P)].Value : typed[c.P], 1e-4);
        EXPECT_EQ(info->GetValueChanged(), !kept);
        // Values that did not arrive stay changed and selected, so another Apply would send them
        // again. The accepted one is cleared of both.
        EXPECT_EQ(info->GetSelectedToDownload(), !kept);
        EXPECT_EQ(info->GetStatus().toStdString(), c.Status.toStdString());
        EXPECT_EQ(imageOf(c.P) == readImage, kept);
        EXPECT_EQ(rows.index(row, 0).data(Qt::ToolTipRole).toString().toStdString(), c.Status.toStdString());
    }
    // The zero-level mark shows the device's P04; the dead-zone mark the refused P05 with the refusal.
    const TChartAxis* marks = window->ChartModel().Bottom2Axis();
    // Fatal because both marks are indexed next: 0 is the zero level of P04, 1 the dead zone of
    // P05.
    ASSERT_EQ(marks->Marks.size(), 2u);
    EXPECT_NEAR(marks->Marks[0].Value, Sim->Maker.Params[4].Value, 1e-4);
    EXPECT_TRUE(marks->Marks[1].Text.contains(QStringLiteral("PARAMETER TOO LARGE!")))
        << qPrintable(marks->Marks[1].Text);
    Device->CloseDevEchoMapWin(true);
}

// The diagram's information list after its Refresh: each threshold descriptor row of the user set read
// (table 12, page 0) is the device's value; those of the calibration set, which no read gives, show none. A
// Refresh whose parameter page 0 brings P04 as no number, or stops after P02, shows no value of P04 (nor of
// P05 when cut), each saying why as the parameter list does, and the chart marks no zero-level distance
// (nor dead zone) at a number nobody gave; a whole page brings them back.
TEST_F(K700DiagramTest, TheListShowsWhatTheDeviceGaveAndMarksNothingItDidNot)
{
    TK700EchoListMapWForm* window = Window;
    TEchoInfoParamListView& list = *window->EchoInfoParamLV();
    const TEchoInfoParamRowsModel& rows = *list.RowsModel();
    const auto value = [&](int P) { return list.CellText(K700EchoInfoApply::RowOf(rows, P), 1); };
    const auto reason
        = [&](int P) { return rows.index(K700EchoInfoApply::RowOf(rows, P), 0).data(Qt::ToolTipRole).toString(); };
    const auto expectDeviceValue = [&](int P, double Device) {
        SCOPED_TRACE(testing::Message() << "P" << P);
        const int row = K700EchoInfoApply::RowOf(rows, P);
        ASSERT_GE(row, 0);
        EXPECT_NE(value(P), QStringLiteral("-"));
        EXPECT_NEAR(rows.ItemAt(row)->GetValueInFloat(), Device, 1e-4);
        EXPECT_EQ(rows.ImageIndexOf(rows.ItemAt(row)), rows.ImageIndexItemOk);
        EXPECT_EQ(reason(P), QString());
    };
    // The counterpart of expectDeviceValue: a dash for the value, the image for a wrong value, and
    // the given reason as tooltip. An empty Why demands that no reason is shown.
    const auto expectNone = [&](int P, const QString& Why) {
        SCOPED_TRACE(testing::Message() << "P" << P);
        const int row = K700EchoInfoApply::RowOf(rows, P);
        ASSERT_GE(row, 0);
        EXPECT_EQ(value(P), QStringLiteral("-"));
        // No value, no unit: whether the device gave no number or the page stopped before the row.
        EXPECT_EQ(list.CellText(row, TEchoInfoParamRowsModel::UnitColumn), QString());
        EXPECT_EQ(rows.ImageIndexOf(rows.ItemAt(row)), rows.ImageIndexItemValueWrong);
        EXPECT_EQ(reason(P), Why);
    };
    // Collects the texts of the chart marks that name the parameter, so an empty list means that
    // the chart shows no mark for it.
    const auto marked = [&](const char* P) {
        QStringList texts;
        for (const TChartAxis::TMark& mark : window->ChartModel().Bottom2Axis()->Marks)
            if (mark.Text.contains(QLatin1String(P)))
                texts << mark.Text;
        return texts;
    };

    const auto descriptor = DecodeK700DescriptorBody(K700->UserDescriptor, 0);
    ASSERT_TRUE(descriptor);
    {
        SCOPED_TRACE("the descriptor rows");
        expectDeviceValue(3001, descriptor->TxPkAmplitude);
        expectDeviceValue(3003, descriptor->GainMultipliers[0]);
        expectDeviceValue(3024, descriptor->Main[1].DeviceAD);
        expectDeviceValue(3020, descriptor->Fix);
        // Rows of the calibration set. Nothing tried to read them, so there is no failure to
        // explain and the reason stays empty.
        for (const int P : { 3007, 3016, 3027, 3045 })
            expectNone(P, QString());
    }

    // The untouched handler is kept for two uses: the altered handlers call it to get a genuine
    // reply, and it is put back after each case.
    const hartsim::SimCommandHandler whole = Sim->Handler(144);
    ASSERT_TRUE(whole);
    const struct {
        const char* Name;
        // Changes the reply in place. Six bytes come before the rows, and a row takes six with its
        // value from the third on. P04's value thus starts at 6 + 4 * 6 + 2 = 32, and cutting to 6
        // + 3 * 6 = 24 bytes keeps P00 to P02.
        std::function<void(QByteArray&)> Page0;
        QString Why;
        bool P05Given;
    } cases[] = {
        { "P04 as no number", [](QByteArray& Data) { Data.replace(6 + 4 * 6 + 2, 4, QByteArray::fromHex("7FA00000")); },
            TParameterTransfer::NoNumberText(), true },
        { "page 0 cut after P02", [](QByteArray& Data) { Data.truncate(6 + 3 * 6); }, TParameterTransfer::NotReadText(),
            false },
    };
    QAction* refresh = window->ActionByName(QStringLiteral("Action_Refresh"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Captures copies, so the handler does not depend on the loop variable. Two zero bytes ask
        // for table 0, page 0; replies for other tables and pages pass through unchanged.
        Sim->SetHandler(144, [whole, page0 = c.Page0](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
            hartsim::SimReply reply = whole(D, R);
            if (R.Data == QByteArray(2, '\0'))
                page0(reply.Data);
            return reply;
        });
        refresh->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        QCoreApplication::processEvents();
        expectNone(4, c.Why);
        EXPECT_EQ(marked("P04"), QStringList());
        if (c.P05Given) {
            expectDeviceValue(5, Sim->Maker.Params[5].Value);
            EXPECT_EQ(marked("P05").size(), 1);
        } else {
            expectNone(5, c.Why);
            EXPECT_EQ(marked("P05"), QStringList());
        }
        // P10 is on page 1, whose reply was not altered: trouble with one page must not spoil the
        // rows of another.
        expectDeviceValue(10, Sim->Maker.Params[10].Value);

        Sim->SetHandler(144, whole);
        refresh->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        QCoreApplication::processEvents();
        // Shows that the missing value was not a lasting state: value, unit and chart mark return
        // with the next whole page.
        expectDeviceValue(4, Sim->Maker.Params[4].Value);
        EXPECT_EQ(list.CellText(K700EchoInfoApply::RowOf(rows, 4), TEchoInfoParamRowsModel::UnitColumn), "m");
        EXPECT_EQ(marked("P04").size(), 1);
    }
    Device->CloseDevEchoMapWin(true);
}

// A Refresh that reads page 0 alone (the only rows marked for it P00 to P09), its reply cut short or carrying
// P04 and P05 as no number: P10, the first row of page 1, shows what the earlier read gave, though the device
// holds another value since; P05, typed and refused by the device, stays the user's value, marked, as it waits
// to be written.
TEST_F(K700DiagramTest, APage0ReadCutOrWithoutNumbersLeavesPage1AndATypedRowAsTheyWere)
{
    TK700EchoListMapWForm* window = Window;
    TEchoInfoParamListView& list = *window->EchoInfoParamLV();
    const TEchoInfoParamRowsModel& rows = *list.RowsModel();
    TEchoMapInfoParamItems& infos = *Store->GetEchoInfoParameters();
    // Looks the item up on each call, so no pointer is carried across a refresh.
    const auto info = [&](int P) { return rows.ItemAt(K700EchoInfoApply::RowOf(rows, P)); };
    const auto value = [&](int P) { return list.CellText(K700EchoInfoApply::RowOf(rows, P), 1); };
    ASSERT_NE(info(10), nullptr);
    const double p10 = Sim->Maker.Params[10].Value;
    ASSERT_NEAR(info(10)->GetValueInFloat(), p10, 1e-4);
    const QString p10Shown = value(10);

    K700EchoInfoApply::RefuseWritesOf(*Sim, 5);
    Dialogs.Answers = { TModalResult::mrOk };
    const std::map<int, double> typed = K700EchoInfoApply::TypeAndApply(*window, K700EchoInfoApply::HeldValues(*Sim));
    ASSERT_EQ(typed.size(), 3u);
    ASSERT_TRUE(WaitIdle(20000));
    // Lifts the refusal of P05, which has done its work. From here on the only disturbance is the
    // one each case puts into page 0.
    Sim->ClearFaults();
    ASSERT_TRUE(info(5)->GetSelectedToDownload());
    const QString p05Typed = value(5);
    // The device's P10 moves on: only a read of page 1 could show it.
    Sim->Maker.Params[10].Value = p10 + 1;

    const hartsim::SimCommandHandler whole = Sim->Handler(144);
    ASSERT_TRUE(whole);
    const struct {
        const char* Name;
        // The same layout as in the test before: the values of P04 and P05 start at bytes 32 and
        // 38 of the reply data.
        std::function<void(QByteArray&)> Page0;
        QString Why;
    } cases[] = {
        { "P04 and P05 as no number",
            [](QByteArray& Data) {
                for (const int p : { 4, 5 })
                    Data.replace(6 + p * 6 + 2, 4, QByteArray::fromHex("7FA00000"));
            },
            TParameterTransfer::NoNumberText() },
        { "page 0 cut after P02", [](QByteArray& Data) { Data.truncate(6 + 3 * 6); },
            TParameterTransfer::NotReadText() },
    };
    QAction* refresh = window->ActionByName(QStringLiteral("Action_Refresh"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sim->SetHandler(144, [whole, page0 = c.Page0](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
            hartsim::SimReply reply = whole(D, R);
            if (R.Data == QByteArray(2, '\0'))
                page0(reply.Data);
            return reply;
        });
        // Marks the rows with numbers below 10 for reading and unmarks the rest, inside one update
        // bracket. Done for each case, so that both start from the same selection.
        infos.BeginUpdate();
        for (int i = 0; i < infos.Count(); ++i)
            infos.GetItem(i)->SetUplDwnChecked(infos.GetItem(i)->GetItemNumberID() < 10);
        infos.EndUpdate();
        // Remembers the length of the log, so that only the requests of this refresh are examined.
        const qsizetype logged = Sim->RequestLog.size();
        refresh->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        QCoreApplication::processEvents();
        QList<QByteArray> pages;
        for (qsizetype i = logged; i < Sim->RequestLog.size(); ++i)
            if (Sim->RequestLog[i].Command == 144)
                pages << Sim->RequestLog[i].Data;
        ASSERT_TRUE(pages.contains(QByteArray(2, '\0'))) << "page 0 was not read";
        // Table 0, page 1 as a request. Had it been read, P10 would rightly show the device's new
        // value and the checks below would prove nothing.
        ASSERT_FALSE(pages.contains(QByteArray::fromHex("0001"))) << "page 1 was read";

        EXPECT_EQ(value(4), QStringLiteral("-"));
        EXPECT_EQ(info(4)->GetStatus(), c.Why);
        // The device now holds a P10 that is higher by 1, so the old text shows that the row was
        // neither read again nor reset by the incomplete page.
        EXPECT_EQ(value(10), p10Shown);
        EXPECT_NEAR(info(10)->GetValueInFloat(), p10, 1e-4);
        EXPECT_TRUE(info(10)->GetValueValid());
        EXPECT_EQ(value(5), p05Typed);
        EXPECT_NEAR(info(5)->GetValueInFloat(), typed.at(5), 1e-4);
        // The typed value survives both kinds of bad reply, and it stays changed and selected, so
        // it can still be sent.
        EXPECT_TRUE(info(5)->GetValueChanged());
        EXPECT_TRUE(info(5)->GetSelectedToDownload());
        EXPECT_EQ(rows.ImageIndexOf(info(5)), rows.ImageIndexItemValueChanged);
    }
    Sim->SetHandler(144, whole);
    Device->CloseDevEchoMapWin(true);
}

// The diagram stays open while the programming window sends the minimum distance (P05) from its page: once
// the device has kept it, the information list and the dead-zone mark show the value sent, without a read of
// the diagram; a Send the device refuses leaves them at the value the device still holds.
TEST_F(K700DiagramTest, AValueTheProgrammingWindowSentShowsAsTheDeviceKeptIt)
{
    TK700EchoListMapWForm* window = Window;
    const TEchoInfoParamRowsModel& rows = *window->EchoInfoParamLV()->RowsModel();
    for (const bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "refused" : "kept");
        // Taken anew in each pass: the second one starts from the value the first has raised by
        // 0.1.
        const double before = Sim->Maker.Params[5].Value;
        Sim->ClearFaults();
        if (refused)
            K700EchoInfoApply::RefuseWritesOf(*Sim, 5);
        bool sent = false;
        // Queued before the modal run, as in RunProgWindow. It waits for the window's first
        // download, sends the value and closes the window, so the diagram stays open behind it the
        // whole time.
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<THARTVtlK700PrgWForm*>(Device->GetDeviceProgWin());
            if (form && WaitIdle(60000)) {
                QCoreApplication::processEvents();
                // Reports the change of P05 as the window's page would, without going through an
                // edit field.
                form->FrameParameterChangeEventHandler(nullptr, 5, 0, before + 0.1);
                Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrOk, TModalResult::mrOk };
                form->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
                // Says only that the transfer came to its end. Whether the device kept the value
                // is read from the simulated device further down.
                sent = WaitIdle(30000);
                QCoreApplication::processEvents();
            }
            // Reached even if the window or its download failed, since otherwise the modal run
            // would not return.
            CloseProgWindow(*Device);
        });
        Device->ShowDevProgWin();
        ASSERT_TRUE(sent);
        const double held = Sim->Maker.Params[5].Value;
        // Confirms the premise of the pass, taken or refused, before the diagram is compared with
        // the value held.
        ASSERT_NEAR(held, refused ? before : before + 0.1, 1e-4);
        K700EchoInfoApply::ExpectDeviceValue(rows, *window->ChartModel().Bottom2Axis(), 5, held);
    }
    Device->CloseDevEchoMapWin(true);
}

TEST_F(K700DeviceTest, TheStatusWindowShowsTheK700BitsAndTheDeviceSpecificBytes)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    device->ShowDevStatusWin(false);
    auto* window = dynamic_cast<TVtlK700DeviceStatusANDErrorForm*>(device->DeviceStatusWin());
    ASSERT_NE(window, nullptr);
    auto* status = window->findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"));
    auto* errors = window->findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"));
    ASSERT_TRUE(status && errors);
    ASSERT_EQ(status->count(), 16);
    ASSERT_EQ(errors->count(), 16);
    EXPECT_EQ(status->item(5)->text().toStdString(), "Simulation");
    EXPECT_EQ(errors->item(0)->text().toStdString(), "No echo");
    EXPECT_EQ(errors->item(15)->text().toStdString(), "Sensor power faliure");
    for (int bit = 0; bit < 16; ++bit) {
        // Bits 7 to 12 and bit 14 are warnings and yellow; the remaining nine error bits are red.
        // The status bits are lime throughout.
        const bool warning = (bit >= 7 && bit <= 12) || bit == 14;
        EXPECT_EQ(errors->EntryColor(bit), warning ? TWinColor::clYellow : TWinColor::clRed) << bit;
        EXPECT_EQ(status->EntryColor(bit), TWinColor::clLime) << bit;
    }
    TH7DevAStatusErrorFrame* frame = window->HARTV7AdditionalStatusErrorFrm();
    // Samples from the device-specific bytes. The texts are compared to the last character,
    // trailing tab included, so a change in the program's table has to be made here too.
    const struct {
        int Byte;
        int Bit;
        const char* Text;
    } names[] = {
        { 0, 0, "Long fall, Long finish" },
        { 1, 7, "EEProm was unitialized, Factory defaulted" },
        { 2, 3, "-" },
        { 3, 5, "Simulation" },
        { 5, 2, "Level lost\t" },
    };
    for (const auto& n : names) {
        TBitCheckList* list = frame->CheckList(n.Byte);
        ASSERT_NE(list, nullptr) << n.Byte;
        EXPECT_EQ(list->item(n.Bit)->text().toStdString(), n.Text) << n.Byte;
    }
    // Byte 4 has no list in the frame. Code that walks the bytes must expect a null pointer there.
    EXPECT_EQ(frame->CheckList(4), nullptr);

    device->RefreshDevStatus();
    ASSERT_TRUE(WaitIdle(20000));
    device->UpdateDevStatusWinFields();
    // The cast brings both sides to the same base pointer type, so the comparison is one of
    // identity: the window shows the engine's own holder and not a copy.
    EXPECT_EQ(window->GetAdditionalStatusHolder(),
        static_cast<TBaseStatusAndErrorHolder*>(device->K700Engine()->AdditionalDevStatusAndError()));
    // Opens the folded parts so that the picture saved next shows all the fields.
    window->ExpandAllFields();
    window->ExpandAdditionalStatusFields();
    SaveShotIfAsked(window, QStringLiteral("K700StatusWindow"));
    device->CloseDevStatusWin();
}
