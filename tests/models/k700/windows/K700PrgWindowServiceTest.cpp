// The K700 programming window's service operations against a simulated K700: each one writes or reads
// only what it is for, so an edit the user has not sent stays pending (still marked, Send still on, the
// device untouched) until Send writes it. And the output conversion table: the check that sends is the
// check the page shows, and a table the user lets go without is kept for later.

#include "K700DeviceFixture.h"

#include "SimMaker.h"

#include "controls/ComposedRowParts.h"
#include "controls/MyPHControlsForDTM.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echowindows/TK700EchoListMapFrame.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/frames/TVMTOnOffWithRightPanel_V2.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "params/TVMTHolder.h"
#include "params/TVMTItem.h"
#include "support/Shots.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <deque>
#include <functional>

namespace {

class K700PrgWindowServiceTest : public K700PrgWindowFixture {
protected:
    static TRealParamItem* NewItem(const THARTVtlK700PrgWForm& Form, int Number)
    {
        return Form.ParameterHolderV3()->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(Number);
    }
    static TParameterItem* OldItem(const THARTVtlK700PrgWForm& Form, int Number)
    {
        return Form.ParameterHolder()->GetParameters()->GetItemByPID(Number);
    }
    static QPushButton* Button(const QWidget& Form, const char* Name)
    {
        return Form.findChild<QPushButton*>(QLatin1String(Name));
    }
    // "Damping time" (P20) on the "Measurement optimization" page, typed and confirmed with Enter.
    static TMyPHSpinEditForDTM* TypeDamping(THARTVtlK700PrgWForm& Form, const char* Value)
    {
        auto* tree = Form.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        QTreeWidgetItemIterator it(tree);
        for (int i = 0; *it && i < 7; ++i)
            ++it;
        tree->setCurrentItem(*it);
        QCoreApplication::processEvents();
        auto* row = Form.findChild<TMyPHSpinEditForDTM*>(QStringLiteral("DampingTimeSpinEdit"));
        TValueSpinEdit* edit = row->GetValueSpinEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Value);
        QTest::keyClick(edit, Qt::Key_Return);
        return row;
    }
    static bool ShowsIcon(const TMyPHSpinEditForDTM& Row, const THARTVtlK700PrgWForm& Form, int Index)
    {
        return Row.GetStateImage()->GetPicture().toImage() == Form.StateImageList()->GetImage(Index).toImage();
    }
    // Runs a batch the window starts and lets the window take its end.
    bool Settle()
    {
        const bool idle = WaitIdle(30000);
        QCoreApplication::processEvents();
        return idle;
    }
};

} // namespace

