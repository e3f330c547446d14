// The maker-family programming window: its end-of-batch decisions and texts as tables, and the window on a
// simulated maker's device, driven as a user would while it runs modally.

#include "SimWindowFixture.h"
#include "support/HartEngineReplies.h"
#include "support/ParameterListTyping.h"
#include "support/ScreenFormatScope.h"
#include "support/WindowShots.h"

#include "controls/TMyBaseSpinEdit.h"
#include "controls/TPanelLabel.h"
#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDevIDAndInfo_Frame.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TOpenDevicePasswordForm.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/TSetDeviceSecurityPSW.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "devicewindows/rules/VtlPrgWindowRules.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TVMTHolder.h"
#include "params/TVMTItem.h"
#include "platform/AtomicFile.h"
#include "platform/FormatSettings.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using S = TSystemStatus;

TEST(VtlPrgWindowRulesTest, NormalEndByStatus)
{
    struct Case {
        S Status;
        bool Refresh, ConfirmMarked, ConfirmHeld, ClearTransfer, ClearChanged, ClearParam, ClearVMT;
        std::optional<int> WParam;
    };
    const Case cases[] = {
        { S::sys_stat_GETParams, true, true, false, true, false, false, false, 2 },
        { S::sys_stat_SendParams, false, true, false, true, false, true, false, 2 },
        { S::sys_stat_SendSettings, false, true, false, true, false, true, true, 2 },
        { S::sys_stat_ReadSettings, true, false, true, true, true, false, false, 1 },
        { S::sys_stat_SendVMT, false, false, false, false, true, false, true, std::nullopt },
        { S::sys_stat_GETVMT, false, false, false, false, false, false, true, std::nullopt },
    };
    for (const Case& c : cases) {
        TVtlBatchEnd end;
        end.Status = c.Status;
        const TVtlBatchEndPlan plan = VtlBatchEndPlan(end);
        EXPECT_EQ(plan.RefreshPageFrames, c.Refresh) << int(c.Status);
        EXPECT_EQ(plan.ConfirmMarkedValues, c.ConfirmMarked) << int(c.Status);
        EXPECT_EQ(plan.ConfirmHeldValues, c.ConfirmHeld) << int(c.Status);
        EXPECT_EQ(plan.ClearTransferMarks, c.ClearTransfer) << int(c.Status);
        EXPECT_EQ(plan.ClearChangedMarks, c.ClearChanged) << int(c.Status);
        EXPECT_EQ(plan.ClearParamChanged, c.ClearParam) << int(c.Status);
        EXPECT_EQ(plan.ClearVMTChanged, c.ClearVMT) << int(c.Status);
        EXPECT_EQ(plan.TransferEndWParam, c.WParam) << int(c.Status);
        EXPECT_FALSE(plan.CloseWindow) << int(c.Status);
        // A read's end lets Send follow the edits it left waiting.
        EXPECT_EQ(plan.RecountEdits, c.Status == S::sys_stat_GETParams || c.Status == S::sys_stat_ReadSettings)
            << int(c.Status);
    }
    // A table sent while an edited parameter still waits keeps the changes (Send stays on).
    TVtlBatchEnd vmt;
    vmt.Status = S::sys_stat_SendVMT;
    vmt.AnyParamChecked = true;
    EXPECT_FALSE(VtlBatchEndPlan(vmt).ClearChangedMarks);
}

// A service operation's batch (a simulation start or read, a background image save) runs under a settings
// status: of the family's end only what marks nothing stays, ended or cancelled, with or without error.
TEST(VtlPrgWindowRulesTest, AServiceBatchEndMarksNothing)
{
    for (const S status : { S::sys_stat_SendSettings, S::sys_stat_ReadSettings, S::sys_stat_GETParams })
        for (const bool error : { false, true }) {
            TVtlBatchEnd end;
            end.Status = status;
            end.EndError = error;
            for (const TVtlBatchEndPlan& family : { VtlBatchEndPlan(end), VtlBatchCancelPlan(end) }) {
                const TVtlBatchEndPlan plan = VtlServiceBatchEndPlan(family);
                SCOPED_TRACE(testing::Message() << int(status) << (error ? " with error" : ""));
                EXPECT_FALSE(plan.ClearParamChanged || plan.ClearVMTChanged || plan.ReEvaluate
                    || plan.ConfirmMarkedValues || plan.ConfirmHeldValues || plan.ClearTransferMarks
                    || plan.ClearChangedMarks || plan.TransferEndWParam);
                EXPECT_EQ(plan.RefreshPageFrames, family.RefreshPageFrames);
                EXPECT_EQ(plan.EndShowTimeRead, family.EndShowTimeRead);
                EXPECT_EQ(plan.CloseWindow, family.CloseWindow);
                EXPECT_EQ(plan.ShowRemoteLockedWarning, family.ShowRemoteLockedWarning);
            }
        }
}

TEST(VtlPrgWindowRulesTest, ManualMenuAndErrorEnds)
{
    TVtlBatchEnd status;
    status.Status = S::sys_stat_GetDevSTATUS;
    status.RemoteLockedByManualMenu = true;
    TVtlBatchEndPlan plan = VtlBatchEndPlan(status);
    EXPECT_TRUE(plan.ShowRemoteLockedWarning);
    EXPECT_FALSE(plan.CloseWindow);
    EXPECT_TRUE(plan.EndShowTimeRead);
    status.ShowTimeRead = true;
    plan = VtlBatchEndPlan(status);
    EXPECT_TRUE(plan.CloseWindow);
    EXPECT_TRUE(plan.ClearChangedMarks);

    TVtlBatchEnd failedRead;
    failedRead.Status = S::sys_stat_GETParams;
    failedRead.EndError = true;
    plan = VtlBatchEndPlan(failedRead);
    EXPECT_TRUE(plan.RefreshPageFrames);
    EXPECT_TRUE(plan.ClearTransferMarks);
    EXPECT_FALSE(plan.ConfirmMarkedValues);
    EXPECT_EQ(plan.TransferEndWParam, 0);

    TVtlBatchEnd failedSend;
    failedSend.Status = S::sys_stat_SendParams;
    failedSend.EndError = true;
    plan = VtlBatchEndPlan(failedSend);
    EXPECT_FALSE(plan.ClearParamChanged);
    EXPECT_FALSE(plan.ConfirmMarkedValues);
    EXPECT_FALSE(plan.TransferEndWParam);
    // A failed or cancelled write session takes its parameters back to unsent, a service operation's as a
    // Send's; no other batch does, nor a good end.
    for (const S status : { S::sys_stat_SendParams, S::sys_stat_SendSettings, S::sys_stat_GETParams,
             S::sys_stat_ReadSettings, S::sys_stat_SendVMT })
        for (const bool error : { false, true }) {
            TVtlBatchEnd end;
            end.Status = status;
            end.EndError = error;
            const bool write = status == S::sys_stat_SendParams || status == S::sys_stat_SendSettings;
            EXPECT_EQ(VtlBatchEndPlan(end).TakeFailedWrite, error && write) << int(status) << " " << error;
            EXPECT_EQ(VtlBatchCancelPlan(end).TakeFailedWrite, write) << int(status);
            EXPECT_EQ(VtlServiceBatchEndPlan(VtlBatchEndPlan(end)).TakeFailedWrite, error && write) << int(status);
            EXPECT_EQ(VtlServiceBatchEndPlan(VtlBatchCancelPlan(end)).TakeFailedWrite, write) << int(status);
        }
    // The read at showing fails in the manual menu: no warning, the window goes.
    TVtlBatchEnd failedShow;
    failedShow.Status = S::sys_stat_ReadSettings;
    failedShow.EndError = true;
    failedShow.ShowTimeRead = true;
    failedShow.RemoteLockedByManualMenu = true;
    plan = VtlBatchEndPlan(failedShow);
    EXPECT_FALSE(plan.ShowRemoteLockedWarning);
    EXPECT_TRUE(plan.CloseWindow);
    EXPECT_TRUE(plan.EndShowTimeRead);
}

// A send that wrote the unit parameter and ended well reads the parameters back (the device has carried its
// distances into the new unit); nothing else does: no other batch, no failed or cancelled send, no service
// batch, no send without the unit.
TEST(VtlPrgWindowRulesTest, OnlyAGoodSendOfTheUnitReadsBack)
{
    for (const S status : { S::sys_stat_SendParams, S::sys_stat_SendSettings, S::sys_stat_GETParams,
             S::sys_stat_ReadSettings, S::sys_stat_SendVMT, S::sys_stat_GETVMT, S::sys_stat_GetDevSTATUS })
        for (const bool unit : { false, true })
            for (const bool error : { false, true }) {
                TVtlBatchEnd end;
                end.Status = status;
                end.UnitSent = unit;
                end.EndError = error;
                const bool write = status == S::sys_stat_SendParams || status == S::sys_stat_SendSettings;
                const TVtlBatchEndPlan plan = VtlBatchEndPlan(end);
                EXPECT_EQ(plan.ReadBackParameters, write && unit && !error)
                    << int(status) << " unit " << unit << " error " << error;
                EXPECT_FALSE(VtlBatchCancelPlan(end).ReadBackParameters) << int(status);
                EXPECT_FALSE(VtlServiceBatchEndPlan(plan).ReadBackParameters) << int(status);
            }
}

