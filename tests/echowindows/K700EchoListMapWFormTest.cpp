// The K700 echo diagram window on a store whose threshold map the K700 map builder makes: drawing, the
// editing switches, dragging points with the mouse, the mask point menu, the device requests, the files
// and the K700 echo list frame's relays.

#include "DistanceMarkWalk.h"
#include "rules/K700ThresholdStore.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TLevraChart.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "echowindows/ListStateImages.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TEchoMapDiagramSettingsForm.h"
#include "echowindows/TK700EchoListMapFrame.h"
#include "echowindows/TK700EchoListMapWForm.h"
#include "echowindows/TThresholdSettingsItemEditFrame.h"
#include "echowindows/TThresholdSettingsListView.h"
#include "platform/UserDialogs.h"
#include "support/WindowShots.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ChartPos = TBaseListMapChartModel;
constexpr int32_t K700Mask0 = K700MaskGroupBase;
constexpr int32_t K700Mask1 = K700MaskGroupBase + 1;

void K700Shot(TK700EchoListMapWForm& Window, const char* Name)
{
    // Laid out and drawn as the event loop would before the picture is taken (the scroll area around the
    // content settles its scroll bars in a posted event).
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Window.Chart()->Replot();
    ExpectChildrenInsideParents(Window, QString::fromLatin1(Name));
    SaveShotIfAsked(&Window, QString::fromLatin1(Name));
}

// A wide low mask (2.0 to 4.0 m at 700) with a narrow high one (3.0 to 3.4 m at 900) standing in it, so
// the two masks' points interleave in the map; the window shows the store with editing on.
class K700EchoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        S.SetMask(0, 3.0, 2.0, 700);
        S.SetMask(1, 3.2, 0.4, 900);
        S.Rebuild();
        Window.SetEchoInfoStorageHolder(&S.Store);
        Window.SetRefreshEnabled(true);
        Window.SetClickEditOn(true);
        // The size that shows both lists, the editor and the chart whole (wider than the test screen).
        Window.resize(1180, 720);
        Window.show();
        Window.Chart()->Replot();
        S.Recalculations = 0;
    }
    void TearDown() override { SetUserDialogs(nullptr); }

    QWidget* Plot() { return Window.Chart()->PlotWidget(); }
    TChartSeries* Threshold() { return Window.ChartModel().Series(ChartPos::ThresholdSeriesPos); }
    // The threshold series point of a map item (only visible items are drawn).
    int SeriesIndexOf(int aMapIndex)
    {
        int series = 0;
        for (int i = 0; i < aMapIndex; ++i)
            series += S.Map().GetItem(i)->GetVisible() ? 1 : 0;
        return series;
    }
    double SeriesX(int32_t aGroup, int32_t aType) { return Threshold()->X(SeriesIndexOf(S.IndexOf(aGroup, aType))); }
    QPoint PixelOf(int32_t aGroup, int32_t aType)
    {
        const TThresholdMapItem* item = S.Map().GetItemByGroupIDAndTypeID(aGroup, aType);
        return Window.PixelOfThresholdValue(item->GetDistValue(), item->GetAmplValue());
    }
    void Mouse(QEvent::Type aType, const QPoint& aPixel, Qt::MouseButton aButton = Qt::LeftButton)
    {
        const Qt::MouseButtons held = aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(aButton);
        QMouseEvent event(aType, aPixel, Plot()->mapToGlobal(aPixel),
            aType == QEvent::MouseMove ? Qt::NoButton : aButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(Plot(), &event);
    }
    void Drag(const QPoint& aFrom, const QPoint& aTo)
    {
        Mouse(QEvent::MouseButtonPress, aFrom);
        Mouse(QEvent::MouseMove, aTo);
        Mouse(QEvent::MouseButtonRelease, aTo);
    }
    // Opens the chart's popup menu at a pixel, as a right click does, and closes it again.
    void Popup(const QPoint& aPixel)
    {
        Mouse(QEvent::MouseButtonPress, aPixel, Qt::RightButton);
        QContextMenuEvent event(QContextMenuEvent::Mouse, aPixel, Plot()->mapToGlobal(aPixel));
        QCoreApplication::sendEvent(Plot(), &event);
        QMenu* menu = Window.findChild<QMenu*>(QStringLiteral("EchoMapWinPopupMenu"));
        ASSERT_NE(menu, nullptr);
        menu->close();
    }
    QAction* Action(const char* aName) { return Window.ActionByName(QString::fromLatin1(aName)); }

    TScriptedDialogs Dialogs;
    K700ThresholdStore S;
    TK700EchoListMapWForm Window;
};

} // namespace

