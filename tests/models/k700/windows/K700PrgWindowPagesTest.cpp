// The K700 programming window's simulation group and "Echo Map" page against a simulated K700: the
// simulation fields follow the device, activation needs a mode and sends the simulation batch, and the echo
// list frame's Get reads the list and maps once or repeatedly until it is stopped.

#include "K700DeviceFixture.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapItems.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TEchoListListView.h"
#include "echowindows/TK700EchoListMapFrame.h"
#include "echowindows/TK700EchoListMapWForm.h"
#include "echowindows/rules/TEchoInfoParamRowsModel.h"
#include "hart/TParameterTransfer.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/SysUtils.h"
#include "support/K700EchoInfoApply.h"
#include "support/Shots.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>

#include <map>

#include <cmath>

namespace {

class K700PrgWindowPagesTest : public K700PrgWindowFixture {
protected:
    void SetSimulationParams(int Mode, int CycleTime, double Lower, double Upper, int OverAllTime)
    {
        Sim->Maker.Params[84].Value = Mode;
        Sim->Maker.Params[85].Value = CycleTime;
        Sim->Maker.Params[86].Value = Lower;
        Sim->Maker.Params[87].Value = Upper;
        Sim->Maker.Params[88].Value = OverAllTime;
    }
    static void ExpectFields(
        const TSzimulaciosSettingsFrame& Frame, int Mode, int CycleTime, float Lower, float Upper, int OverAllTime)
    {
        EXPECT_EQ(Frame.GetSimMode(), Mode);
        EXPECT_EQ(Frame.GetSimCycleTime(), CycleTime);
        EXPECT_FLOAT_EQ(Frame.GetSimLowerValue(), Lower);
        EXPECT_FLOAT_EQ(Frame.GetSimUpperValue(), Upper);
        EXPECT_EQ(Frame.GetSimOverAllTime(), OverAllTime);
    }
    static QAction* FrameAction(const TK700EchoListMapFrame& Frame, const char* Name)
    {
        return Frame.FindAction(QLatin1String(Name));
    }
};

} // namespace

TEST_F(K700PrgWindowPagesTest, TheSimulationFieldsFollowTheDeviceAndActivationNeedsAMode)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    SetSimulationParams(2, 25, 1.25, 3.5, 40);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TSzimulaciosSettingsFrame* frame = form.SimulationFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->GetOverAllTimeEditVisible());
        // The read at showing, status and parameters, takes P84 to P88 along.
        form.SetDownloadSettingATFormShow(
            { TDwnlSetATFormShow::t_dwnl_status, TDwnlSetATFormShow::t_dwnl_pr_settings });
        form.DownloadSettingsATFormShow();
        ASSERT_TRUE(WaitIdle(20000));
        ExpectFields(*frame, 2, 25, 1.25f, 3.5f, 40);
        ClearSeen();
        ShowPage(form, "SpecialTabSheet");
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowSimulation"));

        // Off: nothing goes out, the user is told.
        frame->SetSimMode(0);
        Press(form, "SimulationModeOnGomb");
        RunLineFor(200);
        EXPECT_TRUE(Seen().isEmpty());
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("Select the appropriate simulation mode!")));

        frame->SetSimMode(4);
        frame->SetSimCycleTime(30);
        frame->SetSimLowerValue(0.5f);
        frame->SetSimUpperValue(2.75f);
        frame->SetSimOverAllTime(15);
        Press(form, "SimulationModeOnGomb");
        ASSERT_TRUE(WaitIdle(20000));
        const QStringList trail = CommandTrail();
        EXPECT_TRUE(InOrder(trail, { "130(1)", "180", "130(0)" })) << trail.join(' ').toStdString();
        EXPECT_EQ(Sim->Maker.Params[84].Value, 4);
        EXPECT_EQ(Sim->Maker.Params[85].Value, 30);
        EXPECT_FLOAT_EQ(float(Sim->Maker.Params[86].Value), 0.5f);
        EXPECT_FLOAT_EQ(float(Sim->Maker.Params[87].Value), 2.75f);
        EXPECT_EQ(Sim->Maker.Params[88].Value, 15);
        EXPECT_EQ(Dialogs.Shown.size(), 1);

        // Read back: the device's values replace what the fields held.
        SetSimulationParams(1, 12, -1.0, 4.0, 99);
        ClearSeen();
        Press(form, "SimModeRefreshParamValuesFromDevGomb");
        ASSERT_TRUE(WaitIdle(20000));
        ExpectFields(*frame, 1, 12, -1.0f, 4.0f, 99);

        ClearSeen();
        Press(form, "SimulationModeOffGomb");
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_EQ(SeenCommand(180), 1);
        EXPECT_EQ(Sim->Maker.Params[84].Value, 0);
        // The 180 reply refreshed the fields.
        EXPECT_EQ(frame->GetSimMode(), 0);

        // The first security level applied on the Special page reads the device's values once.
        SetSimulationParams(3, 7, 0.25, 1.75, 5);
        ClearSeen();
        form.SetUserSecurityLevel(127);
        ASSERT_TRUE(WaitIdle(20000));
        ExpectFields(*frame, 3, 7, 0.25f, 1.75f, 5);
        auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("SpecialPageScrollArea"));
        ASSERT_NE(scroll, nullptr);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowSimulationEnd"));
        ClearSeen();
        form.SetUserSecurityLevel(17);
        form.SetUserSecurityLevel(127);
        RunLineFor(200);
        EXPECT_TRUE(Seen().isEmpty());
    });
}

