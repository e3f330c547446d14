// The chart settings dialog and its settings file: which axes and series it edits, apply and store,
// reading a stored section into another chart, the close paths, and numbers across decimal separators.

#include "devicewindows/DiagramSettingsFile.h"
#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TDiagramAxisSettingsFrame.h"
#include "devicewindows/TDiagramSeriesSettingsFrame.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TMyDiagramItem.h"
#include "platform/AtomicFile.h"
#include "platform/FormatSettings.h"
#include "platform/TIniFile.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A trend-like chart: PV on the left, Current on the right, two custom axes with a series each.
void MakeTrendChart(TChartModel& Chart)
{
    Chart.TitleText = QStringLiteral("Trend");
    Chart.LeftAxis.Title = QStringLiteral("PV [m]");
    Chart.RightAxis.Title = QStringLiteral("Current [mA]");
    Chart.RightAxis.Visible = true;
    Chart.RightAxis.SetMinMax(0, 22);
    // With the automatic flags off the range 0 to 22 is fixed; a later test relies on the flags
    // being off and on the 22.
    Chart.RightAxis.Automatic = Chart.RightAxis.AutoMinimum = Chart.RightAxis.AutoMaximum = false;
    TChartSeries* pv = Chart.AddSeries(TChartSeriesKind::Line);
    pv->Title = QStringLiteral("PV");
    TChartSeries* current = Chart.AddSeries(TChartSeriesKind::Line);
    current->Title = QStringLiteral("Current");
    current->OnRightAxis = true;
    // A colour set here can be recognised in the settings file as that of a series nobody edited.
    current->Color = clGreen;
    for (const char* title : { "SV", "TV" }) {
        TChartAxis* axis = Chart.AddCustomAxis();
        axis->Title = QString::fromLatin1(title);
        TChartSeries* series = Chart.AddSeries(TChartSeriesKind::Line);
        series->Title = QString::fromLatin1(title);
        // The series refers to its axis by pointer. "SV" and "TV" become series 2 and 3 and sit on
        // custom axes 0 and 1, the numbers the expected ids and section names use.
        series->VertAxis = axis;
    }
}

QStringList ChildTexts(QTreeWidgetItem* Node)
{
    QStringList texts;
    // Direct children only, in tree order, so comparing the lists also checks the order.
    for (int i = 0; i < Node->childCount(); ++i)
        texts << Node->child(i)->text(0);
    return texts;
}

QTreeWidgetItem* TopNode(QTreeWidget* Tree, const QString& Text)
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        if (Tree->topLevelItem(i)->text(0) == Text)
            return Tree->topLevelItem(i);
    // Null when no top node has the text; the first match wins otherwise.
    return nullptr;
}

// Gives every test a settings file name in a temporary folder of its own. The file does not exist
// until something writes it, so its absence can be checked too.
class ChartSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        IniName = Dir.filePath(QStringLiteral("settings.ini"));
        SetUserDialogs(&Dialogs);
    }
    // Takes back the pointer to the fixture's member before that member is destroyed.
    void TearDown() override { SetUserDialogs(nullptr); }
    std::unique_ptr<TGenDiagramSettingsForm> NewDialog(TChartModel& Chart)
    {
        auto dialog = std::make_unique<TGenDiagramSettingsForm>();
        dialog->SetSaveLoadSettingsSectionName(QStringLiteral("TrendDiagram"));
        dialog->SetSaveLoadSettingsFileName(IniName);
        // The chart comes last: setting it reads the stored section into the chart, so the section
        // and file names must be known by then. A test below sees colours change in a second chart
        // just by making its dialog.
        dialog->SetChart(&Chart);
        return dialog;
    }
    // A file that cannot be read counts as empty.
    QByteArray FileBytes() const { return ReadWholeFile(IniName).value_or(QByteArray()); }

    QTemporaryDir Dir;
    QString IniName;
    TScriptedDialogs Dialogs;
};