TEST(VtlPrgWindowRulesTest, CancelledBatches)
{
    TVtlBatchEnd read;
    read.Status = S::sys_stat_GETParams;
    TVtlBatchEndPlan plan = VtlBatchCancelPlan(read);
    EXPECT_TRUE(plan.RefreshPageFrames);
    EXPECT_EQ(plan.TransferEndWParam, 0);
    EXPECT_FALSE(plan.ConfirmHeldValues);

    TVtlBatchEnd show;
    show.Status = S::sys_stat_ReadSettings;
    show.ShowTimeRead = true;
    plan = VtlBatchCancelPlan(show);
    EXPECT_TRUE(plan.ConfirmHeldValues);
    EXPECT_TRUE(plan.ClearChangedMarks);
    EXPECT_TRUE(plan.RecountEdits) << "a row the read did not reach still waits";
    EXPECT_TRUE(plan.EndShowTimeRead);
    EXPECT_EQ(plan.TransferEndWParam, 1);

    TVtlBatchEnd send;
    send.Status = S::sys_stat_SendParams;
    plan = VtlBatchCancelPlan(send);
    EXPECT_FALSE(plan.TransferEndWParam);
    EXPECT_FALSE(plan.ClearChangedMarks);
}

TEST(VtlPrgWindowRulesTest, TextsAndDeviceID)
{
    EXPECT_EQ(VtlDeviceStatusPanelText(false, false, false, false), QStringLiteral("Device is unlocked"));
    EXPECT_EQ(VtlDeviceStatusPanelText(true, true, true, false),
        QStringLiteral("User PSW present, Device is locked\r\nSimulation is active!"));
    EXPECT_EQ(VtlDeviceStatusPanelText(true, true, true, true), QStringLiteral("Remote mode locked by manual menu!"));

    const std::pair<double, std::optional<uint32_t>> ids[] = { { 0, std::nullopt }, { -5, std::nullopt },
        { 0.4, std::nullopt }, { 1, 1u }, { 4711.6, 4712u }, { 16777215, 16777215u }, { 16777216, std::nullopt } };
    for (const auto& [value, id] : ids)
        EXPECT_EQ(VtlValidDeviceID(value), id) << value;

    EXPECT_TRUE(VtlVMTCheckMessage(255, -1).isEmpty());
    EXPECT_EQ(VtlVMTCheckMessage(1, 3),
        QStringLiteral("The table values are not strictly monotone increasing! [3/1] \r\nPlease check your values!"));
    EXPECT_TRUE(VtlVMTCheckMessage(-1, 1).startsWith(QStringLiteral("The table contains values of only 0.0 items!")));

    EXPECT_EQ(VtlVersionText(321.7), QStringLiteral("0321"));
    EXPECT_EQ(VtlVersionText(5), QStringLiteral("0005"));
}

// The window as the model windows see it: it records the transfer-end messages.
class TTestVtlWindow : public THARTVtlGenericPrgWForm {
public:
    using THARTVtlGenericPrgWForm::THARTVtlGenericPrgWForm;
    QList<std::pair<int, int>> TransferEnds;
    // The values of the watched parameter the window showed its frames.
    QList<float> WatchedValues;

protected:
    void DoTransferEnd(int WParam, int LParam) override { TransferEnds << std::make_pair(WParam, LParam); }
    void UpdateFramesByParameterItem(TParameterItem* Item) override { WatchedValues << Item->GetValue(); }
};

// A model package's device object in small: its programming window is the test window, set up by
// BeforeShow when given.
class TTestVtlDevice : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;
    static inline std::function<void(TTestVtlWindow&)> BeforeShow;

protected:
    IDeviceProgWindow* CreateProgWindow() override
    {
        auto* window = NewObject<TTestVtlWindow>(VtlEngine(), DeviceParameterHolder());
        if (BeforeShow)
            BeforeShow(*window);
        return window;
    }
};

// Answers the next new-password dialog with Password typed twice.
void AnswerNewPasswordDialog(const QString& Password)
{
    QTimer::singleShot(0, [Password] {
        auto* dialog = qobject_cast<TSetDeviceSecurityPSW*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const char* name : { "PasswordEdit1", "PasswordEdit2" })
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::fromLatin1(name)), Password);
        dialog->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
    });
}

class VtlPrgWindowTest : public SimWindowFixture {
protected:
    void SetUp() override
    {
        NodeID = 3;
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        UseDevicesOf<TTestVtlDevice>();
    }
    void TearDown() override
    {
        TTestVtlDevice::BeforeShow = nullptr;
        SimWindowFixture::TearDown();
    }
    hartsim::SimDevice& AddMakerDevice(uint8_t Address)
    {
        hartsim::SimDevice& sim = AddSimDevice(151, 5, Address);
        for (int number = 0; number < hartsim::SimMaker::ParamCount; ++number)
            sim.Maker.Params[static_cast<size_t>(number)].Value = 100 + number;
        return sim;
    }
    TDev_HartVtlGeneric* Device() const { return dynamic_cast<TDev_HartVtlGeneric*>(Net->GetDevice_(0)); }
    TParameterItems* Items() const { return Device()->DeviceParameterHolder()->GetParameters(); }
    // Runs the first device's programming window modally and Steps against it; Before runs before it shows.
    void RunWindow(const std::function<void(TTestVtlWindow&)>& Steps,
        const std::function<void(TTestVtlWindow&)>& Before = {}, bool WaitForTheShowRead = true)
    {
        TDev_HartVtlGeneric* device = Device();
        ASSERT_NE(device, nullptr);
        TTestVtlDevice::BeforeShow = Before;
        QTimer::singleShot(0, [&] {
            auto* window = dynamic_cast<TTestVtlWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            if (WaitForTheShowRead) {
                EXPECT_TRUE(WaitIdle());
            }
            Steps(*window);
            if (window->isVisible())
                window->SetModalResult(TModalResult::mrNo);
        });
        device->ShowDevProgWin();
    }
    void TickRow(TTestVtlWindow& Window, int Number)
    {
        QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(Number);
        ASSERT_NE(row, nullptr) << Number;
        row->setCheckState(TParameters_Frame::ColCaption, Qt::Checked);
    }
    // Selects the tree node of that caption (the root when it is the root's).
    void ShowPage(QWidget& Window, const char* Caption)
    {
        auto* tree = Window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        const QList<QTreeWidgetItem*> found
            = tree->findItems(QString::fromUtf8(Caption), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << Caption;
        tree->setCurrentItem(found.first());
    }
    QPushButton* Button(QWidget& Window, const char* Name)
    {
        return Window.findChild<QPushButton*>(QString::fromLatin1(Name));
    }
    // Types Text into the value dialog of parameter Number on the Parameters page, and takes it with "Ok".
    void TypeValue(TTestVtlWindow& Window, int Number, const QString& Text)
    {
        TypeInParameterList(*Window.ParametersFrame(), Number, Text);
    }
    // Runs Steps on the parameter-set editor as soon as it shows itself for a correction.
    static void WhenParameterEditorShown(const std::function<void(TDeviceParameterEditorForm&)>& Steps)
    {
        QTimer::singleShot(0, [Steps] {
            if (auto* editor = dynamic_cast<TDeviceParameterEditorForm*>(QApplication::activeModalWidget()))
                Steps(*editor);
            else
                WhenParameterEditorShown(Steps);
        });
    }
    // Cancels the parameter-set editor as soon as it shows itself for a correction.
    static void RejectParameterEditorWhenShown()
    {
        WhenParameterEditorShown([](TDeviceParameterEditorForm& Editor) { Editor.reject(); });
    }
};

TEST_F(VtlPrgWindowTest, OpensWithAStatusReadAndGetFillsTheTickedRows)
{
    hartsim::SimDevice& sim = AddMakerDevice(4);
    sim.Maker.Password = 0x1234;
    sim.Maker.Params[97].Value = 321.7;
    Detect(4, 4);
    ASSERT_NE(Device(), nullptr);
    Server.ClearTranscript();
    RunWindow([&](TTestVtlWindow& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantrel Generic Device..."));
        EXPECT_GE(CommandCount(128), 1);
        EXPECT_EQ(CommandCount(131), 0);
        EXPECT_TRUE(Dialogs.Shown.isEmpty());
        EXPECT_EQ(window.StatusPanelText(2).toStdString(), "User PSW present, Device is locked");
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());

        sim.Maker.Params[3].Value = 42.5;
        TickRow(window, 3);
        TickRow(window, 97);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(131), 2);
        EXPECT_EQ(window.ParametersFrame()->RowOf(3)->text(TParameters_Frame::ColValue).toStdString(), "42.500");
        EXPECT_FLOAT_EQ(Items()->GetItemByPID(97)->GetValue(), 321.7f);
        // The names and the values read are shown whole.
        auto* list = window.ParametersFrame()->findChild<QTreeWidget*>(QStringLiteral("ParametersListView"));
        QApplication::processEvents();
        for (int column : { TParameters_Frame::ColCaption, TParameters_Frame::ColValue })
            EXPECT_GE(list->columnWidth(column), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column))
                << column;
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version().toStdString(), "0321");
        // Values read from the device are no user change.
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
        WaitUntil([&] { return !window.TransferEnds.isEmpty(); }, 2000);
        const QList<std::pair<int, int>> ends { { 2, 3 } };
        EXPECT_EQ(window.TransferEnds, ends);
        ShowPage(window, "Parameters");
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_Parameters"));
        ShowPage(window, "Device (HART VtlGeneric)");
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_Device"));
        ShowPage(window, "Special");
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_Special"));
    });
}

