#pragma once
// The status window of any device of HART revision 7 or later: one roll-out "Additional Device Status"
// with the HART 7 frame, bound to the engine's additional-status holder.

#include "devicewindows/TGenDeviceStatusANDErrorForm.h"

class TH7DevAStatusErrorFrame;

class TH7GenAStatusForm : public TGenDeviceStatusANDErrorForm, public IAdditionalStatusWindow {
    Q_OBJECT
public:
    TH7GenAStatusForm(TComponent* AOwner, int aNodeID, int aDeviceID);

    TBaseStatusAndErrorHolder* GetAdditionalStatusHolder() const;
    // Passed to the frame.
    void SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value) override;
    TH7DevAStatusErrorFrame* Frame() const { return FFrame; }

protected:
    void DeviceErrorAndStatusRefresh(const THART_ERRSTAT&) override { }

private:
    TH7DevAStatusErrorFrame* FFrame;
};
