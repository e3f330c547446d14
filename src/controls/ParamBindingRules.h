#pragma once
// The decisions of the parameter binding, free of widgets: whether a bound control is shown and enabled,
// and whether user input may be written into its item.

#include <optional>

class TBaseParamItem;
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
