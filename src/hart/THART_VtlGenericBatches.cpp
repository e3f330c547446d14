// Batches of the maker's engine. A batch that needs a remote mode enters it in its first request and leaves
// it in its last. Repeating steps walk an index held in FLastRDWRIndex: the query sends the request for the
// index held at that moment, the index function moves it on after each accepted reply and answers
// VtlNoIndex when nothing is left.

#include "hart/THART_VtlGeneric.h"
#include "hart/TPollingParameterHolder.h"
#include "params/TVMTHolder.h"

#include <algorithm>

namespace {

constexpr uint8_t ErrorCurrentParam = 12;
constexpr double ErrorCurrent22mA = 2;

// Whether writing Wanted changes what the device holds (Held): the value travels as a single, so two
// values that are the same single are the same to the device; integer parameters compare whole.
bool ParamValuesDiffer(double Wanted, double Held, uint8_t Attribute)
{
    // Integers are compared as full doubles because a single can't tell large ones apart: 16777217
    // and 16777216 are the same single but count as different here. For the other parameters 0.1
    // wanted against 0.1f held gives no difference after the cast, so rounding alone causes no
    // write.
    if (Attribute == VtlIntegerParamAttribute)
        return Wanted != Held;
    return static_cast<float>(Wanted) != static_cast<float>(Held);
}

} // namespace

void THART_VtlGeneric::PrepareMeasBatch()
{
    // The generic batch has to come first: a Prepare method empties the list, so steps added
    // before this call would be lost.
    THART_Generic::PrepareMeasBatch();
    AddQueryStep([this] { return RdDevVar_Vol(); });
    AddQueryStep([this] { return RdDevVar_Flow(); });
}

void THART_VtlGeneric::AddBatchTo_GetDeviceStatusBatch()
{
    // A command 128 reply also carries the error and status words, so this one request brings the
    // Device... flags up to date.
    AddQueryStep([this] { return RdDevVar_Vol(); });
}

bool THART_VtlGeneric::AddBatchTo_WriteErrorCurrentParam()
{
    // The value goes into the table row first because WrParam sends what the row holds. The row
    // keeps the 2 afterwards, whatever it held before.
    SetParam(ErrorCurrentParam, ErrorCurrent22mA);
    return WrParam(ErrorCurrentParam);
}

void THART_VtlGeneric::AddBatchTo_SetHibaAram22mABatch()
{
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return AddBatchTo_WriteErrorCurrentParam(); });
    AddQueryStep([this] { return ExitRemote(); });
}

void THART_VtlGeneric::PrepareLoadDefaultBatch(uint8_t Mode)
{
    ClearBatchList();
    // Kept in a field because the request is built only when its step runs, after this method has
    // returned.
    FLDefault = Mode;
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return LoadDefaultForBatch(); });
    AddQueryStep([this] { return ExitRemote(); });
}

// ---- Parameter table ----

bool THART_VtlGeneric::RdParamForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || RdParam(FLastRDWRIndex);
}

bool THART_VtlGeneric::WrParamForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || WrParam(FLastRDWRIndex);
}

uint8_t THART_VtlGeneric::NextParamIndexForBatch()
{
    // The walk goes upwards through the ticks as they stand at this moment. With P03 and P10
    // ticked it gives 3, 10 and then VtlNoIndex.
    FLastRDWRIndex = GetNextCheckedParam(FLastRDWRIndex);
    return FLastRDWRIndex;
}

void THART_VtlGeneric::PrepareParamReadBatch()
{
    ClearBatchList();
    AddBatchTo_ParamsRDBatch();
}

void THART_VtlGeneric::CheckOnSimulationParameters()
{
    const auto [first, last] = SimulationParameters();
    // With the default range of 0 to -1 the loop body does not run, so a model without simulation
    // gets no ticks.
    for (int number = first; number <= last; ++number)
        SetParamChecked(number, true);
}