// The lock state and the simulation share the device's status panel: both read whole on its one line.
TEST_F(VtlPrgWindowTest, LockAndSimulationAreBothReadableInTheStatusPanel)
{
    hartsim::SimDevice& sim = AddMakerDevice(4);
    sim.Maker.Password = 0x1234;
    sim.Maker.StatusWord |= 0x0020;
    Detect(4, 4);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        EXPECT_EQ(
            window.StatusPanelText(2).toStdString(), "User PSW present, Device is locked\r\nSimulation is active!");
        auto* panel = window.findChild<TPanelLabel*>(QStringLiteral("StatusPanel2"));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return panel->ShownText() == PanelOneLine(panel->PanelText()); }, 2000));
        EXPECT_EQ(panel->ShownText().toStdString(), "User PSW present, Device is locked, Simulation is active!");
        window.show();
        QApplication::processEvents();
        EXPECT_FALSE(panel->IsElided()) << panel->width();
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_Simulating"));
    });
}

TEST_F(VtlPrgWindowTest, LockedDeviceAsksThePasswordOnlyBeforeTheWrite)
{
    hartsim::SimDevice& sim = AddMakerDevice(5);
    sim.Maker.Password = 0x1234;
    Detect(5, 5);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        auto* send = Button(window, "MentesGomb");
        // A value that is already there (the device's, read) is no change.
        TickRow(window, 6);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        ASSERT_FALSE(Items()->GetItemByPID(6)->GetValueNotRead());
        window.FrameParameterChangeEventHandler(nullptr, 6, 0, sim.Maker.Params[6].Value);
        EXPECT_FALSE(Items()->GetItemByPID(6)->GetChecked());
        WaitUntil([&] { return !window.TransferEnds.isEmpty(); }, 2000);
        window.TransferEnds.clear();
        // A page frame reports the user's change of P05.
        window.FrameParameterChangeEventHandler(nullptr, 5, 0, 77);
        EXPECT_TRUE(window.GetParameterItemChanged());
        EXPECT_TRUE(send->isEnabled());

        // Cancelled password: nothing goes out and the change stays.
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QString());
        send->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(132), 0);
        EXPECT_TRUE(send->isEnabled());

        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QStringLiteral("1234"));
        send->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(sim.Maker.Params[5].Value, 77);
        EXPECT_EQ(CommandCount(132), 1);
        EXPECT_FALSE(send->isEnabled());
        EXPECT_FALSE(window.GetParameterItemChanged());
        EXPECT_FALSE(Items()->GetItemByPID(5)->GetChecked());
        WaitUntil([&] { return !window.TransferEnds.isEmpty(); }, 2000);
        const QList<std::pair<int, int>> ends { { 2, 3 } };
        EXPECT_EQ(window.TransferEnds, ends);
    });
}

// Cancelling the read at showing confirms what the device answered and clears the window's changed marks. A
// value that waited to be sent before the window opened (P04, changed and ticked) and that the read did not
// reach is not the device's: it keeps its value and marks, and Send offers it.
TEST_F(VtlPrgWindowTest, CancellingTheShowReadConfirmsWhatWasReadAndLeavesAWaitingValueToSend)
{
    AddMakerDevice(6);
    Detect(6, 6);
    ASSERT_NE(Device(), nullptr);
    Items()->GetItemByPID(4)->SetValue(9);
    Items()->SetPCheckedState(4, true);
    RunWindow(
        [&](TTestVtlWindow& window) {
            EXPECT_TRUE(window.IsShowTimeReadRunning());
            Dialogs.Answers = { TModalResult::mrYes };
            Net->CancelSingleBatch();
            ASSERT_TRUE(WaitIdle());
            EXPECT_FALSE(window.IsShowTimeReadRunning());
            EXPECT_LT(CommandCount(131), 100);
            const QList<QByteArray> reads = RequestDataOf(Server.Requests(), 131);
            ASSERT_FALSE(std::any_of(reads.begin(), reads.end(), [](const QByteArray& Data) {
                return !Data.isEmpty() && static_cast<uint8_t>(Data[0]) == 4;
            })) << "the read reached P04 before its cancel";
            EXPECT_EQ(Items()->GetParamChangedNum(), 1);
            EXPECT_EQ(Items()->GetParamCheckedNum(), 1);
            EXPECT_FLOAT_EQ(Items()->GetItemByPID(4)->GetValue(), 9.0f);
            EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Items()->GetItemByPID(4)));
            EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());
            WaitUntil([&] { return !window.TransferEnds.isEmpty(); }, 2000);
            const QList<std::pair<int, int>> ends { { 1, 3 } };
            EXPECT_EQ(window.TransferEnds, ends);
        },
        [](TTestVtlWindow& window) {
            window.SetDownloadSettingATFormShow(
                { TDwnlSetATFormShow::t_dwnl_status, TDwnlSetATFormShow::t_dwnl_pr_settings });
        },
        false);
}

TEST_F(VtlPrgWindowTest, TableChecksBeforeSending)
{
    AddMakerDevice(7);
    Detect(7, 7);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        // An edited table left empty goes nowhere, silently; the parameter still goes.
        window.VMTFrame()->OnVMTItemChange(window.VMTFrame());
        EXPECT_TRUE(window.GetVMTItemSettingsChanged());
        window.FrameParameterChangeEventHandler(nullptr, 8, 0, 12);
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        Button(window, "MentesGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_EQ(CommandCount(134), 0);
        EXPECT_EQ(CommandCount(132), 1);
        EXPECT_FALSE(window.GetVMTItemSettingsChanged());

        TVMTHolder* table = Device()->VtlEngine()->VMTTable();
        table->SetTableSize(3);
        const float inputs[] = { 1, 2, 2 };
        for (int i = 0; i < 3; ++i) {
            table->GetItem(i)->SetInputValue(inputs[i]);
            table->GetItem(i)->SetOutputValue(10.0f * (i + 1));
        }
        ShowPage(window, "Linearisation table (VMT)");
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_VMT"));
        Dialogs.Shown.clear();
        Server.ClearTranscript();
        Button(*window.VMTFrame(), "SendGomb")->click();
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().startsWith(
            QStringLiteral("The table values are not strictly monotone increasing! [3/1] ")));
        QTreeWidgetItem* current = window.VMTFrame()->List()->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(window.VMTFrame()->List()->indexOfTopLevelItem(current), 2);
        EXPECT_EQ(CommandCount(134), 0);
    });
}

TEST_F(VtlPrgWindowTest, DeviceIDWriteNeedsTheEngineAndTheServiceLevel)
{
    AddMakerDevice(8);
    Detect(8, 8);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        window.SetUserSecurityLevel(127);
        // The generic maker's engine takes no new device ID.
        EXPECT_FALSE(window.findChild<QSpinBox*>(QStringLiteral("DeviceIDSpinEdit"))->isEnabled());
        EXPECT_FALSE(Button(window, "WriteDeviceIDGomb")->isVisibleTo(&window));
        EXPECT_TRUE(
            Device()->VtlEngine()->GetUserRemoteModeSettings().Contains(TRemoteModeEnType::tRemMEnT_FactCalMode));
        window.SetUserSecurityLevel(17);
        EXPECT_FALSE(
            Device()->VtlEngine()->GetUserRemoteModeSettings().Contains(TRemoteModeEnType::tRemMEnT_FactCalMode));
    });
}

TEST_F(VtlPrgWindowTest, PasswordIsChangedAndClearedOnTheSpecialPage)
{
    hartsim::SimDevice& sim = AddMakerDevice(9);
    Detect(9, 9);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        ShowPage(window, "Special");
        EXPECT_FALSE(Button(window, "ClearPasswordGomb")->isEnabled());
        EXPECT_FALSE(Button(window, "RestartGomb")->isVisibleTo(&window));
        AnswerNewPasswordDialog(QStringLiteral("4321"));
        Button(window, "ChangePasswordGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(sim.Maker.Password, 0x4321);
        EXPECT_EQ(CommandCount(139), 1);
        // The device is locked now: the clear button follows the status panel.
        EXPECT_TRUE(Button(window, "ClearPasswordGomb")->isEnabled());

        AnswerPasswordDialog(QStringLiteral("4321"));
        Button(window, "ClearPasswordGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(sim.Maker.Password, 0);
        EXPECT_EQ(window.StatusPanelText(2).toStdString(), "Device is unlocked");
    });
}

TEST_F(VtlPrgWindowTest, RefusedReadMarksOnlyItsRowAndTheWatchedParameterMovesTheFrames)
{
    hartsim::SimDevice& sim = AddMakerDevice(10);
    Detect(10, 10);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        EXPECT_EQ(window.WatchedValues.size(), 1);
        TickRow(window, 98);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(window.WatchedValues.last(), 198.0f);
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceHW_Version().toStdString(), "0198");

        hartsim::SimFault refused;
        refused.FaultKind = hartsim::SimFault::ResponseCode;
        refused.Command = 131;
        refused.Count = -1;
        refused.Value = 2;
        sim.AddFault(refused);
        TickRow(window, 98);
        TickRow(window, 3);
        window.ParametersFrame()->RowOf(98)->setCheckState(TParameters_Frame::ColCaption, Qt::Unchecked);
        for (int i = 0; i < 10; ++i)
            Dialogs.Answers.push_back(TModalResult::mrCancel);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        const QString status = window.ParametersFrame()->RowOf(3)->text(TParameters_Frame::ColStatus);
        EXPECT_EQ(status.toStdString(), "INVALID SELECTION!");
        // The refused row shows no value, is no edit, and the page's Send of its ticked rows does not write
        // it.
        EXPECT_TRUE(window.ParametersFrame()->RowOf(3)->text(TParameters_Frame::ColValue).isEmpty());
        EXPECT_TRUE(window.ParametersFrame()->RowOf(3)->text(TParameters_Frame::ColChanged).isEmpty());
        EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*Items()->GetItemByPID(3)));
        EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*Items()->GetItemByPID(3)));
        sim.ClearFaults();
        Server.ClearTranscript();
        EXPECT_EQ(window.ParametersFrame()->RowOf(3)->checkState(TParameters_Frame::ColCaption), Qt::Checked);
        Button(*window.ParametersFrame(), "SendGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(132), 0) << "sent a value the device did not give";
        EXPECT_TRUE(window.ParametersFrame()->RowOf(98)->text(TParameters_Frame::ColStatus).isEmpty()
            || window.ParametersFrame()->RowOf(98)->text(TParameters_Frame::ColStatus) == QStringLiteral("OK!"));
        sim.ClearFaults();
    });
}