TEST_F(K700PrgWindowPagesTest, GetFillsTheEchoListAndItsDiagram)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    THART_VtlK700* engine = device->K700Engine();
    engine->SetFastTableByPageReadWriteModeEnabled(true);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetEchoInfoStorageHolder(), engine->EchoInfoStorageHolder());
        EXPECT_EQ(frame->GetDeviceInfo(), engine->DeviceIdentData());
        EXPECT_FALSE(frame->GetShowNoiseSeriesOnInDiagram());
        ASSERT_TRUE(frame->GetEchoMapPossibleUseEnabled());
        ShowPage(form, "EchoMapTabSheet");
        frame->ShowEchoMapDiagram();
        ASSERT_TRUE(frame->IsEchoMapDiagramShowing());

        FrameAction(*frame, "Action_GetEchoFromDev")->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_GT(SeenCommand(144), 0);
        EXPECT_GT(frame->EchoListLV()->ItemCount(), 0);
        EXPECT_EQ(engine->EchoInfoStorageHolder()->GetLFEchoMap()->Count(), 300);
        TBaseListMapWForm* diagram = frame->GetEchoListMapDiagramForm();
        ASSERT_NE(diagram, nullptr);
        EXPECT_TRUE(diagram->isVisible());
        EXPECT_TRUE(frame->GetRefreshEnabled());
        EXPECT_GT(diagram->ChartModel().Series(TBaseListMapChartModel::EchoListTriangleSeriesPos)->Count(), 0);
        EXPECT_GT(diagram->ChartModel().Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count(), 0);
        QCoreApplication::processEvents();
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowEchoMap"));
        SaveShotIfAsked(diagram, QStringLiteral("K700ProgWindowEchoMapDiagram"));
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// The echo diagram's information list beside the programming window lists only the rows the K700's
// recording takes (not the far block P06, which it leaves out, nor a sound velocity P31, which the K700 does
// not have), and each device parameter in it as the window holds it, before the Get and after it: the value
// the window read, with the tick; in a second window whose read the device refuses from the first page on,
// that page's rows as not read (no value, the wrong-value mark, the device's answer as the reason), not what
// the first window read, and the chart marks no zero-level distance or dead zone of them.
TEST_F(K700PrgWindowPagesTest, TheDiagramListsTheRecordingsRowsAsTheWindowHoldsThem)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    Sim->Maker.Params[6].Value = 6.0;
    Sim->Maker.Params[34].Value = 3.5;
    for (const bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "a second window, its first page refused" : "every row read");
        if (refused) {
            hartsim::SimFault fault;
            fault.Command = 144;
            fault.Count = -1;
            fault.FaultKind = hartsim::SimFault::ResponseCode;
            fault.Value = 2;
            fault.DataPrefix = QByteArray(2, '\0');
            Sim->AddFault(fault);
            Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk };
        }
        RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
            TK700EchoListMapFrame* frame = form.EchoListMapFrame();
            ShowPage(form, "EchoMapTabSheet");
            frame->ShowEchoMapDiagram();
            auto* diagram = dynamic_cast<TK700EchoListMapWForm*>(frame->GetEchoListMapDiagramForm());
            ASSERT_NE(diagram, nullptr);
            TEchoInfoParamListView& list = *diagram->EchoInfoParamLV();
            const TEchoInfoParamRowsModel& rows = *list.RowsModel();
            const auto expectRowsAsTheWindowHoldsThem = [&] {
                QStringList numbers;
                int notRead = 0;
                for (int row = 0; row < list.ItemCount(); ++row) {
                    const TEchoMapInfoParamItem* item = rows.ItemAt(row);
                    ASSERT_NE(item, nullptr);
                    numbers << list.CellText(row, 0).section(QStringLiteral(" - "), 0, 0);
                    const TParameterItem* held = item->GetItemNumberID() < 100
                        ? form.ParameterHolder()->GetParameters()->GetItemByPID(item->GetItemNumberID())
                        : nullptr;
                    if (!held)
                        continue;
                    SCOPED_TRACE(list.CellText(row, 0).toStdString());
                    if (held->GetValueNotRead()) {
                        ++notRead;
                        EXPECT_EQ(list.CellText(row, 1), QStringLiteral("-"));
                        EXPECT_EQ(rows.ImageIndexOf(item), rows.ImageIndexItemValueWrong);
                        EXPECT_EQ(list.model()->index(row, 0).data(Qt::ToolTipRole).toString(),
                            QStringLiteral("INVALID SELECTION!"));
                    } else {
                        // The device's value, read as the list reads its own cell.
                        double shown = std::nan("");
                        EXPECT_TRUE(TryStrToFloat(list.CellText(row, 1), shown)) << list.CellText(row, 1).toStdString();
                        EXPECT_NEAR(shown, Sim->Maker.Params[size_t(item->GetItemNumberID())].Value, 1e-5);
                        EXPECT_EQ(rows.ImageIndexOf(item), rows.ImageIndexItemOk);
                    }
                }
                EXPECT_EQ(notRead > 0, refused) << notRead;
                EXPECT_FALSE(numbers.contains(QStringLiteral("P06")));
                EXPECT_FALSE(numbers.contains(QStringLiteral("P31")));
                for (const char* number : { "P04", "P05", "P10", "P11", "P34", "P72" })
                    EXPECT_TRUE(numbers.contains(QLatin1String(number))) << number;
            };
            EXPECT_EQ(form.ParameterHolder()->GetParameters()->GetItemByPID(4)->GetValueNotRead(), refused);
            {
                SCOPED_TRACE("before the Get");
                expectRowsAsTheWindowHoldsThem();
            }
            FrameAction(*frame, "Action_GetEchoFromDev")->trigger();
            ASSERT_TRUE(WaitIdle(20000));
            QCoreApplication::processEvents();
            {
                SCOPED_TRACE("after the Get");
                expectRowsAsTheWindowHoldsThem();
            }
            diagram->RedrawEchoData();
            for (const TChartAxis::TMark& mark : diagram->ChartModel().Bottom2Axis()->Marks)
                EXPECT_NE(
                    mark.Text.contains(QStringLiteral("P04")) || mark.Text.contains(QStringLiteral("P05")), refused)
                    << mark.Text.toStdString();
            diagram->resize(1180, 720);
            QCoreApplication::processEvents();
            SaveShotIfAsked(&list,
                refused ? QStringLiteral("K700EchoDiagramInfoListNotRead") : QStringLiteral("K700EchoDiagramInfoList"));
            frame->CloseAndFreeEchoMapDiagram();
        });
    }
}

