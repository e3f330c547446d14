// Service commands and batches of the K700 engine: totaliser clear (137, the family's batch), simulation
// (180), HART test signal (182), relay test (183), fixed current (command 40 or P08/P12), the factory
// calibration and diagnostic modes and the factory resets.

#include "models/k700/engine/THART_VtlK700.h"

#include "models/k700/engine/K700Commands.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "platform/ByteStream.h"
#include "platform/CheckedConvert.h"

#include <cmath>

namespace {

constexpr int K700ErrStatReplySize = 4;
constexpr int K700ShortAckReplySize = 5;
constexpr int K700SimulationReplySize = 18;
constexpr int K700TestSignalReplySize = 1;
constexpr uint8_t K700LastRelayTestMode = 2;
constexpr uint8_t K700FixCurrentParam = 8;
constexpr uint8_t K700FixModeParam = 12;
constexpr float K700FixModeOn = 10.0f;
constexpr float K700FixModeOff = 0.0f;
constexpr uint8_t K700CalModeLoadDefault = 1;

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

bool THART_VtlK700::WriteHARTTestSignalMode(uint8_t aMode)
{
    return BuildLongFrame(K700Cmd::HARTTestSignal, TByteWriter().U8(aMode).Data());
}

bool THART_VtlK700::WriteRelayTestMode(uint8_t aModeState)
{
    return BuildLongFrame(K700Cmd::RelayTest, TByteWriter().U8(aModeState).Data());
}

// The family's command 132 sends the table row's value, so the row takes the value first; the reply then
// stores what the device took. Without a valid device ID the row is left as it was.
bool THART_VtlK700::WriteFixCurrentValueP08()
{
    if (!IsDeviceIDValid())
        return false;
    SetParam(K700FixCurrentParam, FFixCurrentValueAtCalMode);
    return WrParam(K700FixCurrentParam);
}

bool THART_VtlK700::WriteP12FixOn()
{
    if (!IsDeviceIDValid())
        return false;
    SetParam(K700FixModeParam, K700FixModeOn);
    return WrParam(K700FixModeParam);
}

bool THART_VtlK700::WriteP12FixOff()
{
    if (!IsDeviceIDValid())
        return false;
    SetParam(K700FixModeParam, K700FixModeOff);
    return WrParam(K700FixModeParam);
}

bool THART_VtlK700::EnterFixCurrentModeForBatch()
{
    return EnterExitFixCurrentMode(FFixCurrentValueAtCalMode);
}

bool THART_VtlK700::LoadDefaultForCalMode()
{
    return LdDefault(K700CalModeLoadDefault);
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

bool THART_VtlK700::Process_WriteHARTTestSignalMode()
{
    return TakeReply(K700TestSignalReplySize);
}

bool THART_VtlK700::Process_WriteRelayTestMode()
{
    return TakeErrStatReply(K700ErrStatReplySize, [this](const QByteArray&) {
        if (THART_VtlK700MeasBlock* block = GetK700MeasBlock()) {
            block->BeginUpdate();
            block->SetES(FErrStat.AsLongWord());
            block->EndUpdate();
        }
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
    return PrepareSimulationModeBatch(
        { static_cast<double>(aSimModeP84), static_cast<double>(aSimCycleTimeP85), aSimLowerTripPointValueP86,
            aSimUpperTripPointValueP87, static_cast<double>(aSimOverAllTimeValueP88) },
        [this] { return WriteSimulationForBatch(); });
}

bool THART_VtlK700::PrepareExitSimulationMode()
{
    return PrepareEnterExitSimulationMode(0, 0, 0, 0, 0);
}

bool THART_VtlK700::PrepareRelayTestMode(uint8_t aModeState, bool, bool)
{
    ClearBatchList();
    AddBatchTo_GetDeviceStatusBatch();
    if (aModeState <= K700LastRelayTestMode)
        AddQueryStep([this, aModeState] { return WriteRelayTestMode(aModeState); });
    AddBatchTo_GetDeviceStatusBatch();
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareK700FactoryReset(uint8_t aMode, bool aReadDescriptor)
{
    PreapreFactoryResetWithOnlyMode(aMode);
    if (aReadDescriptor)
        AddBatchTo_ReadTresholdCurveDescriptorInfo();
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareFactoryResetWithOverwriteUserThresholdWithCalTh()
{
    return PrepareK700FactoryReset(K700FactoryReset::UserThresholdFromCalibration, true);
}

bool THART_VtlK700::PrepareFactoryResetWithCalAndUserThresholdDataWithFWDefaults()
{
    return PrepareK700FactoryReset(K700FactoryReset::ThresholdsToFirmwareDefaults, true);
}

bool THART_VtlK700::PrepareFactoryResetWithFullFactoryReset()
{
    return PrepareK700FactoryReset(K700FactoryReset::FullFactoryReset, false);
}

// A current that is not a finite number would go to the device as the fixed current (a NaN counts as on):
// it is refused instead. The parameter path enters the remote mode whenever the device is not in it, off as
// well as on: the device takes command 132 only in a remote mode.
bool THART_VtlK700::AddBatchTo_FixCurrentMode(float aFixCurrentValue)
{
    if (!std::isfinite(aFixCurrentValue))
        return false;
    FFixCurrentValueAtCalMode = aFixCurrentValue;
    FFixCurrentModeOnAtCalMode = aFixCurrentValue > 0;
    if (FFixCurrentModeUseCMD040) {
        if (FFixCurrentModeOnAtCalMode)
            AddQueryStep([this] { return EnterFixCurrentModeForBatch(); });
        else
            AddQueryStep([this] { return ExitFixCurrentMode(); });
        return true;
    }
    AddControlStep([this]() -> uint8_t { return DeviceIsRemoteMode() ? bcr_SkipNext : bcr_Next; });
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return WriteFixCurrentValueP08(); });
    if (FFixCurrentModeOnAtCalMode)
        AddQueryStep([this] { return WriteP12FixOn(); });
    else
        AddQueryStep([this] { return WriteP12FixOff(); });
    AddQueryStep([this] { return ExitRemote(); });
    return true;
}

bool THART_VtlK700::PrepareWithFixCurrentValue(float aFixCurrentValue, const std::function<void()>& Build)
{
    ClearBatchList();
    if (!std::isfinite(aFixCurrentValue))
        return false;
    Build();
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareEnterFixCurrentMode(float aFixCurrentValue)
{
    return PrepareWithFixCurrentValue(aFixCurrentValue, [&] { AddBatchTo_FixCurrentMode(aFixCurrentValue); });
}

bool THART_VtlK700::PrepareExitFixCurrentMode()
{
    return PrepareEnterFixCurrentMode(0);
}

bool THART_VtlK700::PrepareEnterFactoryCalModeWithFixCurrentMode(float aFixCurrentValue)
{
    return PrepareWithFixCurrentValue(aFixCurrentValue, [&] {
        AddBatchTo_GetDeviceStatusBatch();
        if (FLoadDefaultAtEnterCalMode) {
            AddControlStep([this]() -> uint8_t { return DeviceIsCalMode() ? bcr_Next : bcr_SkipNext; });
            AddQueryStep([this] { return CancelRemote(); });
            AddControlStep([this]() -> uint8_t { return DeviceIsRemoteMode() ? bcr_SkipNext : bcr_Next; });
            AddQueryStep([this] { return EnterRemote(); });
            AddQueryStep([this] { return LoadDefaultForCalMode(); });
            AddQueryStep([this] { return ExitRemote(); });
            AddBatchTo_ParamsRDBatch();
        }
        if (aFixCurrentValue > 0) {
            AddBatchTo_FixCurrentMode(aFixCurrentValue);
            AddBatchTo_GetDeviceStatusBatch();
        }
        AddControlStep([this]() -> uint8_t { return DeviceIsCalMode() ? bcr_SkipNext : bcr_Next; });
        AddQueryStep([this] { return EnterFactCalMode(); });
    });
}

bool THART_VtlK700::PrepareExitFactoryCalModeWithSave()
{
    ClearBatchList();
    AddBatchTo_GetDeviceStatusBatch();
    AddQueryStep([this] { return ExitRemote(); });
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareExitFactoryCalModeWithCancel()
{
    ClearBatchList();
    AddBatchTo_GetDeviceStatusBatch();
    AddQueryStep([this] { return CancelRemote(); });
    AddBatchTo_GetDeviceStatusBatch();
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareEnterDiagModeWithFixCurrentMode(float aFixCurrentValue)
{
    return PrepareWithFixCurrentValue(aFixCurrentValue, [&] {
        AddBatchTo_GetDeviceStatusBatch();
        if (aFixCurrentValue > 0) {
            AddBatchTo_FixCurrentMode(aFixCurrentValue);
            AddBatchTo_GetDeviceStatusBatch();
        }
        AddControlStep([this]() -> uint8_t { return DeviceIsDiagMode() ? bcr_SkipNext : bcr_Next; });
        AddQueryStep([this] { return EnterDiagMode(); });
    });
}

// Leaving the diagnostic mode is the same cancel as leaving the factory calibration mode.
bool THART_VtlK700::PrepareExitDiagModeWithCancel()
{
    return PrepareExitFactoryCalModeWithCancel();
}
