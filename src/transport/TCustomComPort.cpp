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
}

TCustomComPort::~TCustomComPort()
{
    Destroying();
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
    FSerialPort->setPortName(FPort);
    if (!FSerialPort->open(QIODevice::ReadWrite)) {
        Fail(FSerialPort->errorString());
        return false;
    }
    FPending = 0;
    if (!ApplyDCB() || !ApplyBuffer()) {
        FSerialPort->close();
        return false;
    }
    return true;
}

void TCustomComPort::Close()
{
    if (FSerialPort->isOpen())
        FSerialPort->close();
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
    return written > 0 ? static_cast<int>(written) : 0;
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
        Fail(FSerialPort->errorString());
        FSerialPort->clearError();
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

void TCustomComPort::Fail(const QString& Text)
{
    FLastErrorText = Text;
}
