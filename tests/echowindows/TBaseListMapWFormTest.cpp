// The echo chart window on the offscreen platform: store binding and refresh, first show, menus, zoom,
// panels and a picture of it with an echo map drawn.

#include "support/WindowShots.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TLevraChart.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/TEchoMapDiagramSettingsForm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Draws the store the way a device window does: the first echo map, the echo list and its selected echo.
class DrawingEchoWindow : public TBaseListMapWForm {
public:
    // A virtual call from the base constructor would not reach the DrawEchoData override, so the
    // finishing step runs from this body, where the object already has its derived type.
    DrawingEchoWindow()
        : TBaseListMapWForm(nullptr, false)
    {
        FinishConstruction();
    }

    // Lets a test tell a redraw from a mere change of state; binding a store with this window
    // counts as one.
    int Draws = 0;

protected:
    // Needs a bound store, as the store pointer is used without a check. Clearing the fixed series
    // first makes a repeated draw replace the points instead of appending to them.
    void DrawEchoData() override
    {
        ++Draws;
        TBaseListMapChartModel& chart = ChartModel();
        for (int i = 0; i < TBaseListMapChartModel::FixedSeriesCount; ++i)
            chart.ClearSeries(i);
        TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
        const TEchoMapItems* map = store->GetLFEchoMap();
        // A missing echo map is allowed: the condition then ends the loop at once and the echo
        // list is still drawn.
        for (int i = 0; map && i < map->Count(); ++i)
            chart.AddSeriesXY(TBaseListMapChartModel::EchoMapSeriesPos, {}, clNone, map->GetItem(i)->GetDistValue(),
                map->GetItem(i)->GetAmplValue());
        const TEchoListItems* list = store->GetEchoList();
        for (int i = 0; i < list->Count(); ++i) {
            const TEchoListItem* echo = list->GetItem(i);
            // An echo goes into one of the two bar series, depending on its selection, so the
            // selected one can have its own colour. It also gets a point in the triangle series
            // either way.
            const int series = echo->IsSelectedPeak() ? TBaseListMapChartModel::SelectedEchoListBarSeriesPos
                                                      : TBaseListMapChartModel::EchoListBarSeriesPos;
            // Labels count from 1 while the list counts from 0: the first filled echo, at 0.3, is
            // marked "1" here and "E1" with "0.3 m" in the triangle series.
            chart.AddSeriesXY(series, QString::number(i + 1), clNone, echo->GetDistValue(), echo->GetAmplValue());
            chart.AddSeriesXY(TBaseListMapChartModel::EchoListTriangleSeriesPos,
                QStringLiteral("E%1\n%2 m").arg(i + 1).arg(echo->GetDistValue()), clNone, echo->GetDistValue(),
                echo->GetAmplValue());
        }
        // The marks are assigned and not appended, so redrawing does not pile them up.
        chart.Bottom2Axis()->Marks = { { 0.4, tr("Zero") } };
        chart.Bottom3Axis()->Marks = { { 1.2, tr("Dead zone") } };
    }
};

// Appends without clearing, so a second call on the same store would double the data.
void FillEchoMap(TEchoInfoStorageHolder& Store)
{
    TEchoMapItems* map = Store.GetLFEchoMap();
    // Both ends are included: 201 points from 0 to 10 in steps of 0.05. A test below relies on
    // this count.
    for (int i = 0; i <= 200; ++i) {
        TEchoMapItem* point = map->Add();
        const double distance = i * 0.05;
        point->SetDistValue(distance);
        // A base level of 20 with a peak at 6 and a decay from 0: distance 6 gives about 20 + 40 +
        // 0 = 60, where the selected echo below sits, and distance 0 gives about 20 + 0 + 15 = 35.
        point->SetAmplValue(20 + 40 * std::exp(-std::pow(distance - 6, 2) * 4) + 15 * std::exp(-distance * 2));
    }
    for (const auto& [distance, amplitude, selected] :
        { std::tuple(0.3, 33.0, false), std::tuple(6.0, 60.0, true), std::tuple(8.5, 25.0, false) }) {
        TEchoListItem* echo = Store.GetEchoList()->Add();
        echo->SetDistValue(distance);
        echo->SetAmplValue(amplitude);
        echo->SetSelectedPeak(selected);
    }
}

