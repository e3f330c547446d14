/*
 * Builds and maintains the content of the echo chart on a TChartModel that it refers to but does
 * not own. The constructor makes the look, two distance axes and the fixed series in that order,
 * and later calls add extra axes and series behind them. Positions tie the parts together: a
 * custom axis' index is also its slot in FExtraAxisPozVekt, and series are addressed by their
 * place in the chart. ArrangeExtraAxes derives margins and axis positions from the active series,
 * while FZoomSaved holds the scaling that a zoom replaced until it is undone.
 */
#include "echowindows/TBaseListMapChartModel.h"

#include "echowindows/rules/EchoChartRules.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The context is the window's class name, so these texts share their translations with the
// window's own tr calls.
QString baseListMapChartTr(const char* Text)
{
    return QCoreApplication::translate("TBaseListMapWForm", Text);
}

} // namespace

TBaseListMapChartModel::TBaseListMapChartModel(TChartModel& Chart)
    : FChart(Chart)
{
    SetupLook();
    // The distance axes under the plot are custom axes 0 and 1; extra axes follow from 2 on.
    FBottom2Axes = AddDistanceAxis(clBlue, Qt::DashDotDotLine, -20);
    FBottom3Axes = AddDistanceAxis(clRed, Qt::SolidLine, -50);
    // The next extra axis takes slot 2, which is also its custom axis index, so MaxExtraAxisNum of
    // 5 leaves room for three.
    FExtraAxisNum = 2;
    CreateFixedSeries();
}

void TBaseListMapChartModel::SetupLook()
{
    FChart.TitleText = baseListMapChartTr("Device Echo map");
    FChart.Color = clWhite;
    FChart.Gradient = { true, clWhite, clNone, 0xF0E8E0 };
    FChart.LegendVisible = true;
    FChart.LegendCheckBoxes = true;
    FChart.MarginLeft = 5;
    FChart.MarginRight = 5;
    TChartAxis& bottom = FChart.BottomAxis;
    bottom.DateTime = false;
    bottom.Title = baseListMapChartTr("Distance [m]");
    bottom.TitleBold = true;
    bottom.LabelFormat = QStringLiteral("#.###");
    bottom.Increment = 0.001;
    TChartAxis& left = FChart.LeftAxis;
    left.Title = baseListMapChartTr("Amplitude [dB]");
    left.TitleBold = true;
    left.Increment = 0.01;
    TChartAxis& right = FChart.RightAxis;
    right.Visible = false;
    right.Automatic = right.AutoMinimum = right.AutoMaximum = false;
    right.SetMinMax(0, 22);
    right.Increment = 0.01;
    right.TitleColor = clGreen;
    right.TitleBold = true;
    FChart.TopAxis.Visible = false;
}

TChartAxis* TBaseListMapChartModel::AddDistanceAxis(TColor Color, Qt::PenStyle GridStyle, int Position)
{
    TChartAxis* axis = FChart.AddCustomAxis();
    // The count already includes the new axis, so the first one (count 1) fills slot 0.
    FExtraAxisPozVekt[static_cast<size_t>(FChart.CustomAxisCount() - 1)] = { Position, QString() };
    axis->Horizontal = true;
    axis->Title = QStringLiteral("NO_VISIBLE_AXES");
    axis->GridColor = Color;
    axis->GridWidth = 2;
    axis->GridStyle = GridStyle;
    axis->LabelColor = Color;
    axis->Increment = 1;
    axis->PositionPixels = Position;
    return axis;
}