bool THART_VtlGeneric::PrepareReadSimulationParameters()
{
    // The ticks are shared with the ordinary parameter read and write, so a selection made there
    // is gone after this call.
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

bool THART_VtlGeneric::PrepareSimulationModeBatch(std::initializer_list<double> Settings, std::function<bool()> Write)
{
    ClearBatchList();
    int number = SimulationParameters().first;
    // The size test must stay in front: an empty list has no first element to look at. An empty
    // list counts as switching off and changes no row.
    const bool switchingOff = Settings.size() == 0 || *Settings.begin() == 0;
    for (const double value : Settings) {
        // The values go into consecutive rows now and the steps do not hold the list, whose
        // elements may not outlive the call. With a range starting at n, {1, 50} sets Pn to 1 and
        // Pn+1 to 50, while {0, 50} sets Pn to 0 and stops there.
        SetParam(number++, value);
        if (switchingOff)
            break;
    }
    AddQueryStep([this] { return EnterRemote(); });
    // Write runs after the rows are filled and inside the remote mode, so it can take its data
    // from the parameter table.
    AddQueryStep(std::move(Write));
    AddQueryStep([this] { return ExitRemote(); });
    AddBatchTo_GetDeviceStatusBatch();
    return !IsBatchListEmpty();
}

void THART_VtlGeneric::AddBatchTo_ParamsRDBatch()
{
    // The first index is looked up when the batch runs, so ticks set by an earlier step count, as
    // in the polling batch. With nothing ticked only the read item is passed over and steps
    // appended behind it still get their turn.
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = GetFirstCheckedParam();
        return FLastRDWRIndex == VtlNoIndex ? bcr_SkipNext : bcr_Next;
    });
    AddBatchItem([this] { return RdParamForBatch(); }, [this] { return NextParamIndexForBatch(); });
}

void THART_VtlGeneric::PrepareParamWriteBatch()
{
    ClearBatchList();
    AddBatchTo_ParamsWRBatch();
}

uint8_t THART_VtlGeneric::CheckP00ParamNeedWrite()
{
    THART_VtlGenericParamItem* key = ParamRow(FP00NumberID);
    if (!key)
        return bcr_SkipGroup;
    // The tick is removed whether or not the key parameter needs writing. Otherwise the walk over
    // the other parameters would send it a second time.
    key->Checked = false;
    // Without a value read in this batch the device's value is unknown: the key parameter is written.
    if (!FSpecP00ParamRead)
        return bcr_Next;
    // Equal values pass over the enter, write and leave steps of the key parameter, so the device
    // sees no remote session for it.
    return ParamValuesDiffer(key->Value, FSpecP00ParamItem.Value, FSpecP00ParamItem.Attrib) ? bcr_Next : bcr_SkipGroup;
}

bool THART_VtlGeneric::WrP00ParamForSpec()
{
    // The range is tested before the cast, because -1 (no key parameter) would turn into 255 as a
    // uint8_t.
    return FP00NumberID >= 0 && FP00NumberID < VtlParamCount && WrParam(static_cast<uint8_t>(FP00NumberID));
}

std::function<bool()> THART_VtlGeneric::ParamWriteEnterStep()
{
    // The mode is settled while the batch is being built and the returned step does not look at
    // the ticks again. A special mode needs both the device's support and the user's setting. With
    // P50 ticked but the user setting still {normal}, the batch enters plain programming mode.
    const TRemoteModeEnType mode = GetParamWriteRemoteMode();
    const bool allowed = mode != TRemoteModeEnType::tRemMEnT_NormalMode && GetSupportedRemoteModes().Contains(mode)
        && FUserRemoteModeSettings.Contains(mode);
    if (allowed && mode == TRemoteModeEnType::tRemMEnT_FactCalMode)
        return [this] { return EnterFactCalMode(); };
    if (allowed && mode == TRemoteModeEnType::tRemMEnT_SensAndDiagMode)
        return [this] { return EnterSensCalMode(); };
    return [this] { return EnterRemote(); };
}

void THART_VtlGeneric::AddBatchTo_ParamsWRBatch()
{
    const THART_VtlGenericParamItem* key = ParamRow(FP00NumberID);
    // Decided from the ticks at build time. If the key parameter is the only one ticked, this part
    // is left out and the walk below writes it without reading it first.
    if (key && key->Checked && GetParamCheckedNum() > 1) {
        AddQueryStep([this] { return RdSpecP00Param(); });
        AddControlStep([this] { return CheckP00ParamNeedWrite(); });
        // The key parameter gets a remote session of its own, closed before the others are
        // written, and in programming mode whatever mode the others need.
        AddQueryStep([this] { return EnterRemote(); });
        AddQueryStep([this] { return WrP00ParamForSpec(); });
        AddQueryStep([this] { return ExitRemote(); });
        AddSeparatorStep([this] { return CheckP00SepearatorFnc(); });
    }
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = GetFirstCheckedParam();
        // Ending the batch here, before the enter step, keeps the device out of remote mode when
        // there is nothing to write. Skipping just the next step would still send the writes'
        // leave request.
        return FLastRDWRIndex == VtlNoIndex ? bcr_EndBatch : bcr_Next;
    });
    // ParamWriteEnterStep is called now, not when the step runs: ticks changed after this point
    // alter which parameters are written but not the mode that is entered.
    AddQueryStep(ParamWriteEnterStep());
    AddBatchItem([this] { return WrParamForBatch(); }, [this] { return NextParamIndexForBatch(); });
    AddQueryStep([this] { return ExitRemote(); });
}

