// The transport engine's Bluetooth LE link: the HART modem's radio module reached directly, each request
// written into its write characteristic and the reply received through notifications.
//
// No Bluetooth LE component is attached to the engine yet, so the link never comes up: opening reports
// the missing component, and frames are refused as on a link that is not connected.

#include "transport/TComEngine.h"

namespace {

// The link settings' defaults: wait for the first reply byte, and the silence that ends a reply.
constexpr int BLEDefaultTimeOutTime = 2500;
constexpr int BLEDefaultGapTime = 10;

const QString NotConnectedLogText = QStringLiteral("Not connected Bluetooth BLE device!");
const QString NotConnectedErrorText = QStringLiteral("Not connected Bluetooth BLE device");

} // namespace

bool TComEngine::BLEConnected() const
{
    return false;
}

QString TComEngine::BLEPort() const
{
    return QString();
}

void TComEngine::SetBLEPort(const QString&) { }

bool TComEngine::OpenBLE(bool)
{
    if (BLEConnected())
        return true;
    CallEvent(OnStartConnecting, this);
    Log(QStringLiteral("ERR"), QStringLiteral("BluetoothBLE object nil!"));
    CallEvent(OnConnectingEnd, this, false);
    return false;
}

void TComEngine::CloseBLE()
{
    SetState(TComState::cst_IDLE);
}

bool TComEngine::SendBLE(const QByteArray&)
{
    SetState(TComState::cst_FAILED);
    Log(QStringLiteral("ERR"), NotConnectedLogText);
    SetState(TComState::cst_IDLE);
    CallEvent(OnError, this, NotConnectedErrorText);
    return false;
}

void TComEngine::RetryBLE()
{
    SendBLE(FTxbuffer);
}

bool TComEngine::ReSendBLE()
{
    return SendBLE(FTxbuffer);
}

int TComEngine::BLEWaitTime() const
{
    return BLEDefaultTimeOutTime;
}

int TComEngine::BLEGapTime() const
{
    return BLEDefaultGapTime;
}
