#include "transport/TCustomComPort.h"

#include "transport/SerialLineMapping.h"
#include "transport/TRtsToggle.h"

#include <QSerialPort>

TCustomComPort::TCustomComPort(TComponent* AOwner)
    : TComponent(AOwner)
    , FParity(std::make_unique<TComParity>())
    , FBuffer(std::make_unique<TComBuffer>())
    , FFlowControl(std::make_unique<TComFlowControl>())
    , FSerialPort(std::make_unique<QSerialPort>())
    , FRtsToggle(std::make_unique<TRtsToggle>())
{
    QObject::connect(FSerialPort.get(), &QSerialPort::readyRead, FSerialPort.get(),
        [this] { DoRxChar(static_cast<int>(FSerialPort->bytesAvailable())); });
    QObject::connect(FSerialPort.get(), &QSerialPort::errorOccurred, FSerialPort.get(),
        [this](QSerialPort::SerialPortError Error) { SerialError(Error); });
    FEvents = { TComEvent::evRxChar, TComEvent::evTxEmpty };
    FParity->OnChange = [this](TObject*) { SettingsChanged(TPending::DCB); };
    FFlowControl->OnChange = [this](TObject*) { SettingsChanged(TPending::DCB); };
    FBuffer->OnChange = [this](TObject*) { SettingsChanged(TPending::Buffer); };
}

TCustomComPort::~TCustomComPort()
{
    Destroying();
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
    ++FUpdateCount;
}

void TCustomComPort::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0)
        ApplyPending();
}

void TCustomComPort::SettingsChanged(TPending What)
{
    FPending |= static_cast<int>(What);
    if (FUpdateCount == 0)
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
        Fail(FSerialPort->errorString());
        const int code = FSerialPort->error();
        FSerialPort->clearError();
        DoException(
            TComExceptions::CE_OpenFailed, ComExceptionMessage(TComExceptions::CE_OpenFailed), code, FLastErrorText);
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
    return true;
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
    const qint64 written = FSerialPort->write(Data);
    if (toggled) {
        // Hands the bytes to the driver now, so that the drain measures this frame's transmission.
        FSerialPort->flush();
        FRtsToggle->AfterWrite();
    }
    return written > 0 ? static_cast<int>(written) : 0;
}

QByteArray TCustomComPort::ReadAll()
{
    return GetConnected() ? FSerialPort->readAll() : QByteArray();
}

int TCustomComPort::InputCount() const
{
    return GetConnected() ? static_cast<int>(FSerialPort->bytesAvailable()) : 0;
}

QByteArray TCustomComPort::Read(int Count)
{
    if (!GetConnected() || Count <= 0)
        return QByteArray();
    return FSerialPort->read(Count);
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
    FPurging = true; // a refusal is reported below as the purge fault, not as the driver's own
    const bool cleared = FSerialPort->clear(directions);
    FPurging = false;
    if (cleared)
        return true;
    const QString driverText = FSerialPort->errorString();
    const int code = FSerialPort->error();
    FSerialPort->clearError();
    DoException(TComExceptions::CE_PurgeFailed, ComExceptionMessage(TComExceptions::CE_PurgeFailed), code, driverText);
    return false;
}

bool TCustomComPort::RtsToggled() const
{
    return FFlowControl->GetControlRTS() == TRTSFlowControl::rtsToggle;
}

// Faults of the open port become the component's fault notification. Failed open attempts are reported
// by Open itself, refused modem-line calls are no fault (a pseudo-terminal has no modem lines), and the
// remaining kinds do not occur on an open port.
void TCustomComPort::SerialError(int Error)
{
    TComExceptions kind;
    switch (static_cast<QSerialPort::SerialPortError>(Error)) {
    case QSerialPort::WriteError:
        kind = TComExceptions::CE_WriteFailed;
        break;
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError: // the device went away
        kind = TComExceptions::CE_ReadFailed;
        break;
    default:
        return;
    }
    if (!GetConnected() || FPurging || FDeviceGone)
        return;
    const QString driverText = FSerialPort->errorString();
    FSerialPort->clearError();
    // A device that cannot be read any more (pulled out, or the far end of a pseudo-terminal closed) keeps
    // the driver signalling for as long as it stays open: the fault is reported once and the port closed
    // (quietly: its buffers cannot be purged any more).
    FDeviceGone = Error == QSerialPort::ResourceError || Error == QSerialPort::ReadError;
    DoException(kind, ComExceptionMessage(kind), Error, driverText);
    if (FDeviceGone && GetConnected())
        Close();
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

void TCustomComPort::DoException(
    TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    CallEvent(OnException, this, TComException, ComportMessage, WinError, WinMessage);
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
    QString refusal;
    const auto taken = [this, &refusal](bool Done) {
        const bool unsupported = FSerialPort->error() == QSerialPort::UnsupportedOperationError;
        if (!Done && !unsupported && refusal.isEmpty())
            refusal = FSerialPort->errorString();
        FSerialPort->clearError();
        return Done || unsupported;
    };
    bool ok = config.BaudRate == 0 || taken(FSerialPort->setBaudRate(config.BaudRate));
    ok = taken(FSerialPort->setDataBits(config.DataBits)) && ok;
    ok = taken(FSerialPort->setParity(config.Parity)) && ok;
    ok = taken(FSerialPort->setStopBits(config.StopBits)) && ok;
    ok = taken(FSerialPort->setFlowControl(config.FlowControl)) && ok;
    if (!ok)
        Fail(refusal);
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

void TCustomComPort::Fail(const QString& Text)
{
    FLastErrorText = Text;
}
