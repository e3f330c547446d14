#pragma once
// The decisions of the parameter binding, free of widgets: whether a bound control is shown and enabled,
// and whether user input may be written into its item; and the move of an item link to another item.

#include "foundation/WeakRef.h"

#include <optional>

class TBaseParamItem;
class TParamItemEventLink;
class TParameterHolderV3;
class TCompPHSettingsBase;

// Visible and Enabled as the settings' checks decide; a check that is off leaves the property alone
// (nullopt).
struct TBindingVisibility {
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
};
TBindingVisibility DecideBindingVisibility(
    const TBaseParamItem& Item, const TParameterHolderV3& Holder, const TCompPHSettingsBase& Settings);

// A write-back may go ahead: holder and item bound, events not locked, the item not read-only and, when
// the settings check the user level and the holder checks it too, writeable at the holder's level.
bool BindingWriteAllowed(const TBaseParamItem* Item, const TParameterHolderV3* Holder, bool EventLocked,
    const TCompPHSettingsBase* Settings);

// Moves Link from the item Item holds to Value and makes Item hold Value (either may be none).
void RelinkParamItem(TWeakRef<TBaseParamItem>& Item, TParamItemEventLink& Link, TBaseParamItem* Value);
