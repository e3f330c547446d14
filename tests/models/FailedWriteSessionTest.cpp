// A write session that fails part-way, on each model's programming window against hartsim's profile of
// the model: the user changes two parameters on their page and sends; the device takes the first write and
// fails the second (a reply too short for its command, a refusal, silence). On the failure the network
// cancels the device's remote mode without keeping, so the device drops the first value too. Afterwards no
// row may look written: both parameters show the typed values, stay changed and ticked with a status that
// says why, the message names the failing parameter and says the device kept none of the session (a send the
// user cancels while the second write is out leaves the same rows), the
// cancel goes out once (also while the error box stays open a while), and Send offers both again. A
// Refresh then shows what the device holds.

#include "ProfileDeviceFixture.h"
#include "UserTyping.h"

#include "SimModels.h"
#include "controls/MyPHControlsForDTM.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/FrameBindings.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echowindows/TK700EchoListMapFrame.h"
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

#include <QLineEdit>
#include <QPushButton>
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
    QString Status; // the failing row's
};

QString NoAnswer()
{
    return QStringLiteral("No answer!");
}

const TFailure Failures[] = {
    // Response code 0 and no data: too short for the parameter reply.
    { "a reply too short", hartsim::SimFault::ResponseCode, 0, THART_Generic::ReplyTooShortText() },
    { "refused", hartsim::SimFault::ResponseCode, 3, QStringLiteral("PARAMETER TOO LARGE!") },
    { "silent", hartsim::SimFault::Silence, 0, NoAnswer() },
    { "cancelled by the user", std::nullopt, 0, TParameterTransfer::NotKeptText() },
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

// A model's window over a session row's device, with the checks of its rows.
class SessionFixture : public ProfileDeviceFixture {
protected:
    void SetUpSession(const TSessionRow& Row)
    {
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(Row.Profile, Row.Prepare));
        SetUserDialogs(&Boxes);
        Boxes.WhileOpen = [this] { LineClock->RunFor(4000); };
    }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }
    int CancelsWithoutKeeping() const { return static_cast<int>(Sim->Maker.ModeRequests.count(2)); }
    void Click(QWidget& Window, const char* Name)
    {
        auto* button = Window.findChild<QPushButton*>(QLatin1String(Name));
        ASSERT_TRUE(button && button->isEnabled()) << Name;
        button->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        // The transfer-end message the window posts itself at the end, taken before the user goes on.
        QCoreApplication::processEvents();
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

    TModalBoxDialogs Boxes;
};

class FailedWriteSessionTest : public SessionFixture, public ::testing::WithParamInterface<TSessionRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpSession(GetParam())); }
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

            ExpectUnsentRow(window, typedFirst, first, TParameterTransfer::NotKeptText());
            ExpectUnsentRow(window, typedFailing, failing, failure.Status);
            // A parameter sent for a typed one holds its value from before the Send again, with the status of
            // its write; the typed one carries the change, so a discarded change leaves nothing to send.
            for (const auto& [p, held, status] :
                { std::tuple { model.First, listedFirst, TParameterTransfer::NotKeptText() },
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
                EXPECT_TRUE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
            }
            EXPECT_FALSE(shown.contains(QStringLiteral("Device : OK!"))) << shown.toStdString();
            EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());

            // A Refresh the user declines ("Discard the changes?" No) changes nothing in the rows.
            Boxes.Answers = { TModalResult::mrNo };
            Click(window, "DownloadDeviceSettingsFromDeviceGomb");
            if (HasFatalFailure())
                return;
            {
                SCOPED_TRACE("after a Refresh answered No");
                ExpectUnsentRow(window, typedFirst, first, TParameterTransfer::NotKeptText());
                ExpectUnsentRow(window, typedFailing, failing, failure.Status);
            }
            // Going through the other mode and back rebuilds the list from the items: the reasons stay.
            window.SetBasicAdvancedMode(true);
            window.SetBasicAdvancedMode(false);
            {
                SCOPED_TRACE("after a mode switch");
                ExpectUnsentRow(window, typedFirst, first, TParameterTransfer::NotKeptText());
                ExpectUnsentRow(window, typedFailing, failing, failure.Status);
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

// A service batch that fails while it writes: the K700's write of two echo-information parameters, the
// second refused. The device drops the session, so the first, answered write is not kept either: both rows
// stay unsent with their reasons, in the parameter list and in the page model.
class FailedServiceWriteTest : public FailedWriteSessionTest { };

TEST_P(FailedServiceWriteTest, NoParameterOfAFailedServiceWriteLooksWritten)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(window.VtlEngine());
        ASSERT_TRUE(k700 && engine && engine->EchoInfoStorageHolder());
        window.SetUserSecurityLevel(127);
        // Two information parameters of the device's list, chosen for download; the batch writes them in
        // number order.
        TEchoMapInfoParamItems* infos = engine->EchoInfoStorageHolder()->GetEchoInfoParameters();
        QList<TEchoMapInfoParamItem*> chosen;
        for (int i = 0; i < infos->Count() && chosen.size() < 2; ++i)
            if (TEchoMapInfoParamItem* info = infos->GetItem(i); info->GetUsedOn() && info->GetItemNumberID() >= 0
                && info->GetItemNumberID() < 100 && Item(info->GetItemNumberID()))
                chosen.append(info);
        ASSERT_EQ(chosen.size(), 2);
        std::sort(chosen.begin(), chosen.end(),
            [](const auto* A, const auto* B) { return A->GetItemNumberID() < B->GetItemNumberID(); });
        const int first = chosen[0]->GetItemNumberID();
        const int failing = chosen[1]->GetItemNumberID();
        hartsim::SimFault refused;
        refused.FaultKind = hartsim::SimFault::ResponseCode;
        refused.Value = 3;
        refused.Count = -1;
        refused.Command = 132;
        refused.DataPrefix = QByteArray(1, static_cast<char>(failing));
        Sim->AddFault(refused);
        Sim->Maker.ModeRequests.clear();
        for (TEchoMapInfoParamItem* info : chosen)
            info->SetSelectedToDownload(true);
        Boxes.Answers = { TModalResult::mrOk };
        k700->EchoListMapFrame()->OnWriteEchoInfoParamsToDevice(nullptr);
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();

        ASSERT_EQ(CancelsWithoutKeeping(), 1);
        ExpectUnsentRow(window, first, std::nullopt, TParameterTransfer::NotKeptText());
        ExpectUnsentRow(window, failing, std::nullopt, QStringLiteral("PARAMETER TOO LARGE!"));
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
    });
}

