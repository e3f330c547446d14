#pragma once
// The transport's Modbus gateway link: each HART frame travels inside a Modbus RTU function-65 request to
// the gateway, and the gateway's reply is unwrapped before the HART frame reaches the caller. The gateway
// command engine builds the requests and checks and unwraps the replies; the gateway settings give the
// slave address, the reply times, the retry limit and the line to the gateway.

#include "transport/TComLink.h"

class TGatewayComLink final : public TComLink {
public:
    using TComLink::TComLink;

    // Creates the engine's gateway settings and command engine and sets the gateway port up from the
    // settings.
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
    TCustomComPort* LinePort() const override;
    void Unwrap() override;

private:
    // The gateway's reply was processed: deliver its HART frame or report the Modbus-level failure.
    void ReplyProcessed();
    // The function-65 request that carries HartFrame; false when the gateway engine cannot build it.
    bool WrapRequest(const QByteArray& HartFrame, QByteArray& Request);
    QString FrameDump(const QByteArray& Frame) const;
};
