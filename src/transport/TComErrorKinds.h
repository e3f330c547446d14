#pragma once
// The kinds of the transport's failures, beside the texts its events carry.

#include <cstdint>

// What an OnError report means, beside its text: callers decide on this, never on the words, so a text
// that is reworded or translated cannot change what the program does.
enum class TComErrorKind : uint8_t {
    None,
    NoAnswer, // no reply within the wait time and its retries (also the gateway hearing no HART answer)
    NoPort, // no port to send on
    LinkFailure, // the link could not be set up or used (Bluetooth LE connection, not connected)
    GatewayError // the gateway's reply carried an error or no HART frame
};

// What an OnErrorByDataSend report means, beside its text.
enum class TComSendErrorKind : uint8_t {
    None,
    Busy, // a transmission under way
    PortLost, // the port failed for good (OnComEngineTerminatedError) and was not opened again since
    EmptyFrame,
    FrameTooLong, // larger than the send buffer, or than the gateway's tunnel carries
    NothingWritten, // the port took no byte of a frame sent, or sent again on request
    NothingWrittenOnRetry, // the same for the engine's own repeat after a silent wait
    GatewayWrap // the gateway's command engine made no request of the frame
};
