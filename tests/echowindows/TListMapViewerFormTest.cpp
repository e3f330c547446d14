// The echo file viewer against recordings written by the store into a temporary folder: loading with the
// device type of the header, damaged files, values a file may carry that no device would send, CSV export
// and the service unlock.

#include "DistanceMarkWalk.h"
#include "support/WindowShots.h"

#include "devicewindows/TLevraChart.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TListMapViewerForm.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlNode.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

namespace {

using Pos = TBaseListMapChartModel;

struct TRecording {
    QString DevTypeID = QStringLiteral("38716");
    bool WithHeader = true;
    double P67 = 50;
    double P68 = 4000;
    double P82 = 2;
    double P98 = 1111;
    double Threshold = 1234;
    double OneSampleDistance = 0.1;
    int Samples = 60;
    int ZeroIndex = 3;
    // The echoes besides the selected one at 2.5 m (20 dB each) and their A/D value (the selected one's is 2000).
    std::vector<double> OtherEchoes { 1.5 };
    uint16_t OtherEchoesAD = 1500;
};

// A recording as the echo windows write it: an echo map of A/D samples, echoes (the last selected),
// the information parameters the viewer reads and the device identity in the extended header.
QString WriteRecording(const QTemporaryDir& Dir, const QString& Name, const TRecording& R)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoMapItems* map = store.GetLFEchoMap();
    map->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    for (int i = 0; i < R.Samples; ++i)
        map->AddNewItem(static_cast<uint16_t>(200 + (i % 10 == 5 ? 1800 : 10 * i)), 0.1 * i, 0);
    map->SetIndexOfSampleAtZeroDistance(R.ZeroIndex);
    map->SetOneSampleDistanceValue(R.OneSampleDistance);
    map->SetOneSampleDistanceValueUnitCode(45);
    map->SetOneSampleDistValid(true);
    TEchoListItems* list = store.GetEchoList();
    list->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    for (const double distance : R.OtherEchoes)
        list->AddNewItem(-1, distance, 45, 20.0, 0, QStringLiteral("ok"))->SetAmplADValue(R.OtherEchoesAD);
    TEchoListItem* selected = list->AddNewItem(-1, 2.5, 45, 30.0, 0, QStringLiteral("ok"));
    selected->SetAmplADValue(2000);
    selected->SetSelectedPeak(true);
    TEchoMapInfoParameters* params = store.GetEchoMapParamInfos();
    for (int i = 0; i < params->GetEchoMapInfoParameters()->Count(); ++i)
        params->GetEchoMapInfoParameters()->GetItem(i)->SetValueValid(true);
    params->GetMaxDistance()->SetValue(5.0);
    params->GetBlockingValue1()->SetValue(0.3);
    params->GetTresholdValue()->SetValue(R.Threshold);
    params->GetBlockingValueP75()->SetValue(0.5);
    TEchoMapInfoParamItems* items = store.GetEchoInfoParameters();
    const std::pair<int, double> extra[] = { { 67, R.P67 }, { 68, R.P68 }, { 82, R.P82 }, { 98, R.P98 } };
    for (const auto& [number, value] : extra)
        items
            ->AddNew(number, TParamDigitSType::pdst_NotSegmented, true, nullptr, QStringLiteral("Param %1").arg(number),
                0, 0xC0FF)
            ->SetValue(value);
    if (R.WithHeader)
        store.OnAddExtendedDataToXMLHeader = [&R](TObject*, TXmlNode Node) {
            TXmlNode info = Node.AddChild(QStringLiteral("DeviceIdentifyInfo"));
            info.SetChildText(QStringLiteral("DevTypeID"), R.DevTypeID);
            info.SetChildText(QStringLiteral("DevID"), QStringLiteral("4660"));
            return true;
        };
    const QString path = Dir.filePath(Name);
    EXPECT_GT(store.SaveToFile(path, true, false), 0);
    return path;
}