TEST(K700EchoWindowDrawing, MillimetresSelectedPeakAndTheMarksUnderThePlot)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoMapItems* map = store.GetLFEchoMap();
    map->SetDistAndAmplUnit(QStringLiteral("mm"), 49, QStringLiteral("dB"), 0);
    for (int i = 0; i < 40; ++i)
        map->AddNewItem(static_cast<uint16_t>(300 + 10 * i), 200.4 + 100.3 * i, 0);
    map->SetIndexOfSampleAtZeroDistance(4);
    TEchoListItems* list = store.GetEchoList();
    list->SetDistAndAmplUnit(QStringLiteral("mm"), 49, QStringLiteral("dB"), 0);
    list->AddNewItem(-1, 1500.6, 49, 20.0, 0, QStringLiteral("ok"))->SetAmplADValue(1500);
    TEchoListItem* selected = list->AddNewItem(-1, 2500.2, 49, 30.0, 0, QStringLiteral("ok"));
    selected->SetAmplADValue(2000);
    selected->SetSelectedPeak(true);
    TEchoListItem* broken = list->AddNewItem(-1, 3000, 49, 10.0, 0, QStringLiteral("ok"));
    broken->SetValueOkValid(false);
    TEchoMapInfoParameters* params = store.GetEchoMapParamInfos();
    for (int i = 0; i < params->GetEchoMapInfoParameters()->Count(); ++i)
        params->GetEchoMapInfoParameters()->GetItem(i)->SetValueValid(true);
    params->GetMaxDistance()->SetValue(3500.0);
    params->GetBlockingValue1()->SetValue(300.0);

    TK700EchoListMapWForm window;
    window.SetEchoInfoStorageHolder(&store);
    const TChartModel& chart = window.Chart()->Model();
    const TChartSeries* line = chart.Series(ChartPos::EchoMapSeriesPos);
    ASSERT_EQ(line->Count(), 40);
    for (int i = 0; i < line->Count(); ++i)
        EXPECT_EQ(line->X(i), std::round(line->X(i))) << "sample " << i;
    EXPECT_EQ(chart.BottomAxis.Increment, 1);
    EXPECT_EQ(chart.LeftAxis.Title, QStringLiteral("Amplitude [ADInc.]"));
    // The range starts before the first sample, which lies at a positive distance.
    EXPECT_LT(chart.BottomAxis.Minimum, line->X(0));
    EXPECT_GT(chart.BottomAxis.Minimum, 0);

    const TChartSeries* echoes = chart.Series(ChartPos::EchoListTriangleSeriesPos);
    ASSERT_EQ(echoes->Count(), 2) << "an echo whose value is not valid is not drawn";
    EXPECT_EQ(echoes->X(0), 1501);
    EXPECT_EQ(echoes->Y(1), 2000);
    EXPECT_TRUE(echoes->Label(1).endsWith(QStringLiteral("Selected peak"))) << qPrintable(echoes->Label(1));
    EXPECT_TRUE(echoes->Label(1).startsWith(QStringLiteral("2500 "))) << qPrintable(echoes->Label(1));
    EXPECT_EQ(echoes->PointColor(1), chart.Series(ChartPos::SelectedEchoListBarSeriesPos)->Color);
    EXPECT_FALSE(echoes->Label(0).contains(QStringLiteral("Selected peak")));

    const TChartAxis* marks = window.ChartModel().Bottom2Axis();
    ASSERT_EQ(marks->Marks.size(), 2u);
    EXPECT_TRUE(marks->Marks[0].Text.startsWith(QStringLiteral("Zero-level Distance (P")))
        << qPrintable(marks->Marks[0].Text);
    EXPECT_EQ(marks->Marks[0].Value, 3500.0);
    EXPECT_TRUE(marks->Marks[1].Text.startsWith(QStringLiteral("Dead zone\n(Min. Distance, P")))
        << qPrintable(marks->Marks[1].Text);
    EXPECT_FALSE(window.ChartModel().Bottom3Axis()->Visible);

    // Without the transmit signal the samples up to the zero-distance one are left out.
    window.SetShowTransmitSignal(false);
    EXPECT_EQ(chart.Series(ChartPos::EchoMapSeriesPos)->Count(), 35);
}

TEST_F(K700EchoWindowTest, EditingOnShowsTheEditorAndEditingOffEmptiesAndHidesIt)
{
    ASSERT_TRUE(Window.ThresholdSettingsItemEditFrm()->isVisible());
    EXPECT_TRUE(Action("Action_ApplyAndSendThresholdSettingsToDevice")->isEnabled());
    EXPECT_TRUE(Threshold()->PointColor(SeriesIndexOf(S.IndexOf(K700Mask0, 904))) == clRed);
    Drag(PixelOf(K700Mask0, 904), PixelOf(K700Mask0, 904));
    EXPECT_EQ(Window.ThresholdSettingsItemEditFrm()->GetThresholdSettingsItem(), &S.Mask(0));

    auto* toggle = Window.findChild<QToolButton*>(QStringLiteral("ThresholdEditEnabledGomb"));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    EXPECT_FALSE(Window.GetClickEditOn());
    EXPECT_FALSE(Window.ThresholdSettingsItemEditFrm()->isVisible());
    EXPECT_EQ(Window.ThresholdSettingsItemEditFrm()->GetThresholdSettingsItem(), nullptr);
    EXPECT_FALSE(Window.MainThresholdSettingsLV()->GetEditModeOn());
    for (const char* name : { "Action_ApplyAndSendThresholdSettingsToDevice", "Action_ReadThresholdSettingsFromDevice",
             "Action_SaveTHSettingsToFile", "Action_AddNewThresholdMaskPoint2" })
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(Threshold()->PointColor(SeriesIndexOf(S.IndexOf(K700Mask0, 904))) == clNone);

    // Editing off: a drag moves nothing.
    S.Recalculations = 0;
    const double before = SeriesX(K700Mask0, 903);
    Drag(PixelOf(K700Mask0, 904), PixelOf(K700Mask0, 904) + QPoint(40, 0));
    EXPECT_EQ(SeriesX(K700Mask0, 903), before);
    EXPECT_EQ(S.Recalculations, 0);
}

