// The K700 measurement and trend windows against a simulated K700: the value rows, the simulation
// blinking on the program's clock, "Value not valid!" and "No Answer!", and the trend's legend choosing
// the polled values.

#include "K700DeviceFixture.h"

#include "devicewindows/TChartModel.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/TTrendStore.h"
#include "hart/THARTNetworkEventLinks.h"
#include "hart/TPollingParameterHolder.h"
#include "models/k700/THARTVtlK700MeasWForm.h"
#include "models/k700/THARTVtlK700TrendWindow.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "support/Shots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <cmath>
#include <limits>

namespace {

// Each test follows one path: change the simulated device, run a batch or polling cycles over the
// network, then read the window's widgets, chart or store. The measurement tests ask the window to
// update themselves, while the trend test relies on the link registered in SetUp to hand polling
// progress to the window.
class K700MeasTrendTest : public K700DeviceTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp leaves this one as well, so Net is not used before the
        // base has prepared it.
        ASSERT_NO_FATAL_FAILURE(K700DeviceTest::SetUp());
        // As the node window does: each polling progress goes to the trend window of the device.
        NodeWindowLink.SetOnPollingProgress([this](TObject*, int DevIndex, int, int State) {
            // Either cast may give null: the index may belong to another kind of device, or no
            // trend window may be open. The progress is then dropped, so polling also works
            // without a window.
            auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(DevIndex));
            if (auto* window = device ? qobject_cast<TGenTrendWindow*>(device->DeviceTrendWin()) : nullptr)
                window->UpdateMeasValues(State);
        });
        Net->RegisterLink(&NodeWindowLink);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so Net may still be null.
        // Polling stops before the link is taken out, and both happen before the base teardown,
        // because the handler uses this fixture and Net.
        if (Net) {
            Net->DevicesPollingStopImmediately();
            Net->UnRegisterLink(&NodeWindowLink);
        }
        K700DeviceTest::TearDown();
    }
    // One measurement batch (141 and the polled parameters), then the window shows the block.
    void Measure(TDev_HARTVtlK700& Device)
    {
        THART_VtlK700* engine = Device.K700Engine();
        // The batch has to be prepared before it is started. The wait below lets callers read
        // finished results; they still have to update the window themselves. A timeout leaves only
        // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        engine->PrepareMeasBatch();
        Net->StartSingleBatchCommandList(engine->GetIndex(), TSystemStatus::sys_stat_BatchReading);
        ASSERT_TRUE(WaitIdle(20000));
    }
    // Where each widget of the window but the blinking label sits, in the window's coordinates.
    static QList<QRect> WidgetPlaces(QWidget* Window)
    {
        QList<QRect> places;
        // The blinking label is left out because its own appearing and vanishing would change the
        // list. The other widgets are listed in a fixed order, so comparing two lists finds a
        // widget that was hidden or shown as well as one that moved or changed size.
        for (QWidget* widget : Window->findChildren<QWidget*>())
            if (widget->isVisibleTo(Window) && !widget->isWindow()
                && widget->objectName() != QLatin1String("SimModeOnBlinkingInfoMsgLabel"))
                places << QRect(widget->mapTo(Window, QPoint(0, 0)), widget->size());
        return places;
    }
    QString TextOf(QWidget* Window, const char* Name) const
    {
        auto* label = Window->findChild<QLabel*>(QLatin1String(Name));
        // A missing label gives a text that matches no expectation, so the check fails readably
        // instead of dereferencing null.
        return label ? label->text() : QStringLiteral("<none>");
    }
    TPollingParamItem* PollingItem(TDev_HARTVtlK700& Device, int Number) const
    {
        return Device.K700Engine()->PollingParameterHolder()->PollingParameterTable()->FoundItem(Number);
    }
    // Parameter numbers of the parameter reads (131) seen since the last ClearSeen.
    QList<int> ParameterReads() const
    {
        QList<int> out;
        for (const K700Request& r : Requests())
            if (r.Command == 131 && !r.Data.isEmpty())
                out << uint8_t(r.Data[0]);
        return out;
    }

    // Registered by address, so it has to outlive its registration, which TearDown ends.
    THARTNetworkEventLinks NodeWindowLink;
};

} // namespace

