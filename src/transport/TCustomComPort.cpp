#include "transport/TCustomComPort.h"

#include "transport/SerialLineMapping.h"
#include "transport/TRtsToggle.h"

#include <QSerialPort>
#include <cerrno>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace {

struct TComExceptionText {
    TComExceptions Kind;
    const char* Text;
};

// A removed device shows as a failing read, as it does to the program on the serial component it was
// written for.
constexpr std::array<TComExceptionText, 6> ComExceptionTexts { {
    { TComExceptions::CE_OpenFailed, "Unable to open com port" },
    { TComExceptions::CE_WriteFailed, "WriteFile function failed" },
    { TComExceptions::CE_ReadFailed, "ReadFile function failed" },
    { TComExceptions::CE_SetupComFailed, "SetCommState function failed" },
    { TComExceptions::CE_PortRemoved, "ReadFile function failed" },
    { TComExceptions::CE_PurgeFailed, "PurgeComm function failed" },
} };

} // namespace

QString PortHungUpText()
{
    return qt_error_string(EIO);
}

QString ComExceptionMessage(TComExceptions Kind)
{
    for (const TComExceptionText& entry : ComExceptionTexts)
        if (entry.Kind == Kind)
            return QString::fromLatin1(entry.Text);
    return QString();
}

TCustomComPort::TCustomComPort(TComponent* AOwner)
    : TComponent(AOwner)
    , FParity(std::make_unique<TComParity>())
    , FBuffer(std::make_unique<TComBuffer>())
    , FFlowControl(std::make_unique<TComFlowControl>())
    , FSerialPort(std::make_unique<QSerialPort>())
    , FRtsToggle(std::make_unique<TRtsToggle>())
{
    FEvents = { TComEvent::evRxChar, TComEvent::evTxEmpty };
    FParity->OnChange = [this](TObject*) { SettingsChanged(TPending::DCB); };
    FFlowControl->OnChange = [this](TObject*) { SettingsChanged(TPending::DCB); };
    FBuffer->OnChange = [this](TObject*) { SettingsChanged(TPending::Buffer); };
    QSerialPort* port = FSerialPort.get();
    QObject::connect(port, &QSerialPort::readyRead, port, [this] {
        if (FEvents.Contains(TComEvent::evRxChar) && FSerialPort->bytesAvailable() > 0)
            DoRxChar(static_cast<int>(FSerialPort->bytesAvailable()));
    });
    QObject::connect(
        port, &QSerialPort::errorOccurred, port, [this](QSerialPort::SerialPortError Error) { DriverError(Error); });
}

TCustomComPort::~TCustomComPort()
{
    Destroying();
    // No notifications while the port goes away: subclasses are already destroyed.
    StopNotifications();
    FRtsToggle->Detach();
    if (FSerialPort->isOpen())
        FSerialPort->close();
}

void TCustomComPort::StopNotifications()
{
    QObject::disconnect(FSerialPort.get(), nullptr, nullptr, nullptr);
}

void TCustomComPort::SetBaudRate(TBaudRate Value)
{
    if (FBaudRate != Value) {
        FBaudRate = Value;
        SettingsChanged(TPending::DCB);
    }
}

void TCustomComPort::SetCustomBaudRate(int32_t Value)
{
    if (FCustomBaudRate != Value) {
        FCustomBaudRate = Value;
        SettingsChanged(TPending::DCB);
    }
}

void TCustomComPort::SetStopBits(TStopBits Value)
{
    if (FStopBits != Value) {
        FStopBits = Value;
        SettingsChanged(TPending::DCB);
    }
}

void TCustomComPort::SetDataBits(TDataBits Value)
{
    if (FDataBits != Value) {
        FDataBits = Value;
        SettingsChanged(TPending::DCB);
    }
}

void TCustomComPort::SetEvents(TComEvents Value)
{
    FEvents = Value;
}

void TCustomComPort::SetParity(TComParity* Value)
{
    if (Value == FParity.get())
        return;
    FParity->Assign(Value);
    SettingsChanged(TPending::DCB);
}

