/*
 * Builds sub-command requests in a fixed buffer and turns received replies into an error result
 * plus stored data. A request runs BeginFrame, then the Put writers, then EndFrame, with
 * FOutgoingIndex as the shared write position. A reply runs from ExecuteProcessData through
 * storing, checking and deciding the result, and is then logged. The decision compares the reply
 * with FCmdTransmitted, so EndFrame must have run for the request being answered.
 */
#include "hart/TBaseBSubCommandEngine.h"

#include "foundation/TLogModel.h"
#include "hart/HARTTypes.h"
#include "hart/TBaseBSubCommandEngineDataHoldersStorage.h"
#include "platform/ByteStream.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cstring>

namespace {

const QString SubCmdClassWord = QStringLiteral("SUB_CMD");

// Reads Size little-endian bytes of Raw from Offset; bytes beyond Raw read as 0.
uint32_t subCmdLittleEndian(const QByteArray& Raw, int Offset, int Size)
{
    uint32_t value = 0;
    // Goes from the highest byte down, so each shift makes room for the next lower one: bytes 34
    // 12 (hex) give 0x12, then 0x1234.
    for (int i = Size - 1; i >= 0; --i) {
        const int at = Offset + i;
        // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended where char is
        // signed.
        const uint8_t byte = (at >= 0 && at < Raw.size()) ? static_cast<uint8_t>(Raw[at]) : 0;
        value = (value << 8) | byte;
    }
    return value;
}

} // namespace

TBaseBSubCommandEngine::TBaseBSubCommandEngine(TComponent* AOwner)
    : TComponent(AOwner)
{
    FCRC16_Polinom = SubCommandCRC16Polynomial;
    FCRC16_InitValue = SubCommandCRC16InitValue;
    FLowByteFirst = true;
    // Not virtual here: a subclass that clears more calls its own ClearBuffers in its constructor.
    TBaseBSubCommandEngine::ClearBuffers();
}

TBaseBSubCommandEngine::~TBaseBSubCommandEngine()
{
    Destroying();
    // The storage is watched, not owned, so it is let go here rather than freed.
    SetDataHolderStorage(nullptr);
}

uint16_t TBaseBSubCommandEngine::CalcCRC16Byte(uint8_t Byte, uint16_t Crc, uint16_t Polynomial)
{
    return SubCommandCRC16Byte(Byte, Crc, Polynomial);
}

uint16_t TBaseBSubCommandEngine::CalcCRC16(const QByteArray& Buffer, int Start, int Count)
{
    uint16_t crc = FCRC16_InitValue;
    // The range is clipped to the buffer at both ends; an empty range returns the initial value
    // unchanged.
    const int end = std::min(static_cast<int>(Buffer.size()), Start + Count);
    for (int i = std::max(0, Start); i < end; ++i)
        crc = CalcCRC16Byte(static_cast<uint8_t>(Buffer[i]), crc, FCRC16_Polinom);
    return crc;
}

void TBaseBSubCommandEngine::AppendCRC()
{
    // Must be computed before the first PutByte, which advances FOutgoingIndex. It covers the
    // number, the length byte and the data.
    const uint16_t crc = CalcCRC16(FOutgoingFrame, 0, FOutgoingIndex);
    PutByte(static_cast<uint8_t>(crc & 0xFF));
    PutByte(static_cast<uint8_t>(crc >> 8));
}

void TBaseBSubCommandEngine::ClearBuffers()
{
    FOutgoingFrame = QByteArray(FrameBufferSize, '\0');
    FInboundFrame.clear();
    FOutgoingIndex = 0;
    FInboundIndex = 0;
    FLastRDRWIndex = -1;
    FErrStat = {};
}

void TBaseBSubCommandEngine::BeginFrame(uint8_t SubCmd)
{
    // Cleared first so that GetOutgoingFrame refuses the request while it is being built.
    FFrameAssmebledComplete = false;
    FLastFrameError = TSubCommandFrameError::scfErr_None;
    FOutgoingFrame.fill('\0', FrameBufferSize);
    FOutgoingIndex = 0;
    PutByte(SubCmd);
    // Placeholder for the length, which EndFrame fills in at position 1.
    PutByte(0);
}

void TBaseBSubCommandEngine::EndFrame()
{
    // The length leaves out the two header bytes and the CRC, and has to be in place before
    // AppendCRC because the CRC covers it. With three data bytes the index is 5, the length is 3
    // and the finished frame has 7 bytes.
    FOutgoingFrame[1] = static_cast<char>((FOutgoingIndex - 2) & 0xFF);
    FCmdTransmitted = static_cast<uint8_t>(FOutgoingFrame[0]);
    AppendCRC();
    // Has to precede DoOutFrameAssembled, which calls the handler only if GetOutgoingFrame
    // succeeds.
    FFrameAssmebledComplete = true;
    DoOutFrameAssembled();
}