// A copy of a recording with one content byte changed: the checksum no longer fits.
QString WriteDamagedCopy(const QTemporaryDir& Dir, const QString& Good)
{
    QFile file(Good);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf("Param 67");
    EXPECT_GT(at, 0);
    bytes[at + 6] = '7';
    const QString damaged = Dir.filePath(QStringLiteral("damaged.dat"));
    QFile out(damaged);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return damaged;
}

std::vector<double> SeriesY(const TChartSeries* Series)
{
    return Series ? Series->YValues() : std::vector<double> {};
}

// The chart's drawn data of a series: the plottables follow the model's series that are not shapes.
std::vector<std::pair<double, double>> DrawnPoints(TLevraChart& Chart, const TChartSeries* Series)
{
    Chart.Replot();
    auto* plot = qobject_cast<QCustomPlot*>(Chart.PlotWidget());
    int plottable = 0;
    for (int i = 0; i < Chart.Model().SeriesCount() && Chart.Model().Series(i) != Series; ++i)
        plottable += Chart.Model().Series(i)->Kind == TChartSeriesKind::Shape ? 0 : 1;
    std::vector<std::pair<double, double>> points;
    if (auto* graph = qobject_cast<QCPGraph*>(plot->plottable(plottable)))
        for (const QCPGraphData& point : *graph->data())
            points.emplace_back(point.key, point.value);
    return points;
}

std::vector<std::pair<double, double>> ModelPoints(const TChartSeries* Series)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < Series->Count(); ++i)
        points.emplace_back(Series->X(i), Series->Y(i));
    return points;
}

// The viewer with its drawing options reachable, as a derived viewer sets them.
class OptionsViewer : public TListMapViewerForm {
public:
    using TListMapViewerForm::SetDistGainModeOn;
    using TListMapViewerForm::SetNotShowAdoJelOffszetDist;
    using TListMapViewerForm::SetShowAdoJel;
    using TListMapViewerForm::SetThresholdLineLogOrLinMode;
};

class ListMapViewerTest : public ::testing::Test {
protected:
    void SetUp() override { SetUserDialogs(&Dialogs); }
    void TearDown() override { SetUserDialogs(nullptr); }

    const TChartSeries* Series(int Position) const { return Viewer.Chart()->Model().Series(Position); }

    TScriptedDialogs Dialogs;
    QTemporaryDir Dir;
    TListMapViewerForm Viewer;
};

} // namespace

TEST_F(ListMapViewerTest, AnADRecordingLoadsIntoTheADView)
{
    const QString path = WriteRecording(Dir, QStringLiteral("ad.dat"), {});
    ASSERT_EQ(Viewer.LoadDataFromFile(path, false), TListMapViewerForm::ResultOk);
    EXPECT_EQ(Viewer.LoadedDevTypeID(), 38716);
    EXPECT_EQ(Viewer.LoadedDevID(), 4660);
    // Every sample, in A/D increments: the file's sample at zero distance is not read back, so the loaded map
    // names none and nothing is left out.
    const TChartSeries* curve = Series(Pos::EchoMapSeriesPos);
    ASSERT_EQ(curve->Count(), 60);
    EXPECT_DOUBLE_EQ(curve->X(0), 0.0);
    EXPECT_DOUBLE_EQ(curve->Y(0), 200);
    EXPECT_EQ(Viewer.Chart()->Model().LeftAxis.Title, QStringLiteral("Amplitude [ADInc.]"));
    // The echoes stand at their peaks' A/D values; the selected one is coloured and says so.
    const TChartSeries* peaks = Series(Pos::EchoListTriangleSeriesPos);
    ASSERT_EQ(peaks->Count(), 2);
    EXPECT_TRUE(peaks->Label(1).contains(QStringLiteral("Selected peak")));
    EXPECT_EQ(peaks->PointColor(1), Series(Pos::SelectedEchoListBarSeriesPos)->Color);
    // A positive smallest distance is not cut off.
    EXPECT_LT(Viewer.Chart()->Model().BottomAxis.Minimum, 0.4);
    TEchoInfoParamListView* list = Viewer.InfoParamListView();
    // The recording's own parameters follow the twelve of the default list that take part (the sound
    // velocity, P31, takes none and has no row).
    ASSERT_GT(list->ItemCount(), 12);
    EXPECT_TRUE(list->CellText(12, 0).startsWith(QStringLiteral("P67 - "))) << list->CellText(12, 0).toStdString();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "no messages asked for";
    Viewer.show();
    QTest::qWait(0);
    SaveWindowShot(Viewer, QStringLiteral("ListMapViewerForm"));
    // At 980 and 1180 px every parameter name is read whole and every column stays in view.
    const int nameColumn = list->FindColumnByTag(TEchoInfoParamListView::NameColumnTag);
    const QFontMetrics metrics(list->font());
    for (const int width : { 980, 1180 }) {
        Viewer.resize(width, Viewer.height());
        QTest::qWait(0);
        for (int row = 0; row < list->ItemCount(); ++row)
            EXPECT_GT(
                list->header()->sectionSize(nameColumn), metrics.horizontalAdvance(list->CellText(row, nameColumn)))
                << width << ' ' << list->CellText(row, nameColumn).toStdString();
        EXPECT_LE(list->header()->length(), list->viewport()->width()) << width;
        SaveShotIfAsked(&Viewer, QStringLiteral("ListMapViewerForm_%1").arg(width));
    }
}

