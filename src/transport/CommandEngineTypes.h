#pragma once
// Results and words shared by the byte-protocol engines (the modem command engine, the Modbus gateway
// engine) and by the users that turn them into their own error reports.

#include "platform/LogSink.h"

#include <QString>

#include <cstdint>
#include <functional>

// Outcome of checking a received frame.
enum class TCommandEngineFrameError {
    scfErr_None,
    scfErr_NoFrame,
    scfErr_CRC,
    scfErr_Length,
    scfErr_InvalidFrame,
    scfErr_UnknownFrameError,
    scfErr_RequestFrame,
    scfErr_ResponseFrame,
};

// Outcome of processing a received frame.
enum class TCommandEngineCommError {
    SCmErr_OK,
    SCmErr_WRONGCMD, // the reply's command differs from the request's
    SCmErr_UNKOWNCMD, // no handler for the command
    SCmErr_FRAMEERROR,
    SCmErr_SLAVEERROR, // the command's handler refused the reply
    SCmErr_TIMEOUT,
};

// Error and status words of the last reply.
struct TCommandEngineErrStatus {
    uint16_t Error = 0;
    uint16_t Status = 0;
    bool operator==(const TCommandEngineErrStatus&) const = default;
};

// Size of the outgoing and inbound frame buffers of an engine (indices 0 to 8192).
constexpr int CommandEngineFrameBufferSize = 8193;

// The log texts of the two results ("Ok - None", "CRC Error", ...). The CRC text carries no numbers here;
// the engine appends the two check values.
QString CommandEngineCommErrorText(TCommandEngineCommError Error);
QString CommandEngineFrameErrorText(TCommandEngineFrameError Error);
// The value names ("SCmErr_OK", "scfErr_CRC"), for tools that print results.
QString CommandEngineCommErrorName(TCommandEngineCommError Error);
QString CommandEngineFrameErrorName(TCommandEngineFrameError Error);

// A log line of an engine or a port: class word ("SUB_CMD", "STX", ...), text and how it is classed.
class TObject;
using TOnLogMsgEvent = std::function<void(
    TObject* Sender, const QString& LogClassName, const QString& LogMsg, TLogClassType LogClassType)>;
// An event that writes every line into Sink, which must outlive the event.
TOnLogMsgEvent LogToSink(ILogSink& Sink);
