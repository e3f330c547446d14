/*
 * Keeps the visibility of one roll-out in step with a holder that may change or vanish while the
 * window is open. The binding reports both events through two callbacks set in the constructor.
 * Both of them, like a switch to another holder, set the visibility first and then call the width
 * hook that subclasses override.
 */
#include "devicewindows/TVtlGenDeviceStatusANDErrorWithBaseAStatusForm.h"

#include "devicewindows/TRollOutGroup.h"

TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::TVtlGenDeviceStatusANDErrorWithBaseAStatusForm(
    TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorForm(AOwner, aNodeID, aDeviceID)
{
    setObjectName(QStringLiteral("TVtlGenDeviceStatusANDErrorWithBaseAStatusForm"));
    FAdditionalRollOut = AddRollOut(tr("Additional Device Status"), new QWidget, true);
    FAdditionalRollOut->setObjectName(QStringLiteral("AdditionalStatusRollOut"));
    FAdditionalRollOut->setVisible(false);
    FAddDevStErrEventLink.OnHolderChanged = [this] { HolderChanged(); };
    FAddDevStErrEventLink.OnHolderGone = [this] {
        FAdditionalRollOut->setVisible(false);
        AdjustAdditionalStatusWidth();
    };
}

TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::~TVtlGenDeviceStatusANDErrorWithBaseAStatusForm()
{
    // Cleared first, so that letting go of the holder cannot run this callback on a form that is
    // being destroyed.
    FAddDevStErrEventLink.OnHolderGone = nullptr;
    FAddDevStErrEventLink.SetHolder(nullptr);
}

void TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::SetAdditionalStatusContent(QWidget* Content)
{
    FAdditionalRollOut->SetContent(Content);
}

void TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value)
{
    if (Value == FAddDevStErrEventLink.Holder())
        return;
    if (FAddDevStErrEventLink.Holder()) {
        // The link is emptied before the width hook runs, so an override that asks
        // GetAdditionalStatusHolder sees null and not the old holder.
        FAddDevStErrEventLink.SetHolder(nullptr);
        FAdditionalRollOut->setVisible(false);
        AdjustAdditionalStatusWidth();
    }
    FAddDevStErrEventLink.SetHolder(Value);
    if (!Value)
        return;
    // A holder that is already filled shows at once, without waiting for its next change.
    FAdditionalRollOut->setVisible(Value->UsedOn());
    AdjustAdditionalStatusWidth();
}

void TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::HolderChanged()
{
    const TBaseStatusAndErrorHolder* holder = FAddDevStErrEventLink.Holder();
    FAdditionalRollOut->setVisible(holder && holder->UsedOn());
    AdjustAdditionalStatusWidth();
    // Runs last, when visibility and width already match the holder. SetAdditionalStatusHolder
    // does not call it.
    AdditionalStatusChanged();
}

void TVtlGenDeviceStatusANDErrorWithBaseAStatusForm::SetAdditionaStatuslFieldsCollapsedState(bool aCollapsed)
{
    FAdditionalRollOut->SetCollapsed(aCollapsed);
}