TEST_F(VtlPrgWindowTest, ADeviceValueOutsideTheListsLimitsIsShownMarkedAndSavedAsReported)
{
    // The DJ600 list's P01 has the minimum 10 switched on; the device holds 5.
    hartsim::SimDevice& sim = AddMakerDevice(13);
    sim.Maker.Params[1].Value = 5;
    Detect(13, 13);
    ASSERT_NE(Device(), nullptr);
    Device()->DeviceParameterHolder()->LoadFromResource(QStringLiteral("DEVVTLDJ600_PARAMETERLIST"));
    const TParameterItem* item = Items()->GetItemByPID(1);
    ASSERT_TRUE(item && item->GetMinValueCheck() && item->GetMinValue() == 10);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("dj600.par"));
    RunWindow([&](TTestVtlWindow& window) {
        TickRow(window, 1);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(item->GetValue(), 5);
        EXPECT_EQ(item->GetStatusIndex(), static_cast<int32_t>(TParamStatusIndexek::pstTooLow));
        const QTreeWidgetItem* row = window.ParametersFrame()->RowOf(1);
        EXPECT_EQ(row->text(TParameters_Frame::ColValue), QStringLiteral("0005"));
        EXPECT_EQ(row->text(TParameters_Frame::ColStatus), TParameterTransfer::TooLowText());
        ShowPage(window, "Parameters");
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_ValueOutsideLimits"));

        Dialogs.FileAnswers = { file };
        window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
    });
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("<Item ID=\"1\"[^>]* Value=\"([^\"]*)\"")).match(text);
    ASSERT_TRUE(match.hasMatch()) << text.left(600).toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("5")) << "saved as reported";
}

TEST_F(VtlPrgWindowTest, LoadDefaultAsksFirst)
{
    hartsim::SimDevice& sim = AddMakerDevice(11);
    sim.Maker.Params[7].Value = 55;
    Detect(11, 11);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrNo };
        Button(*window.ParametersFrame(), "DefaultGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(135), 0);
        Dialogs.Answers = { TModalResult::mrYes };
        Button(*window.ParametersFrame(), "DefaultGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(135), 1);
        EXPECT_EQ(sim.Maker.Params[7].Value, 7);
    });
}

TEST_F(VtlPrgWindowTest, SettingsSavedToAFileComeBackMarkedForSending)
{
    AddMakerDevice(12);
    Detect(12, 12);
    ASSERT_NE(Device(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.par"));
    RunWindow([&](TTestVtlWindow& window) {
        auto* save = window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"));
        auto* load = window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"));
        ASSERT_TRUE(save && load);
        ASSERT_TRUE(save->isVisible());
        Items()->GetItemByPID(5)->SetValue(21);
        Items()->ValuesChangedOK();
        Dialogs.FileAnswers = { file };
        Dialogs.Shown.clear();
        save->trigger();
        ASSERT_TRUE(QFileInfo::exists(file));
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("The parameters saved successfully done!")));

        Items()->GetItemByPID(5)->SetValue(3);
        Items()->AllValuesChangedOKAndClearCheckedState();
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
        Dialogs.FileAnswers = { file };
        load->trigger();
        EXPECT_FLOAT_EQ(Items()->GetItemByPID(5)->GetValue(), 21);
        EXPECT_TRUE(Items()->GetItemByPID(5)->GetCheckedForDownloadUpload());
        EXPECT_TRUE(window.GetLastDevSettingsLoadFromFileIsOk());
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());
    });
}

// The Parameters page's own Load leaves unsent edits as typed values do: Send is offered, closing asks
// first, and Send writes the loaded values to the device.
TEST_F(VtlPrgWindowTest, ThePagesOwnLoadLeavesUnsentEditsThatSendWritesAndClosingAsksAbout)
{
    hartsim::SimDevice& sim = AddMakerDevice(20);
    Detect(20, 20);
    ASSERT_NE(Device(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("set.txt"));
    ASSERT_TRUE(
        WriteFileAtomic(file, "[TypeID=5]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=1\r\nP05_VALUE=21\r\n"));
    RunWindow([&](TTestVtlWindow& window) {
        ShowPage(window, "Parameters");
        ASSERT_FALSE(Button(window, "MentesGomb")->isEnabled());
        Dialogs.FileAnswers = { file };
        Dialogs.Shown.clear();
        Button(*window.ParametersFrame(), "LoadGomb")->click();
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("The parameters are loaded successfully!")))
            << Dialogs.Shown.last().toStdString();
        EXPECT_FLOAT_EQ(Items()->GetItemByPID(5)->GetValue(), 21);
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());

        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrCancel };
        window.close();
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("The settings changed!")));
        EXPECT_TRUE(window.isVisible());

        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        Button(window, "MentesGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(132), 1);
        EXPECT_EQ(sim.Maker.Params[5].Value, 21);
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
    });
}

// Loading a parameter set from a file over values that wait to be sent (typed and not sent, or left by a
// failed write session) leaves them waiting, ticked, marked and saying what they said, whether it is loaded
// as the window's settings or by the Parameters page's own Load, and whether the set is applied, its
// correction cancelled or its one value refused; Send then writes them, with the loaded value where it was
// applied.
TEST_F(VtlPrgWindowTest, LoadingSettingsLeavesTheValuesWaitingToBeSent)
{
    hartsim::SimDevice& sim = AddMakerDevice(21);
    Detect(21, 21);
    ASSERT_NE(Device(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString head = QStringLiteral("[TypeID=5]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=1\r\n");
    const QString fits = dir.filePath(QStringLiteral("fits.txt"));
    const QString wrong = dir.filePath(QStringLiteral("wrong.txt"));
    ASSERT_TRUE(WriteFileAtomic(fits, (head + QStringLiteral("P04_VALUE=44\r\n")).toUtf8()));
    ASSERT_TRUE(WriteFileAtomic(wrong, (head + QStringLiteral("P04_VALUE=1e39\r\n")).toUtf8()));
    const struct {
        const char* Name;
        bool PageLoad; // the Parameters page's Load and Send, else the window's settings load and Send
        bool FailedSession; // else the values are only typed
        bool Wrong; // the set's one value does not fit: the settings load waits for its correction, which
                    // the user cancels; the page's Load refuses it
    } cases[] = {
        { "settings: typed, set applied", false, false, false },
        { "settings: typed, correction cancelled", false, false, true },
        { "settings: failed session, set applied", false, true, false },
        { "settings: failed session, correction cancelled", false, true, true },
        { "page: typed, set applied", true, false, false },
        { "page: typed, value refused", true, false, true },
        { "page: failed session, set applied", true, true, false },
        { "page: failed session, value refused", true, true, true },
    };
    int typed = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int number : { 4, 5, 6 })
            sim.Maker.Params[static_cast<size_t>(number)].Value = 100 + number;
        // Values the list does not hold yet (each case's window leaves its own).
        typed += 5;
        const QMap<int, double> values { { 5, typed + 5 }, { 6, typed + 6 } };
        RunWindow([&](TTestVtlWindow& window) {
            TParameters_Frame* frame = window.ParametersFrame();
            for (const int number : { 5, 6 })
                TypeValue(window, number, QString::number(values[number]));
            if (c.FailedSession) {
                hartsim::SimFault refused;
                refused.FaultKind = hartsim::SimFault::ResponseCode;
                refused.Value = 3;
                refused.Count = -1;
                refused.Command = 132;
                refused.DataPrefix = QByteArray(1, char(6));
                sim.AddFault(refused);
                Dialogs.Answers = { TModalResult::mrYes };
                Button(window, "MentesGomb")->click();
                ASSERT_TRUE(WaitIdle());
                sim.ClearFaults();
                ASSERT_FALSE(Items()->GetItemByPID(6)->GetStatus().isEmpty());
            }
            QMap<int, QString> states;
            for (const int number : { 5, 6 })
                states[number] = Items()->GetItemByPID(number)->GetStatus();

            Dialogs.FileAnswers = { c.Wrong ? wrong : fits };
            if (c.PageLoad) {
                Button(*frame, "LoadGomb")->click();
            } else {
                if (c.Wrong)
                    RejectParameterEditorWhenShown();
                window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"))->trigger();
            }
            for (const int number : { 5, 6 }) {
                SCOPED_TRACE(number);
                const TParameterItem* item = Items()->GetItemByPID(number);
                EXPECT_EQ(item->GetValue(), values[number]);
                EXPECT_FALSE(TParameterTransfer::HoldsDeviceValue(*item));
                EXPECT_TRUE(item->GetChecked());
                EXPECT_EQ(item->GetStatus(), states[number]);
                EXPECT_EQ(frame->RowOf(number)->text(ParameterTreeColumns::Changed), QStringLiteral("*"));
                EXPECT_EQ(frame->RowOf(number)->text(ParameterTreeColumns::Status), states[number]);
                EXPECT_EQ(frame->RowOf(number)->checkState(TParameters_Frame::ColCaption), Qt::Checked);
            }

            if (c.PageLoad) {
                Button(*frame, "SendGomb")->click();
            } else {
                Dialogs.Answers = { TModalResult::mrYes };
                Button(window, "MentesGomb")->click();
            }
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(sim.Maker.Params[4].Value, c.Wrong ? 104 : 44);
            EXPECT_EQ(sim.Maker.Params[5].Value, values[5]);
            EXPECT_EQ(sim.Maker.Params[6].Value, values[6]);
        });
    }
}

