#pragma once
// Observer link of a parameter-item collection. Sender of every event is the collection. Besides the
// collection's own changes it carries the holder's user-level and firmware-version changes, which the
// holder sends through its collection. The link's owner is whoever created it; a link freed without
// being unregistered drops out.

#include "params/TBaseItemEventLink.h"

#include <functional>

class TBaseParamItem;

// An item event of a parameter-item collection: the collection and the item concerned.
using TParamItemsItemEvent = std::function<void(TObject* Sender, TBaseParamItem* Item)>;

class TParameterItemsPHV3EventLink : public TBaseItemEventLink {
public:
    using TBaseItemEventLink::TBaseItemEventLink;

    TParamItemsItemEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TParamItemsItemEvent Value) { FOnItemChanged = std::move(Value); }
    TParamItemsItemEvent GetOnItemAdd() const { return FOnItemAdd; }
    void SetOnItemAdd(TParamItemsItemEvent Value) { FOnItemAdd = std::move(Value); }
    TParamItemsItemEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TParamItemsItemEvent Value) { FOnItemDel = std::move(Value); }
    TParamItemsItemEvent GetOnItemSelected() const { return FOnItemSelected; }
    void SetOnItemSelected(TParamItemsItemEvent Value) { FOnItemSelected = std::move(Value); }
    TNotifyEvent GetOnUserSecurityLevelChanged() const { return FOnUserSecurityLevelChanged; }
    void SetOnUserSecurityLevelChanged(TNotifyEvent Value) { FOnUserSecurityLevelChanged = std::move(Value); }
    TNotifyEvent GetOnVersionCInfoChanged() const { return FOnVersionCInfoChanged; }
    void SetOnVersionCInfoChanged(TNotifyEvent Value) { FOnVersionCInfoChanged = std::move(Value); }

    // Into another TParameterItemsPHV3EventLink: its six events, then the inherited ones.
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<TParameterItemsPHV3EventLink*>(Dest)) {
            dest->FOnItemChanged = FOnItemChanged;
            dest->FOnItemAdd = FOnItemAdd;
            dest->FOnItemDel = FOnItemDel;
            dest->FOnItemSelected = FOnItemSelected;
            dest->FOnUserSecurityLevelChanged = FOnUserSecurityLevelChanged;
            dest->FOnVersionCInfoChanged = FOnVersionCInfoChanged;
        }
        TBaseItemEventLink::AssignTo(Dest);
    }

private:
    TParamItemsItemEvent FOnItemChanged;
    TParamItemsItemEvent FOnItemAdd;
    TParamItemsItemEvent FOnItemDel;
    TParamItemsItemEvent FOnItemSelected;
    TNotifyEvent FOnUserSecurityLevelChanged;
    TNotifyEvent FOnVersionCInfoChanged;
};
