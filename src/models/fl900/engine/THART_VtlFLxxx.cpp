/*
 * Builds the requests and parses the replies of the FLxxx transmitters. A request passes from its
 * builder through BuildFLRequest into a long frame; a reply enters at ProcessOwnReply, where the
 * base engine has the first say and the switch takes what it left open. Parsed values go to the
 * measurement block or to FPWMBlock, which the PWM requests also send. In replies with error and
 * status words these fill bytes 0 to 3, so values start at byte 4.
 */
#include "models/fl900/engine/THART_VtlFLxxx.h"

#include "models/fl900/engine/THART_VtlFLxxxMeasBlock.h"
#include "params/TVMTHolder.h"
#include "platform/ByteStream.h"

#include <QCoreApplication>

namespace {

// Minimum data bytes of each reply (after the two status bytes).
constexpr int FLVolumeReplySize = 22;
constexpr int FLFlowReplySize = 23;
// 4 bytes of error and status words and the 13 bytes of the PWM record: 4 + 4 + 2 + 4 + 2 + 1 =
// 17.
constexpr int FLPWMReplySize = 17;
constexpr int FLCurrentTestReplySize = 8;
constexpr int FLSignalTestReplySize = 4;
constexpr int FLGainTestReplySize = 1;
constexpr int FLProgramHeaderReplySize = 64;

constexpr int FL900TableMaxRows = 99;

// Gives 14 bytes: the command byte, then the 13-byte record in the field order in which
// Process_RDWRPWMCAL reads it back.
QByteArray PWMRecordBytes(uint8_t CmdByte, const THART_PWMBlock& Block)
{
    return TByteWriter()
        .U8(CmdByte)
        .U32(Block.upperpos)
        .U16(Block.upperpwm)
        .U32(Block.lowerpos)
        .U16(Block.lowerpwm)
        .U8(Block.stop)
        .Data();
}

} // namespace

// ---- FLxxx ----

void THART_VtlFLxxx::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlFLxxxMeasBlock());
}

void THART_VtlFLxxx::Init()
{
    THART_VtlGeneric::Init();
    FPWMBlock = {};
}

// Does not call the base version, so the batch holds this single step.
void THART_VtlFLxxx::PrepareMeasBatch()
{
    ClearBatchList();
    AddQueryStep([this] { return RdDevVar_Vol(); });
}

THART_VtlFLxxxMeasBlock* THART_VtlFLxxx::MeasBlockFL() const
{
    // The cast is unchecked: an AllocMeasBlock override in a derived engine must create a
    // THART_VtlFLxxxMeasBlock or a class derived from it.
    return static_cast<THART_VtlFLxxxMeasBlock*>(FMeasBlock.get());
}