TEST_F(ChartSettingsTest, TreeListsTheEditableAxesAndSeries)
{
    TChartModel chart;
    MakeTrendChart(chart);
    // This axis and the next two series must stay out of the tree: the axis for its title, one
    // series for ShowInEditor, the other for its tag of -100.
    chart.AddCustomAxis()->Title = DiagramNoVisibleAxesTitle;
    TChartSeries* hidden = chart.AddSeries(TChartSeriesKind::Line);
    hidden->Title = QStringLiteral("Hidden");
    hidden->ShowInEditor = false;
    TChartSeries* selected = chart.AddSeries(TChartSeriesKind::Line);
    selected->Title = QStringLiteral("Selected");
    selected->Tag = -100;
    auto dialog = NewDialog(chart);
    auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("SettingsTreeView"));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* axis = TopNode(tree, QStringLiteral("Axis"));
    ASSERT_NE(axis, nullptr);
    // The captions come from the axis titles without the unit in brackets: "PV [m]" gives "PV
    // Axis" and "Current [mA]" gives "Current Axis".
    EXPECT_EQ(ChildTexts(axis->child(1)), QStringList({ "PV Axis", "Current Axis", "SV Axis", "TV Axis" }));
    QTreeWidgetItem* series = TopNode(tree, QStringLiteral("Series"));
    EXPECT_EQ(
        ChildTexts(series), QStringList({ "All Series", "PV Series", "Current Series", "SV Series", "TV Series" }));
    ASSERT_EQ(dialog->AxisItems().size(), 4u);
    EXPECT_EQ(dialog->AxisItems()[0]->AxisIndexID, DiagramLeftAxisID);
    EXPECT_EQ(dialog->AxisItems()[1]->AxisIndexID, DiagramRightAxisID);
    // Custom axes are numbered among themselves: item 3 of the dialog, after left, right and
    // custom axis 0, is custom axis 1.
    EXPECT_EQ(dialog->AxisItems()[3]->AxisIndexID, 1);
    EXPECT_EQ(dialog->AxisItems()[0]->Name, QStringLiteral("axis_name_PV"));

    dialog->SetAxisCaptionAddAllMenuItem(false);
    dialog->SetSeriesCaptionAddAllMenuItem(false);
    // The caption switches are followed by a refresh that builds the texts again. The node found
    // earlier is read afterwards, so the refresh must keep the "Axis" node and its second child's
    // place.
    dialog->RefreshFromChart();
    EXPECT_EQ(ChildTexts(axis->child(1)), QStringList({ "PV", "Current", "SV", "TV" }));
}

TEST_F(ChartSettingsTest, AppliedSeriesColourIsStoredAndReadIntoAnotherChart)
{
    TChartModel chart;
    MakeTrendChart(chart);
    auto dialog = NewDialog(chart);
    dialog->show();
    TDiagramSeriesSettingsFrame* frame = dialog->SeriesItems()[0]->SeriesFrameItem;
    auto* colour = frame->findChild<TChartColorBox*>(QStringLiteral("SeriesColorBox"));
    // The boxes hold colours as int data, so the search value is cast to the same type. Changing
    // the index counts as an edit and enables Apply.
    colour->setCurrentIndex(colour->findData(static_cast<int>(clPurple)));
    auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("ApplyButton"));
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(chart.Series(0)->Color, clPurple);

    TMemIniFile ini(IniName);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TrendDiagram.Series_00"), QStringLiteral("Series_Color"), 0), clPurple);
    // Applying writes the unedited series as well. The section number is the series index in two
    // digits: 00 is "PV", 01 is "Current".
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TrendDiagram.Series_01"), QStringLiteral("Series_Color"), 0), clGreen);
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("TrendDiagram.Right_Axis")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("TrendDiagram.Axis_01")));

    TChartModel other;
    MakeTrendChart(other);
    // Making the dialog is enough to load the file; nothing is shown or applied before the colours
    // are compared.
    auto second = NewDialog(other);
    EXPECT_EQ(other.Series(0)->Color, clPurple);
    EXPECT_EQ(other.Series(1)->Color, clGreen);
}

