/*
 * Turns the engine's measurement block into one trend sample: texts first, then a point on each
 * series, then the series units. An unanswered polling step, or a block that is missing or of
 * another class, ends the update with false before anything is changed. The block is looked up
 * through the engine on each use, so the window keeps no pointer to it.
 */
#include "models/common/TVtlModelTrendWindow.h"

#include "hart/HARTNetworkTypes.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

TVtlModelTrendWindow::TVtlModelTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : TGenTrendWindow(Parent, Engine, MyNodeID, MyDevID)
{
    AddValueRow(tr("PV:"), QStringLiteral("PVStaticText"));
    AddValueRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
}

bool TVtlModelTrendWindow::TakesSampleInPollingState(int State)
{
    return PollingStepAnswered(State);
}

const THART_VtlGenericMeasBlock* TVtlModelTrendWindow::MeasBlock() const
{
    // A missing engine and a block of another class both come out as null, so callers need just
    // one test.
    return FEngine ? dynamic_cast<const THART_VtlGenericMeasBlock*>(FEngine->MeasBlock()) : nullptr;
}

bool TVtlModelTrendWindow::UpdateTrendFromMeasBlock()
{
    if (!TakesSampleInPollingState(PollingProgressState()))
        return false;
    const THART_VtlGenericMeasBlock* block = MeasBlock();
    if (!block)
        return false;
    AddSample(GetTrendTimeStamp(Now()));
    const bool valid = block->GetValid();
    if (valid) {
        // A value of 1.5 in m with the mode text E is shown as "1.500 m (E)"; without a mode text
        // the brackets are left out.
        QString pv = Format(QStringLiteral("%0.3f %s"), { double(block->GetPV()), block->GetPVUnit() });
        const QString mode = block->GetShortModeStateInStr();
        if (!mode.isEmpty())
            pv += QStringLiteral(" (") + mode + u')';
        SetValueText(QStringLiteral("PVStaticText"), pv);
    } else {
        SetValueText(QStringLiteral("PVStaticText"), tr("Not valid"));
    }
    SetValueText(QStringLiteral("CurrentStaticText"), Format(QStringLiteral("%f mA"), { double(block->GetCurrent()) }));
    ShowModelValues(*block, valid);
    // Points are added for a block that is not valid too, which keeps the series at one point per
    // sample.
    AddSeriesPoint(0, block->GetPV());
    AddSeriesPoint(1, block->GetCurrent());
    AddModelPoints(*block);
    RefreshSeriesUnits();
    return true;
}

void TVtlModelTrendWindow::RefreshSeriesUnits()
{
    const THART_VtlGenericMeasBlock* block = MeasBlock();
    if (!block)
        return;
    SetSeriesUnit(block->GetPVUnit(), 0);
    RefreshModelSeriesUnits(*block);
}
