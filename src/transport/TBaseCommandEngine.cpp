/*
 * Assembles request frames in one fixed buffer and takes replies in through another, leaving the
 * meaning of the bytes to subclasses. A request runs from BeginOutgoingFrame through the Add
 * methods to EndOutgoingFrame, which asks AddFrameTrailer for the check value and then raises the
 * owner's event. A reply goes through ProcessReceivedData, which stores it and lets
 * CheckInboundFrame judge it. An append past the end does not stop the builder: it sets
 * FOutgoingOverflow, which stays set until BeginOutgoingFrame or Reset and makes EndOutgoingFrame
 * refuse the frame.
 */
#include "transport/TBaseCommandEngine.h"

#include "platform/LogSink.h"

#include <algorithm>
#include <cstring>

namespace {

const QString SubCmdClass = QStringLiteral("SUB_CMD");
constexpr int MaxAddBytesCount = 255;

} // namespace

TBaseCommandEngine::TBaseCommandEngine(TComponent* AOwner)
    : TMyBaseComponent(AOwner)
{
    FLowByteFirst = false;
    // Virtual calls do not reach a subclass from a base constructor, so a subclass's own Reset
    // does not run here.
    TBaseCommandEngine::Reset();
}

void TBaseCommandEngine::Reset()
{
    FOutgoingFrame.fill(0);
    FInboundFrame.fill(0);
    FOutgoingIndex = 0;
    FInboundIndex = 0;
    FLastRDRWIndex = -1;
    FErrStat = {};
    FOutgoingOverflow = false;
}

void TBaseCommandEngine::LogMsg(const QString& LogClassName, const QString& LogMsg, TLogClassType LogClassType)
{
    CallEvent(OnLogMsg, this, LogClassName, LogMsg, LogClassType);
}

void TBaseCommandEngine::LogProcessingResult()
{
    QString frameText = CommandEngineFrameErrorText(FLastFrameError);
    // This class does not fill the two CRC words; a check that returns scfErr_CRC has to store
    // both first, or the line shows old values.
    if (FLastFrameError == TCommandEngineFrameError::scfErr_CRC)
        frameText += QString::asprintf(" (Calculated: %04X; Received: %04X)", FLastCalcCRC, FLastReceivedCRC);
    const QString text = QStringLiteral("Processing... -> ") + QStringLiteral("CommError: ")
        + CommandEngineCommErrorText(FLastCommError) + QStringLiteral("; FrameError: ") + frameText
        + QStringLiteral("; ")
        + QString::asprintf("SendCmd: %d; ReceivedCmd: %d; Response error codes: %d, %d", FCmdTransmitted, FCmdReceived,
            FErrStat.Error, FErrStat.Status);
    TLogClassType type = TLogClassType::LogClass_AutoByClassName;
    // A comm error outranks a frame error: a length error that left SCmErr_OK is logged as a
    // warning.
    if (FLastCommError != TCommandEngineCommError::SCmErr_OK)
        type = TLogClassType::LogClass_FERR;
    else if (FLastFrameError != TCommandEngineFrameError::scfErr_None)
        type = TLogClassType::LogClass_Warning;
    LogMsg(SubCmdClass, text, type);
}

void TBaseCommandEngine::BeginOutgoingFrame(uint8_t CmdNum)
{
    FFrameAssmebledComplete = false;
    FLastFrameError = TCommandEngineFrameError::scfErr_None;
    FOutgoingFrame.fill(0);
    FOutgoingIndex = 0;
    // Left set, an overflow in the last frame would refuse this one too.
    FOutgoingOverflow = false;
    FCmdTransmitted = CmdNum;
}

void TBaseCommandEngine::EndOutgoingFrame()
{
    // The trailer is written without moving FOutgoingIndex, so the index moves here by the
    // returned count. With 8192 of 8193 bytes used and a two-byte trailer, the second byte is
    // refused, the sum 8194 is cut to 8193 and the overflow flag stops the frame below.
    const int trailer = AddFrameTrailer();
    if (trailer > 0)
        FOutgoingIndex = static_cast<uint16_t>(std::min<int>(FOutgoingIndex + trailer, CommandEngineFrameBufferSize));
    if (FOutgoingOverflow) {
        // A frame that lost bytes would reach the device corrupted: it is not sent at all.
        FLastFrameError = TCommandEngineFrameError::scfErr_RequestFrame;
        LogMsg(SubCmdClass, QStringLiteral("Out frame refused: longer than the frame buffer."),
            TLogClassType::LogClass_FERR);
        return;
    }
    // Set before the event, so that a handler can already fetch the frame with GetOutgoingFrame.
    // The event carries a copy, which stays intact if the handler starts another frame.
    FFrameAssmebledComplete = true;
    const QByteArray frame(reinterpret_cast<const char*>(FOutgoingFrame.data()), FOutgoingIndex);
    LogMsg(SubCmdClass, QStringLiteral("Out frame assembled. OutFrame: ") + HexDump(frame),
        TLogClassType::LogClass_AutoByClassName);
    CallEvent(OnOutgoingFrameAssembledComplete, this, frame);
}

