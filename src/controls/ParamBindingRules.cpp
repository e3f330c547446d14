/*
 * Decides from an item, its holder and the binding settings how a bound control appears and
 * whether its input may reach the item, and moves an event link between items. The two decisions
 * only read their arguments and consult the holder's security level where it is checked; the
 * relinking alone changes state.
 */
#include "controls/ParamBindingRules.h"

#include "controls/CompPHSettings.h"
#include "params/TBaseParamItem.h"
#include "params/TParamItemEventLink.h"
#include "params/TParameterHolderV3.h"

TBindingVisibility DecideBindingVisibility(
    const TBaseParamItem& Item, const TParameterHolderV3& Holder, const TCompPHSettingsBase& Settings)
{
    TBindingVisibility result;
    const bool versionChecked = Settings.GetCheckVersionCInfo();
    const bool usable = Item.GetUsed() && (!versionChecked || Holder.GetVersionUseable(&Item));
    const bool editable = Item.GetEnabled() && (!versionChecked || Holder.GetVersionEditable(&Item));
    const uint16_t level = Holder.GetActualUserSecurityLevel();
    const bool levelChecked = Settings.GetCheckUserSecurityLevel() && Holder.GetCheckOnUserSecurityLevel();
    // A failed level check wins over the used state. A passed one sets nothing by itself, so with
    // the used-state check off Visible stays nullopt.
    if (levelChecked && !Item.IsReadableMe(level))
        result.Visible = false;
    else if (Settings.GetCheckUsedState())
        result.Visible = usable;
    if (levelChecked && !Item.IsWriteableMe(level))
        result.Enabled = false;
    else if (Settings.GetCheckEnabledState())
        result.Enabled = editable;
    return result;
}

bool BindingWriteAllowed(
    const TBaseParamItem* Item, const TParameterHolderV3* Holder, bool EventLocked, const TCompPHSettingsBase* Settings)
{
    if (!Holder || !Item || EventLocked || Item->IsReadOnly())
        return false;
    if (Settings && Settings->GetCheckUserSecurityLevel() && Holder->GetCheckOnUserSecurityLevel())
        return Item->IsWriteableMe(Holder->GetActualUserSecurityLevel());
    return true;
}

void RelinkParamItem(TWeakRef<TBaseParamItem>& Item, TParamItemEventLink& Link, TBaseParamItem* Value)
{
    // The old item is reached through Item, so it must lose the link before Reset replaces that
    // reference.
    if (TBaseParamItem* old = Item.Get())
        old->UnRegisterLink(&Link);
    Item.Reset(Value);
    if (Value)
        Value->RegisterLink(&Link);
}
