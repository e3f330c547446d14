#pragma once
// The HART transport of one network. The caller hands it one complete request frame; the engine sends it
// over the link, waits for the reply, closes the reply when the line falls silent for one gap time,
// retries on silence, and hands the received bytes back through OnReceived. It knows nothing of HART:
// building requests and checking replies is the caller's business.
//
// Links (TComMode): the HART modem on a serial port, Bluetooth LE, or the Modbus gateway that tunnels
// HART frames. The state machine, timing, retries and events are the same for all three; what differs per
// link (opening, writing a frame, its times and retry limit, unwrapping the reply) is one TComLink each:
// TSerialComLink, TBLEComLink, TGatewayComLink.
//
// States: IDLE -> TX (frame written) -> WAIT (wait time for the first byte) -> RX (each chunk re-arms the
// gap time) -> READY -> IDLE with OnReceived. Silence in WAIT gives TIMEDOUT and a retry (TX) or, after
// the retry limit, FAILED, IDLE and OnError("No answer!"). Every state assignment is reported through
// OnComStateChanged and then OnStateChanged, also when the state does not change.
//
// Everything runs on the main thread; handlers may call back into the engine (Send from OnReceived runs
// after the state has returned to IDLE).

#include "platform/LogSink.h"
#include "platform/TClockTimer.h"
#include "platform/TComponent.h"
#include "transport/ComPortTypes.h"
#include "transport/TComErrorKinds.h"
#include "transport/TCustomComPort.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class IClock;
class TBLEComLink;
class TBLELink;
class TComLink;
class TGatewayComLink;
class TSerialComLink;
class TCustomComPort;
class TMyBluetoothBLSettings;
class TMyPNModbusSettings;
class TTUC700CommandEngine;
class TZEM908ComPort;

enum class TComMode : uint8_t { tComM_SerialPort, tComM_BluetoothBLE, tComM_PolyNODEModBUSOverHART };

enum class TComState : uint8_t { cst_IDLE, cst_TX, cst_WAIT, cst_RX, cst_READY, cst_TIMEDOUT, cst_FAILED };

// "IDLE", "TX", "WAIT", "RX", "READY", "TIMEDOUT", "FAILED".
QString ComStateText(TComState State);

// What the user is told when the port fails for good (OnComEngineTerminatedError): the port disappeared.
// One text for every window and tool that reports it.
QString ComPortLostText();

// A complete reply: exactly the Count received bytes (a copy, so the handler may send at once).
using TComReceivedEvent = std::function<void(TObject* Sender, const QByteArray& Buffer, uint16_t Count)>;
using TCEMessageEvent = std::function<void(TObject* Sender, const QString& Messagestr)>;
using TCEStateChangedEvent = std::function<void(TObject* Sender, const QString& Messagestr)>;
using TComStateChangedEvent = std::function<void(TObject* Sender, TComState ComState)>;
using TComEngineTerminatedErrorEvent = std::function<void(TObject* Sender, const QString& ErrorStr, int ErrorCode)>;
using TComEngineConnectedEvent = std::function<void(TObject* Sender, bool ConnectedSuccesfull)>;
// The caller's rule for when a reply is whole, asked after every chunk on the serial link: 0 when the
// bytes received so far are a complete reply, more than 0 when they begin one (the least number of bytes
// still to come), less than 0 when the rule does not recognise them.
using TReplyCompletion = std::function<int(const QByteArray& Received)>;

class TComEngine : public TComponent {
public:
    // Size of the receive, send and unsolicited-bytes buffers.
    static constexpr int BufferSize = 1024;
    static constexpr int DefaultMaxRetryCount = 5;
    // MaxRetryCount takes values below this.
    static constexpr int MaxRetryCountLimit = 10;
    static constexpr int DefaultGapTime = 500;
    static constexpr int DefaultWaitTimeout = 1000;
    // Each automatic retry waits this much longer for the first byte, and for the gap.
    static constexpr int RetryWaitIncrement = 100;
    static constexpr int RetryGapIncrement = 50;
    // The gap timer is re-armed per chunk only while the reply holds at most this many bytes.
    static constexpr int GapRearmLimit = 300;
    // After a reply that ended by the completion rule, the next request waits this long from the reply's
    // last byte: 8 character times at 1200 baud, so that a second master on the loop keeps its turn.
    static constexpr int LinkGrantTime = 73;
    // Wait and gap time of a link without its own.
    static constexpr int OtherLinkTime = 1000;
    // The texts the caller tells failures apart by.
    static constexpr const char* NoAnswerText = "No answer!";
    static constexpr const char* NoPortText = "No Port for send!";

