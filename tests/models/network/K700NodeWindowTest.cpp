// A K700 found by the node window of the program's model network: its programming window, opened from the
// list, shows the device's values as read, none of them changed; the list's Save writes what the device gave.

#include "ModelNodeWindowFixture.h"

#include "app/ProgramNetwork.h"
#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "devicewindows/rules/ParameterRows.h"
#include "hart/TParameterTransfer.h"
#include "levra/ProgramModels.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "platform/Clock.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QMap>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

class K700NodeWindowTest : public ModelNodeWindowTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpModelDevice(QStringLiteral("k700.json"))); }

    // The numbers of the parameters either model of the window holds as changed.
    static QList<int> ChangedOld(const THARTVtlK700PrgWForm& Window)
    {
        QList<int> numbers;
        const TParameterItems* old = Window.ParameterHolder()->GetParameters();
        for (int i = 0; i < old->Count(); ++i)
            if (old->GetItem(i)->GetValueChanged())
                numbers << old->GetItem(i)->GetParameterNumberID();
        return numbers;
    }
    static QList<int> ChangedNew(const THARTVtlK700PrgWForm& Window)
    {
        QList<int> numbers;
        TRealParamItems* reals = Window.ParameterHolderV3()->GetParameters()->GetRealParameterItems();
        for (int i = 0; i < reals->Count(); ++i)
            if (reals->GetItem(i)->GetValueChanged())
                numbers << reals->GetItem(i)->GetParameterNumberID();
        return numbers;
    }

    // The rows of the parameter list shown bold or marked changed; the list shows the device's rows.
    static QList<int> BoldRows(const THARTVtlK700PrgWForm& Window)
    {
        QList<int> numbers;
        const auto* tree = Window.ParametersFrame()->findChild<QTreeWidget*>(QStringLiteral("ParametersListView"));
        EXPECT_GT(ParameterTreeRows(tree).size(), 20);
        for (const QTreeWidgetItem* row : ParameterTreeRows(tree))
            if (row->font(ParameterTreeColumns::Caption).bold() || !row->text(ParameterTreeColumns::Changed).isEmpty())
                numbers << ParameterRowNumber(row->text(ParameterTreeColumns::Key));
        return numbers;
    }

    // Opens the programming window from the list and runs Body on it once its read at showing is over; closes
    // it with No to downloading what changed.
    void RunProgWindow(const std::function<void(THARTVtlK700PrgWForm&)>& Body)
    {
        EXPECT_TRUE(AppRunProgWindow<THARTVtlK700PrgWForm>(
            Node, Dialogs, Body, TModalResult::mrNo, [this] { LineClock->Settle(); }));
    }
};

} // namespace

// Nothing is changed after the read at showing, in the first window after the detection and in the next
// one, in either model; nor once the window goes to Advanced mode, where the parameter list shows the older
// model and a changed row is bold.
TEST_F(K700NodeWindowTest, OpeningAndGoingToAdvancedModeMarksNothingChanged)
{
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        RunProgWindow([&](THARTVtlK700PrgWForm& window) {
            EXPECT_EQ(ChangedOld(window), QList<int>());
            EXPECT_EQ(ChangedNew(window), QList<int>());
            window.findChild<QToolButton*>(QStringLiteral("ProfileModeSwitchButton"))->click();
            ASSERT_FALSE(window.GetBasicAdvancedMode());
            EXPECT_EQ(ChangedOld(window), QList<int>());
            EXPECT_EQ(ChangedNew(window), QList<int>());
            EXPECT_EQ(BoldRows(window), QList<int>());
        });
    }
}

