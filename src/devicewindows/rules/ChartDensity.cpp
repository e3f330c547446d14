#include "devicewindows/rules/ChartDensity.h"

namespace {

// The widest default marker (a diamond of pointer size 4 + 2) with a pixel to spare.
constexpr int ChartDensityMarkerPixels = 7;

} // namespace

TLevraChartDensity LevraChartDensityOf(int Shown, int PlotWidth)
{
    TLevraChartDensity density;
    density.Markers = Shown <= PlotWidth / ChartDensityMarkerPixels;
    density.Antialiased = Shown <= PlotWidth;
    return density;
}
