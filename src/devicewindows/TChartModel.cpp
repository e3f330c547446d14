/*
 * Holds the points of chart series and the series and custom axes of a chart. A series copies its
 * points before changing them if anyone else may hold them, and counts each data change in its
 * revision. The model owns series and custom axes through unique_ptr, so the raw pointers it hands
 * out survive additions but not removal. Adding or removing raises the structure revision and
 * calls OnChanged; a change to a series' points does not, so the editor calls Changed() itself.
 */
#include "devicewindows/TChartModel.h"

#include <algorithm>
#include <cmath>

double TChartSeries::MaxX() const
{
    const std::vector<double>& x = FPoints->X;
    // Scans all points, so X need not be sorted; an empty series gives 0.
    return x.empty() ? 0 : *std::max_element(x.begin(), x.end());
}

double TChartSeries::MinX() const
{
    const std::vector<double>& x = FPoints->X;
    return x.empty() ? 0 : *std::min_element(x.begin(), x.end());
}

// Call this before any write to the points. The reference is good only until FPoints is replaced.
TChartPoints& TChartSeries::OwnPoints()
{
    // A copy of the series shares its points too.
    if (FShared || FPoints.use_count() > 1) {
        FPoints = std::make_shared<TChartPoints>(*FPoints);
        FShared = false;
    }
    // Made by this series as a non-const object, and held by it alone.
    return const_cast<TChartPoints&>(*FPoints);
}

void TChartSeries::AddXY(double X, double Y)
{
    TChartPoints& points = OwnPoints();
    points.X.push_back(X);
    points.Y.push_back(Y);
    ++FDataRevision;
    if (OnAfterAdd)
        OnAfterAdd(this);
}

void TChartSeries::AddXY(double X, double Y, const QString& Label, TColor PointColor)
{
    if (!Label.isEmpty() || PointColor != clNone) {
        // Pads for earlier points without a label or colour: after three plain points both lists
        // grow to 3, and this point's entries land at index 3. They are stored before AddXY, so
        // OnAfterAdd can already read them.
        FLabels.resize(FPoints->X.size());
        FColors.resize(FPoints->X.size(), clNone);
        FLabels.push_back(Label);
        FColors.push_back(PointColor);
    }
    AddXY(X, Y);
}

QString TChartSeries::Label(int Index) const
{
    // The list may be shorter than the points, as plain points add nothing to it.
    return Index >= 0 && Index < static_cast<int>(FLabels.size()) ? FLabels[static_cast<size_t>(Index)] : QString();
}

TColor TChartSeries::PointColor(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(FColors.size()) ? FColors[static_cast<size_t>(Index)] : clNone;
}

bool TChartSeries::SetPointColor(int Index, TColor Value)
{
    if (Index < 0 || Index >= Count())
        return false;
    // A point's own colour is a change of the series: shared points are no longer shown unchanged.
    OwnPoints();
    FColors.resize(FPoints->X.size(), clNone);
    FColors[static_cast<size_t>(Index)] = Value;
    ++FDataRevision;
    return true;
}

void TChartSeries::Clear()
{
    if (FShared) {
        // Shared points are swapped for an empty set, which saves copying values only to clear
        // them.
        FPoints = std::make_shared<TChartPoints>();
        FShared = false;
    } else {
        TChartPoints& points = OwnPoints();
        points.X.clear();
        points.Y.clear();
    }
    FLabels.clear();
    FColors.clear();
    ++FDataRevision;
}

void TChartSeries::SetPoints(std::vector<double> X, std::vector<double> Y)
{
    // Keeps one Y per X: with 5 X and 3 Y the last two become null points, while surplus Y values
    // are dropped.
    Y.resize(X.size(), std::numeric_limits<double>::quiet_NaN());
    FPoints = std::make_shared<TChartPoints>(TChartPoints { std::move(X), std::move(Y) });
    FShared = false;
    FLabels.clear();
    FColors.clear();
    ++FDataRevision;
}