// Echoes close on both sides of the selected peak: the selected peak's label is shown, and a neighbour's
// label gives way (below its point or left out) rather than covering it.
TEST_F(ListMapViewerTest, TheSelectedPeaksLabelShowsBetweenCloseNeighbours)
{
    TRecording recording;
    recording.OtherEchoes = { 2.45, 2.55 };
    recording.OtherEchoesAD = 2000;
    const QString path = WriteRecording(Dir, QStringLiteral("close.dat"), recording);
    ASSERT_EQ(Viewer.LoadDataFromFile(path, false), TListMapViewerForm::ResultOk);
    Viewer.show();
    Viewer.resize(980, 700);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Viewer.Chart()->Replot();
    auto* plot = qobject_cast<QCustomPlot*>(Viewer.Chart()->PlotWidget());
    std::vector<QRectF> shown;
    int selectedShown = 0;
    for (int i = 0; i < plot->itemCount(); ++i) {
        const auto* text = qobject_cast<QCPItemText*>(plot->item(i));
        if (!text || !text->visible() || text->brush().style() == Qt::NoBrush)
            continue;
        selectedShown += text->text().contains(QStringLiteral("Selected peak")) ? 1 : 0;
        shown.emplace_back(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
    }
    EXPECT_EQ(selectedShown, 1);
    EXPECT_LT(shown.size(), 3u) << "the three labels cannot all stand apart";
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].intersects(shown[j])) << i << " " << j;
}

TEST_F(ListMapViewerTest, ADamagedOrUnreadableFileKeepsTheViewAndTheCurve)
{
    const QString good = WriteRecording(Dir, QStringLiteral("good.dat"), {});
    ASSERT_EQ(Viewer.LoadDataFromFile(good, false), 1);
    const std::vector<double> curve = SeriesY(Series(Pos::EchoMapSeriesPos));

    const QString damaged = WriteDamagedCopy(Dir, good);
    EXPECT_EQ(Viewer.LoadDataFromFile(damaged, false), TListMapViewerForm::LoadCrcError);
    EXPECT_EQ(SeriesY(Series(Pos::EchoMapSeriesPos)), curve);

    // A device type that is not a number refuses the file and changes nothing.
    TRecording bad;
    bad.DevTypeID = QStringLiteral("abc");
    bad.Samples = 30;
    EXPECT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("abc.dat"), bad), false),
        TListMapViewerForm::LoadFailed);
    EXPECT_EQ(Viewer.LoadedDevTypeID(), 38716);
    EXPECT_EQ(SeriesY(Series(Pos::EchoMapSeriesPos)), curve);

    // A later file without a device type is drawn in the view it had.
    TRecording plain;
    plain.WithHeader = false;
    plain.Samples = 20;
    Dialogs.Answers = { TModalResult::mrOk };
    EXPECT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("plain.dat"), plain), true), 1);
    EXPECT_EQ(Viewer.LoadedDevTypeID(), 38716);
    EXPECT_EQ(Series(Pos::EchoMapSeriesPos)->Count(), 20);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(Dialogs.Shown.first(), QStringLiteral("Load successful!"));
    EXPECT_EQ(
        Viewer.LoadDataFromFile(Dir.filePath(QStringLiteral("missing.dat")), false), TListMapViewerForm::LoadFailed);
}