    // Wait for the first reply byte on the serial link: WaitTimeout + 100 ms per retry made, or 1.1 times
    // the frame's own transmission time at 1200 baud (11 bits a byte) when that is longer.
    static int SerialWaitTime(int WaitTimeout, int RetryCount, int TxCount);
    // Silence that ends a reply on the serial link: GapTime + 50 ms per retry made.
    static int SerialGapTime(int GapTime, int RetryCount);

    // A new engine is in Bluetooth LE mode until its creator sets the mode; its modem port is set up for
    // the HART line (1200 baud 8O1, RTS raised only while sending).
    TComEngine();
    ~TComEngine() override;

    // Timers stopped, OnError cleared, the defaults (5 retries, gap 500 ms, wait 1000 ms), state IDLE,
    // buffers empty.
    void Init();

    // Opens the link of the current mode; the wait flag matters only for Bluetooth LE. Returns whether the
    // link is up afterwards. A link that does not open is logged and reported through OnMessage and
    // OnConnectingEnd(false).
    bool Open(bool aWaitEndConncetionProcess = false);
    void Close();

    // Sends one frame (1 to 1024 bytes). False when it was refused or could not be written; the reason is
    // logged and reported through OnErrorByDataSend or OnError.
    bool Send(const QByteArray& aBuffer);
    // Sends the last frame again on the caller's request (for instance after a reply it rejected).
    bool ReSendLastFrame();
    int GetReSendLastFrameNum() const { return FReSendLastFrameNum; }
    void ClearReSendLastFrameNum() { FReSendLastFrameNum = 0; }
    void ClearRetryCount() { FRetryCount = 0; }
    // The retry limit in force: the gateway's own in gateway mode, else MaxRetryCount.
    int GetAktMaxRetryCount() const;
    // Gives up the current transaction: state IDLE, then the open ports' buffers purged. A running wait or
    // gap timer keeps running; its expiry only sets IDLE again.
    void LastFrameDiscard();
    // The reply just delivered answered an earlier request (it came late): waits again for the reply to
    // the frame in the send buffer, for a whole wait time, without sending the frame again. Once per
    // transmission: a second late reply to the same transmission ends its wait as a silent one would (sent
    // again while retries remain, else no answer), so that stale frames arriving again and again never hold
    // a request open. Nothing unless the engine is idle with a frame sent and no fatal port error pending.
    void ContinueWaiting();

    // Wait for the first reply byte and silence that ends a reply, for the current mode and retry.
    int GetWaitTime() const;
    int GetReplyGapTime() const;

    TComMode GetComMode() const { return FComMod; }
    // A different mode first closes the link of the old one.
    void SetComMode(TComMode Value);
    bool GetConnected() const;
    // Serial: the modem port's name; Bluetooth LE: the device identifier; gateway: the gateway port's name.
    QString GetPort() const;
    void SetPort(const QString& Value);
    TBaudRate GetBaudRate() const;
    void SetBaudRate(TBaudRate Value);
    TDataBits GetDataBits() const;
    void SetDataBits(TDataBits Value);
    TStopBits GetStopBits() const;
    void SetStopBits(TStopBits Value);
    TParityBits GetParity() const;
    void SetParity(TParityBits Value);
    bool GetDTRChangeDisabled() const;
    void SetDTRChangeDisabled(bool Value);
    int GetGapTime() const { return FGapTime; }
    void SetGapTime(int Value) { FGapTime = Value; }
    int GetWaitTimeout() const { return FWaitTimeout; }
    void SetWaitTimeout(int Value) { FWaitTimeout = Value; }
    int GetMaxRetryCount() const { return FMaxRetryCount; }
    // Only 0 to 9 are taken; other values leave the limit as it is.
    void SetMaxRetryCount(int Value);
    // Where the engine logs; none means no logging. Not owned.
    ILogSink* GetLogForm() const { return FLogForm; }
    void SetLogForm(ILogSink* Value) { FLogForm = Value; }
    // Serial link: a reply that the rule finds complete is delivered at once instead of one gap time
    // after its last byte; one it finds begun waits past the gap for the line time of its missing bytes.
    // Anything else (no rule, a reply the rule does not recognise, the other links) ends on the gap.
    void SetReplyCompletion(TReplyCompletion Value) { FReplyCompletion = std::move(Value); }
    // The clock the line's times count on (wait, gap, unsolicited bytes, link grant); none: the program's
    // clock. A test gives the line a clock of its own to hold the program's countdowns while the line
    // works. Not owned.
    void SetLineClock(IClock* Value);
    TComState GetComState() const { return FComState; }
    // A frame waits (in TX) for the link grant after the last reply; nothing is on its way to the line yet.
    bool WaitsForLinkGrant() const { return FGrantTimer->IsRunning(); }
    // The port failed for good since the last Open (OnComEngineTerminatedError): every send is refused.
    bool PortLost() const { return FTerminatedErrorOn; }
    QString GetComStateText() const { return ComStateText(FComState); }
    int GetRetryCount() const { return FRetryCount; }
    // The fatal error reported since the last Open, as the windows word it, with the system's reason when the
    // port gave one ("The communication port disappeared or no longer exists! (Input/output error)"); empty
    // when none. The terminated-error event carries only the engine's text, the log the port's own.
    QString GetPortErrorText() const { return FPortErrorText; }
    // The kind of the failure OnError reports, valid while its handlers run (and until the next one).
    TComErrorKind GetLastErrorKind() const { return FLastErrorKind; }
    // The kind of the refusal OnErrorByDataSend reports, valid while its handlers run (and until the next).
    TComSendErrorKind GetLastSendErrorKind() const { return FLastSendErrorKind; }

