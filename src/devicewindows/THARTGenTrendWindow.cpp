/*
 * Turns each answered polling step of a HART device into one trend sample of five series and shows
 * the same values as text. Series go by number: 0 is PV, 1 the current, and 2 to 4 are SV, TV and
 * QV. The row names given in the constructor are the keys under which the update writes its texts,
 * so both places must agree.
 */
#include "devicewindows/THARTGenTrendWindow.h"

#include "devicewindows/TChartModel.h"
#include "hart/HARTNetworkTypes.h"
#include "hart/THART_Generic.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

THARTGenTrendWindow::THARTGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TGenTrendWindow(Parent, Engine, MyNodeID, MyDevID)
{
    setObjectName(QStringLiteral("THARTGenTrendWindow"));
    AddValueRow(tr("PV:"), QStringLiteral("PVStaticText"));
    AddValueRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    AddValueRow(tr("SV:"), QStringLiteral("SVStaticText"));
    AddValueRow(tr("TV:"), QStringLiteral("TVStaticText"));
    AddValueRow(tr("QV:"), QStringLiteral("QVStaticText"));
}

void THARTGenTrendWindow::CreateTrendSeriesAndAxes()
{
    AddExtraAxis(QStringLiteral("SV_Axis"), tr("SV"), true, 0, 0, 0.001, true, clBlue, -55, false);
    AddExtraAxis(QStringLiteral("TV_Axis"), tr("TV"), true, 0, 0, 0.001, true, clBlue, -110, false);
    AddExtraAxis(QStringLiteral("QV_Axis"), tr("QV"), true, 0, 0, 0.001, true, clBlue, -50, true);
    // The order of these calls counts: points and units for SV, TV and QV are later sent to series
    // 2, 3 and 4.
    AddTrendSeries(QStringLiteral("Series_SV"), tr("SV"), clBlue, 1, false, 0, QStringLiteral("#.###"));
    AddTrendSeries(QStringLiteral("Series_TV"), tr("TV"), clNavy, 1, false, 1, QStringLiteral("#.###"));
    AddTrendSeries(QStringLiteral("Series_QV"), tr("QV"), clBlack, 1, false, 2, QStringLiteral("#.###"));
}

void THARTGenTrendWindow::RefreshSeriesUnits()
{
    const THART_GenericMeasBlock* block = FEngine ? FEngine->MeasBlock() : nullptr;
    if (!block)
        return;
    SetSeriesUnit(block->GetPVUnit(), 0);
    // Series 1 is passed over: the current has no unit in the block's data used here and is
    // written as mA.
    SetSeriesUnit(block->GetSVUnit(), 2);
    SetSeriesUnit(block->GetTVUnit(), 3);
    SetSeriesUnit(block->GetQVUnit(), 4);
}

bool THARTGenTrendWindow::UpdateTrendFromMeasBlock()
{
    // Checked before anything is added, so an unanswered step leaves no sample and the old texts
    // stay.
    if (!PollingStepAnswered(PollingProgressState()))
        return false;
    const THART_GenericMeasBlock* block = FEngine ? FEngine->MeasBlock() : nullptr;
    if (!block)
        return false;
    AddSample(GetTrendTimeStamp(Now()));
    AddSeriesPoint(0, block->GetPV());
    AddSeriesPoint(1, block->GetCurrent());
    AddSeriesPoint(2, block->GetSV());
    AddSeriesPoint(3, block->GetTV());
    AddSeriesPoint(4, block->GetQV());
    // Done with each sample, so a unit changed in the device reaches the series with the next
    // answer.
    RefreshSeriesUnits();
    const QString value = QStringLiteral("%0.3f %s");
    // A PV of 12.3456 with the unit "bar" reads "12.346 bar".
    SetValueText(QStringLiteral("PVStaticText"), Format(value, { double(block->GetPV()), block->GetPVUnit() }));
    SetValueText(QStringLiteral("CurrentStaticText"), Format(QStringLiteral("%f mA"), { double(block->GetCurrent()) }));
    SetValueText(QStringLiteral("SVStaticText"), Format(value, { double(block->GetSV()), block->GetSVUnit() }));
    SetValueText(QStringLiteral("TVStaticText"), Format(value, { double(block->GetTV()), block->GetTVUnit() }));
    SetValueText(QStringLiteral("QVStaticText"), Format(value, { double(block->GetQV()), block->GetQVUnit() }));
    return true;
}

THARTGenTrendWindow* NewHARTGenTrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID)
{
    auto* window = new THARTGenTrendWindow(nullptr, Engine, MyNodeID, MyDevID);
    // Called on the finished object: during a base constructor, virtual calls would not yet reach
    // this class's overrides.
    window->Build();
    return window;
}