// The diagram's information list through reads that give no parameter page. A Refresh of the window the
// device is silent to from page 0 on: every row it was to read shows no value, "not read", and no mark. A Get
// of the echo data whose page 0 the device refuses, after an Apply the device refused for the minimum
// distance (P05): the value typed there stays, with its changed mark and its dead-zone mark, while the
// page's other rows show no value and the device's answer.
TEST_F(K700PrgWindowPagesTest, AReadGivingNoPageKeepsOnlyWhatTheUserTypedInTheInformationList)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        form.SetUserSecurityLevel(127);
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        ShowPage(form, "EchoMapTabSheet");
        frame->ShowEchoMapDiagram();
        auto* diagram = dynamic_cast<TK700EchoListMapWForm*>(frame->GetEchoListMapDiagramForm());
        ASSERT_NE(diagram, nullptr);
        TEchoInfoParamListView& list = *diagram->EchoInfoParamLV();
        const TEchoInfoParamRowsModel& rows = *list.RowsModel();
        const auto info = [&](int P) { return rows.ItemAt(K700EchoInfoApply::RowOf(rows, P)); };
        const auto expectNone = [&](int P, const QString& Why) {
            SCOPED_TRACE(testing::Message() << "P" << P);
            const int row = K700EchoInfoApply::RowOf(rows, P);
            ASSERT_GE(row, 0);
            EXPECT_EQ(list.CellText(row, 1), QStringLiteral("-"));
            EXPECT_EQ(rows.ImageIndexOf(info(P)), rows.ImageIndexItemValueWrong);
            EXPECT_EQ(rows.index(row, 0).data(Qt::ToolTipRole).toString(), Why);
        };
        const auto marked = [&](const char* P) {
            diagram->RedrawEchoData();
            int count = 0;
            for (const TChartAxis::TMark& mark : diagram->ChartModel().Bottom2Axis()->Marks)
                count += mark.Text.contains(QLatin1String(P)) ? 1 : 0;
            return count;
        };
        ASSERT_NE(list.CellText(K700EchoInfoApply::RowOf(rows, 4), 1), QStringLiteral("-"));

        {
            SCOPED_TRACE("silent before page 0");
            // The Refresh's first request, page 0, gets no answer; the question that follows is answered
            // Cancel, so nothing more is asked.
            hartsim::SimFault silence;
            silence.Command = 144;
            silence.Count = -1;
            silence.FaultKind = hartsim::SimFault::Silence;
            silence.DataPrefix = QByteArray(2, '\0');
            Sim->AddFault(silence);
            Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
            ClearSeen();
            form.DownloadDeviceSettings();
            ASSERT_TRUE(WaitIdle(30000));
            QCoreApplication::processEvents();
            for (const K700Request& r : Requests()) {
                if (r.Command == 144 && r.Data.size() >= 2 && r.Data[0] == '\0') {
                    ASSERT_EQ(int(r.Data[1]), 0) << "a parameter page after the silent one was read";
                }
            }
            for (const int P : { 4, 5, 10, 11, 34 })
                expectNone(P, TParameterTransfer::NotReadText());
            EXPECT_EQ(marked("P04"), 0);
            EXPECT_EQ(marked("P05"), 0);
        }

        {
            SCOPED_TRACE("a Get whose page 0 is refused, after a refused Apply");
            Sim->ClearFaults();
            form.DownloadDeviceSettings();
            ASSERT_TRUE(WaitIdle(30000));
            QCoreApplication::processEvents();
            diagram->SetClickEditOn(true);
            K700EchoInfoApply::RefuseWritesOf(*Sim, 5);
            Dialogs.Answers = { TModalResult::mrOk };
            std::map<int, double> typed
                = K700EchoInfoApply::TypeAndApply(*diagram, K700EchoInfoApply::HeldValues(*Sim));
            ASSERT_EQ(typed.size(), 3u);
            ASSERT_TRUE(WaitIdle(30000));
            QCoreApplication::processEvents();
            ASSERT_TRUE(info(5)->GetSelectedToDownload());

            Sim->ClearFaults();
            hartsim::SimFault refusal;
            refusal.Command = 144;
            refusal.Count = -1;
            refusal.FaultKind = hartsim::SimFault::ResponseCode;
            refusal.Value = 2;
            refusal.DataPrefix = QByteArray(2, '\0');
            Sim->AddFault(refusal);
            ClearSeen();
            Dialogs.Shown.clear();
            // The echo data again: the refusal's questions answered OK.
            Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk };
            FrameAction(*frame, "Action_GetEchoFromDev")->trigger();
            ASSERT_TRUE(WaitUntil([&] { return SeenCommand(144) > 0; }, 20000)) << "the Get read nothing";
            ASSERT_TRUE(WaitIdle(30000));
            QCoreApplication::processEvents();
            const int row5 = K700EchoInfoApply::RowOf(rows, 5);
            ASSERT_GE(row5, 0);
            EXPECT_NEAR(info(5)->GetValueInFloat(), typed[5], 1e-4);
            EXPECT_TRUE(info(5)->GetValueChanged());
            EXPECT_TRUE(info(5)->GetSelectedToDownload());
            EXPECT_NE(list.CellText(row5, 1), QStringLiteral("-"));
            EXPECT_EQ(rows.ImageIndexOf(info(5)), rows.ImageIndexItemValueChanged);
            EXPECT_EQ(marked("P05"), 1);
            expectNone(4, QStringLiteral("INVALID SELECTION!"));
            EXPECT_EQ(marked("P04"), 0);
        }
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// The Get / Auto Refresh column beside the echo list stays where it is when a read brings values of
// another width: the list's width hint does not follow its fitted columns.
TEST_F(K700PrgWindowPagesTest, TheButtonsBesideTheEchoListStayPutFromReadToRead)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    device->K700Engine()->SetFastTableByPageReadWriteModeEnabled(true);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        ShowPage(form, "EchoMapTabSheet");
        auto* column = frame->findChild<QWidget*>(QStringLiteral("EchoLMFrameRigthPanel"));
        ASSERT_NE(column, nullptr);
        const auto read = [&](float Distance, float Amplitude) {
            Sim->Maker.EchoList = { { Distance, Amplitude }, { Distance / 2, Amplitude / 2 } };
            FrameAction(*frame, "Action_GetEchoFromDev")->trigger();
            EXPECT_TRUE(WaitIdle(20000));
            QCoreApplication::processEvents();
            return std::pair(column->mapTo(&form, QPoint(0, 0)).x(), frame->EchoListLV()->header()->sectionSize(1));
        };
        const auto [narrowAt, narrowColumns] = read(1.5f, -3.0f);
        const auto [wideAt, wideColumns] = read(9876543.0f, -98765.5f);
        EXPECT_NE(narrowColumns, wideColumns) << "the values of the two reads should need other widths";
        EXPECT_EQ(wideAt, narrowAt);
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowEchoMapWideValues"));
    });
}

