// Service commands and batches of the K700 engine: totaliser clear (137, the family's batch), simulation
// (180) and the factory reset that puts the calibration threshold in the user's place.

#include "models/k700/THART_VtlK700.h"

#include "models/k700/K700Commands.h"
#include "platform/ByteStream.h"
#include "platform/CheckedConvert.h"

namespace {

constexpr int K700ShortAckReplySize = 5;
constexpr int K700SimulationReplySize = 18;

} // namespace

// ---- Requests ----

bool THART_VtlK700::WriteSimulationForBatch()
{
    // The 16-bit fields take the whole part clamped into their range: the exit from simulation goes out
    // whatever the table holds.
    const auto whole = [this](int aParam) { return ClampedTrunc<uint16_t>(GetParam(aParam).Value); };
    TByteWriter data;
    data.U16(whole(84)).U16(whole(85));
    data.F32(static_cast<float>(GetParam(86).Value)).F32(static_cast<float>(GetParam(87).Value));
    data.U16(whole(88));
    return BuildLongFrame(K700Cmd::SimulationMode, data.Data());
}

// ---- Replies ----

bool THART_VtlK700::Process_ClearTOT1()
{
    return TakeErrStatReply(K700ShortAckReplySize, [](const QByteArray&) {});
}

bool THART_VtlK700::Process_SimulationMode()
{
    return TakeErrStatReply(K700SimulationReplySize, [this](const QByteArray& d) {
        SetParam(84, Swap(d, 4));
        SetParam(85, Swap(d, 6));
        SetParam(86, SwapFloat(d, 8));
        SetParam(87, SwapFloat(d, 12));
        SetParam(88, Swap(d, 16));
    });
}

// Unlike the family's parser, the K700's reply carries no reset security level.
bool THART_VtlK700::Process_FACTORYRESET191()
{
    return TakeErrStatReply(K700ShortAckReplySize, [](const QByteArray&) {});
}

// ---- Batches ----

bool THART_VtlK700::PrepareEnterExitSimulationMode(uint16_t aSimModeP84, uint16_t aSimCycleTimeP85,
    float aSimLowerTripPointValueP86, float aSimUpperTripPointValueP87, uint16_t aSimOverAllTimeValueP88)
{
    ClearBatchList();
    SetParam(84, aSimModeP84);
    if (aSimModeP84 != 0) {
        SetParam(85, aSimCycleTimeP85);
        SetParam(86, aSimLowerTripPointValueP86);
        SetParam(87, aSimUpperTripPointValueP87);
        SetParam(88, aSimOverAllTimeValueP88);
    }
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return WriteSimulationForBatch(); });
    AddQueryStep([this] { return ExitRemote(); });
    AddBatchTo_GetDeviceStatusBatch();
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareExitSimulationMode()
{
    return PrepareEnterExitSimulationMode(0, 0, 0, 0, 0);
}

void THART_VtlK700::CheckOnSimulationParameters()
{
    for (int p = 84; p <= 88; ++p)
        SetParamChecked(p, true);
}

bool THART_VtlK700::PrepareReadSimulationParameters()
{
    ClearParamTableChecked();
    CheckOnSimulationParameters();
    // Without a parameter to read the batch would read nothing and still count as a read.
    if (GetFirstCheckedParam() == VtlNoIndex) {
        ClearBatchList();
        return false;
    }
    PrepareParamReadBatch();
    return !IsBatchListEmpty();
}

// The reset changes the user threshold the device holds: the descriptor is read again at once.
bool THART_VtlK700::PrepareFactoryResetWithOverwriteUserThresholdWithCalTh()
{
    PreapreFactoryResetWithOnlyMode(K700FactoryReset::UserThresholdFromCalibration);
    AddBatchTo_ReadTresholdCurveDescriptorInfo();
    return !IsBatchListEmpty();
}