TCommandEngineFrameError TBaseCommandEngine::CheckInboundFrame()
{
    return FInboundIndex == 0 ? TCommandEngineFrameError::scfErr_NoFrame : TCommandEngineFrameError::scfErr_None;
}

int TBaseCommandEngine::AddFrameTrailer()
{
    return -1;
}

TCommandEngineCommError TBaseCommandEngine::ProcessReceivedData(const QByteArray& Data)
{
    SetInboundFrame(Data);
    LogMsg(SubCmdClass, QStringLiteral("Received frame: ") + HexDump(FInboundFrame.data(), FInboundIndex),
        TLogClassType::LogClass_AutoByClassName);
    FLastCommError = TCommandEngineCommError::SCmErr_OK;
    FLastFrameError = CheckInboundFrame();
    switch (FLastFrameError) {
    case TCommandEngineFrameError::scfErr_NoFrame:
    case TCommandEngineFrameError::scfErr_CRC:
    case TCommandEngineFrameError::scfErr_InvalidFrame:
        FLastCommError = TCommandEngineCommError::SCmErr_FRAMEERROR;
        break;
    default:
        break;
    }
    return FLastCommError;
}

int TBaseCommandEngine::AddByte(uint8_t b)
{
    if (FOutgoingIndex >= CommandEngineFrameBufferSize) {
        OutgoingOverflow(1);
        return FOutgoingIndex;
    }
    FOutgoingFrame[FOutgoingIndex++] = b;
    return FOutgoingIndex;
}

int TBaseCommandEngine::AddWord(uint16_t w)
{
    const auto low = static_cast<uint8_t>(w & 0xFF);
    const auto high = static_cast<uint8_t>(w >> 8);
    // 0x1234 goes out as 12 34, or as 34 12 with FLowByteFirst.
    AddByte(FLowByteFirst ? low : high);
    return AddByte(FLowByteFirst ? high : low);
}

int TBaseCommandEngine::AddBytes(const uint8_t* p, int Count)
{
    if (!p || Count <= 0)
        return FOutgoingIndex;
    const int room = CommandEngineFrameBufferSize - FOutgoingIndex;
    // The smallest of three limits wins: 300 bytes offered to an empty frame store 255 and report
    // 45 as dropped, which refuses the whole frame although the buffer has room.
    const int taken = std::min({ Count, MaxAddBytesCount, room });
    std::memcpy(FOutgoingFrame.data() + FOutgoingIndex, p, static_cast<size_t>(taken));
    FOutgoingIndex = static_cast<uint16_t>(FOutgoingIndex + taken);
    if (taken < Count)
        OutgoingOverflow(Count - taken);
    return FOutgoingIndex;
}

int TBaseCommandEngine::AddBytes(const QByteArray& Bytes)
{
    return AddBytes(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<int>(Bytes.size()));
}

bool TBaseCommandEngine::PutTrailerByte(int Offset, uint8_t b)
{
    // FOutgoingIndex stays put, so a check value computed over that length does not take in
    // trailer bytes already written. A negative Offset is refused because it would overwrite the
    // frame.
    const int position = FOutgoingIndex + Offset;
    if (Offset < 0 || position >= CommandEngineFrameBufferSize) {
        OutgoingOverflow(1);
        return false;
    }
    FOutgoingFrame[static_cast<size_t>(position)] = b;
    return true;
}

void TBaseCommandEngine::OutgoingOverflow(int Dropped)
{
    // Once per frame: a builder that runs past the end would otherwise log every byte.
    if (!FOutgoingOverflow)
        LogMsg(SubCmdClass, QStringLiteral("Out frame buffer full: %1 byte(s) dropped.").arg(Dropped),
            TLogClassType::LogClass_Warning);
    FOutgoingOverflow = true;
}

void TBaseCommandEngine::SetInboundFrame(const QByteArray& Frame)
{
    const int count = std::min(static_cast<int>(Frame.size()), CommandEngineFrameBufferSize);
    if (count > 0)
        std::memcpy(FInboundFrame.data(), Frame.constData(), static_cast<size_t>(count));
    // Bytes past the count are left from earlier replies; only the first FInboundIndex bytes
    // belong to this one.
    FInboundIndex = static_cast<uint16_t>(count);
    if (count < Frame.size())
        LogMsg(SubCmdClass, QStringLiteral("In frame buffer full: %1 byte(s) dropped.").arg(Frame.size() - count),
            TLogClassType::LogClass_Warning);
}

QByteArray TBaseCommandEngine::InboundFrame() const
{
    return QByteArray(reinterpret_cast<const char*>(FInboundFrame.data()), FInboundIndex);
}

bool TBaseCommandEngine::GetOutgoingFrame(QByteArray& aBuffer, int& aCount) const
{
    if (!FFrameAssmebledComplete)
        return false;
    aBuffer = QByteArray(reinterpret_cast<const char*>(FOutgoingFrame.data()), FOutgoingIndex);
    aCount = FOutgoingIndex;
    return true;
}

bool TBaseCommandEngine::ExecuteProcessRecivedData(const QByteArray& aRecivedDataBuffer)
{
    return ProcessReceivedData(aRecivedDataBuffer) == TCommandEngineCommError::SCmErr_OK;
}

void TBaseCommandEngine::DoChanged()
{
    CallEvent(OnChanged, this);
}
