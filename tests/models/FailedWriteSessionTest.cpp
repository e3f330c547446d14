// A write session that fails part-way, on each model's programming window against hartsim's profile of
// the model: the user changes two parameters on their page and sends; the device takes the first write and
// fails the second (a reply too short for its command, a refusal, silence). On the failure the network
// cancels the device's remote mode without keeping, so the device drops the first value too once it answers
// the cancel. No row may look written: both parameters show the typed values, stay changed and ticked with
// a status that says what the device kept of them (nothing once it answered the cancel; maybe the value
// while a silent device is owed it), the message names the failing parameter and says what is known of the
// session when it is shown (a send the user cancels while the second write is out leaves the same rows),
// the cancel goes out once (also while the error box stays open a while), and Send offers both again. A
// Refresh then shows what the device holds.

#include "ProfileDeviceFixture.h"
#include "UserTyping.h"

#include "SimModels.h"
#include "controls/MyPHControlsForDTM.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/rules/FrameBindings.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TK700EchoListMapFrame.h"
#include "echowindows/TK700EchoListMapWForm.h"
#include "echowindows/rules/TEchoInfoParamRowsModel.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "models/common/TVtlServicePrgWForm.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "params/TRealParamItems.h"
#include "params/TVMTHolder.h"
#include "platform/SysUtils.h"
#include "support/K700EchoInfoApply.h"
#include "support/Shots.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

struct TSessionRow {
    const char* Model;
    const char* Profile; // hartsim's model profile
    int First; // written first, taken by the device
    int Failing; // written second, failed
    void (*Prepare)(hartsim::SimDevice&) = nullptr; // the profile's values the user needs otherwise
    // The parameters the user types into when the window sends them as First and Failing (-1: the same).
    int TypedFirst = -1;
    int TypedFailing = -1;
};

// The current generator in automatic mode (P12's tens digit 0): the output assignments can be edited.
void AutomaticCurrentGenerator(hartsim::SimDevice& Device)
{
    double& p12 = Device.Maker.Params[12].Value;
    p12 -= std::fmod(std::floor(p12 / 10), 10) * 10;
}

// Output assignments inside the sensor range with room on both sides, so a typed value passes the upload
// check.
void AssignmentsInsideSensorRange(hartsim::SimDevice& Device)
{
    Device.Maker.Params[1].Value = 900;
    Device.Maker.Params[3].Value = 900;
}

// The K700 under the maker's own manufacturer code, whose remote mode the network cancels after a failure
// (the profile answers under the edition firm's code, whose session the network leaves to the device).
void MakersOwnCode(hartsim::SimDevice& Device)
{
    Device.Identity.ManufacturerID = hartsim::SimMaker::Manufacturer;
    Device.Identity.PrivateLabel = hartsim::SimMaker::Manufacturer;
}

const TSessionRow SessionRows[] = {
    { "K400", "k400", 4, 5 },
    { "GOB900", "gob900", 10, 11, AutomaticCurrentGenerator },
    { "DR600", "dr600", 4, 5 },
    { "DJ600", "dj600", 4, 5 },
    { "FL900", "fl900", 10, 11, AutomaticCurrentGenerator },
    { "K700", "k700", 10, 11, MakersOwnCode },
    // The Outputs page's assignments (P00, P01) go to the device in millibar as P02 and P03.
    { "HZ800", "hz800", 2, 3, AssignmentsInsideSensorRange, 0, 1 },
};

void PrintTo(const TSessionRow& Row, std::ostream* Out)
{
    *Out << Row.Model;
}

// How the device fails the failing parameter's write, every time it is asked (resends included), or the
// user cancels the send while that write is out.
struct TFailure {
    const char* Name;
    std::optional<hartsim::SimFault::Kind> Kind;
    int Value;
    QString FirstStatus; // the rows' once the window has ended the session
    QString Status; // the failing row's
    const char* Claim; // what the message says of the session (none for the user's cancel)
    // The user discards the edits before the silent device answers again (the Refresh that reads what the
    // device holds, whose owed cancel goes first): no discarded edit may come back with the cancel's answer.
    bool DiscardedBeforeTheAnswer = false;
};

QString NotKept(const QString& Reason = {})
{
    return WriteOutcomeText(TWriteOutcome::NotKept, Reason);
}

QString Unknown()
{
    return WriteOutcomeText(TWriteOutcome::Unknown);
}

// Each message is shown before the device has answered the cancel; the device answers it while the box is
// open, except the silent one, which is owed it until it answers again.
const TFailure Failures[] = {
    // Response code 0 and no data: too short for the parameter reply, which says nothing of the write.
    { "a reply too short", hartsim::SimFault::ResponseCode, 0, NotKept(), NotKept(), "is being cancelled" },
    { "refused", hartsim::SimFault::ResponseCode, 3, NotKept(), NotKept(QStringLiteral("PARAMETER TOO LARGE!")),
        "is being cancelled" },
    { "silent", hartsim::SimFault::Silence, 0, Unknown(), Unknown(), "may still hold" },
    { "silent, the edits discarded before it answers again", hartsim::SimFault::Silence, 0, Unknown(), Unknown(),
        "may still hold", true },
    { "cancelled by the user", std::nullopt, 0, NotKept(), NotKept(), nullptr },
};

// A number field of the window bound to the whole of parameter P (a parameter row's value field).
QWidget* NumberFieldOf(QWidget& Window, int P)
{
    for (QWidget* frame : Window.findChildren<QWidget*>())
        if (auto* table = dynamic_cast<IFrameBindingTable*>(frame))
            for (const TFrameBinding& row : table->Bindings()) {
                if (row.P != P || !FrameBindingFillsNumber(row))
                    continue;
                QWidget* field = frame->findChild<QWidget*>(QLatin1String(row.ObjectName));
                if (auto* phRow = qobject_cast<TMyBaseControlWithPHForDTM*>(field))
                    field = phRow->GetValueObj();
                if (qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QLineEdit*>(field))
                    return field;
            }
    return nullptr;
}

// Scripted answers given as a person gives them: the box stays open for a while of line time, the event
// loop running meanwhile (a modal box's own loop).
class TModalBoxDialogs : public TScriptedDialogs {
public:
    std::function<void()> WhileOpen;
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) override
    {
        if (WhileOpen)
            WhileOpen();
        return TScriptedDialogs::MessageDlg(Msg, DlgType, Buttons);
    }
};

// A model's device on the line and the steps a user takes in its programming window.
class SessionWindowFixture : public ProfileDeviceFixture {
protected:
    void SetUpSession(const char* Profile, void (*Prepare)(hartsim::SimDevice&))
    {
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(Profile, Prepare));
        SetUserDialogs(&Boxes);
        Boxes.WhileOpen = [this] { LineClock->RunFor(4000); };
    }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }
    int CancelsWithoutKeeping() const { return static_cast<int>(Sim->Maker.ModeRequests.count(2)); }
    // The cancels that reached the device, taken or refused.
    int CancelsOnTheLine() const
    {
        return static_cast<int>(std::count_if(Sim->RequestLog.begin(), Sim->RequestLog.end(),
            [](const hartsim::SimRequestLogEntry& R) { return R.Command == 130 && R.Data.endsWith(char(2)); }));
    }
    void Click(QWidget& Window, const char* Name)
    {
        auto* button = Window.findChild<QPushButton*>(QLatin1String(Name));
        ASSERT_TRUE(button && button->isEnabled()) << Name;
        button->click();
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
    }
    // Types a value near the device's into the parameter's field, the first of +0.5, -0.5, +1, -1 the field
    // takes (a field of whole numbers, a value at its limit); the value the field took.
    double Change(QWidget& Window, int P)
    {
        QWidget* field = NumberFieldOf(Window, P);
        EXPECT_NE(field, nullptr) << "P" << P;
        if (!field)
            return 0;
        const double held = Sim->Maker.Params[static_cast<size_t>(P)].Value;
        for (const double step : { 0.5, -0.5, 1.0, -1.0 }) {
            TypeOver(field, QString::number(held + step));
            if (std::fabs(FieldValue(field) - (held + step)) < 1e-6)
                break;
        }
        EXPECT_NE(FieldValue(field), held) << "P" << P;
        return FieldValue(field);
    }
    void WaitForTheEnd()
    {
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
        Server.OnTranscript = nullptr;
    }

    // The device comes back: a status read of it, which sends the owed cancel first.
    void ReadStatusAgain(THART_VtlGeneric& Engine)
    {
        Sim->ClearFaults();
        Engine.PrepareGetDeviceStatusBatch();
        Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_GetDevSTATUS);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
    }

    // For a person to look at, only when LEVRA_SHOTS names a folder: the Parameters page with P's row in
    // view, then the page shown before again.
    static void SaveParametersShot(THARTVtlGenericPrgWForm& Window, int P, const QString& Name)
    {
        auto* pages = Window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        if (qEnvironmentVariable("LEVRA_SHOTS").isEmpty() || !pages)
            return;
        const QList<QTreeWidgetItem*> page
            = pages->findItems(QStringLiteral("Parameters"), Qt::MatchExactly | Qt::MatchRecursive);
        if (page.isEmpty())
            return;
        QTreeWidgetItem* before = pages->currentItem();
        pages->setCurrentItem(page.front());
        QCoreApplication::processEvents();
        if (const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(P))
            row->treeWidget()->scrollToItem(row);
        QCoreApplication::processEvents();
        SaveShotIfAsked(&Window, Name);
        pages->setCurrentItem(before);
        QCoreApplication::processEvents();
    }

    // The row of P in the Parameters page and its page field (when Typed is given): the typed value, its
    // status and whether it shows the changed mark and is ticked; in the K700 window also the row of the
    // page frames' own model.
    void ExpectUnsentRow(THARTVtlGenericPrgWForm& Window, int P, std::optional<double> Typed, const QString& Status)
    {
        SCOPED_TRACE(testing::Message() << "P" << P);
        const TParameterItem* item = Item(P);
        ASSERT_NE(item, nullptr);
        if (Typed) {
            EXPECT_NEAR(item->GetValue(), *Typed, 1e-4);
            // A parameter no page shows (an echo-information one) has only its rows.
            if (QWidget* field = NumberFieldOf(Window, P)) {
                EXPECT_NEAR(FieldValue(field), *Typed, 1e-4);
            }
        }
        EXPECT_TRUE(item->GetValueChanged());
        EXPECT_TRUE(item->GetChecked());
        EXPECT_EQ(item->GetStatus().toStdString(), Status.toStdString());
        if (const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(P)) {
            EXPECT_EQ(row->text(TParameters_Frame::ColStatus).toStdString(), Status.toStdString());
            EXPECT_EQ(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
            EXPECT_EQ(row->checkState(TParameters_Frame::ColCaption), Qt::Checked);
        }
        if (const TRealParamItem* real = PageModelRow(Window, P)) {
            if (Typed) {
                EXPECT_NEAR(real->GetValue(), *Typed, 1e-4);
            }
            EXPECT_TRUE(real->GetValueChanged()) << "the page row looks written";
            EXPECT_EQ(real->GetStatusStr().toStdString(), Status.toStdString());
        }
    }
    // The K700 window's page frames show their own parameter model: the row of P there.
    static TRealParamItem* PageModelRow(THARTVtlGenericPrgWForm& Window, int P)
    {
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&Window);
        return k700 ? k700->ParameterHolderV3()->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(P)
                    : nullptr;
    }

    // The K700 window's echo data read, with its information parameters, and its diagram shown and open to
    // edits, as a user at the highest access level gets it.
    TK700EchoListMapWForm* DiagramToEdit(THARTVtlK700PrgWForm& Window)
    {
        Window.SetUserSecurityLevel(127);
        Window.EchoListGetRequested(1);
        WaitForTheEnd();
        Window.EchoListMapFrame()->ShowEchoMapDiagram();
        auto* diagram = dynamic_cast<TK700EchoListMapWForm*>(Window.EchoListMapFrame()->GetEchoListMapDiagramForm());
        EXPECT_NE(diagram, nullptr);
        if (!diagram)
            return nullptr;
        diagram->SetClickEditOn(true);
        return diagram;
    }
    // The device refuses every write of parameter P with response code 3 ("PARAMETER TOO LARGE!").
    void RefuseWritesOf(int P) { K700EchoInfoApply::RefuseWritesOf(*Sim, P); }
    // The first Count echo-information parameters of the device's list that the parameter list also holds,
    // in number order (the order a batch writes them in).
    QList<TEchoMapInfoParamItem*> ChosenEchoInfos(THART_VtlGenWithRWTableCmds& Engine, int Count) const
    {
        TEchoMapInfoParamItems* infos = Engine.EchoInfoStorageHolder()->GetEchoInfoParameters();
        QList<TEchoMapInfoParamItem*> chosen;
        for (int i = 0; i < infos->Count() && chosen.size() < Count; ++i)
            if (TEchoMapInfoParamItem* info = infos->GetItem(i); info->GetUsedOn() && info->GetItemNumberID() >= 0
                && info->GetItemNumberID() < 100 && Item(info->GetItemNumberID()))
                chosen.append(info);
        std::sort(chosen.begin(), chosen.end(),
            [](const auto* A, const auto* B) { return A->GetItemNumberID() < B->GetItemNumberID(); });
        return chosen;
    }
    // Clicks the wait dialog's Cancel when the failing write reaches the device (which answers it).
    void CancelAtTheFailingWrite(int Failing, const std::function<TDeviceHozzaferesForm*()>& Wait)
    {
        Server.OnTranscript = [this, Failing, Wait](const hartsim::SimTranscriptEntry& Entry) {
            hartsim::SimRequestReader reader;
            reader.Feed(Entry.Bytes);
            const std::optional<hartsim::SimRequest> R
                = Entry.EntryKind == hartsim::SimTranscriptEntry::Request ? reader.TakeRequest() : std::nullopt;
            if (!R || R->Command != 132 || R->Data.isEmpty() || static_cast<uint8_t>(R->Data[0]) != Failing)
                return;
            // Once: this handler goes with the line's hook, so what it needs is taken first.
            TDeviceHozzaferesForm* wait = Wait();
            TModalBoxDialogs& boxes = Boxes;
            Server.OnTranscript = nullptr;
            boxes.Answers = { TModalResult::mrYes, TModalResult::mrYes };
            if (QPushButton* cancel = wait ? wait->findChild<QPushButton*>(QStringLiteral("CancelGomb")) : nullptr)
                cancel->click();
        };
    }

    TModalBoxDialogs Boxes;
};

