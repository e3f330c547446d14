#pragma once
// The transport's serial link: the HART modem on a serial port, 1200 baud 8O1, half duplex.

#include "transport/TComLink.h"

class TSerialComLink final : public TComLink {
public:
    using TComLink::TComLink;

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
    bool OnHARTLine() const override { return true; }
};