TEST_F(K700EchoWindowTest, DraggingAMaskCentreMovesOnlyItsOwnCornersAndReleaseWritesItBack)
{
    const int centre = S.IndexOf(K700Mask0, 904);
    ASSERT_EQ(S.Map().GetItem(centre - 1)->GetGroupID(), K700Mask1) << "the masks interleave in the map";
    const QPoint from = PixelOf(K700Mask0, 904);
    ASSERT_EQ(Window.ThresholdPointAtPixel(from), centre);
    const double otherLeft = SeriesX(K700Mask1, 903);
    const double otherRight = SeriesX(K700Mask1, 905);
    const QPoint to = Window.PixelOfThresholdValue(3.3, 760);
    const QPointF target = Window.ValueAtPixel(to);
    TThresholdSettingsItem& dragged = *S.Map().GetItem(centre)->GetThresholdSettingsItem();
    TThresholdSettingsItem& other = *S.Map().GetItemByGroupIDAndTypeID(K700Mask1, 904)->GetThresholdSettingsItem();

    Mouse(QEvent::MouseButtonPress, from);
    ASSERT_TRUE(Window.PointGrabbed());
    Mouse(QEvent::MouseMove, to);
    // On the chart the wide mask's top corners keep its width about the new centre.
    EXPECT_NEAR(SeriesX(K700Mask0, 903), target.x() - 1.0, 1e-9);
    EXPECT_NEAR(SeriesX(K700Mask0, 905), target.x() + 1.0, 1e-9);
    EXPECT_EQ(Threshold()->Y(SeriesIndexOf(S.IndexOf(K700Mask0, 903))), target.y());
    EXPECT_EQ(SeriesX(K700Mask1, 903), otherLeft);
    EXPECT_EQ(SeriesX(K700Mask1, 905), otherRight);
    EXPECT_EQ(S.Recalculations, 0) << "nothing is recalculated while dragging";

    Mouse(QEvent::MouseButtonRelease, to);
    EXPECT_FALSE(Window.PointGrabbed());
    EXPECT_DOUBLE_EQ(dragged.GetDistWidthValue(), 2.0);
    EXPECT_DOUBLE_EQ(dragged.GetDistValue(), target.x());
    EXPECT_EQ(dragged.GetADCValue(), static_cast<uint16_t>(std::trunc(target.y())));
    // The map builder took the written point over into its sample position.
    EXPECT_EQ(dragged.GetDistCoarse(), std::lround(target.x() / K700ThresholdStore::Step));
    EXPECT_DOUBLE_EQ(other.GetDistValue(), 3.2);
    EXPECT_DOUBLE_EQ(other.GetDistWidthValue(), 0.4);
    EXPECT_EQ(other.GetADCValue(), 900);
    EXPECT_EQ(S.Recalculations, 1);
    // The rebuilt map is drawn: the dragged mask's top corners 1.0 either side of its written centre.
    const auto corner = [&](int32_t aType) {
        for (int i = 0; i < S.Map().Count(); ++i)
            if (S.Map().GetItem(i)->GetThresholdSettingsItem() == &dragged && S.Map().GetItem(i)->GetTypeID() == aType)
                return i;
        return -1;
    };
    const int left = corner(903);
    const int right = corner(905);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_NEAR(Threshold()->X(SeriesIndexOf(left)), S.Map().GetItem(left)->GetDistValue(), 1e-9);
    EXPECT_NEAR(S.Map().GetItem(right)->GetDistValue() - S.Map().GetItem(left)->GetDistValue(), 2.0, 0.11);
}

TEST_F(K700EchoWindowTest, ALeftPressGrabsAPointWithinTheReachAboveOrBelowIt)
{
    const QPoint centre = PixelOf(K700Mask0, 904);
    // 150 increments under the wide mask's centre (at 700): well away from its marker, within the reach.
    const QPoint below = Window.PixelOfThresholdValue(3.0, 550);
    ASSERT_GT(below.y() - centre.y(), TK700EchoListMapWForm::PointHitPixels);
    Mouse(QEvent::MouseButtonPress, below);
    ASSERT_TRUE(Window.PointGrabbed());
    EXPECT_EQ(Window.ThresholdSettingsItemEditFrm()->GetThresholdSettingsItem(), &S.Mask(0));
    Mouse(QEvent::MouseButtonRelease, below);

    // 250 increments away is out of reach; the right button reaches only the marker.
    Window.ThresholdSettingsItemEditFrm()->SetThresholdSettingsItem(nullptr);
    Mouse(QEvent::MouseButtonPress, Window.PixelOfThresholdValue(3.0, 450));
    EXPECT_FALSE(Window.PointGrabbed());
    Mouse(QEvent::MouseButtonRelease, Window.PixelOfThresholdValue(3.0, 450));
    EXPECT_EQ(Window.ThresholdPointAtPixel(below), -1);
    EXPECT_EQ(Window.ThresholdPointAtPixel(below, true), S.IndexOf(K700Mask0, 904));
}

// A click on another series empties the point editor; a click beside every series keeps its item.
TEST_F(K700EchoWindowTest, AClickOnAnotherSeriesLeavesTheEditorEmpty)
{
    TEchoListItems* list = S.Store.GetEchoList();
    list->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    list->AddNewItem(-1, 1.0, 45, 20.0, 0, QStringLiteral("ok"))->SetAmplADValue(300);
    S.Store.SetRefreshFlag();
    S.Store.ClearRefreshFlag();
    Window.Chart()->Replot();
    ASSERT_EQ(Window.ChartModel().Series(ChartPos::EchoListTriangleSeriesPos)->Count(), 1);

    Drag(PixelOf(K700Mask0, 904), PixelOf(K700Mask0, 904));
    ASSERT_EQ(Window.ThresholdSettingsItemEditFrm()->GetThresholdSettingsItem(), &S.Mask(0));
    Mouse(QEvent::MouseButtonPress, Window.PixelOfThresholdValue(3.0, 450));
    Mouse(QEvent::MouseButtonRelease, Window.PixelOfThresholdValue(3.0, 450));
    EXPECT_EQ(Window.ThresholdSettingsItemEditFrm()->GetThresholdSettingsItem(), &S.Mask(0))
        << "a click beside every series keeps the item";
    const QPoint triangle = Window.PixelOfThresholdValue(1.0, 300);
    Mouse(QEvent::MouseButtonPress, triangle);
    Mouse(QEvent::MouseButtonRelease, triangle);
    EXPECT_EQ(Window.ThresholdSettingsItemEditFrm()->GetThresholdSettingsItem(), nullptr);
}