// Looks the action up by its object name and gives null when there is none; the tests use the
// result directly, so a misspelt name would crash the test.
QAction* Action(const TBaseListMapWForm& Window, const char* Name)
{
    return Window.findChild<QAction*>(QString::fromLatin1(Name));
}

QAction* SeriesEntry(const TBaseListMapWForm& Window, int Position)
{
    // The entries carry 100 plus the series position as their data, so position 6 is found as 106.
    // Null means that no entry stands for that position, which is how a test proves that one has
    // gone.
    for (QAction* item : Window.SeriesMenu()->actions())
        if (item->data().isValid() && item->data().toInt() == 100 + Position)
            return item;
    return nullptr;
}

class EchoWindowTest : public ::testing::Test {
protected:
    // A fixture member outlives the windows, which are locals of the test bodies, so a bound
    // window is destroyed before its store.
    TEchoInfoStorageHolder Store { nullptr };
};

} // namespace

TEST_F(EchoWindowTest, RefreshFiresOnlyWhileEnabled)
{
    TBaseListMapWForm window;
    int refreshes = 0;
    window.OnRefreshStart = [&](TObject*) { ++refreshes; };
    Action(window, "Action_Refresh")->trigger();
    // The handler is set, but refreshing has not been enabled yet, so the trigger has no effect.
    EXPECT_EQ(refreshes, 0);
    window.SetRefreshEnabled(true);
    Action(window, "Action_Refresh")->trigger();
    EXPECT_EQ(refreshes, 1);
    // isVisibleTo tells whether the label would show if the window did, so the check works
    // although this window is not shown.
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("NoEchoSignalMsgInfoLabel"))->isVisibleTo(&window));
}

TEST_F(EchoWindowTest, FirstShowRefreshesAnEmptyStoreOnce)
{
    TBaseListMapWForm window;
    // Both switches are needed for this test: one asks for a refresh at the first start, the other
    // allows refreshing at all. The bound store is still empty.
    window.EnabledRefreshAtFirstStart = true;
    window.SetRefreshEnabled(true);
    window.SetEchoInfoStorageHolder(&Store);
    std::vector<QString> events;
    window.OnFirstStartEvent = [&](TObject*) { events.push_back(QStringLiteral("first")); };
    window.OnRefreshStart = [&](TObject*) { events.push_back(QStringLiteral("refresh")); };
    window.OnAfterShowEvent = [&](TObject*) { events.push_back(QStringLiteral("after")); };
    window.show();
    // Runs the event loop until the three events are in or the time is up, so they need not arrive
    // during show() itself.
    QTRY_COMPARE(events.size(), size_t(3));
    EXPECT_EQ(events, (std::vector<QString> { "after", "first", "refresh" }));
    window.hide();
    // The second show may add just "after": the first start event and its refresh belong to the
    // first show.
    window.show();
    QTRY_COMPARE(events.size(), size_t(4));
    // Leaves time for a late event, so that a wrongly repeated refresh would be caught by the size
    // check below.
    QTest::qWait(20);
    EXPECT_EQ(events.back(), QStringLiteral("after"));
    EXPECT_EQ(events.size(), size_t(4));
}

TEST_F(EchoWindowTest, StoreRefreshRedrawsAndTellsOfMissingData)
{
    DrawingEchoWindow window;
    window.SetEchoInfoStorageHolder(&Store);
    // Binding draws at once, without waiting for a refresh.
    EXPECT_EQ(window.Draws, 1);
    auto* message = window.findChild<QLabel*>(QStringLiteral("NoEchoSignalMsgInfoLabel"));
    // Setting the flag marks a running refresh and clearing it marks the end, which is when the
    // window redraws: 1 draw becomes 2. The store is still empty, so the message appears.
    Store.SetRefreshFlag();
    Store.ClearRefreshFlag();
    EXPECT_EQ(window.Draws, 2);
    EXPECT_TRUE(message->isVisibleTo(&window));
    EXPECT_TRUE(message->text().contains(QStringLiteral("No echo map data. Please refresh!")));
    // The message disappears as soon as the next refresh starts, before there is any data.
    Store.SetRefreshFlag();
    EXPECT_FALSE(message->isVisibleTo(&window));
    FillEchoMap(Store);
    Store.ClearRefreshFlag();
    EXPECT_FALSE(message->isVisibleTo(&window));
    EXPECT_EQ(window.Chart()->Model().Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count(), 201);
}