class FailedWriteSessionTest : public SessionWindowFixture, public ::testing::WithParamInterface<TSessionRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpSession(GetParam().Profile, GetParam().Prepare)); }
};

TEST_P(FailedWriteSessionTest, NoParameterOfAFailedSessionLooksWritten)
{
    const TSessionRow& model = GetParam();
    const int typedFirst = model.TypedFirst < 0 ? model.First : model.TypedFirst;
    const int typedFailing = model.TypedFailing < 0 ? model.Failing : model.TypedFailing;
    const bool sentAsOthers = typedFirst != model.First;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        // The window takes the end of its read at showing on a later turn of the loop, before a user types.
        QCoreApplication::processEvents();
        for (const TFailure& failure : Failures) {
            SCOPED_TRACE(failure.Name);
            const double heldFirst = Sim->Maker.Params[static_cast<size_t>(model.First)].Value;
            const double heldFailing = Sim->Maker.Params[static_cast<size_t>(model.Failing)].Value;
            const double heldTypedFirst = Sim->Maker.Params[static_cast<size_t>(typedFirst)].Value;
            const double heldTypedFailing = Sim->Maker.Params[static_cast<size_t>(typedFailing)].Value;
            const double first = Change(window, typedFirst);
            const double failing = Change(window, typedFailing);
            Sim->ClearFaults();
            if (failure.Kind) {
                hartsim::SimFault fault;
                fault.FaultKind = *failure.Kind;
                fault.Value = failure.Value;
                fault.Count = -1;
                fault.Command = 132;
                fault.DataPrefix = QByteArray(1, static_cast<char>(model.Failing));
                Sim->AddFault(fault);
            }
            // The progress names the parameter whose write is out. Watched as the request arrives, before the
            // device answers it (a device refusing the write runs none of it).
            QString progressAtFailingWrite;
            Server.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
                hartsim::SimRequestReader reader;
                reader.Feed(Entry.Bytes);
                const std::optional<hartsim::SimRequest> R
                    = Entry.EntryKind == hartsim::SimTranscriptEntry::Request ? reader.TakeRequest() : std::nullopt;
                if (R && R->Command == 132 && !R->Data.isEmpty() && static_cast<uint8_t>(R->Data[0]) == model.Failing
                    && progressAtFailingWrite.isEmpty()) {
                    progressAtFailingWrite = window.WaitDialog()->GetMessageStr();
                    if (!failure.Kind) {
                        Boxes.Answers = { TModalResult::mrYes };
                        window.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->click();
                    }
                }
            };
            const double listedFirst = Item(model.First)->GetValue();
            const double listedFailing = Item(model.Failing)->GetValue();
            Sim->Maker.ModeRequests.clear();
            const qsizetype logged = Sim->RequestLog.size();
            Boxes.Shown.clear();
            // The K700 asks before it sends.
            Boxes.Answers = { TModalResult::mrYes };
            Click(window, "MentesGomb");
            Server.OnTranscript = nullptr;
            if (HasFatalFailure())
                return;

            // The device took the first value and then dropped the whole session (a silent device when it
            // answers again, below).
            const bool silent = failure.Kind == hartsim::SimFault::Silence;
            const bool cancelled = !failure.Kind;
            if (!silent) {
                EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(model.First)].Value, heldFirst);
            }
            EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(model.Failing)].Value, heldFailing);
            EXPECT_TRUE(std::any_of(Sim->RequestLog.begin() + logged, Sim->RequestLog.end(),
                [&](const hartsim::SimRequestLogEntry& R) {
                    return R.Command == 132 && R.Answered && R.ResponseCode == 0 && !R.Data.isEmpty()
                        && static_cast<uint8_t>(R.Data[0]) == model.First;
                }))
                << "the device took the first write";
            EXPECT_EQ(CancelsWithoutKeeping(), silent ? 0 : 1);
            const QString failingP = QStringLiteral("P%1").arg(model.Failing, 2, 10, QChar(u'0'));
            if (!silent) {
                EXPECT_TRUE(progressAtFailingWrite.contains(failingP)) << progressAtFailingWrite.toStdString();
            }

            ExpectUnsentRow(window, typedFirst, first, failure.FirstStatus);
            ExpectUnsentRow(window, typedFailing, failing, failure.Status);
            // A parameter sent for a typed one holds its value from before the Send again, with the status of
            // its write; the typed one carries the change, so a discarded change leaves nothing to send.
            for (const auto& [p, held, status] : { std::tuple { model.First, listedFirst, failure.FirstStatus },
                     std::tuple { model.Failing, listedFailing, failure.Status } }) {
                if (!sentAsOthers)
                    break;
                SCOPED_TRACE(testing::Message() << "sent for a typed value, P" << p);
                EXPECT_NEAR(Item(p)->GetValue(), held, 1e-4);
                EXPECT_FALSE(Item(p)->GetValueChanged());
                EXPECT_FALSE(Item(p)->GetChecked());
                EXPECT_EQ(Item(p)->GetStatus().toStdString(), status.toStdString());
            }
            const QString shown = Boxes.Shown.join(u'|');
            if (!cancelled) {
                // The message names the parameter the user typed, also where another one went for it.
                const QString typedP = QStringLiteral("P%1").arg(typedFailing, 2, 10, QChar(u'0'));
                EXPECT_TRUE(shown.contains(typedP)) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QLatin1String(failure.Claim))) << shown.toStdString();
            }
            // Said only once the device has answered the cancel, which no message waits for.
            EXPECT_FALSE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("Device : OK!"))) << shown.toStdString();
            EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());

            // A Refresh the user declines ("Discard the changes?" No) changes nothing in the rows.
            Boxes.Answers = { TModalResult::mrNo };
            Click(window, "DownloadDeviceSettingsFromDeviceGomb");
            if (HasFatalFailure())
                return;
            {
                SCOPED_TRACE("after a Refresh answered No");
                ExpectUnsentRow(window, typedFirst, first, failure.FirstStatus);
                ExpectUnsentRow(window, typedFailing, failing, failure.Status);
            }
            // The K700 reads by pages: a Refresh answered No reads the page of the rows left out too. The device
            // refuses that page (every time it is asked) with an invalid selection, whose step the read passes
            // over, or with another error, which ends the read: the refusal gave no value, and the rows keep the
            // typed values and their outcomes. Once, in the first round: the device has answered the cancel.
            for (const int code : { 2, 16 }) {
                if (!PageModelRow(window, typedFailing) || &failure != &Failures[0])
                    break;
                SCOPED_TRACE(testing::Message() << "after a Refresh whose page read was refused with code " << code);
                const QByteArray page { "\x00\x01", 2 };
                Sim->ClearFaults();
                hartsim::SimFault refusedRead;
                refusedRead.FaultKind = hartsim::SimFault::ResponseCode;
                refusedRead.Value = code;
                refusedRead.Count = -1;
                refusedRead.Command = 144;
                refusedRead.DataPrefix = page;
                Sim->AddFault(refusedRead);
                const qsizetype before = Sim->RequestLog.size();
                Boxes.Answers = { TModalResult::mrNo };
                Click(window, "DownloadDeviceSettingsFromDeviceGomb");
                Sim->ClearFaults();
                if (HasFatalFailure())
                    return;
                ASSERT_TRUE(std::any_of(Sim->RequestLog.begin() + before, Sim->RequestLog.end(),
                    [&](const hartsim::SimRequestLogEntry& R) { return R.Command == 144 && R.Data.startsWith(page); }))
                    << "the page of the rows was not read";
                ExpectUnsentRow(window, typedFirst, first, failure.FirstStatus);
                ExpectUnsentRow(window, typedFailing, failing, failure.Status);
            }
            // Going through the other mode and back rebuilds the list from the items: the reasons stay.
            window.SetBasicAdvancedMode(true);
            window.SetBasicAdvancedMode(false);
            {
                SCOPED_TRACE("after a mode switch");
                ExpectUnsentRow(window, typedFirst, first, failure.FirstStatus);
                ExpectUnsentRow(window, typedFailing, failing, failure.Status);
            }
            SaveParametersShot(window, typedFailing,
                QStringLiteral("failed-session-%1-%2").arg(QLatin1String(model.Model), QLatin1String(failure.Name)));
            if (silent && !failure.DiscardedBeforeTheAnswer) {
                // The device answers again: the cancel it was owed goes out first, and the rows say that it
                // kept nothing.
                ASSERT_NO_FATAL_FAILURE(ReadStatusAgain(*window.VtlEngine()));
                EXPECT_EQ(CancelsWithoutKeeping(), 1);
                EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(model.First)].Value, heldFirst);
                SCOPED_TRACE("after the owed cancel was answered");
                ExpectUnsentRow(window, typedFirst, first, NotKept());
                ExpectUnsentRow(window, typedFailing, failing, NotKept());
            }

            // A Refresh reads what the device holds; a cancel the silent device was owed goes out now.
            Sim->ClearFaults();
            Boxes.Answers = { TModalResult::mrYes, TModalResult::mrYes };
            Click(window, "DownloadDeviceSettingsFromDeviceGomb");
            if (HasFatalFailure())
                return;
            EXPECT_EQ(CancelsWithoutKeeping(), 1);
            EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(model.First)].Value, heldFirst);
            for (const auto& [p, held] : { std::pair { model.First, heldFirst }, { model.Failing, heldFailing },
                     { typedFirst, heldTypedFirst }, { typedFailing, heldTypedFailing } }) {
                SCOPED_TRACE(testing::Message() << "after Refresh, P" << p);
                // Only what the user types is read back by the Refresh.
                const bool read = !sentAsOthers || p == typedFirst || p == typedFailing;
                if (read) {
                    EXPECT_NEAR(Item(p)->GetValue(), held, 1e-4);
                }
                if (QWidget* field = NumberFieldOf(window, p)) {
                    EXPECT_NEAR(FieldValue(field), held, 1e-4);
                }
                EXPECT_FALSE(Item(p)->GetValueChanged());
                EXPECT_FALSE(Item(p)->GetChecked());
                if (read) {
                    EXPECT_EQ(Item(p)->GetStatus().toStdString(), "OK!");
                }
                if (const TRealParamItem* real = PageModelRow(window, p)) {
                    EXPECT_NEAR(real->GetValue(), held, 1e-4);
                    EXPECT_FALSE(real->GetValueChanged());
                    EXPECT_EQ(real->GetStatusStr().toStdString(), "OK!");
                }
            }
        }
    });
}