void TBaseListMapChartModel::CreateFixedSeries()
{
    // Series are appended, so the order of these six blocks must match the position constants in
    // the header; swapping two would send access by position to the wrong series.
    TChartSeries* bars = FChart.AddSeries(TChartSeriesKind::Bar);
    bars->Name = QStringLiteral("EchoListBarSeries");
    bars->Title = baseListMapChartTr("Echo list");
    bars->Color = clBlue;
    bars->Width = 3;
    bars->Transparency = 20;
    TChartSeries* selected = FChart.AddSeries(TChartSeriesKind::Bar);
    selected->Name = QStringLiteral("SelectedEchoListBarSeries");
    selected->Title = baseListMapChartTr("Selected Echo");
    selected->Color = clRed;
    selected->Width = 3;
    selected->Tag = -100;
    selected->ShowInLegend = false;
    TChartSeries* map
        = FChart.AddLineSeries(QStringLiteral("EchoMapSeries"), baseListMapChartTr("Echo map"), clBlue, 2, true);
    map->PointerVisible = true;
    TChartSeries* threshold
        = FChart.AddLineSeries(QStringLiteral("ThresholdSeries"), baseListMapChartTr("Threshold"), clAqua, 2, false);
    threshold->PointerVisible = true;
    TChartSeries* noise = FChart.AddSeries(TChartSeriesKind::Shape);
    noise->Name = QStringLiteral("NoiseSeries");
    noise->Title = baseListMapChartTr("Noise");
    noise->Color = clNone;
    noise->BrushColor = clGray;
    noise->Transparency = 50;
    noise->ShowInLegend = false;
    noise->Active = false;
    TChartSeries* triangles = FChart.AddSeries(TChartSeriesKind::Point);
    triangles->Name = QStringLiteral("EchoListTriangleSeries");
    triangles->Title = baseListMapChartTr("Echo list");
    triangles->Color = clBlue;
    triangles->MarksVisible = true;
    triangles->OnRightAxis = true;
    triangles->Active = false;
}

void TBaseListMapChartModel::CreateBaseExtraAxesAndSeries()
{
    // The numbers 2 and 3 used below rely on the constructor having made custom axes 0 and 1 and
    // on nothing else having been added before this call.
    AddExtraAxis(QStringLiteral("EchoMapADInkremensAxis"), baseListMapChartTr("AD inc."), false, -55, clRed, false, 1,
        4096, 0, false);
    AddExtraSeries(TChartSeriesKind::Line, QStringLiteral("SeriesEchoMapADInkremens"), baseListMapChartTr("AD inc."),
        QStringLiteral("#.###"), 2, nullptr, true, 2, clRed);
    // The threshold is drawn in A/D increments.
    SetSeriesCustomAxis(ThresholdSeriesPos, 2);
    // Runs on the opposite side of the plot and scales itself, so the 0 and 0 given as its range
    // are not applied.
    AddExtraAxis(QStringLiteral("EchoMapuV"), baseListMapChartTr("Ampl"), true, -50, clBlue, true, 0.001, 0, 0, false);
    AddExtraSeries(TChartSeriesKind::Line, QStringLiteral("SeriesEchoMapuV"), baseListMapChartTr("Ampl"),
        QStringLiteral("#.###"), 3, nullptr, true, 2, clBlue);
    SetSeriesCustomAxis(EchoListTriangleSeriesPos, 3);
}

TChartAxis* TBaseListMapChartModel::AddExtraAxis(const QString& Name, const QString& Title, bool OtherSide,
    int Position, TColor Color, bool Automatic, double Increment, double Maximum, double Minimum, bool Visible)
{
    TChartAxis* axis = nullptr;
    // At the limit the result is null and no slot is written; a caller must be ready for that.
    if (FExtraAxisNum < MaxExtraAxisNum) {
        axis = FChart.AddCustomAxis();
        axis->Name = Name;
        axis->Title = Title;
        axis->TitleColor = Color;
        axis->TitleBold = true;
        axis->TitleAngle = 90;
        axis->Automatic = axis->AutoMinimum = axis->AutoMaximum = Automatic;
        if (!Automatic)
            axis->SetMinMax(Minimum, Maximum);
        axis->Increment = Increment;
        axis->LineColor = Color;
        axis->OtherSide = OtherSide;
        axis->PositionPixels = Position;
        axis->Visible = Visible;
        FExtraAxisPozVekt[static_cast<size_t>(FExtraAxisNum)] = { Position, Name };
        ++FExtraAxisNum;
        ChangedAxisNum = true;
    }
    ArrangeExtraAxes();
    return axis;
}

int TBaseListMapChartModel::IndexOfExtraAxis(const QString& Name) const
{
    // Horizontal axes are passed over, so the distance axes can't be found or deleted by name.
    // With two equal names the first one counts.
    for (int i = 0; i < FChart.CustomAxisCount(); ++i) {
        const TChartAxis* axis = FChart.CustomAxis(i);
        if (!axis->Horizontal && axis->Name == Name)
            return i;
    }
    return -1;
}

