/*
 * Adds five rows to the measurement box and refills them from the engine's measurement block.
 * HARTGenericMeasTexts makes all the texts in one go from the block and the current time, and the
 * window only copies them into its labels. Derived windows can act before and after each refill
 * through the two hooks of the base class.
 */
#include "devicewindows/THARTGenericMeasWForm.h"

#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"
#include "platform/Clock.h"

#include <QLabel>

THARTGenericMeasWForm::THARTGenericMeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("THARTGenericMeasWForm"));
    PrimaryValueStaticText = AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText"));
    CurrentStaticText = AddMeasRow(tr("Current:"), QStringLiteral("CurrentStaticText"));
    SecondaryValueStaticText = AddMeasRow(tr("Secondary value:"), QStringLiteral("SecondaryValueStaticText"));
    TVStaticText = AddMeasRow(tr("TV:"), QStringLiteral("TVStaticText"));
    QVStaticText = AddMeasRow(tr("QV:"), QStringLiteral("QVStaticText"));
}

void THARTGenericMeasWForm::UpdateMeasValueInWindow()
{
    const THART_GenericMeasBlock* block = Engine() ? Engine()->MeasBlock() : nullptr;
    if (!block)
        return;
    // Reached only with a block at hand: without one neither hook runs and the window keeps its
    // last texts.
    BeforeMeasValueUpdate();
    const THARTGenericMeasTexts texts = HARTGenericMeasTexts(*block, Now());
    LastUpdateStaticText->setText(texts.LastUpdate);
    PrimaryValueStaticText->setText(texts.PV);
    CurrentStaticText->setText(texts.Current);
    SecondaryValueStaticText->setText(texts.SV);
    TVStaticText->setText(texts.TV);
    QVStaticText->setText(texts.QV);
    AfterMeasValueUpdate();
}
