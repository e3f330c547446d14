/*
 * Adds the Dx600 and DR600 device commands to the echo map engine, with DR600 building on Dx600.
 * Replies run down the inheritance chain: each ProcessOwnReply asks its parent first and handles
 * its own command only if the parent reached no final result. Work that needs several requests is
 * queued as batch steps, where each level calls its parent before adding its own. Parameters 84 to
 * 87 are the shared state of the simulation: the command is built from them and its reply is
 * stored back into them. Parameter 97, the firmware version, decides whether simulation is
 * supported and also fills the identity record.
 */
#include "hart/THART_VtlDx600.h"

#include "hart/THART_VtlDx600MeasBlock.h"
#include "hart/TPollingParameterHolder.h"
#include "platform/ByteStream.h"
#include "platform/CheckedConvert.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int ClearTOT1ReplySize = 4;
// The parser reads its values from byte 4 on: two 16-bit numbers and two floats, so 4 + 2 + 2 + 4
// + 4 = 16.
constexpr int SimulationReplySize = 16;
constexpr int DR600FwVersionParam = 97;
constexpr uint16_t DR600DeviceType = 3;
constexpr double DR600FirstSimulationFirmware = 236;
// First of four consecutive parameters, 84 to 87: mode, cycle time, lower and upper trip point.
constexpr int DR600SimModeParam = 84;

uint16_t dr600Truncated16(double Value)
{
    return ClampedTrunc<uint16_t>(Value);
}

} // namespace

// ---- Dx600 ----

void THART_VtlDx600::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlDx600MeasBlock());
}

THART_Generic::TOwnReply THART_VtlDx600::ProcessOwnReply()
{
    // A final result from the parent ends the search. NotHandled lets a derived class, such as
    // THART_VtlDR600, try its own commands next.
    if (const TOwnReply inherited = THART_VtlGenWithEchoMap::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    if (FCmdReceived != HARTCmd::ClearTotaliser1)
        return TOwnReply::NotHandled;
    return Took(Process_CLEAR_TOT1());
}

void THART_VtlDx600::PrepareMeasBatch()
{
    // Starts the list afresh, so a derived class must call this method before adding steps of its
    // own; steps added earlier would be lost.
    ClearBatchList();
    AddQueryStep([this] { return RdDevVar_Vol(); });
    AddQueryStep([this] { return RdDevVar_Flow(); });
}

// Builds the table of parameters polled along with the measurements. Clearing it first means a
// second call rebuilds the two items instead of doubling them.
void THART_VtlDx600::SetUpEchoModelPolling()
{
    FP00NumberID = 0;
    FEnabledReadPollingParametersAtPolling = true;
    TPollingParamItems& items = *FPollingParameterHolder->PollingParameterTable();
    items.BeginUpdate();
    items.Clear();
    // No group, unit code 0: the unit text is the item's until a reply gives one.
    items.AddNewItem(72, QCoreApplication::translate("THART_VtlDx600", "Amplitude of the echo in the measuring window"),
        -1, QStringLiteral("dB"), 0, 0);
    items.AddNewItem(
        77, QCoreApplication::translate("THART_VtlDx600", "TOT1 volume flow totaliser"), -1, QString(), 0, 0);
    items.UplDwnlCheckedAll();
    items.UnCheckedAll();
    items.EndUpdate();
}

bool THART_VtlDx600::Process_CLEAR_TOT1()
{
    // The reply only confirms the command, so nothing is stored from it.
    return TakeErrStatReply(ClearTOT1ReplySize, [](const QByteArray&) {});
}

// ---- DR600 ----

THART_VtlDR600::THART_VtlDR600(TComponent* AOwner)
    : THART_VtlDx600(AOwner)
{
    // The engine names its model's device type until a device identifies itself.
    FDeviceIdentificationData->SetTypeID(DR600DeviceType);
    SetUpEchoModelPolling();
}

void THART_VtlDR600::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlDR600MeasBlock());
}

