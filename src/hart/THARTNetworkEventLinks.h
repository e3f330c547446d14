#pragma once
// Observer link that device objects and windows register on a network (RegisterLink). The owner creates
// and frees it; the network holds it weakly, so a link freed without unregistering simply drops out.
//
// The network calls the links in registration order, each callback only when set, with the same
// arguments as its own single-cast event of that kind; the links come before the single-cast event,
// except at the normal end of a single-device batch. For the network state, the detection family and the
// two single-batch ends an exception raised inside a callback is swallowed and the next link is called.
// For the cancel question the walk stops at the first link that clears EnabledCancel.

#include "foundation/WeakRef.h"
#include "hart/HARTNetworkTypes.h"
#include "platform/TObject.h"

class THARTNetworkEventLinks : public TObject, public TWeakReferable {
public:
    THARTNetworkEventLinks() = default;

    // Getters return the event by value, so a handler may free its own link while it runs.
    TSystemStateChangedEvent GetOnSystemStateChanged() const { return FOnSystemStateChanged; }
    void SetOnSystemStateChanged(TSystemStateChangedEvent Value) { FOnSystemStateChanged = std::move(Value); }
    TDeviceStartPollingEvent GetOnPollingStart() const { return FOnPollingStart; }
    void SetOnPollingStart(TDeviceStartPollingEvent Value) { FOnPollingStart = std::move(Value); }
    TDevicePollingEndEvent GetOnPollingEnd() const { return FOnPollingEnd; }
    void SetOnPollingEnd(TDevicePollingEndEvent Value) { FOnPollingEnd = std::move(Value); }
    TDevicePollingProgressEvent GetOnPollingProgress() const { return FOnPollingProgress; }
    void SetOnPollingProgress(TDevicePollingProgressEvent Value) { FOnPollingProgress = std::move(Value); }
    TDevicePollingErrorEvent GetOnPollingError() const { return FOnPollingError; }
    void SetOnPollingError(TDevicePollingErrorEvent Value) { FOnPollingError = std::move(Value); }
    TDevicePollingNoMoreErrorEvent GetOnNoMorePollingError() const { return FOnNoMorePollingError; }
    void SetOnNoMorePollingError(TDevicePollingNoMoreErrorEvent Value) { FOnNoMorePollingError = std::move(Value); }
    TDevicePollingProgressMaxTimerEvent GetOnPollingMaxTimerProgress() const { return FOnPollingMaxTimerProgress; }
    void SetOnPollingMaxTimerProgress(TDevicePollingProgressMaxTimerEvent Value)
    {
        FOnPollingMaxTimerProgress = std::move(Value);
    }
    TDeviceSimpleCMDEndEvent GetOnOneDeviceCMDEnd() const { return FOnOneDeviceCMDEnd; }
    void SetOnOneDeviceCMDEnd(TDeviceSimpleCMDEndEvent Value) { FOnOneDeviceCMDEnd = std::move(Value); }
    TDeviceSimpleCMDEndCancelEvent GetOnOneDeviceCMDEndCancel() const { return FOnOneDeviceCMDEndCancel; }
    void SetOnOneDeviceCMDEndCancel(TDeviceSimpleCMDEndCancelEvent Value)
    {
        FOnOneDeviceCMDEndCancel = std::move(Value);
    }
    TDeviceSearchingStartEvent GetOnDeviceSearchingStart() const { return FOnDeviceSearchingStart; }
    void SetOnDeviceSearchingStart(TDeviceSearchingStartEvent Value) { FOnDeviceSearchingStart = std::move(Value); }
    TDeviceSearchingProgressEvent GetOnDeviceSearchingProgress() const { return FOnDeviceSearchingProgress; }
    void SetOnDeviceSearchingProgress(TDeviceSearchingProgressEvent Value)
    {
        FOnDeviceSearchingProgress = std::move(Value);
    }
    TDeviceSearchingCancelEvent GetOnDeviceSearchingCancel() const { return FOnDeviceSearchingCancel; }
    void SetOnDeviceSearchingCancel(TDeviceSearchingCancelEvent Value) { FOnDeviceSearchingCancel = std::move(Value); }
    TNEndOfDetectEvent GetOnEndOfDetect() const { return FOnEndOfDetect; }
    void SetOnEndOfDetect(TNEndOfDetectEvent Value) { FOnEndOfDetect = std::move(Value); }
    TDeviceSearchingEndCancelEvent GetOnDeviceSearchingEndCancel() const { return FOnDeviceSearchingEndCancel; }
    void SetOnDeviceSearchingEndCancel(TDeviceSearchingEndCancelEvent Value)
    {
        FOnDeviceSearchingEndCancel = std::move(Value);
    }
    TErrorOfDetectEvent GetOnErrorOfDetect() const { return FOnErrorOfDetect; }
    void SetOnErrorOfDetect(TErrorOfDetectEvent Value) { FOnErrorOfDetect = std::move(Value); }

private:
    TSystemStateChangedEvent FOnSystemStateChanged;
    TDeviceStartPollingEvent FOnPollingStart;
    TDevicePollingEndEvent FOnPollingEnd;
    TDevicePollingProgressEvent FOnPollingProgress;
    TDevicePollingErrorEvent FOnPollingError;
    TDevicePollingNoMoreErrorEvent FOnNoMorePollingError;
    TDevicePollingProgressMaxTimerEvent FOnPollingMaxTimerProgress;
    TDeviceSimpleCMDEndEvent FOnOneDeviceCMDEnd;
    TDeviceSimpleCMDEndCancelEvent FOnOneDeviceCMDEndCancel;
    TDeviceSearchingStartEvent FOnDeviceSearchingStart;
    TDeviceSearchingProgressEvent FOnDeviceSearchingProgress;
    TDeviceSearchingCancelEvent FOnDeviceSearchingCancel;
    TNEndOfDetectEvent FOnEndOfDetect;
    TDeviceSearchingEndCancelEvent FOnDeviceSearchingEndCancel;
    TErrorOfDetectEvent FOnErrorOfDetect;
};