TEST_F(ListMapViewerTest, EachRefusedLoadNamesItsOwnReasonWhateverWasLoadedBefore)
{
    const QString good = WriteRecording(Dir, QStringLiteral("good.dat"), {});
    const QString damaged = WriteDamagedCopy(Dir, good);
    const QString huge = Dir.filePath(QStringLiteral("huge.dat"));
    ASSERT_TRUE(QFile::copy(good, huge));
    ASSERT_TRUE(QFile::resize(huge, MaxReadFileSize + 1));
    const QString text = Dir.filePath(QStringLiteral("notes.dat"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("measured on site, see the log book\n");
    notes.close();
    struct {
        QString File;
        int Code;
        const char* Says;
        const char* NeverSays;
    } const cases[] = {
        { damaged, TListMapViewerForm::LoadCrcError, "incorrect checksum", "too large" },
        // Right after a checksum refusal: the size cap is its own reason.
        { huge, TListMapViewerForm::LoadFailed, "too large", "checksum" },
        { damaged, TListMapViewerForm::LoadCrcError, "incorrect checksum", "too large" },
        { text, TListMapViewerForm::LoadFailed, "not an echo data file", "checksum" },
        { good, TListMapViewerForm::ResultOk, "Load successful!", "Error" },
        { huge, TListMapViewerForm::LoadFailed, "too large", "checksum" },
        { Dir.filePath(QStringLiteral("gone.dat")), TListMapViewerForm::LoadFailed, "does not exist", "too large" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrOk };
        EXPECT_EQ(Viewer.LoadDataFromFile(c.File, true), c.Code);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().contains(QLatin1String(c.Says))) << Dialogs.Shown.first().toStdString();
        EXPECT_FALSE(Dialogs.Shown.first().contains(QLatin1String(c.NeverSays))) << Dialogs.Shown.first().toStdString();
    }
}

TEST_F(ListMapViewerTest, DistanceMarksStayOnTheirDistancesThroughZoomScrollAndReset)
{
    for (const char* type : { "38716", "38669" }) {
        SCOPED_TRACE(type);
        TRecording recording;
        recording.DevTypeID = QString::fromLatin1(type);
        ASSERT_EQ(
            Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("%1.dat").arg(type), recording), false), 1);
        Viewer.show();
        WalkDistanceMarks(
            Viewer, *Viewer.Chart(),
            [this](const char* Name) { return Viewer.ActionByName(QString::fromLatin1(Name)); },
            QStringLiteral("echo-viewer-marks-%1").arg(type));
    }
}

TEST_F(ListMapViewerTest, UnusableStaircaseValuesDrawNoStaircase)
{
    // The microvolt view with a usable set draws a staircase ...
    TRecording usable;
    usable.DevTypeID = QStringLiteral("38669");
    ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("uv.dat"), usable), false), 1);
    EXPECT_GT(Series(Pos::ThresholdSeriesPos)->Count(), 0);
    EXPECT_EQ(Viewer.Chart()->Model().LeftAxis.Title, QStringLiteral("Amplitude [uV]"));
    // ... and none from a P68 no device would send; the curve is still drawn.
    for (double p68 : { std::numeric_limits<double>::quiet_NaN(), 1e30 }) {
        TRecording odd = usable;
        odd.P68 = p68;
        ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("odd.dat"), odd), false), 1) << p68;
        EXPECT_EQ(Series(Pos::ThresholdSeriesPos)->Count(), 0) << p68;
        EXPECT_GT(Series(Pos::EchoMapSeriesPos)->Count(), 0) << p68;
    }
}

