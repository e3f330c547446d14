/*
 * Holds one listener's optional callbacks and leaves all dispatching to the store. The getters
 * return copies, so a running callback can replace its own slot without destroying the function
 * being executed. The setters take their argument by value and move it into the slot, replacing
 * what was there.
 */
#pragma once
// Observer link of the echo-information store: the parameter-change, refresh-flag, recalculation and apply
// events. The store calls every registered link in registration order, each event only when set, before
// its own handler of the same kind.

#include "foundation/TBaseEventLink.h"

#include <functional>

using TEchoInfoSHRefreshFlagChangedEvent = std::function<void(TObject* Sender, bool RefreshFlag)>;
using TEchoInfoSHApplyThresholdCurveDescriptorSettingsToEvent = std::function<bool(TObject* Sender)>;
using TEchoInfoSHProgressEvent = std::function<void(TObject* Sender, int TotalSize, int ProgressPoz)>;
using TEchoInfoSHLoadSavedCompleteEvent = std::function<void(TObject* Sender, int NumberOfItems)>;

class TEchoInfoSHEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::TBaseEventLink;

    TNotifyEvent GetOnParamInfoChanged() const { return FOnParamInfoChanged; }
    void SetOnParamInfoChanged(TNotifyEvent Value) { FOnParamInfoChanged = std::move(Value); }
    // Runs on every request to set the flag, even when it is already set.
    TNotifyEvent GetOnSetRefreshFlag() const { return FOnSetRefreshFlag; }
    void SetOnSetRefreshFlag(TNotifyEvent Value) { FOnSetRefreshFlag = std::move(Value); }
    TNotifyEvent GetOnClearRefreshFlag() const { return FOnClearRefreshFlag; }
    void SetOnClearRefreshFlag(TNotifyEvent Value) { FOnClearRefreshFlag = std::move(Value); }
    // Runs only when the flag really flips, and before the set or clear event of the same request.
    TEchoInfoSHRefreshFlagChangedEvent GetOnRefreshFlagChanged() const { return FOnRefreshFlagChanged; }
    void SetOnRefreshFlagChanged(TEchoInfoSHRefreshFlagChangedEvent Value) { FOnRefreshFlagChanged = std::move(Value); }
    // Having this callback set is enough for the store to count the recalculation as heard, which
    // in turn triggers the end events.
    TNotifyEvent GetOnStartReCalcThreholdMaps() const { return FOnStartReCalcThreholdMaps; }
    void SetOnStartReCalcThreholdMaps(TNotifyEvent Value) { FOnStartReCalcThreholdMaps = std::move(Value); }
    // Called once the start callbacks have returned, provided at least one existed on a link or on
    // the store.
    TNotifyEvent GetOnEndReCalcThresholdMaps() const { return FOnEndReCalcThresholdMaps; }
    void SetOnEndReCalcThresholdMaps(TNotifyEvent Value) { FOnEndReCalcThresholdMaps = std::move(Value); }
    // The returned bool is not combined with other answers: a later link, or the store's own
    // handler, overwrites it.
    TEchoInfoSHApplyThresholdCurveDescriptorSettingsToEvent GetOnApplyThresholdCurveDescriptorSettingsTo() const
    {
        return FOnApplyThresholdCurveDescriptorSettingsTo;
    }
    void SetOnApplyThresholdCurveDescriptorSettingsTo(TEchoInfoSHApplyThresholdCurveDescriptorSettingsToEvent Value)
    {
        FOnApplyThresholdCurveDescriptorSettingsTo = std::move(Value);
    }

private:
    TNotifyEvent FOnParamInfoChanged;
    TNotifyEvent FOnSetRefreshFlag;
    TNotifyEvent FOnClearRefreshFlag;
    TEchoInfoSHRefreshFlagChangedEvent FOnRefreshFlagChanged;
    TNotifyEvent FOnStartReCalcThreholdMaps;
    TNotifyEvent FOnEndReCalcThresholdMaps;
    TEchoInfoSHApplyThresholdCurveDescriptorSettingsToEvent FOnApplyThresholdCurveDescriptorSettingsTo;
};
