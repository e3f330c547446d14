// The parameter-set editor on a simulated line: it takes over the network's single-device events while it
// lives and gives them back, and downloads a loaded set into a locked device after asking its password.

#include "LayoutRequests.h"
#include "SimLineFixture.h"
#include "SimWindowFixture.h"
#include "support/SimFaults.h"
#include "support/WindowShots.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TDeviceParameterEditorViewerForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameterListActions.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/TWidgetUserDialogs.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <ostream>

namespace {

// The Skip-th used, writable single parameter of the normal group after the key parameter.
TParameterItem* DownloadableSingle(TParameterHolder* Holder, int Skip)
{
    TParameterItems* items = Holder->GetParameters();
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        if (item->GetParameterNumberID() > 0 && item->GetUsed() && !item->GetReadOnlyParameter()
            && item->IsVisibleMe(17) && item->IsEditableMe(17)
            && item->GetParamGroup() == TParamItemBesorolasType::pt_Normal
            && item->GetValueType() == TParameterItem::TParamValueType::t_pvalue_single && Skip-- == 0)
            return item;
    }
    return nullptr;
}

} // namespace

class ParameterSetDownloadTest : public SimLineFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SimLineFixture::SetUp());
        SetUserDialogs(&Dialogs);
    }
    void TearDown() override
    {
        SetUserDialogs(nullptr);
        SimLineFixture::TearDown();
    }
    TScriptedDialogs Dialogs;
};

TEST_F(ParameterSetDownloadTest, LockedDeviceGetsTheLoadedValuesAfterThePasswordAndTheHandlersComeBack)
{
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 3);
    sim.Maker.Password = 0x1234;
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(3, 3));
    ASSERT_NE(device, nullptr);
    THART_VtlGeneric* engine = device->VtlEngine();
    engine->PrepareMeasBatch();
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_BatchReading);
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(engine->DeviceIsLocked());

    // The set to load: two values written from the device's own list.
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItem* first = DownloadableSingle(holder, 0);
    TParameterItem* second = DownloadableSingle(holder, 1);
    ASSERT_NE(second, nullptr);
    for (TParameterItem* item : { first, second }) {
        item->SetMaxValueCheck(false);
        item->SetMinValueCheck(false);
    }
    first->SetValue(12.5f);
    second->SetValue(3.25f);
    // As read from the device: the quick save writes the device's values.
    first->ValueChangeOK();
    second->ValueChangeOK();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("set.par"));
    {
        TDeviceParameterEditorForm saver(nullptr, device);
        Dialogs.Answers = { TModalResult::mrOk };
        ASSERT_EQ(saver.SaveToFile(file), 1);
        EXPECT_FALSE(saver.IsConnected());
    }
    first->SetValue(0);
    second->SetValue(0);

    int outerEnds = 0;
    Net->OnOneDeviceCMDEnd = [&](TObject*, bool) { ++outerEnds; };
    {
        TDeviceParameterEditorForm editor(Net.get(), device);
        EXPECT_TRUE(editor.IsConnected());
        EXPECT_EQ(editor.StatusPanelText(0), QStringLiteral("Connected"));
        EXPECT_TRUE(editor.StatusPanelText(1).endsWith(QStringLiteral(" Opened.")));
        editor.show();

        Dialogs.FileAnswers = { file };
        Dialogs.Answers = { TModalResult::mrOk };
        editor.LoadPressed();
        ASSERT_TRUE(editor.GetNewParamHolderLoadedOk());
        ASSERT_EQ(editor.ParameterList()->GetParameterHolder(), holder);
        // Only the two rows go: everything off through the pop-up, then the two ticked.
        editor.ParameterList()->Actions()->Action_DeselectAll->trigger();
        EXPECT_FALSE(editor.findChild<QPushButton*>(QStringLiteral("DownloadGomb"))->isEnabled());
        for (TParameterItem* item : { first, second })
            editor.ParameterList()->RowOf(item->GetParameterNumberID())->setCheckState(0, Qt::Checked);
        EXPECT_EQ(holder->GetParameters()->GetParamCheckedNum(), 2);
        auto* download = editor.findChild<QPushButton*>(QStringLiteral("DownloadGomb"));
        ASSERT_TRUE(download->isEnabled());

        Dialogs.Answers = { TModalResult::mrYes };
        bool asked = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            asked = dialog->objectName() == QLatin1String("TOpenDevicePasswordForm");
            dialog->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("1234"));
            dialog->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        download->click();
        EXPECT_TRUE(asked);
        ASSERT_TRUE(WaitUntil([&] { return first->GetStatusIndex() == 9 && second->GetStatusIndex() == 9; }, 10000));
        ASSERT_TRUE(WaitIdle());
        SaveWindowShot(editor, QStringLiteral("TDeviceParameterEditorForm_Downloaded"));
        EXPECT_GE(CommandCount(132), 2);
        EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[first->GetParameterNumberID()].Value), 12.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[second->GetParameterNumberID()].Value), 3.25f);
        QTreeWidgetItem* row = editor.ParameterList()->RowOf(first->GetParameterNumberID());
        EXPECT_EQ(row->data(TParameterList_Frame::ColStatus, Qt::UserRole).toInt(), 8);
        // The editor's own end handler ran, not the one it replaced.
        EXPECT_EQ(outerEnds, 0);
        EXPECT_FALSE(editor.WaitDialog()->isVisible());
        EXPECT_TRUE(editor.isEnabled());
    }
    ASSERT_TRUE(Net->OnOneDeviceCMDEnd);
    Net->OnOneDeviceCMDEnd(nullptr, false);
    EXPECT_EQ(outerEnds, 1);
}

