#pragma once
// The scheduler of one HART network: one transport engine on one port and the device objects found on
// it. Everything that talks to a device goes through it, one request at a time: it takes the request a
// device engine has assembled, sends it through the transport, hands the reply back to the engine's
// Process, tells the windows through events, lets the window that started a batch decide after each step
// (TRetryErrorMode) and walks the engine's batch list until the batch ends.
//
// Operations: detection (Detect, SpecialDetect), single-device batches (StartSingleBatchCommandList, with
// an auto-repeat mode, and the plain send SendOneCmd), the device list and the requests for a device's
// windows. The network is headless: windows are reached only through the device objects' virtual
// operations (THARTDeviceObject), questions only through the user-dialog service.
//
// Transport hand-over: before each kind of operation the network points the transport's OnReceived,
// OnError and OnErrorByDataSend at that operation's handlers; every operation but the single-device batch
// puts the single-device handlers back when it ends.
//
// Events: an event that THARTNetworkEventLinks also carries is raised first on every registered link, in
// registration order, then on the network's own single-cast event (only at the normal end of a
// single-device batch does the single-cast event come first). Handlers run synchronously inside the
// network's operation; after the end events the network returns to idle only when no handler has
// started something else meanwhile. Exceptions raised by link callbacks of the state, detection and
// single-batch-end families are swallowed; exceptions of single-cast handlers propagate.
//
// Everything runs on the main thread: calls from windows, transport callbacks and timer events.

#include "foundation/EventLinkList.h"
#include "hart/HARTNetworkTypes.h"
#include "hart/THARTDeviceObject.h"
#include "hart/THARTNetworkEventLinks.h"
#include "hart/TPollingListItem.h"
#include "platform/LogSink.h"
#include "platform/TComponent.h"
#include "platform/UserDialogs.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TComEngine;
class TMyTimer;

class TBaseHARTNetwork : public TComponent {
public:
    // The cancel time-out, in ms.
    static constexpr uint32_t DefaultCancelTimeOut = 5000;
    // Transport retries per request of a single-device batch.
    static constexpr int SingleBatchTransportRetries = 3;
    // Resends of one request by the network (on silence and on frame errors of the resend kinds).
    static constexpr int DefaultMaxReSendRetryNum = 5;
    // The step index that marks "no further step"; a batch has at most 255 steps.
    static constexpr uint8_t NoBatchStep = 255;
    // The highest polling address, and the "all" count every detection progress carries.
    static constexpr uint8_t MaxPollingAddress = 63;
    // Auto-repeat ticks once a second; its period is in seconds.
    static constexpr uint32_t AutoRepeatTickMs = 1000;
    static constexpr uint32_t DefaultAutoRepeatSeconds = 10;
    // The maker, whose devices this network gives the maker's engine.
    static constexpr uint16_t MakerManufacturerID = 151;

    // The window texts the network produces.
    static const char* const ManualMenuLockText;
    static const char* const SlaveErrorText;