// A P67 that puts the staircase's floor at the top of the int range: the microvolt view draws the staircase
// at the floor's value where the level plus a sample's gain once overflowed.
TEST_F(ListMapViewerTest, AFloorAtTheTopOfTheIntRangeStillDrawsTheStaircase)
{
    TRecording recording;
    recording.DevTypeID = QStringLiteral("38669");
    recording.P67 = 2147483447; // the floor is P67 + 200 for threshold 1234
    ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("floor.dat"), recording), false), 1);
    EXPECT_GT(Series(Pos::ThresholdSeriesPos)->Count(), 0);
    EXPECT_GT(Series(Pos::EchoMapSeriesPos)->Count(), 0);
}

// Recordings whose numbers take the values no device sends, in every combination a fixed seed draws: each
// loads (or is refused with a message) and draws without an overflow the sanitizer reports.
TEST_F(ListMapViewerTest, RecordingsWithExtremeNumbersLoadOrAreRefused)
{
    const double extremes[] = { 0, -1, 0.5, 1234, 9999, 2147483447, -2147483848, 4294967296.0, 1e30, -1e30, 1e300,
        -1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    std::mt19937 random(20261215);
    const auto pick = [&] { return extremes[random() % std::size(extremes)]; };
    for (int i = 0; i < 40; ++i) {
        TRecording recording;
        recording.DevTypeID = i % 2 ? QStringLiteral("38669") : QStringLiteral("38716");
        recording.P67 = pick();
        recording.P68 = pick();
        recording.P82 = pick();
        recording.P98 = pick();
        recording.Threshold = pick();
        recording.OneSampleDistance = i % 3 ? 0.1 : pick();
        const int result
            = Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("extreme.dat"), recording), false);
        EXPECT_TRUE(result == TListMapViewerForm::ResultOk || result == TListMapViewerForm::LoadFailed) << i;
    }
}

TEST_F(ListMapViewerTest, TheStaircaseFollowsTheStoresSamplesAndItsParameters)
{
    TRecording recording;
    recording.DevTypeID = QStringLiteral("38669");
    ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("uv.dat"), recording), false), 1);
    ASSERT_GT(Series(Pos::ThresholdSeriesPos)->Count(), 0);
    EXPECT_NEAR(Series(Pos::ThresholdSeriesPos)->MaxX(), 5.9, 1e-9);

    // A refresh brings 30 more samples: the staircase runs on over them.
    TEchoInfoStorageHolder* store = Viewer.Storage();
    TEchoMapItems* map = store->GetLFEchoMap();
    map->BeginUpdate();
    for (int i = 60; i < 90; ++i)
        map->AddNewItem(500, 0.1 * i, 0);
    map->EndUpdate();
    store->ClearRefreshFlag();
    EXPECT_NEAR(Series(Pos::ThresholdSeriesPos)->MaxX(), 8.9, 1e-9);

    // The threshold value's digits set the steps: a new value draws other levels over the same samples.
    const std::vector<double> levels = SeriesY(Series(Pos::ThresholdSeriesPos));
    store->GetEchoMapParamInfos()->GetTresholdValue()->SetValue(4321.0);
    EXPECT_NE(SeriesY(Series(Pos::ThresholdSeriesPos)), levels);
    EXPECT_NEAR(Series(Pos::ThresholdSeriesPos)->MaxX(), 8.9, 1e-9);
}

