#pragma once
// The labels of the marks under a distance axis stand centred under their marks, moved sideways only as far
// as keeps them inside the chart (a mark at the plot's edge keeps its label). Two marks close together
// (the zero level just beyond the dead zone) would print their labels over each other: a label that would
// overlap one already placed moves down by whole text lines until it is clear of every other label.

#include <vector>

struct TChartAxisMarkLabel {
    // Pixel centre and width of the label, and its number of text lines.
    double Centre = 0;
    double Width = 0;
    int Lines = 1;
};

// The first text line of each label (0: right under the axis), in the order given. Labels are placed from
// left to right; Gap is the least horizontal room between two labels on the same lines.
std::vector<int> ChartAxisMarkLabelLines(const std::vector<TChartAxisMarkLabel>& Labels, double Gap);

// The centre of a label of Width whose mark is at Centre, moved so that the label lies between Left and Right;
// a label wider than that room starts at Left.
double ChartAxisMarkLabelCentre(double Centre, double Width, double Left, double Right);
