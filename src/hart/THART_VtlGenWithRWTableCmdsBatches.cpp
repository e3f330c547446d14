// Batches of the table-page engine: parameters and the level-to-volume table by pages, the firmware-version
// probe that decides whether the model pages, and the page walk the table reads share.

#include "hart/THART_VtlGenWithRWTableCmds.h"

#include "hart/TReadWritePageListItems.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int ParamsPerPage = 10;
// Pages 0 to 9 cover P00 to P99; P100 and P101 lie outside every page.
constexpr int PagedParamCount = 100;
// Up to this many checked parameters are read one by one rather than by pages.
constexpr int MaxParamsReadOneByOne = 5;

} // namespace

// ---- Firmware-version probe ----

void THART_VtlGenWithRWTableCmds::AddProbeSteps(std::function<uint8_t()> Decide)
{
    AddBatchTo_ProbeOnce(
        FFastTableByPageRWModePossibleUseTested, [this] { return RdFwVersionInfo(); },
        [this] { return ProcessFwVersionInfo(); }, std::move(Decide));
}

void THART_VtlGenWithRWTableCmds::AddBatchTo_RdFwVersionReadBatch()
{
    AddProbeSteps([]() -> uint8_t { return bcr_Next; });
}

bool THART_VtlGenWithRWTableCmds::PrepareRdFwVersionReadBatch(bool aCheckBeforeStart)
{
    if (aCheckBeforeStart && FFastTableByPageRWModePossibleUseTested)
        return false;
    ClearBatchList();
    AddBatchTo_RdFwVersionReadBatch();
    return !IsBatchListEmpty();
}

// ---- Parameters by pages ----

bool THART_VtlGenWithRWTableCmds::BuildParamPageListFromChecked()
{
    TReadWritePageListItems& pages = *FReadWritePageItemsListForParams;
    pages.DelAllItems();
    for (int number = 0; number < PagedParamCount; ++number)
        if (GetParam(number).Checked)
            pages.AddNewItem(number / ParamsPerPage);
    return pages.Count() > 0;
}

uint8_t THART_VtlGenWithRWTableCmds::ParamFirstPageStep()
{
    TReadWritePageListItems& pages = *FReadWritePageItemsListForParams;
    pages.InitLastSelectedItem();
    if (BuildParamPageListFromChecked()) {
        pages.SetLastSelectedItemIndex(0);
        FLastRDWRIndex = static_cast<uint8_t>(pages.FirstItem()->GetPageIndex());
        FAllReadableWriteablePageCount = static_cast<uint8_t>(pages.Count());
    }
    return bcr_Next;
}

uint8_t THART_VtlGenWithRWTableCmds::ParamFewCheckedStep()
{
    const int checked = GetParamCheckedNum();
    if (FReadWritePageItemsListForParams->Count() > 0 && checked > MaxParamsReadOneByOne)
        return bcr_Next;
    FReadWritePageItemsListForParams->ClearAndInitLastSelectedItem();
    return bcr_SkipNext;
}

bool THART_VtlGenWithRWTableCmds::RdParamPageForBatch()
{
    const TReadWritePageListItem* page = FReadWritePageItemsListForParams->LastSelectedItem();
    return !page || ReadTableByPageCmd144(0, static_cast<uint8_t>(page->GetPageIndex()));
}

uint8_t THART_VtlGenWithRWTableCmds::NextParamPageForBatch()
{
    const TReadWritePageListItem* next = FReadWritePageItemsListForParams->StepNextSelectedItem();
    FLastRDWRIndex = next ? static_cast<uint8_t>(next->GetPageIndex()) : VtlNoIndex;
    return FLastRDWRIndex;
}

// The page loop covers the pages of the list; what no page covers (P100 and P101, and everything when the
// loop was left out) is read one by one afterwards, so no checked parameter is left unread.
uint8_t THART_VtlGenWithRWTableCmds::NextUncoveredParamForBatch()
{
    const TReadWritePageListItems& pages = *FReadWritePageItemsListForParams;
    for (int number = FLastRDWRIndex == VtlNoIndex ? 0 : FLastRDWRIndex + 1; number < VtlParamCount; ++number) {
        const bool covered = number < PagedParamCount && pages.FindItemByPageIndex(number / ParamsPerPage);
        if (GetParam(number).Checked && !covered) {
            FLastRDWRIndex = static_cast<uint8_t>(number);
            return FLastRDWRIndex;
        }
    }
    FLastRDWRIndex = VtlNoIndex;
    return FLastRDWRIndex;
}

uint8_t THART_VtlGenWithRWTableCmds::FirstUncoveredParamStep()
{
    FLastRDWRIndex = VtlNoIndex;
    return NextUncoveredParamForBatch() == VtlNoIndex ? bcr_SkipNext : bcr_Next;
}

void THART_VtlGenWithRWTableCmds::AddParamPageLoopSteps()
{
    AddBatchItem([this] { return RdParamPageForBatch(); }, [this] { return NextParamPageForBatch(); });
}

void THART_VtlGenWithRWTableCmds::AddUncoveredParamSteps()
{
    AddControlStep([this] { return FirstUncoveredParamStep(); });
    AddBatchItem([this] { return RdParamForBatch(); }, [this] { return NextUncoveredParamForBatch(); });
}