// The device takes both writes of a Send, and then the leave of the remote mode that keeps them, whose reply
// comes back damaged, cut short or not at all, every time it is sent. The device may have left keeping the
// values, so the cancel it answers afterwards (at once, or when a silent device answers again) does not say it
// dropped them: every row sent stays the typed value, unsent, "Unknown", before and after that answer, and the
// message says the device may hold the values. A Refresh shows what the device holds: the typed values where it
// carried the leave out, those from before where it never heard it. A Send whose second write fails before the
// leave goes out is dropped by the answered cancel and says so.
class LostLeaveThatKeepsTest : public FailedWriteSessionTest { };

TEST_P(LostLeaveThatKeepsTest, EveryRowSentBeforeItIsUnknown)
{
    const TSessionRow& model = GetParam();
    const int typedFirst = model.TypedFirst < 0 ? model.First : model.TypedFirst;
    const int typedFailing = model.TypedFailing < 0 ? model.Failing : model.TypedFailing;
    struct TLeaveFault {
        const char* Name;
        hartsim::SimFault::Kind Kind;
        bool OnTheLeave; // else on the second write
        bool LeavesKeeping; // the device carries the leave out
    };
    const TLeaveFault faults[] = {
        { "the leave's reply damaged", hartsim::SimFault::BadChecksum, true, true },
        { "the leave's reply cut short", hartsim::SimFault::Cut, true, true },
        { "the leave's reply lost", hartsim::SimFault::Silence, true, false },
        { "the second write damaged, before the leave", hartsim::SimFault::BadChecksum, false, false },
    };
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        for (const TLeaveFault& fault : faults) {
            SCOPED_TRACE(fault.Name);
            const double heldFirst = Sim->Maker.Params[static_cast<size_t>(typedFirst)].Value;
            const double heldFailing = Sim->Maker.Params[static_cast<size_t>(typedFailing)].Value;
            const double first = Change(window, typedFirst);
            const double failing = Change(window, typedFailing);
            Sim->ClearFaults();
            hartsim::SimFault played;
            played.FaultKind = fault.Kind;
            played.Count = -1;
            played.Command = fault.OnTheLeave ? 130 : 132;
            played.DataPrefix
                = fault.OnTheLeave ? QByteArray::fromHex("000000") : QByteArray(1, static_cast<char>(model.Failing));
            Sim->AddFault(played);
            Sim->Maker.ModeRequests.clear();
            const qsizetype logged = Sim->RequestLog.size();
            Boxes.Shown.clear();
            Boxes.Answers = { TModalResult::mrYes };
            Click(window, "MentesGomb");
            if (HasFatalFailure())
                return;
            const bool silent = fault.Kind == hartsim::SimFault::Silence;
            EXPECT_EQ(std::any_of(Sim->RequestLog.begin() + logged, Sim->RequestLog.end(),
                          [](const hartsim::SimRequestLogEntry& R) {
                              return R.Command == 130 && R.Data.size() >= 3 && R.Data[2] == 0;
                          }),
                fault.OnTheLeave)
                << "the leave that keeps went out";
            const QString status = fault.OnTheLeave ? Unknown() : NotKept();
            const auto expectRows = [&] {
                ExpectUnsentRow(window, typedFirst, first, status);
                ExpectUnsentRow(window, typedFailing, failing, status);
                // A parameter sent for a typed one holds its value from before the Send, with its write's status.
                for (const int p : { model.First, model.Failing })
                    if (p != typedFirst && p != typedFailing) {
                        SCOPED_TRACE(testing::Message() << "sent for a typed value, P" << p);
                        EXPECT_FALSE(Item(p)->GetValueChanged());
                        EXPECT_EQ(Item(p)->GetStatus().toStdString(), status.toStdString());
                    }
            };
            const QString shown = Boxes.Shown.join(u'|');
            EXPECT_EQ(shown.contains(QStringLiteral("may still hold the values")), fault.OnTheLeave)
                << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
            EXPECT_EQ(shown.contains(QStringLiteral("drops the values")), !fault.OnTheLeave && !silent)
                << shown.toStdString();
            if (silent) {
                SCOPED_TRACE("before the silent device answers again");
                expectRows();
                ASSERT_NO_FATAL_FAILURE(ReadStatusAgain(*window.VtlEngine()));
            }
            EXPECT_EQ(CancelsWithoutKeeping(), 1) << "the device answered the cancel";
            {
                SCOPED_TRACE("after the device answered the cancel");
                expectRows();
            }
            // A Refresh (discarding the edits) reads what the device holds.
            Sim->ClearFaults();
            Boxes.Answers = { TModalResult::mrYes, TModalResult::mrYes };
            Click(window, "DownloadDeviceSettingsFromDeviceGomb");
            if (HasFatalFailure())
                return;
            for (const auto& [p, typed, held] :
                { std::tuple { typedFirst, first, heldFirst }, std::tuple { typedFailing, failing, heldFailing } }) {
                SCOPED_TRACE(testing::Message() << "after Refresh, P" << p);
                EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(p)].Value, fault.LeavesKeeping ? typed : held, 1e-4);
                EXPECT_NEAR(Item(p)->GetValue(), Sim->Maker.Params[static_cast<size_t>(p)].Value, 1e-4);
                EXPECT_FALSE(Item(p)->GetValueChanged());
                EXPECT_EQ(Item(p)->GetStatus().toStdString(), "OK!");
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, LostLeaveThatKeepsTest, ::testing::Values(SessionRows[2], SessionRows[6]),
    [](const ::testing::TestParamInfo<TSessionRow>& Info) { return std::string(Info.param.Model); });

// A service batch that fails while it writes: the K700's write of three typed echo-information values, the
// second refused or cancelled by the user while it is out, the third never sent. The device answers the
// cancel and drops the session, so the first, answered write is not kept either: every row stays the typed
// value, unsent, and says what became of it (the second with the device's reason when it refused), in the
// parameter list, the page model and the echo-information list.
class FailedServiceWriteTest : public FailedWriteSessionTest { };