TEST_F(EchoWindowTest, AFreedStoreIsForgottenAndDetachingClears)
{
    DrawingEchoWindow window;
    {
        // Destroyed at the end of this block while the window is still bound to it, which is the
        // case under test.
        TEchoInfoStorageHolder store(nullptr);
        FillEchoMap(store);
        window.SetEchoInfoStorageHolder(&store);
        EXPECT_GT(window.Chart()->Model().Series(2)->Count(), 0);
    }
    // The window has to drop its pointer when the store goes, or a later redraw would read freed
    // memory.
    EXPECT_EQ(window.GetEchoInfoStorageHolder(), nullptr);
    EXPECT_EQ(window.Chart()->Model().Series(2)->Count(), 0);
    EXPECT_EQ(window.Chart()->Model().SeriesCount(), 6) << "run-time series go with the data";
}

TEST_F(EchoWindowTest, SecurityLevelSetsTheStoresAccessLevel)
{
    TBaseListMapWForm window;
    // Set before a store is bound: the level is kept and passed on at binding.
    window.SetUserSecurityLevel(119);
    window.SetEchoInfoStorageHolder(&Store);
    EXPECT_EQ(Store.GetEchoMapParamInfos()->GetActualUserTypeAccessLevel(), TUserTypeAccessLevel::uALev_CalUser);
    // 119 and 120 lie on either side of a boundary, so a step of one changes the access level.
    window.SetUserSecurityLevel(120);
    EXPECT_EQ(Store.GetEchoMapParamInfos()->GetActualUserTypeAccessLevel(), TUserTypeAccessLevel::uALev_NUser);
    window.SetUserSecurityLevel(127);
    EXPECT_EQ(Store.GetEchoMapParamInfos()->GetActualUserTypeAccessLevel(), TUserTypeAccessLevel::uALev_ServiceUser);
}

TEST_F(EchoWindowTest, SeriesMenuEntriesFollowTheirSeriesAfterADeletion)
{
    TBaseListMapWForm window;
    TChartModel& chart = window.Chart()->Model();
    // Six fixed series plus the two base extras, which the window has added by itself.
    ASSERT_EQ(chart.SeriesCount(), 8);
    ASSERT_NE(SeriesEntry(window, 6), nullptr);
    EXPECT_EQ(SeriesEntry(window, 6)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_6));
    ASSERT_NE(SeriesEntry(window, 1), nullptr) << "out of the legend, still in the menu";
    EXPECT_EQ(SeriesEntry(window, 1)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_1));
    const QString seventhTitle = chart.Series(7)->Title;
    // The action is kept by pointer, to show below that the same menu entry is renumbered from
    // position 7 to 6 and not replaced by a new one.
    QAction* formerSeventh = SeriesEntry(window, 7);
    ASSERT_TRUE(window.DeleteSeries(6));
    EXPECT_FALSE(window.DeleteSeries(42));
    ASSERT_EQ(SeriesEntry(window, 6), formerSeventh);
    EXPECT_EQ(SeriesEntry(window, 7), nullptr);
    // Taken before the trigger, because the test checks that the state flips and not which state
    // it starts from.
    const bool wasActive = chart.Series(6)->Active;
    formerSeventh->trigger();
    // After the deletion the entry must switch the series that moved to position 6; had it kept
    // its old number 7, it would point past the end.
    EXPECT_EQ(chart.Series(6)->Title, seventhTitle);
    EXPECT_NE(chart.Series(6)->Active, wasActive);
    EXPECT_EQ(formerSeventh->isChecked(), chart.Series(6)->Active);
    EXPECT_TRUE(window.DeleteSeriesByName(QStringLiteral("SeriesEchoMapuV")));
    // The name is gone after the first deletion, so the same call now reports false.
    EXPECT_FALSE(window.DeleteSeriesByName(QStringLiteral("SeriesEchoMapuV")));
}

TEST_F(EchoWindowTest, NoiseEntryShowsOnlyWhileTheBandIsWanted)
{
    TBaseListMapWForm window;
    QAction* noise = SeriesEntry(window, TBaseListMapChartModel::NoiseSeriesPos);
    ASSERT_NE(noise, nullptr);
    EXPECT_TRUE(noise->isVisible());
    // The entry is hidden but stays in the menu, so the pointer found above remains usable.
    window.SetShowNoiseSeries(false);
    EXPECT_FALSE(noise->isVisible());
}

