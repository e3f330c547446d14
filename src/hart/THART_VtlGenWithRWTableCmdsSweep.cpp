// Sweep control of the table-page engine: start a sweep (201), read the sweep-control block (202), write
// one value (203), the write batch of the user's changes, and the measuring windows of the echo maps.

#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "platform/ByteStream.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "hart/TSweepControlDataSettingsHolder.h"

namespace {

// The cycle count is read from byte 4, so a reply needs at least five bytes.
constexpr int StartSweepReplySize = 5;
// The last field read is the 16-bit value at offset 32, which ends at byte 33; a new field behind
// it must raise this size.
constexpr int SweepControlReplySize = 34;
constexpr int SweepWindowWidthSamples = 15;
constexpr double SweepWindowHeight = 4096;

} // namespace

bool THART_VtlGenWithRWTableCmds::StartSweep_Cmd201(uint8_t aMeasuringCycleCountAndSweepMode)
{
    // The QByteArray arguments are size and fill character, in that order: one byte holding the
    // parameter.
    if (!BuildLongFrame(HARTCmd::StartSweep, QByteArray(1, static_cast<char>(aMeasuringCycleCountAndSweepMode))))
        return false;
    // Stored only once the frame has been built, so a refused request leaves the previous value in
    // place.
    FStartSweepMeasuringCycleCount = aMeasuringCycleCountAndSweepMode;
    return true;
}

bool THART_VtlGenWithRWTableCmds::Process_STARTSWEEP()
{
    return TakeErrStatReply(
        StartSweepReplySize, [this](const QByteArray& d) { FStartSweepRemainingCycleCount = ByteAt(d, 4); });
}

bool THART_VtlGenWithRWTableCmds::ReadSweepControl_Cmd202()
{
    return BuildLongFrame(HARTCmd::ReadSweepControl);
}

// The index is remembered after the frame is built because CopyWrittenSweepItemToUser later uses
// it to find the item whose write was answered.
bool THART_VtlGenWithRWTableCmds::WriteSweepControl_Cmd203(uint8_t aControlIndex, uint32_t aControlValue)
{
    if (!BuildLongFrame(HARTCmd::WriteSweepControl, TByteWriter().U8(aControlIndex).U32(aControlValue).Data()))
        return false;
    FLastRDWRIndex = aControlIndex;
    return true;
}

// Parses the block for both commands, since Process_WRSWEEPCONTROL calls it too. A short reply
// returns false before the status or the holder has been touched.
bool THART_VtlGenWithRWTableCmds::Process_RDSWEEPCONTROL()
{
    const QByteArray& d = FInboundData;
    if (d.size() < SweepControlReplySize)
        return false;
    FErrStat = SwapES(d);
    TSweepControlDataSettingsHolder& holder = *FSweepControlDataSettingsHolder;
    using I = TUSwChangedType;
    holder.BeginUpdate();
    holder.SetErrorAndStatusBits(FErrStat);
    holder.SetSensorIndex(ByteAt(d, 4));
    holder.SetItemValue(I::tUSwC_Frequency, SwapLong(d, 5));
    holder.SetItemValue(I::tUSC_AverageNumber, ByteAt(d, 9));
    holder.SetItemValue(I::tUSwC_LongSweepLengthInMSec, Swap(d, 10));
    holder.SetItemValue(I::tUSwC_LongWindowPosInSampleCount, Swap(d, 12));
    // The distance belonged to the previous sample position. It stays invalid until
    // UpdateWindowDistances finds the new position in the echo map.
    holder.SetLongWindowPosDistanceValueValid(false);
    holder.SetItemValue(I::tUSwC_LongEOSweepDampingInUSec, Swap(d, 14));
    holder.SetItemValue(I::tUSwC_LongDrivePulseCount, ByteAt(d, 16));
    holder.SetItemValue(I::tUSwC_LongDeplPulseCount, ByteAt(d, 17));
    holder.SetItemValue(I::tUSwC_LongSweepEnergyInPercent, ByteAt(d, 18));
    holder.SetItemValue(I::tUSwC_LongFixGain, ByteAt(d, 19));
    holder.SetItemValue(I::tUSwC_ShortSweepLengthInMSec, Swap(d, 20));
    holder.SetItemValue(I::tUSwC_ShortWindowPosInSampleCount, Swap(d, 22));
    holder.SetShortWindowPosDistanceValueValid(false);
    holder.SetItemValue(I::tUSwC_ShortEOSweepDampingInUSec, Swap(d, 24));
    holder.SetItemValue(I::tUSwC_ShortDrivePulseCount, ByteAt(d, 26));
    holder.SetItemValue(I::tUSwC_ShortDeplPulseCount, ByteAt(d, 27));
    holder.SetItemValue(I::tUSwC_ShortSweepEnergyInPercent, ByteAt(d, 28));
    holder.SetItemValue(I::tUSwC_ShortFixGain, ByteAt(d, 29));
    // The offsets arrive in tenths of a microsecond: a raw 125 becomes 12.5. Dividing by 10.0 and
    // not by 10 keeps the fraction.
    holder.SetLongSamplingOffsetInUSec(Swap(d, 30) / 10.0);
    holder.SetShortSamplingOffsetInUSec(Swap(d, 32) / 10.0);
    // Only a read replaces all of the user's settings. Doing so on a write reply would discard the
    // edits still waiting for their own write.
    if (FCmdReceived == HARTCmd::ReadSweepControl)
        holder.SetAllDevSettingsToUser();
    // Must follow the two window positions set above, because it looks the distances up by them.
    UpdateWindowDistances();
    holder.EndUpdate();
    DoChange();
    return true;
}

