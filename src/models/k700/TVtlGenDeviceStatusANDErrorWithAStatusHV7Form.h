#pragma once
// The maker's status window whose additional roll-out holds the HART 7 frame (command 48 bytes). The
// model windows name the device-specific bytes of the frame.

#include "devicewindows/TVtlGenDeviceStatusANDErrorWithBaseAStatusForm.h"

class TH7DevAStatusErrorFrame;

class TVtlGenDeviceStatusANDErrorWithAStatusHV7Form : public TVtlGenDeviceStatusANDErrorWithBaseAStatusForm {
    Q_OBJECT
public:
    TVtlGenDeviceStatusANDErrorWithAStatusHV7Form(TComponent* AOwner, int aNodeID, int aDeviceID);

    // The base binding (the roll-out follows the holder), then the frame shows the same holder when it is a
    // HART 7 one; any other kind leaves the frame empty.
    void SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value) override;
    TH7DevAStatusErrorFrame* HARTV7AdditionalStatusErrorFrm() const { return FFrame; }

private:
    TH7DevAStatusErrorFrame* FFrame;
};