// The K700 under its edition's code, whose failed session the network does not cancel: the user types three
// echo-information values (as the echo diagram's editor does) and writes them; the device takes the first,
// refuses the second, and the third is never sent. Each row says what the device holds: the first written,
// the other two still the user's typed values, marked for Send in the parameter list, the page model and the
// echo-information list, with the refusal's reason and "not sent".
class K700EchoInfoWriteTest : public SessionFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpSession(TSessionRow { "K700", "k700", 0, 0 })); }
};

TEST_F(K700EchoInfoWriteTest, EveryRowOfAFailedTypedWriteSaysWhatTheDeviceHolds)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&window);
        auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(window.VtlEngine());
        ASSERT_TRUE(k700 && engine && engine->EchoInfoStorageHolder());
        window.SetUserSecurityLevel(127);
        TEchoMapInfoParamItems* infos = engine->EchoInfoStorageHolder()->GetEchoInfoParameters();
        QList<TEchoMapInfoParamItem*> chosen;
        for (int i = 0; i < infos->Count() && chosen.size() < 3; ++i)
            if (TEchoMapInfoParamItem* info = infos->GetItem(i); info->GetUsedOn() && info->GetItemNumberID() >= 0
                && info->GetItemNumberID() < 100 && Item(info->GetItemNumberID()))
                chosen.append(info);
        ASSERT_EQ(chosen.size(), 3);
        std::sort(chosen.begin(), chosen.end(),
            [](const auto* A, const auto* B) { return A->GetItemNumberID() < B->GetItemNumberID(); });
        const int kept = chosen[0]->GetItemNumberID();
        const int refused = chosen[1]->GetItemNumberID();
        const int unsent = chosen[2]->GetItemNumberID();
        std::map<int, double> held;
        std::map<int, double> typed;
        for (TEchoMapInfoParamItem* info : chosen) {
            const int p = info->GetItemNumberID();
            held[p] = Sim->Maker.Params[static_cast<size_t>(p)].Value;
            info->SetValue(held[p] + 1);
            typed[p] = info->GetValueInFloat();
            ASSERT_NE(typed[p], held[p]) << "P" << p;
            ASSERT_TRUE(info->GetValueChanged()) << "P" << p;
            info->SetSelectedToDownload(true);
        }
        hartsim::SimFault refusal;
        refusal.FaultKind = hartsim::SimFault::ResponseCode;
        refusal.Value = 3;
        refusal.Count = -1;
        refusal.Command = 132;
        refusal.DataPrefix = QByteArray(1, static_cast<char>(refused));
        Sim->AddFault(refusal);
        Sim->Maker.ModeRequests.clear();
        Boxes.Answers = { TModalResult::mrOk };
        k700->EchoListMapFrame()->OnWriteEchoInfoParamsToDevice(nullptr);
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();

        EXPECT_EQ(CancelsWithoutKeeping(), 0);
        EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(kept)].Value, typed[kept], 1e-4);
        EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(refused)].Value, held[refused], 1e-4);
        EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(unsent)].Value, held[unsent], 1e-4);
        {
            SCOPED_TRACE(testing::Message() << "kept, P" << kept);
            EXPECT_NEAR(Item(kept)->GetValue(), typed[kept], 1e-4);
            EXPECT_FALSE(Item(kept)->GetChecked());
            EXPECT_NE(Item(kept)->GetStatus(), WriteOutcomeText(TWriteOutcome::NotSent));
            EXPECT_FALSE(chosen[0]->GetValueChanged());
        }
        ExpectUnsentRow(window, refused, typed[refused],
            WriteOutcomeText(TWriteOutcome::Refused, QStringLiteral("PARAMETER TOO LARGE!")));
        ExpectUnsentRow(window, unsent, typed[unsent], WriteOutcomeText(TWriteOutcome::NotSent));
        for (TEchoMapInfoParamItem* info : { chosen[1], chosen[2] }) {
            SCOPED_TRACE(testing::Message() << "echo information P" << info->GetItemNumberID());
            EXPECT_NEAR(info->GetValueInFloat(), typed[info->GetItemNumberID()], 1e-4);
            EXPECT_TRUE(info->GetValueChanged()) << "the echo-information list shows the value as written";
        }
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

class ServiceWriteSessionTest : public SessionFixture, public ::testing::WithParamInterface<TServiceWriteRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpSession(GetParam().Session)); }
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
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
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
                hartsim::SimFault refused;
                refused.FaultKind = hartsim::SimFault::ResponseCode;
                refused.Value = 3;
                refused.Count = -1;
                refused.Command = 132;
                refused.DataPrefix = QByteArray(1, static_cast<char>(failing));
                Sim->AddFault(refused);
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

} // namespace
