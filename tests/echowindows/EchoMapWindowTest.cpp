// The echo map window and frame of the echo-map models over a real holder: bar origin, range and noise band
// from one table to the next, the list following the holder, Get modes and saving to real files.

#include "DistanceMarkWalk.h"
#include "support/ScreenFormatScope.h"
#include "support/WindowShots.h"

#include "devicewindows/TLevraChart.h"
#include "echo/TEchoMapHolder.h"
#include "echowindows/TEchoMapFrame.h"
#include "echowindows/TEchoMapWindowForm.h"
#include "echowindows/rules/EchoMapWindowRules.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void FillTable(TEchoMapHolder& Holder, std::initializer_list<std::pair<float, float>> Echoes, int Selected)
{
    Holder.BeginUpdate();
    Holder.DelAllItems();
    int i = 0;
    for (const auto& [distance, amplitude] : Echoes) {
        Holder.AddNewItem(i == Selected ? i : -1, distance, QStringLiteral("m"), 45, amplitude, QStringLiteral("dB"), 0,
            QStringLiteral("ok"));
        ++i;
    }
    Holder.EndUpdate();
    Holder.ClearRefreshFlag();
}

} // namespace

TEST(EchoMapWindowRules, OriginRangeAndNames)
{
    EXPECT_DOUBLE_EQ(EchoMapBarOrigin(-12, true, false), -12.6);
    EXPECT_DOUBLE_EQ(EchoMapBarOrigin(-12, true, true), 12.6);
    EXPECT_DOUBLE_EQ(EchoMapBarOrigin(-12, false, false), 0);
    EXPECT_DOUBLE_EQ(EchoMapBarOrigin(0, true, false), 0);
    EXPECT_EQ(EchoMapDistanceRange(10.0), std::pair(0.0, 20.0));
    EXPECT_EQ(EchoMapDistanceRange(std::nullopt), std::pair(0.0, 1.0));
    EXPECT_EQ(EchoMapDistanceRange(0.0), std::pair(0.0, 1.0));
    EXPECT_FALSE(EchoMapNoiseBand(true, -1, 20, 5, 10));
    EXPECT_FALSE(EchoMapNoiseBand(true, 0, 20, 0, 10));
    EXPECT_FALSE(EchoMapNoiseBand(false, 0, 20, 5, 10));
    EXPECT_EQ(EchoMapNoiseBand(true, 0, 20, 5, 10), std::pair(10.0, 15.0));
    EXPECT_EQ(EchoMapSaveFileName(QStringLiteral("/d/x.map"), true), QStringLiteral("/d/x.csv"));
    EXPECT_EQ(EchoMapSaveFileName(QStringLiteral("/d/x"), false), QStringLiteral("/d/x.map"));
    EXPECT_EQ(EchoMapSaveFileName(QStringLiteral("/d/x.csv"), false), QStringLiteral("/d/x.map"));
    const TEchoMapRow selected = EchoMapListRow(3, true, 1.5, "m", -2, "dB", "ok", true);
    EXPECT_EQ(selected.Caption, QStringLiteral("03"));
    EXPECT_EQ(selected.SubItems.value(5), QStringLiteral("*"));
    EXPECT_TRUE(selected.Bold);
    EXPECT_TRUE(EchoMapListRow(3, false, 1.5, "m", -2, "dB", "ok", true).SubItems.isEmpty());
}

TEST(EchoMapWindow, EachTableSetsItsOwnOriginRangeAndNoiseBand)
{
    TEchoMapHolder holder(nullptr);
    holder.GetEchoMapParamInfos()->SetSignalNosieRatio(6);
    holder.GetEchoMapParamInfos()->SetMaxDistance(8);
    TEchoMapWindowForm window;
    window.SetEchoMapHolder(&holder);
    FillTable(holder, { { 2.0f, -12.0f }, { 5.0f, 30.0f } }, 1);
    const TChartSeries* bars = window.Series(TEchoMapWindowForm::EchoMapBarSeriesPos);
    ASSERT_EQ(bars->Count(), 2);
    EXPECT_DOUBLE_EQ(bars->BarOrigin, -12.6);
    EXPECT_TRUE(bars->Label(1).endsWith(QStringLiteral("Selected peak")));
    EXPECT_EQ(bars->PointColor(1), window.Series(TEchoMapWindowForm::SelectedEchoMapBarSeriesPos)->Color);
    EXPECT_DOUBLE_EQ(window.Chart()->Model().BottomAxis.Maximum, 10);
    const TChartSeries* noise = window.Series(TEchoMapWindowForm::NoiseSeriesPos);
    ASSERT_EQ(noise->Count(), 2);
    EXPECT_DOUBLE_EQ(noise->Y(1), 30 - 6);
    EXPECT_EQ(window.Bottom3Axis()->Marks.size(), 2u);
    window.show();
    QTest::qWait(0);
    window.Chart()->Replot();
    SaveWindowShot(window, QStringLiteral("EchoMapWindowForm"));

    // The next table has no negative amplitude and no selected peak.
    FillTable(holder, { { 1.0f, 10.0f }, { 3.0f, 20.0f } }, -1);
    EXPECT_DOUBLE_EQ(bars->BarOrigin, 0);
    EXPECT_EQ(noise->Count(), 0) << "the band of the previous table is gone";
    // An empty table keeps a usable distance range.
    FillTable(holder, {}, -1);
    EXPECT_LT(window.Chart()->Model().BottomAxis.Minimum, window.Chart()->Model().BottomAxis.Maximum);
    // A single echo gets a second point at distance 0 on the origin.
    FillTable(holder, { { 3.0f, -12.0f } }, -1);
    ASSERT_EQ(bars->Count(), 2);
    EXPECT_DOUBLE_EQ(bars->X(1), 0);
    EXPECT_DOUBLE_EQ(bars->Y(1), -12.6);
}