THART_Generic::TOwnReply THART_VtlFLxxx::ProcessOwnReply()
{
    // A final verdict of the base ends the matter here, so a case below has no effect for a
    // command the base already settles.
    if (const TOwnReply inherited = THART_VtlGeneric::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    switch (FCmdReceived) {
    case HARTCmd::PWMCalibration:
        return TookOrSlaveError(Process_RDWRPWMCAL());
    case HARTCmd::CurrentTest:
        return TookOrSlaveError(Process_WrCurrentTestValue());
    case HARTCmd::HARTSignalTest:
        return TookOrSlaveError(Process_WriteHARTSignalTestMode());
    case HARTCmd::GainTest:
        return TookOrSlaveError(Process_WriteGainTestValue());
    case HARTCmd::ProgramHeader:
        return TookOrSlaveError(Process_ReadProgramHeader());
    default:
        // The model's rule: whatever its family left open is a slave error.
        return TOwnReply::SlaveError;
    }
}

QString THART_VtlFLxxx::GetCommandNameStr(uint16_t Cmd) const
{
    if (Cmd == HARTCmd::GainTest)
        return QCoreApplication::translate("THART_VtlFLxxx", "Gain test value");
    if (Cmd == HARTCmd::ProgramHeader)
        return QCoreApplication::translate("THART_VtlFLxxx", "Read program header");
    return THART_VtlGeneric::GetCommandNameStr(Cmd);
}

// Reads the part that both layouts share: PV unit code at byte 4, PV at 5 to 8, temperature unit
// code at 9, temperature at 10 to 13. Callers must have checked the length. The setters notify one
// by one, so an observer called by an early one still finds old values in the later fields.
void THART_VtlFLxxx::StorePVAndTemperature(THART_VtlFLxxxMeasBlock& Block, const QByteArray& Data)
{
    Block.SetValidState(true);
    Block.SetPVUnitANDUnitCode(GetDim(ByteAt(Data, 4)), ByteAt(Data, 4));
    Block.SetPV(SwapFloat(Data, 5));
    Block.SetTempUnitANDUnitCode(GetDim(ByteAt(Data, 9)), ByteAt(Data, 9));
    Block.SetTempValue(SwapFloat(Data, 10));
    // Tested on the raw bytes, because a NaN reads as 0 in the stored temperature and could not be
    // told from a real 0 afterwards.
    Block.SetTempValidStateNonNAN(!IsNaNSwapFloat(Data, 10));
}

bool THART_VtlFLxxx::Process_RDDEVVAR_VOL()
{
    // The minimum of 22 is exactly the end of the last float read, the current at bytes 18 to 21.
    return TakeErrStatReply(FLVolumeReplySize, [this](const QByteArray& d) {
        THART_VtlFLxxxMeasBlock& block = *MeasBlockFL();
        StorePVAndTemperature(block, d);
        block.SetSensPRange(SwapFloat(d, 14));
        block.SetCurrent(SwapFloat(d, 18));
        block.SetES(FErrStat.AsLongWord());
    });
}

bool THART_VtlFLxxx::Process_RDDEVVAR_FLOW()
{
    // Needs 23 bytes but takes values from the shared part alone; the sensor range and the current
    // keep what the last command 128 reply left.
    return TakeErrStatReply(FLFlowReplySize, [this](const QByteArray& d) {
        THART_VtlFLxxxMeasBlock& block = *MeasBlockFL();
        StorePVAndTemperature(block, d);
        block.SetES(FErrStat.AsLongWord());
    });
}

bool THART_VtlFLxxx::BuildFLRequest(uint8_t Cmd, const QByteArray& Data)
{
    return BuildLongFrame(Cmd, Data);
}

bool THART_VtlFLxxx::RdPWMTable()
{
    // The read sends the stored record too, so its request is as long as a write. WrPWMTable(0)
    // would build the same frame.
    return BuildFLRequest(HARTCmd::PWMCalibration, PWMRecordBytes(0, FPWMBlock));
}

// Sends whatever FPWMBlock holds, so SetPWMBlock or an earlier read has to fill it first.
bool THART_VtlFLxxx::WrPWMTable(uint8_t CmdByte)
{
    return BuildFLRequest(HARTCmd::PWMCalibration, PWMRecordBytes(CmdByte, FPWMBlock));
}

bool THART_VtlFLxxx::WrCurrentTestValue(float TestValue)
{
    return BuildFLRequest(HARTCmd::CurrentTest, TByteWriter().F32(TestValue).Data());
}

bool THART_VtlFLxxx::WriteHARTSignalTestMode(uint8_t TestMode)
{
    return BuildFLRequest(HARTCmd::HARTSignalTest, TByteWriter().U8(TestMode).Data());
}

bool THART_VtlFLxxx::WriteGainTestValue(uint8_t GainValue)
{
    return BuildFLRequest(HARTCmd::GainTest, TByteWriter().U8(GainValue).Data());
}

bool THART_VtlFLxxx::ReadProgramHeader()
{
    return BuildFLRequest(HARTCmd::ProgramHeader, {});
}

void THART_VtlFLxxx::PreparePasswordWriteBatch()
{
    THART_VtlGeneric::PreparePasswordWriteBatch();
    // Set after the base has prepared its batch, so the index is 0 whatever that left in it.
    FLastRDWRIndex = 0;
}

bool THART_VtlFLxxx::Process_RDWRPWMCAL()
{
    // Serves the replies to reads and writes alike: after a write, FPWMBlock holds the values the
    // device returned, not the ones sent.
    return TakeErrStatReply(FLPWMReplySize, [this](const QByteArray& d) {
        FPWMBlock.upperpos = SwapLong(d, 4);
        FPWMBlock.upperpwm = Swap(d, 8);
        FPWMBlock.lowerpos = SwapLong(d, 10);
        FPWMBlock.lowerpwm = Swap(d, 14);
        FPWMBlock.stop = ByteAt(d, 16);
    });
}

bool THART_VtlFLxxx::TakeTestAcknowledgement(int MinSize, bool WithErrStat)
{
    if (FInboundData.size() < MinSize)
        return false;
    // Only for replies whose minimum covers the 4 bytes of the two words. The gain test passes
    // false, since its reply may be a single byte.
    if (WithErrStat)
        FErrStat = SwapES(FInboundData);
    return true;
}

bool THART_VtlFLxxx::Process_WrCurrentTestValue()
{
    return TakeTestAcknowledgement(FLCurrentTestReplySize, true);
}

bool THART_VtlFLxxx::Process_WriteHARTSignalTestMode()
{
    return TakeTestAcknowledgement(FLSignalTestReplySize, true);
}

bool THART_VtlFLxxx::Process_WriteGainTestValue()
{
    return TakeTestAcknowledgement(FLGainTestReplySize, false);
}

bool THART_VtlFLxxx::Process_ReadProgramHeader()
{
    // The 60 header bytes after the error and status words are not decoded.
    return TakeTestAcknowledgement(FLProgramHeaderReplySize, false);
}

// ---- FL900 ----

THART_VtlFL900::THART_VtlFL900(TComponent* AOwner)
    : THART_VtlFLxxx(AOwner)
{
    FP00NumberID = 0;
    // Set for the FL900 alone; the family engine leaves the holder's own limit in place.
    FVMTTable->SetTableMaxSize(FL900TableMaxRows);
}

void THART_VtlFL900::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlFL900MeasBlock());
}
