#pragma once
// Observer link of a threshold map (TThresholdMapItems) and the map's event types.

#include "echo/TEchoCurveEventLinks.h"
#include "echo/TThresholdMapItem.h"

using TThresholdMapItemsItemChangedEvent = std::function<void(TObject* Sender, TThresholdMapItem* Item)>;
using TThresholdMapItemsItemDelEvent = std::function<void(TObject* Sender, TThresholdMapItem* DeleteItem)>;
using TThresholdMapItemsRefreshFlagChangedEvent = std::function<void(TObject* Sender, bool RefreshFlagState)>;

class TThresholdMapItemsEventLinks : public TEchoCurveEventLinks<TThresholdMapItem> {
public:
    using TEchoCurveEventLinks<TThresholdMapItem>::TEchoCurveEventLinks;
};