TEST_F(ChartSettingsTest, AxisMinimumIsWrittenWithPointAndReadWithEitherSeparator)
{
    const TFormatSettings saved = DefaultFormatSettings();
    TFormatSettings comma = saved;
    comma.DecimalSeparator = u',';
    // The default format is shared by the whole program. Writing under a decimal comma shows that
    // the file gets "0.5" whatever the current separator is.
    SetDefaultFormatSettings(comma);
    TChartModel chart;
    MakeTrendChart(chart);
    chart.LeftAxis.SetMinMax(0, 10);
    // The maximum is left automatic, which is why no Axis_Maximum key is expected at the end.
    chart.LeftAxis.Automatic = chart.LeftAxis.AutoMinimum = false;
    {
        TMemIniFile ini(IniName);
        WriteDiagramSettings(ini, QStringLiteral("T"), chart, DiagramAxisRefs(chart), DiagramSeriesRefs(chart), {});
        // Puts the values held in memory into the file, from which the next TMemIniFile starts.
        ini.UpdateFile();
    }
    // The second write finds a file that already holds a minimum of 0 and must replace it with
    // 0.5.
    chart.LeftAxis.Minimum = 0.5;
    {
        TMemIniFile ini(IniName);
        WriteDiagramSettings(ini, QStringLiteral("T"), chart, DiagramAxisRefs(chart), DiagramSeriesRefs(chart), {});
        ini.UpdateFile();
    }
    // Restored before the reads, so both spellings below are read under one and the same default
    // separator.
    SetDefaultFormatSettings(saved);
    EXPECT_TRUE(FileBytes().contains("Axis_Minimum=0.5\n") || FileBytes().contains("Axis_Minimum=0.5\r\n"));
    EXPECT_FALSE(FileBytes().contains("[T.Left_Axis]\r\nAxis_Maximum"));

    for (const char* text : { "0.5", "0,5" }) {
        TMemIniFile ini(IniName);
        // Replaces this one value in memory and keeps the rest of the section from the file
        // written above. No UpdateFile follows, so the loop makes no explicit write to the file.
        ini.WriteString(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_Minimum"), QString::fromLatin1(text));
        TChartModel loaded;
        MakeTrendChart(loaded);
        // A loaded minimum is taken only when it is below the maximum; with 10 in place, 0.5
        // passes.
        loaded.LeftAxis.SetMinMax(0, 10);
        TDiagramSelectedItem selected;
        ReadDiagramSettings(
            ini, QStringLiteral("T"), loaded, DiagramAxisRefs(loaded), DiagramSeriesRefs(loaded), selected);
        EXPECT_DOUBLE_EQ(loaded.LeftAxis.Minimum, 0.5) << text;
        EXPECT_FALSE(loaded.LeftAxis.AutoMinimum) << text;
        EXPECT_FALSE(loaded.LeftAxis.Automatic) << text;
    }

    // The ini object starts with the minimum stored earlier. Once the minimum is automatic,
    // writing has to remove the old key, not just leave it out.
    chart.LeftAxis.AutoMinimum = true;
    TMemIniFile ini(IniName);
    WriteDiagramSettings(ini, QStringLiteral("T"), chart, DiagramAxisRefs(chart), DiagramSeriesRefs(chart), {});
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_Minimum")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_Maximum")));
}

