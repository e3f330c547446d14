// A read never replaces a user's unsent edit, on every model against hartsim's profile of the model: an
// edit shows no status of the last reply (no "OK!" beside a value waiting), and on the models with an echo
// map its Get (which reads the echo parameters) leaves the typed value shown, marked, with its status, and
// sent as typed; "Refresh" asks before it re-reads edited values ("No" reads the others and leaves the edits out,
// "Yes" discards the edits and reads them too); Send is disabled once nothing is left to send, and a Send
// with nothing to send says so.

#include "ProfileDeviceFixture.h"
#include "UserTyping.h"

#include "SimModels.h"
#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TPageFrameBase.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/FrameBindings.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/THART_VtlDx600.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/hz800/THARTVtlHZ800PrgWForm.h"
#include "models/hz800/rules/HZ800Parameters.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/network/ModelDescriptors.h"
#include "models/network/THARTNetwork.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "support/HartEngineReplies.h"
#include "support/ProcessLocale.h"
#include "support/SavedParameterSets.h"
#include "support/SimFaults.h"
#include "support/WindowShots.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <ostream>

namespace {

struct TUnsentEditRow {
    const char* Model;
    const char* Profile; // hartsim's model profile
    // The parameter the user edits: on the models with an echo map the 20 mA assignment, one of the
    // parameters the echo map's batch reads for its chart.
    int Edited = 11;
    // The window reads parameters by pages of the table (command 144), not one by one (131).
    bool PageReads = false;
    // Another parameter of the pages, which a later window edits and sends.
    int Other = 10;
};

void PrintTo(const TUnsentEditRow& Row, std::ostream* Out)
{
    *Out << Row.Model;
}

const TUnsentEditRow EchoModelRows[] = {
    { "DR600", "dr600" },
    { "DJ600", "dj600" },
    { "K400", "k400" },
    { "K700", "k700", 11, true },
};

const TUnsentEditRow ModelRows[] = {
    { "DR600", "dr600" },
    { "DJ600", "dj600" },
    { "K400", "k400" },
    { "K700", "k700", 11, true },
    { "FL900", "fl900", 5 },
    { "GOB900", "gob900", 4 },
    { "HZ800", "hz800", 5 },
};

class UnsentEditsTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TUnsentEditRow> {
protected:
    void SetUp() override
    {
        EditedParam = GetParam().Edited;
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(GetParam().Profile));
    }

    TParameterItem* Edited() const
    {
        return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(EditedParam);
    }

    // The field of the page control bound to the edited parameter.
    QWidget* EditedField(QWidget& Window) const
    {
        for (QWidget* frame : Window.findChildren<QWidget*>())
            if (auto* table = dynamic_cast<IFrameBindingTable*>(frame))
                for (const TFrameBinding& row : table->Bindings()) {
                    QObject* control = frame->findChild<QObject*>(QLatin1String(row.ObjectName));
                    if (row.P != EditedParam || row.Digit != 0 || !control)
                        continue;
                    if (auto* phRow = qobject_cast<TMyBaseControlWithPHForDTM*>(control))
                        return phRow->GetValueObj();
                    return qobject_cast<QWidget*>(control);
                }
        return nullptr;
    }

    // Types Value over the edited parameter's field as a user does and confirms it.
    void TypeEdit(QWidget& Window, double Value)
    {
        QWidget* field = EditedField(Window);
        ASSERT_NE(field, nullptr) << "no control shows P" << EditedParam;
        TypeOver(field, TypedNumber(field, Value, 3));
        ASSERT_TRUE(Edited()->GetChecked()) << "the typed value did not mark P" << EditedParam;
        ASSERT_NEAR(Edited()->GetValue(), Value, 1e-3);
        // The last read's "OK!" spoke of the device's value, not of the one waiting.
        EXPECT_NE(Edited()->GetStatus().toStdString(), "OK!");
    }

    // What the window shows for the edited parameter: its field, its row in the parameter list and its
    // status, and in the K700 window also the row of the page frames' own model, which the field follows.
    void ExpectShown(THARTVtlGenericPrgWForm& Window, double Value, const QString& Status)
    {
        const double shown = FieldValue(EditedField(Window));
        ASSERT_FALSE(std::isnan(shown)) << "the field of P" << EditedParam << " shows no number";
        EXPECT_NEAR(shown, Value, 1e-3);
        EXPECT_EQ(Edited()->GetStatus().toStdString(), Status.toStdString());
        if (const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(EditedParam)) {
            EXPECT_EQ(row->text(TParameters_Frame::ColStatus).toStdString(), Status.toStdString());
            EXPECT_EQ(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
        }
        if (auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&Window)) {
            const TRealParamItem* row
                = k700->ParameterHolderV3()->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(
                    EditedParam);
            ASSERT_NE(row, nullptr);
            EXPECT_NEAR(row->GetValue(), Value, 1e-3);
            EXPECT_TRUE(row->GetValueChanged());
            EXPECT_EQ(row->GetStatusStr().toStdString(), Status.toStdString());
        }
    }

    void WaitBatchEnd()
    {
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        // The transfer-end message the window posts itself at the end.
        QCoreApplication::processEvents();
    }

    // Whether the line's transcript read the edited parameter: by its number (command 131), or, where the
    // window reads pages of the table, by any page (command 144).
    bool ReadTheEditedParameter() const
    {
        if (GetParam().PageReads)
            return CommandCount(144) > 0;
        for (const QByteArray& data : RequestDataOf(Server.Requests(), 131))
            if (!data.isEmpty() && static_cast<uint8_t>(data[0]) == EditedParam)
                return true;
        return false;
    }
    bool ReadAnyParameter() const { return CommandCount(131) + CommandCount(144) > 0; }

    static QPushButton* SendButton(QWidget& Window)
    {
        return Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
    }

    void Run(const std::function<void(THARTVtlGenericPrgWForm&)>& Steps)
    {
        RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
            // The window takes the end of its read at showing on a later turn of the loop, before a user types.
            QCoreApplication::processEvents();
            Steps(Window);
        });
    }

    // A value the device does not hold, in the field's range.
    double OtherThanDevice() const
    {
        return std::round(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value) + 1.25;
    }

    int EditedParam = 11;
};

class EchoMapUnsentEditsTest : public UnsentEditsTest { };