TEST_F(K700PrgWindowPagesTest, RepeatedGetRunsUntilStoppedFromEitherSide)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    device->K700Engine()->SetFastTableByPageReadWriteModeEnabled(true);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        QAction* autoRefresh = FrameAction(*frame, "Action_AutoRefresh");
        QAction* get = FrameAction(*frame, "Action_GetEchoFromDev");
        ASSERT_TRUE(autoRefresh && get);
        autoRefresh->trigger();
        ASSERT_TRUE(get->isCheckable());

        // Stopped with Get (code 2, then 0).
        get->trigger();
        RunLineFor(300);
        ASSERT_TRUE(Net->AutoRepeatTimerIsProgress());
        EXPECT_FALSE(autoRefresh->isEnabled()) << "locked while repeating";
        get->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());
        EXPECT_FALSE(get->isChecked());
        EXPECT_TRUE(autoRefresh->isEnabled());
        EXPECT_TRUE(autoRefresh->isChecked()) << "a stopped repetition leaves Auto Refresh ticked";

        // Pressed again: the repetition starts again (code 2); stopped by the network, whose end releases
        // the frame.
        get->trigger();
        RunLineFor(300);
        ASSERT_TRUE(Net->AutoRepeatTimerIsProgress());
        ASSERT_TRUE(get->isChecked());
        Net->StopAutoTimerRepeatMode();
        ASSERT_TRUE(WaitIdle(20000));
        QCoreApplication::processEvents();
        EXPECT_FALSE(get->isChecked());
        EXPECT_TRUE(autoRefresh->isEnabled());
        EXPECT_TRUE(autoRefresh->isChecked());
    });
}