TEST_F(ChartSettingsTest, LoadingKeepsARangeFromTurningOverAndSwitchesAutomaticFlagsOnForMissingSections)
{
    TChartModel chart;
    MakeTrendChart(chart);
    chart.LeftAxis.SetMinMax(0, 10);
    chart.LeftAxis.Automatic = chart.LeftAxis.AutoMinimum = chart.LeftAxis.AutoMaximum = false;
    chart.RightAxis.Automatic = false;
    TMemIniFile ini(IniName);
    // The stored pair 12 and 8 is itself the wrong way round. The section for the right axis is
    // left out on purpose for the checks at the end.
    ini.WriteString(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_AutomaticMinimum"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_Minimum"), QStringLiteral("12"));
    ini.WriteString(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_AutomaticMaximum"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("T.Left_Axis"), QStringLiteral("Axis_Maximum"), QStringLiteral("8"));
    TDiagramSelectedItem selected;
    ReadDiagramSettings(ini, QStringLiteral("T"), chart, DiagramAxisRefs(chart), DiagramSeriesRefs(chart), selected);
    // 12 is not below the maximum 10; 8 is above the minimum 0.
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, 0);
    // The limits are judged one by one: 8 is taken even though the 12 stored with it was refused.
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 8);
    // Without a section the automatic flags go on, although they were off before; the limits
    // themselves are not touched, so the maximum is still 22.
    EXPECT_TRUE(chart.RightAxis.AutoMinimum);
    EXPECT_TRUE(chart.RightAxis.AutoMaximum);
    EXPECT_DOUBLE_EQ(chart.RightAxis.Maximum, 22);
}

TEST_F(ChartSettingsTest, OkWithoutEditsAndCancelAfterEditsLeaveChartAndFileAsTheyWere)
{
    TChartModel chart;
    MakeTrendChart(chart);
    auto dialog = NewDialog(chart);
    dialog->show();
    // Setting the colour through the frame's setter is not an edit by the user and does not mark
    // the settings as changed, so OK has nothing to store.
    dialog->SeriesItems()[0]->SeriesFrameItem->SetSeriesColor(clNavy);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(IniName)) << "nothing was edited: no file written";

    // Write a file first, then edit and cancel.
    {
        TMemIniFile ini(IniName);
        WriteDiagramSettings(
            ini, QStringLiteral("TrendDiagram"), chart, DiagramAxisRefs(chart), DiagramSeriesRefs(chart), {});
        ini.UpdateFile();
    }
    const QByteArray before = FileBytes();
    dialog->show();
    auto* width
        = dialog->SeriesItems()[1]->SeriesFrameItem->findChild<QSpinBox*>(QStringLiteral("SeriesWidthSpinEdit"));
    // Changing the spin box itself emits its change signal as typing would, so unlike the setter
    // above this counts as an edit.
    width->setValue(7);
    EXPECT_TRUE(dialog->GetSettingsChanged());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
    // The Cancel button drops the edits without asking, while closing the window with edits asks
    // first.
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(chart.Series(1)->Width, 1);
    EXPECT_EQ(FileBytes(), before);
    // The next show fills the controls from the chart again.
    dialog->show();
    EXPECT_EQ(width->value(), 1);
}

TEST_F(ChartSettingsTest, ClosingWithEditsAsksAndFollowsTheAnswer)
{
    TChartModel chart;
    MakeTrendChart(chart);
    auto dialog = NewDialog(chart);
    auto* title = dialog->findChild<QCheckBox*>(QStringLiteral("TitleVisibleCheckBox"));
    // Answer is what the user replies to the question on closing; the other two are the dialog and
    // chart states expected after it.
    struct Case {
        TModalResult Answer;
        bool StaysOpen;
        bool TitleVisible;
    };
    for (const Case& c : { Case { TModalResult::mrCancel, true, true }, Case { TModalResult::mrNo, false, true },
             Case { TModalResult::mrYes, false, false } }) {
        dialog->show();
        // Showing the dialog fills the box from the chart, where the title is visible, so one
        // click always unchecks it. Cancel and No leave the chart's title visible, and Yes applies
        // the edit and hides it.
        title->click();
        // Queued before closing, because the question is asked during the close.
        Dialogs.Answers.push_back(c.Answer);
        dialog->close();
        EXPECT_EQ(dialog->isVisible(), c.StaysOpen);
        EXPECT_EQ(chart.TitleVisible, c.TitleVisible);
        // Hiding does not go through the close event, so the dialog left open by Cancel goes away
        // without a second question.
        dialog->hide();
        chart.TitleVisible = true;
    }
    // An answer left over would mean that a close did not ask.
    EXPECT_TRUE(Dialogs.Answers.empty());
}