int TBaseBSubCommandEngine::PutBytes(const QByteArray& Bytes)
{
    // A write goes in whole or not at all: at index 255 a word still fits in 257 bytes, while a
    // 24-bit value is dropped and the index stays 255.
    if (FOutgoingIndex + Bytes.size() > FrameBufferSize)
        return FOutgoingIndex;
    for (char byte : Bytes)
        FOutgoingFrame[FOutgoingIndex++] = byte;
    return FOutgoingIndex;
}

int TBaseBSubCommandEngine::PutByte(uint8_t Value)
{
    return PutBytes(QByteArray(1, static_cast<char>(Value)));
}

int TBaseBSubCommandEngine::PutWord(uint16_t Value)
{
    return PutBytes(TByteWriter(TByteOrder::LittleEndian).U16(Value).Data());
}

int TBaseBSubCommandEngine::Put24Bit(uint32_t Value)
{
    return PutBytes(TByteWriter(TByteOrder::LittleEndian).U24(Value).Data());
}

int TBaseBSubCommandEngine::PutDWord(uint32_t Value)
{
    return PutBytes(TByteWriter(TByteOrder::LittleEndian).U32(Value).Data());
}

int TBaseBSubCommandEngine::PutSingle(float Value)
{
    return PutBytes(TByteWriter(TByteOrder::LittleEndian).F32(Value).Data());
}

int TBaseBSubCommandEngine::PutPlainText(const QString& Text, int Length)
{
    // The last argument makes leftJustified cut longer text as well, so the field always has
    // Length characters: "AB" with length 4 becomes "AB" and two blanks.
    const QString padded = Text.leftJustified(Length, QLatin1Char(' '), true);
    QByteArray bytes;
    for (QChar c : padded)
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    return PutBytes(bytes);
}

int TBaseBSubCommandEngine::PutPackedText(const QString& Text, int Length)
{
    // Padding comes before packing so the packed size depends on Length alone; 8 characters take 6
    // bytes.
    return PutBytes(EncodePackedASCII(Text.leftJustified(Length, QLatin1Char(' '), true)));
}

int TBaseBSubCommandEngine::PutDate(TDateTime Value)
{
    uint16_t year = 0, month = 0, day = 0;
    try {
        DecodeDate(Value, year, month, day);
    } catch (const EConvertError&) {
        // Year 0 also fails the range test below, so both routes end in three zero bytes.
        year = month = day = 0;
    }
    // Years the one byte cannot carry go out as "no date" too.
    if (year < 1900 || year > 1900 + 255)
        year = month = day = 0;
    PutByte(static_cast<uint8_t>(day));
    PutByte(static_cast<uint8_t>(month));
    // The year travels as an offset from 1900: 15 March 2024 goes out as 15, 3, 124, and 2155 is
    // the last year that fits.
    return PutByte(static_cast<uint8_t>(year == 0 ? 0 : year - 1900));
}

uint16_t TBaseBSubCommandEngine::GetWord(const QByteArray& Raw, int Offset)
{
    return static_cast<uint16_t>(subCmdLittleEndian(Raw, Offset, 2));
}

uint32_t TBaseBSubCommandEngine::Get24Bit(const QByteArray& Raw, int Offset)
{
    return subCmdLittleEndian(Raw, Offset, 3);
}