    // The modem port (serial mode) and the gateway port; the engine owns both.
    TZEM908ComPort* GetComPort() const { return FComPort.get(); }
    TCustomComPort* GetComPortForMBusMode() const { return FComPortForMBusMode.get(); }
    // The Bluetooth LE link's settings (module identifier, service and characteristics, discovery and reply
    // times); the engine owns them. Writing copies the given settings into the engine's own (nothing for
    // none).
    TMyBluetoothBLSettings* GetBluetoothBLSettings() const { return FBluetoothBLSettings.get(); }
    void SetBluetoothBLSettings(TMyBluetoothBLSettings* Value);
    // The Bluetooth LE link (its component, selection and discovery state); owned.
    TBLELink* GetBLELink() const { return FBLELink.get(); }
    // The gateway link's settings (slave address, reply times, retry limit, the line to the gateway); the
    // engine owns them and applies every change to the gateway port. Writing copies the given settings
    // into the engine's own (nothing for none).
    TMyPNModbusSettings* GetPNModbusSettings() const { return FPNModbusSettings.get(); }
    void SetPNModbusSettings(TMyPNModbusSettings* Value);
    // The engine that wraps HART frames into the gateway's requests and unwraps its replies; owned.
    TTUC700CommandEngine* GetGatewayCommandEngine() const { return FTUCMBUSCommandEngine.get(); }

    TComReceivedEvent OnReceived;
    TCEMessageEvent OnError;
    TCEMessageEvent OnMessage;
    TCEStateChangedEvent OnStateChanged;
    TComStateChangedEvent OnComStateChanged;
    TComEngineTerminatedErrorEvent OnComEngineTerminatedError;
    TCEMessageEvent OnErrorByDataSend;
    // The link took the frame in the send buffer (a first send, a retry or a resend): it is on its way to
    // the device, and the engine waits for the reply. A frame refused, or given up before it was written
    // (a send waiting for the link grant or for the Bluetooth LE link, when the port goes), raises nothing.
    TNotifyEvent OnFrameWritten;
    TNotifyEvent OnStartConnecting;
    TComEngineConnectedEvent OnConnectingEnd;
    TNotifyEvent OnDisconnected;

private:
    friend class TComLink;
    friend class TSerialComLink;
    friend class TBLEComLink;
    friend class TGatewayComLink;

    void CreateComPort();
    void CreateGatewayPort();
    void BindPortNotifications(TCustomComPort& Port);
    static void UnbindPortNotifications(TCustomComPort& Port);

    void SetState(TComState S);
    // Raises OnError with Text, its kind readable through GetLastErrorKind meanwhile.
    void RaiseError(TComErrorKind Kind, const QString& Text);
    // Raises OnErrorByDataSend with Text, its kind readable through GetLastSendErrorKind meanwhile.
    void RaiseSendError(TComSendErrorKind Kind, const QString& Text);
    // "Error: 0 byte send (@send)!" or, for the engine's own repeat, "(@resend)!".
    static QString ZeroWriteText(TComSendErrorKind Kind);
    void Log(const QString& ClassWord, const QString& Text);
    // Whether a log line would be kept: dumps are built only then.
    bool LogShown() const;
    IClock& LineClock() const;
    void ArmTimer();
    // After every write the link took: OnFrameWritten, then the wait for the reply.
    void StartWaiting();
    void TimerExpired();
    void ResetBuffers();

    // Unsolicited bytes (received while IDLE).
    void DiscardUnsolicited();
    void LogUnsolicited();
    void ShadowTimerExpired();

