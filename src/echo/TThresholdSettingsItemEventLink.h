#pragma once
// Observer link of one threshold settings point (TThresholdSettingsItem): OnBeforeDestroy, OnChanged,
// OnBeginUpdate, OnEndUpdate, OnEnabledStateChanged, OnValidChanged and OnValueChanged.

#include "params/TBaseItemEventLink.h"

class TThresholdSettingsItemEventLink : public TBaseItemEventLink {
public:
    using TBaseItemEventLink::TBaseItemEventLink;
};
