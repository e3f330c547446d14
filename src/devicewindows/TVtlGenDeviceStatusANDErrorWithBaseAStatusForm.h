#pragma once
// The maker's status window with a third roll-out "Additional Device Status" bound to an additional-status
// holder (command 48). The roll-out shows only while the holder has been filled by a reply (UsedOn).
// Subclasses put their frame into the roll-out (SetAdditionalStatusContent).

#include "devicewindows/TStatusHolderBinding.h"
#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"

class TVtlGenDeviceStatusANDErrorWithBaseAStatusForm : public TVtlGenDeviceStatusANDErrorForm,
                                                       public IAdditionalStatusWindow {
    Q_OBJECT
public:
    TVtlGenDeviceStatusANDErrorWithBaseAStatusForm(TComponent* AOwner, int aNodeID, int aDeviceID);
    ~TVtlGenDeviceStatusANDErrorWithBaseAStatusForm() override;

    TBaseStatusAndErrorHolder* GetAdditionalStatusHolder() const { return FAddDevStErrEventLink.Holder(); }
    // A different holder: the roll-out hides and follows the new holder's UsedOn; a destroyed holder is
    // forgotten.
    void SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value) override;

    void SetAdditionaStatuslFieldsCollapsedState(bool aCollapsed);
    void ExpandAdditionalStatusFields() { SetAdditionaStatuslFieldsCollapsedState(false); }
    void CollapseAdditionalStatusFields() { SetAdditionaStatuslFieldsCollapsedState(true); }
    TRollOutGroup* AdditionalStatusRollOut() const { return FAdditionalRollOut; }

protected:
    virtual void AdditionalStatusChanged() { }
    virtual void AdjustAdditionalStatusWidth() { }
    void SetAdditionalStatusContent(QWidget* Content);

private:
    void HolderChanged();

    TRollOutGroup* FAdditionalRollOut;
    TStatusHolderBinding FAddDevStErrEventLink;
};