// While Get repeats, the diagram's Refresh stays greyed from one read to the next (no flicker at every
// read) and its tooltip says why; once the repetition stops it is enabled again.
TEST_F(K700PrgWindowPagesTest, TheDiagramsRefreshStaysGreyedWhileGetRepeatsAndSaysWhy)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    device->K700Engine()->SetFastTableByPageReadWriteModeEnabled(true);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        ShowPage(form, "EchoMapTabSheet");
        frame->ShowEchoMapDiagram();
        TBaseListMapWForm* diagram = frame->GetEchoListMapDiagramForm();
        ASSERT_NE(diagram, nullptr);
        QAction* refresh = diagram->ActionByName(QStringLiteral("Action_Refresh"));
        QAction* get = FrameAction(*frame, "Action_GetEchoFromDev");
        ASSERT_TRUE(refresh && get);
        FrameAction(*frame, "Action_AutoRefresh")->trigger();
        ClearSeen();
        QList<bool> states;
        const QMetaObject::Connection watch
            = QObject::connect(refresh, &QAction::changed, [&] { states << refresh->isEnabled(); });
        get->trigger();
        // Three reads of the list, the repetition's pauses between them on the line's clock.
        for (int i = 0; i < 200 && SeenCommand(144) < 3; ++i)
            RunLineFor(500);
        ASSERT_GE(SeenCommand(144), 3);
        ASSERT_TRUE(Net->AutoRepeatTimerIsProgress());
        EXPECT_FALSE(states.contains(true)) << "Refresh flickered between the repeated reads";
        EXPECT_FALSE(refresh->isEnabled());
        EXPECT_TRUE(refresh->toolTip().contains(QStringLiteral("Auto Refresh"))) << refresh->toolTip().toStdString();
        QObject::disconnect(watch);
        get->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(refresh->isEnabled());
        frame->CloseAndFreeEchoMapDiagram();
    });
}