bool TBaseListMapChartModel::DeleteExtraAxis(const QString& Name)
{
    const int index = FExtraAxisNum > 0 ? IndexOfExtraAxis(Name) : -1;
    if (index < 0)
        return false;
    // FZoomSaved is keyed by the axis pointer and UndoCustomAxesZoom writes through each key, so
    // the entry has to go before the axis does.
    FZoomSaved.erase(FChart.CustomAxis(index));
    FChart.DeleteCustomAxis(index);
    // Slot i belongs to custom axis i: the deleted axis' slot goes and the later ones close the gap, so
    // every remaining axis keeps its own position and name.
    std::move(FExtraAxisPozVekt.begin() + index + 1, FExtraAxisPozVekt.end(), FExtraAxisPozVekt.begin() + index);
    // With axes in slots 0 to 3 and slot 2 deleted, the old slot 3 is now in slot 2, the count
    // drops from 4 to 3 and slot 3 is emptied.
    --FExtraAxisNum;
    FExtraAxisPozVekt[static_cast<size_t>(FExtraAxisNum)] = {};
    ChangedAxisNum = true;
    // Forced, because deleting an axis leaves the number of active series as it was.
    ArrangeExtraAxes(true);
    return true;
}

TChartSeries* TBaseListMapChartModel::AddExtraSeries(TChartSeriesKind Kind, const QString& Name, const QString& Title,
    const QString& ValueFormat, int CustomAxisPosition, TChartAxis* Axis, bool Active, int PenWidth, TColor Color)
{
    TChartSeries* series = FChart.AddSeries(Kind);
    if (!Name.isEmpty())
        series->Name = Name;
    series->Title = Title;
    series->Color = Color;
    series->Width = PenWidth;
    series->Active = Active;
    series->PointerVisible = true;
    series->MarksVisible = Kind == TChartSeriesKind::Point;
    // A given Axis wins over CustomAxisPosition; if both give nothing, the null stands for the
    // left axis.
    TChartAxis* vertical = Axis;
    if (!vertical && CustomAxisPosition >= 0)
        vertical = FChart.CustomAxis(CustomAxisPosition);
    series->VertAxis = vertical;
    series->Tag = vertical ? FChart.IndexOfCustomAxis(vertical) : 0;
    series->ValueFormat = ValueFormat;
    ++FExtraSeriesNum;
    ChangedSeriesNum = true;
    ArrangeExtraAxes();
    return series;
}

bool TBaseListMapChartModel::DeleteSeries(int Position)
{
    if (!FChart.Series(Position))
        return false;
    FChart.DeleteSeries(Position);
    // Only positions from 6 on belong to run-time series, so deleting a fixed one leaves this
    // count alone.
    if (Position >= FixedSeriesCount && FExtraSeriesNum > 0)
        --FExtraSeriesNum;
    ChangedSeriesNum = true;
    return true;
}

int TBaseListMapChartModel::IndexOfSeriesName(const QString& Name) const
{
    for (int i = 0; i < FChart.SeriesCount(); ++i)
        if (FChart.Series(i)->Name == Name)
            return i;
    return -1;
}

void TBaseListMapChartModel::ClearEchoSeries()
{
    // Deleting from the end keeps the positions of the remaining series unchanged.
    while (FChart.SeriesCount() > FixedSeriesCount)
        DeleteSeries(FChart.SeriesCount() - 1);
    // The fixed series stay and only lose their points, since the position constants need them at
    // 0 to 5.
    for (int i = 0; i < FixedSeriesCount; ++i)
        ClearSeries(i);
}

bool TBaseListMapChartModel::IsOnLeftAxis(const TChartSeries* Series) const
{
    return !Series->VertAxis && !Series->OnRightAxis;
}

int TBaseListMapChartModel::ActiveSeriesCount() const
{
    int count = 0;
    for (int i = 0; i < FChart.SeriesCount(); ++i)
        count += FChart.Series(i)->Active ? 1 : 0;
    return count;
}