// How a download ends part-way, the device having taken the first value and not the second.
struct TDownloadEnd {
    const char* Name;
    bool CancelledByUser; // else the device refuses the second write every time
};

void PrintTo(const TDownloadEnd& End, std::ostream* Out)
{
    *Out << End.Name;
}

const TDownloadEnd DownloadEnds[] = {
    { "Refused", false },
    // The device stays silent to the second write; the user presses Cancel while it is out.
    { "CancelledWhileSilent", true },
};

class DownloadEndingPartWayTest : public ParameterSetDownloadTest,
                                  public ::testing::WithParamInterface<TDownloadEnd> { };

// A download that ends part-way: no row of the editor looks downloaded, each stays checked and changed
// with what is known of it. A refusal cancels the device's session at once: the device answers the cancel
// and drops the first value too, and both rows say so (the second with the device's reason); the message,
// shown before the cancel goes out, names the failing parameter and says the session is being cancelled.
// A device silent when the user cancels is owed the cancel: both rows say the device may still hold the
// value until it answers again, and then, the cancel answered first in the next batch, that it did not keep
// it.
TEST_P(DownloadEndingPartWayTest, LeavesNoRowLookingDownloaded)
{
    const TDownloadEnd& end = GetParam();
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 4);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(4, 4));
    ASSERT_NE(device, nullptr);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItem* first = DownloadableSingle(holder, 0);
    TParameterItem* second = DownloadableSingle(holder, 1);
    ASSERT_NE(second, nullptr);
    const int firstP = first->GetParameterNumberID();
    const int secondP = second->GetParameterNumberID();
    const double heldFirst = sim.Maker.Params[static_cast<size_t>(firstP)].Value;
    TDeviceParameterEditorForm editor(Net.get(), device);
    bool silent = false;
    const hartsim::SimCommandHandler write = sim.Handler(132);
    if (end.CancelledByUser) {
        sim.SetHandler(132, [&, write](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
            if (!silent && (R.Data.isEmpty() || static_cast<uint8_t>(R.Data[0]) != secondP))
                return write(D, R);
            if (auto* cancel = editor.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb")))
                cancel->click();
            silent = true;
            hartsim::SimReply none;
            none.Silent = true;
            return none;
        });
    } else {
        hartsim::SimFault refused;
        refused.FaultKind = hartsim::SimFault::ResponseCode;
        refused.Value = 3;
        refused.Count = -1;
        refused.Command = 132;
        refused.DataPrefix = QByteArray(1, static_cast<char>(secondP));
        sim.AddFault(refused);
    }
    holder->GetParameters()->AllCheckedStateClear();
    for (TParameterItem* item : { first, second }) {
        item->SetMaxValueCheck(false);
        item->SetMinValueCheck(false);
        item->SetValue(
            static_cast<float>(sim.Maker.Params[static_cast<size_t>(item->GetParameterNumberID())].Value + 1));
        item->SetChecked(true);
    }
    const float typedFirst = first->GetValue();
    Dialogs.Shown.clear();
    Dialogs.Answers = { TModalResult::mrYes };
    editor.DownloadParametersToDevice();
    ASSERT_TRUE(WaitUntil([&] { return !second->GetStatus().isEmpty(); }, 10000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(std::any_of(sim.RequestLog.begin(), sim.RequestLog.end(), [&](const hartsim::SimRequestLogEntry& R) {
        return R.Command == 132 && R.Answered && R.ResponseCode == 0 && !R.Data.isEmpty()
            && static_cast<uint8_t>(R.Data[0]) == firstP;
    })) << "the device took the first write";
    const auto expectUnsent = [&](const QString& FirstStatus, const QString& SecondStatus) {
        EXPECT_EQ(first->GetValue(), typedFirst);
        EXPECT_EQ(first->GetStatus().toStdString(), FirstStatus.toStdString());
        EXPECT_EQ(second->GetStatus().toStdString(), SecondStatus.toStdString());
        for (TParameterItem* item : { first, second }) {
            SCOPED_TRACE(item->GetParameterNumberID());
            EXPECT_TRUE(item->GetValueChanged());
            EXPECT_TRUE(item->GetChecked());
            EXPECT_NE(item->GetStatusIndex(), 9) << "not shown as downloaded";
        }
    };
    const QString notKept = WriteOutcomeText(TWriteOutcome::NotKept);
    if (!end.CancelledByUser) {
        EXPECT_EQ(sim.Maker.Params[static_cast<size_t>(firstP)].Value, heldFirst);
        expectUnsent(notKept, WriteOutcomeText(TWriteOutcome::NotKept, QStringLiteral("PARAMETER TOO LARGE!")));
        const QString shown = Dialogs.Shown.join(u'|');
        EXPECT_TRUE(shown.contains(QStringLiteral("P%1").arg(secondP, 2, 10, QChar(u'0')))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("is being cancelled"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
        return;
    }
    // The device still holds the first value and may keep it: no cancel has reached it.
    EXPECT_EQ(sim.Maker.ModeRequests.count(2), 0);
    EXPECT_NE(sim.Maker.Params[static_cast<size_t>(firstP)].Value, heldFirst);
    const QString unknown = WriteOutcomeText(TWriteOutcome::Unknown);
    expectUnsent(unknown, unknown);

    // The device answers again: the cancel goes first in the next batch, and the rows follow.
    sim.SetHandler(132, write);
    device->VtlEngine()->PrepareGetDeviceStatusBatch();
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_GetDevSTATUS);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(sim.Maker.ModeRequests.count(2), 1);
    EXPECT_EQ(sim.Maker.Params[static_cast<size_t>(firstP)].Value, heldFirst);
    SCOPED_TRACE("the owed cancel answered");
    expectUnsent(notKept, notKept);
}

INSTANTIATE_TEST_SUITE_P(Ends, DownloadEndingPartWayTest, ::testing::ValuesIn(DownloadEnds),
    [](const ::testing::TestParamInfo<TDownloadEnd>& Info) { return std::string(Info.param.Name); });

// A set loaded from a file is downloaded to a device that has gone silent, and the user cancels. Every row
// handed to the write keeps the file's value, ticked and waiting to be sent, and the device keeps its own.
// Cancelled in the first round of resends, the batch ends at that round's silence. Cancelled in the last,
// the round's silence reports the error first (a box on the screen); the cancel's time-out then ends the
// batch and the box closes with it, unanswered.
TEST_F(ParameterSetDownloadTest, ADownloadToASilentDeviceCancelledKeepsTheFilesValues)
{
    const struct {
        const char* Name;
        int CancelAtRequest;
        bool ErrorShown;
    } cases[] = {
        { "cancelled in the first round", 1, false },
        { "cancelled in the last round", 21, true },
    };
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 4);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(4, 4));
    ASSERT_NE(device, nullptr);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItems* items = holder->GetParameters();
    const QList<TParameterItem*> set { DownloadableSingle(holder, 0), DownloadableSingle(holder, 1) };
    ASSERT_NE(set.last(), nullptr);
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetUsed(set.contains(items->GetItem(i)));
    const auto held = [&](const TParameterItem* Item) {
        return static_cast<float>(sim.Maker.Params[static_cast<size_t>(Item->GetParameterNumberID())].Value);
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("set.par"));
    {
        for (TParameterItem* item : set) {
            item->SetMaxValueCheck(false);
            item->SetMinValueCheck(false);
            item->SetValue(held(item) + 1);
            // As read from a device: the quick save writes the values a device gave.
            item->ValueChangeOK();
        }
        TDeviceParameterEditorForm saver(nullptr, device);
        Dialogs.Answers = { TModalResult::mrOk };
        ASSERT_EQ(saver.SaveToFile(file), 1);
    }
    hartsim::SimFault silence;
    silence.FaultKind = hartsim::SimFault::Silence;
    silence.Count = -1;
    sim.AddFault(silence);
    TWidgetUserDialogs screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rows hold the device's values again.
        for (TParameterItem* item : set) {
            item->SetValue(held(item));
            item->ValueChangeOK();
        }
        TDeviceParameterEditorForm editor(Net.get(), device);
        Dialogs.Answers = { TModalResult::mrOk };
        ASSERT_EQ(editor.LoadFromFile(false, file), 1);
        const std::map<int, float> fromFile { { set[0]->GetParameterNumberID(), held(set[0]) + 1 },
            { set[1]->GetParameterNumberID(), held(set[1]) + 1 } };
        int requests = 0;
        Server.ClearTranscript();
        Server.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
            if (Entry.EntryKind == hartsim::SimTranscriptEntry::Request && ++requests == c.CancelAtRequest)
                editor.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->click();
        };
        // A box that comes up is watched while the line goes on; one still open after its batch is answered.
        QString boxText;
        bool boxClosedItself = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !boxText.isEmpty())
                return;
            boxText = box->text();
            const QPointer<QMessageBox> open(box);
            boxClosedItself = WaitUntil([&] { return !open || !open->isVisible(); }, 20000);
            if (open && open->isVisible())
                open->done(QMessageBox::Ok);
        });
        watch.start(5);
        SetUserDialogs(&screen);
        editor.DownloadParametersToDevice();
        const bool idle
            = WaitUntil([&] { return editor.isEnabled() && !editor.WaitDialog()->isVisible(); }, 30000) && WaitIdle();
        SetUserDialogs(&Dialogs);
        watch.stop();
        Server.OnTranscript = nullptr;
        ASSERT_TRUE(idle);
        EXPECT_EQ(requests, c.CancelAtRequest + 3) << "the round the cancel was pressed in ends whole";
        EXPECT_EQ(CommandCount(132), 0);
        EXPECT_EQ(!boxText.isEmpty(), c.ErrorShown) << boxText.toStdString();
        if (c.ErrorShown) {
            EXPECT_TRUE(boxText.startsWith(QStringLiteral("Error: No answer!"))) << boxText.toStdString();
            EXPECT_TRUE(boxClosedItself) << "the box closes with the batch";
        }
        for (TParameterItem* item : set) {
            SCOPED_TRACE(item->GetParameterNumberID());
            EXPECT_FLOAT_EQ(item->GetValue(), fromFile.at(item->GetParameterNumberID()));
            EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*item));
            EXPECT_TRUE(item->GetChecked());
            EXPECT_FLOAT_EQ(held(item), fromFile.at(item->GetParameterNumberID()) - 1);
        }
    }
}

