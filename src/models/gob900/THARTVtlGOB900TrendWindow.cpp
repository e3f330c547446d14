/*
 * Adds the level to the model trend window as a text row, an axis and a series. Each measurement
 * block supplies the row's text, the next point and the series unit. The row is addressed by name
 * and the series by index, so both constants must match what the constructor and
 * CreateTrendSeriesAndAxes add.
 */
#include "models/gob900/THARTVtlGOB900TrendWindow.h"

#include "devicewindows/TChartModel.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/SysUtils.h"

namespace {

// Must be the place where AddTrendSeries puts the level series; another series added ahead of it
// shifts this number.
constexpr int GOB900LevelSeries = 2;
const QString GOB900LevelRow = QStringLiteral("LevelStaticText");

} // namespace

THARTVtlGOB900TrendWindow::THARTVtlGOB900TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TVtlModelTrendWindow(Parent, Engine, MyNodeID, MyDevID)
{
    setObjectName(QStringLiteral("HARTVtlGOB900TrendWindow"));
    AddValueRow(tr("Level:"), GOB900LevelRow);
}

void THARTVtlGOB900TrendWindow::CreateTrendSeriesAndAxes()
{
    AddExtraAxis(QStringLiteral("Level_Axis"), tr("LEV"), true, 0, 0, 0.0001, true, clBlue, -55, false);
    AddTrendSeries(QStringLiteral("Series_Level"), tr("LEV"), clBlue, 1, false, 0, QStringLiteral("#.###"));
}

void THARTVtlGOB900TrendWindow::ShowModelValues(const THART_VtlGenericMeasBlock& Block, bool Valid)
{
    // Four decimals here, against three in the measurement window: 1.25 with unit m reads "1.2500
    // m".
    SetValueText(GOB900LevelRow,
        Valid ? Format(QStringLiteral("%0.4f %s"), { double(Block.GetLEV()), Block.GetLEVunit() })
              : QStringLiteral("-"));
}

void THARTVtlGOB900TrendWindow::AddModelPoints(const THART_VtlGenericMeasBlock& Block)
{
    // No validity flag arrives here, so the level of whatever block the caller passes becomes a
    // point.
    AddSeriesPoint(GOB900LevelSeries, Block.GetLEV());
}

void THARTVtlGOB900TrendWindow::RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock& Block)
{
    SetSeriesUnit(Block.GetLEVunit(), GOB900LevelSeries);
}
