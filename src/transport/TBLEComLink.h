#pragma once
// The transport's Bluetooth LE link: the HART modem's radio module reached directly, each request written
// into its write characteristic and the reply received through notifications of its read characteristic.
// A send on a link that is not up may connect first and send once connected (EnabledAutoReConnect).

#include "transport/TComErrorKinds.h"
#include "transport/TComLink.h"

enum class TBLEConnectFailure;

class TBLEComLink final : public TComLink {
public:
    using TComLink::TComLink;

    // Creates the engine's link settings with the modem's service and characteristics, and its link.
    void Setup();

    bool Open(bool WaitForConnection) override;
    void Close() override;
    bool Connected() const override;
    QString Port() const override;
    void SetPort(const QString& Value) override;
    bool Send(const QByteArray& Frame) override;
    void Retry() override;
    bool ReSend() override;
    int WaitTime() const override;
    int GapTime() const override;
    int MaxRetryCount() const override;
    TCustomComPort* LinePort() const override { return nullptr; }

private:
    void ConnectFailed(TBLEConnectFailure Stage, const QString& ShortText);
    void DropFrameWaitingForConnection();
    void ConnectEnd(bool Connected);
    void ReceiveBytes(const QByteArray& Bytes);
    // Writes the send buffer into the write characteristic and starts waiting; false (state FAILED) when
    // the write failed.
    bool WriteFrame(TComSendErrorKind ZeroWriteKind, bool StateBeforeLog);
    void NotConnected();
    void SendWaitingFrame();
    // The link is not ready for a retry or resend: reconnect and send after connecting, or fail.
    bool ReconnectOrFail();
};