TEST_F(ListMapViewerTest, EveryRedrawShowsTheStoresSamplesAndTheDeadZoneOfTheMoment)
{
    TRecording recording;
    recording.DevTypeID = QStringLiteral("38669");
    ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("uv.dat"), recording), false), 1);
    const TChartSeries* curve = Series(Pos::EchoMapSeriesPos);
    const TChartSeries* stairs = Series(Pos::ThresholdSeriesPos);
    TLevraChart& chart = *Viewer.Chart();
    const std::vector<double> before = SeriesY(curve);
    const std::vector<double> beforeStairs = SeriesY(stairs);
    ASSERT_EQ(DrawnPoints(chart, curve), ModelPoints(curve));
    ASSERT_EQ(DrawnPoints(chart, stairs), ModelPoints(stairs));

    // A refresh with the same samples draws the same curve; one sample's new value at the same distances
    // changes the curve (the staircase depends on the distances only) and the chart shows it.
    TEchoInfoStorageHolder* store = Viewer.Storage();
    store->ClearRefreshFlag();
    EXPECT_EQ(SeriesY(curve), before);
    EXPECT_EQ(DrawnPoints(chart, curve), ModelPoints(curve));
    store->GetLFEchoMap()->GetItem(40)->SetADValue(1900);
    store->ClearRefreshFlag();
    EXPECT_NE(SeriesY(curve), before);
    EXPECT_EQ(SeriesY(stairs), beforeStairs);
    EXPECT_EQ(DrawnPoints(chart, curve), ModelPoints(curve));

    // A wider dead zone starts the curve later.
    store->GetEchoMapParamInfos()->GetBlockingValue1()->SetValue(1.0);
    store->ClearRefreshFlag();
    ASSERT_GT(curve->Count(), 0);
    EXPECT_GE(curve->X(0), 1.0);
    EXPECT_EQ(DrawnPoints(chart, curve), ModelPoints(curve));

    // A moved sample moves the curve and the staircase.
    const std::vector<double> stairX = stairs->XValues();
    store->GetLFEchoMap()->GetItem(59)->SetDistValue(7.0);
    store->ClearRefreshFlag();
    EXPECT_DOUBLE_EQ(curve->X(curve->Count() - 1), 7.0);
    EXPECT_NE(stairs->XValues(), stairX);
    EXPECT_EQ(DrawnPoints(chart, curve), ModelPoints(curve));
    EXPECT_EQ(DrawnPoints(chart, stairs), ModelPoints(stairs));
}

// Every series of two viewers' charts holds the same points, the A/D series too when they exist. The
// peaks' values went through a file on one side: close is the same.
void ExpectSameChartData(TListMapViewerForm& Viewer, TListMapViewerForm& Other)
{
    const TChartModel& chart = Viewer.Chart()->Model();
    ASSERT_EQ(chart.SeriesCount(), Other.Chart()->Model().SeriesCount());
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const std::vector<std::pair<double, double>> points = ModelPoints(chart.Series(i));
        const std::vector<std::pair<double, double>> other = ModelPoints(Other.Chart()->Model().Series(i));
        ASSERT_EQ(points.size(), other.size()) << "series " << i;
        for (size_t j = 0; j < points.size(); ++j) {
            EXPECT_EQ(points[j].first, other[j].first) << "series " << i << ", point " << j;
            EXPECT_NEAR(points[j].second, other[j].second, 1e-6 * std::fabs(points[j].second))
                << "series " << i << ", point " << j;
        }
    }
}

