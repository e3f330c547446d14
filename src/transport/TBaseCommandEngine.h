#pragma once
// Common base of the byte-protocol engines (the modem's command engine, the Modbus gateway engine). An
// engine assembles request frames in its outgoing buffer and reports each finished frame; its user writes
// the frame to a line and hands the reply back for checking and processing. The engine does no input or
// output itself. Both frame buffers are bounded (8193 bytes): bytes beyond them are dropped and logged,
// and an outgoing frame that lost bytes is never reported as assembled.

#include "foundation/TMyBaseComponent.h"
#include "transport/CommandEngineTypes.h"

#include <array>

// The finished request frame (exactly the assembled bytes).
using TCommandEngineFrameAssembledCompletEvent = std::function<void(TObject* Sender, const QByteArray& OutFrame)>;

class TBaseCommandEngine : public TMyBaseComponent {
public:
    explicit TBaseCommandEngine(TComponent* AOwner);

    // Both buffers empty and zeroed, no last read/write index, error and status words 0.
    virtual void Reset();

    // Appends one byte to the outgoing frame; returns the new length. A byte past the buffer's end is
    // dropped and logged, and the frame is refused at its end.
    int AddByte(uint8_t b);
    // Appends a word, the low byte first when LowByteFirst holds, else the high byte first.
    int AddWord(uint16_t w);
    // Appends Count bytes (at most 255 per call; more are dropped as past the buffer's end).
    int AddBytes(const uint8_t* p, int Count);
    int AddBytes(const QByteArray& Bytes);

    // Copies a received frame into the inbound buffer; bytes beyond its size are dropped and logged.
    void SetInboundFrame(const QByteArray& Frame);
    QByteArray InboundFrame() const;

    // False while no frame is assembled (aBuffer and aCount untouched); else the frame and its length.
    bool GetOutgoingFrame(QByteArray& aBuffer, int& aCount) const;
    int OutgoingFrameActualSize() const { return FOutgoingIndex; }
    bool IsFrameAssembled() const { return FFrameAssmebledComplete; }

    // Checks and processes a reply; true when processing ended with SCmErr_OK.
    bool ExecuteProcessRecivedData(const QByteArray& aRecivedDataBuffer);

    bool GetLowByteFirst() const { return FLowByteFirst; }
    void SetLowByteFirst(bool Value) { FLowByteFirst = Value; }
    TCommandEngineErrStatus GetErrorAndStatus() const { return FErrStat; }
    TCommandEngineFrameError GetLastFrameError() const { return FLastFrameError; }
    TCommandEngineCommError GetLastCommError() const { return FLastCommError; }
    int GetLastTransmittedCmdNum() const { return FCmdTransmitted; }
    int GetLastReceivedCmdNum() const { return FCmdReceived; }
    uint32_t GetByteCountReceived() const { return FByteCountReceived; }
    int32_t GetLastRDRWIndex() const { return FLastRDRWIndex; }

    // Raised by subclasses when a reply has changed the engine's data.
    TNotifyEvent OnChanged;
    // Raised with every assembled frame; the user sends the frame from inside it.
    TCommandEngineFrameAssembledCompletEvent OnOutgoingFrameAssembledComplete;
    TOnLogMsgEvent OnLogMsg;

protected:
    // One log line through OnLogMsg.
    virtual void LogMsg(const QString& LogClassName, const QString& LogMsg, TLogClassType LogClassType);
    // The line that sums up the last processing: comm error, frame error, commands and the two words.
    virtual void LogProcessingResult();
    // Starts a request frame for command CmdNum: empty, zeroed, not assembled, no frame error.
    virtual void BeginOutgoingFrame(uint8_t CmdNum);
    // Adds the trailer, marks the frame assembled, logs it and reports it through
    // OnOutgoingFrameAssembledComplete. A frame that lost bytes is logged and refused instead
    // (scfErr_RequestFrame, not assembled).
    virtual void EndOutgoingFrame();
    // The base knows only an empty frame (scfErr_NoFrame).
    virtual TCommandEngineFrameError CheckInboundFrame();
    // Writes the frame's check value behind the frame (PutTrailerByte) and returns how many bytes it
    // wrote; the base has none (-1).
    virtual int AddFrameTrailer();
    // Stores and logs the reply, checks it (CheckInboundFrame) and turns a missing, broken or corrupt
    // frame into SCmErr_FRAMEERROR; a length error alone stays SCmErr_OK. Subclasses call this first and
    // then interpret the frame.
    virtual TCommandEngineCommError ProcessReceivedData(const QByteArray& Data);

    // Raises OnChanged.
    void DoChanged();
    // Writes trailer byte Offset behind the frame; false (and the frame refused) past the buffer's end.
    bool PutTrailerByte(int Offset, uint8_t b);

    bool FLowByteFirst = false;
    bool FFrameAssmebledComplete = false;
    std::array<uint8_t, CommandEngineFrameBufferSize> FOutgoingFrame {};
    std::array<uint8_t, CommandEngineFrameBufferSize> FInboundFrame {};
    uint16_t FOutgoingIndex = 0;
    uint16_t FInboundIndex = 0;
    uint8_t FCmdReceived = 0;
    uint8_t FCmdTransmitted = 0;
    uint32_t FByteCountReceived = 0;
    int32_t FLastRDRWIndex = -1;
    uint16_t FLastReceivedCRC = 0;
    uint16_t FLastCalcCRC = 0;
    TCommandEngineErrStatus FErrStat;
    TCommandEngineFrameError FLastFrameError = TCommandEngineFrameError::scfErr_None;
    TCommandEngineCommError FLastCommError = TCommandEngineCommError::SCmErr_OK;

private:
    void OutgoingOverflow(int Dropped);
    bool FOutgoingOverflow = false;
};