TEST_F(K700MeasTrendTest, TheMeasurementWindowShowsTheBlockAndBlinksWhileTheDeviceSimulates)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    auto* window = dynamic_cast<THARTVtlK700MeasWForm*>(device->ShowDevMeasWin(0, 0, 0, 0));
    ASSERT_NE(window, nullptr);
    auto* primary = window->findChild<QLabel*>(QStringLiteral("PrimaryValueStaticText"));
    auto* blinking = window->findChild<QLabel*>(QStringLiteral("SimModeOnBlinkingInfoMsgLabel"));
    ASSERT_TRUE(primary && blinking);

    ASSERT_NO_FATAL_FAILURE(Measure(*device));
    window->UpdateMeasValueInWindow();
    EXPECT_EQ(TextOf(window, "PrimaryValueStaticText").toStdString(), "3.250 m");
    EXPECT_EQ(TextOf(window, "CurrentValueStaticText").toStdString(), "12.50 mA");
    EXPECT_EQ(TextOf(window, "LevelValueStaticText").toStdString(), "3.250 m");
    // Only the start of the text is fixed here; the full text goes into the failure message.
    EXPECT_TRUE(TextOf(window, "TOT1TOT2StaticText").startsWith(QLatin1String("TOT1: ")))
        << TextOf(window, "TOT1TOT2StaticText").toStdString();
    EXPECT_EQ(TextOf(window, "ERStatusStaticText").toStdString(), "Ok");
    EXPECT_TRUE(primary->toolTip().isEmpty());
    EXPECT_FALSE(window->IsBlinking());
    SaveShotIfAsked(window, QStringLiteral("K700MeasWindow"));
    // Pending layout work is finished first, so that the recorded places are the settled ones.
    QApplication::processEvents();
    const QList<QRect> placesBeforeSimulation = WidgetPlaces(window);

    // Simulation: yellow with the hint, the label blinks every 800 ms of the program's clock.
    Sim->Maker.StatusWord |= 0x0020;
    // The changed status word reaches the window only through a new batch followed by an update.
    ASSERT_NO_FATAL_FAILURE(Measure(*device));
    window->UpdateMeasValueInWindow();
    EXPECT_TRUE(window->IsBlinking());
    EXPECT_TRUE(primary->toolTip().startsWith(QLatin1String("Simulation mode active!")));
    EXPECT_EQ(primary->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_TRUE(blinking->isVisibleTo(window));
    SaveShotIfAsked(window, QStringLiteral("K700MeasWindowSimulation"));
    // Nothing in the window moves while the label blinks, nor when it first showed.
    QApplication::processEvents();
    const QList<QRect> lit = WidgetPlaces(window);
    // The label starts lit, is hidden after 800 ms and lit again after 1600 ms, so two steps cover
    // one full blink.
    PassMs(800);
    EXPECT_FALSE(blinking->isVisibleTo(window));
    QApplication::processEvents();
    EXPECT_EQ(WidgetPlaces(window), lit);
    EXPECT_EQ(WidgetPlaces(window), placesBeforeSimulation);
    PassMs(800);
    EXPECT_TRUE(blinking->isVisibleTo(window));

    // Simulation over and the value not valid: the blinking stops at the next update.
    Sim->Maker.StatusWord &= ~0x0020;
    K700->PV = std::numeric_limits<float>::quiet_NaN();
    ASSERT_NO_FATAL_FAILURE(Measure(*device));
    window->UpdateMeasValueInWindow();
    // No time passes before this check: the update itself ends the blinking and hides the label,
    // although it was in its lit phase.
    EXPECT_FALSE(window->IsBlinking());
    EXPECT_FALSE(blinking->isVisibleTo(window));
    // Simulation and an invalid value share the yellow background, so the hint is what tells them
    // apart.
    EXPECT_EQ(primary->toolTip().toStdString(), "Value not valid!");
    EXPECT_EQ(primary->palette().color(QPalette::Window), QColor(Qt::yellow));

    // A value valid again loses the hint and the yellow.
    K700->PV = 2.5f;
    ASSERT_NO_FATAL_FAILURE(Measure(*device));
    window->UpdateMeasValueInWindow();
    EXPECT_TRUE(primary->toolTip().isEmpty());
    EXPECT_NE(primary->palette().color(QPalette::Window), QColor(Qt::yellow));
    device->CloseDevMeasWin();
}

TEST_F(K700MeasTrendTest, NoAnswerShowsOnlyInDeviceErrorMode)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    auto* window = dynamic_cast<THARTVtlK700MeasWForm*>(device->ShowDevMeasWin(0, 0, 0, 0));
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(Measure(*device));
    window->UpdateMeasValueInWindow();
    // The text needs both error mode and a fitting state: state 5 without the mode stays "Ok", and
    // so does state 3 with it, while 5 and 6 with it give "No Answer!".
    const struct {
        bool ErrorMode;
        int State;
        const char* Status;
    } cases[] = { { false, 5, "Ok" }, { true, 3, "Ok" }, { true, 5, "No Answer!" }, { true, 6, "No Answer!" } };
    for (const auto& c : cases) {
        window->UpdateMeasValueInWindow();
        // The mode is set before the state is refreshed, so the refresh already sees the mode of
        // this case.
        window->SetDeviceErrorModeOn(c.ErrorMode);
        window->RefreshPollingState(c.State);
        EXPECT_EQ(TextOf(window, "ERStatusStaticText").toStdString(), c.Status) << c.ErrorMode << " " << c.State;
    }
    device->CloseDevMeasWin();
}