// A redraw after the recording changed shows what a new viewer draws from the same recording, whatever the
// change, in both views and with the A/D series shown; the chart holds what the series hold.
TEST_F(ListMapViewerTest, EveryChangeOfTheRecordingIsDrawnAsAFreshViewerDrawsIt)
{
    using TChange = std::function<void(TEchoInfoStorageHolder&)>;
    const std::pair<const char*, TChange> changes[] = {
        { "a sample's value inside an update bracket",
            [](TEchoInfoStorageHolder& Store) {
                TEchoMapItems* map = Store.GetLFEchoMap();
                map->BeginUpdate();
                map->GetItem(44)->SetADValue(3000);
                map->EndUpdate();
            } },
        { "a sample deleted", [](TEchoInfoStorageHolder& Store) { Store.GetLFEchoMap()->Delete(30); } },
        { "a sample moved to the end",
            [](TEchoInfoStorageHolder& Store) {
                TEchoMapItems* map = Store.GetLFEchoMap();
                map->MoveItemTo(map->GetItem(10), map->Count() - 1);
            } },
        { "a distance changed and changed back",
            [](TEchoInfoStorageHolder& Store) {
                TEchoMapItem* sample = Store.GetLFEchoMap()->GetItem(50);
                const double distance = sample->GetDistValue();
                sample->SetDistValue(distance + 0.05);
                Store.ClearRefreshFlag();
                sample->SetDistValue(distance);
            } },
        { "the distances in millimetres",
            [](TEchoInfoStorageHolder& Store) {
                TEchoMapItems* map = Store.GetLFEchoMap();
                map->BeginUpdate();
                for (int i = 0; i < map->Count(); ++i)
                    map->GetItem(i)->SetDistValue(map->GetItem(i)->GetDistValue() * 1000);
                map->SetDistValueUnit(QStringLiteral("mm"), 49);
                map->EndUpdate();
            } },
        { "another recording of as many samples copied in",
            [](TEchoInfoStorageHolder& Store) {
                TEchoInfoStorageHolder other(nullptr);
                other.Assign(&Store);
                TEchoMapItems* map = other.GetLFEchoMap();
                for (int i = 0; i < map->Count(); ++i)
                    map->GetItem(i)->SetADValue(static_cast<uint16_t>(3000 - 20 * i));
                Store.Assign(&other);
            } },
        { "the samples cleared", [](TEchoInfoStorageHolder& Store) { Store.GetLFEchoMap()->Clear(); } },
    };
    for (const char* type : { "38669", "38716" }) {
        TRecording recording;
        recording.DevTypeID = QString::fromLatin1(type);
        recording.Samples = 120;
        recording.P98 = 4100; // a code curve whose gains fall along the samples
        const QString path = WriteRecording(Dir, QStringLiteral("%1.dat").arg(type), recording);
        for (const bool adShown : { false, true }) {
            for (const auto& [name, change] : changes) {
                SCOPED_TRACE(
                    testing::Message() << type << (adShown ? " with" : " without") << " the A/D series, " << name);
                TListMapViewerForm viewer;
                ASSERT_EQ(viewer.LoadDataFromFile(path, false), 1);
                viewer.SetEnableShowADIncremensSerieses(adShown);
                viewer.Chart()->Replot();
                TEchoInfoStorageHolder& store = *viewer.Storage();
                change(store);
                store.ClearRefreshFlag();

                // The changed recording, written and loaded into a new viewer that has drawn nothing before.
                store.OnAddExtendedDataToXMLHeader = [&recording](TObject*, TXmlNode Node) {
                    Node.AddChild(QStringLiteral("DeviceIdentifyInfo"))
                        .SetChildText(QStringLiteral("DevTypeID"), recording.DevTypeID);
                    return true;
                };
                const QString changed = Dir.filePath(QStringLiteral("changed.dat"));
                ASSERT_GT(store.SaveToFile(changed, true, false), 0);
                store.OnAddExtendedDataToXMLHeader = nullptr;
                TListMapViewerForm fresh;
                ASSERT_EQ(fresh.LoadDataFromFile(changed, false), 1);
                fresh.SetEnableShowADIncremensSerieses(adShown);
                ExpectSameChartData(viewer, fresh);
                // The chart keeps its points in the order of their distances (a moved sample comes back
                // into place there).
                for (int position : { int(Pos::EchoMapSeriesPos), int(Pos::ThresholdSeriesPos) }) {
                    const TChartSeries* series = viewer.Chart()->Model().Series(position);
                    std::vector<std::pair<double, double>> drawn = DrawnPoints(*viewer.Chart(), series);
                    std::vector<std::pair<double, double>> held = ModelPoints(series);
                    std::sort(drawn.begin(), drawn.end());
                    std::sort(held.begin(), held.end());
                    EXPECT_EQ(drawn, held) << position;
                }
            }
        }
    }
    // A look at both views over a longer recording with every series shown.
    for (const char* type : { "38669", "38716" }) {
        TRecording recording;
        recording.DevTypeID = QString::fromLatin1(type);
        recording.Samples = 3000;
        TListMapViewerForm viewer;
        ASSERT_EQ(viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("long.dat"), recording), false), 1);
        viewer.SetEnableShowADIncremensSerieses(true);
        viewer.show();
        QTest::qWait(0);
        SaveShotIfAsked(&viewer, QStringLiteral("echo-viewer-all-series-%1").arg(type));
    }
}