TEST_F(K700PrgWindowPagesTest, TheDiagramsRequestsRunAsThePagesButtonsAndTheLevelReachesTheFrame)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        form.SetUserSecurityLevel(127);
        EXPECT_EQ(frame->GetUserSecurityLevel(), 127);

        // No idle test is needed, the request starts as the Threshold page's Reset does; the diagram has
        // put its question, so none is put again. An ordinary user resets as a service user does.
        for (const uint8_t level : { uint8_t(127), uint8_t(17) }) {
            form.SetUserSecurityLevel(level);
            ClearSeen();
            ASSERT_TRUE(frame->OnResetThresholdSettingsFromDevice);
            frame->OnResetThresholdSettingsFromDevice(nullptr);
            ASSERT_TRUE(WaitIdle(20000));
            EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
            const QStringList trail = CommandTrail();
            EXPECT_TRUE(InOrder(trail, { "191(10)", "144(12)" })) << int(level) << trail.join(' ').toStdString();
        }

        // No echo information parameter is chosen for download: nothing goes out, nothing is said.
        ClearSeen();
        const qsizetype shown = Dialogs.Shown.size();
        ASSERT_TRUE(frame->OnWriteEchoInfoParamsToDevice);
        frame->OnWriteEchoInfoParamsToDevice(nullptr);
        RunLineFor(200);
        EXPECT_TRUE(Seen().isEmpty());
        EXPECT_EQ(Dialogs.Shown.size(), shown);
    });
}
