#pragma once
// Replies to an engine's requests, framed by the simulator's own encoder, and the identities the tests
// give their engines (Hart5Device, Hart7Device and ReplyTo come from the shared test support).

#include "hart/THART_Generic.h"
#include "support/HartEngineReplies.h"

#include <QByteArray>

#include <functional>

// Builds a request with Build and hands the engine a reply of DataSize zero bytes: the engine processes
// it as a device's answer (its OnChange fires when it takes the reply). Returns the engine's verdict.
TComError Answer(THART_Generic& Engine, const std::function<bool(THART_Generic&)>& Build, int DataSize = 32);

// The request builder of a universal or common-practice command; null for one the tests do not use.
std::function<bool(THART_Generic&)> RequestOf(uint8_t Command);