void TBaseListMapChartModel::ArrangeExtraAxes(bool Force)
{
    if (FChart.SeriesCount() < 3)
        return;
    const int active = ActiveSeriesCount();
    // Callers that change the layout but not the number of active series have to pass Force to get
    // beyond this test.
    if (active == FExtraSeriesAktNum && !Force)
        return;
    FExtraSeriesAktNum = active;
    bool anyOnLeft = false;
    for (int i = 0; i < FChart.SeriesCount(); ++i)
        anyOnLeft = anyOnLeft || (FChart.Series(i)->Active && IsOnLeftAxis(FChart.Series(i)));
    // Shifts added to the stored positions. On the left, a slot of -55 stays at -55 while the left
    // axis is in use and moves to -5 when it isn't; on the right, -50 always becomes -5.
    const int gap[2] = { anyOnLeft ? 0 : 50, 45 };
    // The axes in use, per side, in the order the active series reach them.
    std::vector<TChartAxis*> used[2];
    for (int i = 2; i < FChart.SeriesCount(); ++i) {
        const TChartSeries* series = FChart.Series(i);
        TChartAxis* axis = series->VertAxis;
        if (!series->Active || !axis || axis->Horizontal || axis->Kind != TChartAxisKind::Custom)
            continue;
        std::vector<TChartAxis*>& side = used[axis->OtherSide ? 1 : 0];
        // An axis shared by several series takes up room only once.
        if (std::find(side.begin(), side.end(), axis) == side.end())
            side.push_back(axis);
    }
    // Each axis in use widens its side by 55 pixels: with the default margin of 10, one axis gives
    // 65 and two give 120.
    FChart.MarginLeft = FLeftManginInPixel + 55 * static_cast<int>(used[0].size());
    FChart.MarginRight = FRightManginInPixel + 55 * static_cast<int>(used[1].size());
    // Each axis in use stands at the position of its own slot plus the gap of its side.
    for (int side = 0; side < 2; ++side)
        for (TChartAxis* axis : used[side]) {
            const int slot = FChart.IndexOfCustomAxis(axis);
            if (slot >= 0 && slot < MaxExtraAxisNum)
                axis->PositionPixels = FExtraAxisPozVekt[static_cast<size_t>(slot)].Position + gap[side];
        }
    // This overrides the Visible value given to AddExtraAxis: the extra axes show, used or not,
    // while at least one series is active.
    for (int i = 0; i < FChart.CustomAxisCount(); ++i)
        if (!FChart.CustomAxis(i)->Horizontal)
            FChart.CustomAxis(i)->Visible = active > 0;
    FChart.Changed();
}

void TBaseListMapChartModel::SetLeftMarginInPixel(int Value)
{
    if (Value == FLeftManginInPixel)
        return;
    FLeftManginInPixel = Value;
    // A new margin doesn't change the number of active series, so the arrangement has to be
    // forced.
    ArrangeExtraAxes(true);
}

void TBaseListMapChartModel::SetRightMarginInPixel(int Value)
{
    if (Value == FRightManginInPixel)
        return;
    FRightManginInPixel = Value;
    ArrangeExtraAxes(true);
}

bool TBaseListMapChartModel::SetAxisTitleUnit(const QString& Unit, TChartAxis* Axis)
{
    if (!Axis)
        return false;
    Axis->Title = EchoChartAxisTitleWithUnit(Axis->Title, Unit);
    FChart.Changed();
    return true;
}

bool TBaseListMapChartModel::SetSeriesUnit(const QString& Unit, int Position, bool Apply)
{
    TChartSeries* series = FChart.Series(Position);
    if (!series)
        return false;
    // With Apply false the call only tells whether the series exists.
    if (!Apply)
        return true;
    return SetAxisTitleUnit(Unit, FChart.VertAxisOf(series));
}

bool TBaseListMapChartModel::AddSeriesXY(int Position, const QString& Label, TColor Color, double X, double Y)
{
    TChartSeries* series = FChart.Series(Position);
    if (!series)
        return false;
    series->AddXY(X, Y, Label, Color);
    FChart.Changed();
    return true;
}

void TBaseListMapChartModel::ClearSeries(int Position)
{
    if (TChartSeries* series = FChart.Series(Position)) {
        series->Clear();
        FChart.Changed();
    }
}

