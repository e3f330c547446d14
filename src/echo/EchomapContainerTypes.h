#pragma once
// Types of the echo map of the generic echo-map engine (TEchoMapHolder with its points, its device values
// and its observer links).
//
// The echo-map curve of the echo-information store has a point class of the same name; this holder's point
// lives in the namespace EchomapContainer so that both can be used side by side.

#include "platform/Events.h"

#include <cstdint>
#include <functional>

class TObject;

namespace EchomapContainer {
class TEchoMapItem;
} // namespace EchomapContainer

// What changed in a point (the change kinds its OnDataChanged and the holder's bookkeeping see).
namespace EchomapContainer {
enum TEchoMapItemChange : int32_t {
    emcAll = 0,
    emcNoIndex = 1,
    emcDistValue = 2,
    emcDistUnit = 3,
    emcAmplValue = 4,
    emcAmplUnit = 5,
    emcIndexSPeak = 6,
    emcStatus = 7,
    emcSelected = 8,
    emcValueValidOk = 9,
};
} // namespace EchomapContainer

using TEchoMapDataChangedEvent = std::function<void(TObject* Sender, int32_t ChangedItemIndexID)>;
using TParametersInfoChangedEvent = std::function<void(TObject* Sender, int32_t ChangedItemID)>;
using TEchoMapItemChangedEvent
    = std::function<void(TObject* Sender, int32_t ChangedItemIndexID, EchomapContainer::TEchoMapItem* Item)>;
using TEchoMapItemDelEvent = std::function<void(TObject* Sender, int32_t ItemIndexID)>;
using TEchoMapItemSelectedEvent = std::function<void(TObject* Sender, EchomapContainer::TEchoMapItem* SelectedItem)>;
using TEchoMapParamInfoChangedEvent = std::function<void(TObject* Sender, int32_t ChangedParamID)>;
using TEchoMapRefreshFlagChangedEvent = std::function<void(TObject* Sender, bool RefreshFlag)>;
using TEchoMapItemsProgressEvent = std::function<void(TObject* Sender, int32_t TotalSize, int32_t ProgressPoz)>;
using TEchoMapLoadSavedCompleteEvent = std::function<void(TObject* Sender, int32_t LoadedSavedNum)>;