TEST_P(EchoMapUnsentEditsTest, TheEchoMapsGetLeavesAnUnsentEditAsTyped)
{
    Run([&](THARTVtlGenericPrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        const double device = Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value;
        const double typed = OtherThanDevice();
        ASSERT_NO_FATAL_FAILURE(TypeEdit(window, typed));
        const QString status = Edited()->GetStatus();

        Server.ClearTranscript();
        auto* get = window.findChild<QToolButton*>(QStringLiteral("EchoMapLekerGomb"));
        ASSERT_NE(get, nullptr);
        get->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        ASSERT_TRUE(ReadTheEditedParameter()) << "the echo map's batch did not read the parameter";

        // The reply of the device's value left the edit: shown, marked, sendable.
        EXPECT_NEAR(Edited()->GetValue(), typed, 1e-3);
        EXPECT_TRUE(Edited()->GetChecked());
        ASSERT_NO_FATAL_FAILURE(ExpectShown(window, typed, status));
        ASSERT_TRUE(SendButton(window)->isEnabled());

        Server.ClearTranscript();
        SendButton(window)->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        const std::map<int, float> written = WrittenParameters();
        ASSERT_TRUE(written.contains(EditedParam)) << "Send did not write the edit";
        EXPECT_NEAR(written.at(EditedParam), typed, 1e-3);
        EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value, typed, 1e-3);
        EXPECT_NE(device, typed);
    });
}