bool TBaseListMapChartModel::SetSeriesVertAxis(int Position, TChartAxis* Axis)
{
    TChartSeries* series = FChart.Series(Position);
    if (!series || !Axis)
        return false;
    // Here VertAxis receives custom axes only. The built-in right axis is recorded as a null
    // VertAxis with OnRightAxis set, the left one as null with it cleared, and in both cases Tag
    // becomes negative.
    const int custom = FChart.IndexOfCustomAxis(Axis);
    series->VertAxis = custom >= 0 ? Axis : nullptr;
    series->OnRightAxis = Axis == &FChart.RightAxis;
    series->Tag = custom;
    FChart.StructureChanged();
    return true;
}

bool TBaseListMapChartModel::SetSeriesCustomAxis(int Position, int CustomAxisPosition)
{
    TChartAxis* axis = FChart.CustomAxis(CustomAxisPosition);
    return axis && FChart.Series(Position) && SetSeriesVertAxis(Position, axis);
}

void TBaseListMapChartModel::SetSeriesPointerVisible(int Position, bool Visible)
{
    TChartSeries* series = FChart.Series(Position);
    if (series && series->Kind == TChartSeriesKind::Line) {
        series->PointerVisible = Visible;
        FChart.Changed();
    }
}

bool TBaseListMapChartModel::GetSeriesActive(int Position) const
{
    const TChartSeries* series = FChart.Series(Position);
    return series && series->Active;
}

void TBaseListMapChartModel::SetAllSeriesActive(bool Active)
{
    for (int i = 0; i < FChart.SeriesCount(); ++i)
        FChart.Series(i)->Active = Active;
    ArrangeExtraAxes();
    // ArrangeExtraAxes may return early without reporting a change, so it is reported here.
    FChart.Changed();
}

void TBaseListMapChartModel::ColourSelectedEcho(int EchoIndex)
{
    // The same index is used in both series, so bars and triangles have to be added in the order
    // of the echo list.
    const TColor colour = Series(SelectedEchoListBarSeriesPos)->Color;
    Series(EchoListBarSeriesPos)->SetPointColor(EchoIndex, colour);
    Series(EchoListTriangleSeriesPos)->SetPointColor(EchoIndex, colour);
    FChart.Changed();
}

void TBaseListMapChartModel::FixForZoom(TChartAxis* Axis)
{
    // Only the first zoom saves; a later one would store the already zoomed range as the one to
    // return to.
    if (FZoomSaved.count(Axis))
        return;
    FZoomSaved[Axis] = { Axis->Automatic, Axis->AutoMinimum, Axis->AutoMaximum, Axis->Minimum, Axis->Maximum };
    Axis->Automatic = Axis->AutoMinimum = Axis->AutoMaximum = false;
}

void TBaseListMapChartModel::ZoomCustomAxesByStep(bool ZoomIn, bool Vertical)
{
    const auto step = [this, ZoomIn](TChartAxis* Axis) {
        FixForZoom(Axis);
        const auto [min, max] = EchoChartZoomStep(Axis->Minimum, Axis->Maximum, ZoomIn);
        Axis->SetMinMax(min, max);
    };
    // Axes are reached through the series, so one that no series uses isn't zoomed.
    if (Vertical)
        for (int i = 0; i < FChart.SeriesCount(); ++i)
            if (TChartAxis* axis = FChart.Series(i)->VertAxis)
                step(axis);
    FChart.Changed();
}

void TBaseListMapChartModel::ZoomCustomAxesToRect(
    bool Vertical, const std::function<std::pair<double, double>(const TChartAxis*)>& VerticalRange)
{
    if (Vertical)
        for (int i = 0; i < FChart.SeriesCount(); ++i)
            if (TChartAxis* axis = FChart.Series(i)->VertAxis) {
                FixForZoom(axis);
                const auto [min, max] = VerticalRange(axis);
                // The range may arrive with its ends in either order, so it is sorted first.
                axis->SetMinMax(std::min(min, max), std::max(min, max));
            }
    FChart.Changed();
}

void TBaseListMapChartModel::UndoCustomAxesZoom()
{
    for (const auto& [axis, saved] : FZoomSaved) {
        axis->Automatic = saved.Automatic;
        axis->AutoMinimum = saved.AutoMinimum;
        axis->AutoMaximum = saved.AutoMaximum;
        axis->SetMinMax(saved.Minimum, saved.Maximum);
    }
    // Emptying the map lets the next zoom save the scaling afresh.
    FZoomSaved.clear();
    FChart.Changed();
}
