/*
 * Speaks Modbus RTU to the device, both to read its tag and to carry HART frames. The send methods
 * have ModbusRtu build a request body, which BuildRequest turns into the outgoing frame while
 * noting the function code sent. ProcessReceivedData later compares the reply with that code and
 * passes the data to the matching handler. The state of one request is kept in members, so a reply
 * is judged against the latest request built. HART replies wait in FReceivedHARTFrameBuffer until
 * GetReceivedHARTFrame copies them out.
 */
#include "transport/TTUC700CommandEngine.h"

#include "platform/SysUtils.h"
#include "transport/ModbusRtu.h"
#include "transport/TDeviceInfo_TUC700.h"
#include "transport/TMyPNModbusSettings.h"

#include <array>

namespace {

const QString SubCmdClass = QStringLiteral("SUB_CMD");

// The processing line names the comm errors in Modbus words. Indexed by TCommandEngineCommError.
constexpr std::array<const char*, 6> CommErrorTexts = {
    "Ok - None",
    "Wrong FNC",
    "Unknown CMD",
    "Frame error",
    "Slave engine error",
    "",
};

QString CommErrorText(TCommandEngineCommError Error)
{
    const auto index = static_cast<size_t>(Error);
    // A value beyond the table gives an empty text instead of reading past its end.
    return QString::fromLatin1(index < CommErrorTexts.size() ? CommErrorTexts[index] : "");
}

TCommandEngineFrameError FrameErrorOf(ModbusRtu::TReplyCheck Check)
{
    switch (Check) {
    case ModbusRtu::TReplyCheck::Ok:
        return TCommandEngineFrameError::scfErr_None;
    case ModbusRtu::TReplyCheck::NoFrame:
        return TCommandEngineFrameError::scfErr_NoFrame;
    case ModbusRtu::TReplyCheck::Short:
        return TCommandEngineFrameError::scfErr_Length;
    case ModbusRtu::TReplyCheck::Crc:
        return TCommandEngineFrameError::scfErr_CRC;
    case ModbusRtu::TReplyCheck::Mismatch:
        return TCommandEngineFrameError::scfErr_InvalidFrame;
    }
    // Reached only by a value outside the listed cases.
    return TCommandEngineFrameError::scfErr_UnknownFrameError;
}

} // namespace

TTUC700CommandEngine::TTUC700CommandEngine(TComponent* AOwner)
    : TBaseCommandEngine(AOwner)
    , FCRC16_Polinom(ModbusRtu::Crc16Polynomial)
    , FCRC16_InitValue(ModbusRtu::Crc16InitValue)
    , FDeviceInfo(NewObject<TDeviceInfo_TUC700>(nullptr))
{
    // The qualified name fixes which Reset runs during construction. FDeviceInfo must already
    // exist here, because Reset calls Init on it.
    TTUC700CommandEngine::Reset();
}

TTUC700CommandEngine::~TTUC700CommandEngine() = default;

void TTUC700CommandEngine::Reset()
{
    TBaseCommandEngine::Reset();
    // This clears only the engine's own copy. With Modbus settings attached, GetModbusAddress
    // still returns their address.
    FModbusAddress = 0;
    FSendedModbusFunctionCode = 0;
    FReceivedModbusFunctionCode = 0;
    FModbusErrorCode = 0;
    FModbusStart = 0;
    FModbusQuantity = 0;
    FDeviceInfo->Init();
}

uint8_t TTUC700CommandEngine::GetModbusAddress() const
{
    const TMyPNModbusSettings* settings = GetPNModbusSettings();
    // The attached settings take precedence over the engine's own field, which serves only while
    // there are none.
    return settings ? settings->GetDeviceMBusAddress() : FModbusAddress;
}

void TTUC700CommandEngine::SetModbusAddress(uint8_t Value)
{
    if (Value == GetModbusAddress())
        return;
    // The address goes into both places, so the engine's own copy also holds it if the settings
    // are no longer attached.
    FModbusAddress = Value;
    if (TMyPNModbusSettings* settings = GetPNModbusSettings())
        settings->SetDeviceMBusAddress(Value);
}

bool TTUC700CommandEngine::SendMBusFncCmd(uint8_t aFNC, uint16_t aStart, uint16_t aQuantity, const QByteArray& aSendBuf)
{
    switch (aFNC) {
    case ModbusRtu::FncReadHoldingRegisters:
        if (!BuildRequest(aFNC, ModbusRtu::ReadHoldingRegistersBody(GetModbusAddress(), aStart, aQuantity)))
            return false;
        // The range is noted only once the request has been built. ProcessDeviceTag uses the start
        // to tell whether a reply holds the tag.
        FModbusStart = aStart;
        FModbusQuantity = aQuantity;
        return true;
    case ModbusRtu::FncHartTunnel:
        // The tunnel request has no register range, so aStart and aQuantity are ignored.
        return BuildRequest(aFNC, ModbusRtu::HartTunnelBody(GetModbusAddress(), aSendBuf));
    default:
        // An unsupported function also clears the completion flag, so an earlier frame is not
        // taken for this request.
        FFrameAssmebledComplete = false;
        return false;
    }
}

