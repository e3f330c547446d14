// Service commands and batches of the K700 engine: totaliser clear (137), simulation (180), HART test
// signal (182), relay test (183), fixed current (command 40 or P08/P12), the factory calibration and
// diagnostic modes, the factory resets, and the calibration operating mode with its echo-pair reads (136).

#include "models/k700/THART_VtlK700.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "models/k700/K700Commands.h"
#include "models/k700/THART_VtlK700MeasBlock.h"
#include "platform/ByteStream.h"
#include "platform/CheckedConvert.h"

#include <cmath>

namespace {

constexpr int K700ErrStatReplySize = 4;
constexpr int K700ShortAckReplySize = 5;
constexpr int K700SimulationReplySize = 18;
constexpr int K700CalEchoPairReplySize = 17;
constexpr uint8_t K700FixCurrentParam = 8;
constexpr uint8_t K700FixModeParam = 12;
constexpr float K700FixModeOn = 10.0f;
constexpr float K700FixModeOff = 0.0f;
constexpr uint8_t K700CalModeLoadDefault = 1;
constexpr uint8_t K700AmplitudeDBUnitCode = 244;

} // namespace

// ---- Requests ----

bool THART_VtlK700::ClearTOT1Cmd137()
{
    return BuildLongFrame(K700Cmd::ClearTOT1);
}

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

bool THART_VtlK700::WriteFixCurrentValueP08()
{
    SetParam(K700FixCurrentParam, FFixCurrentValueAtCalMode);
    return WrParam(K700FixCurrentParam);
}

bool THART_VtlK700::WriteP12FixOn()
{
    SetParam(K700FixModeParam, K700FixModeOn);
    return WrParam(K700FixModeParam);
}

bool THART_VtlK700::WriteP12FixOff()
{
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
    return TakeReply(1);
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

void THART_VtlK700::PrepareTOT1ClearBatch()
{
    ClearBatchList();
    FLastRDWRIndex = 0;
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return ClearTOT1Cmd137(); });
    AddQueryStep([this] { return ExitRemote(); });
}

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

bool THART_VtlK700::PrepareRelayTestMode(uint8_t aModeState, bool, bool)
{
    ClearBatchList();
    AddBatchTo_GetDeviceStatusBatch();
    if (aModeState <= 2)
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

void THART_VtlK700::AddBatchTo_FixCurrentMode(float aFixCurrentValue)
{
    FFixCurrentValueAtCalMode = aFixCurrentValue;
    FFixCurrentModeOnAtCalMode = aFixCurrentValue > 0;
    if (FFixCurrentModeUseCMD040) {
        if (FFixCurrentModeOnAtCalMode)
            AddQueryStep([this] { return EnterFixCurrentModeForBatch(); });
        else
            AddQueryStep([this] { return EnterExitFixCurrentMode(0); });
        return;
    }
    AddControlStep(
        [this]() -> uint8_t { return !FFixCurrentModeOnAtCalMode || DeviceIsRemoteMode() ? bcr_SkipNext : bcr_Next; });
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return WriteFixCurrentValueP08(); });
    if (FFixCurrentModeOnAtCalMode)
        AddQueryStep([this] { return WriteP12FixOn(); });
    else
        AddQueryStep([this] { return WriteP12FixOff(); });
    AddQueryStep([this] { return ExitRemote(); });
}

// A NaN would count as "above 0" and go out as a fixed current; it is refused instead.
bool THART_VtlK700::PrepareEnterFixCurrentMode(float aFixCurrentValue)
{
    ClearBatchList();
    if (std::isnan(aFixCurrentValue))
        return false;
    AddBatchTo_FixCurrentMode(aFixCurrentValue);
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareExitFixCurrentMode()
{
    return PrepareEnterFixCurrentMode(0);
}

bool THART_VtlK700::PrepareEnterFactoryCalModeWithFixCurrentMode(float aFixCurrentValue)
{
    ClearBatchList();
    if (std::isnan(aFixCurrentValue))
        return false;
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
    return !IsBatchListEmpty();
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
    ClearBatchList();
    if (std::isnan(aFixCurrentValue))
        return false;
    AddBatchTo_GetDeviceStatusBatch();
    if (aFixCurrentValue > 0) {
        AddBatchTo_FixCurrentMode(aFixCurrentValue);
        AddBatchTo_GetDeviceStatusBatch();
    }
    AddControlStep([this]() -> uint8_t { return DeviceIsDiagMode() ? bcr_SkipNext : bcr_Next; });
    AddQueryStep([this] { return EnterDiagMode(); });
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareExitDiagModeWithCancel()
{
    return PrepareExitFactoryCalModeWithCancel();
}

// ---- Calibration operating mode ----

void THART_VtlK700::SetDeviceCalUzemMod(bool aValue)
{
    FDeviceCalUzemModOn = aValue;
    if (!aValue)
        FFixCurrentValueAtCalMode = 0;
}

void THART_VtlK700::SetEnabledReadEchomapAtPolling(bool aEnabled, int32_t aReadIndexEndValue)
{
    FReadEnabledEchoMapAtDevMeasPolling = aEnabled;
    FEchomapReadEndIndex = aEnabled ? aReadIndexEndValue : -1;
}

void THART_VtlK700::AddBatchTo_EchoListPairsAtCalPolling()
{
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        FEchomapAktSPIndex = -1;
        return bcr_Next;
    });
    AddBatchItem([this] { return FLastRDWRIndex == VtlNoIndex || RdEchoListPairCmd136(FLastRDWRIndex); },
        [this] { return NextEchoPairAtCalPolling(); });
}