// A refresh runs with the window disabled and rewrites the chosen point; afterwards its fields are as
// editable as before.
TEST_F(K700EchoWindowTest, ThePointsFieldsStayEditableAfterARefreshRewroteThePoint)
{
    Drag(PixelOf(K700Mask0, 904), PixelOf(K700Mask0, 904));
    TThresholdSettingsItemEditFrame* editor = Window.ThresholdSettingsItemEditFrm();
    ASSERT_EQ(editor->GetThresholdSettingsItem(), &S.Mask(0));
    const char* fields[] = { "EnabledCheckBox", "LockedOnCheckBox", "DistanceSPE", "ADCValueSPE", "DistCoarseValueSPE",
        "AmplitudeSPE", "DistWidthSPE", "WithCoarseValueSPE" };
    for (const char* name : fields)
        ASSERT_TRUE(editor->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;

    Window.setEnabled(false);
    S.Mask(0).SetDistValue(3.1);
    Window.setEnabled(true);
    for (const char* name : fields)
        EXPECT_TRUE(editor->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(K700EchoWindowTest, ALockedPointWarnsAndWritesNothing)
{
    S.Mask(0).SetLocked(true);
    S.Rebuild();
    S.Recalculations = 0;
    const double corner = SeriesX(K700Mask0, 903);
    Drag(PixelOf(K700Mask0, 904), Window.PixelOfThresholdValue(3.4, 760));
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("This point cannot be moved, locked!")));
    EXPECT_FALSE(Window.PointGrabbed());
    EXPECT_FALSE(S.Mask(0).GetModified());
    EXPECT_DOUBLE_EQ(S.Mask(0).GetDistValue(), 3.0);
    EXPECT_EQ(SeriesX(K700Mask0, 903), corner);
    EXPECT_EQ(S.Recalculations, 0);
}

TEST_F(K700EchoWindowTest, ThePopupChoosesThePointUnderTheMouseForLockedAndDelete)
{
    Popup(PixelOf(K700Mask1, 905));
    const int chosen = S.IndexOf(K700Mask1, 905);
    EXPECT_EQ(Window.SelectedThresholdPointIndex(), chosen);
    EXPECT_TRUE(Action("Action_LockedCurrentThresholdPoint")->isEnabled());
    EXPECT_FALSE(Action("Action_LockedCurrentThresholdPoint")->isChecked());
    Action("Action_LockedCurrentThresholdPoint")->trigger();
    EXPECT_TRUE(S.Mask(1).GetLocked());
    EXPECT_EQ(Window.SelectedThresholdPointIndex(), -1);

    Popup(QPoint(2, 2));
    EXPECT_EQ(Window.SelectedThresholdPointIndex(), -1);
    EXPECT_FALSE(Action("Action_DelCurrentThresholdMaskPoint")->isEnabled());

    Popup(PixelOf(K700Mask0, 904));
    ASSERT_TRUE(Action("Action_DelCurrentThresholdMaskPoint")->isEnabled());
    Action("Action_DelCurrentThresholdMaskPoint")->trigger();
    EXPECT_EQ(S.IndexOf(K700Mask0, 904), -1) << "the mask is gone from the rebuilt map";
    EXPECT_NE(S.IndexOf(K700Mask1, 904), -1);
}

TEST_F(K700EchoWindowTest, AddModeAddsAMaskPointWhereTheChartIsClicked)
{
    ASSERT_TRUE(Action("Action_AddNewThresholdMaskPoint2")->isEnabled());
    Action("Action_AddNewThresholdMaskPoint2")->trigger();
    ASSERT_TRUE(Window.AddMaskPointModeOn());
    const QPoint at = Window.PixelOfThresholdValue(6.0, 500);
    const QPointF value = Window.ValueAtPixel(at);
    Mouse(QEvent::MouseButtonPress, at);
    EXPECT_FALSE(Window.AddMaskPointModeOn());
    int added = -1;
    for (int i = 0; i < 4; ++i)
        if (S.Mask(i).GetEnabled() && S.Mask(i).GetADCValue() == static_cast<uint16_t>(std::trunc(value.y()))
            && std::abs(S.Mask(i).GetDistValue() - value.x()) < 1e-9)
            added = i;
    ASSERT_NE(added, -1);
    // Drawn as wide as the store makes a new mask (20 samples), and that is the width it carries to the
    // device.
    EXPECT_NEAR(S.Mask(added).GetDistWidthValue(), 20 * K700ThresholdStore::Step, 1e-9);
    const TThresholdMapItem* left = nullptr;
    const TThresholdMapItem* right = nullptr;
    for (int i = 0; i < S.Map().Count(); ++i) {
        const TThresholdMapItem* item = S.Map().GetItem(i);
        if (item->GetThresholdSettingsItem() != &S.Mask(added))
            continue;
        if (item->GetTypeID() == 903)
            left = item;
        else if (item->GetTypeID() == 905)
            right = item;
    }
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(right->GetDistValue() - left->GetDistValue(), S.Mask(added).GetDistWidthValue(), 1e-9);

    // Escape ends the mode without adding.
    Window.StartAddMaskPointMode();
    ASSERT_TRUE(Window.AddMaskPointModeOn());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(Plot(), &escape);
    EXPECT_FALSE(Window.AddMaskPointModeOn());
}

TEST_F(K700EchoWindowTest, DeviceRequestsFireOnlyWhenAllowedAndRecalculateWhenRefreshReturns)
{
    int apply = 0;
    int read = 0;
    int reset = 0;
    Window.OnApplyThresholdSettingsToDevice = [&](TObject* Sender) {
        EXPECT_EQ(Sender, static_cast<TObject*>(&Window));
        ++apply;
    };
    Window.OnReadThresholdSettingsFromDevice = [&](TObject*) { ++read; };
    Window.OnResetThresholdSettingsFromDevice = [&](TObject*) { ++reset; };

    Action("Action_ApplyAndSendThresholdSettingsToDevice")->trigger();
    EXPECT_EQ(apply, 1) << "a sound set is sent without a question";
    EXPECT_TRUE(Dialogs.Shown.isEmpty());

    // A descriptor read with a main point that is not valid: the user is asked, No sends nothing.
    S.Set().GetMainThresholdSettings()->SetValid(false);
    Dialogs.Answers = { TModalResult::mrNo };
    Action("Action_ApplyAndSendThresholdSettingsToDevice")->trigger();
    EXPECT_EQ(apply, 1);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown[0].startsWith(QStringLiteral("The threshold settings seems to be incorrect!")));
    Dialogs.Answers = { TModalResult::mrYes };
    Action("Action_ApplyAndSendThresholdSettingsToDevice")->trigger();
    EXPECT_EQ(apply, 2);

    // Reset asks; Cancel sends nothing.
    Dialogs.Answers = { TModalResult::mrCancel };
    Action("Action_ResetThresholdSettingsToDevice")->trigger();
    EXPECT_EQ(reset, 0);

    // Read: the host disables Refresh while it reads and the map is rebuilt once when it comes back.
    Action("Action_ReadThresholdSettingsFromDevice")->trigger();
    EXPECT_EQ(read, 1);
    Window.SetRefreshEnabled(false);
    EXPECT_FALSE(Action("Action_ReadThresholdSettingsFromDevice")->isEnabled());
    EXPECT_EQ(S.Recalculations, 0);
    Window.SetRefreshEnabled(true);
    EXPECT_EQ(S.Recalculations, 1);
    Window.SetRefreshEnabled(true);
    EXPECT_EQ(S.Recalculations, 1);

    // Editing off: nothing fires.
    Window.SetClickEditOn(false);
    Action("Action_ReadThresholdSettingsFromDevice")->trigger();
    EXPECT_EQ(read, 1);
}