// ---- Polling parameters ----

uint8_t THART_VtlGeneric::PollingParamsMarkStep()
{
    TPollingParamItems* items = FPollingParameterHolder ? FPollingParameterHolder->PollingParameterTable() : nullptr;
    if (!items)
        return bcr_SkipGroup;
    // Old ticks must go first, or parameters outside the polling list would be read as well. The
    // user's own selection in the table is lost by this.
    ClearParamTableChecked();
    for (int i = 0; i < items->Count(); ++i) {
        const TPollingParamItem* item = items->GetItem(i);
        if (item && item->GetUplDwnl())
            SetParamChecked(item->GetNumberID(), item->GetChecked());
    }
    // Counts the rows really ticked: an item whose number lies outside the table sets no tick, so
    // a list of such items alone skips the group.
    return GetParamCheckedNum() > 0 ? bcr_Next : bcr_SkipGroup;
}

uint8_t THART_VtlGeneric::PollingParamsCopyStep()
{
    // The holder and table are not tested again: PollingParamsMarkStep runs earlier in the same
    // group and skips it when there is no table.
    TPollingParamItems* items = FPollingParameterHolder->PollingParameterTable();
    items->BeginUpdate();
    for (int i = 0; i < items->Count(); ++i) {
        TPollingParamItem* item = items->GetItem(i);
        if (!item)
            continue;
        // Cleared before the tests below, so an item that is not copied this time does not keep a
        // valid flag from an earlier poll.
        item->SetValidValue(false);
        const THART_VtlGenericParamItem* row = ParamRow(item->GetNumberID());
        if (!item->GetUplDwnl() || !row)
            continue;
        item->SetValue(row->Value);
        item->SetValueUnitCode(row->DimCode);
        // With unit code 0 the item takes over the code but keeps the unit text it already had.
        if (row->DimCode != 0)
            item->SetValueUnitStr(row->Dim);
        item->SetValidValue(true);
    }
    // Pairs with BeginUpdate above. The loop leaves an item with continue, not return, so this
    // call is reached.
    items->EndUpdate();
    return bcr_Next;
}

void THART_VtlGeneric::AddBatchTo_ReadPollingParameters()
{
    // This test is made when the steps are appended; which rows are read is worked out by
    // PollingParamsMarkStep when the batch runs.
    const TPollingParamItems* items = FPollingParameterHolder->PollingParameterTable();
    if (!items || !items->IsAnyUplDwnlChecked())
        return;
    AddControlStep([this] { return PollingParamsMarkStep(); });
    AddBatchTo_ParamsRDBatch();
    AddControlStep([this] { return PollingParamsCopyStep(); });
    // Closes the group that PollingParamsMarkStep passes over when it has nothing to read.
    AddSeparatorStep([]() -> uint8_t { return 1; });
}

void THART_VtlGeneric::AddBatchTo_ReadPollingParametersIfEnabledRead()
{
    if (FEnabledReadPollingParametersAtPolling)
        AddBatchTo_ReadPollingParameters();
}

// ---- Level-to-volume table ----

bool THART_VtlGeneric::RdVMTForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || RdVMTPair(FLastRDWRIndex);
}

bool THART_VtlGeneric::WrVMTForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || WrVMTPair(FLastRDWRIndex);
}

uint8_t THART_VtlGeneric::NextIndexUpToSize(int Size)
{
    // Size itself is still visited, since the step is taken while the index is below it: from 0
    // with Size 3 the walk gives 1, 2, 3 and then VtlNoIndex. The calibration table walks differ
    // and stop at Total - 1.
    if (FLastRDWRIndex != VtlNoIndex && FLastRDWRIndex < Size)
        ++FLastRDWRIndex;
    else
        FLastRDWRIndex = VtlNoIndex;
    return FLastRDWRIndex;
}