TEST_P(UnsentEditsTest, RefreshAsksBeforeItReReadsAnEditAndSendSaysWhenNothingIsLeft)
{
    Run([&](THARTVtlGenericPrgWForm& window) {
        const double device = Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value;
        const double typed = OtherThanDevice();
        ASSERT_NO_FATAL_FAILURE(TypeEdit(window, typed));
        auto* refresh = window.findChild<QPushButton*>(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"));
        ASSERT_NE(refresh, nullptr);
        ASSERT_TRUE(refresh->isVisible() && refresh->isEnabled());

        // No: the other values are read, the edit is left out and waits.
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        refresh->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
        EXPECT_TRUE(ReadAnyParameter());
        if (!GetParam().PageReads) {
            EXPECT_FALSE(ReadTheEditedParameter());
        }
        EXPECT_NEAR(Edited()->GetValue(), typed, 1e-3);
        EXPECT_TRUE(Edited()->GetChecked());
        EXPECT_TRUE(SendButton(window)->isEnabled());

        // Yes: the edit goes, the device's values are read, and nothing is left to send.
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        refresh->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
        EXPECT_TRUE(ReadTheEditedParameter());
        EXPECT_NEAR(Edited()->GetValue(), device, 1e-3);
        EXPECT_FALSE(Edited()->GetChecked());
        EXPECT_FALSE(SendButton(window)->isEnabled());

        // A Send with nothing to send (as closing the window with a change can start one) says so and writes
        // nothing.
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        window.PrepareUploadSettings();
        window.StartUploadSettings();
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(WrittenParameters().empty());
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_EQ(Dialogs.Shown.last(), NothingToSendText());
    });
}

// An edit kept through a Refresh ("Discard the changes?" No) stays marked for Send in either mode, and Send
// writes it as typed.
TEST_P(UnsentEditsTest, AnEditKeptThroughRefreshIsSentInEitherMode)
{
    Run([&](THARTVtlGenericPrgWForm& window) {
        auto* refresh = window.findChild<QPushButton*>(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"));
        ASSERT_NE(refresh, nullptr);
        for (const bool basic : { true, false }) {
            SCOPED_TRACE(basic ? "Basic mode" : "Advanced mode");
            window.SetBasicAdvancedMode(basic);
            QCoreApplication::processEvents();
            const double typed = OtherThanDevice();
            ASSERT_NO_FATAL_FAILURE(TypeEdit(window, typed));
            const QString status = Edited()->GetStatus();
            // The parameter list marks the row changed, whatever status the last reply left in it (the
            // second round's is the "OK!" of the first round's write).
            const auto changedMark = [&] {
                const QTreeWidgetItem* row = window.ParametersFrame()->RowOf(EditedParam);
                return row ? row->text(TParameters_Frame::ColChanged) : QStringLiteral("no row");
            };
            EXPECT_EQ(changedMark(), QStringLiteral("*"));

            Server.ClearTranscript();
            Dialogs.Shown.clear();
            Dialogs.Answers = { TModalResult::mrNo };
            ASSERT_TRUE(refresh->isVisible() && refresh->isEnabled());
            refresh->click();
            ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
            EXPECT_EQ(Dialogs.Shown, QStringList { DiscardChangesQuestion() });
            ASSERT_NO_FATAL_FAILURE(ExpectShown(window, typed, status));
            ASSERT_TRUE(SendButton(window)->isEnabled());

            Server.ClearTranscript();
            Dialogs.Shown.clear();
            // Every question before the send (the upload, and the K700's own) answered with its first button.
            Dialogs.Answers.clear();
            SendButton(window)->click();
            ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
            const std::map<int, float> written = WrittenParameters();
            ASSERT_TRUE(written.contains(EditedParam))
                << "Send did not write the edit; shown: " << Dialogs.Shown.join(u'|').toStdString();
            EXPECT_NEAR(written.at(EditedParam), typed, 1e-3);
            EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value, typed, 1e-3);
            EXPECT_FALSE(Edited()->GetChecked());
            EXPECT_EQ(changedMark(), QString());
        }
    });
}

// A save to file marks nothing for Send: after the window's Save to file a Send writes only the edit. A
// row set back to the device's value and left ticked is written by an Advanced-mode Send, as the device
// holds it, and by no Basic-mode Send.
TEST_P(UnsentEditsTest, SendWritesTheTickedRowsAndNothingASaveMarked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Run([&](THARTVtlGenericPrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        QCoreApplication::processEvents();
        const QString file = dir.filePath(QStringLiteral("settings.par"));
        Dialogs.FileAnswers = { file };
        window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
        ASSERT_TRUE(QFileInfo::exists(file)) << Dialogs.Shown.join(u'|').toStdString();

        const double typed = OtherThanDevice();
        ASSERT_NO_FATAL_FAILURE(TypeEdit(window, typed));
        Server.ClearTranscript();
        Dialogs.Answers.clear();
        SendButton(window)->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        const auto numbers = [](const std::map<int, float>& Written) {
            QStringList out;
            for (const auto& [number, value] : Written)
                out << QStringLiteral("P%1").arg(number);
            return out.join(u' ').toStdString();
        };
        std::map<int, float> written = WrittenParameters();
        ASSERT_EQ(written.size(), 1u) << numbers(written);
        EXPECT_NEAR(written[EditedParam], typed, 1e-3);
        // The user types again in the parameter list, sets the row back to its last value and leaves it
        // ticked.
        const double held = Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value;
        TParameters_Frame* frame = window.ParametersFrame();
        ASSERT_NE(frame->RowOf(EditedParam), nullptr);
        frame->List()->setCurrentItem(frame->RowOf(EditedParam));
        QTimer::singleShot(0, [other = OtherThanDevice()] {
            auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->setText(QString::number(other));
            editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        frame->EditSelectedParameter();
        ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Edited()));
        frame->ResetSelectedParameter(false);
        ASSERT_NEAR(Edited()->GetValue(), held, 1e-3);
        ASSERT_TRUE(Edited()->GetChecked());
        ASSERT_EQ(frame->RowOf(EditedParam)->checkState(TParameters_Frame::ColCaption), Qt::Checked);
        for (const bool basic : { true, false }) {
            SCOPED_TRACE(basic ? "Basic mode" : "Advanced mode");
            window.SetBasicAdvancedMode(basic);
            QCoreApplication::processEvents();
            Server.ClearTranscript();
            Dialogs.Answers.clear();
            window.PrepareUploadSettings();
            window.StartUploadSettings();
            ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
            written = WrittenParameters();
            if (basic) {
                EXPECT_TRUE(written.empty()) << numbers(written);
                continue;
            }
            ASSERT_EQ(written.size(), 1u) << numbers(written);
            EXPECT_NEAR(written[EditedParam], held, 1e-3);
            EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value, held, 1e-3);
            EXPECT_FALSE(Edited()->GetChecked());
            // The end of the Send cleared the row's tick, and the list shows it cleared (the check state the
            // view draws from), so it shows no tick the next Send would not honour.
            EXPECT_EQ(frame->RowOf(EditedParam)->data(TParameters_Frame::ColCaption, Qt::CheckStateRole).toInt(),
                Qt::Unchecked);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, UnsentEditsTest, ::testing::ValuesIn(ModelRows),
    [](const ::testing::TestParamInfo<TUnsentEditRow>& Info) { return std::string(Info.param.Model); });
INSTANTIATE_TEST_SUITE_P(Models, EchoMapUnsentEditsTest, ::testing::ValuesIn(EchoModelRows),
    [](const ::testing::TestParamInfo<TUnsentEditRow>& Info) { return std::string(Info.param.Model); });

// ---- A set declined before the window opens ----

namespace {

// The models whose read at showing asks parameter by parameter; the waiting parameter is one the read
// reaches late (it reads in number order).
const TUnsentEditRow DeclinedSetRows[] = {
    { "DR600", "dr600", 45 },
    { "K400", "k400", 45 },
};

} // namespace

class DeclinedSetReadTest : public UnsentEditsTest {
protected:
    // A parameter set of the device's model holding Value for the edited parameter, as a .par file.
    QString WriteSet(const QString& Path, double Value) const
    {
        const TDeviceIdentData* identity = Device->DeviceHARTEngine()->DeviceIdentData();
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header><Title>t</Title>"
            "<ModuleVersion>2.0.0.0</ModuleVersion><LocalSettings DecimalSeparator=\".\" "
            "ListItemSeparator=\";\" DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" TimeFormat=\"hh:nn:ss\" "
            "TimeSeparator=\":\"/><DeviceDatas><FactoryInfo FactoryID=\"%1\" FactoryName=\"\"/>"
            "<TypeInfo TypeID=\"%2\" TypeName=\"\"/></DeviceDatas><Record_Number>1</Record_Number>"
            "<CRC_Checksum/></Header><Parameters_Data><Item ID=\"%3\" Type=\"0\" Value=\"%4\"/>"
            "</Parameters_Data></Parameter_Settings_File>")
                                .arg(identity->GetFactoryID())
                                .arg(identity->GetTypeID())
                                .arg(EditedParam)
                                .arg(Value);
        QFile out(Path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
        return Path;
    }
};

// A set the user declined at its download question waits in the device's list, its row changed and ticked.
// The read at showing, cancelled at once (Yes), takes as the device's only what the device answered in it:
// the row it did not reach keeps the declined value, its changed mark and its tick, and Send offers it; the
// device keeps its own value, and so does the window closed after it.
TEST_P(DeclinedSetReadTest, AReadAtShowingCancelledAtOnceLeavesTheDeclinedRowWaiting)
{
    const auto held = static_cast<float>(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value = 45);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TDeviceParameterEditorForm editor(Net.get(), Device);
        Dialogs.Answers = { TModalResult::mrCancel };
        editor.LoadFromFile(true, WriteSet(dir.filePath(QStringLiteral("set.par")), 4.5));
    }
    ASSERT_TRUE(Dialogs.Answers.empty()) << "the download question was not asked";
    ASSERT_FLOAT_EQ(Edited()->GetValue(), 4.5f);
    ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Edited()));
    Server.ClearTranscript();
    const auto steps = [&](THARTVtlGenericPrgWForm& Window) {
        TDeviceHozzaferesForm* wait = Window.WaitDialog();
        ASSERT_TRUE(WaitUntil([&] { return wait->isVisible(); }, 5000));
        Dialogs.Answers = { TModalResult::mrYes };
        QTest::mouseClick(wait->findChild<QPushButton*>(QStringLiteral("CancelGomb")), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return !wait->isVisible(); }, 20000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
        ASSERT_FALSE(ReadTheEditedParameter()) << "the read reached the row before its cancel";
        EXPECT_FLOAT_EQ(Edited()->GetValue(), 4.5f);
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Edited())) << "shown as the device's value";
        const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(EditedParam);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
        EXPECT_EQ(row->checkState(TParameters_Frame::ColCaption), Qt::Checked);
        EXPECT_TRUE(SendButton(Window)->isEnabled());
    };
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        steps(*window);
        if (window->isVisible())
            window->SetModalResult(TModalResult::mrNo);
    });
    Device->ShowDevProgWin();
    EXPECT_EQ(CommandCount(132), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value), held);
    EXPECT_FLOAT_EQ(Edited()->GetValue(), 4.5f);
    EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Edited())) << "the closed window made it the device's value";
}