TEST_P(FailedServiceWriteTest, NoParameterOfAFailedServiceWriteLooksWritten)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(window.VtlEngine());
        ASSERT_TRUE(k700 && engine && engine->EchoInfoStorageHolder());
        window.SetUserSecurityLevel(127);
        // Three information parameters of the device's list, chosen for download; the batch writes them in
        // number order.
        const QList<TEchoMapInfoParamItem*> chosen = ChosenEchoInfos(*engine, 3);
        ASSERT_EQ(chosen.size(), 3);
        const int first = chosen[0]->GetItemNumberID();
        const int failing = chosen[1]->GetItemNumberID();
        const int unsent = chosen[2]->GetItemNumberID();
        k700->EchoListMapFrame()->ShowEchoMapDiagram();
        TBaseListMapWForm* diagram = k700->EchoListMapFrame()->GetEchoListMapDiagramForm();
        ASSERT_NE(diagram, nullptr);
        for (const bool userCancels : { false, true }) {
            SCOPED_TRACE(userCancels ? "cancelled by the user" : "refused");
            std::map<int, double> typed;
            for (TEchoMapInfoParamItem* info : chosen) {
                const int p = info->GetItemNumberID();
                info->SetValue(Sim->Maker.Params[static_cast<size_t>(p)].Value + (userCancels ? 2 : 1));
                typed[p] = info->GetValueInFloat();
                info->SetSelectedToDownload(true);
            }
            Sim->ClearFaults();
            if (userCancels)
                CancelAtTheFailingWrite(failing, [&] { return window.WaitDialog(); });
            else
                RefuseWritesOf(failing);
            // The third is refused too, should it ever be sent.
            RefuseWritesOf(unsent);
            Sim->Maker.ModeRequests.clear();
            Boxes.Answers = { TModalResult::mrOk };
            k700->EchoListMapFrame()->OnWriteEchoInfoParamsToDevice(nullptr);
            ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());

            ASSERT_EQ(CancelsWithoutKeeping(), 1);
            ExpectUnsentRow(window, first, typed[first], NotKept());
            ExpectUnsentRow(window, failing, typed[failing],
                userCancels ? NotKept() : NotKept(QStringLiteral("PARAMETER TOO LARGE!")));
            ExpectUnsentRow(window, unsent, typed[unsent], WriteOutcomeText(TWriteOutcome::NotSent));
            EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
            // The information list says the same of each, also of the first, whose outcome was known only once
            // the device had answered the cancel.
            for (const TEchoMapInfoParamItem* info : chosen) {
                SCOPED_TRACE(testing::Message() << "echo information P" << info->GetItemNumberID());
                EXPECT_NEAR(info->GetValueInFloat(), typed[info->GetItemNumberID()], 1e-4);
                EXPECT_TRUE(info->GetValueChanged());
                EXPECT_EQ(info->GetStatus().toStdString(), Item(info->GetItemNumberID())->GetStatus().toStdString());
            }
            // The diagram's dead-zone mark too (the minimum distance, P05, the failing write).
            const TChartAxis* marks = diagram->ChartModel().Bottom2Axis();
            ASSERT_EQ(failing, 5);
            ASSERT_EQ(marks->Marks.size(), 2u);
            EXPECT_TRUE(marks->Marks[1].Text.contains(Item(failing)->GetStatus())) << qPrintable(marks->Marks[1].Text);
        }
        k700->EchoListMapFrame()->CloseAndFreeEchoMapDiagram();
    });
}

// The K700 under its edition's code, whose failed session the network does not cancel. The user has sent
// P04 from its page, read the echo data, and then applies the diagram's editor: a new zero-level distance
// (P04), minimum distance (P05) and threshold offset (P34). The device takes P04, refuses P05, and P34 is
// never sent. Every window shows for P04 what the device took; P05 and P34 stay the user's typed values,
// marked for Send in the parameter list and the page model, and marked unsent in the diagram's list and its
// dead-zone mark, each with what became of it; Auto Refresh, which does not read them, leaves them so. An
// Apply the device refuses before its first write leaves every value it carried unsent, P04 too, whose
// last session the device kept.
class K700EchoInfoWriteTest : public SessionWindowFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpSession("k700", nullptr)); }
};

