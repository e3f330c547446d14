#pragma once
// A firmware-version range limit.

#include "params/TNumTypeVersionLimitMaxMinItem.h"

class TVersionLimitMaxMinItem : public TNumTypeVersionLimitMaxMinItem { };