TEST_F(VtlPrgWindowTest, SaveToFileWritesOnlyTheValuesReadAndCountsThem)
{
    AddMakerDevice(15);
    Detect(15, 15);
    ASSERT_NE(Device(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.par"));
    RunWindow([&](TTestVtlWindow& window) {
        auto* save = window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"));
        auto* load = window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"));
        Dialogs.FileAnswers = { file };
        Dialogs.Shown.clear();
        save->trigger();
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.last().contains(QStringLiteral("nothing was saved")));
        EXPECT_FALSE(QFileInfo::exists(file));

        TickRow(window, 3);
        TickRow(window, 7);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        Dialogs.FileAnswers = { file };
        Dialogs.Shown.clear();
        save->trigger();
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_TRUE(Dialogs.Shown.last().contains(QStringLiteral("(Saved num: 02)")))
            << Dialogs.Shown.last().toStdString();

        // Loading it back marks only what was saved.
        Items()->AllValuesChangedOKAndClearCheckedState();
        Dialogs.FileAnswers = { file };
        load->trigger();
        EXPECT_TRUE(Items()->GetItemByPID(3)->GetCheckedForDownloadUpload());
        EXPECT_FLOAT_EQ(Items()->GetItemByPID(3)->GetValue(), 103);
        EXPECT_FALSE(Items()->GetItemByPID(4)->GetCheckedForDownloadUpload());
        EXPECT_FALSE(Items()->GetItemByPID(4)->GetValueKnown());
    });
}

// A save to file marks what it writes and nothing else: a Send after it writes only what it would have
// written without the save, whether the window's settings or the Parameters page's own rows were saved,
// and after a load of another set (one value fitting, or one the user corrects in the parameter-set
// editor) that leaves the saved rows unticked.
TEST_F(VtlPrgWindowTest, ASendAfterASaveWritesOnlyWhatWasEditedOrLoaded)
{
    hartsim::SimDevice& sim = AddMakerDevice(16);
    Detect(16, 16);
    ASSERT_NE(Device(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString head = QStringLiteral("[TypeID=5]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=1\r\n");
    const QString fits = dir.filePath(QStringLiteral("fits.txt"));
    const QString wrong = dir.filePath(QStringLiteral("wrong.txt"));
    ASSERT_TRUE(WriteFileAtomic(fits, (head + QStringLiteral("P06_VALUE=46\r\n")).toUtf8()));
    QString two = head;
    two.replace(QStringLiteral("RECORD_NUMBER=1"), QStringLiteral("RECORD_NUMBER=2"));
    ASSERT_TRUE(WriteFileAtomic(wrong, (two + QStringLiteral("P04_VALUE=99\r\nP06_VALUE=46\r\n")).toUtf8()));
    enum class TLoad { None, Fitting, Corrected };
    const struct {
        const char* Name;
        bool PageSave; // the Parameters page's Save of its ticked rows, else the window's Save to file
        TLoad Load;
        bool Saved; // else nothing is saved before the load
        QList<int> Written;
    } cases[] = {
        { "window save", false, TLoad::None, true, { 5 } },
        { "page save", true, TLoad::None, true, { 5 } },
        { "window save, then a load", false, TLoad::Fitting, true, { 5, 6 } },
        { "window save, then a load corrected by the user", false, TLoad::Corrected, true, { 4, 5, 6 } },
        { "a load corrected by the user", false, TLoad::Corrected, false, { 4, 5, 6 } },
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int number = 0; number < hartsim::SimMaker::ParamCount; ++number)
            sim.Maker.Params[static_cast<size_t>(number)].Value = 100 + number;
        const QString saved = dir.filePath(QStringLiteral("saved%1.par").arg(++run));
        RunWindow([&](TTestVtlWindow& window) {
            TParameters_Frame* frame = window.ParametersFrame();
            window.DownloadParametersFromDevice();
            ASSERT_TRUE(WaitIdle());
            if (c.Saved) {
                Dialogs.FileAnswers = { saved };
                Dialogs.Shown.clear();
                if (c.PageSave) {
                    TickRow(window, 3);
                    TickRow(window, 7);
                    Button(*frame, "SaveGomb")->click();
                } else {
                    window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
                }
                ASSERT_TRUE(QFileInfo::exists(saved));
                ASSERT_FALSE(Dialogs.Shown.isEmpty());
                ASSERT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("The parameters saved successfully done!")))
                    << Dialogs.Shown.last().toStdString();
                if (c.PageSave)
                    for (const int number : { 3, 7 })
                        frame->RowOf(number)->setCheckState(TParameters_Frame::ColCaption, Qt::Unchecked);
            }
            if (c.Load != TLoad::None) {
                // The list takes P04 up to 50 only: the file's 99 waits for the user's correction.
                Items()->GetItemByPID(4)->SetMaxValue(50);
                Items()->GetItemByPID(4)->SetMaxValueCheck(true);
                if (c.Load == TLoad::Corrected)
                    // The user types a value the list takes for the one it refused, ticks its row and applies the set.
                    WhenParameterEditorShown([](TDeviceParameterEditorForm& Editor) {
                        TParameterList_Frame* list = Editor.ParameterList();
                        ASSERT_NE(list->RowOf(4), nullptr);
                        list->List()->setCurrentItem(list->RowOf(4));
                        QTimer::singleShot(0, [] {
                            QWidget* edit = QApplication::activeModalWidget();
                            ASSERT_NE(edit, nullptr);
                            edit->findChild<TMySpinEdit*>(QStringLiteral("SingleValueEdit"))
                                ->setText(QStringLiteral("44"));
                            edit->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
                        });
                        list->EditSelectedParameter();
                        list->RowOf(4)->setCheckState(TParameterList_Frame::ColCaption, Qt::Checked);
                        Editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
                        if (Editor.isVisible())
                            Editor.reject();
                    });
                Dialogs.Shown.clear();
                Dialogs.FileAnswers = { c.Load == TLoad::Fitting ? fits : wrong };
                window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"))->trigger();
                ASSERT_TRUE(window.GetLastDevSettingsLoadFromFileIsOk())
                    << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
                ASSERT_FLOAT_EQ(Items()->GetItemByPID(6)->GetValue(), 46);
            }
            TypeValue(window, 5, QStringLiteral("25"));

            Server.ClearTranscript();
            Dialogs.Answers = { TModalResult::mrYes };
            Button(window, "MentesGomb")->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(WrittenParameterNumbers(), c.Written);
            EXPECT_EQ(sim.Maker.Params[5].Value, 25);
            EXPECT_EQ(sim.Maker.Params[4].Value, c.Load == TLoad::Corrected ? 44 : 104);
            EXPECT_EQ(sim.Maker.Params[6].Value, c.Load == TLoad::None ? 106 : 46);
            EXPECT_EQ(sim.Maker.Params[3].Value, 103);
        });
    }
}