INSTANTIATE_TEST_SUITE_P(Models, DeclinedSetReadTest, ::testing::ValuesIn(DeclinedSetRows),
    [](const ::testing::TestParamInfo<TUnsentEditRow>& Info) { return std::string(Info.param.Model); });

// ---- A change declined at closing ----

namespace {

const TUnsentEditRow DeclinedChangeRows[] = {
    { "DR600", "dr600" },
    { "DJ600", "dj600" },
    { "K400", "k400" },
    { "K700", "k700", 11, true },
    { "FL900", "fl900", 5, false, 4 },
    { "GOB900", "gob900", 4, false, 20 },
    // The 4 mA assignment, which a Send gives the device as its millibar parameters P02 and P03.
    { "HZ800", "hz800", 0, false, 5 },
};

} // namespace

class DeclinedChangeTest : public UnsentEditsTest { };

// A change the user declines at closing ("No" to the settings question) is gone: nothing is written, and the
// row is again what the device gave. The next window reads it, shows the device's value on its page and in
// its list, unmarked and unticked, offers nothing to send, and a Send of another row puts that row alone on
// the line.
TEST_P(DeclinedChangeTest, AChangeDeclinedAtClosingIsGoneFromTheNextWindow)
{
    const int declined = GetParam().Edited;
    const double device = Sim->Maker.Params[static_cast<size_t>(declined)].Value;
    Server.ClearTranscript();
    Run([&](THARTVtlGenericPrgWForm& window) {
        ASSERT_NO_FATAL_FAILURE(TypeEdit(window, OtherThanDevice()));
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        window.close();
        EXPECT_FALSE(window.isVisible()) << "No kept the window open";
        EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(CommandCount(132), 0) << "the declined change was written";
    EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*Edited()));
    EXPECT_FALSE(Edited()->GetValueChanged());
    EXPECT_NEAR(Edited()->GetValue(), device, 1e-3);

    Server.ClearTranscript();
    Run([&](THARTVtlGenericPrgWForm& window) {
        EXPECT_TRUE(ReadTheEditedParameter()) << "the read at showing left the row out";
        const double shown = FieldValue(EditedField(window));
        EXPECT_NEAR(shown, device, 1e-3) << "the page shows P" << declined << " as " << shown;
        if (const QTreeWidgetItem* row = window.ParametersFrame()->RowOf(declined)) {
            EXPECT_NE(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
            EXPECT_EQ(row->checkState(TParameters_Frame::ColCaption), Qt::Unchecked);
        }
        EXPECT_FALSE(SendButton(window)->isEnabled()) << "Send offers the declined change";

        EditedParam = GetParam().Other;
        // A field of whole numbers (the GOB900's damping time) takes the next whole one.
        const double other = qobject_cast<QSpinBox*>(EditedField(window))
            ? std::round(Sim->Maker.Params[static_cast<size_t>(EditedParam)].Value) + 1
            : OtherThanDevice();
        ASSERT_NO_FATAL_FAILURE(TypeEdit(window, other));
        Server.ClearTranscript();
        SendButton(window)->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        const std::map<int, float> written = WrittenParameters();
        ASSERT_EQ(written.size(), 1u) << "the Send wrote more than the row sent";
        ASSERT_TRUE(written.contains(EditedParam));
        EXPECT_NEAR(written.at(EditedParam), other, 1e-3);
    });
    EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(declined)].Value, device, 1e-3);
}

// A Send whose write the device never answered leaves it unknown whether the device took the value; a change
// then declined at closing leaves the row not read, saying so, and not as the read before the Send gave it.
// The next window reads the row and shows what the device holds.
TEST_P(DeclinedChangeTest, AChangeDeclinedAfterAnUnansweredWriteIsNotRead)
{
    const int declined = GetParam().Edited;
    Run([&](THARTVtlGenericPrgWForm& window) {
        ASSERT_NO_FATAL_FAILURE(TypeEdit(window, OtherThanDevice()));
        hartsim::SimFault silent;
        silent.FaultKind = hartsim::SimFault::Silence;
        silent.Command = 132;
        silent.Count = -1;
        Sim->AddFault(silent);
        // The K700 asks before it sends.
        Dialogs.Answers = { TModalResult::mrYes };
        SendButton(window)->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        Sim->ClearFaults();
        ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Edited()));
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        window.close();
        EXPECT_FALSE(window.isVisible()) << "No kept the window open";
    });
    EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*Edited()));
    EXPECT_TRUE(Edited()->GetValueNotRead());
    EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*Edited()));
    EXPECT_EQ(Edited()->GetStatus().toStdString(), WriteOutcomeText(TWriteOutcome::Unknown).toStdString());

    const double device = Sim->Maker.Params[static_cast<size_t>(declined)].Value;
    Server.ClearTranscript();
    Run([&](THARTVtlGenericPrgWForm& window) {
        EXPECT_TRUE(ReadTheEditedParameter()) << "the read at showing left the row out";
        EXPECT_NEAR(FieldValue(EditedField(window)), device, 1e-3);
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*Edited()));
    });
}

INSTANTIATE_TEST_SUITE_P(Models, DeclinedChangeTest, ::testing::ValuesIn(DeclinedChangeRows),
    [](const ::testing::TestParamInfo<TUnsentEditRow>& Info) { return std::string(Info.param.Model); });

// ---- Typed simulation values ----

// A model whose programming window has the simulation settings group.
struct TSimulationModelRow {
    const char* Model;
    const char* Profile;
    uint8_t LowLevel; // a user level that still shows the group
    uint8_t HighLevel;
    const char* ActivateButton;
    const char* DisableButton;
    const char* ReadButton;
    // Prepares, on the device's engine, the stop of the simulation as another window would send it.
    bool (*StopFromElsewhere)(TDev_HartGeneric& Device);
};

void PrintTo(const TSimulationModelRow& Row, std::ostream* Out)
{
    *Out << Row.Model;
}