uint8_t THART_VtlGeneric::NextVMTIndexForReadBatch()
{
    return NextIndexUpToSize(FVMTTable->GetTableSize());
}

void THART_VtlGeneric::AddIndexWalkSteps(std::function<bool(uint8_t)> Query, std::function<int()> Size)
{
    // The start is set by a step, not while building, because other steps of the same batch may
    // use the shared FLastRDWRIndex before this walk begins.
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        return bcr_Next;
    });
    // Size is a function and is asked after each reply, so a size that arrives during the walk
    // counts at once.
    AddBatchItem([this, Query = std::move(Query)] { return FLastRDWRIndex == VtlNoIndex || Query(FLastRDWRIndex); },
        [this, Size = std::move(Size)] { return NextIndexUpToSize(Size()); });
}

void THART_VtlGeneric::AddBatchTo_ProbeOnce(
    bool& Tested, std::function<bool()> Query, std::function<uint8_t()> Evaluate, std::function<uint8_t()> Decide)
{
    // The steps keep this pointer beyond the call, so Tested must live as long as the batch list,
    // as a field of the engine does; a local variable would not do.
    bool* tested = &Tested;
    // Only the query is left out on later runs. Evaluate and Decide still run, so Evaluate must
    // cope with there being no new reply to the probe.
    AddControlStep([tested]() -> uint8_t { return *tested ? bcr_SkipNext : bcr_Next; });
    AddQueryStep(std::move(Query));
    AddControlStep(std::move(Evaluate));
    // Tested is set behind the query and its evaluation. A batch that stops before this step
    // leaves it false, and the next one asks again.
    AddControlStep([tested, Decide = std::move(Decide)]() -> uint8_t {
        *tested = true;
        return Decide();
    });
}

void THART_VtlGeneric::PrepareVMTReadBatch()
{
    ClearBatchList();
    AddBatchTo_VMTRDBatch();
}

void THART_VtlGeneric::AddBatchTo_VMTRDBatch()
{
    // Pair 0 goes out first and its reply gives the table size, which then sets how far the walk
    // goes. A size of 0 ends it after that one request.
    AddIndexWalkSteps([this](uint8_t Pair) { return RdVMTPair(Pair); }, [this] { return FVMTTable->GetTableSize(); });
}

void THART_VtlGeneric::PrepareVMTWriteBatch()
{
    ClearBatchList();
    AddBatchTo_VMTWRBatch();
}

void THART_VtlGeneric::AddBatchTo_VMTWRBatch()
{
    AddControlStep([this]() -> uint8_t {
        // Writing starts at 1 because pair 0 is just the size request of the read and WrVMTPair
        // refuses it.
        FLastRDWRIndex = 1;
        // The empty rows have to go before the size is used. If 5 rows remain, pairs 1 to 5 are
        // written and pair 6 closes the table with zeros.
        FVMTTable->DelEmptyItems();
        return FVMTTable->TableIsEmpty() ? bcr_EndBatch : bcr_Next;
    });
    AddQueryStep([this] { return EnterRemote(); });
    AddBatchItem([this] { return WrVMTForBatch(); }, [this] { return NextVMTIndexForWriteBatch(); });
    // Whether the table is full is known only once the empty rows are gone.
    AddControlStep([this]() -> uint8_t { return FVMTTable->TableIsFull() ? bcr_SkipNext : bcr_Next; });
    // WrVMTZeroItem answers false for a full table, which is why the step before passes over it in
    // that case.
    AddQueryStep([this] { return WrVMTZeroItem(); });
    AddQueryStep([this] { return ExitRemote(); });
}

// ---- Passwords, device ID, factory reset ----

void THART_VtlGeneric::PreparePasswordWriteBatch()
{
    ClearBatchList();
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return WritePassword(); });
    AddQueryStep([this] { return ExitRemote(); });
}

bool THART_VtlGeneric::PrepareWriteVtlDevID(uint32_t aNewDevID)
{
    ClearBatchList();
    if (!DeviceIsSupportedWriteDevIDCmd140())
        return false;
    // A device ID has 24 bits, so the top byte is dropped: 0x01ABCDEF is kept as 0xABCDEF.
    FNewDeviceDevID = aNewDevID & 0xFFFFFF;
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return WriteVtlDevIDWithAccessCode(); });
    // The engine's long address changes as soon as the request with the new ID is built, so this
    // leave request already goes out under the new ID.
    AddQueryStep([this] { return ExitRemote(); });
    return true;
}