    // myNID is the network's number (MyID). The network does not join its owner's component list: the
    // owner keeps it and frees it.
    TBaseHARTNetwork(TComponent* AOwner, int myNID);
    ~TBaseHARTNetwork() override;

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }
    int MyID() const { return FMyID; }

    // The transport (not owned; the network learns when it is freed). Setting it installs the
    // single-device handlers on it.
    TComEngine* GetComEngine() const { return FComEngine; }
    void SetComEngine(TComEngine* Value);

    TSystemStatus GetSystemStatus() const { return FSystemStatus; }
    // Adds the link unless it is already registered / removes it when present. Links are not owned.
    void RegisterLink(THARTNetworkEventLinks* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(THARTNetworkEventLinks* aEventLink) { FEventLinks.Unregister(aEventLink); }

    // ---- Single-device batches ----

    // Runs the batch list that the caller has prepared on the engine of the device with handle index,
    // under the state sys_status. An empty list, an unknown handle, or a first control step that declines
    // starts nothing: no event, no state change (a declined list is cleared).
    void StartSingleBatchCommandList(uint8_t index, TSystemStatus sys_status);
    // The same batch, run again AutoRepeatTimeInSec seconds after every good end until stopped; nothing
    // while the mode is already on.
    void StartSingleBatchCommandListAutoTimerRepeatMode(
        uint8_t index, uint32_t AutoRepeatTimeInSec, TSystemStatus sys_status);
    void StopAutoTimerRepeatMode() { StopAutoRepeat(); }
    bool AutoRepeatTimerIsProgress() const { return FAutoRepeatTimerModeAktiv; }
    // Sends the request the caller has assembled in the device's engine. From idle it opens a
    // single-device batch under sys_stat_OneCMD in which the request counts as step 0 of the engine's
    // batch list.
    void SendOneCmd(uint8_t index);
    // Asks the running single-device batch to end; the next reply or silence ends it after asking the
    // window, and the cancel time-out forces the end when nothing comes.
    void CancelSingleBatch();
    // Cancels whatever runs, by state (detection, parameter transfer, a single command, polling,
    // recording); nothing in the other states.
    void CancelInProgressProcess();
    // Stops a running or paused polling at once.
    void TerminatedInProgressProcess();
    void ClearDetectAndBacthcmdIndex();
    // Record the request to stop a parameter read or write; CancelInProgressProcess also cancels the
    // running batch.
    void GetParamsCancel() { FGetParamsCancelRequest = true; }
    void SendParamsCancel() { FSendParamsCancelRequest = true; }

    // ---- Detection ----

    // Plain scan of the polling addresses 0 to aMaxAddress (at most 63); the device list is cleared first.
    void Detect(uint8_t aMaxAddress);
    // Scan from start_cim to end_cim (an end of 64 or more counts as 63) with MaxRetryNum transport
    // retries per request; OnlyFirstDetectOn stops at the first device found; the device list is kept
    // when aNoClearDeviceListBeforeStarDetect. Nothing when end_cim < start_cim or start_cim >= 64.
    void SpecialDetect(uint8_t MaxRetryNum, bool OnlyFirstDetectOn, uint8_t start_cim, uint8_t end_cim,
        bool aNoClearDeviceListBeforeStarDetect);
    // Requests the end of detection after the current address; arms the cancel time-out.
    void DetectCancel();
    bool DetectingIsProgress() const { return FDetectInProgress; }
    // A plain scan stops after the first device found (true at creation).
    bool GetOnlyFirstDetect() const { return FOnlyFirstDetect; }
    void SetOnlyFirstDetect(bool Value) { FOnlyFirstDetect = Value; }
    uint8_t AktMaxDetectIndex() const { return FMaxDetectIndex; }

    // ---- Device list ----

    // The engine / device object of the device with that handle; null when the handle is not below the
    // count.
    THART_Generic* GetDevice(int index) const;
    THARTDeviceObject* GetDevice_(int index) const;
    // The engine of the first device with that device identifier; null when none.
    THART_Generic* GetDeviceByDevID(uint32_t aDevID) const;
    int DeviceCount() const { return static_cast<int>(FDevices.size()); }
    // Frees every device object (each with its engine and windows) and empties the list.
    void Devices_FreeAll();
    bool GetDeviceIDPossibleZeroModeEnabled() const { return FDevIDPossibleZeroModeOn; }
    // On a change, passes the mode to every device's engine.
    void SetDeviceIDPossibleZeroModeEnabled(bool Value);
    void SetDevIDPossibleZeroModeATDevIndex(int devIndex, bool devid_possible_zero_en);
    bool GetDevIDPossibleZeroModeATDevIndex(int devIndex) const;
    // True when a device other than the one with handle AktAdr has that polling address.
    bool DevicePollingAddressIsUsed(uint8_t KeresendoSAddress, int AktAdr) const;
    // Devices with a measurement window / a trend window / a visible trend window.
    int MeasWindowNumbers() const;
    int TrendWindowNumbers() const;
    int VisibleTrendWindowNumbers() const;
    // The programming window of the device whose programming window was opened last; null when none.
    QObject* DevicePrgWin() const;
    bool DeviceCalibrateIsEnabled(int dev_index) const;

    // ---- Device windows (nothing, false or -1 for a handle not below the device count) ----

    // Shows the measurement window at myRect's left and top when the device has none, and polls the
    // device for it.
    void ShowDeviceMeroAblak(int dev_index, const QRect& myRect);
    void HideDeviceMeroAblak(int dev_index);
    void HideAllDeviceMeroAblak();
    // Runs the programming / calibration window modally, relaying its show and close events.
    void ShowDeviceProgAblak(int dev_index);
    void ShowDeviceCalAblak(int dev_index);
    void ShowDeviceTrendAblak(int dev_index);
    // Closes (Win_Free_AT_Close: frees) the trend window, asking first when unsaved samples would go.
    void CloseDeviceTrendAblak(int dev_index, bool Win_Free_AT_Close);
    void CloseAllDeviceTrendAblak(bool Win_Free_AT_Close);
    bool IsDeviceEchoMapSupported(int aDevIndex) const;
    bool IsDeviceEchoMapCreatedOk(int aDevIndex) const;
    void ShowDeviceEchoMapAblak(int aDevIndex);
    void CloseDeviceEchoMapAblak(int aDevIndex, bool aWinFreeAtClose);
    bool IsDeviceHasFactoryCalWindow(int aDevIndex) const;
    bool IsDeviceSupportedFactoryCalWindow(int aDevIndex) const;
    bool IsDeviceShowingFactoryCalWindow(int aDevIndex) const;
    bool IsDeviceFactoryCalWindowShowEnabled(int aDevIndex) const;
    bool IsDeviceFactoryCalWinCreatedOk(int aDevIndex) const;
    int ShowDeviceFactoryCalWinModal(int aDevIndex);
    void ShowDeviceFactoryCalWinNormal(int aDevIndex);
    void CloseDeviceFactoryCalWin(int aDevIndex, bool aFreeAndDestroyWindow);

    // ---- Polling list ----

    int PollingListCount() const { return static_cast<int>(FPollingList.size()); }
    TPollingListItem* PollingListItem(int Index) const;
    // The entry of that device, or null.
    TPollingListItem* FoundPollingListItemByDevIndexID(int dev_index_id) const;
    bool PollingIsInProgress() const { return FPollingInProgress; }

    // ---- Multi-device batches ----

    // Asks a running multi-device batch to end (unless the engine under the cursor may not be aborted).
    void CancelMultiBatchProgress();

    // ---- Events ----

    TDeviceRepeatTimerProgressEvent OnRepeatTimerProgress;
    // A reply was accepted / refused.
    TNDeviceChangedEvent OnDeviceChanged;
    TNDeviceChangedEvent OnDeviceFrameError;
    // The running window's verdict on an accepted / refused reply.
    TNDeviceChangedEventPrgWF OnDeviceChangedPrgCalWF;
    TNDeviceChangedEventPrgWF OnDeviceErrorPrgCalWF;
    TDeviceSimpleCMDStartEvent OnOneDeviceCMDStart;
    TDeviceSimpleCMDProgressEvent OnOneDeviceCMDProgress;
    TDeviceSimpleCMDCancelEvent OnOneDeviceCMDCancel;
    TDeviceSimpleCMDEndEvent OnOneDeviceCMDEnd;
    TDeviceSimpleCMDEndCancelEvent OnOndeDeviceCMDEndCancel;
    TDeviceSimpleCMDErrorEvent OnOneDeviceCMDError;
    TSystemStateChangedEvent OnSystemStatusChanged;
    TDeviceSearchingStartEvent OnDeviceSearchingStart;
    TDeviceSearchingProgressEvent OnDeviceSearchingProgress;
    TDeviceSearchingCancelEvent OnDetectCancelByUserEnabled;
    TNEndOfDetectEvent OnEndOfDetect;
    TDeviceSearchingEndCancelEvent OnDetectCancelByUser;
    TErrorOfDetectEvent OnErrorByDeviceDetect;
    TProgWinShowEvent OnDeviceProgWinShow;
    TProgWinCloseEvent OnDeviceProgWinClose;
    TCalWinShowEvent OnDeviceCalWinShow;
    TCalWinCloseEvent OnDeviceCalWinClose;

protected:
    // The device factory: a new device object for the device just identified, with this network as
    // owner, Handle as its MyDevID and MyID as its node number; null when the device is not supported.
    // This network makes headless device objects: a THARTVtlDeviceObject (the maker's engine) for the
    // maker's manufacturer identifier, a THARTDeviceObject (the generic engine) for any other.
    virtual THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // ---- Core (TBaseHARTNetwork.cpp) ----
    void SetSystemStatus(TSystemStatus Value);
    // Writes a line to the transport's log window, when there is one.
    void AddLog(const QString& ClassWord, const QString& Text,
        TLogClassType Type = TLogClassType::LogClass_AutoByClassName) const;
    // One line per processed reply.
    void LogAnswer(THART_Generic* Engine, TComError r) const;
    void InstallSingleBatchHandlers();
    void InstallHandlers(std::function<void(const QByteArray&)> Received, std::function<void(const QString&)> Error,
        std::function<void(const QString&)> SendError);
    // Hands a frame to the transport; without a transport the current send-error handler hears of it.
    void TransportSend(const QByteArray& Frame);
    void TransportReSendLastFrame();
    int TransportReSendNum() const;
    void SetTransportRetries(int Count);
    void StartCancelTimeOut(uint32_t ms);
    void StopCancelTimeOut();
    void CancelTimeOutExpired();
    template <class Getter, class... Args> void FireLinksSafely(Getter getter, Args... args) const;

    // ---- Batch walk (TBaseHARTNetworkWalk.cpp) ----
    enum class TWalkResult { Sent, Finished };
    // How a walk sends its steps and whether it reports its progress.
    struct TWalkMode {
        THART_Generic* Engine = nullptr;
        bool RaiseProgress = false;
        // Sends the request the step has assembled; returns the run stamp it went out under.
        std::function<uint32_t()> SendRequest;
    };
    uint8_t NextBatchStep(const THART_Generic* Engine, uint8_t i) const;
    uint8_t SkipToGroupEnd(THART_Generic* Engine, uint8_t i) const;
    // The checks of the first step before a batch starts: false when the batch declines to start.
    bool PreCheckFirstStep(THART_Generic* Engine);
    TWalkResult WalkAdvance(const TWalkMode& Mode, bool move);
    TWalkResult WalkEvaluate(const TWalkMode& Mode, uint8_t i);
    TWalkResult WalkContinueAt(const TWalkMode& Mode, uint8_t i);
    TWalkResult WalkAfterSeparator(const TWalkMode& Mode, uint8_t i);
    TWalkResult WalkSend(const TWalkMode& Mode, uint8_t i);
    void RaiseSingleProgress(bool QueryState, uint8_t Cmd, const QString& Text);

    // ---- Single-device batches (TBaseHARTNetworkSingleBatch.cpp) ----
    bool BeginSingleBatch(uint8_t index, TSystemStatus sys_status);
    // Sends the engine's assembled request; returns the run stamp the request went out under.
    uint32_t SendDeviceFrame(uint8_t index);
    void SingleBatchAdvance(bool move);
    void SingleBatchReceived(const QByteArray& Buffer);
    void SingleBatchError(const QString& Text);
    void SingleBatchSendError(const QString& Text);
    void ActOnAcceptedReply(THART_Generic* Engine, TRetryErrorMode Mode);
    void ActOnRefusedReply(THART_Generic* Engine, TRetryErrorMode Mode);
    // False when the walk must stop because the batch ended by cancel.
    bool SingleBatchCancelCheck();
    void SingleBatchEnd(bool Error);
    void SingleBatchCancelEnd();
    void AskSingleBatchCancel();
    void AskSingleBatchError(const QString& Text, TRetryErrorMode Mode);
    // After an end with error (or by cancel) on a maker device left in a remote mode: sends the cancel of
    // that mode without waiting for the device.
    void CancelRemoteModeAfterEnd(THART_Generic* Engine);
    QString HARTErrorText(const THART_Generic* Engine) const;
    TWalkMode SingleWalkMode();

    // ---- Auto-repeat (TBaseHARTNetworkAutoRepeat.cpp) ----
    // Leaves the auto-repeat mode; the repeated device's batch list is cleared unless it is KeepListOf.
    void StopAutoRepeat(int KeepListOf = -1);
    void ArmAutoRepeat();
    void NotifyRepeatProgress();
    bool RunAutoRepeatBatch();
    void AutoRepeatTimerTick();

    // ---- Detection (TBaseHARTNetworkDetection.cpp) ----
    void StartDetection();
    // Prepares the detection batch for the current address and sends its first request; false when the
    // batch declines to start.
    bool DetectSendFirstRequest();
    void DetectNextAddress();
    void DetectionReceived(const QByteArray& Buffer);
    void DetectionError(const QString& Text);
    void DetectionSendError(const QString& Text);
    void DetectionPortFailure(const QString& Text);
    TWalkResult DetectionWalk(bool move);
    void EndDetectionCore();
    void EndDetection();
    void EndDetectionByCancel();
    // 0 added, 1 no device object, 2 already listed.
    int AddFoundDevice();
    // The listed device with the same unique identity (manufacturer, device type, device identifier) as
    // Engine; null when none.
    THARTDeviceObject* FindDeviceByDevID(const THART_Generic* Engine) const;
    void UpdateListedDevice();
    void ReportDetectProgress(int position, TFoundTypes Result, const QString& Message = {});
    void RaiseDetectError(const QString& Text, bool process_end);
    QString FoundDeviceText() const;

    // ---- Device windows and the polling list (TBaseHARTNetworkDevices.cpp) ----
    // Adds (add) or withdraws a polling reason for a device; true when it added an entry or removed the
    // one it was asked to withdraw.
    bool UpdatePollingList(uint8_t device, bool add, TPollingItemType reason);
    int PollingListIndexOf(int dev_index_id) const;
    QString DeviceIdentText(int dev_index) const;
    // Asks whether a trend window with unsaved samples may be freed; the answer as a modal result.
    TModalResult AskTrendWindowClose(THARTDeviceObject* Device, bool ToAllButtons) const;
    void BindTrendWindowEvents(THARTDeviceObject* Device);
    void CloseTrendWindow(THARTDeviceObject* Device, bool Free);

    // ---- Parts of polling, recording and multi-device batches this core calls (TBaseHARTNetworkHooks.cpp)
    void DevicesPollingStop();
    void PollingStop();
    void RequestPollingStop();
    void RequestPollingPause();
    void PollingResume();
    void SuspendRecording(bool RestartIdleChecker);
    void ResumeRecording();
    void StopRecording();
    void StartRecordingIdleCheckerWhenIdle();
    bool CountsRecordingTransmissions() const;
    void EndMultiBatchByTimeOut();

    // ---- Fields ----
    TEventLinkList<THARTNetworkEventLinks> FEventLinks;
    std::unique_ptr<TMyTimer> FTimeOutTimer_CancelTime;
    bool FTimeOutTimer_Progress = false;
    uint32_t FTimeOutTimer_TimeOutValue = DefaultCancelTimeOut;
    TComEngine* FComEngine = nullptr;
    std::vector<THARTDeviceObject*> FDevices;
    int FMyID;
    std::unique_ptr<TMyTimer> FAutoRepeatTimer;
    bool FAutoRepeatTimerModeAktiv = false;
    int FAutoRepeatTimerStateIndex = 0;
    uint32_t FAutoRepeatTimerTimeValue = DefaultAutoRepeatSeconds;
    uint32_t FAktRepeatTimerTimeValue = DefaultAutoRepeatSeconds;
    uint8_t FAutoRepeatTimerDevIndex = 0;
    TSystemStatus FAutoRepeatTimerDevSysStat = TSystemStatus::sys_stat_IDLE;
    int FMaxReSendRetryNum = DefaultMaxReSendRetryNum;
    TSystemStatus FSystemStatus = TSystemStatus::sys_stat_IDLE;
    bool FGetParamsCancelRequest = false;
    bool FSendParamsCancelRequest = false;
    bool FOneDeviceCmdInProgress = false;
    bool FOneDeviceCmdCancelRequest = false;
    bool FOneDivceCmdCancelProgress = false;
    TComponent* FOwner;
    uint8_t detectindex = 0;
    uint8_t batchcmdindex = 0;
    uint8_t FLastCmdDeviceIndex = 0;
    bool FSingleLastCMDNoAnswerError = false;
    int32_t FAktCmdBatchCommandNum = 0;
    int32_t FAktCmdBatchIndexNum = 0;
    // Counts the operations started; an end compares it to see whether a handler started a new one.
    uint32_t FRunStamp = 0;
    // The cancel of a remote mode went out after an end; its reply (or silence) is consumed quietly.
    bool FRemoteCancelReplyPending = false;
    // The send-error handler of the running operation, for a send without a transport.
    std::function<void(const QString&)> FSendErrorHandler;

    // Detection.
    TOwnedObject<THART_Generic> HART_DeviceForDetection;
    bool FOnlyFirstDetect = true;
    bool FSpecialDetectMetodOn = false;
    uint8_t FSpecialDetectKezdoCim = 0;
    uint8_t FSpecialDetectVegCim = MaxPollingAddress;
    uint8_t FSpecialDetectMaxRetryNum = 1;
    bool FSpecialDetectOnlyFirstDetectOn = false;
    bool FSpecialDetectModeNoClearDevList = false;
    TFoundTypes FDetectStateProgress = TFoundTypes::f_searching;
    bool FDetectStopRequest = false;
    bool FDetectInProgress = false;
    uint8_t FMaxDetectIndex = MaxPollingAddress;

    // Device list and windows.
    bool FDevIDPossibleZeroModeOn = false;
    int FLasDevProgWinIndex = -1;

    // Polling and multi-device batches, as far as this core uses them.
    std::vector<std::unique_ptr<TPollingListItem>> FPollingList;
    bool FPollingInProgress = false;
    bool FPollingPaused = false;
    bool FBatchInProgress = false;
    bool FBatchStopRequest = false;
};

template <class Getter, class... Args> inline void TBaseHARTNetwork::FireLinksSafely(Getter getter, Args... args) const
{
    FEventLinks.ForEach([&](THARTNetworkEventLinks* link) {
        auto handler = (link->*getter)();
        if (!handler)
            return;
        try {
            handler(args...);
        } catch (...) {
            // A listener's failure must not stop the others nor the network's own operation.
        }
    });
}
