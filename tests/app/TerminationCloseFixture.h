#pragma once
// A termination signal comes when no one is there to answer: the program ends without asking, gives its port
// back and saves its settings, whatever modal window or question is open, and a further signal does not stop
// that end half way. It writes the device nothing after the signal: a write session under way ends as the
// user's Cancel answered Yes ends it (the remote mode cancelled where that end cancels it, none for a device
// whose session is not cancelled), also with the abort question open, and the close waits for that end
// within its limit. The cases run on the shell's own network (tests/app) and, for the models whose windows
// only the program's model network makes, on that network (tests/models/network).

#include "AppTestSupport.h"
#include "SimConfig.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "app/ProgramEntry.h"
#include "app/TTerminationSignals.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/THARTGenericPrgWForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/TWidgetUserDialogs.h"
#include "hart/THART_VtlGeneric.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/OwnedObject.h"
#include "platform/TIniFile.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace termination {

inline const QString settingsChangedQuestion
    = QStringLiteral("The settings changed!\r\nDownload the new settings (parameters) into the device?");
inline const QString abortQuestion = QStringLiteral("Are you sure abort the current process?");
// The network window's, for a batch it runs (a settings file's download).
inline const QString nodeAbortQuestion = QStringLiteral("Are you sure the process terminated?");

// The abort questions: the programming window's, the parameter editor's (which says more after it), the
// network window's.
inline bool IsAbortQuestion(const QString& Msg)
{
    return Msg.startsWith(abortQuestion) || Msg == nodeAbortQuestion;
}

// How long a closing network may keep its port on the program's clock (the main window's limit).
constexpr int64_t closingLimitMs = 15000;

// The programming window's close question and the abort questions shown in a message box on the screen,
// where they wait for an answer as the program's do; everything else answered by the test.
class TShownQuestions : public TScriptedDialogs {
public:
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType Type, const QList<TMsgDlgBtn>& Buttons) override
    {
        if (Msg != settingsChangedQuestion && !IsAbortQuestion(Msg))
            return TScriptedDialogs::MessageDlg(Msg, Type, Buttons);
        Shown << Msg;
        return FScreen.MessageDlg(Msg, Type, Buttons);
    }

private:
    TWidgetUserDialogs FScreen;
};

// How the device fails the write that is out when the user acts, every time it is asked: refused (response
// code 3), that write unanswered, or the whole device silent from then on.
enum class TWriteFault { None, Refused, Silent, DeviceSilent };

struct TTerminationCase {
    const char* Name;
    int Signal;
    const char* Profile; // hartsim's device file, tools/hartsim/devices/<Profile>.json
    // Without Typed the programming window holds a table loaded from a .lin file and not sent; QuestionOpen:
    // the user closed the window and left its question open before the signal came.
    bool QuestionOpen = false;
    // A second signal comes once the window has ended, the main window not yet closed.
    bool SecondSignal = false;
    // A write session: the values the user typed and sent, in the order the session writes them.
    std::vector<std::pair<int, double>> Typed {};
    // The parameter whose write request is out when the user acts, and how the device fails it.
    int ActAt = -1;
    TWriteFault Fault = TWriteFault::None;
    // The user pressed Cancel then (in the progress window of the window that runs the write) and left its
    // question open when the signal came; otherwise the signal came then.
    bool AbortQuestionOpen = false;
    // The signal comes while the write of ActAt waits for the line (the link grant after the last answer),
    // before it has gone out.
    bool WhileWaitingForTheLine = false;
    // The session's end cancels the device's remote mode (a device under the maker's own code); the device
    // then keeps none of the session's values once it has heard the cancel.
    bool CancelsRemoteMode = false;
    // The values go as a settings file instead of from the programming window: the network window's "Load
    // Settings from file...", whose parameter editor downloads them after its question.
    bool FromSettingsFile = false;
    // The file also holds a value the check refuses (P19, the short address, at 19): the editor shows itself
    // for correction, and the user applies what passed and downloads it from there.
    bool Corrected = false;
    // The values go from a parameter editor open on the device, which runs the download on its own events:
    // they are set in its list and downloaded as its Download does once the user confirmed.
    bool FromEditor = false;
};

inline std::ostream& operator<<(std::ostream& Out, const TTerminationCase& Case)
{
    return Out << Case.Name;
}

inline bool IsWrite(uint8_t Command)
{
    // The universal and common-practice writes and the maker's writes (parameters, table pairs, defaults,
    // password, device ID, sensor points, factory reset, table pages).
    static const QList<uint8_t> writes { 6, 17, 18, 19, 22, 34, 35, 36, 37, 40, 44, 45, 46, 47, 53, 59, 79, 132, 134,
        135, 139, 140, 144, 151, 152, 153, 191 };
    return writes.contains(Command);
}