bool TTUC700CommandEngine::SendMBusFncCmd(uint8_t aFNC, uint16_t aReadStart, uint16_t aReadQuantity,
    uint16_t aWriteStart, uint16_t aWriteQuantity, const QByteArray& aSendBuf)
{
    if (aFNC != ModbusRtu::FncReadWriteMultipleRegisters) {
        FFrameAssmebledComplete = false;
        return false;
    }
    if (!BuildRequest(aFNC,
            ModbusRtu::ReadWriteRegistersBody(
                GetModbusAddress(), aReadStart, aReadQuantity, aWriteStart, aWriteQuantity, aSendBuf)))
        return false;
    // Of the two ranges the read range is kept, since that is what the reply returns.
    FModbusStart = aReadStart;
    FModbusQuantity = aReadQuantity;
    return true;
}

bool TTUC700CommandEngine::SendCMDGetDevTag()
{
    // Refuses a tag request made while a reply is still being processed, for example from a change
    // handler raised by ProcessDeviceTag. A new request would overwrite the function code and
    // range that the processing still uses.
    if (FProcessingProgress)
        return false;
    return SendMBusFncCmd(ModbusRtu::FncReadHoldingRegisters, TagRegisterStart, TagRegisterQuantity);
}

bool TTUC700CommandEngine::SendHARTFrame(const QByteArray& aHARTFrame)
{
    return SendMBusFncCmd(ModbusRtu::FncHartTunnel, 0, 0, aHARTFrame);
}

bool TTUC700CommandEngine::GetReceivedHARTFrame(QByteArray& aRHARTFrmBuffer) const
{
    // With nothing received the caller's buffer stays untouched. A successful call does not empty
    // the engine's buffer, so repeated calls return the same frame.
    if (FReceivedHARTFrameBuffer.isEmpty())
        return false;
    aRHARTFrmBuffer = FReceivedHARTFrameBuffer;
    return true;
}

QString TTUC700CommandEngine::GetErrorMsgAtMBusErrorCode(uint8_t aMBusErrorCode)
{
    return ModbusRtu::ExceptionText(aMBusErrorCode);
}

bool TTUC700CommandEngine::BuildRequest(uint8_t Function, const std::optional<QByteArray>& Body)
{
    if (!Body) {
        // A request that cannot carry its data is refused; no earlier frame may stand in for it.
        FFrameAssmebledComplete = false;
        return false;
    }
    BeginOutgoingFrame(Function);
    FSendedModbusFunctionCode = Function;
    FReceivedModbusFunctionCode = 0;
    // A register read leaves the last HART reply in place, so asking for the tag does not discard
    // a reply not yet fetched. The other functions bring a new HART reply, and the old one must
    // not pass for it.
    if (Function != ModbusRtu::FncReadHoldingRegisters)
        FReceivedHARTFrameBuffer.clear();
    for (const char b : *Body)
        AddByte(static_cast<uint8_t>(b));
    FCmdReceived = FSendedModbusFunctionCode;
    EndOutgoingFrame();
    return FFrameAssmebledComplete;
}

int TTUC700CommandEngine::AddFrameTrailer()
{
    const uint16_t crc = ModbusRtu::Crc16(FOutgoingFrame.data(), FOutgoingIndex, FCRC16_Polinom, FCRC16_InitValue);
    // The CRC goes out low byte first: 0x1234 is sent as 0x34, then 0x12. The result is the number
    // of trailer bytes, or -1 if one could not be placed.
    if (!PutTrailerByte(0, static_cast<uint8_t>(crc & 0xFF)) || !PutTrailerByte(1, static_cast<uint8_t>(crc >> 8)))
        return -1;
    return 2;
}

TCommandEngineFrameError TTUC700CommandEngine::CheckInboundFrame()
{
    // Returns before the codes and CRC values are touched, so they still describe the previous
    // reply.
    if (FInboundIndex == 0)
        return TCommandEngineFrameError::scfErr_NoFrame;
    FErrStat = {};
    // The full length is noted now, because the steps below may set FInboundIndex to 0 or replace
    // the frame by its data.
    FByteCountReceived = FInboundIndex;
    ModbusRtu::TReply reply;
    const auto check = ModbusRtu::CheckReply(InboundFrame(), GetModbusAddress(), FSendedModbusFunctionCode, reply);
    FReceivedModbusFunctionCode = reply.FunctionCode;
    FModbusErrorCode = reply.ExceptionCode;
    FErrStat.Error = reply.ExceptionCode;
    FLastReceivedCRC = reply.ReceivedCrc;
    FLastCalcCRC = reply.CalculatedCrc;
    // A reply cut short holds no data the handlers could take.
    if (check == ModbusRtu::TReplyCheck::Short)
        FInboundIndex = 0;
    // From here on the inbound buffer holds only the reply's data, which is what the handlers read
    // through InboundFrame.
    if (check == ModbusRtu::TReplyCheck::Ok)
        SetInboundFrame(reply.Data);
    return FrameErrorOf(check);
}

