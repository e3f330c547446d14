/*
 * Builds the label rows that a family of measurement windows share and fills them from one set of
 * texts. The constructor adds the first three rows and AddStatusRow the fourth, so a derived
 * window can put its own rows between them. StatusStaticText stays null until AddStatusRow has
 * run, so ShowCommonMeasTexts needs that call first.
 */
#include "devicewindows/THARTVtlMeasWFormBase.h"

#include "devicewindows/rules/MeasWindowTexts.h"

#include <QLabel>

THARTVtlMeasWFormBase::THARTVtlMeasWFormBase(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    MeasModeStaticText = AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasModeStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
}

void THARTVtlMeasWFormBase::AddStatusRow()
{
    StatusStaticText = AddMeasRow(tr("Status:"), QStringLiteral("StatusStaticText"));
}

void THARTVtlMeasWFormBase::ShowCommonMeasTexts(const THARTVtlGenericMeasTexts& Texts)
{
    LastUpdateStaticText->setText(Texts.LastUpdate);
    PrimaryValueStaticText->setText(Texts.PV);
    CurrentStaticText->setText(Texts.Current);
    StatusStaticText->setText(Texts.Status);
    StatusStaticText->setToolTip(Texts.Status);
    MeasModeStaticText->setText(Texts.Mode);
    SetRelayBoxOn(Texts.RelayPresent);
    RelayStateStaticText->setText(Texts.Relay);
}