TEST_F(ListMapViewerTest, CsvExportNeverOverwritesSilently)
{
    EXPECT_EQ(
        Viewer.SaveDataToCSVFile(Dir.filePath(QStringLiteral("none.csv")), false), TListMapViewerForm::SaveNoEchoMap);
    ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("rec.dat"), {}), false), 1);
    const QString target = Dir.filePath(QStringLiteral("out.csv"));
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me\r\n");
    existing.close();
    EXPECT_EQ(Viewer.SaveDataToCSVFile(target, false), TListMapViewerForm::SaveNotOverwritten);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me\r\n"));
    existing.close();

    // Through the dialog: the chosen name gets ".csv"; Yes overwrites.
    Dialogs.FileAnswers = { Dir.filePath(QStringLiteral("out.txt")) };
    Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrOk };
    EXPECT_EQ(Viewer.SaveDataToCSVFile(QString(), true), TListMapViewerForm::ResultOk);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(existing.readAll().startsWith("Distance ["));
    Dialogs.FileAnswers = { std::nullopt };
    EXPECT_EQ(Viewer.SaveDataToCSVFile(QString(), true), TListMapViewerForm::ResultNoFileName);
}

TEST_F(ListMapViewerTest, ServiceUnlockShowsTheADSeries)
{
    ASSERT_EQ(Viewer.LoadDataFromFile(WriteRecording(Dir, QStringLiteral("rec.dat"), {}), false), 1);
    std::optional<uint8_t> answer = 17;
    Viewer.UnlockDialog = [&answer] { return answer; };
    Viewer.show();
    QTest::keyClick(&Viewer, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Viewer.Chart()->Model().SeriesCount(), 6) << "level 17 keeps the A/D series hidden";
    EXPECT_TRUE(Series(Pos::EchoMapSeriesPos)->Active);

    answer = 127;
    QTest::keyClick(&Viewer, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Viewer.Chart()->Model().SeriesCount(), 9);
    EXPECT_EQ(Series(TListMapViewerForm::ADEchoMapSeriesPos)->Name, QStringLiteral("SeriesEchoMapADInkremens"));
    EXPECT_EQ(Series(TListMapViewerForm::ADEchoMapSeriesPos)->Count(), 60);
    EXPECT_EQ(Series(TListMapViewerForm::ADEchoListSeriesPos)->Count(), 2);
    for (int position : { Pos::EchoMapSeriesPos, Pos::ThresholdSeriesPos, Pos::EchoListTriangleSeriesPos })
        EXPECT_FALSE(Series(position)->Active) << position;

    // A cancelled unlock changes nothing.
    answer.reset();
    QTest::keyClick(&Viewer, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Viewer.GetUserSecurityLevel(), 127);
}

// Each drawing option of the microvolt view redraws at once: a dead-zone offset starts the curve later, the
// linear threshold line takes the A/D values as they are.
TEST(ListMapViewerOptions, EachDrawingOptionRedrawsTheChart)
{
    QTemporaryDir dir;
    TRecording recording;
    recording.DevTypeID = QStringLiteral("38669");
    OptionsViewer viewer;
    ASSERT_EQ(viewer.LoadDataFromFile(WriteRecording(dir, QStringLiteral("uv.dat"), recording), false), 1);
    const TChartModel& chart = viewer.Chart()->Model();
    const TChartSeries* curve = chart.Series(Pos::EchoMapSeriesPos);
    const TChartSeries* stairs = chart.Series(Pos::ThresholdSeriesPos);
    ASSERT_GT(curve->Count(), 0);
    const double start = curve->X(0);
    const std::vector<double> stairsBefore = stairs->YValues();
    viewer.SetNotShowAdoJelOffszetDist(1.0);
    ASSERT_GT(curve->Count(), 0);
    EXPECT_GT(curve->X(0), start);
    viewer.SetThresholdLineLogOrLinMode(false);
    EXPECT_NE(stairs->YValues(), stairsBefore);
    viewer.SetNotShowAdoJelOffszetDist(0.0);
    viewer.SetThresholdLineLogOrLinMode(true);
    viewer.SetShowAdoJel(true);
    EXPECT_DOUBLE_EQ(curve->X(0), start);
    EXPECT_EQ(stairs->YValues(), stairsBefore);
}