float TBaseBSubCommandEngine::GetSingle(const QByteArray& Raw, int Offset)
{
    const uint32_t bits = subCmdLittleEndian(Raw, Offset, 4);
    float value = 0;
    static_assert(sizeof(value) == sizeof(bits));
    // Copies the bit pattern instead of converting the number: bytes 00 00 80 3F (hex) form
    // 0x3F800000, which is 1.0.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

TSubCommandErrStatus TBaseBSubCommandEngine::GetErrStat(const QByteArray& Raw, int Offset)
{
    return { GetWord(Raw, Offset), GetWord(Raw, Offset + 2) };
}

bool TBaseBSubCommandEngine::GetOutgoingFrame(QByteArray& aBuffer, uint8_t& aCount) const
{
    // On false neither output argument is changed.
    if (!FFrameAssmebledComplete)
        return false;
    aBuffer = GetOutgoingFrame();
    aCount = GetOutgoingFrameActualSize();
    return true;
}

void TBaseBSubCommandEngine::DoOutFrameAssembled()
{
    AddLog(SubCmdClassWord,
        QStringLiteral("Sub command out frame assembled. OutFrame: ")
            + TLogModel::Dump_Log(FOutgoingFrame, GetOutgoingFrameActualSize()) + QStringLiteral(" ; SubCmd: ")
            + QString::number(FCmdTransmitted),
        TLogClassType::LogClass_AutoByClassName);
    // The trace line above is written even when no handler is set.
    if (!FOnOutFrameAssembled)
        return;
    QByteArray buffer;
    uint8_t count = 0;
    if (GetOutgoingFrame(buffer, count))
        FOnOutFrameAssembled(this, buffer, count);
}

// ---- replies ------------------------------------------------------------------------------------------

bool TBaseBSubCommandEngine::ExecuteProcessData(const QByteArray& aBuffer)
{
    // ProcessReceivedData is virtual and its return value becomes the final result, so an override
    // must return the outcome it wants logged and reported.
    FLastCommError = ProcessReceivedData(aBuffer);
    LogProcessResult();
    return FLastCommError == TSubCommError::SCmErr_OK;
}

bool TBaseBSubCommandEngine::ExecuteProcessData(const uint8_t* aBuffer, int32_t aCount)
{
    // A null pointer or a count of 0 or less is processed as an empty reply. The count must not
    // reach QByteArray as a negative number, which would make it look for a terminating zero.
    const int count = (aBuffer && aCount > 0) ? aCount : 0;
    return ExecuteProcessData(QByteArray(reinterpret_cast<const char*>(aBuffer), count));
}

void TBaseBSubCommandEngine::StoreReceivedFrame(const QByteArray& aBuffer)
{
    // The command-200 data field cannot be longer; a longer run is cut rather than wrapped to a short count.
    FInboundFrame = aBuffer.left(SubCommandMaxFrameSize);
    FInboundIndex = static_cast<int>(FInboundFrame.size());
    AddLog(SubCmdClassWord, QStringLiteral("Sub command received frame: ") + TLogModel::Dump_Log(FInboundFrame),
        TLogClassType::LogClass_AutoByClassName);
}

TSubCommError TBaseBSubCommandEngine::ProcessReceivedData(const QByteArray& aBuffer)
{
    StoreReceivedFrame(aBuffer);
    FLastCommError = TSubCommError::SCmErr_OK;
    // Runs before the decision below, which uses the received number, the error word and the
    // inbound length that this check stores.
    FLastFrameError = CheckReceivedFrame();
    FLastCommError
        = DecideSubCommandResult(FLastFrameError, FCmdReceived, FCmdTransmitted, FErrStat.Error, FInboundIndex);
    return FLastCommError;
}

TSubCommandFrameError TBaseBSubCommandEngine::CheckReceivedFrame()
{
    const TSubCommandReplyCheck check = CheckSubCommandReply(GetInboundFrame(), FCRC16_InitValue, FCRC16_Polinom);
    // Each group is copied only if the reply was long enough to contain it; otherwise the fields
    // keep the values of an earlier reply, so read them together with the frame error.
    if (check.HasHeader) {
        FErrStat = check.ErrStat;
        FByteCountReceived = check.ByteCountReceived;
        FCmdReceived = check.EchoedCmd;
    }
    if (check.HasCRC) {
        FLastReceivedCRC = check.ReceivedCRC;
        FLastCalcCRC = check.CalculatedCRC;
    }
    if (check.CRCMatched) {
        // From here the inbound frame is the data alone, without header and CRC. Checking it a
        // second time would treat data as a header, so StoreReceivedFrame has to come before each
        // check.
        FInboundFrame = check.Data;
        FInboundIndex = static_cast<int>(check.Data.size());
    }
    return check.FrameError;
}

void TBaseBSubCommandEngine::LogProcessResult()
{
    TLogClassType type = TLogClassType::LogClass_AutoByClassName;
    // A communication error outranks a frame error; a frame error that still led to an OK result
    // is logged as a warning.
    if (FLastCommError != TSubCommError::SCmErr_OK)
        type = TLogClassType::LogClass_FERR;
    else if (FLastFrameError != TSubCommandFrameError::scfErr_None)
        type = TLogClassType::LogClass_Warning;
    AddLog(SubCmdClassWord,
        QStringLiteral("Processing Sub command... -> CommError: ") + SubCommErrorText(FLastCommError)
            + QStringLiteral("; FrameError: ")
            + SubCommandFrameErrorText(FLastFrameError, FLastCalcCRC, FLastReceivedCRC) + QStringLiteral("; ")
            + Format(QStringLiteral("SendCmd: %d; ReceivedCmd: %d; Response error codes: %d, %d"),
                { FCmdTransmitted, FCmdReceived, FErrStat.Error, FErrStat.Status }),
        type);
}

void TBaseBSubCommandEngine::AddLog(const QString& ClassWord, const QString& Text, TLogClassType Type)
{
    if (FLogForm)
        FLogForm->Add_Log(ClassWord, Text, Type);
}

void TBaseBSubCommandEngine::DoChanged()
{
    // Calls a copy of the event, so a handler may replace OnChanged while it runs.
    CallEvent(TNotifyEvent(FOnChanged), this);
}

// ---- references -----------------------------------------------------------------------------------------

void TBaseBSubCommandEngine::SetDataHolderStorage(TBaseBSubCommandEngineDataHoldersStorage* Value)
{
    ReplaceWatched(FDataHolderStorage, Value);
}

void TBaseBSubCommandEngine::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only the removal of the storage in use clears the pointer; other components are left to the
    // base class.
    if (Operation == TOperation::opRemove && AComponent == FDataHolderStorage)
        FDataHolderStorage = nullptr;
}