TEST_F(ChartSettingsTest, AllSeriesEditsReachEverySeriesFrameExceptThePattern)
{
    TChartModel chart;
    MakeTrendChart(chart);
    // A shape beside the four lines shows which of the common edits depend on the kind of series.
    TChartSeries* shape = chart.AddSeries(TChartSeriesKind::Shape);
    shape->Title = QStringLiteral("Box");
    auto dialog = NewDialog(chart);
    // Every series has a frame of this same class, so the common one is found by its object name.
    auto* all = dialog->findChild<TDiagramSeriesSettingsFrame*>(QStringLiteral("AllSeriesFrame"));
    auto* width = all->findChild<QSpinBox*>(QStringLiteral("SeriesWidthSpinEdit"));
    width->setValue(3);
    all->findChild<QSpinBox*>(QStringLiteral("PointSizeSpinEdit"))->setValue(9);
    all->findChild<QSpinBox*>(QStringLiteral("TransparencySpinEdit"))->setValue(40);
    for (const auto& item : dialog->SeriesItems()) {
        EXPECT_EQ(item->SeriesFrameItem->GetSeriesWidth(), 3);
        const bool line = item->GetChartSeries()->Kind == TChartSeriesKind::Line;
        // The width of 3 reaches all five series, but the point size of 9 goes to lines alone and
        // the shape keeps 4.
        EXPECT_EQ(item->SeriesFrameItem->GetSeriesPointsSize(), line ? 9 : 4);
        // The transparency of 40 reaches no series, not even the shape.
        EXPECT_EQ(item->SeriesFrameItem->GetSeriesPatternTransparancy(), 0);
    }
    EXPECT_TRUE(dialog->GetSettingsChanged());
    dialog->ApplySettingsToChart();
    EXPECT_EQ(chart.Series(2)->Width, 3);
    EXPECT_EQ(shape->Transparency, 0);
}

TEST_F(ChartSettingsTest, AxisFrameKeepsAutomaticAndBothAutoBoxesTogether)
{
    TDiagramAxisSettingsFrame frame;
    int changes = 0;
    frame.OnChanged = [&changes](TObject*) { ++changes; };
    auto* automatic = frame.findChild<QCheckBox*>(QStringLiteral("AutomaticCheckBox"));
    auto* minAuto = frame.findChild<QCheckBox*>(QStringLiteral("MinimumAutoCheckBox"));
    auto* maxAuto = frame.findChild<QCheckBox*>(QStringLiteral("MaximumAutoCheckBox"));
    // Everything starts unchecked, so the first click on Automatic must check both Auto boxes by
    // itself.
    frame.SetScalesAutomatic(false);
    frame.SetScalesMinimumAuto(false);
    frame.SetScalesMaximumAuto(false);
    EXPECT_EQ(changes, 0) << "values set from code raise no event";
    frame.show();
    automatic->click();
    EXPECT_TRUE(minAuto->isChecked());
    EXPECT_TRUE(maxAuto->isChecked());
    // Unchecking one Auto box leaves Automatic checked, so the next click on Automatic switches it
    // off. Checking the box again then completes the pair and brings Automatic back.
    minAuto->click();
    automatic->click();
    EXPECT_FALSE(frame.GetScalesAutomatic());
    minAuto->click();
    EXPECT_TRUE(automatic->isChecked()) << "both Auto boxes checked again";
    EXPECT_GT(changes, 0);

    frame.SetEnabledScalesSettings(false);
    // The value must differ from 42 because the setter is ignored while the scale settings are
    // disabled; they have to be enabled before values are set.
    frame.SetScalesMinimumValue(42);
    EXPECT_NE(frame.GetScalesMinimumValue(), 42) << "scale setters are inert while disabled";
}