TEST_F(K700PrgWindowServiceTest, AServiceOperationLeavesTheUsersUnsentEditPending)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    Sim->Maker.Params[20].Value = 7;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        QPushButton* send = Button(form, "MentesGomb");
        ASSERT_NE(send, nullptr);
        // Every operation below may run: the factory reset and the threshold reset at the service level.
        form.SetUserSecurityLevel(127);
        ASSERT_TRUE(Settle());
        TMyPHSpinEditForDTM* damping = TypeDamping(form, "9");
        ASSERT_NE(damping, nullptr);
        ASSERT_TRUE(OldItem(form, 20)->GetCheckedForDownloadUpload());
        ASSERT_TRUE(send->isEnabled());
        // The row shows the value as changed (icon 2), not as the device's (icon 1).
        EXPECT_TRUE(ShowsIcon(*damping, form, 2));
        EXPECT_FALSE(ShowsIcon(*damping, form, 1));

        auto* resetModes = form.findChild<QComboBox*>(QStringLiteral("FactoryResetModeComboBox"));
        ASSERT_NE(resetModes, nullptr);
        TK700EchoListMapFrame* echoFrame = form.EchoListMapFrame();
        TEchoMapInfoParamItems* infos = device->K700Engine()->EchoInfoStorageHolder()->GetEchoInfoParameters();
        struct Operation {
            const char* Name;
            std::function<void()> Run;
            uint8_t Command; // what shows the batch ran
        };
        const Operation operations[] = {
            { "Clear TOT1",
                [&] {
                    Dialogs.Answers = { TModalResult::mrYes };
                    Press(form, "ClearTOT1Gomb");
                },
                137 },
            { "Activate simulation",
                [&] {
                    form.SimulationFrame()->SetSimMode(2);
                    Press(form, "SimulationModeOnGomb");
                },
                180 },
            { "Disable simulation", [&] { Press(form, "SimulationModeOffGomb"); }, 180 },
            { "Read parameters (simulation)", [&] { Press(form, "SimModeRefreshParamValuesFromDevGomb"); }, 131 },
            { "Send selected Reset command (Clear User Lock, Restart)",
                [&] {
                    resetModes->setCurrentIndex(resetModes->findData(1));
                    Press(form, "SendFactoryResetGomb");
                },
                191 },
            { "Refresh Threshold settings", [&] { Press(form, "RefreshThresholdSettingsGomb"); }, 144 },
            { "Send Threshold settings", [&] { Press(form, "SendThresholdSettingsGomb"); }, 145 },
            { "Reset Threshold settings",
                [&] {
                    Dialogs.Answers = { TModalResult::mrYes };
                    Press(form, "ResetThresholdSettingsGomb");
                },
                191 },
            { "Write echo information parameters",
                [&] {
                    // One information parameter of the device's list, chosen for download.
                    for (int i = 0; i < infos->Count(); ++i)
                        if (TEchoMapInfoParamItem* item = infos->GetItem(i); item->GetUsedOn()
                            && item->GetItemNumberID() >= 0 && item->GetItemNumberID() < 100
                            && item->GetItemNumberID() != 20) {
                            item->SetSelectedToDownload(true);
                            break;
                        }
                    echoFrame->OnWriteEchoInfoParamsToDevice(nullptr);
                },
                132 },
        };
        for (const Operation& op : operations) {
            SCOPED_TRACE(op.Name);
            ClearSeen();
            Dialogs.Shown.clear();
            op.Run();
            ASSERT_TRUE(Settle());
            ASSERT_GT(SeenCommand(op.Command), 0) << CommandTrail().join(' ').toStdString();
            EXPECT_TRUE(Dialogs.Shown.filter(QStringLiteral("nothing")).isEmpty())
                << Dialogs.Shown.join('\n').toStdString();
            EXPECT_TRUE(send->isEnabled());
            EXPECT_TRUE(form.GetParameterItemChanged());
            EXPECT_TRUE(NewItem(form, 20)->GetValueChanged());
            EXPECT_EQ(NewItem(form, 20)->GetValue(), 9);
            EXPECT_TRUE(OldItem(form, 20)->GetCheckedForDownloadUpload());
            EXPECT_TRUE(ShowsIcon(*damping, form, 2));
            EXPECT_EQ(Sim->Maker.Params[20].Value, 7);
        }

        // Send still writes it, and only then is it the device's.
        ClearSeen();
        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "MentesGomb");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sim->Maker.Params[20].Value, 9);
        EXPECT_FALSE(NewItem(form, 20)->GetValueChanged());
        EXPECT_TRUE(ShowsIcon(*damping, form, 1));
    });
}