TEST_F(ParameterSetDownloadTest, QuickLoadWithDownloadHandsTheBatchBackToTheCallersHandlers)
{
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 4);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(4, 4));
    ASSERT_NE(device, nullptr);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItems* items = holder->GetParameters();
    TParameterItem* item = DownloadableSingle(holder, 0);
    ASSERT_NE(item, nullptr);
    item->SetMaxValueCheck(false);
    item->SetMinValueCheck(false);
    item->SetValue(8.5f);
    // As read from the device: the quick save writes the device's values.
    item->ValueChangeOK();
    // A set of this one parameter.
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetUsed(items->GetItem(i) == item);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("one.par"));
    {
        TDeviceParameterEditorForm saver(nullptr, device);
        Dialogs.Answers = { TModalResult::mrOk };
        ASSERT_EQ(saver.SaveToFile(file), 1);
    }
    item->SetValue(0);

    int outerEnds = 0;
    Net->OnOneDeviceCMDEnd = [&](TObject*, bool) { ++outerEnds; };
    TDeviceParameterEditorForm editor(Net.get(), device);
    ASSERT_TRUE(editor.IsConnected());
    Dialogs.Shown.clear();
    Dialogs.Answers = { TModalResult::mrYes };
    EXPECT_EQ(editor.LoadFromFile(true, file), 1);
    // The download question names the passed check; the editor let go of the network before the batch.
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(
        Dialogs.Shown.first().startsWith(QStringLiteral("The checking parameters are completed succesfully!\r\n")));
    EXPECT_FALSE(editor.IsConnected());
    ASSERT_TRUE(WaitUntil([&] { return outerEnds == 1; }, 10000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[item->GetParameterNumberID()].Value), 8.5f);
}