TEST_F(K700EchoInfoWriteTest, EveryRowOfAFailedDiagramApplySaysWhatTheDeviceHolds)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(window.VtlEngine());
        ASSERT_TRUE(k700 && engine && engine->EchoInfoStorageHolder());
        window.SetUserSecurityLevel(127);
        // An earlier Send of P04 from its page.
        const double sentBefore = Change(window, 4);
        Boxes.Answers = { TModalResult::mrYes };
        Click(window, "MentesGomb");
        ASSERT_NEAR(Sim->Maker.Params[4].Value, sentBefore, 1e-4);
        // The echo data with the information parameters, shown in the diagram.
        TK700EchoListMapFrame* frame = k700->EchoListMapFrame();
        k700->EchoListGetRequested(1);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        frame->ShowEchoMapDiagram();
        auto* diagram = dynamic_cast<TK700EchoListMapWForm*>(frame->GetEchoListMapDiagramForm());
        ASSERT_NE(diagram, nullptr);
        const TEchoInfoParamRowsModel& rows = *diagram->EchoInfoParamLV()->RowsModel();
        const auto rowOf = [&rows](int P) { return K700EchoInfoApply::RowOf(rows, P); };
        const auto imageOf = [&rows](int P) { return K700EchoInfoApply::ImageOf(rows, P); };
        // A value just read: P10, which the Apply does not touch.
        ASSERT_GE(rowOf(10), 0);
        const QVariant readImage = imageOf(10);

        std::map<int, double> held = K700EchoInfoApply::HeldValues(*Sim);
        diagram->SetClickEditOn(true);
        RefuseWritesOf(5);
        Boxes.Answers = { TModalResult::mrOk };
        std::map<int, double> typed = K700EchoInfoApply::TypeAndApply(*diagram, held);
        ASSERT_EQ(typed.size(), 3u);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());

        EXPECT_EQ(CancelsWithoutKeeping(), 0);
        EXPECT_NEAR(Sim->Maker.Params[4].Value, typed[4], 1e-4);
        EXPECT_NEAR(Sim->Maker.Params[5].Value, held[5], 1e-4);
        EXPECT_NEAR(Sim->Maker.Params[34].Value, held[34], 1e-4);
        {
            SCOPED_TRACE("kept, P04");
            const double device = Sim->Maker.Params[4].Value;
            EXPECT_NEAR(Item(4)->GetValue(), device, 1e-4);
            EXPECT_FALSE(Item(4)->GetValueChanged());
            EXPECT_FALSE(Item(4)->GetChecked());
            if (const QTreeWidgetItem* row = window.ParametersFrame()->RowOf(4)) {
                // Read as the list reads its own cell.
                double shown = std::nan("");
                EXPECT_TRUE(TryStrToFloat(row->text(TParameters_Frame::ColValue), shown));
                EXPECT_NEAR(shown, device, 1e-3);
                EXPECT_TRUE(row->text(TParameters_Frame::ColChanged).isEmpty());
            }
            if (const TRealParamItem* real = PageModelRow(window, 4)) {
                EXPECT_NEAR(real->GetValue(), device, 1e-4);
                EXPECT_FALSE(real->GetValueChanged());
            }
            EXPECT_NEAR(rows.ItemAt(rowOf(4))->GetValueInFloat(), device, 1e-4);
            EXPECT_EQ(imageOf(4), readImage) << "the value the device took shows as read";
        }
        ExpectUnsentRow(
            window, 5, typed[5], WriteOutcomeText(TWriteOutcome::Refused, QStringLiteral("PARAMETER TOO LARGE!")));
        ExpectUnsentRow(window, 34, typed[34], WriteOutcomeText(TWriteOutcome::NotSent));
        for (const int p : { 5, 34 }) {
            SCOPED_TRACE(testing::Message() << "the diagram's list, P" << p);
            const int row = rowOf(p);
            ASSERT_GE(row, 0);
            EXPECT_NEAR(rows.ItemAt(row)->GetValueInFloat(), typed[p], 1e-4);
            EXPECT_NE(imageOf(p), readImage) << "an unsent value looks read";
            // The row says what became of the value, as the Parameters page does.
            for (int column = 0; column < TEchoInfoParamRowsModel::ColumnCount; ++column)
                EXPECT_EQ(rows.index(row, column).data(Qt::ToolTipRole).toString().toStdString(),
                    Item(p)->GetStatus().toStdString());
        }
        EXPECT_TRUE(rows.index(rowOf(10), 0).data(Qt::ToolTipRole).toString().isEmpty());
        // The dead-zone mark shows the refused value as the user's, with the device's refusal; the zero-level
        // mark shows the device's value as it is.
        const TChartAxis* marks = diagram->ChartModel().Bottom2Axis();
        ASSERT_EQ(marks->Marks.size(), 2u);
        EXPECT_NEAR(marks->Marks[0].Value, Sim->Maker.Params[4].Value, 1e-4);
        EXPECT_FALSE(marks->Marks[0].Text.contains(Item(5)->GetStatus())) << qPrintable(marks->Marks[0].Text);
        EXPECT_TRUE(marks->Marks[1].Text.contains(QStringLiteral("PARAMETER TOO LARGE!")))
            << qPrintable(marks->Marks[1].Text);
        // For a person to look at: the Parameters page and the diagram after the Apply.
        SaveParametersShot(window, 5, QStringLiteral("failed-echo-information-write-parameters"));
        SaveShotIfAsked(diagram, QStringLiteral("failed-echo-information-write-diagram"));

        // Auto Refresh, whose repeated reads take only the measuring window's parameters: what it does not
        // read stays as it was, the unsent values too.
        const auto variableReads = [&] {
            return std::count_if(Sim->RequestLog.begin(), Sim->RequestLog.end(),
                [](const hartsim::SimRequestLogEntry& R) { return R.Command == 141 && R.Answered; });
        };
        const auto readsBefore = variableReads();
        k700->EchoListGetRequested(2);
        for (int i = 0; i < 200 && variableReads() < readsBefore + 2; ++i)
            LineClock->RunFor(500);
        ASSERT_GE(variableReads(), readsBefore + 2);
        k700->EchoListGetRequested(0);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        for (const int p : { 5, 34 }) {
            SCOPED_TRACE(testing::Message() << "after Auto Refresh, P" << p);
            const TEchoMapInfoParamItem* info = rows.ItemAt(rowOf(p));
            EXPECT_NEAR(info->GetValueInFloat(), typed[p], 1e-4);
            EXPECT_TRUE(info->GetValueChanged());
            EXPECT_EQ(info->GetStatus().toStdString(), Item(p)->GetStatus().toStdString());
        }
        EXPECT_TRUE(
            diagram->ChartModel().Bottom2Axis()->Marks[1].Text.contains(QStringLiteral("PARAMETER TOO LARGE!")));

        // Another Apply, with a new P04, that the device refuses before its first write (it refuses the
        // remote mode): nothing of it is written, and nothing of the session before it, which kept P04, is
        // taken for it.
        const double kept = Sim->Maker.Params[4].Value;
        Sim->ClearFaults();
        hartsim::SimFault noRemoteMode;
        noRemoteMode.FaultKind = hartsim::SimFault::ResponseCode;
        noRemoteMode.Value = 16;
        noRemoteMode.Count = -1;
        noRemoteMode.Command = 130;
        Sim->AddFault(noRemoteMode);
        const qsizetype logged = Sim->RequestLog.size();
        auto* p04 = diagram->findChild<QDoubleSpinBox*>(QStringLiteral("DevP04ParamValueSPE"));
        auto* apply = diagram->findChild<QPushButton*>(QStringLiteral("MainTHOffsetValueApplyGomb"));
        ASSERT_TRUE(p04 && apply);
        p04->setValue(kept - 0.5);
        typed[4] = p04->value();
        Boxes.Answers = { TModalResult::mrOk };
        ASSERT_TRUE(apply->isEnabled());
        apply->click();
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        EXPECT_TRUE(std::none_of(Sim->RequestLog.begin() + logged, Sim->RequestLog.end(),
            [](const hartsim::SimRequestLogEntry& R) { return R.Command == 132; }));
        EXPECT_NEAR(Sim->Maker.Params[4].Value, kept, 1e-4);
        for (const int p : { 4, 5, 34 }) {
            SCOPED_TRACE(testing::Message() << "refused before the first write, P" << p);
            ExpectUnsentRow(window, p, typed[p], WriteOutcomeText(TWriteOutcome::NotSent));
            const TEchoMapInfoParamItem* info = rows.ItemAt(rowOf(p));
            EXPECT_TRUE(info->GetValueChanged());
            EXPECT_EQ(info->GetStatus().toStdString(), Item(p)->GetStatus().toStdString());
        }
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// Two diagram Applies in a row, the device keeping the first. The second changes only the threshold offset
// (P34), which the device refuses: the zero level the first wrote does not go out again, and the rows the first
// Apply wrote still show what the device holds, with no outcome, in the information list, the dead-zone mark
// and the parameter list.
TEST_F(K700EchoInfoWriteTest, ASecondApplyLeavesTheRowsTheFirstWroteAsTheDeviceHoldsThem)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        ASSERT_NE(k700, nullptr);
        TK700EchoListMapFrame* frame = k700->EchoListMapFrame();
        TK700EchoListMapWForm* diagram = nullptr;
        ASSERT_NO_FATAL_FAILURE(diagram = DiagramToEdit(*k700));
        ASSERT_NE(diagram, nullptr);
        const TEchoInfoParamRowsModel& rows = *diagram->EchoInfoParamLV()->RowsModel();
        Boxes.Answers = { TModalResult::mrOk };
        const std::map<int, double> first
            = K700EchoInfoApply::TypeAndApply(*diagram, K700EchoInfoApply::HeldValues(*Sim));
        ASSERT_EQ(first.size(), 3u);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        for (const auto& [p, typed] : first)
            ASSERT_NEAR(Sim->Maker.Params[static_cast<size_t>(p)].Value, typed, 1e-4) << "P" << p;

        RefuseWritesOf(34);
        auto* offset = diagram->findChild<QSpinBox*>(QStringLiteral("MainTHOffsetValueSPE"));
        auto* apply = diagram->findChild<QPushButton*>(QStringLiteral("MainTHOffsetValueApplyGomb"));
        ASSERT_TRUE(offset && apply);
        offset->setValue(offset->value() + 5);
        const qsizetype logged = Sim->RequestLog.size();
        Boxes.Answers = { TModalResult::mrOk };
        ASSERT_TRUE(apply->isEnabled());
        apply->click();
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        QList<int> written;
        for (auto entry = Sim->RequestLog.begin() + logged; entry != Sim->RequestLog.end(); ++entry)
            if (entry->Command == 132 && !entry->Data.isEmpty())
                written << static_cast<uint8_t>(entry->Data[0]);
        EXPECT_EQ(written, QList<int> { 34 }) << "a value of the first Apply went out again";
        EXPECT_NEAR(Sim->Maker.Params[34].Value, first.at(34), 1e-4);
        for (const int p : { 4, 5 }) {
            const double device = Sim->Maker.Params[static_cast<size_t>(p)].Value;
            K700EchoInfoApply::ExpectDeviceValue(rows, *diagram->ChartModel().Bottom2Axis(), p, device);
            EXPECT_NEAR(Item(p)->GetValue(), device, 1e-4) << "P" << p;
            EXPECT_FALSE(Item(p)->GetValueChanged()) << "P" << p;
        }
        const TEchoMapInfoParamItem* p34 = rows.ItemAt(K700EchoInfoApply::RowOf(rows, 34));
        EXPECT_TRUE(p34->GetStatus().contains(QStringLiteral("PARAMETER TOO LARGE!"))) << qPrintable(p34->GetStatus());
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// A Send from the parameters' pages, then Auto Refresh, whose repeated reads do not read the settings
// parameters: the diagram's information list and its marks show what the device holds after each Send, the
// value sent when the device kept it (also when another Send follows before the refresh), the value it held
// when it refused it. Opening the window and a Get mark nothing changed that the user did not edit.
TEST_F(K700EchoInfoWriteTest, AValueSentFromItsPageShowsInTheInformationListAsTheDeviceHoldsIt)
{
    const struct {
        const char* Name;
        bool Refused; // the device refuses P05's write
        bool ThenP10; // another Send, of P10 alone, before the refresh
    } sends[] = {
        { "kept", false, false },
        { "kept, another Send before the refresh", false, true },
        { "refused", true, false },
    };
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        ASSERT_NE(k700, nullptr);
        window.SetUserSecurityLevel(127);
        const auto expectNothingChanged = [&](const char* When) {
            SCOPED_TRACE(When);
            QStringList changed;
            const TParameterItems& items = *Device->DeviceParameterHolder()->GetParameters();
            for (int i = 0; i < items.Count(); ++i)
                if (const TParameterItem* item = items.GetItem(i); item->GetUsed() && item->GetValueChanged())
                    changed << QStringLiteral("P%1").arg(item->GetParameterNumberID());
            for (int i = 0; i < items.Count(); ++i)
                if (const QTreeWidgetItem* row
                    = window.ParametersFrame()->RowOf(items.GetItem(i)->GetParameterNumberID());
                    row && !row->text(TParameters_Frame::ColChanged).isEmpty())
                    changed << QStringLiteral("row P%1").arg(items.GetItem(i)->GetParameterNumberID());
            const TRealParamItems& page = *k700->ParameterHolderV3()->GetParameters()->GetRealParameterItems();
            for (int i = 0; i < page.Count(); ++i)
                if (const TRealParamItem* item = page.GetItem(i); item->GetUsed() && item->GetValueChanged())
                    changed << QStringLiteral("page P%1").arg(item->GetParameterNumberID());
            EXPECT_TRUE(changed.isEmpty()) << changed.join(u' ').toStdString();
        };
        expectNothingChanged("the window opened");
        TK700EchoListMapFrame* frame = k700->EchoListMapFrame();
        k700->EchoListGetRequested(1);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        expectNothingChanged("a Get");
        frame->ShowEchoMapDiagram();
        auto* diagram = dynamic_cast<TK700EchoListMapWForm*>(frame->GetEchoListMapDiagramForm());
        ASSERT_NE(diagram, nullptr);
        const TEchoInfoParamRowsModel& rows = *diagram->EchoInfoParamLV()->RowsModel();
        const auto expectShown = [&](int P) {
            K700EchoInfoApply::ExpectDeviceValue(
                rows, *diagram->ChartModel().Bottom2Axis(), P, Sim->Maker.Params[static_cast<size_t>(P)].Value);
        };
        expectShown(5);
        const auto variableReads = [&] {
            return std::count_if(Sim->RequestLog.begin(), Sim->RequestLog.end(),
                [](const hartsim::SimRequestLogEntry& R) { return R.Command == 141 && R.Answered; });
        };
        for (const auto& send : sends) {
            SCOPED_TRACE(send.Name);
            const double before = Sim->Maker.Params[5].Value;
            Sim->ClearFaults();
            if (send.Refused)
                RefuseWritesOf(5);
            const double typed = Change(window, 5);
            Boxes.Answers = { TModalResult::mrYes, TModalResult::mrOk, TModalResult::mrOk };
            Click(window, "MentesGomb");
            ASSERT_NEAR(Sim->Maker.Params[5].Value, send.Refused ? before : typed, 1e-4);
            if (send.ThenP10) {
                const double p10 = Change(window, 10);
                Boxes.Answers = { TModalResult::mrYes };
                Click(window, "MentesGomb");
                ASSERT_NEAR(Sim->Maker.Params[10].Value, p10, 1e-4);
            }
            const auto readsBefore = variableReads();
            k700->EchoListGetRequested(2);
            for (int i = 0; i < 200 && variableReads() < readsBefore + 2; ++i)
                LineClock->RunFor(500);
            ASSERT_GE(variableReads(), readsBefore + 2);
            k700->EchoListGetRequested(0);
            ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
            expectShown(5);
            expectShown(10);
        }
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// The K700 under the maker's own code, whose failed session the network cancels. A diagram Apply whose P05
// write the device leaves unanswered: P04 (taken) and P05 are unknown, the offset (P34) never sent, and the
// cancel is owed. A second Apply with other values, while the device still does not answer the owed cancel
// that goes first: none of its values goes out, so each row says so, whatever the first session did with its
// own values. The device then answers the cancel (before an echo list read): the information list's values,
// changed by the second Apply, stay never sent; the device holds what it held before both.
class K700EchoInfoOwedCancelTest : public SessionWindowFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpSession("k700", MakersOwnCode)); }
};