void TCustomComPort::SetBuffer(TComBuffer* Value)
{
    if (Value == FBuffer.get())
        return;
    FBuffer->Assign(Value);
    SettingsChanged(TPending::Buffer);
}

void TCustomComPort::SetFlowControl(TComFlowControl* Value)
{
    if (Value == FFlowControl.get())
        return;
    FFlowControl->Assign(Value);
    SettingsChanged(TPending::DCB);
}

void TCustomComPort::SetPort(const QString& Value)
{
    if (FPort == Value)
        return;
    const bool reopen = GetConnected();
    if (reopen)
        Close();
    FPort = Value;
    if (reopen)
        Open();
}

void TCustomComPort::BeginUpdate()
{
    FUpdate.Begin();
}

void TCustomComPort::EndUpdate()
{
    if (FUpdate.End())
        ApplyPending();
}

void TCustomComPort::SettingsChanged(TPending What)
{
    FPending |= static_cast<int>(What);
    if (!FUpdate.Active())
        ApplyPending();
}

// Runs the apply steps also while the port is closed (they then only do their own bookkeeping, such as
// the modem port's copy of its settings); Open applies everything anew anyway.
void TCustomComPort::ApplyPending()
{
    const int pending = FPending;
    FPending = 0;
    if (pending & static_cast<int>(TPending::DCB))
        ApplyDCB();
    if (pending & static_cast<int>(TPending::Buffer))
        ApplyBuffer();
}

bool TCustomComPort::Open()
{
    if (GetConnected())
        return true;
    FLastErrorText.clear();
    DoBeforeOpen();
    FSerialPort->setPortName(FPort);
    if (!FSerialPort->open(QIODevice::ReadWrite)) {
        ReportFault(TComExceptions::CE_OpenFailed);
        return false;
    }
    FPending = 0;
    FDeviceGone = false;
    if (!ApplyDCB() || !ApplyBuffer()) {
        FSerialPort->close();
        return false;
    }
    if (RtsToggled())
        FRtsToggle->Attach(static_cast<int>(FSerialPort->handle()));
    DoAfterOpen();
    return GetConnected();
}

void TCustomComPort::Close()
{
    if (!FSerialPort->isOpen())
        return;
    DoBeforeClose();
    FRtsToggle->Detach();
    FSerialPort->close();
    DoAfterClose();
}

bool TCustomComPort::GetConnected() const
{
    return FSerialPort->isOpen();
}

void TCustomComPort::SetConnected(bool Value)
{
    if (Value)
        Open();
    else
        Close();
}

int TCustomComPort::Write(const QByteArray& Data)
{
    if (!GetConnected() || Data.isEmpty())
        return 0;
    const bool toggled = RtsToggled();
    if (toggled != FRtsToggle->Attached()) {
        if (toggled)
            FRtsToggle->Attach(static_cast<int>(FSerialPort->handle()));
        else
            FRtsToggle->Detach();
    }
    if (toggled)
        FRtsToggle->BeforeWrite();
    // Straight to the driver while nothing of an earlier frame waits in the port's buffer: QSerialPort
    // would register its write notifier for the bytes and drop it again on the next turn of the event
    // loop, two wake-ups of the loop per frame. What the driver does not take at once, and a refusal, go
    // the port's own way, which reports a fault as it always has.
    qint64 direct = 0;
    if (FSerialPort->bytesToWrite() == 0)
        direct = std::max<qint64>(
            0, ::write(static_cast<int>(FSerialPort->handle()), Data.constData(), static_cast<size_t>(Data.size())));
    qint64 written = direct;
    if (direct < Data.size()) {
        const qint64 rest = FSerialPort->write(Data.constData() + direct, Data.size() - direct);
        written = rest < 0 ? rest : direct + rest;
        // Hands the bytes to the driver now, so that the drain measures this frame's transmission.
        if (toggled)
            FSerialPort->flush();
    }
    if (toggled)
        FRtsToggle->AfterWrite();
    if (written < 0) {
        ReportFault(TComExceptions::CE_WriteFailed);
        return 0;
    }
    FBytesOut += written;
    return static_cast<int>(written);
}