TEST_F(EchoWindowTest, ZoomOutNeedsADistanceAboveZero)
{
    DrawingEchoWindow window;
    // Filled before binding, because binding draws straight away and the axis range below has to
    // come from real points.
    FillEchoMap(Store);
    window.SetEchoInfoStorageHolder(&Store);
    window.show();
    window.Chart()->Replot();
    TChartAxis& bottom = window.Chart()->Model().BottomAxis;
    ASSERT_EQ(bottom.Minimum, 0);
    // With the left edge at 0 there is no room to widen, so zooming out is refused and the chart
    // does not count as zoomed.
    Action(window, "Action_ZoomMinusz")->trigger();
    EXPECT_FALSE(window.Chart()->IsZoomed());
    const double span = bottom.Maximum - bottom.Minimum;
    Action(window, "Action_ZoomPlusz")->trigger();
    EXPECT_GT(bottom.Minimum, 0);
    // Zooming in has moved the left edge above 0, so zooming out now works and brings back the
    // first width; the 1 % tolerance allows for rounding.
    Action(window, "Action_ZoomMinusz")->trigger();
    EXPECT_NEAR(bottom.Maximum - bottom.Minimum, span, span * 0.01);
    Action(window, "Action_ResetZoom")->trigger();
    EXPECT_FALSE(window.Chart()->IsZoomed());
    // The arrow keys scroll by a hundredth of the visible width.
    Action(window, "Action_ZoomPlusz")->trigger();
    window.Chart()->Replot();
    const double before = bottom.Minimum;
    // The key goes to the plot widget and not to the window. With a visible width of 8, for
    // example, one press would move the range by 0.08.
    QTest::keyClick(window.Chart()->PlotWidget(), Qt::Key_Right);
    EXPECT_NEAR(bottom.Minimum - before, (bottom.Maximum - bottom.Minimum) / 100, 1e-9);
}

TEST_F(EchoWindowTest, ScrollBarNeverMovesTheDistanceBelowZero)
{
    DrawingEchoWindow window;
    FillEchoMap(Store);
    window.SetEchoInfoStorageHolder(&Store);
    window.show();
    window.Chart()->ZoomTo(4, 6);
    auto* bar = window.findChild<QScrollBar*>(QStringLiteral("DiagramChart_HorizScrollBar"));
    // Brings the bar into line with the new range before its value is read.
    window.UpdateHorizScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    // The bar counts in tenths of the axis unit: a left edge at 4 gives 40, and the value 100 set
    // below moves the left edge to 10.
    EXPECT_EQ(bar->value(), 40);
    // The lowest value tried puts the left edge exactly at 0.
    bar->setValue(0);
    EXPECT_DOUBLE_EQ(window.Chart()->Model().BottomAxis.Minimum, 0);
    bar->setValue(100);
    EXPECT_DOUBLE_EQ(window.Chart()->Model().BottomAxis.Minimum, 10);
}

TEST_F(EchoWindowTest, OnlyAllowedPanelsShow)
{
    TBaseListMapWForm window;
    auto* buttons = window.findChild<QWidget*>(QStringLiteral("RightClientPanelBottomGombokPanel"));
    auto* left = window.findChild<QWidget*>(QStringLiteral("BalPanel"));
    // Asking for a panel that is not allowed has no effect, and its menu entry stays hidden as
    // well.
    window.ShowLeftPanel(true);
    EXPECT_FALSE(left->isVisibleTo(&window));
    EXPECT_FALSE(Action(window, "Action_ShowHideLeftPanel")->isVisible());
    EXPECT_FALSE(window.AllPanelsShown());
    Action(window, "Action_ShowAllPanelOnOff")->trigger();
    EXPECT_TRUE(buttons->isVisibleTo(&window));
    // The left panel is still hidden here, so the answer covers just the panels that are allowed.
    EXPECT_TRUE(window.AllPanelsShown());
    EXPECT_TRUE(Action(window, "Action_ShowButtonsPanel")->isChecked());
    window.SetPossibleUseLeftPanel(true);
    window.ShowLeftPanel(true);
    EXPECT_TRUE(left->isVisibleTo(&window));
    EXPECT_TRUE(Action(window, "Action_HideLeftPanel")->isEnabled());
    // Withdrawing the permission hides a panel that is already open and disables its hide action.
    window.SetPossibleUseLeftPanel(false);
    EXPECT_FALSE(left->isVisibleTo(&window));
    EXPECT_FALSE(Action(window, "Action_HideLeftPanel")->isEnabled());
    window.ShowTopCPanel(true, true);
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("RightClientPanelTopCPanel"))->isVisibleTo(&window));
}