THART_Generic::TOwnReply THART_VtlDR600::ProcessOwnReply()
{
    if (const TOwnReply inherited = THART_VtlDx600::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    if (FCmdReceived != HARTCmd::SimulationMode)
        return TOwnReply::NotHandled;
    return Took(Process_SIMULATIONMODE());
}

QString THART_VtlDR600::GetCommandNameStr(uint16_t Cmd) const
{
    if (Cmd == HARTCmd::SimulationMode)
        return QCoreApplication::translate("THART_VtlDR600", "Enter/Exit device simulation mode");
    return THART_VtlDx600::GetCommandNameStr(Cmd);
}

void THART_VtlDR600::PrepareMeasBatch()
{
    // Must come first because it empties the batch list; the polling parameters are then read
    // after volume and flow.
    THART_VtlDx600::PrepareMeasBatch();
    AddBatchTo_ReadPollingParametersIfEnabledRead();
}

void THART_VtlDR600::PrepareIdentBatch()
{
    THART_VtlDx600::PrepareIdentBatch();
    AddBatchTo_RdFwVersionReadBatch();
}

void THART_VtlDR600::AddBatchTo_GetInfosAfterParamRDBatch()
{
    THART_VtlDx600::AddBatchTo_GetInfosAfterParamRDBatch();
    if (SimulationIsActive())
        CheckOnSimulationParameters();
}

// Compares the stored value of parameter 97 with 236, so the answer is only meaningful once that
// parameter has been read, which the identification batch arranges.
bool THART_VtlDR600::IsSimulationModeSupported() const
{
    return GetParam(DR600FwVersionParam).Value >= DR600FirstSimulationFirmware;
}

std::pair<int, int> THART_VtlDR600::SimulationParameters() const
{
    return { DR600SimModeParam, DR600SimModeParam + 3 };
}

bool THART_VtlDR600::PrepareEnterExitSimulationMode(
    uint16_t aSimModeP84, uint16_t aSimCycleTimeP85, float aSimLowerTripPointValueP86, float aSimUpperTripPointValueP87)
{
    // The values are listed in the order of parameters 84 to 87. The command is passed as a
    // function and takes its data from the parameters when it runs, not from these arguments.
    return PrepareSimulationModeBatch({ static_cast<double>(aSimModeP84), static_cast<double>(aSimCycleTimeP85),
                                          aSimLowerTripPointValueP86, aSimUpperTripPointValueP87 },
        [this] { return SimulationModeCmd180(); });
}

// Sends 12 data bytes: mode and cycle time as 16-bit integers, then both trip points as floats.
// The parameters are held as wider numbers, hence the conversions.
bool THART_VtlDR600::SimulationModeCmd180()
{
    return BuildLongFrame(HARTCmd::SimulationMode,
        TByteWriter()
            .U16(dr600Truncated16(GetParam(84).Value))
            .U16(dr600Truncated16(GetParam(85).Value))
            .F32(static_cast<float>(GetParam(86).Value))
            .F32(static_cast<float>(GetParam(87).Value))
            .Data());
}

bool THART_VtlDR600::Process_SIMULATIONMODE()
{
    return TakeErrStatReply(SimulationReplySize, [this](const QByteArray& d) {
        // Stores the answered values over the requested ones, so the parameters show what the
        // device reports.
        SetParam(84, Swap(d, 4));
        SetParam(85, Swap(d, 6));
        SetParam(86, SwapFloat(d, 8));
        SetParam(87, SwapFloat(d, 12));
    });
}

bool THART_VtlDR600::PrepareRdFwVersionReadBatch(bool aCheckBeforeStart)
{
    // With the check asked for and the probe already done, the batch list is left untouched.
    // Otherwise it is rebuilt, and the result tells whether it holds a step to run.
    if (aCheckBeforeStart && FSimModePossibleUseTested)
        return false;
    ClearBatchList();
    AddBatchTo_RdFwVersionReadBatch();
    return !IsBatchListEmpty();
}

void THART_VtlDR600::AddBatchTo_RdFwVersionReadBatch()
{
    // Both result functions return bcr_Next, so the version has no influence on how the batch goes
    // on.
    AddBatchTo_ProbeOnce(
        FSimModePossibleUseTested, [this] { return RdParam(DR600FwVersionParam); },
        [this] { return ParseFwVersionParam(); }, []() -> uint8_t { return bcr_Next; });
}

namespace {

// Reads the decimal pieces of Text (each [start, length]) into the fields in turn; the first piece that is
// not a decimal number stops the reading and leaves it and the fields after it as they were.
void dr600ReadPieces(const QString& Text, std::initializer_list<std::pair<int, uint16_t*>> Pieces)
{
    int at = 0;
    for (const auto& [length, field] : Pieces) {
        bool ok = false;
        const QString piece = Text.mid(at, length);
        // A piece cut short by the end of the text leaves ok false, and so does one with a
        // hexadecimal letter. Empty text therefore changes no field.
        const uint value = piece.size() == length ? piece.toUInt(&ok, 10) : 0;
        if (!ok)
            return;
        *field = static_cast<uint16_t>(value);
        at += length;
    }
}

} // namespace

uint8_t THART_VtlDR600::ParseFwVersionParam()
{
    // Works on a copy that is written back at the end, so fields not touched here keep their
    // values.
    TDevInfoDevStaticControllersFwVersionsType record = FDeviceIdentificationData->GetDevFwInfo();
    TDevInfoFwVersionType& main = record.MainCFwVer;
    const THART_VtlGenericParamItem p97 = GetParam(DR600FwVersionParam);
    // A value that no integer of the version's form holds has no digits: the version stays as it was.
    if (p97.Attrib == 1) {
        const std::optional<int64_t> whole = CheckedTrunc<int64_t>(p97.Value);
        // Four decimal digits with leading zeros: 236 becomes "0236", which reads as spec 0, major
        // 2, minor 36.
        const QString text = whole ? QStringLiteral("%1").arg(*whole, 4, 10, QLatin1Char('0')) : QString();
        dr600ReadPieces(text, { { 1, &main.SpecVer }, { 1, &main.MajorVer }, { 2, &main.MinorVer } });
    } else {
        const std::optional<uint32_t> bits = CheckedTrunc<uint32_t>(p97.Value);
        // Eight hexadecimal digits whose pieces are read as decimal. 305398326 is "12340236":
        // build 1234, spec 0, major 2, minor 36. With "1A340236" the first piece already fails,
        // and all four fields stay as they were.
        const QString text = bits ? QStringLiteral("%1").arg(*bits, 8, 16, QLatin1Char('0')) : QString();
        dr600ReadPieces(
            text, { { 4, &main.BuildVer }, { 1, &main.SpecVer }, { 1, &main.MajorVer }, { 2, &main.MinorVer } });
    }
    // Parameter 97 describes the main controller only, so the four sub-controller versions are
    // marked as not in use.
    record.SubC01Used = false;
    record.SubC02Used = false;
    record.SubC03Used = false;
    record.SubC04Used = false;
    FDeviceIdentificationData->SetDevFwInfo(record);
    return bcr_Next;
}