TEST_F(K700EchoWindowTest, ThresholdFileSavedOverAnExistingOneLoadsBackIntoAFreshDescriptor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thresholds.ths"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    Dialogs.FileAnswers = { dir.filePath(QStringLiteral("thresholds.txt")), path };
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrYes };
    Action("Action_SaveTHSettingsToFile")->trigger();
    EXPECT_TRUE(Dialogs.FileAnswers.empty()) << "Cancel on the overwrite question asks for a name again";
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_NE(saved.readAll(), QByteArray("old"));

    K700ThresholdStore fresh;
    TK700EchoListMapWForm other;
    other.SetEchoInfoStorageHolder(&fresh.Store);
    other.SetRefreshEnabled(true);
    other.SetClickEditOn(true);
    Dialogs.FileAnswers = { path };
    other.ActionByName(QStringLiteral("Action_LoadTHSettingsFromFile"))->trigger();
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(fresh.Mask(i).GetDistValue(), S.Mask(i).GetDistValue()) << i;
        EXPECT_DOUBLE_EQ(fresh.Mask(i).GetDistWidthValue(), S.Mask(i).GetDistWidthValue()) << i;
        EXPECT_EQ(fresh.Mask(i).GetADCValue(), S.Mask(i).GetADCValue()) << i;
    }
    EXPECT_EQ(fresh.Map().GetItemByGroupIDAndTypeID(K700Mask1, 904) != nullptr, true);
}

TEST_F(K700EchoWindowTest, TheInvalidSettingsMessageNeedsAMapWithPoints)
{
    auto* message = Window.findChild<QLabel*>(QStringLiteral("THInvalidMsgLabel"));
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->isVisible());
    S.Set().GetMaskThresholdSettings()->SetValid(false);
    Window.DrawThresholdLine();
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("The threshold settings seems to be incorrect!")));
    S.Map().DelAllItems();
    Window.DrawThresholdLine();
    EXPECT_FALSE(message->isVisible());
}

TEST_F(K700EchoWindowTest, PicturesWithBothListsTheEditorAndADraggedMask)
{
    K700Shot(Window, "k700-echo-diagram-editing");
    Mouse(QEvent::MouseButtonPress, PixelOf(K700Mask1, 904));
    Mouse(QEvent::MouseMove, Window.PixelOfThresholdValue(3.5, 850));
    K700Shot(Window, "k700-echo-diagram-dragging");
    Mouse(QEvent::MouseButtonRelease, Window.PixelOfThresholdValue(3.5, 850));
    Window.SetClickEditOn(false);
    K700Shot(Window, "k700-echo-diagram");
}

// An echo map in metres with echoes standing out of a slope, and the zero level and dead zone in use.
void FillEchoMapWithMarks(TEchoInfoStorageHolder& Store)
{
    TEchoMapItems* map = Store.GetLFEchoMap();
    map->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    for (int i = 0; i < 120; ++i)
        map->AddNewItem(static_cast<uint16_t>(300 + (i % 30 == 12 ? 1500 : 5 * i)), 0.05 * i, 0);
    TEchoMapInfoParameters* params = Store.GetEchoMapParamInfos();
    for (int i = 0; i < params->GetEchoMapInfoParameters()->Count(); ++i)
        params->GetEchoMapInfoParameters()->GetItem(i)->SetValueValid(true);
    params->GetMaxDistance()->SetValue(4.0);
    params->GetBlockingValue1()->SetValue(0.6);
}

// Every column of the three lists lies inside its list and is wide enough for its longest text (the row
// picture beside the name included), at the window's size, narrowed to 1180 px and with the point editor
// open above the chart.
TEST(K700EchoWindowLists, EveryColumnShowsItsWholeTextAt1180Pixels)
{
    K700ThresholdStore s;
    s.SetMask(0, 3.0, 2.0, 700);
    s.SetMask(1, 3.2, 0.4, 900);
    s.Rebuild();
    FillEchoMapWithMarks(s.Store);
    s.Store.GetEchoMapParamInfos()->GetMaxDistance()->SetValue(12.345678);
    TK700EchoListMapWForm window;
    window.SetEchoInfoStorageHolder(&s.Store);
    window.SetRefreshEnabled(true);
    window.show();
    const auto expectWhole = [&window](const char* Where) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (TMyCustomListViewV2* list : std::initializer_list<TMyCustomListViewV2*> {
                 window.MainThresholdSettingsLV(), window.MaskThresholdSettingsLV(), window.EchoInfoParamLV() }) {
            ASSERT_TRUE(list->isVisible()) << Where;
            QHeaderView* header = list->header();
            const QFontMetrics metrics(list->font());
            for (int column = 0; column < header->count(); ++column) {
                const std::string what = std::string(Where) + " " + list->objectName().toStdString() + " "
                    + list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
                const int left = header->sectionViewportPosition(column);
                const int width = header->sectionSize(column);
                EXPECT_GE(left, 0) << what;
                EXPECT_LE(left + width, list->viewport()->width()) << what;
                EXPECT_GE(width, header->sectionSizeHint(column)) << what;
                int longest = 0;
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    longest = std::max(longest, metrics.horizontalAdvance(list->CellText(row, column)));
                // The cell keeps 4 px left and 5 px right; the name shares its cell with the row's state
                // picture and the gap after it.
                const int picture = column == 0 ? ListStateImage(0).width() + 2 : 0;
                EXPECT_LE(longest + 9 + picture, width) << what;
            }
        }
    };
    window.resize(1400, 720);
    window.resize(1180, 720);
    EXPECT_EQ(window.width(), 1180);
    expectWhole("1180 px");
    window.SetClickEditOn(true);
    expectWhole("editing");
    EXPECT_EQ(window.width(), 1180);
    K700Shot(window, "k700-echo-diagram-1180-values");
}

