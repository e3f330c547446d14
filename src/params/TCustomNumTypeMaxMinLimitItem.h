#pragma once
// The numeric limit the typed Float, Integer and Byte limits derive from.

#include "params/TNumTypeMaxMinLimitItem.h"

class TCustomNumTypeMaxMinLimitItem : public TNumTypeMaxMinLimitItem {
public:
    using TNumTypeMaxMinLimitItem::SetMaxValue;
    using TNumTypeMaxMinLimitItem::SetMinValue;
};