// The index after the one just asked for, while the end rule allows it; 255 ends the loop. An end value
// of -2 (up to the selected peak) starts from the peak the last reply named, which the loop's start
// resets, so that loop ends at once.
uint8_t THART_VtlK700::NextEchoPairAtCalPolling()
{
    const int size = FEchoInfoStorageHolder->GetEchoList()->GetTableSize();
    int next = -1;
    if (FEchomapReadEndIndex == -1) {
        if (FLastRDWRIndex < size)
            next = FLastRDWRIndex + 1;
    } else if (FEchomapReadEndIndex > 0) {
        if (FLastRDWRIndex < FEchomapReadEndIndex && FLastRDWRIndex < size)
            next = FLastRDWRIndex + 1;
    } else if (FEchomapReadEndIndex == -2 && FLastRDWRIndex == 0 && FEchomapAktSPIndex >= 0) {
        next = FEchomapAktSPIndex + 1;
    }
    if (next < 0 || next >= VtlNoIndex) {
        FLastRDWRIndex = VtlNoIndex;
        FEchoInfoStorageHolder->ClearRefreshFlag();
        return VtlNoIndex;
    }
    FLastRDWRIndex = static_cast<uint8_t>(next);
    return FLastRDWRIndex;
}

bool THART_VtlK700::Process_RDECHOLISTPAIR()
{
    return FDeviceCalUzemModOn ? Process_RDECHOLISTPAIRCalLayout()
                               : THART_VtlGenWithRWTableCmds::Process_RDECHOLISTPAIR();
}

// Item (index - 1) is filled only when the index names one of the reported echoes: an index of 0 or
// beyond the echo count fills nothing.
bool THART_VtlK700::Process_RDECHOLISTPAIRCalLayout()
{
    const QByteArray& d = FInboundData;
    if (d.size() < K700CalEchoPairReplySize)
        return false;
    FErrStat = SwapES(d);
    TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    if (FLastRDWRIndex == 0) {
        FEchoInfoStorageHolder->SetRefreshFlag();
        list.SetAllItemValueOkValidState(false);
    }
    const uint8_t count = ByteAt(d, 4);
    const uint8_t index = ByteAt(d, 5);
    FEchomapAktSPIndex = count != 0 ? ByteAt(d, 6) : -1;
    list.BeginUpdate();
    list.SetTableSize(count);
    TEchoListItem* item = count != 0 && index != 0 && index <= count ? list.GetItem(index - 1) : nullptr;
    if (item) {
        const uint8_t unit = ByteAt(d, 7);
        const float amplitude = SwapFloat(d, 12);
        item->BeginUpdate();
        item->SetStatus(FHARTErrorStr);
        item->SetNoIndex(index);
        item->SetIndexSPeak(ByteAt(d, 6));
        item->SetDistUnit(GetDim(unit), unit);
        item->SetDistValue(SwapFloat(d, 8));
        item->SetAmplUnit(QStringLiteral("dB"), K700AmplitudeDBUnitCode);
        item->SetAmplValue(amplitude);
        item->SetAmplADValue(AmplitudeDBToADValue(amplitude));
        item->SetValueOkValid(true);
        item->EndUpdate();
    }
    list.EndUpdate();
    if (list.GetTableSize() == index && !FReadParamtersAtEchoReadingProcess)
        FEchoInfoStorageHolder->ClearRefreshFlag();
    DoChange();
    return true;
}
