#pragma once
// The status window of the maker's generic family: the device's 32-bit error-and-status word as 16 status
// bits (roll-out "Status", expanded at start) and 16 error bits (roll-out "Errors", collapsed). A set bit
// paints its entry in its colour; a collapsed roll-out's header lights (lime, red) while any of its bits
// is set.

#include "devicewindows/TGenDeviceStatusANDErrorForm.h"
#include "devicewindows/rules/StatusBitTables.h"

class TBitCheckList;

class TVtlGenDeviceStatusANDErrorForm : public TGenDeviceStatusANDErrorForm, public IErrorAndStatusWindow {
    Q_OBJECT
public:
    TVtlGenDeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);

    THART_ERRSTAT GetDeviceErrorAndStatus() const { return FDeviceStatusAndErrors; }
    // A word that differs from the stored one is stored and shown.
    void SetDeviceErrorAndStatus(const THART_ERRSTAT& Value) override;

    void SetStatusFieldsCollapsedState(bool aCollapsed);
    void ExpandStatusFields() { SetStatusFieldsCollapsedState(false); }
    void CollapseStatusFields() { SetStatusFieldsCollapsedState(true); }
    void SetErrorFieldsCollapsedState(bool aCollapsed);
    void ExpandErrorFields() { SetErrorFieldsCollapsedState(false); }
    void CollapseErrorFields() { SetErrorFieldsCollapsedState(true); }
    void SetAllFieldsCollapsedState(bool aCollapsed) { SetAllCollapsed(aCollapsed); }
    void ExpandAllFields() { SetAllCollapsed(false); }
    void CollapseAllFields() { SetAllCollapsed(true); }

    TRollOutGroup* StatusRollOut() const { return FStatusRollOut; }
    TRollOutGroup* ErrorsRollOut() const { return FErrorsRollOut; }

protected:
    void DeviceErrorAndStatusRefresh(const THART_ERRSTAT& Value) override;
    void InitBitColors() override;
    // The texts and colours of the 16 status and 16 error bits; a model's window names and paints its own.
    virtual const TStatusBitTexts& StatusBitTexts() const { return VtlGenStatusBitTexts; }
    virtual const TStatusBitTexts& ErrorBitTexts() const { return VtlGenErrorBitTexts; }
    virtual const TDevErrorStatusColorArrayTypes& StatusBitColors() const { return VtlGenStatusBitColors; }
    virtual const TDevErrorStatusColorArrayTypes& ErrorBitColors() const { return VtlGenErrorBitColors; }
    void RollOutCollapsedChanged(TRollOutGroup* RollOut, bool Collapsed) override;

    TDevErrorStatusColorArrayTypes FDeviceStatusArrayColor {};
    TDevErrorStatusColorArrayTypes FDeviceErrorArrayColor {};

private:
    // Lights a collapsed roll-out's header while any bit of its list is set.
    static void ColourRollOutHeader(TRollOutGroup* RollOut, const TBitCheckList* List, TWinColor Highlight);
    void ColourRollOutHeaders();

    THART_ERRSTAT FDeviceStatusAndErrors {};
    TBitCheckList* StatusCheckListBox;
    TBitCheckList* ErrorCheckListBox;
    TRollOutGroup* FStatusRollOut;
    TRollOutGroup* FErrorsRollOut;
};