TEST_F(K700PrgWindowServiceTest, ATableWhoseFirstTwoOutputsAreZeroIsSentFromEitherPath)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* page = form.findChild<TVMTOnOffWithRightPanel_V2*>(QStringLiteral("OCTableFrm"));
        ASSERT_NE(page, nullptr);
        TVMTHolder* table = form.VtlEngine()->VMTTable();
        const auto fill = [&](std::initializer_list<std::pair<float, float>> Rows) {
            table->DelAllItems();
            for (const auto& [input, output] : Rows)
                table->AddNewItem(QString(), input, output);
            // As the page reports a user's edit of its rows.
            page->OnVMTItemChange(page);
        };
        const QList<hartsim::SimVMTPair> sent { { 0.5f, 0.0f }, { 1.0f, 0.0f }, { 2.0f, 10.0f } };

        // The page's own Send.
        fill({ { 0.5f, 0.0f }, { 1.0f, 0.0f }, { 2.0f, 10.0f } });
        page->SendVMTItemsToDevice();
        ASSERT_TRUE(WaitIdle(30000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
        EXPECT_EQ(Sim->Maker.VMT, sent);

        // The window's Send, the table going along.
        Sim->Maker.VMT.clear();
        fill({ { 0.5f, 0.0f }, { 1.0f, 0.0f }, { 2.0f, 10.0f } });
        Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrYes };
        Press(form, "MentesGomb");
        ASSERT_TRUE(WaitIdle(30000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(Dialogs.Shown.filter(QStringLiteral("monotone")).isEmpty())
            << Dialogs.Shown.join('\n').toStdString();
        EXPECT_EQ(Sim->Maker.VMT, sent);
        EXPECT_FALSE(form.GetVMTItemSettingsChanged());
    });
}

// A table edit made on the K700's own table page and declined at closing ("No" to the settings question) is gone
// with the window: nothing is written, the table is again the one the device gave, and the next window offers
// nothing to send.
TEST_F(K700PrgWindowServiceTest, ATableEditDeclinedAtClosingIsGoneFromTheNextWindow)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    const QList<hartsim::SimVMTPair> held { { 0.5f, 5.0f }, { 1.5f, 15.0f } };
    Sim->Maker.VMT = held;
    Sim->Maker.Params[40].Value = 1004.0; // a calculation by the table
    TVMTHolder* table = nullptr;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* page = form.findChild<TVMTOnOffWithRightPanel_V2*>(QStringLiteral("OCTableFrm"));
        ASSERT_NE(page, nullptr);
        page->findChild<QPushButton*>(QStringLiteral("GetGomb"))->click();
        ASSERT_TRUE(WaitIdle(30000));
        table = form.VtlEngine()->VMTTable();
        ASSERT_EQ(table->GetTableSize(), 2);
        table->GetItem(1)->SetOutputValue(20.0f);
        // As the page reports a user's edit of its rows.
        page->OnVMTItemChange(page);
        ASSERT_TRUE(form.GetVMTItemSettingsChanged());
        ClearSeen();
    });
    ASSERT_NE(table, nullptr);
    for (const K700Request& r : Requests())
        EXPECT_NE(r.Command, 134) << "the declined table was written";
    ASSERT_EQ(table->GetTableSize(), 2);
    EXPECT_FLOAT_EQ(table->GetItem(1)->GetOutputValue(), 15.0f) << "the declined row stayed in the table";
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        EXPECT_FALSE(form.GetVMTItemSettingsChanged());
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled())
            << "Send offers the declined table";
        EXPECT_FLOAT_EQ(form.VtlEngine()->VMTTable()->GetItem(1)->GetOutputValue(), 15.0f);
    });
    EXPECT_EQ(Sim->Maker.VMT, held);
}

