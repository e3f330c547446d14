#pragma once
// Observer link of one older-model parameter item. The client fills in the events it wants and registers
// the link with TParameterItem::RegisterLink; the item calls them, in registration order and each only when
// set, for every change outside its update bracket. The item does not own the link; a link freed without
// being unregistered drops out of the item's list.

#include "foundation/WeakRef.h"
#include "params/ParameterContainerTypes.h"
#include "platform/TObject.h"

class TParamEventsLink : public TObject, public TWeakReferable {
public:
    TParamItemChangeEvent GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TParamItemChangeEvent Value) { FOnChanged = std::move(Value); }
    TParamItemValueChangeEvent GetOnValueChange() const { return FOnValueChange; }
    void SetOnValueChange(TParamItemValueChangeEvent Value) { FOnValueChange = std::move(Value); }
    TParamItemValueTooBigEvent GetOnValueTooBig() const { return FOnValueTooBig; }
    void SetOnValueTooBig(TParamItemValueTooBigEvent Value) { FOnValueTooBig = std::move(Value); }
    TParamItemValueTooSmallEvent GetOnValueTooSmall() const { return FOnValueTooSmall; }
    void SetOnValueTooSmall(TParamItemValueTooSmallEvent Value) { FOnValueTooSmall = std::move(Value); }

private:
    TParamItemChangeEvent FOnChanged;
    TParamItemValueChangeEvent FOnValueChange;
    TParamItemValueTooBigEvent FOnValueTooBig;
    TParamItemValueTooSmallEvent FOnValueTooSmall;
};