template <class TEngine> bool PrepareStop(TDev_HartGeneric& Device)
{
    auto* engine = dynamic_cast<TEngine*>(dynamic_cast<TDev_HartVtlGeneric&>(Device).VtlEngine());
    return engine && engine->PrepareExitSimulationMode();
}

const TSimulationModelRow SimulationModelRows[] = {
    { "DR600", "dr600", 17, 18, "ActivateSimulationGomb", "DisableSimulationGomb", "ReadSimulationParametersGomb",
        PrepareStop<THART_VtlDR600> },
    { "K700", "k700", 18, 127, "SimulationModeOnGomb", "SimulationModeOffGomb", "SimModeRefreshParamValuesFromDevGomb",
        PrepareStop<THART_VtlK700> },
};

// The device's simulation settings: off, with a lower value the user then types over.
void DeviceSimulationValues(hartsim::SimDevice& Device)
{
    Device.Maker.Params[84].Value = 0;
    Device.Maker.Params[85].Value = 30;
    Device.Maker.Params[86].Value = 2.5;
    Device.Maker.Params[87].Value = 4;
}

class TypedSimulationValuesTest : public ProfileDeviceFixture,
                                  public ::testing::WithParamInterface<TSimulationModelRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(GetParam().Profile, DeviceSimulationValues)); }
    // Lets the batch the window started (if any) run to its end, and the window take it.
    void Settle()
    {
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
    }
    void Press(QWidget& Window, const char* Name)
    {
        auto* button = Window.findChild<QPushButton*>(QLatin1String(Name));
        ASSERT_NE(button, nullptr) << Name;
        button->click();
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    void SetLevel(THARTVtlGenericPrgWForm& Window, uint8_t Level)
    {
        Window.SetUserSecurityLevel(Level);
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
};

// A value the user typed into the simulation settings stays as typed until Activate sends it: a change of
// user level and the device's reply to a simulation command the window did not send fill only the fields
// the user left. "Read parameters" over a typed value asks first: No keeps it, Yes shows the device's
// values. Disable shows what the device then reports.
TEST_P(TypedSimulationValuesTest, ATypedSimulationValueStaysUntilSentStoppedOrLetGo)
{
    const TSimulationModelRow& model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(SetLevel(window, model.HighLevel));
        auto* frame = window.findChild<TSzimulaciosSettingsFrame*>();
        ASSERT_NE(frame, nullptr);
        ASSERT_NO_FATAL_FAILURE(Press(window, model.ReadButton));
        auto* mode = frame->findChild<QComboBox*>(QStringLiteral("SimModeComboBox"));
        auto* lower = frame->findChild<QDoubleSpinBox*>(QStringLiteral("SimLowerValueSpinEdit"));
        auto* upper = frame->findChild<QDoubleSpinBox*>(QStringLiteral("SimUpperValueSpinEdit"));
        ASSERT_TRUE(mode && lower && upper);
        ASSERT_DOUBLE_EQ(lower->value(), 2.5);
        const QString question = DiscardChangesQuestion();
        EXPECT_FALSE(Dialogs.Shown.contains(question));

        // The user picks the fixed value and types its value.
        int fixed = -1;
        for (int i = 0; i < mode->count() && fixed < 0; ++i)
            if (mode->itemText(i).contains(QStringLiteral("Fix value")))
                fixed = i;
        ASSERT_GE(fixed, 0);
        const auto type = [&](double Value) {
            mode->setCurrentIndex(fixed);
            ASSERT_TRUE(lower->isEnabled());
            lower->setFocus();
            lower->selectAll();
            QTest::keyClicks(lower, QString::number(Value, 'f', 1));
            ASSERT_DOUBLE_EQ(lower->value(), Value);
        };
        ASSERT_NO_FATAL_FAILURE(type(3.5));
        const auto expectTyped = [&](const char* After) {
            SCOPED_TRACE(After);
            EXPECT_DOUBLE_EQ(lower->value(), 3.5);
            EXPECT_EQ(frame->GetSimMode(), 2);
        };
        ASSERT_NO_FATAL_FAILURE(SetLevel(window, model.LowLevel));
        expectTyped("a lower user level");
        ASSERT_NO_FATAL_FAILURE(SetLevel(window, model.HighLevel));
        ASSERT_TRUE(model.StopFromElsewhere(*Device));
        Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_SendSettings);
        ASSERT_NO_FATAL_FAILURE(Settle());
        expectTyped("the reply to a simulation command sent from elsewhere");

        Sim->Maker.Params[87].Value = 5;
        Dialogs.Answers = { TModalResult::mrNo };
        ASSERT_NO_FATAL_FAILURE(Press(window, model.ReadButton));
        EXPECT_EQ(Dialogs.Shown.count(question), 1);
        expectTyped("No to the question before the read");
        // The field the user left shows the device's value.
        EXPECT_DOUBLE_EQ(upper->value(), 5);

        ASSERT_NO_FATAL_FAILURE(Press(window, model.ActivateButton));
        EXPECT_EQ(Sim->Maker.Params[84].Value, 2);
        EXPECT_NEAR(Sim->Maker.Params[86].Value, 3.5, 1e-6);
        EXPECT_FALSE(frame->IsTyped(TSzimulaciosSettingsFrame::SimLowerValue));

        // Typed again, then Disable: the page shows what the device reports.
        ASSERT_NO_FATAL_FAILURE(type(1.5));
        ASSERT_NO_FATAL_FAILURE(Press(window, model.DisableButton));
        EXPECT_EQ(frame->GetSimMode(), 0);
        EXPECT_DOUBLE_EQ(lower->value(), Sim->Maker.Params[86].Value);
        EXPECT_NEAR(lower->value(), 3.5, 1e-6);

        // Typed again, then Yes to the question: the read shows the device's values.
        ASSERT_NO_FATAL_FAILURE(type(1.5));
        Dialogs.Answers = { TModalResult::mrYes };
        ASSERT_NO_FATAL_FAILURE(Press(window, model.ReadButton));
        EXPECT_EQ(Dialogs.Shown.count(question), 2);
        EXPECT_EQ(frame->GetSimMode(), 0);
        EXPECT_NEAR(lower->value(), 3.5, 1e-6);
    });
}