// Runs Then when the watched object first gets an event of Type.
class TFirstEvent : public QObject {
public:
    TFirstEvent(QObject& Watched, QEvent::Type Type, std::function<void()> Then)
        : FType(Type)
        , FThen(std::move(Then))
    {
        Watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == FType && FThen)
            std::exchange(FThen, nullptr)();
        return QObject::eventFilter(Watched, Event);
    }

private:
    QEvent::Type FType;
    std::function<void()> FThen;
};

class TerminationCloseTest : public AppMainWindowTest, public ::testing::WithParamInterface<TTerminationCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
        QString error;
        ASSERT_TRUE(hartsim::LoadConfigFile(
            QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/%1.json").arg(QLatin1String(GetParam().Profile)),
            Sim, error))
            << error.toStdString();
        ASSERT_TRUE(AddNetworkOn(Sim.SlavePath()));
        Node = NodeForm(0);
        TComEngine* engine = Node->GetHartNetwork()->GetComEngine();
        engine->SetWaitTimeout(120);
        engine->SetGapTime(30);
        LineClock = std::make_unique<SimLineClock>(Sim, *engine);
        Node->Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
        ASSERT_TRUE(AppNodeSettled(Node, 15000));
        ASSERT_EQ(Node->Rows().Count(), 1);
        auto* device = dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0));
        ASSERT_TRUE(device);
        // The shell's own network makes the maker's generic device object: the DR600 gets its model's list,
        // as the program's model network gives it.
        if (device->DeviceParameterHolder()->GetParameters()->Count() == 0)
            device->DeviceParameterHolder()->LoadFromResource(QStringLiteral("DEVVTLDR600_PARAMETERLIST"));
        // Every parameter goes by itself, also where a model could write a page of them at once.
        Form->Action(QStringLiteral("MainFormAction_FastPageRWModeDisabled"))->trigger();
        Node->SelectRow(0);
    }
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
    }

    // A level-to-volume table of three pairs in a .lin file made for this device.
    QString WriteLinFile()
    {
        auto* engine = dynamic_cast<THART_VtlGeneric*>(Node->GetHartNetwork()->GetDevice(0));
        EXPECT_TRUE(engine);
        const QString file = Dir.filePath(QStringLiteral("tank.lin"));
        const TOwnedObject<TVMTHolder> table = MakeOwnedObject<TVMTHolder>(nullptr);
        table->AddNewItem(0.5f, 10.0f, QString());
        table->AddNewItem(1.5f, 250.0f, QString());
        table->AddNewItem(2.5f, 900.0f, QString());
        const TOwnedObject<TVMTSaveAndLoader> saver = MakeOwnedObject<TVMTSaveAndLoader>(nullptr);
        saver->SetSavingVMTHolder(table.get());
        saver->SetDeviceInfo(engine->DeviceIdentData());
        saver->SaveToFile(file, true);
        saver->SetSavingVMTHolder(nullptr);
        return file;
    }

    // A settings file of this device (manufacturer 151, its device type) holding the case's values.
    QString WriteSettingsFile()
    {
        auto* engine = dynamic_cast<THART_VtlGeneric*>(Node->GetHartNetwork()->GetDevice(0));
        EXPECT_TRUE(engine);
        QString items;
        std::vector<std::pair<int, double>> values = GetParam().Typed;
        if (GetParam().Corrected)
            values.emplace_back(19, 19);
        for (const auto& [number, value] : values)
            items += QStringLiteral("<Item ID=\"%1\" Type=\"0\" Value=\"%2\"/>").arg(number).arg(value);
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header><Title>t</Title>"
            "<ModuleVersion>2.0.0.0</ModuleVersion><LocalSettings DecimalSeparator=\".\" "
            "ListItemSeparator=\";\" DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" TimeFormat=\"hh:nn:ss\" "
            "TimeSeparator=\":\"/><DeviceDatas><FactoryInfo FactoryID=\"151\" FactoryName=\"\"/>"
            "<TypeInfo TypeID=\"%1\" TypeName=\"\"/></DeviceDatas><Record_Number>%2</Record_Number>"
            "<CRC_Checksum/></Header><Parameters_Data>%3</Parameters_Data></Parameter_Settings_File>")
                                .arg(engine ? engine->DeviceIdentData()->GetTypeID() : 0)
                                .arg(values.size())
                                .arg(items);
        const QString file = Dir.filePath(QStringLiteral("settings.par"));
        EXPECT_TRUE(WriteFileAtomic(file, xml.toUtf8()));
        return file;
    }

    void AddFault(TWriteFault Fault, int P)
    {
        if (Fault == TWriteFault::None)
            return;
        hartsim::SimFault fault;
        fault.FaultKind = Fault == TWriteFault::Refused ? hartsim::SimFault::ResponseCode : hartsim::SimFault::Silence;
        fault.Value = 3;
        fault.Count = -1;
        if (Fault != TWriteFault::DeviceSilent) {
            fault.Command = 132;
            fault.DataPrefix = QByteArray(1, static_cast<char>(P));
        }
        Sim.Device(0).AddFault(fault);
    }

    // The user acts (the signal, or Cancel with Press) when the write of ActAt goes out; Acted tells that it
    // did.
    void ActAtTheWrite(bool& Acted, const std::function<void()>& Signal, const std::function<void()>& Press)
    {
        // Replies go out on the line clock, which moves only when nothing else is to be done: the signal is
        // taken before the device answers the write it came during.
        Sim.ReplyDelayMs = 5;
        Sim.OnTranscript = [this, &Acted, Signal, Press](const hartsim::SimTranscriptEntry& Entry) {
            const TTerminationCase& c = GetParam();
            hartsim::SimDevice& device = Sim.Device(0);
            if (c.WhileWaitingForTheLine)
                return;
            hartsim::SimRequestReader reader;
            reader.Feed(Entry.Bytes);
            const std::optional<hartsim::SimRequest> R
                = Entry.EntryKind == hartsim::SimTranscriptEntry::Request ? reader.TakeRequest() : std::nullopt;
            if (Acted || !R || R->Command != 132 || R->Data.isEmpty() || static_cast<uint8_t>(R->Data[0]) != c.ActAt)
                return;
            Acted = true;
            AddFault(c.Fault, c.ActAt);
            if (!c.AbortQuestionOpen) {
                // The request arriving now is the one out at the signal.
                RequestsAtSignal = device.RequestLog.size() + 1;
                Signal();
                return;
            }
            Press();
        };
    }

    // The signal comes while the abort question is on the screen; the look goes with Context.
    void SignalOnceTheAbortQuestionShows(QObject& Context, const std::function<void()>& Signal)
    {
        auto* question = new QTimer(&Context);
        question->setInterval(10);
        QObject::connect(question, &QTimer::timeout, question, [this, Signal, question] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box && IsAbortQuestion(box->text())) {
                question->stop();
                RequestsAtSignal = Sim.Device(0).RequestLog.size();
                Signal();
            }
        });
        question->start();
    }

    // The Cancel of the progress window on the screen (the network window's or the parameter editor's).
    static void PressTheProgressWindowsCancel()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* wait = dynamic_cast<TDeviceHozzaferesForm*>(top); wait && wait->isVisible())
                if (auto* cancel = wait->findChild<QPushButton*>(QStringLiteral("CancelGomb"));
                    cancel && cancel->isVisible())
                    cancel->click();
    }

    // A parameter editor on the device, owned by the network, with the case's values ticked in its list.
    TDeviceParameterEditorForm* EditorWithTheTypedValues()
    {
        auto* device = dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0));
        EXPECT_TRUE(device);
        if (!device)
            return nullptr;
        TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
        items->AllCheckedStateClear();
        auto* editor = new TDeviceParameterEditorForm(Node->GetHartNetwork(), device);
        for (const auto& [p, value] : GetParam().Typed) {
            TParameterItem* item = items->GetItemByPID(p);
            EXPECT_TRUE(item) << "P" << p;
            if (!item)
                continue;
            item->SetValue(static_cast<float>(value));
            item->SetChecked(true);
        }
        return editor;
    }

    // Inside the programming window's own loop, once it has read the device: the user types the case's values
    // and sends them; the user acts (the signal, or Cancel) when the write of ActAt goes out. Returns once the
    // window has ended.
    void SendAndAct(THARTVtlGenericPrgWForm& Window, const std::function<void()>& Signal)
    {
        const TTerminationCase& c = GetParam();
        for (const auto& [p, value] : c.Typed)
            Window.FrameParameterChangeEventHandler(nullptr, p, 0, value);
        ASSERT_TRUE(Window.IsDevSettingsChanged());
        bool acted = false;
        // The line clock stands while the event loop has work: a look posted as the write is handed to the
        // line runs before its link grant can pass.
        TComEngine* line = Node->GetHartNetwork()->GetComEngine();
        auto* engine = dynamic_cast<THART_VtlGeneric*>(Node->GetHartNetwork()->GetDevice(0));
        ASSERT_TRUE(line && engine);
        auto waiting = std::make_shared<std::function<void()>>([&] {
            if (acted || !line->WaitsForLinkGrant() || engine->CmdTransmitted() != 132
                || engine->RequestParameterRow() != c.ActAt)
                return;
            acted = true;
            Signal();
        });
        if (c.WhileWaitingForTheLine)
            line->OnComStateChanged = [waiting](TObject*, TComState State) {
                if (State == TComState::cst_TX)
                    QTimer::singleShot(0, [waiting] {
                        if (*waiting)
                            (*waiting)();
                    });
            };
        ActAtTheWrite(acted, Signal,
            [&] { Window.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->click(); });
        if (c.AbortQuestionOpen)
            SignalOnceTheAbortQuestionShows(Window, Signal);
        // "Are you sure upload new settings (parameters) into the device?"
        Questions.Answers = { TModalResult::mrYes };
        Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        EXPECT_TRUE(WaitUntil([&] { return !Window.isVisible(); }, 20000)) << "the signal did not end the window";
        Sim.OnTranscript = nullptr;
        *waiting = nullptr;
        EXPECT_TRUE(acted) << "the write of P" << c.ActAt << " never went out";
    }

    // The programming window opens, the user leaves something under way in it, and the signal comes.
    void RunCase()
    {
        const TTerminationCase& c = GetParam();
        const bool writes = !c.Typed.empty();
        SetUserDialogs(&Questions);
        TTerminationSignals termination;
        ConnectTermination(termination, *Form);
        hartsim::SimDevice& device = Sim.Device(0);
        const QList<hartsim::SimVMTPair> tableBefore = device.Maker.VMT;
        std::vector<double> heldBefore;
        for (const auto& [p, value] : c.Typed)
            heldBefore.push_back(device.Maker.Params[static_cast<size_t>(p)].Value);
        const QString lin = writes ? QString() : WriteLinFile();

        bool tableUnsent = false;
        const auto sendSignal = [&] {
            if (RequestsAtSignal < 0)
                RequestsAtSignal = device.RequestLog.size();
            ASSERT_EQ(::raise(c.Signal), 0);
        };
        // Runs inside the programming window's own loop once it is the modal window.
        auto* look = new QTimer(Form.get());
        look->setInterval(10);
        QObject::connect(look, &QTimer::timeout, look, [&, look] {
            auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
            if (!window)
                return;
            look->stop();
            // The read at showing is over.
            ASSERT_TRUE(WaitUntil(
                [&] { return Node->GetHartNetwork()->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 20000));
            LineClock->Settle();
            if (c.SecondSignal)
                QObject::connect(window, &QDialog::finished, window, sendSignal);
            if (writes) {
                SendAndAct(*window, sendSignal);
                return;
            }
            auto* table = window->findChild<TVMT_Frame*>(QStringLiteral("VMT_Frm"));
            ASSERT_TRUE(table);
            Questions.FileAnswers = { lin };
            table->LoadFromFile();
            tableUnsent = window->IsDevSettingsChanged();
            if (!c.QuestionOpen) {
                sendSignal();
                return;
            }
            // The user closes the window and leaves its question open.
            auto* question = new QTimer(window);
            question->setInterval(10);
            QObject::connect(question, &QTimer::timeout, question, [&, question] {
                if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question->stop();
                    sendSignal();
                }
            });
            question->start();
            QTimer::singleShot(0, window, [window] { window->close(); });
        });
        look->start();
        // Only a fault leaves the window's loop this way: the end asked and waited for an answer.
        bool hung = false;
        QObject guard;
        QTimer::singleShot(30000, &guard, [&] {
            hung = true;
            DisconnectTermination(termination);
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isModal() && dialog->isVisible())
                    dialog->done(QDialog::Rejected);
        });
        // The program's clock as the main window closes and as the network goes.
        std::optional<int64_t> closingMs;
        const TFirstEvent closing(*Form, QEvent::Close, [&] { closingMs = Clock().TickCountMs(); });
        std::optional<int64_t> networkGoneMs;
        QObject::connect(Node, &QObject::destroyed, &guard, [&] { networkGoneMs = Clock().TickCountMs(); });

        // Set when the user acted in a write that no programming window ran.
        bool actedOutside = false;
        if (c.FromSettingsFile || c.FromEditor) {
            look->stop();
            ActAtTheWrite(actedOutside, sendSignal, [] { PressTheProgressWindowsCancel(); });
            if (c.AbortQuestionOpen)
                SignalOnceTheAbortQuestionShows(*Form, sendSignal);
        }
        if (c.FromEditor) {
            TDeviceParameterEditorForm* editor = EditorWithTheTypedValues();
            ASSERT_TRUE(editor);
            editor->DownloadParametersToDevice();
        } else if (c.FromSettingsFile) {
            Questions.FileAnswers = { WriteSettingsFile() };
            // The check's warning and "Are you sure download new settings (parameters) into the device?"
            // take their first button: OK, Yes.
            Questions.Answers.clear();
            if (c.Corrected) {
                auto* correct = new QTimer(Form.get());
                correct->setInterval(10);
                QObject::connect(correct, &QTimer::timeout, correct, [correct] {
                    auto* editor = dynamic_cast<TDeviceParameterEditorForm*>(QApplication::activeModalWidget());
                    if (!editor)
                        return;
                    correct->stop();
                    editor->findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
                    editor->findChild<QPushButton*>(QStringLiteral("DownloadGomb"))->click();
                });
                correct->start();
            }
            Node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
        } else {
            Node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
        }
        EXPECT_TRUE(WaitUntil(
            [&] { return Form->isHidden() && Form->NetworkCount() == 0 && Form->ClosingNetworkCount() == 0; }, 20000));
        EXPECT_FALSE(hung) << "the end waited for an answer";
        if (c.FromSettingsFile || c.FromEditor) {
            Sim.OnTranscript = nullptr;
            EXPECT_TRUE(actedOutside) << "the write of P" << c.ActAt << " never went out";
        }
        ASSERT_GE(RequestsAtSignal, 0);

        for (qsizetype i = RequestsAtSignal; i < device.RequestLog.size(); ++i)
            EXPECT_FALSE(IsWrite(device.RequestLog[i].Command)) << "command " << int(device.RequestLog[i].Command);
        // The closing network kept its port until its device's exchange was over, not until the limit cut it.
        ASSERT_TRUE(closingMs && networkGoneMs);
        EXPECT_LT(*networkGoneMs - *closingMs, closingLimitMs);
        TMemIniFile ini(Form->GetSettingsFileName());
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("MainForm"), QStringLiteral("Program_Version"))) << "settings saved";
        QSerialPort port(Sim.SlavePath());
        EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << "the port was given back";
        DisconnectTermination(termination);

        if (!writes) {
            ASSERT_TRUE(tableUnsent);
            EXPECT_EQ(Questions.Shown.count(settingsChangedQuestion), c.QuestionOpen ? 1 : 0)
                << "asked after the signal";
            EXPECT_EQ(device.Maker.VMT, tableBefore);
            EXPECT_FALSE(device.Maker.InRemoteMode()) << "the owed cancel was sent";
            return;
        }
        const auto abortAsked = std::count_if(Questions.Shown.begin(), Questions.Shown.end(), IsAbortQuestion);
        EXPECT_EQ(abortAsked, c.AbortQuestionOpen ? 1 : 0);
        // Command 130 carries a password, then the mode: 2 leaves the remote mode without keeping.
        bool cancelled = false;
        for (qsizetype i = RequestsAtSignal; i < device.RequestLog.size(); ++i)
            cancelled = cancelled
                || (device.RequestLog[i].Command == 130 && device.RequestLog[i].Data.size() > 2
                    && device.RequestLog[i].Data[2] == 2);
        EXPECT_EQ(cancelled, c.CancelsRemoteMode) << "the cancel of the remote mode after the signal";
        // What the device holds: nothing of the session once it heard the cancel; otherwise what it took
        // before the signal (the writes before the one out then, and that one when it answered it; not one
        // that waited for the line).
        const bool heardCancel = c.CancelsRemoteMode && c.Fault != TWriteFault::DeviceSilent;
        bool taken = !heardCancel;
        for (size_t i = 0; i < c.Typed.size(); ++i) {
            const auto& [p, typed] = c.Typed[i];
            if (p == c.ActAt)
                taken = taken && c.Fault == TWriteFault::None && !c.WhileWaitingForTheLine;
            EXPECT_NEAR(device.Maker.Params[static_cast<size_t>(p)].Value, taken ? typed : heldBefore[i], 1e-4)
                << "P" << p;
            if (p == c.ActAt)
                taken = false;
        }
        if (heardCancel) {
            EXPECT_FALSE(device.Maker.InRemoteMode());
        }
    }

    TShownQuestions Questions;
    hartsim::SimServer Sim;
    TNodeListForm* Node = nullptr;
    std::unique_ptr<SimLineClock> LineClock;
    // The device's request log when the signal came; what follows came after it.
    qsizetype RequestsAtSignal = -1;
};

} // namespace termination