// The node list's Save of a K700, which reads its parameters in table pages. With the first page refused
// ("INVALID SELECTION!") the file holds the rows of every other page, each with the device's value, and the
// message names each row of the refused page with the device's reason. With the refusal gone, a Save within
// ten seconds of that read (on the program's clock) writes what the read gave as it stands: nothing is asked
// of the device, the device's later values are not in it and the refused page's rows are still named. From
// eleven seconds on the Save reads again: page 0 is asked for and every row is saved.
TEST_F(K700NodeWindowTest, TheNodeListsSaveLeavesOutARefusedTablePageAndSaysSo)
{
    using TValues = QList<std::pair<int, double>>;
    const struct {
        const char* Name;
        const char* File;
        int64_t AfterMs; // program time since the step before
        bool FirstPageRefused;
        TValues Held; // what the device holds before the save, on the first page and beyond it
        bool Reads;
    } steps[] = {
        { "first page refused", "refused.par", 0, true, { { 4, 14.5 }, { 5, 0.35 }, { 20, 7.0 }, { 41, 4.25 } }, true },
        { "refusal gone, ten seconds after the read", "recent.par", 10999, false,
            { { 4, 15.5 }, { 5, 0.4 }, { 20, 8.0 }, { 41, 4.5 } }, false },
        { "refusal gone, eleven seconds after the read", "whole.par", 1, false,
            { { 4, 16.5 }, { 5, 0.45 }, { 20, 9.0 }, { 41, 4.75 } }, true },
    };
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    QList<int> rows;
    for (const TParameterItem* item :
        DeviceListRows(*dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0))
                            ->DeviceParameterHolder()
                            ->GetParameters()))
        rows << item->GetParameterNumberID();
    QList<int> firstPage;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(firstPage), [](int Number) { return Number < 10; });
    ASSERT_GT(firstPage.size(), 3);
    ASSERT_LT(firstPage.size(), 12) << "the message names a dozen rows at most";
    // The device's values when the last read ran, and whether it left the first page out.
    QMap<int, double> read;
    bool firstPageLeftOut = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        clock.AdvanceMs(step.AfterMs);
        sim.ClearFaults();
        // Every read of the parameter table's page 0 refused with response code 2.
        if (step.FirstPageRefused)
            sim.AddFault({ .FaultKind = hartsim::SimFault::ResponseCode,
                .Count = -1,
                .Command = 144,
                .Value = 2,
                .DataPrefix = QByteArray(2, '\0') });
        for (const auto& [number, value] : step.Held)
            sim.Maker.Params[static_cast<size_t>(number)].Value = value;
        if (step.Reads) {
            read.clear();
            for (const int number : rows)
                read[number] = sim.Maker.Params[static_cast<size_t>(number)].Value;
            firstPageLeftOut = step.FirstPageRefused;
        }
        sim.RequestLog.clear();
        Dialogs.Shown.clear();
        const QString file = Dir.filePath(QLatin1String(step.File));
        Dialogs.FileAnswers = { file };
        Node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
        ASSERT_TRUE(AppNodeSettled(Node, 30000));

        EXPECT_EQ(std::any_of(sim.RequestLog.begin(), sim.RequestLog.end(),
                      [](const hartsim::SimRequestLogEntry& Request) {
                          return Request.Command == 144 && Request.Data.startsWith(QByteArray(2, '\0'));
                      }),
            step.Reads)
            << "the first page asked for";
        if (!step.Reads) {
            EXPECT_TRUE(sim.RequestLog.isEmpty()) << "asked the device " << sim.RequestLog.size() << " time(s)";
        }
        const QList<int> saved = SavedParameterIDs(file);
        QList<int> expected = rows;
        if (firstPageLeftOut)
            expected.removeIf([](int Number) { return Number < 10; });
        EXPECT_EQ(saved, expected);
        for (const int number : saved)
            EXPECT_NEAR(AppSavedValue(file, number), read.value(number), 1e-4) << "P" << number;

        ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
        const QString shown = Dialogs.Shown.first();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The parameters saved successfully done! (Saved num: %1)")
                                         .arg(saved.size(), 2, 10, QLatin1Char('0'))))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(TParameterTransfer::NotReadText())) << shown.toStdString();
        if (!firstPageLeftOut) {
            EXPECT_FALSE(shown.contains(QStringLiteral("Not saved"))) << shown.toStdString();
            continue;
        }
        EXPECT_TRUE(shown.contains(QStringLiteral("Not saved: %1 parameter(s)").arg(firstPage.size())))
            << shown.toStdString();
        for (const int number : firstPage)
            EXPECT_TRUE(shown.contains(QStringLiteral("P%1 (INVALID SELECTION!)").arg(number, 2, 10, QLatin1Char('0'))))
                << "P" << number << ": " << shown.toStdString();
    }
}