QByteArray TCustomComPort::ReadAll()
{
    if (!GetConnected())
        return QByteArray();
    QByteArray bytes = FSerialPort->readAll();
    FBytesIn += bytes.size();
    return bytes;
}

int TCustomComPort::InputCount() const
{
    return GetConnected() ? static_cast<int>(FSerialPort->bytesAvailable()) : 0;
}

QByteArray TCustomComPort::Read(int Count)
{
    if (!GetConnected() || Count <= 0)
        return QByteArray();
    QByteArray bytes = FSerialPort->read(Count);
    FBytesIn += bytes.size();
    return bytes;
}

bool TCustomComPort::TakePendingInput()
{
    if (!GetConnected())
        return false;
    int waiting = 0;
    // Asking the driver first: QSerialPort reports a time-out fault when it waits for nothing.
    if (::ioctl(static_cast<int>(FSerialPort->handle()), FIONREAD, &waiting) != 0 || waiting <= 0)
        return false;
    return FSerialPort->waitForReadyRead(0);
}

bool TCustomComPort::ClearBuffer(bool Input, bool Output)
{
    if (!GetConnected() || (!Input && !Output))
        return true;
    if (FDeviceGone)
        return false;
    QSerialPort::Directions directions;
    if (Input)
        directions |= QSerialPort::Input;
    if (Output)
        directions |= QSerialPort::Output;
    FPurging = true;
    const bool cleared = FSerialPort->clear(directions);
    FPurging = false;
    if (!cleared)
        ReportFault(TComExceptions::CE_PurgeFailed);
    return cleared;
}

bool TCustomComPort::RtsToggled() const
{
    return FFlowControl->GetControlRTS() == TRTSFlowControl::rtsToggle;
}

bool TCustomComPort::SetDTR(bool Value)
{
    if (!GetConnected())
        return false;
    const bool ok = FSerialPort->setDataTerminalReady(Value);
    FSerialPort->clearError();
    return ok;
}

bool TCustomComPort::SetRTS(bool Value)
{
    if (!GetConnected() || FSerialPort->flowControl() == QSerialPort::HardwareControl)
        return false;
    const bool ok = FSerialPort->setRequestToSend(Value);
    FSerialPort->clearError();
    return ok;
}

bool TCustomComPort::ApplyDCB()
{
    if (!GetConnected())
        return true;
    const TSerialLineConfig config
        = MapSerialLineSettings(FBaudRate, FCustomBaudRate, *FParity, FStopBits, FDataBits, *FFlowControl);
    // A setting the device does not have is no refusal: a pseudo-terminal drops the parity bit and Qt
    // then reports the parity as unsupported, although bytes pass unchanged.
    int refusalCode = 0;
    QString refusal;
    const auto taken = [&](bool Done) {
        const bool unsupported = FSerialPort->error() == QSerialPort::UnsupportedOperationError;
        if (!Done && !unsupported && refusal.isEmpty()) {
            refusalCode = FSerialPort->error();
            refusal = FSerialPort->errorString();
        }
        FSerialPort->clearError();
        return Done || unsupported;
    };
    bool ok = config.BaudRate == 0 || taken(FSerialPort->setBaudRate(config.BaudRate));
    ok = taken(FSerialPort->setDataBits(config.DataBits)) && ok;
    ok = taken(FSerialPort->setParity(config.Parity)) && ok;
    ok = taken(FSerialPort->setStopBits(config.StopBits)) && ok;
    ok = taken(FSerialPort->setFlowControl(config.FlowControl)) && ok;
    if (!ok)
        ReportFault(TComExceptions::CE_SetupComFailed, refusalCode, refusal);
    // Modem-line levels are best effort: devices without modem lines refuse them.
    if (config.DTR)
        SetDTR(*config.DTR);
    if (config.RTS)
        SetRTS(*config.RTS);
    return ok;
}

bool TCustomComPort::ApplyBuffer()
{
    return true;
}

void TCustomComPort::ReportFault(TComExceptions Kind)
{
    const TPortFault fault = TakeFault();
    ReportFault(Kind, fault.Code, fault.DriverText);
}

