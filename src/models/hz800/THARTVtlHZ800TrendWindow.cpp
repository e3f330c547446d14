/*
 * Extends the family's trend window with one more curve, fed from the SV of each measurement
 * block. The constructor adds the text row, CreateTrendSeriesAndAxes the axis and the series, and
 * the remaining overrides write the value, append a point or renew the unit from the block they
 * are given. The row is found again by its name SVStaticText and the series by its index, so both
 * must match what was added.
 */
#include "models/hz800/THARTVtlHZ800TrendWindow.h"

#include "hart/THART_VtlGenericMeasBlock.h"
#include "models/hz800/engine/THART_VtlHZ800MeasBlock.h"
#include "models/hz800/rules/HZ800WindowTexts.h"

namespace {

// AddModelPoints and RefreshModelSeriesUnits reach the added series by this index, so it has to
// change if the order of the series does.
constexpr int SVSeries = 2;

// The secondary value is the sensor temperature: its unit as the measurement window writes it ("°C").
QString hz800SVUnit(const THART_VtlGenericMeasBlock& Block)
{
    return THART_VtlHZ800MeasBlock::TemperatureUnitText(Block.GetSVUnitCode(), Block.GetSVUnit());
}

} // namespace

THARTVtlHZ800TrendWindow::THARTVtlHZ800TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TVtlModelTrendWindow(Parent, Engine, MyNodeID, MyDevID)
{
    setObjectName(QStringLiteral("THARTVtlHZ800TrendWindow"));
    AddValueRow(tr("SV:"), QStringLiteral("SVStaticText"));
}

void THARTVtlHZ800TrendWindow::CreateTrendSeriesAndAxes()
{
    AddExtraAxis(QStringLiteral("SV_Axis"), tr("SV"), true, 0, 0, 0.001, true, clBlue, -55, false);
    AddTrendSeries(QStringLiteral("Series_SV"), tr("SV"), clBlue, 1, true, 0, QStringLiteral("#.###"));
}

void THARTVtlHZ800TrendWindow::ShowModelValues(const THART_VtlGenericMeasBlock& Block, bool Valid)
{
    // Without a valid block the row shows a dash, and neither the value nor the unit is read from
    // the block.
    SetValueText(QStringLiteral("SVStaticText"),
        Valid ? HZ800TemperatureText(Block.GetSV(), hz800SVUnit(Block)) : QStringLiteral("-"));
}

void THARTVtlHZ800TrendWindow::AddModelPoints(const THART_VtlGenericMeasBlock& Block)
{
    AddSeriesPoint(SVSeries, Block.GetSV());
}

void THARTVtlHZ800TrendWindow::RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock& Block)
{
    SetSeriesUnit(hz800SVUnit(Block), SVSeries);
}