void THART_VtlGenWithRWTableCmds::AddBatchTo_ParamsRDBatch()
{
    if (!FFastTableByPageReadWriteModeEnabled || !FFastTableByPageRWModeEnabledUser) {
        THART_VtlGeneric::AddBatchTo_ParamsRDBatch();
        return;
    }
    FReadWritePageItemsListForParams->ClearAndInitLastSelectedItem();
    if (IsFastTableByPageReadWriteModeSupported()) {
        AddControlStep([this] { return ParamFirstPageStep(); });
        AddControlStep([this] { return ParamFewCheckedStep(); });
    } else {
        AddProbeSteps([this]() -> uint8_t {
            if (!IsFastTableByPageReadWriteModeSupported()
                || !IsThisFastTablePageReadSupported(static_cast<int>(TFastPageTableSupportedMode::tTSupM_ParamTable)))
                return bcr_SkipNext;
            ParamFirstPageStep();
            return ParamFewCheckedStep();
        });
    }
    AddParamPageLoopSteps();
    AddUncoveredParamSteps();
}

void THART_VtlGenWithRWTableCmds::PrepareParamReadBatchWFTPg()
{
    ClearBatchList();
    AddBatchTo_ParamReadBatchWFTPg();
}

void THART_VtlGenWithRWTableCmds::AddBatchTo_ParamReadBatchWFTPg()
{
    AddControlStep([this]() -> uint8_t {
        ParamFirstPageStep();
        return FReadWritePageItemsListForParams->Count() > 0 ? bcr_Next : bcr_SkipNext;
    });
    AddParamPageLoopSteps();
}

// ---- Page walks ----

uint8_t THART_VtlGenWithRWTableCmds::AfterFirstPageStep()
{
    // Without its page 0 the walk knows no page count (a count left from an earlier walk would be wrong), so
    // the other pages are left out.
    if (FLastTableSuccessRWPageIndex != 0)
        return bcr_SkipNext;
    // The page index travels in one byte: a larger table is read up to page 255 and says so.
    WarnPagesLeftUnread();
    FAllReadableWriteablePageCount = static_cast<uint8_t>(std::clamp(FPossibleTablePageCount, 0, 255));
    if (FAllReadableWriteablePageCount < 2)
        return bcr_SkipNext;
    FLastRDWRIndex = 1;
    return bcr_Next;
}

uint8_t THART_VtlGenWithRWTableCmds::NextPageForBatch()
{
    if (FLastRDWRIndex != VtlNoIndex && FLastRDWRIndex + 1 < FAllReadableWriteablePageCount)
        ++FLastRDWRIndex;
    else
        FLastRDWRIndex = VtlNoIndex;
    return FLastRDWRIndex;
}

void THART_VtlGenWithRWTableCmds::AddTablePageWalk(uint8_t aTable, std::function<void()> Start)
{
    AddControlStep([this, Start = std::move(Start)]() -> uint8_t {
        FLastRDWRIndex = 0;
        if (Start)
            Start();
        return bcr_Next;
    });
    AddQueryStep([this, aTable] { return ReadTableByPageCmd144(aTable, 0); });
    AddControlStep([this] { return AfterFirstPageStep(); });
    AddBatchItem(
        [this, aTable] { return FLastRDWRIndex == VtlNoIndex || ReadTableByPageCmd144(aTable, FLastRDWRIndex); },
        [this] { return NextPageForBatch(); });
}

// ---- Level-to-volume table by pages ----

void THART_VtlGenWithRWTableCmds::PrepareVMTReadBatchWFTPg()
{
    ClearBatchList();
    AddBatchTo_VMTReadBatchWFTPg();
}

void THART_VtlGenWithRWTableCmds::AddBatchTo_VMTReadBatchWFTPg()
{
    AddTablePageWalk(static_cast<uint8_t>(TTableRWIndexMode::tTRWIMode_VMT), {});
}

void THART_VtlGenWithRWTableCmds::AddBatchTo_VMTRDBatch()
{
    if (!FFastTableByPageReadWriteModeEnabled || !FFastTableByPageRWModeEnabledUser) {
        THART_VtlGeneric::AddBatchTo_VMTRDBatch();
        return;
    }
    if (IsFastTableByPageReadWriteModeSupported()) {
        AddBatchTo_VMTReadBatchWFTPg();
        return;
    }
    // Probe; without page support the walk is left out as a group and the pairs follow. The pairs are left
    // out only when this batch's walk brought every page.
    auto walked = std::make_shared<bool>(false);
    AddProbeSteps([this, walked]() -> uint8_t {
        *walked = IsFastTableByPageReadWriteModeSupported()
            && IsThisFastTablePageReadSupported(static_cast<int>(TFastPageTableSupportedMode::tTSupM_VMT));
        FLastRDWRIndex = 0;
        return *walked ? bcr_Next : bcr_SkipGroup;
    });
    AddBatchTo_VMTReadBatchWFTPg();
    AddSeparatorStep([this] { return CommandSeparatorForBatch(); });
    AddControlStep([this, walked]() -> uint8_t {
        const bool allPages
            = *walked && FPossibleTablePageCount > 0 && FPossibleTablePageCount == FLastTableSuccessRWPageIndex + 1;
        FLastRDWRIndex = 0;
        return allPages ? bcr_SkipGroup : bcr_Next;
    });
    THART_VtlGeneric::AddBatchTo_VMTRDBatch();
    AddSeparatorStep([this] { return CommandSeparatorForBatch(); });
}
