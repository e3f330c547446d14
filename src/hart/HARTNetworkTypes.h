#pragma once
// The vocabulary a HART network shares with the windows that drive it: the network state, the retry
// decision a window hands back for a batch step, the small enumerations of detection, polling and
// recording, and the event types of the network. They carry no behaviour.

#include "platform/Events.h"

#include <QString>

#include <cstdint>
#include <functional>

class TObject;
class THART_Generic;

// The state of a network; exactly one at a time. The numbers are fixed: windows store and compare them.
enum class TSystemStatus : uint8_t {
    sys_stat_IDLE, // nothing runs
    sys_stat_IDLE_BUT_AutoRepeatTimerActive, // idle between two runs of an auto-repeated batch
    sys_stat_DETECTING, // detection walks the polling addresses
    sys_stat_GETDevINFO, // a multi-device batch runs (identification of all devices, or a caller's)
    sys_stat_GetDevSTATUS, // a device-status batch runs
    sys_stat_BatchReading, // a caller's batch of reads runs
    sys_stat_NetworkPolling, // cyclic polling runs
    sys_stat_NetworkPollingIsPaused, // polling is paused
    sys_stat_DevicePrograming, // a programming batch runs
    sys_stat_DeviceCalibrating, // a calibration batch runs
    sys_stat_GETParams, // parameters are read
    sys_stat_SendParams, // parameters are written
    sys_stat_GETVMT, // the level-to-volume table is read
    sys_stat_SendVMT, // the level-to-volume table is written
    sys_stat_OneCMD, // a single command (or a batch started from idle by a plain send) runs
    sys_stat_SendSettings, // settings are written
    sys_stat_ReadSettings, // settings are read
    sys_stat_ReadCalData, // calibration data are read
    sys_stat_SendCalData, // calibration data are written
    sys_stat_ReadingDeviceData, // device data are read
    sys_stat_EnterAnyRemoteMode, // a remote mode is entered
    sys_stat_ExitAnyRemoteMode, // a remote mode is left
    sys_stat_RecordingNormalMode, // recording runs in normal mode
    sys_stat_RecordingSilentMode, // recording runs in silent background mode
    sys_stat_OneCMDAtBackground, // one command runs in the background
};

// A window's decision on a batch step that was answered or failed. How each value is acted on depends on
// where it is asked; the common meaning is told here.
enum class TRetryErrorMode : uint8_t {
    rt_errMode_OK, // the step is fine; go on with the next step
    // End at once with error. As the initial value of an error event: the batch has already ended and
    // the event only reports.
    rt_errMode_immediately_end_process,
    rt_errMode_Retry, // send the last frame again
    rt_errMode_Next, // go on with the next step (multi-device batch: with the next device)
    rt_errMode_End, // end the batch (with error when it answers an error event)
    rt_errMode_EndError, // end the batch with error
    rt_errModeEndErrorAndShowErr, // end with error and raise the error event with the error text
    rt_errMode_EndErrorQuery, // raise the error event and let its answer decide
    rt_errMode_RetryIfNotUptoLimitQwery, // resend while below the resend limit, else as EndErrorQuery
    rt_errMode_RetryClearRetryNumber, // reset the transport's resend count and resend
};

// What detection found at one address.
enum class TFoundTypes : uint8_t {
    f_searching,
    f_found,
    f_notfound,
    f_notfound_searching_next,
    f_found_searching_next,
    f_found_but_not_supported,
};

// Why a device is polled.
enum class TPollingItemType : uint8_t {
    pit_No_Visual_Item, // without a window
    pit_MeasWinItem, // for its measurement window
    pit_TrendWinItem, // for its trend window
    pit_MeasTrendWinItem, // for both
};

// State of one command of a polled device.
enum class TPollingCMDStates : uint8_t {
    pcmd_NotDef,
    pcmd_Qwery,
    pcmd_Answered,
    pcmd_NoAnswered,
    pcmd_AnsweredButError,
};

