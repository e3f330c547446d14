/*
 * Puts one HART 7 status frame into a roll-out of the status window and passes the holder straight
 * on to it. The form keeps no holder of its own, so reading it back asks the frame.
 */
#include "devicewindows/TH7GenAStatusForm.h"

#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "devicewindows/TRollOutGroup.h"

TH7GenAStatusForm::TH7GenAStatusForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TGenDeviceStatusANDErrorForm(AOwner, aNodeID, aDeviceID)
    , FFrame(new TH7DevAStatusErrorFrame)
{
    setObjectName(QStringLiteral("TH7GenAStatusForm"));
    AddRollOut(tr("Additional Device Status"), FFrame, false)->setObjectName(QStringLiteral("AdditionalStatusRollOut"));
}

TBaseStatusAndErrorHolder* TH7GenAStatusForm::GetAdditionalStatusHolder() const
{
    return FFrame->GetDeviceErrorAndStatus();
}

void TH7GenAStatusForm::SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value)
{
    FFrame->SetDeviceErrorAndStatus(Value);
}