TCommandEngineCommError TTUC700CommandEngine::ProcessReceivedData(const QByteArray& Data)
{
    FProcessingProgress = true;
    TBaseCommandEngine::ProcessReceivedData(Data);
    // A length error is let through on purpose. CheckInboundFrame has emptied a short reply, so
    // its handler finds no data and returns false, and that becomes SCmErr_FRAMEERROR below. Other
    // frame errors, such as a wrong CRC, skip the handlers.
    const bool checked = FLastFrameError == TCommandEngineFrameError::scfErr_None
        || FLastFrameError == TCommandEngineFrameError::scfErr_Length;
    if (FLastCommError == TCommandEngineCommError::SCmErr_OK && checked) {
        if (FReceivedModbusFunctionCode == FSendedModbusFunctionCode) {
            bool handled = false;
            switch (FSendedModbusFunctionCode) {
            case ModbusRtu::FncReadHoldingRegisters:
                handled = ProcessDeviceTag();
                break;
            case ModbusRtu::FncReadWriteMultipleRegisters:
                handled = ProcessReadWrite();
                break;
            case ModbusRtu::FncHartTunnel:
                handled = ProcessHARTTunnel();
                break;
            default:
                FLastCommError = TCommandEngineCommError::SCmErr_UNKOWNCMD;
                // Counts as handled so that the check below cannot replace the unknown-command
                // error with a frame error.
                handled = true;
                break;
            }
            // An unhandled reply is an error only together with a length error. A complete reply
            // without data leaves the result at OK.
            if (!handled && FLastFrameError == TCommandEngineFrameError::scfErr_Length)
                FLastCommError = TCommandEngineCommError::SCmErr_FRAMEERROR;
        } else {
            FLastCommError = TCommandEngineCommError::SCmErr_WRONGCMD;
        }
    }
    LogProcessingResult();
    FProcessingProgress = false;
    return FLastCommError;
}

bool TTUC700CommandEngine::ProcessDeviceTag()
{
    if (FInboundIndex == 0)
        return false;
    // The tag is decoded only if the request started at the tag registers and the device returned
    // no exception. Any other reply with data still raises the change notification and counts as
    // handled.
    if (FModbusStart == TagRegisterStart && FModbusErrorCode == 0) {
        FDeviceInfo->BeginUpdate();
        FDeviceInfo->SetDeviceTag(ModbusRtu::DecodeTag(InboundFrame()));
        FDeviceInfo->EndUpdate();
    }
    DoChanged();
    return true;
}

bool TTUC700CommandEngine::ProcessReadWrite()
{
    // The buffer is overwritten even by an empty reply, after which GetReceivedHARTFrame returns
    // false.
    FReceivedHARTFrameBuffer = InboundFrame();
    return !FReceivedHARTFrameBuffer.isEmpty();
}

bool TTUC700CommandEngine::ProcessHARTTunnel()
{
    FReceivedHARTFrameBuffer = InboundFrame();
    return !FReceivedHARTFrameBuffer.isEmpty();
}

void TTUC700CommandEngine::LogProcessingResult()
{
    QString frameText = CommandEngineFrameErrorText(FLastFrameError);
    if (FLastFrameError == TCommandEngineFrameError::scfErr_CRC)
        frameText
            += Format(QStringLiteral(" (Calculated: %0.4x; Received: %0.4x)"), { FLastCalcCRC, FLastReceivedCRC });
    QString text = QStringLiteral("Processing... -> CommError: ") + CommErrorText(FLastCommError)
        + QStringLiteral("; FrameError: ") + frameText + QStringLiteral("; ");
    // The function and status codes are listed only for a frame that passed its check.
    if (FLastFrameError == TCommandEngineFrameError::scfErr_None)
        text += Format(QStringLiteral("SendFNC: %d; ReceivedFNC: %d; Response error & status codes: %d, %d"),
            { FSendedModbusFunctionCode, FReceivedModbusFunctionCode, FErrStat.Error, FErrStat.Status });
    // A comm error outranks a frame error. A short reply with the expected function code ends as
    // SCmErr_FRAMEERROR and is logged as an error, while a CRC mismatch with the comm result still
    // OK is only a warning.
    TLogClassType type = TLogClassType::LogClass_AutoByClassName;
    if (FLastCommError != TCommandEngineCommError::SCmErr_OK)
        type = TLogClassType::LogClass_FERR;
    else if (FLastFrameError != TCommandEngineFrameError::scfErr_None)
        type = TLogClassType::LogClass_Warning;
    LogMsg(SubCmdClass, text, type);
}