// The window opens as large as shows everything where the screen allows, never larger than the screen's
// available area, and can be made 625 x 500: the lists give way first and scroll, below that the window's
// content scrolls as a whole, and every part stays reachable.
TEST(K700EchoWindowSize, OpensWithinTheScreenAndShrinksTo625By500)
{
    K700ThresholdStore s;
    s.SetMask(0, 3.0, 2.0, 700);
    s.Rebuild();
    FillEchoMapWithMarks(s.Store);
    TK700EchoListMapWForm window;
    window.SetEchoInfoStorageHolder(&s.Store);
    window.SetRefreshEnabled(true);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Its frame, not only the window within it, is inside the screen's available area.
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_EQ(window.size(), QSize(1180, 720).boundedTo(available.size() - frame));
    EXPECT_EQ(window.minimumSize(), QSize(625, 500));
    K700Shot(window, "k700-echo-diagram-default");

    window.SetClickEditOn(true);
    window.resize(625, 500);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(window.size(), QSize(625, 500));
    // The lists are narrower than their columns and scroll; the chart and its buttons are all reachable.
    TMyCustomListViewV2* mask = window.MaskThresholdSettingsLV();
    EXPECT_LT(mask->viewport()->width(), mask->header()->length());
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("EchoWindowScrollArea"));
    ASSERT_NE(scroll, nullptr);
    QWidget* content = scroll->widget();
    EXPECT_GE(content->width(), content->minimumSizeHint().width());
    EXPECT_GE(content->height(), content->minimumSizeHint().height());
    ExpectChildrenInsideParents(*content, QStringLiteral("k700 at 625 x 500"));
    window.Chart()->Replot();
    SaveShotIfAsked(&window, QStringLiteral("k700-echo-diagram-625x500"));
}

// Opened from a programming window smaller than itself at the screen's top left, the window does not
// centre on it past the screen's edges: all of it, its title bar first, is inside the available area.
TEST(K700EchoWindowSize, CentredOnASmallerOwnerItOpensInsideTheScreen)
{
    K700ThresholdStore s;
    s.SetMask(0, 3.0, 2.0, 700);
    s.Rebuild();
    FillEchoMapWithMarks(s.Store);
    QWidget owner;
    TK700EchoListMapWForm window(&owner);
    window.SetEchoInfoStorageHolder(&s.Store);
    window.SetRefreshEnabled(true);
    // Centred on the owner, the window would start 10 pixels left of and 16 above the screen.
    const QRect available = owner.screen()->availableGeometry();
    owner.setGeometry(QRect(available.topLeft(), window.frameGeometry().size() - QSize(20, 32)));
    owner.show();
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.frameGeometry().width()
        << "x" << window.frameGeometry().height();
    EXPECT_EQ(window.frameGeometry().topLeft(), available.topLeft());
    K700Shot(window, "k700-echo-diagram-over-a-smaller-owner");
}

TEST(K700EchoWindowDrawing, AxesEndOnLabelledValuesButAZoomStaysWhereTheUserPutIt)
{
    TEchoInfoStorageHolder store(nullptr);
    FillEchoMapWithMarks(store);
    TK700EchoListMapWForm window;
    window.SetEchoInfoStorageHolder(&store);
    window.show();
    window.Chart()->Replot();
    auto* plot = qobject_cast<QCustomPlot*>(window.Chart()->PlotWidget());
    const auto endsOnTicks = [](const QCPAxis* Axis, bool Lower) {
        const QVector<double> ticks = Axis->tickVector();
        const double span = Axis->range().size();
        EXPECT_NEAR(ticks.back(), Axis->range().upper, span * 1e-9) << "the maximum is a labelled value";
        if (Lower) {
            EXPECT_NEAR(ticks.front(), Axis->range().lower, span * 1e-9) << "the minimum is a labelled value";
        }
    };
    endsOnTicks(plot->xAxis, true);
    endsOnTicks(plot->yAxis, false);
    // Four minor ticks between two labelled ones on the amplitude axis.
    QVector<double> ticks;
    QVector<double> subTicks;
    plot->yAxis->ticker()->generate(
        plot->yAxis->range(), plot->locale(), QLatin1Char('g'), 6, ticks, &subTicks, nullptr);
    ASSERT_GE(ticks.size(), 2);
    int minor = 0;
    for (double tick : subTicks)
        minor += tick > ticks[0] && tick < ticks[1] ? 1 : 0;
    EXPECT_EQ(minor, 4);

    const TChartAxis& bottom = window.Chart()->Model().BottomAxis;
    const double span = bottom.Maximum - bottom.Minimum;
    window.ActionByName(QStringLiteral("Action_ZoomPlusz"))->trigger();
    window.Chart()->Replot();
    EXPECT_NEAR(bottom.Maximum - bottom.Minimum, span * 100 / 105, span * 1e-9) << "a zoom is not rounded";
}

