/*
 * Shows the engine's latest measurement block as text. The constructor adds five labelled rows and
 * keeps their labels; each update then fills these from the block, together with the inherited
 * time and relay labels. The writes stand between BeforeMeasValueUpdate and AfterMeasValueUpdate,
 * so new rows belong between those two calls.
 */
#include "models/gob900/THARTVtlGOB900MeasWForm.h"

#include "hart/THART_Generic.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"
#include "platform/TDateTime.h"

#include <QLabel>

THARTVtlGOB900MeasWForm::THARTVtlGOB900MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("HARTVtlGOB900MeasWForm"));
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    LevelStaticText = AddMeasRow(tr("Level:"), QStringLiteral("LevelStaticText"));
    StatusStaticText = AddMeasRow(tr("Status:"), QStringLiteral("StatusStaticText"));
}

void THARTVtlGOB900MeasWForm::UpdateMeasValueInWindow()
{
    // Without an engine, or with a block of another type, the cast gives null and the window keeps
    // its former texts and time.
    const auto* block = Engine() ? dynamic_cast<const THART_VtlGenericMeasBlock*>(Engine()->MeasBlock()) : nullptr;
    if (!block)
        return;
    BeforeMeasValueUpdate();
    // This is the time of the refresh, not one taken from the block; nn stands for the minutes.
    LastUpdateStaticText->setText(FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
    // Value and unit come from the same block and nothing is converted here: 1.5 with unit m reads
    // "1.500 m".
    PrimaryValueStaticText->setText(Format(QStringLiteral("%0.3f %s"), { double(block->GetPV()), block->GetPVUnit() }));
    CurrentStaticText->setText(Format(QStringLiteral("%f mA"), { double(block->GetCurrent()) }));
    LevelStaticText->setText(Format(QStringLiteral("%0.3f %s"), { double(block->GetLEV()), block->GetLEVunit() }));
    const QString status = block->GetStatusStateInStr();
    StatusStaticText->setText(status);
    StatusStaticText->setToolTip(status);
    MeasModeStaticText->setText(block->GetModeStateInStr());
    SetRelayBoxOn(block->GetRelayPresent());
    RelayStateStaticText->setText(block->GetRelayStateInStr());
    AfterMeasValueUpdate();
}
