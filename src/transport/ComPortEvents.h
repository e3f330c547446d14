#pragma once
// Notifications of the serial port component: received bytes, the four open and close steps, and port
// faults with the texts the program tells apart.

#include "platform/Events.h"

#include <QString>

#include <cstdint>
#include <functional>

class TObject;

// Port faults, as the serial component names them.
enum class TComExceptions : uint8_t {
    CE_OpenFailed,
    CE_WriteFailed,
    CE_ReadFailed,
    CE_PurgeFailed,
    CE_SetStateFailed,
};

// The component's message of a fault ("WriteFile function failed", ...). The transport engine tells the
// fatal faults (purge, write, read) by these texts.
QString ComExceptionMessage(TComExceptions Kind);

// Received bytes: Count bytes wait in the port.
using TRxCharEvent = std::function<void(TObject* Sender, int Count)>;
// A port fault: the kind, the component's message, the driver's error code and the driver's message.
using TComExceptionEvent = std::function<void(TObject* Sender, TComExceptions TComException,
    const QString& ComportMessage, int WinError, const QString& WinMessage)>;
