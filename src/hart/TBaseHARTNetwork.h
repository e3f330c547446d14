#pragma once
// The scheduler of one HART network: one transport engine on one port and the device objects found on
// it. Everything that talks to a device goes through it, one request at a time: it takes the request a
// device engine has assembled, sends it through the transport, hands the reply back to the engine's
// Process, tells the windows through events, lets the window that started a batch decide after each step
// (TRetryErrorMode) and walks the engine's batch list until the batch ends.
//
// Operations: detection (Detect, SpecialDetect), single-device batches (StartSingleBatchCommandList, with
// an auto-repeat mode, and the plain send SendOneCmd), multi-device batches (GetTagsMessage,
// StartMultiBatchCommandList, and the background command), cyclic polling, recording, the device list and
// the requests for a device's windows. The network is headless: windows are reached only through the device objects'
// virtual operations (THARTDeviceObject), questions only through the user-dialog service.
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
#include "hart/HARTFrame.h"
#include "hart/HARTNetworkTypes.h"
#include "hart/TBatchWalker.h"
#include "hart/THARTDeviceObject.h"
#include "hart/THARTNetworkEventLinks.h"
#include "hart/TNetworkErrorCause.h"
#include "hart/TPollingListItem.h"
#include "hart/TRecordingCmdList.h"
#include "params/ManufacturerIDs.h"
#include "platform/LogSink.h"
#include "platform/OwnedObject.h"
#include "platform/TClockTimer.h"
#include "platform/TComponent.h"
#include "platform/UserDialogs.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TComEngine;
class THART_VtlGeneric;
enum class TComState : uint8_t;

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
    // Polling: errors of an entry that stay silent before they are reported, transport retries per
    // request, the system time limit (30 days) and the tick of both time limits.
    static constexpr int DefaultPollingErrorNumThreshold = 3;
    static constexpr int DefaultPollingTransportRetries = 1;
    static constexpr uint32_t DefaultPollingSystemLimitSeconds = 2592000;
    static constexpr int64_t PollingLimitTickMs = 1000;
    // Recording: idle seconds before a suspended silent recording resumes, the idle checker's tick,
    // transport retries per request and network resends of a damaged reply.
    static constexpr uint32_t DefaultRecordingSuspendSeconds = 10;
    static constexpr int64_t RecordingIdleTickMs = 1000;
    static constexpr int DefaultRecordingTransportRetries = 3;
    static constexpr int DefaultRecordingResends = 3;

    // The window texts the network produces.
    static const char* const ManualMenuLockText;
    static const char* const SlaveErrorText;
    // Added to "No answer!" when the silent device was last seen in a remote mode, outside a write session
    // (whose claim says so itself).
    static const char* const RemoteModeLeftText;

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
    // Why the error being reported (or the last one) came about; valid while an error event's handlers run.
    const TNetworkErrorCause& LastErrorCause() const { return FLastErrorCause; }
    // Adds the link unless it is already registered / removes it when present. Links are not owned.
    void RegisterLink(THARTNetworkEventLinks* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(THARTNetworkEventLinks* aEventLink) { FEventLinks.Unregister(aEventLink); }

    // ---- Single-device batches ----

    // Runs the batch list that the caller has prepared on the engine of the device with handle index,
    // under the state sys_status. An empty list, an unknown handle, or a first control step that declines
    // starts nothing: no event, no state change (a declined list is cleared). While another batch runs (a
    // repeated read in the background leaves its window usable) nothing starts either, except from the
    // running batch's end events.
    void StartSingleBatchCommandList(uint8_t index, TSystemStatus sys_status);
    // The same batch, run again when the countdown of AutoRepeatTimeInSec seconds that every good end
    // starts has run out, until stopped; nothing while the mode is already on.
    void StartSingleBatchCommandListAutoTimerRepeatMode(
        uint8_t index, uint32_t AutoRepeatTimeInSec, TSystemStatus sys_status);
    void StopAutoTimerRepeatMode() { StopAutoRepeat(); }
    bool AutoRepeatTimerIsProgress() const { return FAutoRepeat.FAutoRepeatTimerModeAktiv; }
    // Sends the request the caller has assembled in the device's engine. From idle it opens a
    // single-device batch under sys_stat_OneCMD in which the request counts as step 0 of the engine's
    // batch list.
    void SendOneCmd(uint8_t index);
    // Asks the running single-device batch to end; the next reply or silence ends it after asking the
    // window, and the cancel time-out forces the end when nothing comes.
    void CancelSingleBatch();
    // The program ends: the running single-device batch ends as the user's Cancel answered Yes ends it (at
    // its next turn, the window asked; the cancel of a remote mode goes out where that end sends it), and
    // the request on the line is not sent again, so that nothing is written after this call. Nothing when
    // no single-device batch runs.
    void CancelSingleBatchForClose();
    // Cancels whatever runs, by state (detection, parameter transfer, a single command, polling,
    // recording); nothing in the other states.
    void CancelInProgressProcess();
    // The port is gone: stops a running or paused polling at once, as ended by the port.
    void TerminatedInProgressProcess();
    void ClearDetectAndBacthcmdIndex();
    // Record the request to stop a parameter read or write; CancelInProgressProcess also cancels the
    // running batch.
    void GetParamsCancel() { FSingleBatch.FGetParamsCancelRequest = true; }
    void SendParamsCancel() { FSingleBatch.FSendParamsCancelRequest = true; }
    // The error of the last single-device batch that failed, as the line or the device gave it (without
    // WriteFailureReport's lines).
    const QString& LastErrorText() const { return FSingleBatch.FLastErrorText; }
    // What a report of the last single-device batch adds behind its error text when the batch was a maker's
    // write session: the parameter whose write failed, and what is known of the session now
    // (WriteBatchClaim as the device's session record stands), each behind a line break. Empty after any
    // other batch. A report made later than the end (a tool's, once the cancel has had its answer) asks here,
    // so that it says what holds then.
    // CancelSentLater false: for a tool that ends with its run, which promises no cancel after it.
    QString WriteFailureReport(bool CancelSentLater = true) const;
    // The writes of the device's last session that the device refused while the batch went on to a good end
    // (a step the walk passes over on "INVALID SELECTION!"), each said as a failed write is (the reply, the
    // parameter), then what is known of the session now; empty when the session holds no such refusal.
    QString RefusedWritesReport(uint8_t Device, bool CancelSentLater = true) const;
    // The single-device batch that ended last (asked from its end events on) was a write session that went
    // on to a good end past writes the device refused: the device's session record says which, and nothing
    // may take them for written.
    bool EndedWithRefusedWrites() const { return FSingleBatch.FEndedWithRefusedWrites; }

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
    bool DetectingIsProgress() const { return FDetection.FDetectInProgress; }
    // A plain scan stops after the first device found (true at creation).
    bool GetOnlyFirstDetect() const { return FDetection.FOnlyFirstDetect; }
    void SetOnlyFirstDetect(bool Value) { FDetection.FOnlyFirstDetect = Value; }
    uint8_t AktMaxDetectIndex() const { return FDetection.FMaxDetectIndex; }

    // ---- Device list ----

    // The engine / device object of the device with that handle; null when the handle is not below the
    // count.
    THART_Generic* GetDevice(int index) const;
    THARTDeviceObject* GetDevice_(int index) const;
    // Replies dropped since creation because they answered an earlier request, not the one awaited.
    uint64_t GetDroppedReplyCount() const { return FDroppedReplyCount; }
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

    int PollingListCount() const { return static_cast<int>(FPolling.FPollingList.size()); }
    TPollingListItem* PollingListItem(int Index) const;
    // The entry of that device, or null.
    TPollingListItem* FoundPollingListItemByDevIndexID(int dev_index_id) const;
    bool PollingIsInProgress() const { return FPolling.FPollingInProgress; }

    // ---- Multi-device batches (TBaseHARTNetworkMulti.cpp) ----

    // Reads the identification batch (tag, descriptor, date, message, first measured value) of every
    // device whose device identifier is set or may be 0, device after device, under sys_stat_GETDevINFO.
    // Nothing without devices; an end with error at once when no device takes part.
    void GetTagsMessage();
    // Runs the batch lists the caller has prepared on the selected devices (whose identifier takes part),
    // device after device, under sys_status. Nothing at all (no event) when no such device has a batch.
    void StartMultiBatchCommandList(TSystemStatus sys_status);
    // Asks a running multi-device batch to end at the next reply and arms the cancel time-out; nothing
    // while the engine of the device being read may not be interrupted.
    void CancelMultiBatchProgress();
    // The first device after last_dev_index (from 0 when negative) whose identifier takes part; -1 when none.
    int GetNextMultiBatchDevIndex(int last_dev_index) const;
    // Sends the request the caller has assembled in the device's engine under sys_stat_OneCMDAtBackground;
    // its reply is walked as a single-device batch from the step the engine's walk stands at.
    void SendOneCmdAtBackground(uint8_t aIndex);

    // ---- Polling (TBaseHARTNetworkPolling.cpp) ----

    // Start cyclic polling of the devices with a measurement or visible trend window / of the list kept
    // with AddItemToPollingList; true when polling runs. Refused (false, logged) once the system time
    // limit has expired on this network.
    bool DevicesPollingOn_ATMeasWindowMode();
    bool DevicePollingOn_ATNoWindowModeEnabled();
    // Polls every entry once, then stops.
    bool DevicePollingOn_ONECycle();
    // Stops polling at the next reply or silence (at once while paused); the time limits stop counting.
    void DevicesPollingStop();
    // Stops polling at once.
    void DevicesPollingStopImmediately();
    // Before the line closes: a single-device batch still running ends first (CancelSingleBatchForClose;
    // the answer to the cancel of a remote mode its end sends is awaited), then polling stops, and each
    // device that still owes the cancel of its remote mode gets it, one after another; Done runs after the
    // last answer or silence, or once the line fails. False (Done not run) when no batch runs and nothing is
    // owed, or the line is not open.
    bool SendOwedRemoteCancelsBeforeClose(std::function<void()> Done);
    // A device of the network still owes the cancel of the remote mode a failed session left it in.
    bool RemoteCancelsOwed() const;
    // Switches the user time limit (seconds; 0 switches it off); bounded by the system limit.
    void SetDevicePollingUserMaxTimerMode(bool max_timer_mode_active, uint32_t max_timer_value);
    // In no-window mode only (otherwise false): add / withdraw a device (true when an entry was added /
    // removed), empty the list (stopping a running polling first).
    bool AddItemToPollingList(int dev_index_id);
    bool DelItemFromPollingList(int dev_index_id);
    bool ClearAllItemFromPollingList();
    // The last progress state while polling runs, otherwise -1.
    int GetPollingProgressState() const;
    int PollingProgressState() const { return GetPollingProgressState(); }
    // -1 while polling runs, otherwise the device polled last.
    int LastPollingDeviceIndex() const;
    // "h:mm:ss".
    static QString SecondsToTimeStr(uint32_t seconds);
    bool PollingStateIsProgress() const { return FPolling.FPollingInProgress; }
    bool PollingStateIsPaused() const { return FPolling.FPollingPaused; }
    bool PollingNoWindowModeEnabled() const { return FPolling.FPollingIsNoWindowModeEN; }
    void SetPollingNoWindowModeEnabled(bool Value) { FPolling.FPollingIsNoWindowModeEN = Value; }
    bool PollingUserMaxTimerActive() const { return FPolling.FPollingUserMaxTimerModeEnabled; }
    bool PollingSystemMaxTimerActive() const { return FPolling.FPollingGlobalMaxTimerModeEnabled; }

    // ---- Recording (TBaseHARTNetworkRecording.cpp) ----

    // Starts recording the device (aRecordingMode 0 normal, 1 silent background) at once / once
    // StartRecordingStartTrigger comes; true when a recording runs or waits afterwards, false when the
    // device offers no recording or its engine no batch for the mode.
    bool StartRecordingNow(int aRecordingMode, int aRecordingOptions, int aDevIndexID);
    bool StartRecordingAndWaitStartTrigger(int aRecordingMode, int aRecordingOptions, int aDevIndexID);
    // The start trigger of a waiting (or suspended) recording of that device; any other recording ends.
    bool StartRecordingStartTrigger(int aDevIndexID);
    // Stops the recording of that device (-1: any) at its next reply, or at once when aStopImmediately
    // and it runs silently or is suspended, or when no reply is awaited.
    void StopRecording(int aDevIndexID, bool aStopImmediately);
    bool RecordingIsProgress() const { return FRecording.FRecordingProgress; }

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
    TDeviceSimpleCMDEndCancelEvent OnOneDeviceCMDEndCancel;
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
    TDeviceBatchCMDStartEvent OnDevicesBatchCMDStart;
    TDeviceBatchCMDProgressEvent OnDevicesBatchCMDProgress;
    TDeviceBatchCMCancelEvent OnDevicesBatchCMDCancel;
    TDeviceBatchCMDEndEvent OnDevicesBatchCMDEnd;
    TDeviceBatchCMDEndCancelEvent OnDevicesBatchCMDEndCancel;
    TDeviceBatchCMDErrorEvent OnDevicesBatchCMDError;
    TDeviceStartPollingEvent OnPollingDevicesStart;
    TDevicePollingProgressEvent OnPollingDeviceProgress;
    TDevicePollingProgressMaxTimerEvent OnPollingMaxTimerProgress;
    TDevicePollingProgressGlobalMaxTimerEvent OnPollingGlobalMaxTimerProgress;
    TDevicePollingPausedEvent OnPollingPaused;
    TDevicePollingPausedResumeEvent OnPollingResumed;
    TDevicePollingEndEvent OnPollingDeviceEnd;
    TDevicePollingErrorEvent OnPollingDeviceError;
    TDevicePollingNoMoreErrorEvent OnPollingDeviceNoMoreError;
    TRecordingStartEvent OnRecordingStart;
    TRecordingStartEvent OnRecordingStartButWaitStartTriggerSignal;
    TRecordingProgressEvent OnRecordingProgress;
    TRecordingStopEvent OnRecordingStop;
    TRecordingFirstCycleEndEvent OnRecordingFirstCycleEnd;
    TRecordingErrorEvent OnRecordingError;
    TRecordingIDLECheckerTimerProgressEvent OnRecordingIDLECheckerProgress;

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
    // A reply was processed: logs it and keeps its analysis as the cause of an error it leads to.
    void AnswerTaken(THART_Generic* Engine, TComError r);
    // Whether the engine's log keeps lines now; texts that cost formatting are built only then.
    bool LogShown() const;
    // The last reply was a whole frame of the device asked (possibly for another command): its response
    // code, status and command are the device's own, not line noise.
    static bool ReplyFrameIntact(const THART_Generic* Engine);
    // The last reply was damaged on the line (noise in place of the frame, a broken checksum, a cut
    // frame) or the device reports a communication error: worth sending the request again.
    static bool ReplyGarbledOrCommError(const THART_Generic* Engine);
    // The last reply was an intact frame in which the device says it is busy (response code 32).
    static bool ReplyDeviceBusy(const THART_Generic* Engine);
    // The device type that answers busy while its manual menu is open: the maker's JP800, whose type code
    // is the private-label one.
    static constexpr uint16_t ManualMenuBusyDeviceType = PrivateLabelDeviceTypeID;
    // A device of that type said it is busy: its manual menu is open.
    static bool ReplyBusyInManualMenu(const THART_Generic* Engine);
    // The device refused the request's selection (response code 2).
    static bool ReplyInvalidSelection(const THART_Generic* Engine);
    // The last reply was refused for a checksum error or a wrong byte count, or (BusyToo) the device said it
    // is busy: the kinds a walk sends again without asking.
    static bool ReplyResentWithoutAsking(const THART_Generic* Engine, bool BusyToo);
    // The refused replies a single-device batch sends again unasked in its reading states: a broken
    // checksum, a wrong byte count, a communication error the device reports, the device busy. Noise in
    // place of a frame is not among them: the window decides on it.
    static bool ReplyResentWhileReading(const THART_Generic* Engine);
    void InstallSingleBatchHandlers();
    // A new operation takes the line: the one before it is abandoned (its ends and walks compare the run
    // stamp), the answer to a quiet cancel is no longer awaited, and no single-device batch is in progress
    // until the new operation is one.
    void TakeLine();
    // The transport's port failed for good: ends whatever runs with its error end.
    void ComEngineTerminated(const QString& ErrorStr);
    // The error handler hears the transport's text and, to decide on, its kind.
    void InstallHandlers(std::function<void(const QByteArray&)> Received,
        std::function<void(const QString&, TComErrorKind)> Error, std::function<void(const QString&)> SendError);
    // Hands the engine's request to the transport; without a transport the current send-error handler
    // hears of it.
    void TransportSend(const THART_Generic& Engine);
    // A reply to an earlier request than the one awaited (it came after its wait time, or answers a
    // transmission the transport repeated: another command, or the same command naming another parameter
    // or page) is dropped and counted with a log line and the wait for the current reply goes on; whatever
    // followed it in the same burst, and any other reply, goes to Received.
    void TakeReply(const QByteArray& Buffer, const std::function<void(const QByteArray&)>& Received);
    // The reply (a frame found in Buffer) has the awaited command and address but names another item.
    bool NamesAnotherItem(const QByteArray& Buffer, const THARTFramePlace& Frame) const;
    void TransportReSendLastFrame();
    int TransportReSendNum() const;
    void SetTransportRetries(int Count);
    void StartCancelTimeOut(uint32_t ms);
    void StopCancelTimeOut();
    void CancelTimeOutExpired();
    template <class Getter, class... Args> void FireLinksSafely(Getter getter, Args... args) const;

    // ---- Batch walk (TBaseHARTNetworkWalk.cpp) ----
    // Every operation walks its batch with TBatchWalker; these make each operation's policy, the rules in
    // which its walk differs and what it does at the walk's events. A policy serves one walk.
    // Single-device batches and detection walk Engine's list with batchcmdindex.
    TBatchWalkPolicy SingleWalkPolicy(THART_Generic* Engine);
    TBatchWalkPolicy DetectionWalkPolicy();
    TBatchWalkPolicy IdentificationWalkPolicy();
    TBatchWalkPolicy MultiBatchWalkPolicy();
    // Polling walks with a cursor of its own (Cursor), taken as the polled step when a request goes out.
    TBatchWalkPolicy PollingWalkPolicy(uint8_t& Cursor);
    TBatchWalkPolicy RecordingWalkPolicy();
    void RaiseSingleProgress(bool QueryState, uint8_t Cmd, const QString& Text);

    // ---- Single-device batches (TBaseHARTNetworkSingleBatch.cpp) ----
    bool BeginSingleBatch(uint8_t index, TSystemStatus sys_status);
    // Sends the engine's assembled request; returns the run stamp the request went out under.
    uint32_t SendDeviceFrame(uint8_t index);
    // The answered step is left (a repeating step with a further item goes out again) and the walk goes on.
    void SingleBatchAdvance();
    void SingleBatchReceived(const QByteArray& Buffer);
    void SingleBatchError(const QString& Text, TComErrorKind Kind);
    void SingleBatchSendError(const QString& Text);
    void ActOnAcceptedReply(THART_Generic* Engine, TRetryErrorMode Mode);
    void ActOnRefusedReply(THART_Generic* Engine, TRetryErrorMode Mode);
    // A cancel the user asked for is put to the window (OnOneDeviceCMDCancel); false when the batch ended
    // by it, so that nothing more of this turn is done.
    bool SingleBatchCancelCheck();
    // The end, then a good end's report of the writes the device refused (RefusedWritesReport).
    void SingleBatchEnd(bool Error);
    void EndSingleBatch(bool Error);
    void SingleBatchCancelEnd();
    void AskSingleBatchCancel();
    void AskSingleBatchError(const QString& Text, TRetryErrorMode Mode);
    // The question put to the window about the running batch (the error or the cancel question) is withdrawn
    // when the batch ends while it is open: its answer would act on nothing.
    void WithdrawBatchQuestion();
    void EndWithReport(const QString& Text);
    void ReportSingleBatchError(const QString& Text, uint8_t Device);
    // A batch ended for the program's end: the transport's retries come back for what goes out next.
    void RestoreRetriesAfterEndForClose();
    // After an end on a maker device left in a remote mode: after a failure (Failed: an error or a cancel)
    // sends the cancel of that mode without waiting for the device, or owes it when the device fell silent;
    // an owed cancel goes out after the next end the device answered.
    void SettleRemoteModeAfterEnd(THART_Generic* Engine, bool Failed);
    void OweRemoteCancelAfterSilence(THART_Generic* Engine);
    void AddDeviceLog(const THART_Generic& Engine, const char* Text,
        TLogClassType Type = TLogClassType::LogClass_AutoByClassName) const;
    // The device (a handle) answered while a cancel of its remote mode is owed: the cancel goes out now, its
    // answer or silence is taken quietly, and Then goes on with the running operation. False (nothing sent,
    // Then not called) when nothing is owed or the device is seen out of the remote mode. A line that fails
    // meanwhile is the running operation's error, or LineLost's where one is given.
    bool SendOwedRemoteCancel(uint8_t device, std::function<void()> Then, std::function<void()> LineLost = nullptr);
    // The close's cancels: polling stops and the owed cancels go out one after another (Done at once
    // when none is owed).
    void SendOwedCancelsBeforeClose();
    void SendNextOwedCancelBeforeClose(int From);
    // The close waits for the batch it ended: once that batch is over and the answer to its cancel of a
    // remote mode is in, the owed cancels follow.
    void CloseAfterBatchEnd();

    // ---- Single-device batches: the texts of their reports and the write session's record
    // (TBaseHARTNetworkSingleBatchTexts.cpp) ----
    // The error of a refused reply: the frame's and the device's verdicts, or what made the reply unusable.
    QString HARTErrorText(const THART_Generic* Engine) const;
    // Text with WriteFailureReport as it stands when the text is shown. Text as it is for a batch that writes
    // nothing.
    QString WithWriteFailure(const QString& Text) const;
    // Whether the error text of the running batch gets WithWriteFailure's sentences (a maker's write session).
    bool WriteSessionClaimFollows() const;
    // In a write state, a line break and the sentence naming the parameter whose write failed; else empty.
    QString FailedParameterLine() const;
    // A line break and WriteBatchClaim of the device's last write batch, as far as it is known now.
    QString SessionClaimNow(uint8_t Device, bool CancelSentLater = true) const;
    // What SessionClaimNow says of the cancel of the device's session now.
    TCancelSeen CancelClaimNow(uint8_t Device) const;
    // A text with the session's lines goes to the window: remembers a cancel it says is under way.
    void NoteCancelClaimShown(uint8_t Device);
    // The answer to the cancel a window was told is under way refused it, or the device did not take it: the
    // window is told on the next turn of the event loop (this runs inside the reading of the line).
    void ReportCancelNotTaken(uint8_t Device);
    // What becomes of the cancel of Maker's remote mode at the end of its failed session, as far as it is
    // known now: due, owed to a silent device, or none.
    TCancelSeen CancelAfterFailure(const THART_VtlGeneric& Maker) const;
    // No request can go out: no transport, or its port failed for good.
    bool LineLost() const;
    // The write session of the device's engine (a maker engine) takes what the line showed: the reply to
    // its write request, the end of the batch, the reply or silence to the cancel of its remote mode.
    void NoteWriteReply(THART_Generic* Engine);
    void NoteWriteSilence(THART_Generic* Engine);
    // The transport took the request of the running write session (OnFrameWritten): it counts as sent.
    void NoteRequestWritten();
    void NoteWriteSessionEnd(THART_Generic* Engine, bool Failed);
    void NoteCancelReply(THART_Generic* Engine);
    void NoteCancelSilence(THART_Generic* Engine);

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
    void DetectionError(const QString& Text, TComErrorKind Kind);
    void DetectionSendError(const QString& Text);
    void DetectionPortFailure(const QString& Text);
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

    // ---- Multi-device batches (TBaseHARTNetworkMulti.cpp) ----
    bool TakesPartInMultiBatch(int index) const;
    void PrepareMultiBatchRun();
    void RaiseMultiProgress(bool QueryState, int Expected, uint8_t Cmd);
    void IdentificationReceived(const QByteArray& Buffer);
    // Walks from the step under the cursor, or (Answered) on from the answered step, to the next request;
    // Expected is the count that request's progress notice carries.
    void IdentificationWalk(int Expected, bool Answered);
    bool IdentificationToNextDevice();
    void IdentificationNextDevice();
    void IdentificationEnd(bool Error);
    void IdentificationCancelEnd();
    void MultiBatchReceived(const QByteArray& Buffer);
    bool MultiBatchToNextDevice();
    void MultiBatchNextDevice();
    int NextSelectedBatchDevice(int last_dev_index) const;
    void MultiBatchEnd(bool Error);
    void MultiBatchCancelEnd();
    void FinishMultiBatch(bool Error, bool ByCancel);
    // The forced end of a multi-device batch when the cancel time-out expires.
    void EndMultiBatchByTimeOut();
    // The error protocol both multi-device runs share; each acts on the run in progress.
    int MultiRunDevice() const;
    void EndMultiRun(bool Error);
    void MultiRunNextDevice();
    void FailMultiRun(const QString& Text);
    void MultiRunError(const QString& Text, TComErrorKind Kind);
    void MultiRunSendError(const QString& Text);
    void AskMultiRunError(const QString& Text, TRetryErrorMode Mode);
    void MultiRunCancelEnd();
    bool TakeMultiRunAnswer(
        THART_Generic* Engine, const QByteArray& Buffer, bool ResendBusy, const QString& ErrorTitle, TComError& Result);

    // ---- Polling (TBaseHARTNetworkPolling.cpp) ----
    bool PollingStart();
    void InstallPollingHandlers();
    void PollingReceived(const QByteArray& Buffer);
    // After a reply of Device: pause, stop, or the next request of the walk.
    void PollingGoOnAfterReply(uint8_t Device);
    void PollingNextCommand(bool move);
    // Walks the polled device's batch from that step to its next request (or to the end of its turn).
    void PollingEvaluateFrom(uint8_t step);
    void PollingDeviceDone();
    // Makes the entry at Index the current one and sends its first request; false when it has no batch.
    bool PollingBeginEntry(int Index);
    void PollingStop();
    void PollingPause();
    void PollingResume();
    void RequestPollingPause();
    void RequestPollingStop();
    void PollingError(const QString& Text, TComErrorKind Kind);
    void PollingSendError(const QString& Text);
    // The port is gone or was never there: polling ends with its error end and "End polling by Port error."
    void PollingPortFailure(const QString& Text);
    void PollingComStateChanged(TComState State);
    void ReportPollingProgress(int DevIndex, int CmdIndex, int State);
    void RaisePollingError(const QString& Text, int DevIndex);
    // Counts a failure on the entry; beyond the threshold the polling error is raised instead.
    void CountPollingError(TPollingListItem* Entry, const QString& Text);
    // Withdraws a polling reason from the entry at Index while polling runs.
    bool WithdrawFromRunningPolling(int Index, TPollingItemType reason);
    void PurgePollingList();
    // The next entry not marked for removal after From (wrapping, From itself last); -1 when none. The
    // marked entries are freed and the found one becomes current.
    int NextPollingEntry(int From);
    TPollingListItem* CurrentPollingEntry() const;
    void StartPollingTimeLimit();
    void StopPollingTimeLimit();
    void PollingTimeLimitTick();
    void PollingLimitExpired(bool User);
    void ReportUserTimeLimit(bool Elapsed);
    void ReportSystemTimeLimit(bool Elapsed);

    // ---- Recording (TBaseHARTNetworkRecording.cpp) ----
    bool PrepareRecording(int mode, int options, int device);
    // The control steps at the current step before a run: false when the recording cannot run.
    bool RecordingPreCheck();
    void InstallRecordingHandlers();
    void StartSilentRecording(TRecordingStatusIn Status, const QString& LogText);
    void StartNormalRecording(TRecordingStatusIn Status, const QString& LogText);
    void RecordingRun();
    void RecordingEnd(bool Error);
    // Gives up the recording's outstanding request and hands the line back to the single-device handlers.
    void ReleaseRecordingLine();
    void RecordingAdvance();
    void RecordingAfterError();
    void RecordingEvaluate();
    void RecordingReceived(const QByteArray& Buffer);
    void RecordingError(const QString& Text, TComErrorKind Kind);
    void RecordingSendError(const QString& Text);
    void RecordingIdleTick();
    void StartRecordingIdleChecker();
    void StopRecordingIdleChecker();
    void ReportRecordingProgress(int Command, TRecordingState State);
    QString RecordingDeviceText(const QString& Pattern) const;
    void SuspendRecording(bool RestartIdleChecker);
    void ResumeRecording();
    // Ends a recording at once, giving up its outstanding request: another operation takes the line, or
    // the cancel time-out has expired.
    void StopRecording();
    void StartRecordingIdleCheckerWhenIdle();
    bool CountsRecordingTransmissions() const;

    // ---- Fields ----
    TEventLinkList<THARTNetworkEventLinks> FEventLinks;
    // The network's timers count on the program's clock: the cancel time-out, the auto-repeat countdown,
    // the polling time limits and the recording's idle checker.
    TClockTimer FTimeOutTimer_CancelTime { DefaultCancelTimeOut, [this] { CancelTimeOutExpired(); },
        TClockTimer::TKind::SingleShot };
    bool FTimeOutTimer_Progress = false;
    uint32_t FTimeOutTimer_TimeOutValue = DefaultCancelTimeOut;
    TComEngine* FComEngine = nullptr;
    std::vector<TOwnedObject<THARTDeviceObject>> FDevices;
    int FMyID;
    TClockTimer FAutoRepeatTimer { AutoRepeatTickMs, [this] { AutoRepeatTimerTick(); } };
    TClockTimer FPollingMaxTimeTimer { PollingLimitTickMs, [this] { PollingTimeLimitTick(); } };
    TClockTimer FRecordingIDLECheckerTimer { RecordingIdleTickMs, [this] { RecordingIdleTick(); } };
    int FMaxReSendRetryNum = DefaultMaxReSendRetryNum;
    TSystemStatus FSystemStatus = TSystemStatus::sys_stat_IDLE;
    TComponent* FOwner;
    uint8_t detectindex = 0;
    uint8_t batchcmdindex = 0;
    uint8_t FLastCmdDeviceIndex = 0;
    int32_t FAktCmdBatchCommandNum = 0;
    int32_t FAktCmdBatchIndexNum = 0;
    // Counts the operations started; an end compares it to see whether a handler started a new one.
    uint32_t FRunStamp = 0;
    // The cancel of a remote mode went out after an end; its reply (or silence) is consumed quietly.
    bool FRemoteCancelReplyPending = false;
    // The context of a report put off to the next turn of the event loop: it goes with the network.
    QObject FReportContext;
    // The end of the cancels sent before the line closes, while they go out.
    std::function<void()> FOwedCancelsDone;
    // The close waits for the batch it ended (and for the answer to the cancel that batch's end sent).
    bool FCloseAwaitsBatchEnd = false;
    // The send-error handler of the running operation, for a send without a transport.
    std::function<void(const QString&)> FSendErrorHandler;
    TNetworkErrorCause FLastErrorCause;
    // Whom the last requests went to and what they asked, the one awaited last; at most
    // RecentRequestCount, each once.
    static constexpr size_t RecentRequestCount = 16;
    std::vector<THARTFrameKey> FRecentRequests;
    // What the reply to the request awaited must name of it (its parameter, table and page), when its
    // engine knows.
    std::optional<THARTReplyEcho> FAwaitedEcho;
    uint64_t FDroppedReplyCount = 0;

    // Device list and windows.
    bool FDevIDPossibleZeroModeOn = false;
    int FLasDevProgWinIndex = -1;

    // ---- Each operation's state ----
    // Single-device batches (TBaseHARTNetworkSingleBatch.cpp).
    struct TSingleBatchData {
        bool FGetParamsCancelRequest = false;
        bool FSendParamsCancelRequest = false;
        bool FOneDeviceCmdInProgress = false;
        bool FOneDeviceCmdCancelRequest = false;
        bool FOneDeviceCmdCancelProgress = false;
        bool FSingleLastCMDNoAnswerError = false;
        // The end events of a batch are running: their handlers may start the next batch.
        bool FEndEventsRunning = false;
        // The batch ends for the program's end: the transport repeats its request no more.
        bool FEndsForClose = false;
        // The state the batch runs in, and the parameter its request out reads or writes (taken as the
        // request goes out, so that a failure reported after the end still names it).
        TSystemStatus FBatchStatus = TSystemStatus::sys_stat_IDLE;
        std::optional<int> FRequestParameter;
        // The request out belongs to the batch's write session and has not been written yet: the transport's
        // OnFrameWritten counts it as sent. A request refused, or given up before it went out, wrote nothing.
        bool FRequestUnwritten = false;
        // The error text of the last failure, before the write session's lines.
        QString FLastErrorText;
        // A window was told that the session's cancel is going out: when the device then refuses it (or
        // does not take it), the window is told that too.
        bool FCancelSaidUnderWay = false;
        // EndedWithRefusedWrites.
        bool FEndedWithRefusedWrites = false;
        // The scope of the question put to the window about this batch while it is open (AskSingleBatchError,
        // AskSingleBatchCancel).
        TQuestionScope* FOpenQuestion = nullptr;
    };
    TSingleBatchData FSingleBatch;

    // Auto-repeat of a single-device batch (TBaseHARTNetworkAutoRepeat.cpp); its timer is the network's.
    struct TAutoRepeatData {
        bool FAutoRepeatTimerModeAktiv = false;
        int FAutoRepeatTimerStateIndex = 0;
        uint32_t FAutoRepeatTimerTimeValue = DefaultAutoRepeatSeconds;
        uint32_t FAktRepeatTimerTimeValue = DefaultAutoRepeatSeconds;
        uint8_t FAutoRepeatTimerDevIndex = 0;
        TSystemStatus FAutoRepeatTimerDevSysStat = TSystemStatus::sys_stat_IDLE;
    };
    TAutoRepeatData FAutoRepeat;

    // Detection (TBaseHARTNetworkDetection.cpp).
    struct TDetectionData {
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
    };
    TDetectionData FDetection;

    // Polling (TBaseHARTNetworkPolling.cpp); its time-limit timer is the network's.
    struct TPollingData {
        std::vector<std::unique_ptr<TPollingListItem>> FPollingList;
        bool FPollingInProgress = false;
        bool FPollingPaused = false;
        int FLastPollingIndex = 0;
        uint8_t FPollingDeviceIndex = 0;
        uint8_t FPollingCmdIndex = 0;
        int FPollingErrorNumThreshold = DefaultPollingErrorNumThreshold;
        int FPollingErrorDevThreshold = DefaultPollingTransportRetries;
        bool FPollingCancelRequest = false;
        bool FPollingPauseRequest = false;
        bool FPollingIsNoWindowModeEN = false;
        bool FPollingStartOneCycleMode = false;
        bool FPollingUserMaxTimerModeEnabled = false;
        uint32_t FPollingUserMaxTimerValue = 0;
        uint32_t FAktPollingUserMaxTimerValue = 0;
        // The user limit ran out during this run.
        bool FPollingUserMaxTimerElapsed = false;
        bool FPollingGlobalMaxTimerModeEnabled = true;
        uint32_t FPollingGlobalMaxTimerValue = DefaultPollingSystemLimitSeconds;
        uint32_t FAktPollingGlobalMaxTimerValue = 0;
        bool FPollingGlobalMaxTimerMarLejartEgyszer = false;
        bool FPollingTimerImmediatelyStop = false;
        int FPaused_DevIndex = -1;
        int FPaused_PollingIndex = -1;
        int FPaused_PollingCmdIndex = -1;
        int FLastPollingState = 0;
        // The running polling ends because its port was lost (its stop reason in the log).
        bool FPollingStopByPortError = false;
    };
    TPollingData FPolling;

    // Multi-device batches (TBaseHARTNetworkMulti.cpp).
    struct TMultiBatchData {
        bool FBatchInProgress = false;
        bool FBatchStopRequest = false;
        // The running multi-device batch is the identification of all devices (not a caller's batch).
        bool FBatchIsIdentification = false;
        bool FMultiBatchDevicesCmdCancelProgress = false;
        int FMultiBatchLastDeviceIndex = 0;
        uint8_t FMultiBatchLastCmdIndex = NoBatchStep;
        int32_t FMultiBatchCmdDbNum = 0;
        // The expected count the identification's next request notice carries.
        int32_t FIdentificationExpected = 0;
    };
    TMultiBatchData FMultiBatch;

    // Recording (TBaseHARTNetworkRecording.cpp); its idle-checker timer is the network's.
    struct TRecordingData {
        TOwnedObject<TRecordingCmdList> FRecordingCmdList { NewObject<TRecordingCmdList>(nullptr) };
        bool FAutoStartIDLECheckTimerTempDisabled = false;
        TRecordingState FRecordingState = TRecordingState::rec_stat_NotDefined;
        TRecordingStatusIn FRecordingStatus = TRecordingStatusIn::rstatus_NotDefined;
        TRecordingStatusIn FRecordingStatusBeforeSuspend = TRecordingStatusIn::rstatus_NotDefined;
        int FRecordingMode = 0;
        int FRecordingOptions = 0;
        bool FRecordingProgress = false;
        bool FRecordingProgressReally = false;
        int FRecordingDevIndexID = 0;
        uint8_t FRecordingCmdIndex = 0;
        bool FRecordingStopRequest = false;
        bool FRecordingFirstCycleEnd = false;
        bool FRecordingEnabledSuspendMode = true;
        bool FRecordingSuspended = false;
        uint32_t FRecordingSuspendReTime = DefaultRecordingSuspendSeconds;
        uint32_t FRecordingAktSuspendReTime = 0;
        int FRecordingMaxErrRetry = DefaultRecordingTransportRetries;
        int FRecordingReSendMaxRetryNum = DefaultRecordingResends;
        bool FCountTxRxWhileRecordingOn = false;
    };
    TRecordingData FRecording;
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
