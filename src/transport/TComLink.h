#pragma once
// One link mode of the transport engine: how a frame reaches the field device and how its reply comes
// back. The engine keeps the state machine, the buffers, the timers and the events; a link opens and
// closes its connection, writes the frame in the send buffer (first send, the engine's retry after
// silence, the caller's resend), gives the wait and gap times and the retry limit of its kind of line,
// and hands a closed reply up (unwrapped where it travelled wrapped).
//
// The links work on the engine's own state (they are its friends); one of each exists for the engine's
// life and the engine's mode picks the one in use.

#include <QByteArray>
#include <QString>

class TComEngine;
class TCustomComPort;

class TComLink {
public:
    explicit TComLink(TComEngine& Engine)
        : FEngine(Engine)
    {
    }
    virtual ~TComLink() = default;
    TComLink(const TComLink&) = delete;
    TComLink& operator=(const TComLink&) = delete;

    // Opens the connection; WaitForConnection matters only where connecting takes its time (Bluetooth
    // LE). Whether the link is up afterwards.
    virtual bool Open(bool WaitForConnection) = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    // The link's address: a port name or a device identifier.
    virtual QString Port() const = 0;
    virtual void SetPort(const QString& Value) = 0;

    // The first send of Frame; the engine has checked it and cleared the buffers.
    virtual bool Send(const QByteArray& Frame) = 0;
    // The engine's own repeat of the send buffer after silence (state TX, the retry counted).
    virtual void Retry() = 0;
    // The caller's repeat of the last frame.
    virtual bool ReSend() = 0;

    // Wait for the first reply byte and silence that ends a reply, for the engine's current retry.
    virtual int WaitTime() const = 0;
    virtual int GapTime() const = 0;
    virtual int MaxRetryCount() const = 0;

    // The port the reply comes through; none for a link without one.
    virtual TCustomComPort* LinePort() const = 0;
    // The HART line itself: the caller's completion rule may end a reply before the gap, and the next
    // request waits for the link grant.
    virtual bool OnHARTLine() const { return false; }
    // The reply closed by the gap (state READY): hand it up, unwrapped where it travelled wrapped.
    virtual void Unwrap();

protected:
    TComEngine& FEngine;
};