TEST(K700EchoWindowDrawing, CloseMarksStackTheirLabelsInsteadOfPrintingThemOverEachOther)
{
    TEchoInfoStorageHolder store(nullptr);
    FillEchoMapWithMarks(store);
    store.GetEchoMapParamInfos()->GetMaxDistance()->SetValue(0.75);
    TK700EchoListMapWForm window;
    window.SetEchoInfoStorageHolder(&store);
    window.show();
    window.Chart()->Replot();
    auto* plot = qobject_cast<QCustomPlot*>(window.Chart()->PlotWidget());
    const QCPAxis* bottom = plot->axisRect()->axis(QCPAxis::atBottom);
    const QCPAxis* marks = nullptr;
    for (const QCPAxis* axis : plot->axisRect()->axes(QCPAxis::atBottom))
        if (axis != bottom && axis->visible())
            marks = axis;
    ASSERT_NE(marks, nullptr);
    const auto ticker = qSharedPointerDynamicCast<QCPAxisTickerText>(marks->ticker());
    ASSERT_EQ(ticker->ticks().size(), 2);
    // Each label's box as drawn: centred under its mark, leading blank lines moving its text down.
    const QFontMetricsF metrics(marks->tickLabelFont());
    std::vector<QRectF> boxes;
    for (auto tick = ticker->ticks().cbegin(); tick != ticker->ticks().cend(); ++tick) {
        const QString text = tick.value();
        const int blank = int(text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\n+"))).size());
        const QRectF box = metrics.boundingRect(QRectF(), Qt::AlignHCenter, text.mid(blank));
        // Heights in text lines: the lines a label's text takes below its leading blank ones.
        boxes.emplace_back(marks->coordToPixel(tick.key()) - box.width() / 2, blank, box.width(),
            text.count(QLatin1Char('\n')) + 1 - blank - 0.5);
    }
    EXPECT_FALSE(boxes[0].intersects(boxes[1])) << "the zero level's and the dead zone's labels are both readable";
    SaveShotIfAsked(&window, QStringLiteral("k700-echo-diagram-close-marks"));
}

TEST(K700EchoWindowDrawing, ZeroLevelAndDeadZoneMarksStayOnTheirDistances)
{
    TEchoInfoStorageHolder store(nullptr);
    FillEchoMapWithMarks(store);
    TK700EchoListMapWForm window;
    window.SetEchoInfoStorageHolder(&store);
    window.show();
    WalkDistanceMarks(
        window, *window.Chart(), [&window](const char* Name) { return window.ActionByName(QString::fromLatin1(Name)); },
        QStringLiteral("k700-echo-diagram-marks"));
}

TEST(K700EchoListMapFrame, TheChartWindowsRequestsComeOutOfTheFrame)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    K700ThresholdStore s;
    TK700EchoListMapFrame frame;
    frame.SetUserSecurityLevel(60);
    frame.SetEchoInfoStorageHolder(&s.Store);
    frame.SetRefreshEnabled(true);
    frame.SetEchoMapPossibleUseEnabled(true);
    frame.ShowEchoMapDiagram();
    TK700EchoListMapWForm* window = frame.K700EchoListMapDiagramForm();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetUserSecurityLevel(), 60);
    EXPECT_EQ(window->GetEchoListMapSaveLoadSettingsIntf(), &frame) << "the frame hosts the window's file menu";
    EXPECT_TRUE(window->FileOperationsMenu()->menuAction()->isVisible());
    frame.SetUserSecurityLevel(17);
    EXPECT_EQ(window->GetUserSecurityLevel(), 17);

    std::vector<std::string> fired;
    const auto record = [&](const char* aName) {
        return [&fired, &frame, aName](TObject* Sender) {
            EXPECT_EQ(Sender, static_cast<TObject*>(&frame)) << aName;
            fired.push_back(aName);
        };
    };
    frame.OnApplyThresholdSettingsToDevice = record("apply");
    frame.OnReadThreshodSettingsFromDevice = record("read");
    frame.OnResetThresholdSettingsFromDevice = record("reset");
    frame.OnWriteEchoInfoParamsToDevice = record("params");
    window->SetClickEditOn(true);
    window->ActionByName(QStringLiteral("Action_ApplyAndSendThresholdSettingsToDevice"))->trigger();
    window->ActionByName(QStringLiteral("Action_ReadThresholdSettingsFromDevice"))->trigger();
    dialogs.Answers = { TModalResult::mrYes };
    window->ActionByName(QStringLiteral("Action_ResetThresholdSettingsToDevice"))->trigger();
    EXPECT_EQ(fired, (std::vector<std::string> { "apply", "read", "reset" }));
    frame.CloseAndFreeEchoMapDiagram();
    SetUserDialogs(nullptr);
}

TEST(K700EchoListMapFrame, NothingIsWrittenOrReadOnRequestWhileAutoRefreshRepeats)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    K700ThresholdStore s;
    TK700EchoListMapFrame frame;
    frame.SetEchoInfoStorageHolder(&s.Store);
    frame.SetRefreshEnabled(true);
    frame.SetEchoMapPossibleUseEnabled(true);
    QList<int> modes;
    frame.OnGetButton = [&modes](TObject*, int Mode) { modes << Mode; };
    QAction* get = frame.FindAction(QStringLiteral("Action_GetEchoFromDev"));
    frame.FindAction(QStringLiteral("Action_AutoRefresh"))->trigger();
    get->trigger();
    ASSERT_TRUE(frame.IsRepeating());

    // Opened while the reads repeat, with Refresh enabled between two of them.
    frame.ShowEchoMapDiagram();
    TK700EchoListMapWForm* window = frame.K700EchoListMapDiagramForm();
    ASSERT_NE(window, nullptr);
    window->SetClickEditOn(true);
    const auto offered
        = [window](const char* aName) { return window->ActionByName(QString::fromLatin1(aName))->isEnabled(); };
    // Each greyed one says why, on the Apply button too.
    auto* applyButton = window->findChild<QPushButton*>(QStringLiteral("ApplyThresholdSettingsGomb"));
    ASSERT_NE(applyButton, nullptr);
    const QString ownTip = QStringLiteral("Apply Threshold settings and send to device");
    for (const char* name : { "Action_ApplyAndSendThresholdSettingsToDevice", "Action_ReadThresholdSettingsFromDevice",
             "Action_ResetThresholdSettingsToDevice" }) {
        EXPECT_FALSE(offered(name)) << name;
        EXPECT_TRUE(window->ActionByName(QString::fromLatin1(name))->toolTip().contains(QLatin1String("Auto Refresh")))
            << name;
    }
    EXPECT_FALSE(applyButton->isEnabled());
    EXPECT_TRUE(applyButton->toolTip().contains(QLatin1String("Auto Refresh")));

    // The host ends the repetition: offered again with its own hint; Get held again (Auto Refresh is still
    // ticked): withdrawn; released: offered.
    frame.StopLekeres();
    EXPECT_TRUE(offered("Action_ApplyAndSendThresholdSettingsToDevice"));
    EXPECT_EQ(applyButton->toolTip(), ownTip);
    get->trigger();
    EXPECT_FALSE(offered("Action_ApplyAndSendThresholdSettingsToDevice"));
    get->trigger();
    EXPECT_TRUE(offered("Action_ApplyAndSendThresholdSettingsToDevice"));
    EXPECT_EQ(modes, QList<int>({ 2, 2, 0 }));
    frame.CloseAndFreeEchoMapDiagram();
    SetUserDialogs(nullptr);
}

