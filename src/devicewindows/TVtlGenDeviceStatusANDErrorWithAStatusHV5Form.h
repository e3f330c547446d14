#pragma once
// The maker's status window whose additional roll-out holds the HART 5 frame. The window is as wide as
// the frame needs: narrow while the roll-out is collapsed, wide while it shows a filled holder.

#include "devicewindows/TVtlGenDeviceStatusANDErrorWithBaseAStatusForm.h"

class THARTV5AdditionalStatusErrorFrame;

class TVtlGenDeviceStatusANDErrorWithAStatusHV5Form : public TVtlGenDeviceStatusANDErrorWithBaseAStatusForm {
    Q_OBJECT
public:
    TVtlGenDeviceStatusANDErrorWithAStatusHV5Form(TComponent* AOwner, int aNodeID, int aDeviceID);

    // Takes a HART 5 holder (TAdditionalTransmitterStatusAndError) and hands it to the frame as well;
    // another kind of holder leaves the frame empty.
    void SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value) override;
    THARTV5AdditionalStatusErrorFrame* Frame() const { return FFrame; }

protected:
    void AdjustAdditionalStatusWidth() override;
    void RollOutCollapsedChanged(TRollOutGroup* RollOut, bool Collapsed) override;

private:
    THARTV5AdditionalStatusErrorFrame* FFrame;
};