TEST_F(K700EchoInfoOwedCancelTest, ASecondApplyThatNeverWentOutLeavesItsValuesNotSentThroughTheLateCancelAnswer)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        ASSERT_NE(k700, nullptr);
        TK700EchoListMapFrame* frame = k700->EchoListMapFrame();
        TK700EchoListMapWForm* diagram = nullptr;
        ASSERT_NO_FATAL_FAILURE(diagram = DiagramToEdit(*k700));
        ASSERT_NE(diagram, nullptr);
        const TEchoInfoParamRowsModel& rows = *diagram->EchoInfoParamLV()->RowsModel();
        const std::map<int, double> held = K700EchoInfoApply::HeldValues(*Sim);

        // The first Apply: P05's write is never answered.
        hartsim::SimFault silent;
        silent.FaultKind = hartsim::SimFault::Silence;
        silent.Count = -1;
        silent.Command = 132;
        silent.DataPrefix = QByteArray(1, char(5));
        Sim->AddFault(silent);
        Boxes.Answers = { TModalResult::mrOk, TModalResult::mrOk };
        const std::map<int, double> first = K700EchoInfoApply::TypeAndApply(*diagram, held);
        ASSERT_EQ(first.size(), 3u);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        const auto statusOf = [&](int P) { return rows.ItemAt(K700EchoInfoApply::RowOf(rows, P))->GetStatus(); };
        ASSERT_EQ(statusOf(5), WriteOutcomeText(TWriteOutcome::Unknown));
        ASSERT_EQ(CancelsWithoutKeeping(), 0) << "the cancel is owed";

        // The second Apply, other values; the device does not answer the owed cancel either.
        Sim->ClearFaults();
        hartsim::SimFault noCancel;
        noCancel.FaultKind = hartsim::SimFault::Silence;
        noCancel.Count = -1;
        noCancel.Command = 130;
        Sim->AddFault(noCancel);
        const qsizetype logged = Sim->RequestLog.size();
        std::map<int, double> moved = held;
        moved[4] -= 0.5;
        moved[5] += 0.1;
        moved[34] += 5;
        Boxes.Answers = { TModalResult::mrOk, TModalResult::mrOk };
        const std::map<int, double> second = K700EchoInfoApply::TypeAndApply(*diagram, moved);
        ASSERT_EQ(second.size(), 3u);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        ASSERT_TRUE(std::none_of(Sim->RequestLog.begin() + logged, Sim->RequestLog.end(),
            [](const hartsim::SimRequestLogEntry& R) { return R.Command == 132; }))
            << "a write of the second Apply went out";
        const auto expectNeverSent = [&](const char* When) {
            for (const int p : { 4, 5, 34 }) {
                SCOPED_TRACE(testing::Message() << When << ", P" << p);
                const int row = K700EchoInfoApply::RowOf(rows, p);
                ASSERT_GE(row, 0);
                const TEchoMapInfoParamItem* info = rows.ItemAt(row);
                EXPECT_NEAR(info->GetValueInFloat(), second.at(p), 1e-4);
                EXPECT_NE(info->GetValueInFloat(), first.at(p));
                EXPECT_TRUE(info->GetValueChanged());
                EXPECT_EQ(info->GetStatus().toStdString(), WriteOutcomeText(TWriteOutcome::NotSent).toStdString());
                EXPECT_EQ(rows.index(row, 0).data(Qt::ToolTipRole).toString().toStdString(),
                    WriteOutcomeText(TWriteOutcome::NotSent).toStdString());
            }
            const TChartAxis* marks = diagram->ChartModel().Bottom2Axis();
            ASSERT_EQ(marks->Marks.size(), 2u);
            EXPECT_TRUE(marks->Marks[1].Text.contains(WriteOutcomeText(TWriteOutcome::NotSent)))
                << qPrintable(marks->Marks[1].Text);
        };
        expectNeverSent("the second Apply ended");

        // The device answers again: the owed cancel goes first, then the echo list is read.
        Sim->ClearFaults();
        k700->EchoListGetRequested(101);
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        ASSERT_GE(CancelsWithoutKeeping(), 1) << "the device answered the cancel";
        for (const int p : { 4, 5, 34 })
            EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(p)].Value, held.at(p), 1e-4) << "P" << p;
        expectNeverSent("the device answered the cancel");
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// A service batch that writes and fails, on every model's window, through the one wiring every model window
// runs its service operations through (StartPreparedBatch): the batch writes First, which the device takes,
// and Failing, which the device refuses or whose write the user cancels while it is out. Where the network
// cancels the session afterwards the device drops First too, and both rows stay unsent, saying so; a K700
// under its edition's code is not cancelled and keeps First, whose row then shows it written.
struct TServiceWriteRow {
    TSessionRow Session;
    const char* Name;
    // The network cancels the device's session after the failure, and the device drops what it took.
    bool SessionCancelled = true;
};

void PrintTo(const TServiceWriteRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TServiceWriteRow ServiceWriteRows[] = {
    { SessionRows[0], "K400" },
    { SessionRows[1], "GOB900" },
    { SessionRows[2], "DR600" },
    { SessionRows[3], "DJ600" },
    { SessionRows[4], "FL900" },
    { SessionRows[5], "K700" },
    { SessionRows[6], "HZ800" },
    { TSessionRow { "K700", "k700", 10, 11 }, "K700_edition", false },
};

class ServiceWriteSessionTest : public SessionWindowFixture, public ::testing::WithParamInterface<TServiceWriteRow> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(GetParam().Session.Profile, GetParam().Session.Prepare));
    }
    // The service batch: First and Failing written one step above what the device holds.
    void StartServiceWrite(TVtlServicePrgWForm& Window, int First, int Failing)
    {
        THART_VtlGeneric* engine = Window.VtlEngine();
        engine->ClearParamTableChecked();
        for (const int p : { First, Failing }) {
            engine->SetParam(p, Sim->Maker.Params[static_cast<size_t>(p)].Value + 1);
            engine->SetParamChecked(p, true);
        }
        engine->PrepareParamWriteBatch();
        ASSERT_TRUE(Window.StartPreparedBatch(true, TSystemStatus::sys_stat_SendSettings));
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
    }
};

TEST_P(ServiceWriteSessionTest, EveryRowOfAFailedServiceWriteSaysWhatTheDeviceHolds)
{
    const TServiceWriteRow& row = GetParam();
    const int first = row.Session.First;
    const int failing = row.Session.Failing;
    RunPrgWindow<TVtlServicePrgWForm>(Device, [&](TVtlServicePrgWForm& window) {
        QCoreApplication::processEvents();
        for (const bool userCancels : { false, true }) {
            SCOPED_TRACE(userCancels ? "cancelled by the user" : "refused");
            if (userCancels && !row.SessionCancelled)
                continue;
            const double heldFirst = Sim->Maker.Params[static_cast<size_t>(first)].Value;
            const double heldFailing = Sim->Maker.Params[static_cast<size_t>(failing)].Value;
            Sim->ClearFaults();
            if (!userCancels) {
                RefuseWritesOf(failing);
            }
            bool cancelClicked = false;
            Server.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
                hartsim::SimRequestReader reader;
                reader.Feed(Entry.Bytes);
                const std::optional<hartsim::SimRequest> R
                    = Entry.EntryKind == hartsim::SimTranscriptEntry::Request ? reader.TakeRequest() : std::nullopt;
                if (userCancels && !cancelClicked && R && R->Command == 132 && !R->Data.isEmpty()
                    && static_cast<uint8_t>(R->Data[0]) == failing) {
                    cancelClicked = true;
                    Boxes.Answers = { TModalResult::mrYes };
                    window.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->click();
                }
            };
            Sim->Maker.ModeRequests.clear();
            Boxes.Answers = { TModalResult::mrOk };
            ASSERT_NO_FATAL_FAILURE(StartServiceWrite(window, first, failing));
            Server.OnTranscript = nullptr;

            EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(failing)].Value, heldFailing);
            if (row.SessionCancelled) {
                EXPECT_EQ(CancelsWithoutKeeping(), 1);
                EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(first)].Value, heldFirst);
                ExpectUnsentRow(window, first, std::nullopt, WriteOutcomeText(TWriteOutcome::NotKept));
                ExpectUnsentRow(window, failing, std::nullopt,
                    userCancels ? WriteOutcomeText(TWriteOutcome::NotKept)
                                : WriteOutcomeText(TWriteOutcome::NotKept, QStringLiteral("PARAMETER TOO LARGE!")));
            } else {
                EXPECT_EQ(CancelsWithoutKeeping(), 0);
                EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(first)].Value, heldFirst + 1);
                const TParameterItem* kept = Item(first);
                EXPECT_NEAR(kept->GetValue(), heldFirst + 1, 1e-4);
                EXPECT_FALSE(kept->GetValueChanged());
                EXPECT_FALSE(kept->GetChecked());
                if (const TRealParamItem* real = PageModelRow(window, first)) {
                    EXPECT_NEAR(real->GetValue(), heldFirst + 1, 1e-4);
                    EXPECT_FALSE(real->GetValueChanged());
                }
                ExpectUnsentRow(window, failing, std::nullopt,
                    WriteOutcomeText(TWriteOutcome::Refused, QStringLiteral("PARAMETER TOO LARGE!")));
            }
            EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());

            // A Refresh that discards the rows reads what the device holds, for the next round.
            Sim->ClearFaults();
            Boxes.Answers = { TModalResult::mrYes, TModalResult::mrYes };
            Click(window, "DownloadDeviceSettingsFromDeviceGomb");
            if (HasFatalFailure())
                return;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, ServiceWriteSessionTest, ::testing::ValuesIn(ServiceWriteRows),
    [](const ::testing::TestParamInfo<TServiceWriteRow>& Info) { return std::string(Info.param.Name); });

// The K700 under the maker's own code, whose session the network cancels after a failure (the parameter
// numbers come from the device's information list).
INSTANTIATE_TEST_SUITE_P(Models, FailedServiceWriteTest,
    ::testing::Values(TSessionRow { "K700", "k700", 0, 0, MakersOwnCode }),
    [](const ::testing::TestParamInfo<TSessionRow>& Info) { return std::string(Info.param.Model); });

INSTANTIATE_TEST_SUITE_P(Models, FailedWriteSessionTest, ::testing::ValuesIn(SessionRows),
    [](const ::testing::TestParamInfo<TSessionRow>& Info) { return std::string(Info.param.Model); });

// ---- What a session that ends early left in the device, by how it ended and what became of its cancel ----

enum class TSessionEnd {
    Refused, // the device refuses the second write every time it is asked
    Warned, // the device carries the second write out with a warning (response code 8)
    Silence, // the device falls silent at the second write
    SlaveError, // the reply to the second write is too short to be taken
    UserCancel, // the user cancels the window's Send while the second write is out
    EditorCancel, // the user cancels the parameter-set editor's download while the second write is out
    ServiceBatch, // the K700's write of echo-information parameters, the second refused
    // The device refuses the second write with "INVALID SELECTION!" (response code 2): the walk passes over
    // that step and the session goes on to a good end, leaving the remote mode keeping what it took.
    InvalidSelection,
};

// Where the user started the write (a session end reached from several of them is a row per entry).
enum class TEntry {
    WindowSend, // the programming window's Send
    EditorDownload, // the parameter-set editor's Download
};

enum class TCancelFate {
    Answered, // the cancel of the session goes out at the end and the device answers it
    AnsweredWithWarning, // the same, its answer with a warning (response code 8): carried out
    Unanswered, // it goes out and the device never answers it
    Owed, // the device is silent: the cancel waits for its next answer
    OwedAnsweredLater, // the same, and a later batch finds the device back: the cancel goes out first
    OwedAnsweredInNextSend, // the same, the later batch the user's next Send, which fails before its first write
    DamagedAnsweredLater, // its answer is damaged: owed, and answered when a later batch sends it first
    Refused, // the device refuses it (response code 16): nothing more is sent
    RefusedByCommError, // the device reports the request damaged (a communication-error byte): not taken
    NotSentByRule, // the K700 under its edition firm's code: no cancel follows a failure
    NoneAfterAGoodEnd, // the session ends well: no cancel is due
};

struct TEndCase {
    const char* Name;
    TSessionEnd End;
    TCancelFate Cancel;
    TWriteOutcome First; // the write before the failing one, answered by the device
    TWriteOutcome Failing;
    // What the message says of the session (a part of its sentence); nullptr: no message comes.
    const char* Claim;
    // What a further message says once the device's answer to the cancel contradicts the first.
    const char* LaterClaim = nullptr;
    TEntry Entry = TEntry::WindowSend;
    TWriteOutcome Third = TWriteOutcome::NotSent; // the write after the failing one
};