// The outer update bracket joins the parsed block and the copy of the written item into one
// update. It is closed for a short reply as well, and the user's settings then stay as they were.
bool THART_VtlGenWithRWTableCmds::Process_WRSWEEPCONTROL()
{
    FSweepControlDataSettingsHolder->BeginUpdate();
    const bool taken = Process_RDSWEEPCONTROL();
    if (taken)
        CopyWrittenSweepItemToUser();
    FSweepControlDataSettingsHolder->EndUpdate();
    return taken;
}

void THART_VtlGenWithRWTableCmds::CopyWrittenSweepItemToUser()
{
    // An index that belongs to no row, such as VtlNoIndex, copies nothing.
    if (const TSweepControlItemRow* row = SweepControlRowByControlIndex(FLastRDWRIndex))
        FSweepControlDataSettingsHolder->SetSelectedDevSettingsToUser(static_cast<int>(row->Item));
}

// Turns the window positions from samples into distances, the long one through the LF map and the
// short one through the SF map. Both are marked invalid first, so a missing or empty map, or a
// position without an item, leaves the flag off while the old distance and unit stay stored.
void THART_VtlGenWithRWTableCmds::UpdateWindowDistances()
{
    TSweepControlDataSettingsHolder& holder = *FSweepControlDataSettingsHolder;
    holder.BeginUpdate();
    holder.SetLongWindowPosDistanceValueValid(false);
    holder.SetShortWindowPosDistanceValueValid(false);
    const TEchoMapItems* lf = FEchoInfoStorageHolder->GetLFEchoMap();
    const TEchoMapItems* sf = FEchoInfoStorageHolder->GetSFEchoMap();
    if (const auto* item
        = lf && lf->Count() > 0 ? lf->GetItem(static_cast<int>(holder.GetLongWindowPosInSampleCount())) : nullptr) {
        holder.SetLongWindowPosInDistance(item->GetDistValue());
        holder.SetLongWindowDistanceUnitCode(item->GetDistUnitCode());
        holder.SetLongWindowPosDistanceValueValid(true);
    }
    if (const auto* item
        = sf && sf->Count() > 0 ? sf->GetItem(static_cast<int>(holder.GetShortWindowPosInSampleCount())) : nullptr) {
        holder.SetShortWindowPosInDistance(item->GetDistValue());
        holder.SetShortWindowDistanceUnitCode(item->GetDistUnitCode());
        holder.SetShortWindowPosDistanceValueValid(true);
    }
    holder.EndUpdate();
}

namespace {

// The numbers are written even when aValid is false; readers have to check the valid flag before
// they use the distances.
void sweepFillWindowInfo(TEchoMapItems& Map, uint32_t aStartIndex, double aStartDist, uint8_t aUnitCode, bool aValid)
{
    TEchoMapWinInfo& info = *Map.GetEchoMapWinInfo();
    info.BeginUpdate();
    info.SetStartPozIndex(static_cast<int32_t>(aStartIndex));
    info.SetWidthItemCount(SweepWindowWidthSamples);
    info.SetHeight(SweepWindowHeight);
    info.SetHeightUnitCode(0);
    info.SetStartPozDist(aStartDist);
    info.SetDistUnitCode(aUnitCode);
    // The width is the distance between the start and the item 15 samples later: start 100 at 2.0
    // and item 115 at 2.3 give 0.3. When the map ends before that item, 15 times the distance of
    // one sample is used instead.
    const auto* end = Map.GetItem(static_cast<int>(aStartIndex) + SweepWindowWidthSamples);
    info.SetWidthInDist(
        end ? end->GetDistValue() - aStartDist : SweepWindowWidthSamples * Map.GetOneSampleDistanceValue());
    info.SetValueOkValid(aValid);
    info.EndUpdate();
    // Copied last, so that the sibling map receives the finished window, including the valid flag.
    if (TEchoMapItems* sibling = Map.GetSiblingEchoMapItems())
        sibling->GetEchoMapWinInfo()->Assign(&info);
}

} // namespace