// The link state and the port change their panels without laying the status bar out again.
TEST_F(ParameterSetDownloadTest, StatusPanelsChangeWithoutLayingOutTheStatusBar)
{
    AddSimDevice(151, 5, 3);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(3, 3));
    ASSERT_NE(device, nullptr);
    TDeviceParameterEditorForm editor(Net.get(), device);
    editor.show();
    auto* bar = editor.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    ASSERT_NE(bar, nullptr);
    TLayoutRequestCount requests(bar);
    editor.SetDevice(nullptr);
    EXPECT_EQ(editor.StatusPanelText(0), QStringLiteral("Not Connected"));
    editor.SetDevice(device);
    EXPECT_EQ(editor.StatusPanelText(0), QStringLiteral("Connected"));
    EXPECT_TRUE(editor.StatusPanelText(1).endsWith(QStringLiteral(" Opened.")));
    EXPECT_EQ(requests.Settle(), 0);
}

// A download reads the key parameter first, to decide whether to write it, and the batch then takes the
// key parameter's mark away. When the device refuses that write, the row stays as typed, checked and
// changed: neither the read's answer nor the lost mark leaves it looking downloaded.
TEST_F(ParameterSetDownloadTest, ARefusedKeyParameterStaysUnsentAfterItsRead)
{
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 4);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(4, 4));
    ASSERT_NE(device, nullptr);
    THART_VtlGeneric* engine = device->VtlEngine();
    engine->SetP00NumberID(0);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItem* key = holder->GetParameters()->GetItemByPID(0);
    TParameterItem* other = DownloadableSingle(holder, 0);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(other, nullptr);
    hartsim::SimFault refused;
    refused.FaultKind = hartsim::SimFault::ResponseCode;
    refused.Value = 3;
    refused.Count = -1;
    refused.Command = 132;
    refused.DataPrefix = QByteArray(1, '\0');
    sim.AddFault(refused);

    TDeviceParameterEditorForm editor(Net.get(), device);
    holder->GetParameters()->AllCheckedStateClear();
    for (TParameterItem* item : { key, other }) {
        item->SetMaxValueCheck(false);
        item->SetMinValueCheck(false);
        item->SetValue(
            static_cast<float>(sim.Maker.Params[static_cast<size_t>(item->GetParameterNumberID())].Value + 1));
        item->SetChecked(true);
    }
    const float typedKey = key->GetValue();
    editor.DownloadParametersToDevice();
    ASSERT_TRUE(WaitUntil([&] { return !key->GetStatus().isEmpty(); }, 10000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(static_cast<float>(sim.Maker.Params[0].Value), typedKey);
    EXPECT_EQ(key->GetValue(), typedKey);
    EXPECT_TRUE(key->GetValueChanged());
    EXPECT_TRUE(key->GetChecked());
    EXPECT_NE(key->GetStatusIndex(), 9) << "not shown as downloaded";
}

// A row whose read the device refused holds no value of the device's and none the user gave: ticked in the
// editor and downloaded, it sends nothing, and it still says why it holds none. The device keeps its value.
TEST_F(ParameterSetDownloadTest, ARefusedRowTickedAndDownloadedSendsNothing)
{
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 4);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(4, 4));
    ASSERT_NE(device, nullptr);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItem* refusedRow = DownloadableSingle(holder, 0);
    ASSERT_NE(refusedRow, nullptr);
    const int number = refusedRow->GetParameterNumberID();
    const double held = sim.Maker.Params[static_cast<size_t>(number)].Value;
    sim.AddFault(RefusedReadOf(number));

    TDeviceParameterEditorForm editor(Net.get(), device);
    editor.show();
    holder->GetParameters()->AllCheckedStateClear();
    refusedRow->SetChecked(true);
    editor.ReadParametersFromDevice();
    ASSERT_TRUE(WaitUntil([&] { return !refusedRow->GetStatus().isEmpty(); }, 10000));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(refusedRow->GetValueNotRead());
    ASSERT_EQ(refusedRow->GetStatus(), QStringLiteral("INVALID SELECTION!"));

    holder->GetParameters()->AllCheckedStateClear();
    refusedRow->SetChecked(true);
    ASSERT_EQ(holder->GetParameters()->GetParamCheckedNum(), 1);
    Server.ClearTranscript();
    editor.DownloadParametersToDevice();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(CommandCount(132), 0) << "sent a value the device did not give and the user did not choose";
    EXPECT_DOUBLE_EQ(sim.Maker.Params[static_cast<size_t>(number)].Value, held);
    EXPECT_TRUE(refusedRow->GetValueNotRead());
    EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*refusedRow));
    EXPECT_NE(refusedRow->GetStatusIndex(), 9) << "shown as downloaded";
    EXPECT_EQ(refusedRow->GetStatus(), QStringLiteral("INVALID SELECTION!")) << "lost why it holds no value";
}