TEST_F(EchoWindowTest, APanelOffersToHideItselfAndComesBackAtTheSizeTheUserGaveIt)
{
    TBaseListMapWForm window;
    window.SetPossibleUseLeftPanel(true);
    window.ShowAllPanels(true);
    window.resize(1000, 600);
    window.show();
    auto* left = window.findChild<QWidget*>(QStringLiteral("BalPanel"));
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("BalSplitter"));
    // Delivers the pending layout requests now, so the widths read below are settled ones and not
    // those from before the resize.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(left->isVisible());

    // The user drags the left panel's edge 90 px to the right.
    QWidget* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    // Builds the mouse events by hand. A move reports no button of its own, just the held ones,
    // while press and release name the left button; the global position is worked out when the
    // event is sent, as the handle itself moves.
    const auto drag = [handle](QEvent::Type Type, const QPoint& At, Qt::MouseButtons Held) {
        QMouseEvent event(Type, At, handle->mapToGlobal(At), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            Held, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    const int before = left->width();
    drag(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    drag(QEvent::MouseMove, grip + QPoint(90, 0), Qt::LeftButton);
    drag(QEvent::MouseButtonRelease, grip + QPoint(90, 0), Qt::NoButton);
    const int dragged = left->width();
    // Stops the test if the drag did not work, as the comparison at the end would then prove
    // nothing.
    ASSERT_EQ(dragged, before + 90);

    const struct {
        const char* Panel;
        const char* Menu;
        const char* Caption;
    } panels[] = { { "BalPanel", "BalPanelPopupMenu", "Hide Left Panel" },
        { "RightClientPanelBottomGombokPanel", "ButtonsPanelPopupMenu", "Hide Buttons Panel" } };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.Panel);
        auto* panel = window.findChild<QWidget*>(QString::fromLatin1(p.Panel));
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
        // sendEvent returns with the menu still open, so the panel must pop it up without waiting
        // for a choice; a blocking menu would hang the test here.
        QCoreApplication::sendEvent(panel, &click);
        auto* menu = window.findChild<QMenu*>(QString::fromLatin1(p.Menu));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QString::fromLatin1(p.Caption));
        menu->actions().first()->trigger();
        // Triggering an action from code does not close its menu, so this is done by hand before
        // the next panel opens its own.
        menu->close();
        EXPECT_FALSE(panel->isVisible());
    }
    // Hiding through the panel's own menu has to update the check mark of the main action too;
    // otherwise the trigger below would hide instead of show.
    EXPECT_FALSE(Action(window, "Action_ShowHideLeftPanel")->isChecked());
    Action(window, "Action_ShowHideLeftPanel")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(left->width(), dragged) << "shown again at the width the user dragged it to";
    // A panel that may not be hidden offers nothing.
    window.SetPossibleUseRightPanel(false);
    auto* right = window.findChild<QWidget*>(QStringLiteral("JobbPanel"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(1, 1), right->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(right, &click);
    // The menu object exists even for a panel that may not be hidden, so the check is on its
    // visibility and not on its presence.
    EXPECT_FALSE(window.findChild<QMenu*>(QStringLiteral("JobbPopupMenu"))->isVisible());
}

TEST_F(EchoWindowTest, TheTopPanelComesBackAtTheHeightTheUserDraggedItTo)
{
    TBaseListMapWForm window;
    window.SetPossibleUseTopCPanel(true);
    // The permission is given first, as the panel would otherwise not be sure to show.
    window.ShowTopCPanel(true, false);
    window.resize(1000, 600);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* top = window.findChild<QWidget*>(QStringLiteral("RightClientPanelTopCPanel"));
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("TopCSplitter"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_TRUE(top->isVisible());
    EXPECT_EQ(top->height(), 96) << "first shown at its form height";

    // The user drags the panel's lower edge 60 px down.
    QWidget* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    const auto drag = [handle](QEvent::Type Type, const QPoint& At, Qt::MouseButtons Held) {
        QMouseEvent event(Type, At, handle->mapToGlobal(At), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            Held, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    drag(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // One move of 60 px makes the height 96 + 60 = 156, the value expected again at the end.
    drag(QEvent::MouseMove, grip + QPoint(0, 60), Qt::LeftButton);
    drag(QEvent::MouseButtonRelease, grip + QPoint(0, 60), Qt::NoButton);
    ASSERT_EQ(top->height(), 156);

    // Hidden from its own menu, the window closed and opened again, the panel shown again.
    Action(window, "Action_HideTopCPanel")->trigger();
    EXPECT_FALSE(top->isVisible());
    // Closing while the panel is hidden is the hard case: the splitter then holds no size for it,
    // so the dragged height has to be remembered elsewhere.
    window.close();
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Action(window, "Action_ShowHideTopCPanel")->trigger();
    // The panel gets its height from the layout, so the pending request is delivered before
    // measuring.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(top->isVisible());
    EXPECT_EQ(top->height(), 156) << "shown again at the height the user dragged it to";
}

TEST_F(EchoWindowTest, PictureWithAnEchoMap)
{
    DrawingEchoWindow window;
    FillEchoMap(Store);
    window.SetEchoInfoStorageHolder(&Store);
    window.ShowButtonsPanel(true);
    // Switched on explicitly so that the picture includes the echo labels.
    window.SetSeriesActive(TBaseListMapChartModel::EchoListTriangleSeriesPos, true);
    window.show();
    // The size a newly shown window has; it is checked before the resize for the larger picture.
    EXPECT_EQ(window.size(), QSize(625, 500));
    window.Chart()->Replot();
    SaveWindowShot(window, QStringLiteral("echo-chart-base"));
    window.resize(1000, 700);
    window.Chart()->Replot();
    SaveWindowShot(window, QStringLiteral("echo-chart-base-large"));
    TBaseListMapWForm empty;
    empty.SetEchoInfoStorageHolder(&Store);
    // Clears the map but leaves the echo list. Both windows are bound to this store, so ending the
    // refresh below reaches the first one as well.
    Store.GetLFEchoMap()->Clear();
    Store.ClearRefreshFlag();
    empty.show();
    empty.Chart()->Replot();
    SaveWindowShot(empty, QStringLiteral("echo-chart-base-empty"));
}

TEST_F(EchoWindowTest, ADeviceObjectHoldsTheWindowThroughItsInterface)
{
    auto window = std::make_unique<TBaseListMapWForm>();
    // The test works through the interface where it can, so events and calls have to arrive at the
    // same object whichever pointer is used.
    IDeviceEchoMapWindow* device = window.get();
    std::vector<std::pair<std::string, TObject*>> events;
    device->OnWinShowEvent = [&events](TObject* Sender) { events.emplace_back("show", Sender); };
    device->OnWinClosedEvent = [&events](TObject* Sender) { events.emplace_back("closed", Sender); };
    device->OnRefreshStart = [&events](TObject* Sender) { events.emplace_back("refresh", Sender); };
    device->SetRefreshEnabled(true);
    device->SetCaption(QStringLiteral("Echo map - Node [01]"));
    device->Show();
    EXPECT_TRUE(device->IsShowing());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Echo map - Node [01]"));
    window->ActionByName(QStringLiteral("Action_Refresh"))->trigger();
    device->Close();
    // Show, refresh and close, once apiece; checked before the modal runs below, which show the
    // window again.
    ASSERT_EQ(events.size(), 3u);
    for (const auto& [name, sender] : events)
        EXPECT_EQ(sender, device) << name;

    // A modal run ends when the window is closed from within it, or freed.
    QTimer::singleShot(0, window.get(), [&] {
        EXPECT_TRUE(device->IsModal());
        device->SetModalResult(TModalResult::mrOk);
    });
    EXPECT_EQ(window->ShowModal(), TModalResult::mrOk);
    EXPECT_FALSE(device->IsModal());
    // Kept apart because the timer below empties the unique_ptr while ShowModal is still running
    // on the object. The pointer is not used after that call.
    TBaseListMapWForm* raw = window.get();
    QTimer::singleShot(0, [&window] { window.reset(); });
    // The window is destroyed during its own call, so ShowModal must not touch a member after its
    // event loop ends; the result for this case is mrCancel.
    EXPECT_EQ(raw->ShowModal(), TModalResult::mrCancel);
    EXPECT_EQ(window, nullptr);
}

TEST_F(EchoWindowTest, MinimisingIsNotClosing)
{
    TBaseListMapWForm window;
    int shows = 0;
    int closes = 0;
    window.OnWinShowEvent = [&shows](TObject*) { ++shows; };
    window.OnWinClosedEvent = [&closes](TObject*) { ++closes; };
    // Runs inside the modal loop started below, where a minimise mistaken for a close would end
    // the run too early.
    QTimer::singleShot(0, &window, [&] {
        window.showMinimized();
        EXPECT_EQ(closes, 0) << "a minimised window is not closed";
        window.showNormal();
        EXPECT_EQ(shows, 1) << "restoring is not a new show";
        // Still in its modal run: a close ends it.
        window.SetModalResult(TModalResult::mrOk);
    });
    EXPECT_EQ(window.ShowModal(), TModalResult::mrOk);
    // The one close comes from the modal result, and it has been reported by the time ShowModal
    // returns.
    EXPECT_EQ(closes, 1);
}

TEST_F(EchoWindowTest, TheEchoPageColoursTheSelectedEchoAndKeepsIt)
{
    // Keeps the settings out of the user's real ones; the directory is removed when the test ends.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("levra.ini"));
    TChartModel chart;
    // Built before the dialog gets the chart, because it creates the series whose colour the
    // dialog edits.
    TBaseListMapChartModel echoChart(chart);
    {
        TEchoMapDiagramSettingsForm dialog;
        // File and section are set before the chart, as SetChart is what takes over stored
        // settings. The file does not exist yet, so the box shows the default red.
        dialog.SetSaveLoadSettingsFileName(ini);
        dialog.SetSaveLoadSettingsSectionName(QStringLiteral("EchoListMapDiagram"));
        dialog.SetChart(&chart);
        auto* box = dialog.findChild<TChartColorBox*>(QStringLiteral("SelectedEchoColorBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetColor(), clRed);
        // Its own top node opens a page with a "Format" group holding the colour.
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("SettingsTreeView"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> nodes = tree->findItems(QStringLiteral("Selected Echo"), Qt::MatchExactly);
        ASSERT_EQ(nodes.size(), 1);
        tree->setCurrentItem(nodes.first());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("PageCaptionLabel"))->text(),
            QStringLiteral("Diagram - Selected Echo Settings"));
        auto* format = dialog.findChild<QGroupBox*>(QStringLiteral("SelectedEchoFormatGroupBox"));
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->title(), QStringLiteral("Format"));
        EXPECT_TRUE(format->isAncestorOf(box));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("SelectedEchoColorLabel"));
        // The ampersand marks the keyboard shortcut, and its place may differ, so it is removed
        // before comparing.
        EXPECT_EQ(label->text().remove(QLatin1Char('&')), QStringLiteral("Colour:"));
        EXPECT_EQ(label->buddy(), box);
        dialog.show();
        SaveShotIfAsked(&dialog, QStringLiteral("echo-diagram-settings-selected-echo"));
        // Selects by the stored colour number and not by a list position. If green were missing,
        // findData would give -1 and the check below would fail.
        box->setCurrentIndex(box->findData(QVariant::fromValue(static_cast<int>(clGreen))));
        // Writes to the chart and also to the settings file, which the second dialog reads.
        dialog.ApplySettingsToChart();
        EXPECT_EQ(echoChart.Series(TBaseListMapChartModel::SelectedEchoListBarSeriesPos)->Color, clGreen);
    }
    // A new chart takes the stored colour.
    TChartModel again;
    TBaseListMapChartModel echoAgain(again);
    TEchoMapDiagramSettingsForm dialog;
    dialog.SetSaveLoadSettingsFileName(ini);
    dialog.SetSaveLoadSettingsSectionName(QStringLiteral("EchoListMapDiagram"));
    // This chart has not been coloured by hand and nothing is applied here, so the green below can
    // come just from the file.
    dialog.SetChart(&again);
    EXPECT_EQ(echoAgain.Series(TBaseListMapChartModel::SelectedEchoListBarSeriesPos)->Color, clGreen);
}

TEST(EchoWindowCursor, TheDragCopyCursorIsKeptUnderItsScreenNumber)
{
    // The lookup is static and needs no window, hence the plain TEST without the fixture.
    EXPECT_EQ(TBaseListMapWForm::ScreenCursor(TBaseListMapWForm::crCatDragCopy).shape(), Qt::DragCopyCursor);
    EXPECT_EQ(TBaseListMapWForm::crCatDragCopy, -23);
    // A number with no cursor of its own gives the ordinary arrow.
    EXPECT_EQ(TBaseListMapWForm::ScreenCursor(-22).shape(), Qt::ArrowCursor);
}