TEST(EchoMapWindow, DistanceMarksStayOnTheirDistancesThroughZoomScrollAndReset)
{
    TEchoMapHolder holder(nullptr);
    TEchoMapParametersInfos* infos = holder.GetEchoMapParamInfos();
    infos->SetMaxDistance(8);
    infos->SetAssigned4mAValue(7);
    infos->SetAssigned20mAValue(1.5);
    TEchoMapWindowForm window;
    window.SetEchoMapHolder(&holder);
    FillTable(holder, { { 1.0f, 10.0f }, { 2.0f, -12.0f }, { 5.0f, 30.0f }, { 6.5f, 12.0f } }, 2);
    window.show();
    WalkDistanceMarks(
        window, *window.Chart(), [&window](const char* Name) { return window.ActionByName(QString::fromLatin1(Name)); },
        QStringLiteral("echo-map-window-marks"));
}

// The 4 mA line at 0 m stands on the plot's left edge and the dead zone just beside it: both are labelled.
TEST(EchoMapWindow, MarksAtTheStartOfTheRangeKeepTheirLabels)
{
    TEchoMapHolder holder(nullptr);
    TEchoMapParametersInfos* infos = holder.GetEchoMapParamInfos();
    infos->SetMaxDistance(8);
    infos->SetValueByParamID(infos->GetParamID_BlockingValue1(), 0.3);
    infos->SetAssigned4mAValue(0);
    infos->SetAssigned20mAValue(6);
    TEchoMapWindowForm window;
    window.SetEchoMapHolder(&holder);
    FillTable(holder, { { 1.0f, 10.0f }, { 2.0f, -12.0f }, { 5.0f, 30.0f }, { 6.5f, 12.0f } }, 2);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ExpectEveryMarkInViewLabelled(*window.Chart(), "drawn");
    window.Chart()->Replot();
    SaveShotIfAsked(&window, QStringLiteral("echo-map-window-edge-marks"));
}

