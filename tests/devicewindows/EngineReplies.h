#pragma once
// Replies to an engine's requests, framed by the simulator's own encoder, and the identities the tests
// give their engines.

#include "hart/THART_Generic.h"

#include <QByteArray>

#include <functional>

// HART 5: manufacturer 151, type 0x62, device ID 0x123456. HART 7: type 0xE0A1, device ID 0xABCDEF.
TDevice Hart5Device(uint8_t PollingAddress = 0);
TDevice Hart7Device(uint8_t PollingAddress = 0);

// The reply a device sends to the engine's last request, with Data as its data bytes.
QByteArray ReplyTo(const THART_Generic& Engine, const QByteArray& Data);

// Builds a request with Build and hands the engine a reply of DataSize zero bytes: the engine processes
// it as a device's answer (its OnChange fires when it takes the reply). Returns the engine's verdict.
TComError Answer(THART_Generic& Engine, const std::function<bool(THART_Generic&)>& Build, int DataSize = 32);

// The request builder of a universal or common-practice command; null for one the tests do not use.
std::function<bool(THART_Generic&)> RequestOf(uint8_t Command);