INSTANTIATE_TEST_SUITE_P(Models, TypedSimulationValuesTest, ::testing::ValuesIn(SimulationModelRows),
    [](const ::testing::TestParamInfo<TSimulationModelRow>& Info) { return std::string(Info.param.Model); });

// ---- Reads that end early ----

// How the read at showing ends before the device has given every parameter it asks for.
enum class TShowReadEnd {
    Refused, // P43 is refused with "INVALID SELECTION!": the read passes over it and ends well
    Cancelled, // P43 stays silent and the user cancels while the read waits for it
    Silent, // P43 stays silent until the resends are used up, and the user answers Cancel to the question
    PortLost, // the line goes away while P43's read is out
};

struct TShowReadEndRow {
    const char* Name;
    TShowReadEnd End;
    const char* P43Status; // the row's status; null: the failure's own text, whatever it is
    bool ReadsOn; // the read went on past P43
};

void PrintTo(const TShowReadEndRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TShowReadEndRow ShowReadEndRows[] = {
    { "Refused", TShowReadEnd::Refused, "INVALID SELECTION!", true },
    { "Cancelled", TShowReadEnd::Cancelled, "Not read", false },
    { "Silent", TShowReadEnd::Silent, nullptr, false },
    { "PortLost", TShowReadEnd::PortLost, "Not read", false },
};

// The DR600's Basic pages show P20 (damping), P26 and P27 (filling and emptying rates) and P41 to P45 (the
// tank's dimensions); the device holds values no default of the list has.
void ShowReadEndValues(hartsim::SimDevice& Device)
{
    Device.Maker.Params[20].Value = 1;
    Device.Maker.Params[26].Value = 2.6;
    Device.Maker.Params[27].Value = 2.7;
    for (int p = 41; p <= 45; ++p)
        Device.Maker.Params[static_cast<size_t>(p)].Value = p / 10.0;
}

class ShowReadEndTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TShowReadEndRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice("dr600", ShowReadEndValues)); }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }
    bool P43Asked() const
    {
        for (const QByteArray& data : RequestDataOf(Server.Requests(), 131))
            if (!data.isEmpty() && static_cast<uint8_t>(data[0]) == 43)
                return true;
        return false;
    }
    void FaultAtP43()
    {
        hartsim::SimFault fault;
        fault.FaultKind
            = GetParam().End == TShowReadEnd::Refused ? hartsim::SimFault::ResponseCode : hartsim::SimFault::Silence;
        fault.Value = 2;
        fault.Count = -1;
        fault.Command = 131;
        fault.DataPrefix = QByteArray(1, char(43));
        Sim->AddFault(fault);
        if (GetParam().End == TShowReadEnd::PortLost)
            Server.OnTranscript = [this](const hartsim::SimTranscriptEntry& Entry) {
                if (Entry.EntryKind == hartsim::SimTranscriptEntry::Request && P43Asked()) {
                    Server.OnTranscript = nullptr;
                    QTimer::singleShot(0, &Guard, [this] { Server.Close(); });
                }
            };
    }
    QObject Guard;
};

class ShowReadEndWithAnEditTest : public ProfileDeviceFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice("dr600", ShowReadEndValues)); }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }
};

// The read at showing ends before the device gave P43 (and, unless it went on past it, P44 and P45): the
// pages and the list show what the read gave, P20, P26, P27, P41 and P42 as the device holds them; a row it
// did not give shows no value and says why, on the page and in the list, and the window's "Save to file"
// leaves it out. None is taken for the device's value.
TEST_P(ShowReadEndTest, ThePagesAndTheListShowWhatTheReadGaveAndNoOtherValue)
{
    const TShowReadEndRow& c = GetParam();
    FaultAtP43();
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("window.par"));
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        if (c.End == TShowReadEnd::Cancelled) {
            ASSERT_TRUE(WaitUntil([&] { return P43Asked(); }, 20000));
            TDeviceHozzaferesForm* wait = window->WaitDialog();
            QTest::mouseClick(wait->findChild<QPushButton*>(QStringLiteral("CancelGomb")), Qt::LeftButton);
        }
        ASSERT_TRUE(WaitUntil([&] { return !window->IsShowTimeReadRunning(); }, 30000));
        // A lost line leaves the transport in its port error.
        if (c.End != TShowReadEnd::PortLost) {
            EXPECT_TRUE(WaitIdle());
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(P43Asked());

        const auto spin = [&](const char* Name) { return window->findChild<QDoubleSpinBox*>(QLatin1String(Name)); };
        auto* damping = window->findChild<QComboBox*>(QStringLiteral("Damping_Combobox"));
        ASSERT_NE(damping, nullptr);
        EXPECT_EQ(damping->currentIndex(), 1);
        ASSERT_NE(spin("LevelElevationRate_SpinEdit"), nullptr);
        EXPECT_NEAR(spin("LevelElevationRate_SpinEdit")->value(), 2.6, 1e-4);
        EXPECT_NEAR(spin("LevelDescentRate_SpinEdit")->value(), 2.7, 1e-4);
        EXPECT_NEAR(spin("TartalyAlak_P41_SpinEdit")->value(), 4.1, 1e-4);
        EXPECT_NEAR(spin("TartalyAlak_P42_SpinEdit")->value(), 4.2, 1e-4);

        const TParameterItem* p43 = Item(43);
        EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*p43));
        EXPECT_TRUE(p43->GetValueNotRead());
        if (c.P43Status) {
            EXPECT_EQ(p43->GetStatus().toStdString(), c.P43Status);
        } else {
            EXPECT_FALSE(p43->GetStatus().isEmpty() || p43->GetStatus() == QStringLiteral("OK!"));
        }
        EXPECT_TRUE(spin("TartalyAlak_P43_SpinEdit")->text().isEmpty()) << "the page shows a value not read";
        if (c.End == TShowReadEnd::Cancelled) {
            QWidget* page = spin("TartalyAlak_P43_SpinEdit");
            while (page && !qobject_cast<TPageFrameBase*>(page))
                page = page->parentWidget();
            ASSERT_NE(page, nullptr);
            page->resize(page->sizeHint().expandedTo(QSize(600, 400)));
            SaveWindowShot(page, QStringLiteral("TankSiloPageAfterACancelledRead"));
        }
        EXPECT_EQ(spin("TartalyAlak_P43_SpinEdit")->toolTip(), p43->GetStatus());
        const QTreeWidgetItem* row = window->ParametersFrame()->RowOf(43);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->text(TParameters_Frame::ColValue).isEmpty())
            << row->text(TParameters_Frame::ColValue).toStdString();
        EXPECT_EQ(row->text(TParameters_Frame::ColStatus), p43->GetStatus());
        EXPECT_TRUE(row->text(TParameters_Frame::ColChanged).isEmpty());
        for (const int p : { 44, 45 }) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            EXPECT_EQ(TParameterTransfer::IsDeviceValue(*Item(p)), c.ReadsOn);
            if (c.ReadsOn) {
                EXPECT_NEAR(Item(p)->GetValue(), p / 10.0, 1e-4);
            } else {
                EXPECT_EQ(Item(p)->GetStatus(), TParameterTransfer::NotReadText());
                EXPECT_TRUE(spin(p == 44 ? "TartalyAlak_P44_SpinEdit" : "TartalyAlak_P45_SpinEdit")->text().isEmpty());
            }
        }
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled())
            << "a row not read is no edit";

        if (c.End != TShowReadEnd::PortLost) {
            Dialogs.FileAnswers = { file };
            Dialogs.Shown.clear();
            window->findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
            const QList<int> saved = SavedParameterIDs(file);
            EXPECT_TRUE(saved.contains(41));
            EXPECT_FALSE(saved.contains(43)) << "saved a value the device did not give";
            EXPECT_EQ(saved.contains(44), c.ReadsOn);
            // The message counts what the file holds and names what it left out, with why.
            ASSERT_EQ(Dialogs.Shown.size(), 1);
            const QString shown = Dialogs.Shown.first();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("The parameters saved successfully done! (Saved num: %1)\r\n"
                                                        "Not saved: ")
                                             .arg(saved.size(), 2, 10, QLatin1Char('0'))))
                << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("P43 (%1)").arg(p43->GetStatus()))) << shown.toStdString();
            EXPECT_EQ(shown.contains(QStringLiteral("P44 (Not read), P45 (Not read)")), !c.ReadsOn)
                << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("P41 ("))) << shown.toStdString();
        }
        window->SetModalResult(TModalResult::mrNo);
    });
    Device->ShowDevProgWin();
    EXPECT_EQ(CommandCount(132), 0);
    EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*Item(43))) << "the closed window made it the device's value";
}