// The driver's text comes from the system error of the failed call: the code reported with it is that same
// error number, so the two never describe different errors. Without one (a fault Qt found itself) both come
// from the port. Read errno before anything else runs.
//
// errno is that call's error only where the port's own text is the one of errno: a fault Qt found itself
// leaves errno at whatever an inner step set (an open refused for another process's lock leaves "File
// exists", or "No such file or directory" when that lock went in between), which says nothing of the port.
//
// A line that hung up gives the error every write to it gives (EIO), whichever call found it: its read ends
// without an error of its own, and the port then reports whatever errno an earlier call left ("Resource
// temporarily unavailable", or "Inappropriate ioctl for device" after a modem-line call a pseudo-terminal
// refused).
TCustomComPort::TPortFault TCustomComPort::TakeFault()
{
    const int systemError = errno;
    if (LineHungUp()) {
        FSerialPort->clearError();
        return { EIO, PortHungUpText() };
    }
    const bool portFound
        = FSerialPort->error() != QSerialPort::NoError && FSerialPort->errorString() != qt_error_string(systemError);
    TPortFault fault { systemError, QString() };
    if (systemError != 0 && !portFound)
        fault.DriverText = qt_error_string(systemError);
    else {
        fault.Code = static_cast<int>(FSerialPort->error());
        fault.DriverText = FSerialPort->errorString();
    }
    FSerialPort->clearError();
    return fault;
}

bool TCustomComPort::LineHungUp() const
{
    if (!GetConnected())
        return false;
    pollfd line { static_cast<int>(FSerialPort->handle()), POLLIN, 0 };
    return ::poll(&line, 1, 0) == 1 && (line.revents & POLLHUP) != 0;
}

void TCustomComPort::ReportFault(TComExceptions Kind, int Code, const QString& DriverText)
{
    FLastErrorText = DriverText;
    DoException(Kind, ComExceptionMessage(Kind), Code, DriverText);
}

// Faults of the running line. Errors of the port's own setting calls are reported where they are made.
// A read fault means the device is gone (a removed adapter, a closed far end): the driver would report it
// again on every poll, so it is reported once and the port closes; it can then be opened anew. The port
// closes before the report: whoever hears it may wait in a message box, and a hung-up descriptor left
// open wakes the event loop for ever meanwhile (poll reports the hang-up, read gives nothing).
//
// While a purge runs its refusal is reported by the purge; once the device is gone nothing more is (the
// close purges too, and that fails on a vanished device).
void TCustomComPort::DriverError(int Error)
{
    if (FPurging || FDeviceGone || !GetConnected())
        return;
    const auto deviceGone = [this](TComExceptions Kind) {
        const TPortFault fault = TakeFault();
        FDeviceGone = true;
        Close();
        ReportFault(Kind, fault.Code, fault.DriverText);
    };
    switch (Error) {
    case QSerialPort::ResourceError:
        deviceGone(TComExceptions::CE_PortRemoved);
        break;
    case QSerialPort::ReadError:
        deviceGone(TComExceptions::CE_ReadFailed);
        break;
    case QSerialPort::WriteError:
        ReportFault(TComExceptions::CE_WriteFailed);
        break;
    default:
        break;
    }
}

void TCustomComPort::DoRxChar(int Count)
{
    CallEvent(OnRxChar, this, Count);
}

void TCustomComPort::DoBeforeOpen()
{
    CallEvent(OnBeforeOpen, this);
}

void TCustomComPort::DoAfterOpen()
{
    CallEvent(OnAfterOpen, this);
}

void TCustomComPort::DoBeforeClose()
{
    CallEvent(OnBeforeClose, this);
}

void TCustomComPort::DoAfterClose()
{
    CallEvent(OnAfterClose, this);
}

void TCustomComPort::DoOpenedSuccesfull(bool Success)
{
    CallEvent(OnOpenedSuccesfull, this, Success);
}

void TCustomComPort::DoException(
    TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    CallEvent(OnException, this, TComException, ComportMessage, WinError, WinMessage);
}
