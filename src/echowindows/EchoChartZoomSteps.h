#pragma once
// The 5 % zoom steps (Zoom +, Zoom -) of an echo chart's distance axis. While the chart reports a step's
// zoom (its OnZoom), Step() says which way the step went, so the window can step its other axes along; at
// any other time it is empty. Focus goes back to the plot, where the keys for the next step are read.

#include <optional>

class TLevraChart;

class TEchoChartZoomSteps {
public:
    void ZoomIn(TLevraChart& Chart);
    // Only while the distance axis starts above 0 (or has no number yet).
    void ZoomOut(TLevraChart& Chart);
    // True for Zoom +, false for Zoom -.
    std::optional<bool> Step() const { return FStep; }

private:
    void Run(TLevraChart& Chart, bool In);

    std::optional<bool> FStep;
};