// In Advanced mode Send writes every ticked row, one set back to the value the device holds included; in
// Basic mode only the edits waiting go. A ticked row the device holds is no edit: neither a read nor closing
// asks about it, and in Basic mode it leaves Send disabled.
TEST_F(VtlPrgWindowTest, AdvancedSendWritesEveryTickedRow)
{
    hartsim::SimDevice& sim = AddMakerDevice(17);
    Detect(17, 17);
    ASSERT_NE(Device(), nullptr);
    const struct {
        const char* Name;
        bool Basic;
        QList<int> Written;
        // The window is closed with only the ticked row the device holds, instead of the Send.
        bool ClosedWithTheTick = false;
    } cases[] = {
        { "advanced", false, { 5, 6 } },
        { "basic", true, { 6 } },
        { "basic, closed with only the tick", true, {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int number = 0; number < hartsim::SimMaker::ParamCount; ++number)
            sim.Maker.Params[static_cast<size_t>(number)].Value = 100 + number;
        RunWindow([&](TTestVtlWindow& window) {
            TParameters_Frame* frame = window.ParametersFrame();
            window.DownloadParametersFromDevice();
            ASSERT_TRUE(WaitIdle());
            TypeValue(window, 5, QStringLiteral("25"));
            frame->List()->setCurrentItem(frame->RowOf(5));
            frame->ResetSelectedParameter(false);
            ASSERT_FLOAT_EQ(Items()->GetItemByPID(5)->GetValue(), 105);
            ASSERT_EQ(frame->RowOf(5)->checkState(TParameters_Frame::ColCaption), Qt::Checked);
            // Nothing waits: Basic mode offers no Send, and closing asks nothing and writes nothing.
            window.SetBasicAdvancedMode(true);
            EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
            if (c.ClosedWithTheTick) {
                Server.ClearTranscript();
                Dialogs.Shown.clear();
                window.close();
                EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.value(0).toStdString();
                EXPECT_FALSE(window.isVisible());
                ASSERT_TRUE(WaitIdle());
                EXPECT_TRUE(WrittenParameterNumbers().isEmpty());
                EXPECT_EQ(sim.Maker.Params[5].Value, 105);
                return;
            }
            window.SetBasicAdvancedMode(false);

            // The row holds the device's value: reading it asks nothing.
            Server.ClearTranscript();
            Dialogs.Shown.clear();
            window.DownloadParametersFromDevice();
            ASSERT_TRUE(WaitIdle());
            EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.value(0).toStdString();
            EXPECT_GT(CommandCount(131), 0);

            TypeValue(window, 5, QStringLiteral("25"));
            frame->List()->setCurrentItem(frame->RowOf(5));
            frame->ResetSelectedParameter(false);
            TypeValue(window, 6, QStringLiteral("26"));
            window.SetBasicAdvancedMode(c.Basic);
            Server.ClearTranscript();
            Dialogs.Answers = { TModalResult::mrYes };
            Button(window, "MentesGomb")->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(WrittenParameterNumbers(), c.Written);
            EXPECT_EQ(sim.Maker.Params[5].Value, 105);
            EXPECT_EQ(sim.Maker.Params[6].Value, 26);

            // Nothing waits now: closing asks nothing.
            Dialogs.Shown.clear();
            window.close();
            EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.value(0).toStdString();
        });
    }
}

TEST_F(VtlPrgWindowTest, ACorruptSettingsFileIsToldAndChangesNoValue)
{
    AddMakerDevice(14);
    Detect(14, 14);
    ASSERT_NE(Device(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.par"));
    const QString cut = dir.filePath(QStringLiteral("cut.par"));
    RunWindow([&](TTestVtlWindow& window) {
        auto* save = window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"));
        auto* load = window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"));
        // As read from the device: the save writes the device's values.
        Items()->GetItemByPID(5)->SetValue(21);
        Items()->GetItemByPID(5)->ValueChangeOK();
        Dialogs.FileAnswers = { file };
        save->trigger();
        QFile whole(file);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile half(cut);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(bytes.left(bytes.size() / 2));
        half.close();

        Items()->GetItemByPID(5)->SetValue(3);
        Dialogs.Shown.clear();
        Dialogs.FileAnswers = { cut };
        load->trigger();
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("The parameters failed to load!")));
        EXPECT_FLOAT_EQ(Items()->GetItemByPID(5)->GetValue(), 3);
        EXPECT_FALSE(window.GetLastDevSettingsLoadFromFileIsOk());
    });
}

TEST_F(VtlPrgWindowTest, BasicModeIdentityFrameEditsAreSentWithTheSettings)
{
    hartsim::SimDevice& sim = AddMakerDevice(13);
    Detect(13, 13);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        window.SetProfileModeOn(true);
        window.SetBasicAdvancedMode(true);
        ShowPage(window, "Device Identification");
        auto* tag = window.IdentityFrame()->findChild<QLineEdit*>(QStringLiteral("TagEdit"));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->text(), QStringLiteral("LT13"));
        SaveWindowShot(&window, QStringLiteral("HARTVtlGenericPrgWForm_Basic"));
        tag->clear();
        QTest::keyClicks(tag, QStringLiteral("TANK9"));
        ASSERT_TRUE(Button(window, "MentesGomb")->isEnabled());
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        Button(window, "MentesGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(18), 1);
        EXPECT_EQ(sim.Identity.Tag, QStringLiteral("TANK9"));
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
    });
}

// The identity frame's short address typed and left with Tab, as a user does, under a decimal point and a
// decimal comma: an emptied or unreadable text proposes no address and shows the device's again; a number
// typed is proposed.
TEST_F(VtlPrgWindowTest, AnIdentityAddressWithoutANumberProposesNothing)
{
    AddMakerDevice(13);
    Detect(13, 13);
    ASSERT_NE(Device(), nullptr);
    const struct {
        const char* Keys;
        int Shown; // and proposed to the identity page
        bool SendOffered;
    } cases[] = {
        { "", 13, false }, { "e", 13, false }, { "-", 13, false },
        { "1e3", 13, true }, // "e" is no key of a whole number: 1, then 13 was typed
        { "2,4", 24, true }, // nor ","
    };
    for (const bool german : { false, true }) {
        SCOPED_TRACE(german ? "de_DE" : "C");
        const TFormatScope format(german ? u',' : u'.', german ? u'.' : u',');
        RunWindow([&](TTestVtlWindow& window) {
            window.SetProfileModeOn(true);
            window.SetBasicAdvancedMode(true);
            ShowPage(window, "Device Identification");
            auto* field = window.IdentityFrame()->findChild<TMySpinEdit*>(QStringLiteral("PollingAddress"));
            auto* page = window.findChild<QSpinBox*>(QStringLiteral("PollingAddressSpinEdit"));
            ASSERT_NE(field, nullptr);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(field->text(), QStringLiteral("13"));
            window.activateWindow();
            for (const auto& c : cases) {
                SCOPED_TRACE(c.Keys);
                field->setFocus();
                ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
                field->selectAll();
                if (*c.Keys == 0)
                    QTest::keyClick(field, Qt::Key_Backspace);
                else
                    QTest::keyClicks(field, QString::fromLatin1(c.Keys));
                QTest::keyClick(field, Qt::Key_Tab);
                EXPECT_FALSE(field->hasFocus());
                EXPECT_EQ(field->text(), QString::number(c.Shown));
                EXPECT_EQ(page->value(), c.Shown);
                EXPECT_EQ(Button(window, "MentesGomb")->isEnabled(), c.SendOffered);
            }
        });
    }
}

// A setting the user changed goes with Send only when every value of its request is known: a tag typed while
// descriptor and date were never read stays unsent (and marked), a typed message goes.
TEST_F(VtlPrgWindowTest, SendHoldsBackATagWhoseDescriptorAndDateWereNeverRead)
{
    hartsim::SimDevice& sim = AddMakerDevice(15);
    for (int command : { 12, 13 })
        sim.AddFault(Refused(command));
    Detect(15, 15);
    ASSERT_NE(Device(), nullptr);
    const QString descriptor = sim.Identity.Descriptor;
    RunWindow([&](TTestVtlWindow& window) {
        window.SetProfileModeOn(true);
        window.SetBasicAdvancedMode(true);
        ShowPage(window, "Device Identification");
        QTest::keyClicks(
            window.IdentityFrame()->findChild<QLineEdit*>(QStringLiteral("TagEdit")), QStringLiteral("TANK9"));
        QTest::keyClicks(
            window.IdentityFrame()->findChild<QLineEdit*>(QStringLiteral("MessageEdit")), QStringLiteral("TYPED"));
        ASSERT_TRUE(Button(window, "MentesGomb")->isEnabled());
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        Button(window, "MentesGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(18), 0);
        EXPECT_EQ(CommandCount(17), 1);
        EXPECT_EQ(sim.Identity.Message, QStringLiteral("TYPED"));
        EXPECT_EQ(sim.Identity.Descriptor, descriptor);
        ASSERT_FALSE(Dialogs.Shown.filter(QStringLiteral("Not sent: tag, descriptor and date")).isEmpty())
            << Dialogs.Shown.join(u'|').toStdString();
        // The tag is still the user's unsent change.
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());
    });
}

// The Basic identity frame's Refresh buttons read through the identity page: once each, the message's too
// (whose button shares its name with the page's).
TEST_F(VtlPrgWindowTest, IdentityFrameRefreshReadsOnce)
{
    AddMakerDevice(17);
    Detect(17, 17);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        Server.ClearTranscript();
        for (const char* name : { "ReadTagAndDescriptorGomb", "ReadMessageGomb" }) {
            Button(*window.IdentityFrame(), name)->click();
            ASSERT_TRUE(WaitIdle()) << name;
        }
        EXPECT_EQ(CommandCount(13), 1);
        EXPECT_EQ(CommandCount(12), 1);
    });
}

