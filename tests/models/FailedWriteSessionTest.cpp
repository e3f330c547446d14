// A write session that fails part-way, on each model's programming window against hartsim's profile of
// the model: the user changes two parameters on their page and sends; the device takes the first write and
// fails the second (a reply too short for its command, a refusal, silence). On the failure the network
// cancels the device's remote mode without keeping, so the device drops the first value too. Afterwards no
// row may look written: both parameters show the typed values, stay changed and ticked with a status that
// says why, the message names the failing parameter and says the device kept none of the session (a send the
// user cancels while the second write is out leaves the same rows), the
// cancel goes out once (also while the error box stays open a while), and Send offers both again. A
// Refresh then shows what the device holds.

#include "SimWindowFixture.h"
#include "UserTyping.h"

#include "SimModels.h"
#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/FrameBindings.h"
#include "hart/THART_Generic.h"
#include "hart/TParameterTransfer.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

namespace {

struct TSessionRow {
    const char* Model;
    const char* Profile; // hartsim's model profile
    int First; // written first, taken by the device
    int Failing; // written second, failed
    void (*Prepare)(hartsim::SimDevice&) = nullptr; // the profile's values the user needs otherwise
};

// The current generator in automatic mode (P12's tens digit 0): the output assignments can be edited.
void AutomaticCurrentGenerator(hartsim::SimDevice& Device)
{
    double& p12 = Device.Maker.Params[12].Value;
    p12 -= std::fmod(std::floor(p12 / 10), 10) * 10;
}

const TSessionRow SessionRows[] = {
    { "K400", "k400", 4, 5 },
    { "GOB900", "gob900", 10, 11, AutomaticCurrentGenerator },
    { "DR600", "dr600", 4, 5 },
    { "DJ600", "dj600", 4, 5 },
    { "FL900", "fl900", 10, 11, AutomaticCurrentGenerator },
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

// A number field of the window bound to the whole of parameter P.
QWidget* NumberFieldOf(QWidget& Window, int P)
{
    for (QWidget* frame : Window.findChildren<QWidget*>())
        if (auto* table = dynamic_cast<IFrameBindingTable*>(frame))
            for (const TFrameBinding& row : table->Bindings())
                if (row.P == P && FrameBindingFillsNumber(row))
                    if (auto* field = frame->findChild<QWidget*>(QLatin1String(row.ObjectName));
                        qobject_cast<TMyBaseSpinEdit*>(field) || qobject_cast<QDoubleSpinBox*>(field))
                        return field;
    return nullptr;
}

double FieldValue(QWidget* Field)
{
    if (auto* spin = qobject_cast<TMyBaseSpinEdit*>(Field))
        return spin->GetValue();
    return qobject_cast<QDoubleSpinBox*>(Field)->value();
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

class FailedWriteSessionTest : public SimWindowFixture, public ::testing::WithParamInterface<TSessionRow> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        SetUserDialogs(&Boxes);
        Boxes.WhileOpen = [this] { LineClock->RunFor(4000); };
        RegisterModelPackages();
        Net = std::make_unique<THARTNetwork>(nullptr, NodeID);
        Net->SetComEngine(&Engine);
        Sim = &AddSimDevice(151, 5, 1);
        QString error;
        ASSERT_TRUE(hartsim::ConfigureSimModel(*Sim, QLatin1String(GetParam().Profile), std::nullopt, error))
            << error.toStdString();
        Sim->Identity.PollingAddress = 1;
        if (GetParam().Prepare)
            GetParam().Prepare(*Sim);
        Device = Detect(1, 1);
        ASSERT_NE(Device, nullptr);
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
    // The row of P in the Parameters page: its status and whether it shows the changed mark and is ticked.
    void ExpectUnsentRow(THARTVtlGenericPrgWForm& Window, int P, double Typed, const QString& Status)
    {
        SCOPED_TRACE(testing::Message() << "P" << P);
        const TParameterItem* item = Item(P);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->GetValue(), Typed, 1e-4);
        EXPECT_TRUE(item->GetValueChanged());
        EXPECT_TRUE(item->GetChecked());
        EXPECT_EQ(item->GetStatus().toStdString(), Status.toStdString());
        EXPECT_NEAR(FieldValue(NumberFieldOf(Window, P)), Typed, 1e-4);
        if (const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(P)) {
            EXPECT_EQ(row->text(TParameters_Frame::ColStatus).toStdString(), Status.toStdString());
            EXPECT_EQ(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
            EXPECT_EQ(row->checkState(TParameters_Frame::ColCaption), Qt::Checked);
        }
    }

    hartsim::SimDevice* Sim = nullptr;
    TDev_HartGeneric* Device = nullptr;
    TModalBoxDialogs Boxes;
};

TEST_P(FailedWriteSessionTest, NoParameterOfAFailedSessionLooksWritten)
{
    const TSessionRow& model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        for (const TFailure& failure : Failures) {
            SCOPED_TRACE(failure.Name);
            const double heldFirst = Sim->Maker.Params[static_cast<size_t>(model.First)].Value;
            const double heldFailing = Sim->Maker.Params[static_cast<size_t>(model.Failing)].Value;
            const double first = Change(window, model.First);
            const double failing = Change(window, model.Failing);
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
            // The progress names the parameter whose write is out.
            QString progressAtFailingWrite;
            const hartsim::SimCommandHandler write = Sim->Handler(132);
            Sim->SetHandler(132, [&, write](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
                if (!R.Data.isEmpty() && static_cast<uint8_t>(R.Data[0]) == model.Failing
                    && progressAtFailingWrite.isEmpty()) {
                    progressAtFailingWrite = window.WaitDialog()->GetMessageStr();
                    if (!failure.Kind) {
                        Boxes.Answers = { TModalResult::mrYes };
                        window.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->click();
                    }
                }
                return write(D, R);
            });
            Sim->Maker.ModeRequests.clear();
            const qsizetype logged = Sim->RequestLog.size();
            Boxes.Shown.clear();
            Click(window, "MentesGomb");
            Sim->SetHandler(132, write);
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

            ExpectUnsentRow(window, model.First, first, TParameterTransfer::NotKeptText());
            ExpectUnsentRow(window, model.Failing, failing, failure.Status);
            const QString shown = Boxes.Shown.join(u'|');
            if (!cancelled) {
                EXPECT_TRUE(shown.contains(failingP)) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QStringLiteral("keeps none"))) << shown.toStdString();
            }
            EXPECT_FALSE(shown.contains(QStringLiteral("Device : OK!"))) << shown.toStdString();
            EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());

            // A Refresh reads what the device holds; a cancel the silent device was owed goes out now.
            Sim->ClearFaults();
            Boxes.Answers = { TModalResult::mrYes, TModalResult::mrYes };
            Click(window, "DownloadDeviceSettingsFromDeviceGomb");
            if (HasFatalFailure())
                return;
            EXPECT_EQ(CancelsWithoutKeeping(), 1);
            EXPECT_EQ(Sim->Maker.Params[static_cast<size_t>(model.First)].Value, heldFirst);
            for (const auto& [p, held] : { std::pair { model.First, heldFirst }, { model.Failing, heldFailing } }) {
                SCOPED_TRACE(testing::Message() << "after Refresh, P" << p);
                EXPECT_NEAR(Item(p)->GetValue(), held, 1e-4);
                EXPECT_NEAR(FieldValue(NumberFieldOf(window, p)), held, 1e-4);
                EXPECT_EQ(Item(p)->GetStatus().toStdString(), "OK!");
                EXPECT_FALSE(Item(p)->GetValueChanged());
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, FailedWriteSessionTest, ::testing::ValuesIn(SessionRows),
    [](const ::testing::TestParamInfo<TSessionRow>& Info) { return std::string(Info.param.Model); });

} // namespace
