#pragma once
// The serial port component: one port name, a complete set of line settings, open and close, and the
// bytes in both directions, over QSerialPort. Line settings changed while the port is open reach the
// driver at once, or at the end of the outermost update bracket. The modem port derives from it and
// hooks the two apply steps (ApplyDCB, ApplyBuffer), the port-name setter and the notification steps
// (DoRxChar, DoBeforeOpen ... DoAfterClose, DoException). Faults are reported through OnException, never
// raised; a device that cannot be read any more is reported once and the port closed.
//
// With RTS control rtsToggle, Write raises RTS for exactly the time the frame is on the line.

#include "platform/TComponent.h"
#include "platform/TUpdateCount.h"
#include "transport/ComPortTypes.h"

#include <QString>

#include <memory>

class QSerialPort;
class TRtsToggle;

// What failed in the port.
enum class TComExceptions {
    CE_OpenFailed,
    CE_WriteFailed,
    CE_ReadFailed,
    CE_SetupComFailed,
    CE_PortRemoved,
    CE_PurgeFailed,
};

// The component's message of a fault ("WriteFile function failed", ...), passed as ComportMessage. The
// transport engine tells the faults after which the port is gone (purge, write, read, removed) by it.
QString ComExceptionMessage(TComExceptions Kind);

// The reason given for a port whose line hung up (the far end of a pseudo-terminal closed, a USB adapter
// removed): the system's text of the error every write to that line then gives (EIO). The line's reads
// end with no error of their own.
QString PortHungUpText();

// A port fault: kind, the port's own message, the system's error number and its message.
using TComExceptionEvent = std::function<void(TObject* Sender, TComExceptions TComException,
    const QString& ComportMessage, int WinError, const QString& WinMessage)>;
// Count bytes have arrived and wait to be read.
using TRxCharEvent = std::function<void(TObject* Sender, int Count)>;
// The outcome of an opening that is not the port's own Open (a modem's Bluetooth LE link, the temporary
// port of a Bluetooth search).
using TOpenedSuccesfullEvent = std::function<void(TObject* Sender, bool Success)>;

class TCustomComPort : public TComponent {
public:
    explicit TCustomComPort(TComponent* AOwner);
    ~TCustomComPort() override;

    TBaudRate GetBaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudRate Value);
    int32_t GetCustomBaudRate() const { return FCustomBaudRate; }
    void SetCustomBaudRate(int32_t Value);
    TStopBits GetStopBits() const { return FStopBits; }
    void SetStopBits(TStopBits Value);
    TDataBits GetDataBits() const { return FDataBits; }
    void SetDataBits(TDataBits Value);
    TComEvents GetEvents() const { return FEvents; }
    void SetEvents(TComEvents Value);
    // The owned setting objects; the setters copy the given object into them (nil raises EConvertError).
    TComParity* GetParity() const { return FParity.get(); }
    void SetParity(TComParity* Value);
    TComBuffer* GetBuffer() const { return FBuffer.get(); }
    void SetBuffer(TComBuffer* Value);
    TComFlowControl* GetFlowControl() const { return FFlowControl.get(); }
    void SetFlowControl(TComFlowControl* Value);

    const QString& GetPort() const { return FPort; }
    // Stores the device name ("/dev/ttyUSB0"); an open port is closed and opened again on the new name.
    virtual void SetPort(const QString& Value);

    // Settings changed inside a bracket reach an open port once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdate.Active(); }

    // Opens the named device and applies every line setting. False when the device cannot be opened or
    // refuses a setting (the port is then closed again); LastErrorText says why.
    bool Open();
    void Close();
    bool GetConnected() const;
    void SetConnected(bool Value);
    const QString& LastErrorText() const { return FLastErrorText; }

    // Queues bytes for sending; returns how many were taken (0 when closed or on a fault). With RTS
    // control rtsToggle, RTS is up from before the first byte until the last has left the driver.
    int Write(const QByteArray& Data);
    // Takes everything received so far (empty when closed).
    QByteArray ReadAll();
    // Bytes received and not yet read.
    int InputCount() const;
    // Takes up to Count received bytes (fewer when fewer wait; empty when closed).
    QByteArray Read(int Count);
    // Takes the bytes the driver already holds but has not yet announced, and announces them through the
    // received-characters notification at once (before this returns). False when nothing was waiting.
    // Lets a reply be closed on what really arrived rather than on what the event loop had seen.
    bool TakePendingInput();
    // Discards received bytes (Input) and bytes still waiting to be sent (Output). False when the driver
    // refused, which is also reported as the fault CE_PurgeFailed.
    bool ClearBuffer(bool Input, bool Output);
    // Line statistics since the port was made: bytes taken by the reads, bytes taken for sending.
    int64_t GetBytesIn() const { return FBytesIn; }
    int64_t GetBytesOut() const { return FBytesOut; }
    // Fixed modem-line levels. A device without modem lines (a pseudo-terminal) refuses them; that is
    // reported (false) and is not a fault of the port.
    bool SetDTR(bool Value);
    bool SetRTS(bool Value);

    // The driver object behind the port.
    QSerialPort& SerialPort() const { return *FSerialPort; }

    // Received bytes (only while evRxChar is in Events), open and close steps, faults.
    TRxCharEvent OnRxChar;
    TNotifyEvent OnBeforeOpen;
    TNotifyEvent OnAfterOpen;
    TNotifyEvent OnBeforeClose;
    TNotifyEvent OnAfterClose;
    TOpenedSuccesfullEvent OnOpenedSuccesfull;
    TComExceptionEvent OnException;

protected:
    // Each step raises the event of its name; subclasses put their own work around it.
    virtual void DoRxChar(int Count);
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void DoOpenedSuccesfull(bool Success);
    virtual void DoException(
        TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage);
    // Cuts the driver's signals off; subclass destructors call it first, so no notification reaches a
    // half-destroyed port.
    void StopNotifications();

    // Puts rate, framing, flow control and line levels onto the open device. False when the device
    // refused a setting.
    virtual bool ApplyDCB();
    // The driver's queue sizes. The Linux driver sizes its own queues, so the base keeps the numbers only.
    virtual bool ApplyBuffer();

private:
    enum class TPending { None = 0, DCB = 1, Buffer = 2 };
    void SettingsChanged(TPending What);
    void ApplyPending();
    // Takes the driver's error, records it and raises it through DoException.
    struct TPortFault {
        int Code = 0;
        QString DriverText;
    };
    TPortFault TakeFault();
    // The open device's line has hung up.
    bool LineHungUp() const;
    void ReportFault(TComExceptions Kind);
    void ReportFault(TComExceptions Kind, int Code, const QString& DriverText);
    void DriverError(int Error);
    bool RtsToggled() const;

    TBaudRate FBaudRate = TBaudRate::br9600;
    int32_t FCustomBaudRate = 0;
    TStopBits FStopBits = TStopBits::sbOneStopBit;
    TDataBits FDataBits = TDataBits::dbEight;
    TComEvents FEvents;
    std::unique_ptr<TComParity> FParity;
    std::unique_ptr<TComBuffer> FBuffer;
    std::unique_ptr<TComFlowControl> FFlowControl;
    QString FPort;
    TUpdateCount FUpdate;
    int FPending = 0;
    QString FLastErrorText;
    std::unique_ptr<QSerialPort> FSerialPort;
    std::unique_ptr<TRtsToggle> FRtsToggle;
    bool FPurging = false; // a purge is under way: its refusal is reported as the purge fault
    int64_t FBytesIn = 0;
    int64_t FBytesOut = 0;
    bool FDeviceGone = false; // the device cannot be read any more: nothing more is reported
};