// Ignore on the wrong table's box lets the rest of the Send go without the table, and the table's edits no
// longer count as waiting: the box says they will be lost.
TEST_F(K700PrgWindowServiceTest, IgnoringAWrongTableOnSendDropsItFromTheSend)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    Sim->Maker.Params[20].Value = 7;
    // Outputs falling; and a first pair (0, 0), which the device would take for the end of its table.
    const struct {
        QList<std::pair<float, float>> Rows;
        const char* Damping;
        float Sent;
    } cases[] = {
        { { { 1.0f, 10.0f }, { 2.0f, 5.0f } }, "9", 9 },
        { { { 0.0f, 0.0f }, { 10.0f, 0.0f }, { 20.0f, 5.0f } }, "8", 8 },
    };
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* page = form.findChild<TVMTOnOffWithRightPanel_V2*>(QStringLiteral("OCTableFrm"));
        ASSERT_NE(page, nullptr);
        TVMTHolder* table = form.VtlEngine()->VMTTable();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Damping);
            table->DelAllItems();
            for (const auto& [input, output] : c.Rows)
                table->AddNewItem(QString(), input, output);
            page->OnVMTItemChange(page);
            TypeDamping(form, c.Damping);

            // Send: Yes, then Ignore on the table's box: the parameter goes, the table does not.
            Dialogs.Shown.clear();
            Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrIgnore };
            Press(form, "MentesGomb");
            ASSERT_TRUE(WaitIdle(30000));
            QCoreApplication::processEvents();
            const QStringList box = Dialogs.Shown.filter(QStringLiteral("filling is not correct"));
            ASSERT_EQ(box.size(), 1) << Dialogs.Shown.join('\n').toStdString();
            EXPECT_TRUE(box[0].endsWith(QStringLiteral("(The table values will be lost!)"))) << box[0].toStdString();
            EXPECT_EQ(Sim->Maker.Params[20].Value, c.Sent);
            EXPECT_TRUE(Sim->Maker.VMT.isEmpty());
            EXPECT_FALSE(form.GetVMTItemSettingsChanged());
            EXPECT_FALSE(Button(form, "MentesGomb")->isEnabled());
        }
    });
}

// A Send whose one edit is the table says, when the table is left out of it (Ignore on a wrong table, No to
// the question, a table emptied), that the table was left out and no other setting changed; a later Send with
// no edit at all says only that no setting was changed.
TEST_F(K700PrgWindowServiceTest, ASendThatLeavesTheTableOutSaysSoAndALaterOneDoesNot)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    const struct {
        const char* Name;
        QList<std::pair<float, float>> Rows;
        std::deque<TModalResult> Answers;
    } cases[] = {
        { "Ignore", { { 1.0f, 10.0f }, { 2.0f, 5.0f } }, { TModalResult::mrYes, TModalResult::mrIgnore } },
        { "No", { { 0.5f, 0.0f }, { 1.0f, 0.0f }, { 2.0f, 10.0f } }, { TModalResult::mrYes, TModalResult::mrNo } },
        { "empty", {}, { TModalResult::mrYes } },
    };
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* page = form.findChild<TVMTOnOffWithRightPanel_V2*>(QStringLiteral("OCTableFrm"));
        ASSERT_NE(page, nullptr);
        TVMTHolder* table = form.VtlEngine()->VMTTable();
        const QList<hartsim::SimVMTPair> kept = Sim->Maker.VMT;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            table->DelAllItems();
            for (const auto& [input, output] : c.Rows)
                table->AddNewItem(QString(), input, output);
            page->OnVMTItemChange(page);
            ASSERT_TRUE(form.GetVMTItemSettingsChanged());

            Dialogs.Shown.clear();
            Dialogs.Answers = c.Answers;
            Press(form, "MentesGomb");
            ASSERT_TRUE(WaitIdle(30000));
            QCoreApplication::processEvents();
            ASSERT_FALSE(Dialogs.Shown.isEmpty());
            EXPECT_EQ(Dialogs.Shown.last(), NothingToSendText(true)) << Dialogs.Shown.join('\n').toStdString();
            EXPECT_EQ(Sim->Maker.VMT, kept);

            // A Send with nothing to send (as closing the window can start one).
            Dialogs.Shown.clear();
            form.PrepareUploadSettings();
            form.StartUploadSettings();
            QCoreApplication::processEvents();
            ASSERT_TRUE(WaitIdle(30000));
            ASSERT_FALSE(Dialogs.Shown.isEmpty());
            EXPECT_EQ(Dialogs.Shown.last(), NothingToSendText()) << Dialogs.Shown.join('\n').toStdString();
        }
    });
}