bool THART_VtlGeneric::PrepareFactoryReset(uint16_t aFactoryPSW, uint8_t aMode)
{
    ClearBatchList();
    // Code and mode are held in fields until the step runs. Preparing another factory reset
    // replaces them.
    FFactoryResetPsw = aFactoryPSW;
    FFactoryResetMode = aMode;
    AddQueryStep([this] { return EnterSensCalMode(); });
    AddQueryStep([this] { return FactoryReset(FFactoryResetPsw, FFactoryResetMode); });
    AddQueryStep([this] { return ExitRemote(); });
    return true;
}

bool THART_VtlGeneric::PreapreFactoryResetWithOnlyMode(uint8_t aMode)
{
    return PrepareFactoryReset(FAccessCodes.FactoryResetAccessCode, aMode);
}

// ---- Remote-mode steps ----

void THART_VtlGeneric::AddBatchTo_EnterFactCalMode()
{
    AddQueryStep([this] { return EnterFactCalMode(); });
}

void THART_VtlGeneric::AddBatchTo_EnterSensCalMode()
{
    AddQueryStep([this] { return EnterSensCalMode(); });
}

void THART_VtlGeneric::AddBatchTo_ExitRemoteMode()
{
    AddQueryStep([this] { return ExitRemote(); });
}

void THART_VtlGeneric::AddBatchTo_ExitRemoteModeWithCancel()
{
    AddQueryStep([this] { return CancelRemote(); });
}

// ---- Totaliser ----

bool THART_VtlGeneric::ClearTOT1()
{
    return BuildLongFrame(HARTCmd::ClearTotaliser1);
}

void THART_VtlGeneric::PrepareTOT1ClearBatch()
{
    ClearBatchList();
    FLastRDWRIndex = 0;
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return ClearTOT1(); });
    AddQueryStep([this] { return ExitRemote(); });
}

// ---- Sensor calibration table ----

bool THART_VtlGeneric::RDCalTableItemForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || RdSensCalTableItem(FLastRDWRIndex);
}

bool THART_VtlGeneric::RDCalTableItemForBatchNewIndex()
{
    // The device may store a written item under another number than the one sent, so the read back
    // follows the number from the command 151 reply.
    return FLastRDWRNewIndex == VtlNoIndex || RdSensCalTableItem(FLastRDWRNewIndex);
}

bool THART_VtlGeneric::WRCalTableItemForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || WrSensCalTableItem(FLastRDWRIndex, FCalWriteLearnMode);
}

bool THART_VtlGeneric::DelCalTableItemForBatch()
{
    return FLastRDWRIndex == VtlNoIndex || DelSensCalTableItem(FLastRDWRIndex);
}

uint8_t THART_VtlGeneric::NextCalTableItemIndexForReadBatch()
{
    // The walk stops at the last slot the engine keeps, whatever number of items the device reports.
    const int items = std::min<int>(FSensorTable.Total, VtlSensorTableSlots);
    // Total 3 gives items 0, 1, 2 and then VtlNoIndex. The sum is an int, so it does not wrap to 0
    // after 255. Item 0 has been asked for before this test first runs, so Total can still be 0 at
    // the start of a read.
    if (FLastRDWRIndex + 1 < items)
        ++FLastRDWRIndex;
    else
        FLastRDWRIndex = VtlNoIndex;
    return FLastRDWRIndex;
}

uint8_t THART_VtlGeneric::NextCalTableItemIndexForWriteBatch()
{
    // Command 151 reaches items 0 to 7 only.
    const int items = std::min<int>(FSensorTable.Total, VtlSensorWritableItemMask + 1);
    // With Total 12 the walk ends after item 7; items 8 to 11 are not sent, since command 151
    // would map them back onto 0 to 3.
    if (FLastRDWRIndex + 1 < items)
        ++FLastRDWRIndex;
    else
        FLastRDWRIndex = VtlNoIndex;
    return FLastRDWRIndex;
}

void THART_VtlGeneric::AddEnterCalModeUnlessInIt()
{
    // Tested when the batch is built, against the status word of the last maker reply. If the
    // device changes its mode between building and running, the choice made here still stands.
    if (!DeviceIsCalMode())
        AddQueryStep([this] { return EnterFactCalMode(); });
}