// At 1180 px with the lists beside the chart, a zero level at 15 m of a 17 m recording and a dead zone at
// 0.3 m stand near the plot's two edges; both keep their labels.
namespace {

// A recording of Samples samples 0.05 m apart from First on, with its zero level at 15 m and its dead zone
// at 0.3 m, and three echoes, two of them 0.2 m apart; shown at 1180 px with the lists beside the chart.
class K700Recording {
public:
    K700Recording(double First, int Samples)
    {
        FillEchoMapWithMarks(Store);
        TEchoMapItems* map = Store.GetLFEchoMap();
        map->Clear();
        for (int i = 0; i < Samples; ++i)
            map->AddNewItem(static_cast<uint16_t>(300 + (i % 30 == 12 ? 1500 : 2 * i)), First + 0.05 * i, 0);
        Store.GetEchoMapParamInfos()->GetMaxDistance()->SetValue(15.0);
        Store.GetEchoMapParamInfos()->GetBlockingValue1()->SetValue(0.3);
        TEchoListItems* list = Store.GetEchoList();
        list->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
        list->AddNewItem(-1, 3.2, 45, 20.0, 0, QStringLiteral("ok"))->SetAmplADValue(1500);
        list->AddNewItem(-1, 3.4, 45, 22.0, 0, QStringLiteral("ok"))->SetAmplADValue(1510);
        TEchoListItem* selected = list->AddNewItem(-1, 6.5, 45, 30.0, 0, QStringLiteral("ok"));
        selected->SetAmplADValue(1600);
        selected->SetSelectedPeak(true);
        Window.SetEchoInfoStorageHolder(&Store);
        Window.SetRefreshEnabled(true);
        Window.SetClickEditOn(true);
        Window.show();
        Window.resize(1400, 720);
        Window.resize(1180, 720);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Window.Chart()->Replot();
    }

    TEchoInfoStorageHolder Store { nullptr };
    TK700EchoListMapWForm Window;
};

// The boxes of the echo labels shown on the chart (the labels are the texts drawn in a box).
std::vector<QRectF> ShownEchoLabels(TLevraChart& Chart)
{
    Chart.Replot();
    auto* plot = qobject_cast<QCustomPlot*>(Chart.PlotWidget());
    std::vector<QRectF> boxes;
    for (int i = 0; i < plot->itemCount(); ++i) {
        const auto* text = qobject_cast<QCPItemText*>(plot->item(i));
        if (text && text->visible() && text->brush().style() != Qt::NoBrush)
            boxes.emplace_back(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
    }
    return boxes;
}

} // namespace

// A recording from 0 to 17 m: the dead zone at 0.3 m stands at the plot's left edge.
TEST(K700EchoWindowDrawing, MarksNearThePlotsEdgesKeepTheirLabels)
{
    K700Recording shown(0.0, 340);
    TK700EchoListMapWForm& window = shown.Window;
    ASSERT_EQ(window.ChartModel().Bottom2Axis()->Marks.size(), 2u);
    ExpectEveryMarkInViewLabelled(*window.Chart(), "1180 px");
    K700Shot(window, "k700-echo-diagram-edge-marks");
}

// Apply in the chart settings and Home keep the distance range the window showed (a recording from -1.9 to
// 13.9 m gives -2.5 .. 17.5 m, which rounding once widened to -5 .. 20 m at the next redraw), every distance
// mark keeps its label (the zero level at 15 m near the right edge), and the echo labels are never printed
// over each other (two echoes 0.2 m apart).
TEST(K700EchoWindowDrawing, ApplyAndHomeKeepTheRangeAndEchoLabelsDoNotOverlap)
{
    K700Recording shown(-1.9, 317);
    TK700EchoListMapWForm& window = shown.Window;
    const TChartAxis& bottom = window.Chart()->Model().BottomAxis;
    const std::pair<double, double> range(bottom.Minimum, bottom.Maximum);
    const auto expectKept = [&](const char* Step) {
        window.Chart()->Replot();
        EXPECT_DOUBLE_EQ(bottom.Minimum, range.first) << Step;
        EXPECT_DOUBLE_EQ(bottom.Maximum, range.second) << Step;
        ExpectEveryMarkInViewLabelled(*window.Chart(), Step);
        const std::vector<QRectF> boxes = ShownEchoLabels(*window.Chart());
        EXPECT_GE(boxes.size(), 2u) << Step;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << Step << ": labels " << i << " and " << j;
    };
    expectKept("drawn");

    auto* settings = window.findChild<TEchoMapDiagramSettingsForm*>();
    ASSERT_NE(settings, nullptr);
    QTemporaryDir dir;
    settings->SetSaveLoadSettingsFileName(dir.filePath(QStringLiteral("levra.ini")));
    auto* colour = settings->findChild<TChartColorBox*>(QStringLiteral("SelectedEchoColorBox"));
    colour->setCurrentIndex(colour->findData(QVariant::fromValue(static_cast<int>(clGreen))));
    auto* apply = settings->findChild<QPushButton*>(QStringLiteral("ApplyButton"));
    ASSERT_TRUE(apply && apply->isEnabled());
    apply->click();
    expectKept("Apply");
    window.ActionByName(QStringLiteral("Action_ResetZoom"))->trigger();
    expectKept("Home");
    window.ActionByName(QStringLiteral("Action_ResetZoom"))->trigger();
    expectKept("Home again");
    K700Shot(window, "k700-echo-diagram-after-home");
}