// A value typed in the programming window and declined when it closed (No to downloading the changed
// settings) is gone with the window: the list holds the device's value again, and the node list's Save, which
// reads the K700's table page that holds the row unless a read of its own is less than ten seconds old, saves
// the value the device holds; nothing is written to the device.
TEST_F(K700NodeWindowTest, TheNodeListsSaveAfterAnEditDeclinedAtClosingSavesWhatTheDeviceHolds)
{
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    TParameterItem* p05 = dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0))
                              ->DeviceParameterHolder()
                              ->GetParameters()
                              ->GetItemByPID(5);
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    const auto save = [&] { return AppSaveSettingsToFile(Node, Dialogs, file); };
    for (const bool recentRead : { true, false }) {
        SCOPED_TRACE(recentRead ? "within ten seconds of a read" : "no recent read");
        const double held = recentRead ? 0.35 : 0.45;
        sim.Maker.Params[5].Value = held;
        if (recentRead) {
            ASSERT_TRUE(save());
        } else {
            clock.AdvanceMs(11000);
        }
        Dialogs.Shown.clear();
        RunProgWindow(
            [&](THARTVtlK700PrgWForm& window) { window.FrameParameterChangeEventHandler(nullptr, 5, 0, held + 0.1); });
        EXPECT_TRUE(Dialogs.Shown.join(u'|').contains(QStringLiteral("The settings changed!")))
            << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*p05)) << "the declined value is left in the list";
        EXPECT_FALSE(p05->GetValueChanged()) << "the declined value is left in the list";

        clock.AdvanceMs(2000);
        sim.RequestLog.clear();
        Dialogs.Shown.clear();
        ASSERT_TRUE(save());
        EXPECT_TRUE(recentRead
            || std::any_of(sim.RequestLog.begin(), sim.RequestLog.end(),
                [](const hartsim::SimRequestLogEntry& Request) {
                    return Request.Command == 144 && Request.Data.startsWith(QByteArray(2, '\0'));
                }))
            << "the page holding P05 was not read";
        EXPECT_NEAR(sim.Maker.Params[5].Value, held, 1e-6) << "written to the device";
        EXPECT_NEAR(AppSavedValue(file, 5), held, 1e-4);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_FALSE(Dialogs.Shown.first().contains(QStringLiteral("Not saved")))
            << Dialogs.Shown.first().toStdString();
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*p05));
        EXPECT_NEAR(p05->GetValue(), held, 1e-4);
    }
}

// The node list's Save after a programming window read every page: a reply to page 1 that carries four of
// its ten records gives P10 to P13 and nothing more. The file holds those with the device's new values and
// none of the rows after them, which the message names; the values the window's read left in the engine's
// table for them are no values of the device's.
TEST_F(K700NodeWindowTest, TheNodeListsSaveLeavesOutTheRowsAPageCutShortDidNotCarry)
{
    hartsim::SimDevice& sim = Sim.Device(0);
    for (int number = 10; number < 20; ++number)
        sim.Maker.Params[static_cast<size_t>(number)].Value = 1234.5;
    RunProgWindow([](THARTVtlK700PrgWForm&) {});

    for (int number = 10; number < 20; ++number)
        sim.Maker.Params[static_cast<size_t>(number)].Value = 3.0;
    const hartsim::SimCommandHandler whole = sim.Handler(144);
    ASSERT_TRUE(whole);
    // The error and status words, table and page, then four records of six bytes.
    sim.SetHandler(144, [whole](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
        hartsim::SimReply reply = whole(D, R);
        if (R.Data == QByteArray::fromHex("0001"))
            reply.Data.truncate(6 + 4 * 6);
        return reply;
    });
    Dialogs.Shown.clear();
    const QString file = Dir.filePath(QStringLiteral("cut.par"));
    Dialogs.FileAnswers = { file };
    Node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
    ASSERT_TRUE(AppNodeSettled(Node, 30000));

    const QList<int> saved = SavedParameterIDs(file);
    for (int number = 10; number < 14; ++number) {
        ASSERT_TRUE(saved.contains(number)) << "P" << number;
        EXPECT_NEAR(AppSavedValue(file, number), 3.0, 1e-4) << "P" << number;
    }
    for (int number = 14; number < 20; ++number)
        EXPECT_FALSE(saved.contains(number)) << "the file holds P" << number << " the device did not give";
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("P14"))) << Dialogs.Shown.first().toStdString();
}