// The programming windows of the echo-map models run application-modal; the chart window they open must
// still take input and close.
TEST(EchoMapFrame, TheDiagramOfAModalWindowTakesInputIsCentredOnItAndCloses)
{
    TEchoMapHolder holder(nullptr);
    QWidget programming;
    programming.resize(900, 700);
    auto* frame = new TEchoMapFrame(&programming);
    (new QVBoxLayout(&programming))->addWidget(frame);
    frame->SetEchoMapHolder(&holder);
    FillTable(holder, { { 2.0f, 5.0f }, { 4.0f, 20.0f } }, 1);
    programming.setWindowModality(Qt::ApplicationModal);
    programming.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &programming);

    frame->ActionByName(QStringLiteral("Action_ShowDiagram"))->trigger();
    TEchoMapWindowForm* diagram = frame->Diagram();
    ASSERT_TRUE(diagram->isVisible());
    EXPECT_TRUE(diagram->isWindow());
    EXPECT_GE(diagram->width(), diagram->minimumWidth());
    EXPECT_EQ(diagram->minimumSize(), QSize(600, 500));
    // It opens with room for the marks' labels beside each other, all of it (its frame) within the screen's
    // available area, centred on the programming window as far as that allows: this screen is narrower than
    // both windows, so only the heights centre.
    const QRect available = diagram->screen()->availableGeometry();
    const QSize decorations = diagram->frameGeometry().size() - diagram->size();
    EXPECT_TRUE(available.contains(diagram->frameGeometry()));
    EXPECT_EQ(diagram->size(), QSize(900, 640).boundedTo(available.size() - decorations));
    EXPECT_LE(std::abs(diagram->frameGeometry().center().y() - programming.frameGeometry().center().y()), 1);
    diagram->Chart()->Replot();
    const TChartAxis& bottom = diagram->Chart()->Model().BottomAxis;
    const double span = bottom.Maximum - bottom.Minimum;
    // Keys through the window system, which holds input back from a window a modal window blocks.
    QTest::keyClick(diagram->windowHandle(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_LT(bottom.Maximum - bottom.Minimum, span) << "the key pad's + zoomed in";
    QTest::keyClick(diagram->windowHandle(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(diagram->isVisible()) << "Alt+F4 closed the chart window";
    EXPECT_TRUE(programming.isVisible());
}

TEST(EchoMapWindow, AFreedHolderIsLetGo)
{
    auto holder = std::make_unique<TEchoMapHolder>(nullptr);
    TEchoMapWindowForm window;
    TEchoMapFrame frame;
    window.SetEchoMapHolder(holder.get());
    frame.SetEchoMapHolder(holder.get());
    FillTable(*holder, { { 2.0f, 5.0f } }, -1);
    EXPECT_EQ(frame.ListView()->topLevelItemCount(), 1);
    holder.reset();
    EXPECT_EQ(window.GetEchoMapHolder(), nullptr);
    EXPECT_EQ(frame.GetEchoMapHolder(), nullptr);
    EXPECT_EQ(frame.ListView()->topLevelItemCount(), 0);
    EXPECT_EQ(window.Series(TEchoMapWindowForm::EchoMapBarSeriesPos)->Count(), 0);
}

// The list under a decimal comma, as the user's settings give the screen's format.
TEST(EchoMapFrame, ListFollowsTheHolderAndGetReportsItsModes)
{
    const TFormatScope comma(u',', u'.');
    TEchoMapHolder holder(nullptr);
    TEchoMapFrame frame;
    frame.SetEchoMapHolder(&holder);
    // Nothing read yet: no diagram to show and nothing to save.
    for (const char* name : { "Action_ShowDiagram", "Action_EchoMapSaveToFile" })
        EXPECT_FALSE(frame.ActionByName(QString::fromLatin1(name))->isEnabled()) << name;
    FillTable(holder, { { 2.0f, -3.0f }, { 4.5f, 9.25f } }, 1);
    EXPECT_TRUE(frame.ActionByName(QStringLiteral("Action_ShowDiagram"))->isEnabled());
    QTreeWidget* list = frame.ListView();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(1)->text(column);
    EXPECT_EQ(texts.join(u'|').toStdString(), "02|4,500000|m|9,250000|dB|ok");
    EXPECT_TRUE(list->topLevelItem(1)->font(1).bold());
    EXPECT_TRUE(frame.ActionByName(QStringLiteral("Action_EchoMapSaveToFile"))->isEnabled());
    holder.InsertNewItem(0, -1, 1.0f, QStringLiteral("m"), 45, 7.0f, QStringLiteral("dB"), 0, QStringLiteral("new"));
    ASSERT_EQ(list->topLevelItemCount(), 3) << "an inserted row shows at once";
    EXPECT_EQ(list->topLevelItem(0)->text(5), QStringLiteral("new"));

    frame.resize(620, 300);
    SaveWindowShot(frame, QStringLiteral("EchoMapFrame"));
    std::vector<int> modes;
    frame.OnGetButton = [&modes](QObject*, int Mode) { modes.push_back(Mode); };
    QAction* get = frame.ActionByName(QStringLiteral("Action_GetEchoMap"));
    get->trigger();
    frame.ActionByName(QStringLiteral("Action_AutoRefresh"))->trigger();
    get->trigger();
    EXPECT_FALSE(frame.findChild<QWidget*>(QStringLiteral("AutoRefreshTimeValue_SpinEdit"))->isEnabled());
    get->trigger();
    EXPECT_TRUE(frame.findChild<QWidget*>(QStringLiteral("AutoRefreshTimeValue_SpinEdit"))->isEnabled());
    EXPECT_EQ(modes, (std::vector<int> { 1, 2, 0 }));
}

TEST(EchoMapFrame, SavingFollowsTheFilterAndReportsAFailedWrite)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    QTemporaryDir dir;
    TEchoMapHolder holder(nullptr);
    TEchoMapFrame frame;
    frame.SetEchoMapHolder(&holder);
    FillTable(holder, { { 2.0f, 5.0f } }, 0);

    dialogs.FileAnswers = { dir.filePath(QStringLiteral("x.map")) };
    dialogs.FilterAnswers = { 2 };
    EXPECT_EQ(frame.SaveToFile(), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("x.csv"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.map"))));

    // A folder that cannot be written (one that does not exist, as permissions do not stop every user): the
    // failure is shown.
    dialogs.FileAnswers = { dir.filePath(QStringLiteral("missing/y.map")) };
    dialogs.FilterAnswers = { 1 };
    dialogs.Answers = { TModalResult::mrOk };
    dialogs.Shown.clear();
    EXPECT_EQ(frame.SaveToFile(), -1);
    ASSERT_EQ(dialogs.Shown.size(), 1);
    EXPECT_TRUE(dialogs.Shown.first().contains(QStringLiteral("could not be saved")));
    SetUserDialogs(nullptr);
}
