#pragma once
// How a line series is drawn for the number of its points in view: markers only while they lie apart
// (one per marker width of the plot at the most; closer they merge into a band that hides the line) and
// antialiasing only while there is at most one point a pixel column (denser, the smoothing is not seen
// and costs most of the drawing time).

struct TLevraChartDensity {
    bool Markers = true;
    bool Antialiased = true;
};

// Shown: points within the visible range; PlotWidth: the plot's width in pixels.
TLevraChartDensity LevraChartDensityOf(int Shown, int PlotWidth);