TEST_F(K700PrgWindowServiceTest, TheGenericTablePageIsTheOutputConversionTable)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        form.SetBasicAdvancedMode(false);
        QWidget* page = form.findChild<QWidget*>(QStringLiteral("VMTTabSheet"));
        ASSERT_NE(page, nullptr);
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(tabs->indexOf(page)).toStdString(), "Output Conversion Table (OCT)");
        auto* group = page->findChild<QGroupBox*>(QStringLiteral("OCTGroupBox"));
        auto* label = page->findChild<QLabel*>(QStringLiteral("OCTListLabel"));
        ASSERT_TRUE(group && label);
        EXPECT_EQ(group->title().toStdString(), "OCT");
        EXPECT_EQ(label->text().remove(u'&').toStdString(), "OCT list");
        EXPECT_EQ(label->buddy(), form.VMTFrame()->List());
        ShowPage(form, "VMTTabSheet");
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowOCT"));
        form.SetBasicAdvancedMode(true);
    });
}

// A change of user level is no reply: a simulation value the user typed and has not sent stays as typed,
// while the fields the user left show the device's values.
TEST_F(K700PrgWindowServiceTest, ALevelChangeKeepsTypedSimulationValues)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        form.SetUserSecurityLevel(127);
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(form.SimulationGroup()->isHidden());
        auto* lower = form.SimulationFrame()->findChild<QDoubleSpinBox*>(QStringLiteral("SimLowerValueSpinEdit"));
        ASSERT_NE(lower, nullptr);
        form.SimulationFrame()->SetSimMode(2);
        ASSERT_TRUE(lower->isEnabled());
        lower->setFocus();
        lower->selectAll();
        QTest::keyClicks(lower, QString::number(3.5, 'f', 1));
        ASSERT_DOUBLE_EQ(lower->value(), 3.5);
        const float upper = form.SimulationFrame()->GetSimUpperValue();
        for (uint8_t level : { 18, 127 }) {
            form.SetUserSecurityLevel(level);
            ASSERT_TRUE(Settle());
            EXPECT_DOUBLE_EQ(lower->value(), 3.5) << int(level);
            EXPECT_FLOAT_EQ(form.SimulationFrame()->GetSimUpperValue(), upper) << int(level);
        }
    });
}

// A service batch that writes the very parameter the user edited (an echo information parameter chosen for
// download) leaves the edit in both models, marked, until Send writes it.
TEST_F(K700PrgWindowServiceTest, AServiceWriteOfTheEditedParameterKeepsTheEdit)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        form.SetUserSecurityLevel(127);
        ASSERT_TRUE(Settle());
        TEchoMapInfoParamItems* infos = device->K700Engine()->EchoInfoStorageHolder()->GetEchoInfoParameters();
        TEchoMapInfoParamItem* info = nullptr;
        for (int i = 0; i < infos->Count() && !info; ++i)
            if (TEchoMapInfoParamItem* item = infos->GetItem(i); item->GetUsedOn() && item->GetItemNumberID() >= 0
                && item->GetItemNumberID() < 100 && NewItem(form, item->GetItemNumberID()))
                info = item;
        ASSERT_NE(info, nullptr);
        const int number = info->GetItemNumberID();
        // The edit as a page's row makes it: on the window's own model, which marks the device's list.
        TRealParamItem* edited = NewItem(form, number);
        const double typed = edited->GetValue() + 1;
        edited->SetValue(typed);
        ASSERT_TRUE(OldItem(form, number)->GetChecked());
        info->SetSelectedToDownload(true);
        ClearSeen();
        form.EchoListMapFrame()->OnWriteEchoInfoParamsToDevice(nullptr);
        ASSERT_TRUE(Settle());
        ASSERT_GT(SeenCommand(132), 0) << CommandTrail().join(' ').toStdString();

        EXPECT_EQ(NewItem(form, number)->GetValue(), typed);
        EXPECT_TRUE(NewItem(form, number)->GetValueChanged());
        EXPECT_TRUE(OldItem(form, number)->GetChecked());
        EXPECT_TRUE(Button(form, "MentesGomb")->isEnabled());

        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "MentesGomb");
        ASSERT_TRUE(Settle());
        EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(number)].Value, typed, 1e-3) << "P" << number;
    });
}
