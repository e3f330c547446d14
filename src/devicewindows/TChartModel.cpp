#include "devicewindows/TChartModel.h"

#include <algorithm>
#include <cmath>

double TChartSeries::MaxX() const
{
    return FX.empty() ? 0 : *std::max_element(FX.begin(), FX.end());
}

double TChartSeries::MinX() const
{
    return FX.empty() ? 0 : *std::min_element(FX.begin(), FX.end());
}

void TChartSeries::AddXY(double X, double Y)
{
    FX.push_back(X);
    FY.push_back(Y);
    ++FDataRevision;
    if (OnAfterAdd)
        OnAfterAdd(this);
}

void TChartSeries::AddXY(double X, double Y, const QString& Label, TColor PointColor)
{
    if (!Label.isEmpty() || PointColor != clNone) {
        FLabels.resize(FX.size());
        FColors.resize(FX.size(), clNone);
        FLabels.push_back(Label);
        FColors.push_back(PointColor);
    }
    AddXY(X, Y);
}

QString TChartSeries::Label(int Index) const
{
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
    FColors.resize(FX.size(), clNone);
    FColors[static_cast<size_t>(Index)] = Value;
    ++FDataRevision;
    return true;
}

void TChartSeries::Clear()
{
    FX.clear();
    FY.clear();
    FLabels.clear();
    FColors.clear();
    ++FDataRevision;
}

void TChartSeries::SetPoints(std::vector<double> X, std::vector<double> Y)
{
    FX = std::move(X);
    FY = std::move(Y);
    FLabels.clear();
    FColors.clear();
    FY.resize(FX.size(), std::numeric_limits<double>::quiet_NaN());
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
    ++FStructureRevision;
    Changed();
}