void PrintTo(const TEndCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

using O = TWriteOutcome;
const char* const BeingCancelled = "The write session is being cancelled";
const char* const MayStillHold = "The device may still hold the values it accepted in this session";
const char* const KeepsAndMayStay
    = "The device keeps the values it accepted in this session and may still be in remote programming mode.";
const char* const RefusedTheCancel = "The device refused the cancel of this session";
const char* const DidNotTakeTheCancel = "The device did not take the cancel of this session";
// Said of a write the walk passed over, as of any refused write: the reply, the parameter, the session.
const char* const InvalidSelectionOfP05 = "HART: OK\r\nDevice : INVALID SELECTION!\r\nThe write of parameter P05 "
                                          "failed.\r\nThe device keeps the values it accepted in this session.";

// The third parameter of each session is never sent: a typed one says so. Not in the table, because they
// cannot happen: a cancel owed after an end other than silence (the end after any answer sends the cancel
// at once), a cancel sent at the end of a silent session (a silent device is not sent it: it is owed), and
// the user's cancel while the device is silent (the cancel request ends the batch at the next silence,
// which is the silence row).
const TEndCase EndCases[] = {
    // A refusal is asked before the end: the message can only say that the cancel is going out.
    { "RefusedCancelAnswered", TSessionEnd::Refused, TCancelFate::Answered, O::NotKept, O::NotKept, BeingCancelled },
    // A warning is the device's remark on a cancel it carried out: the session is dropped.
    { "RefusedCancelAnsweredWithWarning", TSessionEnd::Refused, TCancelFate::AnsweredWithWarning, O::NotKept,
        O::NotKept, BeingCancelled },
    { "RefusedCancelUnanswered", TSessionEnd::Refused, TCancelFate::Unanswered, O::Unknown, O::Refused,
        BeingCancelled },
    { "RefusedNoCancel", TSessionEnd::Refused, TCancelFate::NotSentByRule, O::Kept, O::Refused, KeepsAndMayStay },
    // A damaged answer to the cancel says nothing: the cancel stays owed until the device answers it.
    { "RefusedCancelDamaged", TSessionEnd::Refused, TCancelFate::DamagedAnsweredLater, O::NotKept, O::NotKept,
        BeingCancelled },
    // A device that refuses the cancel may keep what it took: nothing says otherwise, and nothing more goes out.
    // The user, told that the cancel was going out, is told when the device refuses it (or does not take it).
    { "RefusedCancelRefused", TSessionEnd::Refused, TCancelFate::Refused, O::Unknown, O::Refused, BeingCancelled,
        RefusedTheCancel },
    { "RefusedCancelRefusedByCommError", TSessionEnd::Refused, TCancelFate::RefusedByCommError, O::Unknown, O::Refused,
        BeingCancelled, DidNotTakeTheCancel },
    // A warning is no refusal: the device carried the write out, and the value is unknown until the device
    // answers the cancel.
    { "WarnedCancelAnswered", TSessionEnd::Warned, TCancelFate::Answered, O::NotKept, O::NotKept, BeingCancelled },
    { "WarnedCancelRefused", TSessionEnd::Warned, TCancelFate::Refused, O::Unknown, O::Unknown, BeingCancelled,
        RefusedTheCancel },
    { "WarnedNoCancel", TSessionEnd::Warned, TCancelFate::NotSentByRule, O::Kept, O::Unknown, KeepsAndMayStay },
    { "SilenceCancelOwed", TSessionEnd::Silence, TCancelFate::Owed, O::Unknown, O::Unknown, MayStillHold },
    { "SilenceCancelAnsweredLater", TSessionEnd::Silence, TCancelFate::OwedAnsweredLater, O::NotKept, O::NotKept,
        MayStillHold },
    // The session stays the device's last until the next Send writes: its cancel goes first, and a Send failing
    // before its first write leaves the rows of that session, not kept.
    { "SilenceCancelAnsweredInNextSend", TSessionEnd::Silence, TCancelFate::OwedAnsweredInNextSend, O::NotKept,
        O::NotKept, MayStillHold },
    { "SilenceNoCancel", TSessionEnd::Silence, TCancelFate::NotSentByRule, O::Kept, O::Unknown, KeepsAndMayStay },
    // A damaged reply says nothing of what the device did with the value.
    { "SlaveErrorCancelAnswered", TSessionEnd::SlaveError, TCancelFate::Answered, O::NotKept, O::NotKept,
        BeingCancelled },
    { "SlaveErrorCancelUnanswered", TSessionEnd::SlaveError, TCancelFate::Unanswered, O::Unknown, O::Unknown,
        BeingCancelled },
    // The report says the cancel is going out; a second one comes when the device refuses it.
    { "SlaveErrorCancelRefused", TSessionEnd::SlaveError, TCancelFate::Refused, O::Unknown, O::Unknown, BeingCancelled,
        RefusedTheCancel },
    { "SlaveErrorNoCancel", TSessionEnd::SlaveError, TCancelFate::NotSentByRule, O::Kept, O::Unknown, KeepsAndMayStay },
    // The device answers the write out when the user cancels: without a cancel it keeps it.
    { "UserCancelCancelAnswered", TSessionEnd::UserCancel, TCancelFate::Answered, O::NotKept, O::NotKept, nullptr },
    { "UserCancelCancelUnanswered", TSessionEnd::UserCancel, TCancelFate::Unanswered, O::Unknown, O::Unknown, nullptr },
    { "UserCancelNoCancel", TSessionEnd::UserCancel, TCancelFate::NotSentByRule, O::Kept, O::Kept, nullptr },
    { "EditorCancelCancelAnswered", TSessionEnd::EditorCancel, TCancelFate::Answered, O::NotKept, O::NotKept, nullptr },
    { "EditorCancelCancelUnanswered", TSessionEnd::EditorCancel, TCancelFate::Unanswered, O::Unknown, O::Unknown,
        nullptr },
    { "EditorCancelNoCancel", TSessionEnd::EditorCancel, TCancelFate::NotSentByRule, O::Kept, O::Kept, nullptr },
    { "ServiceBatchCancelAnswered", TSessionEnd::ServiceBatch, TCancelFate::Answered, O::NotKept, O::NotKept,
        BeingCancelled },
    { "ServiceBatchCancelUnanswered", TSessionEnd::ServiceBatch, TCancelFate::Unanswered, O::Unknown, O::Refused,
        BeingCancelled },
    { "ServiceBatchNoCancel", TSessionEnd::ServiceBatch, TCancelFate::NotSentByRule, O::Kept, O::Refused,
        KeepsAndMayStay },
    // The write passed over stays the user's unsent change, refused with the device's reason, and is said so
    // however the write was started; the others are kept.
    { "InvalidSelectionSkippedInTheWindow", TSessionEnd::InvalidSelection, TCancelFate::NoneAfterAGoodEnd, O::Kept,
        O::Refused, InvalidSelectionOfP05, nullptr, TEntry::WindowSend, O::Kept },
    { "InvalidSelectionSkippedInTheEditor", TSessionEnd::InvalidSelection, TCancelFate::NoneAfterAGoodEnd, O::Kept,
        O::Refused, InvalidSelectionOfP05, nullptr, TEntry::EditorDownload, O::Kept },
};

class SessionEndTest : public SessionWindowFixture, public ::testing::WithParamInterface<TEndCase> {
protected:
    void SetUp() override
    {
        const TEndCase& c = GetParam();
        // The K700 is the model without a cancel after a failure, and the one with the service write; under
        // the maker's own code the network cancels its session like the others'.
        const bool k700 = c.End == TSessionEnd::ServiceBatch || c.Cancel == TCancelFate::NotSentByRule;
        const bool ownCode = k700 && c.Cancel != TCancelFate::NotSentByRule;
        ASSERT_NO_FATAL_FAILURE(SetUpSession(k700 ? "k700" : "dr600", ownCode ? MakersOwnCode : nullptr));
        Params = k700 && c.End != TSessionEnd::ServiceBatch ? QList<int> { 10, 11, 20 } : QList<int> { 4, 5, 6 };
    }

    // The device's answer to the failing write and to the cancel of the session, as the case wants.
    void AddFaults(int Failing)
    {
        const TEndCase& c = GetParam();
        hartsim::SimFault fault;
        fault.Count = -1;
        fault.Command = 132;
        fault.DataPrefix = QByteArray(1, static_cast<char>(Failing));
        switch (c.End) {
        case TSessionEnd::Refused:
        case TSessionEnd::ServiceBatch:
            fault.FaultKind = hartsim::SimFault::ResponseCode;
            fault.Value = 3;
            Sim->AddFault(fault);
            break;
        case TSessionEnd::Warned:
            fault.FaultKind = hartsim::SimFault::ResponseCode;
            fault.Value = 8;
            Sim->AddFault(fault);
            break;
        case TSessionEnd::InvalidSelection:
            fault.FaultKind = hartsim::SimFault::ResponseCode;
            fault.Value = 2;
            Sim->AddFault(fault);
            break;
        case TSessionEnd::SlaveError:
            fault.FaultKind = hartsim::SimFault::ResponseCode;
            fault.Value = 0;
            Sim->AddFault(fault);
            break;
        case TSessionEnd::Silence:
            fault.FaultKind = hartsim::SimFault::Silence;
            Sim->AddFault(fault);
            break;
        case TSessionEnd::UserCancel:
        case TSessionEnd::EditorCancel:
            break;
        }
        hartsim::SimFault cancel;
        cancel.Count = -1;
        cancel.Command = 130;
        cancel.DataPrefix = QByteArray::fromHex("000002");
        switch (c.Cancel) {
        case TCancelFate::Unanswered:
            cancel.FaultKind = hartsim::SimFault::Silence;
            break;
        case TCancelFate::DamagedAnsweredLater:
            cancel.FaultKind = hartsim::SimFault::BadChecksum;
            cancel.Count = 1;
            break;
        case TCancelFate::Refused:
            cancel.FaultKind = hartsim::SimFault::ResponseCode;
            cancel.Value = 16;
            break;
        case TCancelFate::AnsweredWithWarning:
            cancel.FaultKind = hartsim::SimFault::ResponseCode;
            cancel.Value = 8;
            break;
        case TCancelFate::RefusedByCommError:
            cancel.FaultKind = hartsim::SimFault::CommError;
            cancel.Value = 0x10;
            break;
        default:
            return;
        }
        Sim->AddFault(cancel);
    }

    // Parameter P's item and, in a window, its row say Outcome; every outcome but "kept" leaves the user's
    // value unsent.
    void ExpectOutcome(THARTVtlGenericPrgWForm* Window, int P, TWriteOutcome Outcome, bool Refused, bool Warned = false)
    {
        SCOPED_TRACE(testing::Message() << "P" << P);
        const TParameterItem* item = Item(P);
        ASSERT_NE(item, nullptr);
        const QString reason = !Refused                       ? QString()
            : GetParam().End == TSessionEnd::InvalidSelection ? QStringLiteral("INVALID SELECTION!")
                                                              : QStringLiteral("PARAMETER TOO LARGE!");
        QString status = Outcome == TWriteOutcome::Kept ? QStringLiteral("OK!") : WriteOutcomeText(Outcome, reason);
        if (Warned && Outcome == TWriteOutcome::Unknown)
            status = WarnedOutcomeText(QStringLiteral("Response Err.Code: 8"));
        EXPECT_EQ(item->GetStatus().toStdString(), status.toStdString());
        EXPECT_EQ(item->GetValueChanged(), Outcome != TWriteOutcome::Kept);
        if (!Window)
            return;
        if (const QTreeWidgetItem* row = Window->ParametersFrame()->RowOf(P)) {
            EXPECT_EQ(row->text(TParameters_Frame::ColStatus).toStdString(), status.toStdString());
        }
    }

    void ExpectMessage() const
    {
        const QString shown = Boxes.Shown.join(u'|');
        if (GetParam().Claim) {
            EXPECT_TRUE(shown.contains(QLatin1String(GetParam().Claim))) << shown.toStdString();
        }
        // A message that says more of the cancel comes only once the device's answer says it, after the one
        // that said the cancel was going out.
        const QLatin1String later(GetParam().LaterClaim ? GetParam().LaterClaim : "the cancel of this session");
        const qsizetype laterAt = shown.indexOf(later);
        EXPECT_EQ(laterAt >= 0, GetParam().LaterClaim != nullptr) << shown.toStdString();
        if (GetParam().LaterClaim && GetParam().Claim) {
            EXPECT_LT(shown.indexOf(QLatin1String(GetParam().Claim)), laterAt) << shown.toStdString();
        }
        // Said only once the device has answered the cancel, which no message waits for.
        EXPECT_FALSE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
    }

    // A level-to-volume table sent after the session, which the device takes whole: the write ends well and
    // says nothing of a failure, though the session before it (its cancel refused) still holds a refused
    // write, and the device holds the table.
    void ExpectATableWriteStandsApart(THARTVtlGenericPrgWForm& Window)
    {
        TVMTHolder* table = Window.VtlEngine()->VMTTable();
        ASSERT_NE(table, nullptr);
        table->DelAllItems();
        const QList<hartsim::SimVMTPair> pairs { { 0.5f, 10.0f }, { 1.5f, 250.0f }, { 2.5f, 900.0f } };
        for (const hartsim::SimVMTPair& pair : pairs)
            table->AddNewItem(pair.Input, pair.Output, QString());
        Boxes.Shown.clear();
        Sim->RequestLog.clear();
        Window.VMTFrame()->SendVMTItemsToDevice();
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        EXPECT_TRUE(Boxes.Shown.isEmpty()) << Boxes.Shown.join(u'|').toStdString();
        EXPECT_EQ(Sim->Maker.VMT, pairs);
        const auto written = std::count_if(Sim->RequestLog.begin(), Sim->RequestLog.end(),
            [](const hartsim::SimRequestLogEntry& R) { return R.Command == 134; });
        EXPECT_EQ(written, pairs.size() + 1) << "each pair, then the end of the table";
        EXPECT_EQ(CancelsOnTheLine(), 0);
    }

    QList<int> Params;
};

TEST_P(SessionEndTest, EachRowAndTheMessageSayWhatTheLineShowed)
{
    const TEndCase& c = GetParam();
    const bool failingRefused
        = c.End == TSessionEnd::Refused || c.End == TSessionEnd::ServiceBatch || c.End == TSessionEnd::InvalidSelection;
    const bool failingWarned = c.End == TSessionEnd::Warned;
    // What the device held before the Send and what the user gave it, by parameter.
    std::map<int, double> held;
    std::map<int, double> typed;
    const auto deviceValue = [this](int P) { return Sim->Maker.Params[static_cast<size_t>(P)].Value; };
    // Each row says its outcome, and the device holds what the row says: the value sent where kept, the value
    // from before where not kept, refused or never sent (an unknown row may go either way).
    const auto expectRow
        = [&](THARTVtlGenericPrgWForm* Window, int P, TWriteOutcome Outcome, bool Refused, bool Warned = false) {
              ExpectOutcome(Window, P, Outcome, Refused, Warned);
              SCOPED_TRACE(testing::Message() << "the device's P" << P);
              if (Outcome == TWriteOutcome::Kept) {
                  EXPECT_NEAR(deviceValue(P), typed[P], 1e-4);
              } else if (Outcome != TWriteOutcome::Unknown) {
                  EXPECT_NEAR(deviceValue(P), held[P], 1e-4);
              }
          };
    const auto expectRows = [&](THARTVtlGenericPrgWForm* Window, const QList<int>& P) {
        expectRow(Window, P[0], c.First, false);
        expectRow(Window, P[1], c.Failing, failingRefused, failingWarned);
        // A value the session never sent says so, the service batch's included.
        expectRow(Window, P[2], c.Third, false);
    };
    if (c.End == TSessionEnd::EditorCancel || c.Entry == TEntry::EditorDownload) {
        TParameterHolder* holder = Device->DeviceParameterHolder();
        holder->GetParameters()->AllCheckedStateClear();
        TDeviceParameterEditorForm editor(Net.get(), Device);
        for (int p : Params) {
            TParameterItem* item = Item(p);
            ASSERT_NE(item, nullptr);
            held[p] = deviceValue(p);
            typed[p] = held[p] + 0.5;
            item->SetMaxValueCheck(false);
            item->SetMinValueCheck(false);
            item->SetValue(static_cast<float>(typed[p]));
            item->SetChecked(true);
        }
        AddFaults(Params[1]);
        if (c.End == TSessionEnd::EditorCancel)
            CancelAtTheFailingWrite(Params[1], [&] { return editor.WaitDialog(); });
        // A download that ends well closes the editor.
        editor.SetExitOnDownloadComplete(true);
        Boxes.Answers = { TModalResult::mrYes };
        editor.DownloadParametersToDevice();
        ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        expectRows(nullptr, Params);
        ExpectMessage();
        EXPECT_NE(editor.result(), static_cast<int>(TModalResult::mrOk)) << "closed as after a download";
        return;
    }
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        QList<int> params = Params;
        if (c.End == TSessionEnd::ServiceBatch) {
            auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
            auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(window.VtlEngine());
            ASSERT_TRUE(k700 && engine && engine->EchoInfoStorageHolder());
            window.SetUserSecurityLevel(127);
            const QList<TEchoMapInfoParamItem*> chosen = ChosenEchoInfos(*engine, 3);
            ASSERT_EQ(chosen.size(), 3);
            params.clear();
            for (TEchoMapInfoParamItem* info : chosen) {
                const int p = info->GetItemNumberID();
                params << p;
                held[p] = deviceValue(p);
                typed[p] = info->GetValueInFloat();
                info->SetSelectedToDownload(true);
            }
            AddFaults(params[1]);
            // The third is refused too, should it ever be sent.
            AddFaults(params[2]);
            Boxes.Answers = { TModalResult::mrOk };
            k700->EchoListMapFrame()->OnWriteEchoInfoParamsToDevice(nullptr);
            ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
        } else {
            for (int p : params) {
                held[p] = deviceValue(p);
                typed[p] = Change(window, p);
            }
            AddFaults(params[1]);
            if (c.End == TSessionEnd::UserCancel)
                CancelAtTheFailingWrite(params[1], [&] { return window.WaitDialog(); });
            // The K700 asks before it sends.
            Boxes.Answers = { TModalResult::mrYes };
            Click(window, "MentesGomb");
            if (HasFatalFailure())
                return;
        }
        ExpectMessage();
        const bool answeredLater = c.Cancel == TCancelFate::OwedAnsweredLater
            || c.Cancel == TCancelFate::OwedAnsweredInNextSend || c.Cancel == TCancelFate::DamagedAnsweredLater;
        if (answeredLater) {
            {
                SCOPED_TRACE("before the device answers again");
                ExpectOutcome(&window, params[0], TWriteOutcome::Unknown, false);
                ExpectOutcome(&window, params[1], failingRefused ? TWriteOutcome::Refused : TWriteOutcome::Unknown,
                    failingRefused);
            }
            if (c.Cancel == TCancelFate::OwedAnsweredInNextSend) {
                // The device is back but refuses the remote mode of the next Send: the owed cancel went first,
                // and the message, shown after its answer, says what the device kept of the last session.
                Sim->ClearFaults();
                hartsim::SimFault enterRefused;
                enterRefused.FaultKind = hartsim::SimFault::ResponseCode;
                enterRefused.Value = 16;
                enterRefused.Count = -1;
                enterRefused.Command = 130;
                enterRefused.DataPrefix = QByteArray::fromHex("000001");
                Sim->AddFault(enterRefused);
                Boxes.Shown.clear();
                Boxes.Answers = { TModalResult::mrYes };
                Click(window, "MentesGomb");
                if (HasFatalFailure())
                    return;
                const QString shown = Boxes.Shown.join(u'|');
                EXPECT_TRUE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
            } else {
                ASSERT_NO_FATAL_FAILURE(ReadStatusAgain(*window.VtlEngine()));
            }
            EXPECT_EQ(CancelsWithoutKeeping(), c.Cancel == TCancelFate::DamagedAnsweredLater ? 2 : 1);
        }
        expectRows(&window, params);
        if (c.First == TWriteOutcome::NotKept) {
            EXPECT_FALSE(Sim->Maker.InRemoteMode());
        }
        if (c.Cancel == TCancelFate::Refused || c.Cancel == TCancelFate::RefusedByCommError) {
            // The device still holds the first value in its remote mode; the device answering again is not sent
            // the cancel again, and the rows stay as they are.
            EXPECT_TRUE(Sim->Maker.InRemoteMode());
            EXPECT_NEAR(deviceValue(params[0]), typed[params[0]], 1e-4);
            if (failingWarned) {
                EXPECT_NEAR(deviceValue(params[1]), typed[params[1]], 1e-4);
            }
            ASSERT_NO_FATAL_FAILURE(ReadStatusAgain(*window.VtlEngine()));
            EXPECT_EQ(CancelsOnTheLine(), 1);
            {
                SCOPED_TRACE("after the device answered again");
                expectRows(&window, params);
            }
            if (failingRefused) {
                SCOPED_TRACE("a table written after the session");
                ExpectATableWriteStandsApart(window);
                expectRows(&window, params);
            }
        }
        if (c.Cancel == TCancelFate::NotSentByRule || c.Cancel == TCancelFate::NoneAfterAGoodEnd) {
            EXPECT_EQ(CancelsWithoutKeeping(), 0);
        }
        if (c.Cancel == TCancelFate::NoneAfterAGoodEnd) {
            EXPECT_FALSE(Sim->Maker.InRemoteMode()) << "the session left keeping";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionEndTest, ::testing::ValuesIn(EndCases),
    [](const ::testing::TestParamInfo<TEndCase>& Info) { return std::string(Info.param.Name); });

} // namespace