    // The gap ended in RX: take what the port holds, grant a begun reply the line time it still needs,
    // else close the reply.
    void ReplyGapExpired();
    bool ReplyCompleteByRule() const;
    void DeliverCompleteReply();
    void ReceiveBytes(TCustomComPort& Port, int Count);
    void ReceiveReplyChunk(const QByteArray& Chunk);
    void ReceiveUnsolicited(const QByteArray& Chunk);
    void DeliverFrame();
    void RetryAfterTimeout();

    // Writes the send buffer to Port and starts waiting; false (state FAILED) when no byte went out.
    bool WriteTxBuffer(TCustomComPort& Port, TComSendErrorKind ZeroWriteKind, bool StateBeforeLog);
    // The write itself, once the link grant after the last reply has passed.
    bool WriteTxBufferNow(TCustomComPort& Port, TComSendErrorKind ZeroWriteKind, bool StateBeforeLog);
    void CancelGrantedWrite();
    void NoPortForSend();
    bool RefuseSend(int Count);
    void RefuseOnLostPort();
    void PrepareSend();

    // Opens Port (a link's port) and reports it; whether it is open afterwards.
    bool OpenPort(TCustomComPort* Port);
    // The link of a mode.
    TComLink& LinkOf(TComMode Mode) const;

    // Port notifications, bound on both ports.
    void PortBeforeOpen(TCustomComPort& Port);
    void PortAfterOpen(TCustomComPort& Port);
    void PortBeforeClose();
    void PortAfterClose(TCustomComPort& Port);
    void PortException(TComExceptions Kind, const QString& ComportMessage, int WinError, const QString& WinMessage);

    // The links, one of each for the engine's life; declared first so that they outlive the ports and
    // the radio link whose notifications they receive.
    std::unique_ptr<TSerialComLink> FSerialLink;
    std::unique_ptr<TBLEComLink> FBLEComLink;
    std::unique_ptr<TGatewayComLink> FGatewayLink;
    // The link of the current mode.
    TComLink* FLink = nullptr;
    TComMode FComMod = TComMode::tComM_BluetoothBLE;
    std::unique_ptr<TZEM908ComPort> FComPort;
    std::unique_ptr<TCustomComPort> FComPortForMBusMode;
    bool FTerminatedErrorOn = false;
    QString FPortErrorText;
    TComErrorKind FLastErrorKind = TComErrorKind::None;
    TComSendErrorKind FLastSendErrorKind = TComSendErrorKind::None;
    std::unique_ptr<TClockTimer> FTimer;
    TComState FComState = TComState::cst_IDLE;
    QByteArray FRxBuffer; // at most BufferSize bytes; its size is FRxCount
    QByteArray FTxbuffer; // the last frame sent (gateway: the whole Modbus request); its size is FTxCount
    std::unique_ptr<TClockTimer> FShadowTime;
    QByteArray FShadow_buffer; // unsolicited bytes, at most BufferSize
    TReplyCompletion FReplyCompletion;
    // The gap of the reply being received was stretched once for its missing bytes since its last chunk.
    bool FGapStretched = false;
    // The wait of the current transmission was extended once for a late reply.
    bool FWaitExtended = false;
    // Link grant: since when the last reply that ended by the rule is complete, and the write that waits.
    bool FGrantPending = false;
    IClock* FLineClock = nullptr;
    int64_t FGrantFromMs = 0; // on the line's clock
    std::unique_ptr<TClockTimer> FGrantTimer;
    std::function<void()> FGrantedWrite;
    uint8_t FRetryCount = 0;
    uint8_t FMaxRetryCount = DefaultMaxRetryCount;
    int32_t FGapTime = DefaultGapTime;
    int32_t FWaitTimeout = DefaultWaitTimeout;
    ILogSink* FLogForm = nullptr;
    bool FErrorFlagByErrorSend = false;
    int32_t Fcount_by_sended_byte = 0;
    int32_t FReSendLastFrameNum = 0;
    // A frame waits in the send buffer until the Bluetooth LE link is up.
    bool FSendDataBytesAfterConnectOn = false;
    // The Bluetooth LE link. The link asks the settings for what it needs, so it is declared after them.
    std::unique_ptr<TMyBluetoothBLSettings> FBluetoothBLSettings;
    std::unique_ptr<TBLELink> FBLELink;
    // The gateway link. The command engine refers to the settings, so it is declared after them and freed
    // before them.
    std::unique_ptr<TMyPNModbusSettings> FPNModbusSettings;
    std::unique_ptr<TTUC700CommandEngine> FTUCMBUSCommandEngine;
};