TEST_F(K700MeasTrendTest, TheLegendChoosesThePolledValuesAndClosingUnchecksThem)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    auto* window = dynamic_cast<THARTVtlK700TrendWindow*>(device->ShowDevTrendWin());
    ASSERT_NE(window, nullptr);
    // A reference to the window's own model, so later checks see changes of the series. It must
    // not be used once the window is closed.
    const TChartModel& chart = window->Chart()->Model();
    ASSERT_EQ(chart.SeriesCount(), 5);
    EXPECT_EQ(chart.Series(2)->Name.toStdString(), "Series_Level");
    EXPECT_EQ(chart.Series(3)->Name.toStdString(), "Series_TOT1");
    EXPECT_EQ(chart.Series(4)->Name.toStdString(), "Series_Ampl");
    EXPECT_FALSE(chart.Series(4)->Active);
    EXPECT_FALSE(PollingItem(*device, 72)->GetChecked());

    // The legend (the series menu) switches the amplitude on: the next cycles read P72.
    QAction* amplitude = nullptr;
    for (QAction* action : window->SeriesMenu()->actions())
        if (action->text() == QLatin1String("Echo-Amplitude"))
            amplitude = action;
    ASSERT_NE(amplitude, nullptr);
    // Triggering the action takes the same route as a user's click, so one step tests both the
    // series and the check mark of the polling item.
    amplitude->trigger();
    EXPECT_TRUE(chart.Series(4)->Active);
    EXPECT_TRUE(PollingItem(*device, 72)->GetChecked());
    EXPECT_FALSE(PollingItem(*device, 77)->GetChecked());

    const int before = window->Store().RowCount();
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    // More than one new row is required: starting from 0 rows, the wait ends at 2.
    ASSERT_TRUE(WaitUntil([&] { return window->Store().RowCount() > before + 1; }, 20000));
    Net->DevicesPollingStop();
    // Stopping is not complete when the call returns. Waiting for the polling state and then for
    // an idle network keeps the store from growing while its last row is read.
    ASSERT_TRUE(WaitUntil([&] { return !Net->PollingStateIsProgress(); }, 20000));
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_TRUE(ParameterReads().contains(72)) << CommandTrail().join(' ').toStdString();
    EXPECT_FALSE(ParameterReads().contains(77));
    const TTrendStore& store = window->Store();
    const int last = store.RowCount() - 1;
    // 3.25 and 12.5 are exact in binary, so the comparison holds even if the values passed through
    // a float.
    EXPECT_DOUBLE_EQ(store.Value(last, 0), 3.25);
    EXPECT_DOUBLE_EQ(store.Value(last, 1), 12.5);
    // Column 4 is filled because P72 was polled; column 3 stays null in the same row because its
    // value was not.
    EXPECT_FALSE(store.IsNull(last, 4));
    EXPECT_TRUE(store.IsNull(last, 3));
    window->RefreshChartView();
    SaveShotIfAsked(window, QStringLiteral("K700TrendWindow"));

    // A cycle whose PV is not valid adds no point.
    K700->PV = std::numeric_limits<float>::quiet_NaN();
    const int valid = window->Store().RowCount();
    // The count of seen commands restarts here, so the wait below counts only requests of this
    // run. Rows cannot serve as the condition, since none are expected; a second 141 shows that
    // the first cycle has gone by.
    ClearSeen();
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    ASSERT_TRUE(WaitUntil([&] { return SeenCommand(141) >= 2; }, 20000));
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitUntil([&] { return !Net->PollingStateIsProgress(); }, 20000));
    ASSERT_TRUE(WaitIdle(20000));
    EXPECT_EQ(window->Store().RowCount(), valid);

    // Closing the window unchecks the polled values.
    EXPECT_TRUE(device->CloseDevTrendWin(true));
    // The item belongs to the engine's table, not to the window, so it can still be read after
    // closing.
    EXPECT_FALSE(PollingItem(*device, 72)->GetChecked());
}

TEST_F(K700MeasTrendTest, WithoutPollingItemsTheTrendHasNoPolledSeries)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    TPollingParamItems* table = device->K700Engine()->PollingParameterHolder()->PollingParameterTable();
    // The table is emptied before the window opens, since the window takes its polled series from
    // it: 3 series remain instead of 5.
    table->Clear();
    auto* window = dynamic_cast<THARTVtlK700TrendWindow*>(device->ShowDevTrendWin());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Chart()->Model().SeriesCount(), 3);
    // -1 means that the item has no series.
    EXPECT_EQ(window->SeriesOfPollingItem(72), -1);
    EXPECT_EQ(window->SeriesOfPollingItem(77), -1);
    device->CloseDevTrendWin(true);
}
