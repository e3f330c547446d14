#pragma once
// Observer link of an echo-map curve (TEchoMapItems) and the curve's event types.

#include "echo/TEchoCurveEventLinks.h"
#include "echo/TEchoMapItem.h"

using TEchoMapItemsItemChangedEvent = std::function<void(TObject* Sender, TEchoMapItem* Item)>;
using TEchoMapItemsItemDelEvent = std::function<void(TObject* Sender, TEchoMapItem* DeleteItem)>;
using TEchoMapItemsRefreshFlagChangedEvent = std::function<void(TObject* Sender, bool RefreshFlagState)>;

class TEchoMapItemsEventLinks : public TEchoCurveEventLinks<TEchoMapItem> {
public:
    using TEchoCurveEventLinks<TEchoMapItem>::TEchoCurveEventLinks;
};