bool THART_VtlGenWithRWTableCmds::UpdateEchoMapWinInfos()
{
    // Has to run first, as the distances, units and valid flags passed on below are the ones it
    // sets.
    UpdateWindowDistances();
    const TSweepControlDataSettingsHolder& holder = *FSweepControlDataSettingsHolder;
    if (TEchoMapItems* lf = FEchoInfoStorageHolder->GetLFEchoMap())
        sweepFillWindowInfo(*lf, holder.GetLongWindowPosInSampleCount(), holder.GetLongWindowPosInDistance(),
            holder.GetLongWindowDistanceUnitCode(), holder.GetLongWindowPosDistanceValueValid());
    if (TEchoMapItems* sf = FEchoInfoStorageHolder->GetSFEchoMap())
        sweepFillWindowInfo(*sf, holder.GetShortWindowPosInSampleCount(), holder.GetShortWindowPosInDistance(),
            holder.GetShortWindowDistanceUnitCode(), holder.GetShortWindowPosDistanceValueValid());
    return true;
}

// ---- Write batch ----

uint8_t THART_VtlGenWithRWTableCmds::NextSweepItemForBatch()
{
    // The order of writing is that of the row table, not the order in which the user made the
    // changes.
    for (const TSweepControlItemRow& row : SweepControlItemRows()) {
        if (!FSweepControlAktCmdList.Contains(row.Item))
            continue;
        // The item moves from the open list to the done list when it is picked, before its frame
        // is built. Each item is therefore picked once per batch.
        FSweepControlAktCmdList.Exclude(row.Item);
        FSweepControlSuccessedCmdList.Include(row.Item);
        FLastRDWRIndex = row.ControlIndex;
        return FLastRDWRIndex;
    }
    FLastRDWRIndex = VtlNoIndex;
    return VtlNoIndex;
}

bool THART_VtlGenWithRWTableCmds::WriteSweepItemForBatch()
{
    const TSweepControlItemRow* row = SweepControlRowByControlIndex(FLastRDWRIndex);
    if (!row)
        return false;
    // The value is read when the frame is built, not when the batch is prepared, so an edit made
    // in between is the one sent.
    const TUserSweepControlDataSettings& user = *FSweepControlDataSettingsHolder->GetUserSweepControlSettings();
    return WriteSweepControl_Cmd203(row->ControlIndex, SweepControlValueToSend(user.Values(), row->Item));
}

bool THART_VtlGenWithRWTableCmds::PrepareWriteSelectedSweepControlSettingsWriteBatch(
    TUSwChangedTypes aSelectedSweepControlSettings)
{
    // Returns before ClearBatchList, so an empty selection leaves the existing batch list as it
    // was.
    if (aSelectedSweepControlSettings.Empty())
        return false;
    // Kept in members because the steps below run after this method has returned.
    FSweepControlAktCmdList = aSelectedSweepControlSettings;
    FSweepControlSuccessedCmdList = {};
    ClearBatchList();
    // Picks the first item before the write step needs it. If no row matches the selection, the
    // batch ends here, before the device is put into remote mode.
    AddControlStep([this]() -> uint8_t { return NextSweepItemForBatch() == VtlNoIndex ? bcr_EndBatch : bcr_Next; });
    AddQueryStep([this] { return EnterFactCalMode(); });
    AddQueryStep([this] { return StartSweepOneShootModeOnWithOffAnalyze(); });
    AddBatchItem([this] { return WriteSweepItemForBatch(); },
        [this] { return FSweepControlAktCmdList.Empty() ? VtlNoIndex : NextSweepItemForBatch(); });
    AddQueryStep([this] { return ExitRemote(); });
    AddControlStep([this]() -> uint8_t {
        if (FSweepControlSuccessedCmdList.Empty())
            return bcr_Next;
        TSweepControlDataSettingsHolder& holder = *FSweepControlDataSettingsHolder;
        holder.BeginUpdate();
        holder.GetUserSweepControlSettings()->BeginUpdate();
        // Items that were not part of this batch go back to the device's value. Example: frequency
        // and long fix gain were edited but only frequency was selected; the edit of the gain is
        // dropped here.
        for (const TSweepControlItemRow& row : SweepControlItemRows())
            if (!FSweepControlSuccessedCmdList.Contains(row.Item))
                holder.SetSelectedDevSettingsToUser(static_cast<int>(row.Item));
        holder.GetUserSweepControlSettings()->EndUpdate();
        holder.EndUpdate();
        return bcr_Next;
    });
    return true;
}

bool THART_VtlGenWithRWTableCmds::PrepareWriteChangedSweepControlSettingsWriteBatch()
{
    // With nothing changed the list is empty and the call returns false without preparing a batch.
    return PrepareWriteSelectedSweepControlSettingsWriteBatch(
        FSweepControlDataSettingsHolder->GetChangedUserSettingsList());
}
