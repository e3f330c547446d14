#pragma once
// Engines made as the network makes them, and replies to their requests framed by the simulator's own
// encoder (not the program's codec), so that each side checks the other.

#include "hart/THART_Generic.h"

#include <QByteArray>

#include <cstdint>

QByteArray Hex(const char* Text);

// An engine made with NewObject and freed with FreeObject.
TOwnedObject<THART_Generic> NewGenericEngine();

// The identity snapshot of a HART 5 device: manufacturer 151, type 0x62, device ID 0x123456.
TDevice Hart5Device(uint8_t PollingAddress = 0);
// A HART 7 device: expanded type 0xE0A1, device ID 0xABCDEF.
TDevice Hart7Device(uint8_t PollingAddress = 0);

// The reply a device sends to the engine's last request (short or long, as the request was), with the
// given data, response code and device status; 5 preambles.
QByteArray ReplyTo(const THART_Generic& Engine, const QByteArray& Data, uint8_t ResponseCode = 0, uint8_t Status = 0);
// The same reply with another command number in it.
QByteArray ReplyWithCommand(const THART_Generic& Engine, uint8_t Command, const QByteArray& Data);

// The long request frame a device at Address expects for a command with Data, 5 preambles, framed
// without the program's codec.
QByteArray LongFrame(const QByteArray& Address, uint8_t Command, const QByteArray& Data);

// Big-endian IEEE single.
QByteArray FloatBytes(float Value);
