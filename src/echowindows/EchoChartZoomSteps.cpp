/*
 * Zooms the chart by one step and keeps the direction in FStep only while ZoomPercent runs, so
 * that code called from there can read it.
 */
#include "echowindows/EchoChartZoomSteps.h"

#include "devicewindows/TLevraChart.h"
#include "echowindows/rules/EchoChartRules.h"

void TEchoChartZoomSteps::ZoomIn(TLevraChart& Chart)
{
    Run(Chart, true);
}

void TEchoChartZoomSteps::ZoomOut(TLevraChart& Chart)
{
    if (EchoChartZoomOutAllowed(Chart.Model().BottomAxis.Minimum))
        Run(Chart, false);
}

void TEchoChartZoomSteps::Run(TLevraChart& Chart, bool In)
{
    FStep = In;
    Chart.ZoomPercent(In ? 105 : 95);
    FStep.reset();
    Chart.PlotWidget()->setFocus();
}