enum class TRecordingState : uint8_t {
    rec_stat_NotDefined,
    rec_stat_IDLE,
    rec_stat_CmdQwery,
    rec_stat_CmdAnswer,
    rec_stat_CmdNoAnswer,
    rec_stat_CmdAnswerButError,
    rec_stat_CmdError,
    rec_stat_NormalModeWaitStartTrigger,
    rec_stat_SilentModeWaitStartTrigger,
    rec_stat_Suspended,
    rec_stat_StartNormalMode,
    rec_stat_StartSilentBackgroundMode,
};

enum class TRecordingStatusIn : uint8_t {
    rstatus_NotDefined,
    rstatus_IDLE,
    rstatus_NormalNow,
    rstatus_NormalWaitStartTime,
    rstatus_NormalStartAtTime,
    rstatus_SilentNow,
    rstatus_SilentWaitStartTime,
    rstatus_SilentStartAtTime,
    rstatus_Suspended,
};

// What closing a trend window does.
enum class TTrendWinCloseSettings : uint8_t {
    twcs_WinCloseHide,
    twcs_WinCloseMinimize,
    twcs_WinCloseFree,
    twcs_None,
};

// Events of the network. The sender is always the network; a reference parameter is the handler's
// answer. Byte counters are the low byte of the network's 32-bit counters.
using TSystemStateChangedEvent = std::function<void(TObject* Sender, int SystemStatus)>;
using TNDeviceChangedEvent = std::function<void(TObject* Sender, THART_Generic* Device, TSystemStatus SystemState)>;
using TNDeviceChangedEventPrgWF = std::function<void(
    TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode)>;

using TDeviceSearchingStartEvent = std::function<void(TObject* Sender, int position, bool SpecialDetectModeOn)>;
using TDeviceSearchingProgressEvent = std::function<void(
    TObject* Sender, int position, int all_number, TFoundTypes FoundedDevice, const QString& aProgressMsg)>;
using TDeviceSearchingCancelEvent = std::function<void(TObject* Sender, uint8_t count, bool& EnabledCancel)>;
using TNEndOfDetectEvent = std::function<void(TObject* Sender, uint8_t Count)>;
using TDeviceSearchingEndCancelEvent = std::function<void(TObject* Sender, uint8_t count)>;
using TErrorOfDetectEvent
    = std::function<void(TObject* Sender, uint8_t Count, const QString& ErrorMsg, bool process_end)>;

using TDeviceSimpleCMDStartEvent = std::function<void(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, TSystemStatus SystemStatus)>;
// The first argument is true when a request was sent, false when an answer arrived.
using TDeviceSimpleCMDProgressEvent = std::function<void(TObject* Sender, bool Simple_CMD_QUERY_STATE_OR_ANSWER_STATE,
    uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index, uint8_t SendedRecivedCMD,
    const QString& AktSimpleCMD_StatusStr)>;
using TDeviceSimpleCMDCancelEvent = std::function<void(TObject* Sender, uint8_t Dev_index_send_cmd,
    uint8_t dev_batch_count_num, uint8_t akt_bacth_index, bool& EnabledCancel)>;
// True when the batch ended with error.
using TDeviceSimpleCMDEndEvent = std::function<void(TObject* Sender, bool ProgressEnd_EndError)>;
using TDeviceSimpleCMDEndCancelEvent = std::function<void(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index)>;
using TDeviceSimpleCMDErrorEvent = std::function<void(
    TObject* Sender, const QString& ErrorMsg, uint8_t ErrorDevIndex, TRetryErrorMode& RetryReSendMode)>;

using TDeviceBatchCMDStartEvent
    = std::function<void(TObject* Sender, uint8_t Dev_index_send_cmd, int dev_batch_count_num)>;
using TDeviceBatchCMDProgressEvent = std::function<void(TObject* Sender, bool MULTI_CMD_QUERY_STATE_OR_ANSWER_STATE,
    int Dev_index_send_cmd, int dev_batch_count_num, uint8_t akt_bacth_index, int aktindexsumnum,
    uint8_t SendedRecivedCMD, const QString& AktMultiCMD_StatusStr)>;
