/*
 * Ties the frame to the holder that the base form keeps. A new holder goes to the base first,
 * which sets the roll-out's visibility, and then to the frame. The base calls the width override
 * when the holder changes or goes; this class adds the call for collapsing and expanding.
 */
#include "devicewindows/TVtlGenDeviceStatusANDErrorWithAStatusHV5Form.h"

#include "devicewindows/THARTV5AdditionalStatusErrorFrame.h"
#include "devicewindows/TRollOutGroup.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"

TVtlGenDeviceStatusANDErrorWithAStatusHV5Form::TVtlGenDeviceStatusANDErrorWithAStatusHV5Form(
    TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorWithBaseAStatusForm(AOwner, aNodeID, aDeviceID)
    , FFrame(new THARTV5AdditionalStatusErrorFrame)
{
    setObjectName(QStringLiteral("TVtlGenDeviceStatusANDErrorWithAStatusHV5Form"));
    SetAdditionalStatusContent(FFrame);
}

void TVtlGenDeviceStatusANDErrorWithAStatusHV5Form::SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value)
{
    TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::SetAdditionalStatusHolder(Value);
    // The cast gives null for a null Value as well as for another kind of holder, so the frame is
    // handed null in both cases.
    FFrame->SetDeviceErrorAndStatus(dynamic_cast<TAdditionalTransmitterStatusAndError*>(Value));
}

void TVtlGenDeviceStatusANDErrorWithAStatusHV5Form::AdjustAdditionalStatusWidth()
{
    const TBaseStatusAndErrorHolder* holder = GetAdditionalStatusHolder();
    // The holder is null until one is set and again after it is gone, so it is tested before
    // UsedOn.
    const bool wide = !AdditionalStatusRollOut()->IsCollapsed() && holder && holder->UsedOn();
    // The window's size follows its content; the frame's width decides how wide that is.
    FFrame->setMinimumWidth(wide ? FFrame->MaximumFrameWidth() : FFrame->MinimumFrameWidth());
    adjustSize();
}

void TVtlGenDeviceStatusANDErrorWithAStatusHV5Form::RollOutCollapsedChanged(TRollOutGroup* RollOut, bool Collapsed)
{
    TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::RollOutCollapsedChanged(RollOut, Collapsed);
    AdjustAdditionalStatusWidth();
}