void TChartSeries::SetPoints(std::shared_ptr<const TChartPoints> Points)
{
    if (!Points || Points->Y.size() != Points->X.size()) {
        // Null or uneven points are copied and evened out by the other overload, so SharedPoints()
        // then returns null.
        SetPoints(Points ? Points->X : std::vector<double>(), Points ? Points->Y : std::vector<double>());
        return;
    }
    FPoints = std::move(Points);
    FShared = true;
    FLabels.clear();
    FColors.clear();
    ++FDataRevision;
}

TChartModel::TChartModel()
{
    RightAxis.Visible = false;
    TopAxis.Visible = false;
    LegendGradient.Visible = true;
}

TChartAxis* TChartModel::CustomAxis(int Index) const
{
    if (Index < 0 || Index >= CustomAxisCount())
        return nullptr;
    return FCustomAxes[static_cast<size_t>(Index)].get();
}

int TChartModel::IndexOfCustomAxis(const TChartAxis* Axis) const
{
    for (int i = 0; i < CustomAxisCount(); ++i)
        if (FCustomAxes[static_cast<size_t>(i)].get() == Axis)
            return i;
    return -1;
}

TChartAxis* TChartModel::AddCustomAxis()
{
    FCustomAxes.push_back(std::make_unique<TChartAxis>(TChartAxisKind::Custom));
    StructureChanged();
    return FCustomAxes.back().get();
}

void TChartModel::RemoveCustomAxes()
{
    // Series let go of their axis before it is freed, otherwise VertAxis would dangle. VertAxisOf
    // then picks the right or left axis by OnRightAxis.
    for (const auto& series : FSeries)
        if (series->VertAxis && series->VertAxis->Kind == TChartAxisKind::Custom)
            series->VertAxis = nullptr;
    FCustomAxes.clear();
    StructureChanged();
}

TChartSeries* TChartModel::Series(int Index) const
{
    if (Index < 0 || Index >= SeriesCount())
        return nullptr;
    return FSeries[static_cast<size_t>(Index)].get();
}

int TChartModel::IndexOfSeries(const TChartSeries* Series) const
{
    for (int i = 0; i < SeriesCount(); ++i)
        if (FSeries[static_cast<size_t>(i)].get() == Series)
            return i;
    return -1;
}

TChartSeries* TChartModel::AddSeries(TChartSeriesKind Kind)
{
    FSeries.push_back(std::make_unique<TChartSeries>(Kind));
    StructureChanged();
    return FSeries.back().get();
}

TChartSeries* TChartModel::AddLineSeries(
    const QString& Name, const QString& Title, TColor Color, int Width, bool Active)
{
    // AddSeries calls OnChanged before the fields below are set, so a handler that reads the
    // series at once sees its defaults.
    TChartSeries* series = AddSeries(TChartSeriesKind::Line);
    if (!Name.isEmpty())
        series->Name = Name;
    series->Title = Title;
    series->Color = Color;
    series->Width = Width;
    series->Active = Active;
    return series;
}

void TChartModel::FreeAllSeries()
{
    FSeries.clear();
    StructureChanged();
}

void TChartModel::DeleteSeries(int Index)
{
    if (Index < 0 || Index >= SeriesCount())
        return;
    // Frees the series and moves later ones down: after deleting index 1 of three, the former
    // index 2 is 1.
    FSeries.erase(FSeries.begin() + Index);
    StructureChanged();
}

void TChartModel::DeleteCustomAxis(int Index)
{
    TChartAxis* axis = CustomAxis(Index);
    if (!axis)
        return;
    for (const auto& series : FSeries)
        if (series->VertAxis == axis)
            series->VertAxis = nullptr;
    FCustomAxes.erase(FCustomAxes.begin() + Index);
    StructureChanged();
}

TChartAxis* TChartModel::VertAxisOf(const TChartSeries* Series)
{
    // An explicit axis wins over OnRightAxis. Series must not be null.
    if (Series->VertAxis)
        return Series->VertAxis;
    return Series->OnRightAxis ? &RightAxis : &LeftAxis;
}

void TChartModel::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TChartModel::StructureChanged()
{
    // Raised first, so an OnChanged handler already sees the new revision.
    ++FStructureRevision;
    Changed();
}