// A ticked parameter the device never gave keeps the device's value: Send leaves it out.
TEST_F(VtlPrgWindowTest, ATickedParameterNeverReadIsNotSent)
{
    hartsim::SimDevice& sim = AddMakerDevice(16);
    Detect(16, 16);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        TickRow(window, 3);
        Server.ClearTranscript();
        Button(*window.ParametersFrame(), "SendGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(132), 0);
        EXPECT_EQ(sim.Maker.Params[3].Value, 103);

        TickRow(window, 3);
        Button(*window.ParametersFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        sim.Maker.Params[3].Value = 1;
        TickRow(window, 3);
        Server.ClearTranscript();
        Button(*window.ParametersFrame(), "SendGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(132), 1);
        EXPECT_EQ(sim.Maker.Params[3].Value, 103);
    });
}

// The device carries the distances it holds into the unit a write of the unit parameter (the engine's key
// parameter) names: the send's end reads the parameters back, so the list shows the device's numbers at
// once, and passes over an edit the send did not carry. A send without the unit reads nothing back.
TEST_F(VtlPrgWindowTest, ASendOfTheUnitReadsTheParametersBackButNotAnEditWaiting)
{
    hartsim::SimDevice& sim = AddMakerDevice(17);
    Detect(17, 17);
    ASSERT_NE(Device(), nullptr);
    const auto unitIsKey = [](TTestVtlWindow& Window) { Window.VtlEngine()->SetP00NumberID(0); };
    RunWindow(
        [&](TTestVtlWindow& window) {
            TParameters_Frame* frame = window.ParametersFrame();
            TickRow(window, 4);
            TickRow(window, 11);
            Button(*frame, "GetGomb")->click();
            ASSERT_TRUE(WaitIdle());
            ASSERT_FLOAT_EQ(Items()->GetItemByPID(4)->GetValue(), 104.0f);
            for (const int number : { 4, 11 })
                frame->RowOf(number)->setCheckState(TParameters_Frame::ColCaption, Qt::Unchecked);

            // "ft" to "inch" in the imperial system.
            frame->List()->setCurrentItem(frame->RowOf(0));
            QTimer::singleShot(0, [] {
                auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
                ASSERT_NE(editor, nullptr);
                editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->setText(QStringLiteral("110"));
                editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
            });
            frame->EditSelectedParameter();
            ASSERT_TRUE(Items()->GetItemByPID(0)->GetChecked());
            Server.ClearTranscript();
            Button(*frame, "SendGomb")->click();
            // An edit that reaches the list while the send runs goes with no send of this one.
            TParameterItem* waiting = Items()->GetItemByPID(11);
            ASSERT_TRUE(Items()->SetPValueATDigit(11, 0, 55));
            waiting->SetChecked(true);
            ASSERT_TRUE(WaitIdle());

            EXPECT_EQ(CommandCount(132), 1);
            EXPECT_EQ(sim.Maker.Params[0].Value, 110);
            const double device = sim.Maker.Params[4].Value;
            ASSERT_NEAR(device, 104 * 12, 1e-3);
            EXPECT_GT(CommandCount(131), 1);
            EXPECT_NEAR(Items()->GetItemByPID(4)->GetValue(), device, 1e-3);
            const TFormatSettings& format = DefaultFormatSettings();
            EXPECT_EQ(frame->RowOf(4)->text(TParameters_Frame::ColValue),
                QStringLiteral("1") + format.ThousandSeparator + "248" + format.DecimalSeparator + "000");
            EXPECT_FALSE(Items()->GetItemByPID(0)->GetChecked());
            const QList<QByteArray> reads = RequestDataOf(Server.Requests(), 131);
            EXPECT_FALSE(std::any_of(reads.begin(), reads.end(),
                [](const QByteArray& Data) { return !Data.isEmpty() && static_cast<uint8_t>(Data[0]) == 11; }));
            EXPECT_FLOAT_EQ(waiting->GetValue(), 55.0f);
            EXPECT_TRUE(waiting->GetChecked());

            // The device keeps its unit: a send of another parameter reads nothing back.
            waiting->SetChecked(false);
            frame->RowOf(0)->setCheckState(TParameters_Frame::ColCaption, Qt::Unchecked);
            TickRow(window, 4);
            Server.ClearTranscript();
            Button(*frame, "SendGomb")->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(CommandCount(132), 1);
            EXPECT_EQ(CommandCount(131), 0);
        },
        unitIsKey);
}

} // namespace

// Scripted answers that let the test act when a question comes, before it is answered.
class TAskingDialogs : public TScriptedDialogs {
public:
    std::function<void()> OnAsk;
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) override
    {
        if (OnAsk)
            OnAsk();
        return TScriptedDialogs::MessageDlg(Msg, DlgType, Buttons);
    }
};

// Cancel of the read at showing: when the device answers or refuses the request that is out, the window asks
// once and the answer decides (Yes ends the read there, No lets it read on to its end); when the device
// garbles its answer or falls silent, or nothing comes back within the cancel's time-out, the read ends by
// the cancel at once, unasked. The device's trouble lasts until the question comes.
TEST_F(VtlPrgWindowTest, CancellingTheShowReadAsksWhenTheDeviceAnswersAndEndsAtOnceOtherwise)
{
    using K = hartsim::SimFault::Kind;
    struct Case {
        const char* Name;
        std::optional<K> Trouble; // on every parameter read until the question
        int LineWaitMs; // the transport's wait for an answer
        int ReadsBeforeCancel; // parameter requests seen before Cancel (0: as soon as the dialog shows)
        bool Asked; // the window is asked
    };
    const Case cases[] = {
        { "answers, Cancel at once", std::nullopt, 60, 0, true },
        { "answers, Cancel after replies", std::nullopt, 60, 3, true },
        { "refuses", K::ResponseCode, 60, 1, true },
        { "garbles its answer", K::BadChecksum, 60, 1, false },
        { "falls silent", K::Silence, 60, 1, false },
        { "nothing back within the cancel time-out", K::Silence, 20000, 1, false },
    };
    hartsim::SimDevice& sim = AddMakerDevice(6);
    Detect(6, 6);
    ASSERT_NE(Device(), nullptr);
    TAskingDialogs dialogs;
    SetUserDialogs(&dialogs);
    const auto readGroupItems = [&] {
        QList<TParameterItem*> items;
        for (int i = 0; i < Items()->Count(); ++i)
            if (TParameterItem* item = Items()->GetItem(i); item->GetUsed()
                && (item->GetParamGroup() == TParamItemBesorolasType::pt_Normal
                    || item->GetParamGroup() == TParamItemBesorolasType::pt_Info))
                items << item;
        return items;
    };
    ASSERT_GT(readGroupItems().size(), 5);
    for (const Case& c : cases)
        for (const TModalResult answer : { TModalResult::mrYes, TModalResult::mrNo }) {
            if (!c.Asked && answer == TModalResult::mrNo)
                continue;
            SCOPED_TRACE(testing::Message() << c.Name << (answer == TModalResult::mrYes ? ", Yes" : ", No"));
            for (TParameterItem* item : readGroupItems())
                item->SetValueKnown(false);
            sim.ClearFaults();
            if (c.Trouble) {
                hartsim::SimFault fault;
                fault.FaultKind = *c.Trouble;
                fault.Count = 1000;
                fault.Command = 131;
                fault.Value = 64; // not implemented
                sim.AddFault(fault);
            }
            Engine.SetWaitTimeout(c.LineWaitMs);
            Server.ClearTranscript();
            dialogs.Shown.clear();
            dialogs.Answers = { answer };
            qsizetype askedAt = -1;
            dialogs.OnAsk = [&] {
                askedAt = Server.Transcript().size();
                sim.ClearFaults();
            };
            RunWindow(
                [&](TTestVtlWindow& window) {
                    TDeviceHozzaferesForm* wait = window.WaitDialog();
                    auto* cancel = wait->findChild<QPushButton*>(QStringLiteral("CancelGomb"));
                    ASSERT_TRUE(WaitUntil([&] { return wait->isVisible(); }, 5000));
                    ASSERT_TRUE(WaitUntil([&] { return CommandCount(131) >= c.ReadsBeforeCancel; }, 5000));
                    ASSERT_TRUE(cancel->isVisible());
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    ASSERT_TRUE(WaitUntil([&] { return !wait->isVisible(); }, 20000));
                    ASSERT_TRUE(WaitIdle());
                    EXPECT_EQ(dialogs.Shown.join(u'|').toStdString(),
                        c.Asked ? "Are you sure abort the current process?" : "");
                    const QList<TParameterItem*> items = readGroupItems();
                    const bool allRead
                        = std::all_of(items.begin(), items.end(), [](TParameterItem* i) { return i->GetValueKnown(); });
                    if (!c.Asked) {
                        EXPECT_FALSE(allRead);
                    } else if (answer == TModalResult::mrYes) {
                        EXPECT_FALSE(allRead);
                        // The read ended at the question: nothing more went to the device.
                        EXPECT_EQ(Server.Transcript().size(), askedAt);
                    } else {
                        EXPECT_TRUE(allRead);
                    }
                    EXPECT_TRUE(window.isEnabled());
                    EXPECT_FALSE(window.IsShowTimeReadRunning());
                    EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
                    WaitUntil([&] { return !window.TransferEnds.isEmpty(); }, 2000);
                    const QList<std::pair<int, int>> ends { { 1, 3 } };
                    EXPECT_EQ(window.TransferEnds, ends);
                },
                [](TTestVtlWindow& window) {
                    window.SetDownloadSettingATFormShow(
                        { TDwnlSetATFormShow::t_dwnl_status, TDwnlSetATFormShow::t_dwnl_pr_settings });
                },
                false);
        }
    SetUserDialogs(&Dialogs);
}

