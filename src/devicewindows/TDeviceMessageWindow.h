#pragma once
// The hidden window of a device object: the route through which a device's windows reach their device
// object by message, as they would reach a window by its handle. A message posted to it
// (PostWindowMessage with a TWindowMessage) is handled on a later turn of the event loop; one sent with
// SendDeviceWindowMessage is handled at once and gives the handler's answer.

#include "platform/WindowMessage.h"

#include <QObject>

#include <cstdint>
#include <functional>

class TDeviceMessageWindow : public QObject {
    Q_OBJECT
public:
    // (message number, word parameter, long parameter) -> the answer; 0 for a message it does not know.
    using TWindowProc = std::function<intptr_t(uint32_t Msg, intptr_t WParam, intptr_t LParam)>;

    explicit TDeviceMessageWindow(TWindowProc Proc);

    // Handles the message now and gives the answer.
    intptr_t SendMessage(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);

protected:
    bool event(QEvent* Event) override;

private:
    TWindowProc FProc;
};

// Sends a message to a device object's hidden window and gives its answer; 0 when Handle is none or not
// such a window.
intptr_t SendDeviceWindowMessage(QObject* Handle, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);