// An edit on the tank page waits while a Refresh that keeps it (No to the question) meets refusals: P43's
// read refused, or every read refused. P41 shows what the user typed, a refused row no value and the
// refusal, a row the device gave its value. Send then writes P41 alone, and the device holds it beside its
// own P43.
TEST_F(ShowReadEndWithAnEditTest, ARefusedRowBesideAnEditShowsNeitherAsTheDevicesValue)
{
    const struct {
        const char* Name;
        bool EveryReadRefused; // else P43's alone
    } cases[] = { { "P43 refused", false }, { "every read refused", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sim->Maker.Params[41].Value = 4.1;
        RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
            QCoreApplication::processEvents();
            auto* p41 = Window.findChild<QDoubleSpinBox*>(QStringLiteral("TartalyAlak_P41_SpinEdit"));
            auto* p42 = Window.findChild<QDoubleSpinBox*>(QStringLiteral("TartalyAlak_P42_SpinEdit"));
            auto* p43 = Window.findChild<QDoubleSpinBox*>(QStringLiteral("TartalyAlak_P43_SpinEdit"));
            ASSERT_TRUE(p41 && p42 && p43);
            // The page's report of a typed value (the tank page is disabled in this measurement mode).
            Window.FrameParameterChangeEventHandler(nullptr, 41, 0, 5.5);
            ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(41)));
            Sim->AddFault(RefusedReadOf(c.EveryReadRefused ? -1 : 43));
            Sim->Maker.Params[42].Value = 4.25;
            Server.ClearTranscript();
            Dialogs.Answers = { TModalResult::mrNo };
            Window.findChild<QPushButton*>(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"))->click();
            WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
            ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
            ASSERT_TRUE(WaitIdle());
            QCoreApplication::processEvents();

            EXPECT_NEAR(p41->value(), 5.5, 1e-4);
            EXPECT_NEAR(Item(41)->GetValue(), 5.5, 1e-4);
            EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(41))) << "the read replaced the edit";
            EXPECT_EQ(Window.ParametersFrame()->RowOf(41)->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
            if (c.EveryReadRefused) {
                EXPECT_TRUE(p42->text().isEmpty());
                EXPECT_TRUE(Item(42)->GetValueNotRead());
            } else {
                EXPECT_NEAR(p42->value(), 4.25, 1e-4);
                EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*Item(42)));
            }
            EXPECT_TRUE(p43->text().isEmpty());
            EXPECT_EQ(Item(43)->GetStatus(), QStringLiteral("INVALID SELECTION!"));
            EXPECT_TRUE(Window.ParametersFrame()->RowOf(43)->text(TParameters_Frame::ColValue).isEmpty());
            EXPECT_TRUE(Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
            // The window's own file holds what the window holds, the edit included, and leaves out and
            // names what no read gave.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString file = dir.filePath(QStringLiteral("window.par"));
            Dialogs.FileAnswers = { file };
            Dialogs.Shown.clear();
            Window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
            const QList<int> saved = SavedParameterIDs(file);
            EXPECT_TRUE(saved.contains(41)) << "the save dropped the user's edit";
            EXPECT_FALSE(saved.contains(43));
            EXPECT_EQ(saved.contains(42), !c.EveryReadRefused);
            ASSERT_EQ(Dialogs.Shown.size(), 1);
            // Every read refused leaves out more rows than the message names.
            EXPECT_TRUE(Dialogs.Shown.first().contains(
                c.EveryReadRefused ? QStringLiteral("(Saved num: 01)") : QStringLiteral("P43 (INVALID SELECTION!)")))
                << Dialogs.Shown.first().toStdString();
            EXPECT_FALSE(Dialogs.Shown.first().contains(QStringLiteral("P41 (")))
                << Dialogs.Shown.first().toStdString();
            EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(41))) << "the save took the edit's marks";

            Sim->ClearFaults();
            Server.ClearTranscript();
            Dialogs.Answers = { TModalResult::mrYes };
            Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
            WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
            ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
            QCoreApplication::processEvents();
            const std::map<int, float> written = WrittenParameters();
            ASSERT_EQ(written.size(), 1u);
            EXPECT_NEAR(written.at(41), 5.5f, 1e-4);
            EXPECT_EQ(Item(41)->GetStatus(), QStringLiteral("OK!"));
            Window.SetModalResult(TModalResult::mrNo);
        });
        EXPECT_NEAR(Sim->Maker.Params[41].Value, 5.5, 1e-4);
        EXPECT_NEAR(Sim->Maker.Params[43].Value, 4.3, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ShowReadEndTest, ::testing::ValuesIn(ShowReadEndRows),
    [](const ::testing::TestParamInfo<TShowReadEndRow>& Info) { return std::string(Info.param.Name); });

} // namespace