namespace {

// A file holding a user parameter (P04), two calibration parameters (P50; P51, which the device's list in
// this test makes a service parameter the normal user does not see), an information parameter (P60,
// read-only) and one the device lacks (P200), with the identity of the simulated devices (151, TypeID).
QString WriteAccessSet(const QTemporaryDir& Dir, int TypeID)
{
    const QString path = Dir.filePath(QStringLiteral("access.par"));
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header><Title>t</Title>"
        "<ModuleVersion>2.0.0.0</ModuleVersion><LocalSettings DecimalSeparator=\".\" "
        "ListItemSeparator=\";\" DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" TimeFormat=\"hh:nn:ss\" "
        "TimeSeparator=\":\"/><DeviceDatas><FactoryInfo FactoryID=\"151\" FactoryName=\"\"/>"
        "<TypeInfo TypeID=\"%1\" TypeName=\"\"/></DeviceDatas><Record_Number>5</Record_Number>"
        "<CRC_Checksum/></Header><Parameters_Data><Item ID=\"4\" Type=\"0\" Value=\"7.5\"/>"
        "<Item ID=\"50\" Type=\"0\" Value=\"3.5\"/><Item ID=\"51\" Type=\"0\" Value=\"4.5\"/>"
        "<Item ID=\"60\" Type=\"0\" Value=\"1\"/><Item ID=\"200\" Type=\"0\" Value=\"1\"/>"
        "</Parameters_Data></Parameter_Settings_File>");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    return path;
}

