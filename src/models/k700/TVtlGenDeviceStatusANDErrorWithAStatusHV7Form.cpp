/*
 * Puts a HART 7 additional-status frame into the base window's roll-out, once at construction, and
 * passes it the status holder on each call that sets one.
 */
#include "models/k700/TVtlGenDeviceStatusANDErrorWithAStatusHV7Form.h"

#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "hart/TAdditionalDevStatusAndErrorHV7.h"

TVtlGenDeviceStatusANDErrorWithAStatusHV7Form::TVtlGenDeviceStatusANDErrorWithAStatusHV7Form(
    TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorWithBaseAStatusForm(AOwner, aNodeID, aDeviceID)
    , FFrame(new TH7DevAStatusErrorFrame)
{
    setObjectName(QStringLiteral("TVtlGenDeviceStatusANDErrorWithAStatusHV7Form"));
    FFrame->setObjectName(QStringLiteral("HARTV7AdditionalStatusErrorFrm"));
    SetAdditionalStatusContent(FFrame);
}

void TVtlGenDeviceStatusANDErrorWithAStatusHV7Form::SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value)
{
    TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::SetAdditionalStatusHolder(Value);
    // The cast gives null for another kind of holder, and that null is passed on rather than
    // skipped.
    FFrame->SetDeviceErrorAndStatus(dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(Value));
}
