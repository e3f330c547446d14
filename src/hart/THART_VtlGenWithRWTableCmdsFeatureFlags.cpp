// Feature flags of the table-page engine: command 206 reads the whole word or writes one digit, and every
// reply carries the whole word back.

#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "platform/ByteStream.h"

#include "hart/TDevFeatureFlagsHolder.h"

namespace {

constexpr int FeatureFlagsReplySize = 9;

} // namespace

bool THART_VtlGenWithRWTableCmds::SetFeatureFlags_Cmd206(uint16_t aAccessCode, uint8_t aIndex, uint8_t aDecadeValue)
{
    if (!BuildLongFrame(HARTCmd::FeatureFlags, TByteWriter().U16(aAccessCode).U8(aIndex).U8(aDecadeValue).Data()))
        return false;
    FLastFeFlagsRWIndex = aIndex;
    // A request of zeros is the read; anything else writes a digit.
    FLastFeFlagsRequestWasWrite = aAccessCode != 0 || aIndex != 0 || aDecadeValue != 0;
    return true;
}

// A write of digit 0 is answered with index byte 0 like a read: what the reply confirms is decided by the
// request that went out, so such a write confirms only its own digit and leaves other pending edits alone.
// The reply's word replaces the local one except in the bits of items whose edits are still waiting for
// their own write, also in the written digit's byte; taking those bits from the device would send the
// device's old value in their write.
bool THART_VtlGenWithRWTableCmds::Process_FEATUREFLAGS()
{
    const QByteArray& d = FInboundData;
    if (d.size() < FeatureFlagsReplySize)
        return false;
    FErrStat = SwapES(d);
    if (TDevFeatureFlagsHolder* holder = FFeatureFlagsSettingsHolder.get()) {
        TFeatureDigitsItem* written = FLastFeFlagsRequestWasWrite && ByteAt(d, 4) == FLastFeFlagsRWIndex
            ? holder->GetFeatureFlagsDigits()->FoundItemByDigitID(FLastFeFlagsRWIndex)
            : nullptr;
        uint32_t word = SwapLong(d, 5);
        if (FLastFeFlagsRequestWasWrite) {
            const uint32_t pending = holder->PendingEditMask(written);
            word = (word & ~pending) | (holder->GetFeatureFlagsValue() & pending);
        }
        holder->BeginUpdate();
        holder->SetFeatureFlagsValue(word);
        if (!FLastFeFlagsRequestWasWrite)
            holder->SetValueOkSavedAndDownloadedOk();
        else if (written)
            holder->ConfirmWrittenItem(written);
        holder->EndUpdate();
        holder->SetUsedOn(true);
    }
    DoChange();
    return true;
}

void THART_VtlGenWithRWTableCmds::AddBatchTo_GetInfosAfterParamRDBatch()
{
    THART_VtlGeneric::AddBatchTo_GetInfosAfterParamRDBatch();
    if (!IsDevFeatureFlagsRWSupported())
        AddBatchTo_ProbeOnce(
            FFeatureFlagsRWPossibleUseTested, [this] { return RdFwVersionInfo(); },
            [this] { return ProcessFwVersionInfo(); },
            [this]() -> uint8_t { return IsDevFeatureFlagsRWSupported() ? bcr_Next : bcr_SkipNext; });
    AddQueryStep([this] { return ReadFeatureFlags(); });
}

bool THART_VtlGenWithRWTableCmds::WriteFeatureDigitForBatch()
{
    const TDevFeatureFlagsHolder* holder = FFeatureFlagsSettingsHolder.get();
    const TFeatureDigitsItem* digit = holder && FLastFeFlagsRWIndex != VtlNoIndex
        ? holder->GetFeatureFlagsDigits()->FoundItemByDigitID(FLastFeFlagsRWIndex)
        : nullptr;
    if (!digit || digit->GetValue() < 0)
        return false;
    return SetFeatureFlags_Cmd206(
        FeatureFlagsWriteAccessCode(), FLastFeFlagsRWIndex, static_cast<uint8_t>(digit->GetValue()));
}

uint8_t THART_VtlGenWithRWTableCmds::NextModifiedDigitForBatch()
{
    const TFeatureDigitsItems& digits = *FFeatureFlagsSettingsHolder->GetFeatureFlagsDigits();
    const TFeatureDigitsItem* next = digits.StepNextModifieditem(digits.FoundItemByDigitID(FLastFeFlagsRWIndex));
    FLastFeFlagsRWIndex = next ? static_cast<uint8_t>(next->GetDigitID()) : VtlNoIndex;
    return FLastFeFlagsRWIndex;
}

bool THART_VtlGenWithRWTableCmds::PrepareWriteAllChangedFeatureFlagsSettingsWriteBatch()
{
    if (!FFeatureFlagsSettingsHolder || !FFeatureFlagsSettingsHolder->IsAnyByteModified())
        return false;
    ClearBatchList();
    AddControlStep([this]() -> uint8_t {
        const TFeatureDigitsItem* first = FFeatureFlagsSettingsHolder->GetFeatureFlagsDigits()->GetFirstModifiedItem();
        if (!first)
            return bcr_EndBatch;
        FLastFeFlagsRWIndex = static_cast<uint8_t>(first->GetDigitID());
        return bcr_Next;
    });
    AddQueryStep([this] { return EnterFactCalMode(); });
    AddBatchItem([this] { return WriteFeatureDigitForBatch(); }, [this] { return NextModifiedDigitForBatch(); });
    AddQueryStep([this] { return ExitRemote(); });
    AddControlStep([]() -> uint8_t { return bcr_Next; });
    return true;
}

bool THART_VtlGenWithRWTableCmds::PrepareWriteSelectedFeatureFlagsSettingsWriteBatch(int32_t aDigitID)
{
    const TFeatureDigitsItem* digit = FFeatureFlagsSettingsHolder
        ? FFeatureFlagsSettingsHolder->GetFeatureFlagsDigits()->FoundItemByDigitID(aDigitID)
        : nullptr;
    if (!digit)
        return false;
    FLastFeFlagsRWIndex = static_cast<uint8_t>(digit->GetDigitID());
    ClearBatchList();
    AddQueryStep([this] { return EnterFactCalMode(); });
    AddQueryStep([this] { return WriteFeatureDigitForBatch(); });
    AddQueryStep([this] { return ExitRemote(); });
    return true;
}