void THART_VtlGeneric::AddExitWhenAutoExit()
{
    // With auto-exit off the device stays in calibration mode after the batch, so several
    // calibration batches can follow one another in one session. Leaving is then up to the
    // program.
    if (FSensorCalibAutoExitOn)
        AddQueryStep([this] { return ExitRemote(); });
}

void THART_VtlGeneric::PrepareCalTableReadBatch()
{
    ClearBatchList();
    // Set at once and not by a step, so nothing else may move the shared index between this call
    // and the run. AddBatchTo_CalTableReadBatch sets it by a control step because it is appended
    // to other batches.
    FLastRDWRIndex = 0;
    AddBatchItem([this] { return RDCalTableItemForBatch(); }, [this] { return NextCalTableItemIndexForReadBatch(); });
}

void THART_VtlGeneric::AddBatchTo_CalTableReadBatch()
{
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        return bcr_Next;
    });
    AddBatchItem([this] { return RDCalTableItemForBatch(); }, [this] { return NextCalTableItemIndexForReadBatch(); });
}

void THART_VtlGeneric::PrepareCalTableWriteBatch()
{
    ClearBatchList();
    FLastRDWRIndex = 0;
    // A table write sends stored values, so a learn mode left over from a one-item write must be
    // switched off.
    FCalWriteLearnMode = false;
    AddEnterCalModeUnlessInIt();
    AddBatchItem([this] { return WRCalTableItemForBatch(); }, [this] { return NextCalTableItemIndexForWriteBatch(); });
    AddExitWhenAutoExit();
}

void THART_VtlGeneric::AddBatchTo_CalTableWriteBatch()
{
    // Index and learn mode are set at run time here, as steps in front may change them, whereas
    // the mode and auto-exit choices below are still made while appending.
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        FCalWriteLearnMode = false;
        return bcr_Next;
    });
    AddEnterCalModeUnlessInIt();
    AddBatchItem([this] { return WRCalTableItemForBatch(); }, [this] { return NextCalTableItemIndexForWriteBatch(); });
    AddExitWhenAutoExit();
}

void THART_VtlGeneric::PrepareCalTableOneItemWriteBatch(uint8_t item_index, bool LearnModeOn, bool FirstCalib)
{
    ClearBatchList();
    FLastRDWRIndex = item_index;
    FCalWriteLearnMode = LearnModeOn;
    AddEnterCalModeUnlessInIt();
    // The write must come before the read back, because its reply supplies FLastRDWRNewIndex.
    AddQueryStep([this] { return WRCalTableItemForBatch(); });
    if (FirstCalib)
        AddQueryStep([this] { return ClearSensorInfo(ClearSensorInfo_FirstCalib); });
    AddQueryStep([this] { return RDCalTableItemForBatchNewIndex(); });
    AddExitWhenAutoExit();
    // Comes after the optional leave request, so the status words show the mode the device ended
    // up in.
    AddBatchTo_GetDeviceStatusBatch();
}

void THART_VtlGeneric::PrepareCalTableOneItemDelBatch(uint8_t item_index)
{
    ClearBatchList();
    FLastRDWRIndex = item_index;
    AddEnterCalModeUnlessInIt();
    AddQueryStep([this] { return DelCalTableItemForBatch(); });
    AddExitWhenAutoExit();
}

void THART_VtlGeneric::PrepareCalTableRestoreBatch()
{
    ClearBatchList();
    AddEnterCalModeUnlessInIt();
    // Restoring uses the delete command with a special index, so it goes to DelSensCalTableItem
    // directly and leaves FLastRDWRIndex alone.
    AddQueryStep([this] { return DelSensCalTableItem(RestoreSensCalTable); });
    AddExitWhenAutoExit();
}

void THART_VtlGeneric::PrepareClearSensorInfoClearOnlyBatch()
{
    ClearBatchList();
    AddEnterCalModeUnlessInIt();
    AddQueryStep([this] { return ClearSensorInfo(ClearSensorInfo_ClearOnly); });
    AddExitWhenAutoExit();
}

void THART_VtlGeneric::PrepareClearSensorInfoFirstCalibBatch()
{
    ClearBatchList();
    AddEnterCalModeUnlessInIt();
    AddQueryStep([this] { return ClearSensorInfo(ClearSensorInfo_FirstCalib); });
    AddExitWhenAutoExit();
}