using TDeviceBatchCMCancelEvent = std::function<void(TObject* Sender, uint8_t Dev_index_send_cmd,
    int dev_batch_count_num, uint8_t akt_bacth_index, bool& EnabledCancel)>;
using TDeviceBatchCMDEndEvent = std::function<void(TObject* Sender, bool ProgressEnd_EndError)>;
using TDeviceBatchCMDEndCancelEvent = std::function<void(
    TObject* Sender, uint8_t Dev_index_send_cmd, int dev_batch_count_num, uint8_t akt_bacth_index)>;
using TDeviceBatchCMDErrorEvent = std::function<void(
    TObject* Sender, const QString& ErrorMsg, uint8_t ErrorDevIndex, TRetryErrorMode& RetryReSendMode)>;

using TDeviceStartPollingEvent = std::function<void(TObject* Sender, int StartPollingDeviceNum)>;
// Progress states of OnPollingDeviceProgress (its PrState) and of the network's polling progress state.
enum TPollingProgress : int {
    ppTurnOver = 0,
    ppQuery = 1,
    ppReceiving = 2,
    ppAnswered = 3,
    ppSilent = 5,
    ppRefused = 6,
    ppPaused = 7,
    ppPortError = 8,
    ppAllAnswered = 12,
    ppPartlyAnswered = 13,
};
// Whether the device's polling step was answered, wholly or in part: its values are new.
constexpr bool PollingStepAnswered(int State)
{
    return State == ppAllAnswered || State == ppPartlyAnswered;
}

using TDevicePollingProgressEvent
    = std::function<void(TObject* Sender, int Progress_DevIndex, int Progress_DevCmdIndex, int PrState)>;
using TDevicePollingErrorEvent = std::function<void(TObject* Sender, const QString& ErrorMsg, int dev_id)>;
using TDevicePollingNoMoreErrorEvent = std::function<void(TObject* Sender, int dev_id)>;
using TDevicePollingEndEvent = std::function<void(TObject* Sender)>;
using TDevicePollingProgressMaxTimerEvent
    = std::function<void(TObject* Sender, uint32_t RemainingTimerValueInSec, bool Elapsed)>;
using TDevicePollingProgressGlobalMaxTimerEvent = TDevicePollingProgressMaxTimerEvent;
using TDevicePollingPausedEvent = std::function<void(TObject* Sender, int DevIndex, int DevCmdIndex)>;
using TDevicePollingPausedResumeEvent = TDevicePollingPausedEvent;

using TDeviceRepeatTimerProgressEvent
    = std::function<void(TObject* Sender, uint32_t RemainingTimer, int TimerStateIndex)>;

using TProgWinShowEvent = std::function<void(TObject* Sender, int NodeID, int DevID)>;
using TProgWinCloseEvent = TProgWinShowEvent;
using TCalWinShowEvent = TProgWinShowEvent;
using TCalWinCloseEvent = TProgWinShowEvent;

using TRecordingStartEvent = std::function<void(TObject* Sender, int RecordingMode)>;
using TRecordingProgressEvent = std::function<void(
    TObject* Sender, int DevIndex, int DevCmdIndex, TRecordingState RecordingProgressState, int RecordingMode)>;
using TRecordingStopEvent = std::function<void(TObject* Sender, bool StopByError)>;
using TRecordingFirstCycleEndEvent = std::function<void(TObject* Sender)>;
using TRecordingErrorEvent = std::function<void(TObject* Sender, const QString& Error_msg)>;
using TRecordingIDLECheckerTimerProgressEvent = std::function<void(TObject* Sender, int RemainingTimeInSec)>;

// A trend window's owner may change what its close does (it gets a copy of the window's setting).
using TTrendWindowCloseQweryEvent = std::function<void(TObject* Sender, TTrendWinCloseSettings& aCloseSettings)>;