// What the editor shows of that file after its check: every refused parameter has its row, unticked and
// not tickable, its reason in the status column and its tooltip; what the level allows is ticked.
void ExpectRefusedRows(TDeviceParameterEditorForm& Editor, bool ServiceLevel)
{
    TParameterList_Frame* list = Editor.ParameterList();
    ASSERT_EQ(list->GetParameterHolder(), Editor.SaveAndLoader()->GetTemporaryParameterHolder());
    const QString denied = QStringLiteral("Your access level does not allow writing this parameter");
    const struct {
        int Number;
        bool Ticked;
        QString Status;
    } rows[] = {
        { 4, true, QStringLiteral("Ok") },
        { 50, ServiceLevel, ServiceLevel ? QStringLiteral("Ok") : denied },
        { 51, ServiceLevel, ServiceLevel ? QStringLiteral("Ok") : denied },
        { 60, false, QStringLiteral("The parameter is read only") },
        { 200, false, QStringLiteral("This type of device does not have this parameter") },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Number);
        QTreeWidgetItem* row = list->RowOf(r.Number);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->checkState(TParameterList_Frame::ColCaption), r.Ticked ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(row->text(TParameterList_Frame::ColStatus), r.Status);
        EXPECT_EQ(row->toolTip(TParameterList_Frame::ColStatus), r.Status);
        const bool refusedForGood = r.Number >= 60 || !r.Ticked;
        EXPECT_EQ(bool(row->flags() & Qt::ItemIsUserCheckable), !refusedForGood);
        if (refusedForGood) {
            // A tick given anyway (the pop-up's "Select all" goes through the tree) is taken back.
            row->setCheckState(TParameterList_Frame::ColCaption, Qt::Checked);
            EXPECT_EQ(row->checkState(TParameterList_Frame::ColCaption), Qt::Unchecked);
        }
    }
}

// A model type of the maker's; without its package linked the viewer makes it a generic family device.
constexpr uint16_t AccessSetTypeID = 12;

class ParameterSetAccessTest : public SimWindowFixture {
protected:
    // The device on the line, with P51 made a service parameter (security byte 110).
    TDev_HartVtlGeneric* LineDevice(uint8_t Address)
    {
        Sim = &AddSimDevice(151, 5, Address);
        Sim->Identity.DeviceType = AccessSetTypeID;
        auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(Address, Address));
        if (device)
            device->DeviceParameterHolder()->GetParameters()->GetItemByPID(51)->SetSecurityLevel(110);
        return device;
    }
    hartsim::SimDevice* Sim = nullptr;
};

} // namespace

// The three ways a file reaches the editor, at the level of whoever opened it: the network window's "Load
// Settings from file..." (the device's level, the normal user's), the programming window's "Load" (the
// window's level, here the service level), a file opened from the shell (the viewer, the normal user's).
// What the level does not allow is refused and shown with its reason; the network window's download after
// "Apply" writes only what was allowed.
TEST_F(ParameterSetAccessTest, AFileWritesNothingTheUsersLevelDoesNotAllowAndShowsWhatItRefused)
{
    // The network window's load, then "Apply" and "Download".
    TDev_HartVtlGeneric* device = LineDevice(3);
    ASSERT_NE(device, nullptr);
    QTemporaryDir dir;
    const QString file = WriteAccessSet(dir, AccessSetTypeID);
    int shown = 0;
    {
        TDeviceParameterEditorForm editor(Net.get(), device);
        // The device-type question, the check's warning, the download question.
        Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrOk, TModalResult::mrYes };
        QTimer::singleShot(0, &editor, [&] {
            ++shown;
            ExpectRefusedRows(editor, false);
            SaveWindowShot(editor, QStringLiteral("TDeviceParameterEditorForm_Refused"));
            editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
            editor.findChild<QPushButton*>(QStringLiteral("DownloadGomb"))->click();
            EXPECT_TRUE(WaitIdle());
            if (editor.isVisible())
                editor.reject();
        });
        Dialogs.FileAnswers = { file };
        editor.LoadFromFile(true, QString());
    }
    EXPECT_EQ(Sim->Maker.Params[4].Value, 7.5);
    EXPECT_EQ(Sim->Maker.Params[50].Value, 50.0);
    EXPECT_EQ(Sim->Maker.Params[51].Value, 51.0);

    // The programming window's load at the service level takes the calibration and service parameters.
    RunPrgWindow<THARTVtlGenericPrgWForm>(device, [&](THARTVtlGenericPrgWForm& window) {
        window.SetUserSecurityLevel(127);
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<TDeviceParameterEditorForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            ++shown;
            ExpectRefusedRows(*editor, true);
            editor->reject();
        });
        Dialogs.FileAnswers = { file };
        Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrOk };
        window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"))->trigger();
    });

    // The viewer, on a file opened from the shell: the model from the file, the normal user's level.
    TDeviceParameterEditorViewerForm viewer(nullptr);
    QTimer::singleShot(0, &viewer, [&] {
        ++shown;
        ExpectRefusedRows(viewer, false);
        viewer.reject();
    });
    Dialogs.Answers = { TModalResult::mrOk };
    viewer.LoadFromFile(false, file);
    // Each load showed its editor for correction.
    EXPECT_EQ(shown, 3);
}