TEST_F(ChartSettingsTest, ApplyRefusesAMinimumAboveTheMaximumWithAWord)
{
    TChartModel chart;
    MakeTrendChart(chart);
    chart.LeftAxis.SetMinMax(0, 10);
    chart.LeftAxis.Automatic = chart.LeftAxis.AutoMinimum = chart.LeftAxis.AutoMaximum = false;
    auto dialog = NewDialog(chart);
    dialog->show();
    TDiagramAxisSettingsFrame& frame = *dialog->AxisItems()[0]->AxisFrameItem;
    // The edits pass through 8 with the old maximum 10 and end at 8 and 5, so the pair can be
    // judged only when it is applied.
    frame.findChild<QDoubleSpinBox*>(QStringLiteral("MinimumSpinEdit"))->setValue(8);
    frame.findChild<QDoubleSpinBox*>(QStringLiteral("MaximumSpinEdit"))->setValue(5);
    auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("ApplyButton"));
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    // Fatal on failure, because the next line reads the first message.
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("the minimum must be below the maximum")));
    EXPECT_TRUE(apply->isEnabled()) << "the edits stay to be corrected";
    // The chart keeps both old limits: although 8 alone would fit below 10, Apply refuses the pair
    // as a whole.
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 10);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible()) << "Ok refuses it too";

    // With 12 the pair is in order, and the 8 typed earlier is still there, so both limits arrive
    // together.
    frame.findChild<QDoubleSpinBox*>(QStringLiteral("MaximumSpinEdit"))->setValue(12);
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, 8);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 12);
}

TEST_F(ChartSettingsTest, SavingAnAxisNeverTurnsItsRangeOver)
{
    TChartModel chart;
    MakeTrendChart(chart);
    chart.LeftAxis.SetMinMax(0, 10);
    auto dialog = NewDialog(chart);
    TMyAxisItem& item = *dialog->AxisItems()[0];
    TDiagramAxisSettingsFrame& frame = *item.AxisFrameItem;
    frame.SetScalesAutomatic(false);
    frame.SetScalesMinimumAuto(false);
    frame.SetScalesMaximumAuto(false);
    frame.SetScalesMinimumValue(20);
    frame.SetScalesMaximumValue(30);
    // Called directly, without the comparison Apply makes. Here the limits are taken singly, so
    // one may be stored while the other is refused.
    item.SaveToChartAxis();
    // 20 is not below the old maximum 10; 30 is above the (unchanged) minimum.
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 30);
    // The automatic flag is stored even though the minimum value that came with it was not taken.
    EXPECT_FALSE(chart.LeftAxis.AutoMinimum);
}

} // namespace

#include "devicewindows/TLevraChart.h"
#include "support/WindowShots.h"

#include <QTreeWidgetItemIterator>

namespace {

TEST_F(ChartSettingsTest, PicturesOfTheDialogPages)
{
    // Makes pictures to look at and compares nothing, so it is skipped unless LEVRA_SHOTS names
    // something.
    if (qEnvironmentVariable("LEVRA_SHOTS").isEmpty())
        GTEST_SKIP() << "no picture folder";
    TLevraChart widget;
    TChartModel& chart = widget.Model();
    MakeTrendChart(chart);
    for (int i = 0; i < chart.SeriesCount(); ++i)
        for (int k = 0; k < 50; ++k)
            chart.Series(i)->AddXY(45000 + k / 86400.0, std::sin(k / 8.0 + i) * (i + 1) + 2 * i);
    chart.Gradient.Visible = true;
    chart.Gradient.Start = clWhite;
    chart.Gradient.End = clSilver;
    widget.resize(800, 500);
    widget.show();
    widget.Replot();
    SaveWindowShot(widget, QStringLiteral("chart_trendlike"));
    auto dialog = NewDialog(chart);
    dialog->show();
    auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("SettingsTreeView"));
    int n = 0;
    // Visits nested nodes too, parents before children, and stops at the null item after the last
    // one. Making a node current brings up its page, and the two-digit counter keeps the picture
    // names in tree order.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        tree->setCurrentItem(*it);
        SaveWindowShot(*dialog, QStringLiteral("diagram_settings_%1").arg(n++, 2, 10, QLatin1Char('0')));
    }
}

} // namespace