namespace {

// Started under a decimal comma (the C library's and Qt's locale and the program's screen format, as the
// program takes them at start), a number typed into the value dialog of the parameter list, with either
// separator key, and one typed into the page's spin box reach the device as typed; the list shows them in
// the user's number format.
class DecimalCommaTypingTest : public ProfileDeviceFixture {
protected:
    // Opens the value dialog of row Number and types Keys over its value as a user does, then "Ok".
    static void TypeInValueDialog(TParameters_Frame& Frame, int Number, const QString& Keys)
    {
        Frame.List()->setCurrentItem(Frame.RowOf(Number));
        QTimer::singleShot(0, [Keys] {
            auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            auto* field = editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
            field->selectAll();
            QTest::keyClicks(field, Keys);
            editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        Frame.EditSelectedParameter();
    }
};

TEST_F(DecimalCommaTypingTest, TheValueDialogAndThePageSendWhatWasTypedWithEitherSeparatorKey)
{
    const TScopedProcessLocale german("de_DE.UTF-8");
    if (!german.IsSet())
        GTEST_SKIP() << german.NotSetReason();
    ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice("dr600"));
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        QCoreApplication::processEvents();
        window.SetBasicAdvancedMode(false);
        QCoreApplication::processEvents();
        TParameters_Frame* frame = window.ParametersFrame();
        ASSERT_NE(frame, nullptr);
        TypeInValueDialog(*frame, 4, QStringLiteral("2,4"));
        TypeInValueDialog(*frame, 11, QStringLiteral("1234.5"));
        auto* velocity = window.findChild<QDoubleSpinBox*>(QStringLiteral("SoundVelocityAt20C_SpinEdit"));
        ASSERT_NE(velocity, nullptr);
        TypeOver(velocity, QStringLiteral("343,5"));
        auto* output4mA = window.findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor4mA_SpinEdit"));
        ASSERT_NE(output4mA, nullptr);
        TypeOver(output4mA, QStringLiteral("2.4")); // the "." key under a decimal comma
        const TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        EXPECT_FLOAT_EQ(items->GetItemByPID(4)->GetValue(), 2.4f);
        EXPECT_FLOAT_EQ(items->GetItemByPID(11)->GetValue(), 1234.5f);
        EXPECT_EQ(frame->RowOf(4)->text(TParameters_Frame::ColValue).toStdString(), "2,400");
        EXPECT_EQ(frame->RowOf(11)->text(TParameters_Frame::ColValue).toStdString(), "1.234,500");
        EXPECT_EQ(frame->RowOf(31)->text(TParameters_Frame::ColValue).toStdString(), "343,500");
        if (auto* pages = window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView")))
            for (QTreeWidgetItem* page :
                pages->findItems(QStringLiteral("Parameters"), Qt::MatchExactly | Qt::MatchRecursive))
                pages->setCurrentItem(page);
        SaveShotIfAsked(&window, QStringLiteral("DR600-parameters-decimal-comma"));

        Server.ClearTranscript();
        Dialogs.Answers.clear();
        window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        std::map<int, float> written = WrittenParameters();
        EXPECT_EQ(written.size(), 4u);
        EXPECT_EQ(written[4], 2.4f);
        EXPECT_EQ(written[11], 1234.5f);
        EXPECT_EQ(written[31], 343.5f);
        EXPECT_EQ(written[10], 2.4f);
        EXPECT_NEAR(Sim->Maker.Params[4].Value, 2.4, 1e-6);
        EXPECT_NEAR(Sim->Maker.Params[31].Value, 343.5, 1e-6);
    });
}

// The HZ800's outputs page under a decimal comma: the "." key and a pasted "1.234,5" are the numbers they
// mean on the line.
TEST_F(DecimalCommaTypingTest, HZ800OutputsSendWhatTheKeysAndThePastedTextMean)
{
    const TScopedProcessLocale german("de_DE.UTF-8");
    if (!german.IsSet())
        GTEST_SKIP() << german.NotSetReason();
    ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice("hz800"));
    RunPrgWindow<THARTVtlHZ800PrgWForm>(Device, [&](THARTVtlHZ800PrgWForm& window) {
        QCoreApplication::processEvents();
        auto* low = window.findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor4mA_SpinEdit"));
        auto* high = window.findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor20mA_SpinEdit"));
        ASSERT_NE(low, nullptr);
        ASSERT_NE(high, nullptr);
        TypeOver(low, QStringLiteral("2.4"));
        high->setFocus();
        high->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("1.234,5"));
        QTest::keyClick(high, Qt::Key_V, Qt::ControlModifier);
        if (auto* pages = window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView")))
            for (QTreeWidgetItem* page :
                pages->findItems(QStringLiteral("Outputs"), Qt::MatchExactly | Qt::MatchRecursive))
                pages->setCurrentItem(page);
        SaveShotIfAsked(&window, QStringLiteral("HZ800-outputs-decimal-comma"));
        Server.ClearTranscript();
        Dialogs.Answers.clear();
        window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        std::map<int, float> written = WrittenParameters();
        // The profile's unit is the millibar: the device takes the values as typed in P02 and P03.
        EXPECT_EQ(written[HZ800Param::Output4mAMillibar], 2.4f);
        EXPECT_EQ(written[HZ800Param::Output20mAMillibar], 1234.5f);
    });
}

} // namespace