// The editor's target switched between the load and its "Apply" (to another device of the network): the set
// goes to, and only to, the device the user applies it to and confirms the download for. The first device is
// sent nothing; a value waiting unsent in either device's holder (typed in a programming window and left, or
// left by a failed session with its outcome), each device's own, is not written with the set, and keeps its
// value, tick, changed mark and outcome text. The editor shows ticked what Download sends: the set's rows,
// not the rows that wait beside it, and its "Save to file..." writes that set.
TEST_F(ParameterSetDownloadTest, ATargetSwitchedBeforeApplyGetsTheSetAndOnlyThat)
{
    hartsim::SimDevice& simFirst = AddSimDevice(151, 5, 3);
    hartsim::SimDevice& simSecond = AddSimDevice(151, 5, 4);
    Detect(3, 4, 2);
    ASSERT_EQ(Net->DeviceCount(), 2);
    auto* first = dynamic_cast<TDev_HartVtlGeneric*>(Net->GetDevice_(0));
    auto* second = dynamic_cast<TDev_HartVtlGeneric*>(Net->GetDevice_(1));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->VtlEngine()->DeviceIdentData()->GetShortAddress(), 4);
    // Two parameters of the set and one that waits; every device of the test has the same list.
    const int setA = DownloadableSingle(first->DeviceParameterHolder(), 0)->GetParameterNumberID();
    const int setB = DownloadableSingle(first->DeviceParameterHolder(), 1)->GetParameterNumberID();
    const int waitsFirst = DownloadableSingle(first->DeviceParameterHolder(), 2)->GetParameterNumberID();
    const int waitsSecond = DownloadableSingle(first->DeviceParameterHolder(), 3)->GetParameterNumberID();
    const QString outcome = QStringLiteral("Not kept: the device dropped it");
    const struct {
        TDev_HartVtlGeneric* Device;
        int Waits;
    } waiting[] = { { first, waitsFirst }, { second, waitsSecond } };
    for (const auto& [device, waits] : waiting) {
        TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
        for (const int number : { setA, setB, waits }) {
            items->GetItemByPID(number)->SetMaxValueCheck(false);
            items->GetItemByPID(number)->SetMinValueCheck(false);
        }
        items->GetItemByPID(waits)->SetValue(7.25f);
        TParameterTransfer::MarkUnsentEdit(*items->GetItemByPID(waits), outcome);
    }
    // P200, which the devices lack, fails the check: the set waits for correction and its "Apply".
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("set.par"));
    {
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header><Title>t</Title>"
            "<ModuleVersion>2.0.0.0</ModuleVersion><LocalSettings DecimalSeparator=\".\" "
            "ListItemSeparator=\";\" DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" TimeFormat=\"hh:nn:ss\" "
            "TimeSeparator=\":\"/><DeviceDatas><FactoryInfo FactoryID=\"151\" FactoryName=\"\"/>"
            "<TypeInfo TypeID=\"%1\" TypeName=\"\"/></DeviceDatas><Record_Number>3</Record_Number>"
            "<CRC_Checksum/></Header><Parameters_Data><Item ID=\"%2\" Type=\"0\" Value=\"12.5\"/>"
            "<Item ID=\"%3\" Type=\"0\" Value=\"3.25\"/><Item ID=\"200\" Type=\"0\" Value=\"1\"/>"
            "</Parameters_Data></Parameter_Settings_File>")
                                .arg(first->VtlEngine()->DeviceIdentData()->GetTypeID())
                                .arg(setA)
                                .arg(setB);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
    }
    const double heldWaits = simSecond.Maker.Params[static_cast<size_t>(waitsSecond)].Value;

    TDeviceParameterEditorForm editor(Net.get(), first);
    editor.show();
    Dialogs.FileAnswers = { file };
    Dialogs.Answers = { TModalResult::mrOk };
    editor.LoadPressed();
    ASSERT_TRUE(editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->isEnabled());
    editor.SetDevice(second);
    ASSERT_TRUE(editor.IsConnected());
    editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
    auto* download = editor.findChild<QPushButton*>(QStringLiteral("DownloadGomb"));
    ASSERT_TRUE(download->isEnabled());
    TParameterList_Frame* list = editor.ParameterList();
    ASSERT_EQ(list->GetParameterHolder(), second->DeviceParameterHolder());
    for (const int number : { setA, setB }) {
        ASSERT_NE(list->RowOf(number), nullptr) << number;
        EXPECT_EQ(list->RowOf(number)->checkState(TParameterList_Frame::ColCaption), Qt::Checked) << number;
    }
    EXPECT_EQ(list->RowOf(waitsSecond), nullptr) << "a row Download leaves out is shown in the set";
    const QString saved = dir.filePath(QStringLiteral("saved.par"));
    Dialogs.FileAnswers = { saved };
    Dialogs.Answers.clear();
    list->Action_SaveToFile->trigger();
    {
        QFile in(saved);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << Dialogs.Shown.join(u'|').toStdString();
        const QString text = QString::fromUtf8(in.readAll());
        for (const int number : { setA, setB })
            EXPECT_TRUE(text.contains(QStringLiteral("<Item ID=\"%1\"").arg(number))) << number;
        EXPECT_FALSE(text.contains(QStringLiteral("<Item ID=\"%1\"").arg(waitsSecond)));
    }
    EXPECT_TRUE(second->DeviceParameterHolder()->GetParameters()->GetItemByPID(waitsSecond)->GetChecked())
        << "the save took the waiting row's tick";
    simFirst.RequestLog.clear();
    simSecond.RequestLog.clear();
    Dialogs.Answers = { TModalResult::mrYes };
    download->click();
    ASSERT_TRUE(WaitIdle());

    const auto written = [](const hartsim::SimDevice& Sim) {
        QList<int> numbers;
        for (const hartsim::SimRequestLogEntry& request : Sim.RequestLog)
            if (request.Command == 132 && !request.Data.isEmpty())
                numbers << static_cast<uint8_t>(request.Data[0]);
        return numbers;
    };
    EXPECT_EQ(written(simFirst), QList<int>());
    EXPECT_EQ(written(simSecond), (QList<int> { setA, setB }));
    EXPECT_FLOAT_EQ(static_cast<float>(simSecond.Maker.Params[static_cast<size_t>(setA)].Value), 12.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(simSecond.Maker.Params[static_cast<size_t>(setB)].Value), 3.25f);
    EXPECT_EQ(simSecond.Maker.Params[static_cast<size_t>(waitsSecond)].Value, heldWaits);
    for (const auto& [device, waits] : waiting) {
        SCOPED_TRACE(device == first ? "first" : "second");
        const TParameterItem* item = device->DeviceParameterHolder()->GetParameters()->GetItemByPID(waits);
        EXPECT_FLOAT_EQ(item->GetValue(), 7.25f);
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*item)) << "still waits, ticked and changed";
        EXPECT_EQ(item->GetStatus(), outcome);
    }
    // The first device's holder took nothing of the set.
    for (const int number : { setA, setB })
        EXPECT_NE(first->DeviceParameterHolder()->GetParameters()->GetItemByPID(number)->GetValue(), 12.5f);
}

// A read of the maker's parameters gives a unit only to the values the device keeps in one (the distances):
// a code such as the application (P00) or the damping (P20) shows none.
TEST_F(ParameterSetDownloadTest, AReadGivesAUnitOnlyToTheDistances)
{
    AddSimDevice(151, 5, 6);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(6, 6));
    ASSERT_NE(device, nullptr);
    TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
    items->AllCheckedStateClear();
    for (const int number : { 0, 4, 20 })
        items->GetItemByPID(number)->SetChecked(true);
    TDeviceParameterEditorForm editor(Net.get(), device);
    editor.ReadParametersFromDevice();
    ASSERT_TRUE(WaitUntil([&] { return items->GetItemByPID(20)->GetStatusIndex() == 9; }, 10000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(items->GetItemByPID(0)->GetValueUnitDim(), QString());
    EXPECT_EQ(items->GetItemByPID(4)->GetValueUnitDim(), QStringLiteral("m"));
    EXPECT_EQ(items->GetItemByPID(20)->GetValueUnitDim(), QString());
}
