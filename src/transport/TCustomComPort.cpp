#include "transport/TCustomComPort.h"

#include "transport/SerialLineMapping.h"

#include <QSerialPort>

TCustomComPort::TCustomComPort(TComponent* AOwner)
    : TComponent(AOwner)
    , FParity(std::make_unique<TComParity>())
    , FBuffer(std::make_unique<TComBuffer>())
    , FFlowControl(std::make_unique<TComFlowControl>())
    , FSerialPort(std::make_unique<QSerialPort>())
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
    QObject::disconnect(FSerialPort.get(), nullptr, nullptr, nullptr);
    if (FSerialPort->isOpen())
        FSerialPort->close();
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

void TCustomComPort::ApplyPending()
{
    if (!GetConnected())
        return;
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
    if (!ApplyDCB() || !ApplyBuffer()) {
        FSerialPort->close();
        return false;
    }
    DoAfterOpen();
    return GetConnected();
}

void TCustomComPort::Close()
{
    if (!FSerialPort->isOpen())
        return;
    DoBeforeClose();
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
    const qint64 written = FSerialPort->write(Data);
    if (written < 0) {
        ReportFault(TComExceptions::CE_WriteFailed);
        return 0;
    }
    return static_cast<int>(written);
}

QByteArray TCustomComPort::ReadAll()
{
    return GetConnected() ? FSerialPort->readAll() : QByteArray();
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
    bool ok = config.BaudRate == 0 || FSerialPort->setBaudRate(config.BaudRate);
    ok = FSerialPort->setDataBits(config.DataBits) && ok;
    ok = FSerialPort->setParity(config.Parity) && ok;
    ok = FSerialPort->setStopBits(config.StopBits) && ok;
    ok = FSerialPort->setFlowControl(config.FlowControl) && ok;
    if (!ok) {
        ReportFault(TComExceptions::CE_SetupComFailed);
    }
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
    const int code = FSerialPort->error();
    FLastErrorText = FSerialPort->errorString();
    FSerialPort->clearError();
    DoException(Kind, FLastErrorText, code, FLastErrorText);
}

// Faults of the running line. Errors of the port's own setting calls are reported where they are made.
// A read fault means the device is gone (a removed adapter, a closed far end): the driver would report it
// again on every poll, so it is reported once and the port closes; it can then be opened anew.
void TCustomComPort::DriverError(int Error)
{
    switch (Error) {
    case QSerialPort::ResourceError:
        ReportFault(TComExceptions::CE_PortRemoved);
        Close();
        break;
    case QSerialPort::ReadError:
        ReportFault(TComExceptions::CE_ReadFailed);
        Close();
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

void TCustomComPort::DoException(
    TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    CallEvent(OnException, this, TComException, ComportMessage, WinError, WinMessage);
}
