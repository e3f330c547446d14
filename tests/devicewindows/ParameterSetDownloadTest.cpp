// The parameter-set editor on a simulated line: it takes over the network's single-device events while it
// lives and gives them back, and downloads a loaded set into a locked device after asking its password.

#include "LayoutRequests.h"
#include "SimLineFixture.h"
#include "support/WindowShots.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TParameterListActions.h"
#include "devicewindows/TParameterList_Frame.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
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
    const char* FailingStatus;
};

void PrintTo(const TDownloadEnd& End, std::ostream* Out)
{
    *Out << End.Name;
}

const TDownloadEnd DownloadEnds[] = {
    { "Refused", false, "PARAMETER TOO LARGE!" },
    // The device stays silent to the second write; the user presses Cancel while it is out.
    { "CancelledWhileSilent", true, "No answer!" },
};

class DownloadEndingPartWayTest : public ParameterSetDownloadTest,
                                  public ::testing::WithParamInterface<TDownloadEnd> { };

// A download that ends part-way: the device drops the first value too (the network cancels its remote mode
// without keeping, at once or as soon as the device answers again); no row of the editor looks downloaded,
// each stays checked and changed with its reason, and a refusal's message names the failing parameter.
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
    if (end.CancelledByUser) {
        const hartsim::SimCommandHandler write = sim.Handler(132);
        sim.SetHandler(132, [&, write](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
            if (R.Data.isEmpty() || static_cast<uint8_t>(R.Data[0]) != secondP)
                return write(D, R);
            if (auto* cancel = editor.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb")))
                cancel->click();
            hartsim::SimReply silent;
            silent.Silent = true;
            return silent;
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
    if (!end.CancelledByUser) {
        EXPECT_EQ(sim.Maker.Params[static_cast<size_t>(firstP)].Value, heldFirst);
    }
    EXPECT_EQ(first->GetValue(), typedFirst);
    EXPECT_EQ(first->GetStatus(), TParameterTransfer::NotKeptText());
    EXPECT_EQ(second->GetStatus(), QString::fromLatin1(end.FailingStatus));
    for (TParameterItem* item : { first, second }) {
        SCOPED_TRACE(item->GetParameterNumberID());
        EXPECT_TRUE(item->GetValueChanged());
        EXPECT_TRUE(item->GetChecked());
        EXPECT_NE(item->GetStatusIndex(), 9) << "not shown as downloaded";
    }
    if (!end.CancelledByUser) {
        const QString shown = Dialogs.Shown.join(u'|');
        EXPECT_TRUE(shown.contains(QStringLiteral("P%1").arg(secondP, 2, 10, QChar(u'0')))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, DownloadEndingPartWayTest, ::testing::ValuesIn(DownloadEnds),
    [](const ::testing::TestParamInfo<TDownloadEnd>& Info) { return std::string(Info.param.Name); });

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
