#pragma once
// Engines made as the network makes them, and replies to their requests framed by the simulator's own
// encoder (not the program's codec), so that each side checks the other.

#include "hart/THART_Generic.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"

#include <QByteArray>

#include <cstdint>

// An engine made with NewObject and freed with FreeObject.
TOwnedObject<THART_Generic> NewGenericEngine();

// Hart5Device, Hart7Device and ReplyTo (the reply to the engine's last request) come from the shared
// test support.

// The reply to the engine's last request with another command number in it.
QByteArray ReplyWithCommand(const THART_Generic& Engine, uint8_t Command, const QByteArray& Data);

// The long request frame a device at Address expects for a command with Data, 5 preambles, framed
// without the program's codec.
QByteArray LongFrame(const QByteArray& Address, uint8_t Command, const QByteArray& Data);

// Big-endian IEEE single.
QByteArray FloatBytes(float Value);