// An edit ticks its own row, so a Get of another ticked row would re-read it: the window asks first. No
// reads the other rows and leaves the edit as typed and sendable; Yes discards it and reads the device's.
TEST_F(VtlPrgWindowTest, TheParameterPagesGetAsksBeforeItReReadsAnEdit)
{
    hartsim::SimDevice& sim = AddMakerDevice(4);
    Detect(4, 4);
    RunWindow([&](TTestVtlWindow& window) {
        TParameters_Frame* frame = window.ParametersFrame();
        frame->List()->setCurrentItem(frame->RowOf(11));
        QTimer::singleShot(0, [] {
            auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->setText(QStringLiteral("55"));
            editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        frame->EditSelectedParameter();
        TParameterItem* edited = Items()->GetItemByPID(11);
        ASSERT_TRUE(edited->GetChecked());
        ASSERT_EQ(frame->RowOf(11)->checkState(TParameters_Frame::ColCaption), Qt::Checked);
        sim.Maker.Params[3].Value = 42.5;
        sim.Maker.Params[11].Value = 77;
        TickRow(window, 3);

        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        Button(*frame, "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
        EXPECT_EQ(CommandCount(131), 1);
        EXPECT_FLOAT_EQ(Items()->GetItemByPID(3)->GetValue(), 42.5f);
        EXPECT_FLOAT_EQ(edited->GetValue(), 55.0f);
        EXPECT_TRUE(edited->GetChecked());
        EXPECT_EQ(frame->RowOf(11)->text(TParameters_Frame::ColValue).toStdString(), "55.000");
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());

        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        TickRow(window, 11);
        Button(*frame, "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
        EXPECT_FLOAT_EQ(edited->GetValue(), 77.0f);
        EXPECT_FALSE(edited->GetChecked());
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
    });
}

// A reply about one identity group leaves the typed, unsent fields of the others as typed: the tag's Write
// does not put back the long tag typed beside it, the long tag's Write not the descriptor, and a read or
// write of the final assembly number not the polling address.
TEST_F(VtlPrgWindowTest, AnIdentityReadOrWriteLeavesTheOtherGroupsEditsAlone)
{
    hartsim::SimDevice& sim = AddSimDevice(151, 7, 18);
    Detect(18, 18);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        auto* page = window.findChild<QWidget*>(QStringLiteral("AdvancedModeDeviceIdentificationTabSheet"));
        ASSERT_NE(page, nullptr);
        const auto edit = [&](const char* Name) { return page->findChild<QLineEdit*>(QString::fromLatin1(Name)); };
        const auto click = [&](const char* Name) {
            QPushButton* button = Button(*page, Name);
            ASSERT_TRUE(button && button->isEnabled()) << Name;
            button->click();
            ASSERT_TRUE(WaitIdle()) << Name;
        };
        const auto typeOver = [](QLineEdit* Edit, const QString& Text) {
            Edit->selectAll();
            QTest::keyClicks(Edit, Text);
        };
        for (const char* read : { "ReadTagGomb", "ReadLongTagGomb", "ReadFinalAssemblyNumberGomb" })
            ASSERT_NO_FATAL_FAILURE(click(read));

        typeOver(edit("LongTagEdit"), QStringLiteral("LONG TYPED"));
        typeOver(edit("TagEdit"), QStringLiteral("TAG7"));
        ASSERT_NO_FATAL_FAILURE(click("WriteTagGomb"));
        EXPECT_EQ(sim.Identity.Tag, QStringLiteral("TAG7"));
        EXPECT_EQ(edit("LongTagEdit")->text(), QStringLiteral("LONG TYPED"));
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());

        typeOver(edit("DescriptorEdit"), QStringLiteral("DESC TYPED"));
        ASSERT_NO_FATAL_FAILURE(click("WriteLongTagGomb"));
        EXPECT_EQ(sim.Identity.LongTag, QByteArrayLiteral("LONG TYPED"));
        EXPECT_EQ(edit("DescriptorEdit")->text(), QStringLiteral("DESC TYPED"));
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());

        auto* address = page->findChild<QSpinBox*>(QStringLiteral("PollingAddressSpinEdit"));
        ASSERT_NE(address, nullptr);
        address->setFocus();
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("5"));
        ASSERT_EQ(address->value(), 5);
        ASSERT_NO_FATAL_FAILURE(click("ReadFinalAssemblyNumberGomb"));
        EXPECT_EQ(address->value(), 5);
        ASSERT_NO_FATAL_FAILURE(click("WriteFinalAssemblyNumberGomb"));
        EXPECT_EQ(address->value(), 5);
        EXPECT_EQ(sim.Identity.PollingAddress, 18);
    });
}

// A group's own Read over its typed, unsent fields asks first, as every read the user starts: No sends
// nothing and keeps the typed text; Yes reads the device's.
TEST_F(VtlPrgWindowTest, AnIdentityGroupsOwnReadAsksBeforeItReplacesTypedFields)
{
    hartsim::SimDevice& sim = AddSimDevice(151, 7, 18);
    Detect(18, 18);
    ASSERT_NE(Device(), nullptr);
    struct TGroupRead {
        const char* Edit;
        const char* Read;
        int Command;
        QString Device;
    };
    const TGroupRead reads[] = {
        { "TagEdit", "ReadTagGomb", 13, sim.Identity.Tag },
        { "LongTagEdit", "ReadLongTagGomb", 20, QString::fromLatin1(sim.Identity.LongTag) },
        { "MessageEdit", "ReadMessageGomb", 12, sim.Identity.Message },
    };
    RunWindow([&](TTestVtlWindow& window) {
        auto* page = window.findChild<QWidget*>(QStringLiteral("AdvancedModeDeviceIdentificationTabSheet"));
        ASSERT_NE(page, nullptr);
        // Nothing typed yet: the reads go without a question.
        Dialogs.Shown.clear();
        for (const TGroupRead& read : reads) {
            Button(*page, read.Read)->click();
            ASSERT_TRUE(WaitIdle());
        }
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        for (const TGroupRead& read : reads) {
            SCOPED_TRACE(read.Read);
            auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(read.Edit));
            QPushButton* button = Button(*page, read.Read);
            ASSERT_TRUE(edit && button && button->isEnabled());
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("TYPED"));

            Server.ClearTranscript();
            Dialogs.Shown.clear();
            Dialogs.Answers = { TModalResult::mrNo };
            button->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
            EXPECT_EQ(CommandCount(read.Command), 0);
            EXPECT_EQ(edit->text(), QStringLiteral("TYPED"));
            EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());

            Dialogs.Shown.clear();
            Dialogs.Answers = { TModalResult::mrYes };
            button->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
            EXPECT_EQ(CommandCount(read.Command), 1);
            EXPECT_EQ(edit->text().trimmed(), read.Device.trimmed());
        }
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
    });
}

// The table's Get empties no row before it reads: an edited table asks first, and No keeps every row as typed
// (and marked); Yes reads the device's rows, after which nothing is left to send.
// A table edit declined at closing ("No" to the settings question) is gone with the window: nothing is
// written, the engine's table is again the one the device gave, and the next window offers nothing to send.
TEST_F(VtlPrgWindowTest, ATableEditDeclinedAtClosingIsGoneFromTheNextWindow)
{
    hartsim::SimDevice& sim = AddMakerDevice(19);
    sim.Maker.VMT = { { 0.5f, 5 }, { 1.5f, 15 } };
    Detect(19, 19);
    ASSERT_NE(Device(), nullptr);
    TVMTHolder* table = Device()->VtlEngine()->VMTTable();
    RunWindow([&](TTestVtlWindow& window) {
        Server.ClearTranscript();
        Button(*window.VMTFrame(), "GetGomb")->click();
        // The read's first request on the line, then its end.
        ASSERT_TRUE(WaitUntil([&] { return CommandCount(133) > 0; }, 20000));
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(table->GetTableSize(), 2);
        table->GetItem(1)->SetOutputValue(20.0f);
        window.VMTFrame()->OnVMTItemChange(window.VMTFrame());
        ASSERT_TRUE(window.GetVMTItemSettingsChanged());
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        window.close();
        EXPECT_FALSE(window.isVisible()) << "No kept the window open";
    });
    EXPECT_EQ(CommandCount(134), 0) << "the declined table was written";
    ASSERT_EQ(table->GetTableSize(), 2);
    EXPECT_FLOAT_EQ(table->GetItem(1)->GetOutputValue(), 15.0f) << "the declined row stayed in the table";
    RunWindow([&](TTestVtlWindow& window) {
        EXPECT_FALSE(window.GetVMTItemSettingsChanged());
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled()) << "Send offers the declined table";
        EXPECT_FLOAT_EQ(table->GetItem(1)->GetOutputValue(), 15.0f);
    });
}

TEST_F(VtlPrgWindowTest, TheTablesGetAsksBeforeItReplacesEditedRows)
{
    hartsim::SimDevice& sim = AddMakerDevice(19);
    sim.Maker.VMT = { { 0.5f, 5 }, { 1.5f, 15 } };
    Detect(19, 19);
    ASSERT_NE(Device(), nullptr);
    RunWindow([&](TTestVtlWindow& window) {
        TVMTHolder* table = Device()->VtlEngine()->VMTTable();
        table->SetTableSize(2);
        for (int i = 0; i < 2; ++i) {
            table->GetItem(i)->SetInputValue(1.0f + i);
            table->GetItem(i)->SetOutputValue(10.0f * (i + 1));
        }
        window.VMTFrame()->OnVMTItemChange(window.VMTFrame());
        ASSERT_TRUE(Button(window, "MentesGomb")->isEnabled());

        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        Button(*window.VMTFrame(), "GetGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
        EXPECT_EQ(CommandCount(133), 0);
        ASSERT_EQ(table->GetTableSize(), 2);
        EXPECT_FLOAT_EQ(table->GetItem(1)->GetOutputValue(), 20.0f);
        EXPECT_TRUE(window.GetVMTItemSettingsChanged());
        EXPECT_TRUE(Button(window, "MentesGomb")->isEnabled());

        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        Button(*window.VMTFrame(), "GetGomb")->click();
        // The read's first request on the line, then its end.
        ASSERT_TRUE(WaitUntil([&] { return CommandCount(133) > 0; }, 20000));
        ASSERT_TRUE(WaitIdle());
        EXPECT_FALSE(window.GetVMTItemSettingsChanged());
        EXPECT_FALSE(Button(window, "MentesGomb")->isEnabled());
        ASSERT_GE(table->GetTableSize(), 2);
        EXPECT_FLOAT_EQ(table->GetItem(1)->GetOutputValue(), 15.0f);
    });
}
