// The table-page engine: construction, reply dispatch, the page commands 144 and 145 with the parameter
// and level-to-volume pages, and the fast page mode.

#include "hart/THART_VtlGenWithRWTableCmds.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "hart/TDevFeatureFlagsHolder.h"
#include "hart/TReadWritePageListItems.h"
#include "hart/TSweepControlDataSettingsHolder.h"
#include "hart/TWriteSession.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THARTValueConverter.h"
#include "params/TVMTHolder.h"
#include "platform/ByteStream.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Four leading bytes, then the table index at byte 4 and the page index at byte 5; the page
// content starts at byte 6.
constexpr int PageReplyMinSize = 6;
constexpr int PageWriteReplyMinSize = 5;
// Attribute, unit code and a four-byte value.
constexpr int ParamPageRecordSize = 6;
// Serves as records per page and, in ProcessParamPage, as the page count too, so changing it
// alters both.
constexpr int ParamPageRecords = 10;
// Nine bytes up to and including the two unit codes, then ten pairs of two four-byte floats: 9 +
// 10 * 8 = 89.
constexpr int VMTPageReplySize = 89;
constexpr int VMTPagePairs = 10;
constexpr double LongSampleTimeInUSec = 97.65625;
constexpr double ShortSampleTimeInUSec = 9.765625;

} // namespace

THART_VtlGenWithRWTableCmds::THART_VtlGenWithRWTableCmds(TComponent* AOwner)
    : THART_VtlGeneric(AOwner)
    , FEchoInfoStorageHolder(new TEchoInfoStorageHolder(nullptr))
    , FReadWritePageItemsListForParams(std::make_unique<TReadWritePageListItems>(this))
    , FSweepControlDataSettingsHolder(NewObject<TSweepControlDataSettingsHolder>(nullptr))
{
    // The callbacks capture this, so the holder must not outlive the engine; the destructor
    // releases it first, while the other members still exist.
    FEchoInfoStorageHolder->OnAddExtendedDataToXMLHeader
        = [this](TObject*, TXmlNode Node) { return AddExtendedDataToXMLHeader(Node); };
    FEchoInfoStorageHolder->OnStartReCalcThreholdMaps = [this](TObject*) { DoStartReCalcThresholdMaps(); };
    FEchoInfoStorageHolder->OnEndReCalcThresholdMaps = [this](TObject*) { DoEndReCalcThresholdMaps(); };
    // Indexed by echo map: maps 0 and 1 take the long sample time, maps 2 and 3 one ten times
    // shorter.
    const double sampleTimes[]
        = { LongSampleTimeInUSec, LongSampleTimeInUSec, ShortSampleTimeInUSec, ShortSampleTimeInUSec };
    for (int map = 0; map < 4; ++map)
        if (TEchoMapItems* items = FEchoInfoStorageHolder->GetEchoMapByIndex(map))
            items->SetSampleTimeInUSec(sampleTimes[map]);
    FUnitCodeTable.reset(new THARTUnitCodeTableComp(nullptr));
    FValueUnitConverter.reset(new TVtlHARTValueConverter(nullptr));
    // The converter is given a plain pointer to the table, which this engine keeps owning.
    FValueUnitConverter->SetUnitCodeTable(FUnitCodeTable.get());
}

THART_VtlGenWithRWTableCmds::~THART_VtlGenWithRWTableCmds()
{
    FEchoInfoStorageHolder.reset();
    FReadWritePageItemsListForParams.reset();
    // The converter goes before the unit code table it points to.
    FValueUnitConverter.reset();
    FUnitCodeTable.reset();
    FSweepControlDataSettingsHolder.reset();
    FFeatureFlagsSettingsHolder.reset();
}

void THART_VtlGenWithRWTableCmds::AfterConstruction()
{
    // The holder comes from a virtual factory, so it is made once the model's class is complete.
    FFeatureFlagsSettingsHolder.reset(CreateFeatureFlagsHolder());
    // CreateFeatureFlagsHolder may be overridden to give null, hence the test. The inherited
    // AfterConstruction runs last and so finds the holder in place.
    if (FFeatureFlagsSettingsHolder)
        FFeatureFlagsSettingsHolder->SetUsedOn(false);
    THART_VtlGeneric::AfterConstruction();
}

void THART_VtlGenWithRWTableCmds::Init()
{
    THART_VtlGeneric::Init();
    if (FEchoInfoStorageHolder) {
        FEchoInfoStorageHolder->GetEchoList()->DelAllItems();
        for (int map = 0; map < 4; ++map)
            if (TEchoMapItems* items = FEchoInfoStorageHolder->GetEchoMapByIndex(map))
                items->DelAllItems();
    }
    // The enabled states are set again after the maps are emptied, from the page reads supported
    // at this moment.
    CheckSupportedFastPageTablesAndSetEchoMapTablesEnabledState();
}

TDevFeatureFlagsHolder* THART_VtlGenWithRWTableCmds::CreateFeatureFlagsHolder()
{
    // The caller takes ownership: AfterConstruction puts the result into its owning pointer.
    return NewObject<TDevFeatureFlagsHolder>(nullptr);
}

void THART_VtlGenWithRWTableCmds::PrepareIdentBatch()
{
    THART_VtlGeneric::PrepareIdentBatch();
    // The version steps are appended, so they run after the inherited identification steps.
    AddBatchTo_RdFwVersionReadBatch();
}

TRemoteModeEnType THART_VtlGenWithRWTableCmds::GetTableWriteRemoteMode(uint8_t) const
{
    // The table index is ignored: every table gets the normal mode unless a subclass decides
    // otherwise.
    return TRemoteModeEnType::tRemMEnT_NormalMode;
}

// ---- Replies ----

std::optional<THARTReplyEcho> THART_VtlGenWithRWTableCmds::ReplyEchoOf(
    uint8_t Command, const QByteArray& RequestData) const
{
    // Both page requests begin with the table index and the page index, and these two bytes are
    // expected again from byte 4 of the reply. Shorter request data falls back to the inherited
    // rule.
    if ((Command == HARTCmd::ReadTablePage || Command == HARTCmd::WriteTablePage) && RequestData.size() >= 2)
        return THARTReplyEcho { 4, RequestData.left(2) };
    return THART_VtlGeneric::ReplyEchoOf(Command, RequestData);
}

THART_Generic::TOwnReply THART_VtlGenWithRWTableCmds::ProcessOwnReply()
{
    if (const TOwnReply inherited = THART_VtlGeneric::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    switch (FCmdReceived) {
    // The same command fills the echo list here and the echo map in THART_VtlGenWithEchoMap, so
    // its handling has to stay in the two subclasses.
    case HARTCmd::ReadEchoPair:
        return Took(Process_RDECHOLISTPAIR());
    case HARTCmd::ReadDeviceVariablesExtended:
        return Took(Process_RDDEVVARSEXT());
    case HARTCmd::ReadTablePage:
        return Took(Process_RDTABLEBYPAGE());
    case HARTCmd::WriteTablePage:
        return Took(Process_WRTABLEBYPAGE());
    case HARTCmd::StartSweep:
        return Took(Process_STARTSWEEP());
    case HARTCmd::ReadSweepControl:
        return Took(Process_RDSWEEPCONTROL());
    case HARTCmd::WriteSweepControl:
        return Took(Process_WRSWEEPCONTROL());
    case HARTCmd::FeatureFlags:
        return Took(Process_FEATUREFLAGS());
    default:
        return TOwnReply::NotHandled;
    }
}

void THART_VtlGenWithRWTableCmds::DoChange()
{
    // A reply inside a write session: the session the info parameters took is over.
    if (!WriteSession().Ended())
        FWriteSessionTaken = false;
    // Parameters arrive singly or as a page of the parameter table; both lead to the same
    // follow-up. Pages of other tables skip it.
    const bool paramReply = FCmdReceived == HARTCmd::ReadParameter
        || (FCmdReceived == HARTCmd::ReadTablePage && GetLastTableMode() == TTableRWIndexMode::tTRWIMode_ParamTable);
    if (paramReply) {
        if (FEnabledAutoCheckSupportedFastPageModesAtDevChanged)
            CheckSupportedFastPageTablesAndSetEchoMapTablesEnabledState();
        // The version and the info parameters are brought up to date before the inherited DoChange
        // runs, so that whatever it triggers sees the new values.
        ProcessFwVersionInfo();
        TakeReadRowsIntoInfoParameters();
    }
    THART_VtlGeneric::DoChange();
}

void THART_VtlGenWithRWTableCmds::DoOutgoingFrameAssembled()
{
    // Set when the frame is assembled, not when the write is requested, so a write that never
    // reaches that stage leaves the flag alone.
    if (FCmdTransmitted == HARTCmd::WriteParameter)
        FEchoInfoWriteWentOut = true;
    THART_VtlGeneric::DoOutgoingFrameAssembled();
}

bool THART_VtlGenWithRWTableCmds::ParamTablePageReply() const
{
    return FCmdReceived == HARTCmd::ReadTablePage && GetLastTableModeIndex() == ParamTableModeIndex;
}

TReplyChanges THART_VtlGenWithRWTableCmds::ReplyChanges() const
{
    TReplyChanges changes = THART_VtlGeneric::ReplyChanges();
    // The inherited changes are kept; a parameter page adds to them because it changes parameter
    // rows just as a single read does.
    if (ParamTablePageReply())
        changes.Include(TReplyChange::Parameters);
    return changes;
}

QList<int> THART_VtlGenWithRWTableCmds::ReplyParameterRows() const
{
    if (!ParamTablePageReply())
        return THART_VtlGeneric::ReplyParameterRows();
    // A page the device took names its parameters (attribute 0: no parameter in that slot); a page it refused
    // names none, and its rows are those the read asked for (the attributes still speak of an earlier page).
    const bool refused = LastRequestSeen() == TRequestSeen::Refused;
    QList<int> rows;
    // The first row of the page last asked for; page 0 starts at row 0 and each further page
    // ParamsPerPage rows later.
    const int first = GetLastTableRWPageIndex() * ParamsPerPage;
    for (int k = first; k < first + ParamsPerPage; ++k)
        if (refused ? GetParam(k).Checked : GetParam(k).Attrib != 0)
            rows << k;
    return rows;
}

bool THART_VtlGenWithRWTableCmds::Process_RDTABLEBYPAGE()
{
    const QByteArray& d = FInboundData;
    if (d.size() < PageReplyMinSize)
        return false;
    // The status is taken before the table and page are compared, so it is updated even by a reply
    // that is then turned down.
    FErrStat = SwapES(d);
    const uint8_t table = ByteAt(d, 4);
    const uint8_t page = ByteAt(d, 5);
    // The reply must name the table and page last requested; otherwise its content would land in
    // the wrong rows.
    if (table != FLastTableIndex || page != FLastTableRWPageIndex)
        return false;
    // Set before the content is decoded: it tells that the page was answered, not that its handler
    // accepted the data.
    FLastTableSuccessRWPageIndex = page;
    bool taken = false;
    switch (static_cast<TTableRWIndexMode>(table)) {
    case TTableRWIndexMode::tTRWIMode_ParamTable:
        taken = ProcessParamPage(d, page);
        break;
    case TTableRWIndexMode::tTRWIMode_VMT:
        taken = ProcessVMTPage(d, page);
        break;
    // Nothing is decoded for the reserved table, so the reply counts as not taken and DoChange is
    // not called.
    case TTableRWIndexMode::tTRWIMode_RESERVED:
        break;
    case TTableRWIndexMode::tTRWIMode_EchoList:
        taken = ProcessEchoListPage(d, page);
        break;
    case TTableRWIndexMode::tTRWIMode_LFEchoMap:
        taken = ProcessLFEchoMapPage(d);
        break;
    case TTableRWIndexMode::tTRWIMode_SFEchoMap:
        taken = ProcessSFEchoMapPage(d);
        break;
    case TTableRWIndexMode::tTRWIMode_LWEchoMap:
        taken = ProcessLWEchoMapPage(d);
        break;
    case TTableRWIndexMode::tTRWIMode_SWEchoMap:
        taken = ProcessSWEchoMapPage(d);
        break;
    default:
        // Table indexes without a case of their own go to the virtual hook, which takes nothing
        // unless a subclass overrides it.
        taken = ProcessReadTablePageExt(d, table);
        break;
    }
    if (taken)
        DoChange();
    return taken;
}

// Records are taken whole. A record the reply cut short, and those after it, gave nothing: their rows take
// attribute 0 (no parameter in the slot), so the reply is not taken for them, whatever an earlier reply
// left in them.
bool THART_VtlGenWithRWTableCmds::ProcessParamPage(const QByteArray& Data, uint8_t aPage)
{
    FPossibleTablePageCount = ParamPageRecords;
    for (int i = 0; i < ParamPageRecords; ++i) {
        THART_VtlGenericParamItem* row = ParamRow(ParamPageRecords * aPage + i);
        if (!row)
            break;
        // Record 2 starts at 6 + 6 * 2 = 18 and needs 24 bytes of data; with 23 its row gets
        // attribute 0.
        const int at = PageReplyMinSize + ParamPageRecordSize * i;
        if (Data.size() < at + ParamPageRecordSize) {
            row->Attrib = 0;
            continue;
        }
        row->Attrib = ByteAt(Data, at);
        if (row->Attrib == 0)
            continue;
        // The attribute decides how the four bytes are decoded, so it must be stored first. When
        // they give no number, the row holds 0 and NoNumber tells that apart from a real 0.
        const std::optional<double> value = SwapParamValue(Data, at + 2, row->Attrib);
        row->Value = value.value_or(0);
        row->NoNumber = !value;
        row->DimCode = ByteAt(Data, at + 1);
        row->Dim = GetDim(row->DimCode);
        row->Status = FHARTErrorStr;
    }
    return true;
}

bool THART_VtlGenWithRWTableCmds::ProcessVMTPage(const QByteArray& Data, uint8_t aPage)
{
    // Checked before BeginUpdate: a short page changes nothing, and no early return can leave the
    // update open.
    if (Data.size() < VMTPageReplySize)
        return false;
    TVMTHolder& table = *FVMTTable;
    table.BeginUpdate();
    // A device that reports more pairs than the table holds gets its first pairs read, as the pair-by-pair
    // read does; the table's size setter would refuse the larger size and leave the table as it was.
    int size = ByteAt(Data, 6);
    // A negative maximum means the table sets no limit, so the reported size is used as it is.
    if (table.GetTableMaxSize() >= 0)
        size = std::min(size, table.GetTableMaxSize());
    table.SetTableSize(size);
    // Rounded up: 23 pairs give (23 + 9) / 10 = 3 pages. Only page 0 sets the count; later pages
    // leave it alone.
    if (aPage == 0)
        FPossibleTablePageCount = (size + VMTPagePairs - 1) / VMTPagePairs;
    table.SetValidState(true);
    const uint8_t inputCode = ByteAt(Data, 7);
    const uint8_t outputCode = ByteAt(Data, 8);
    // Mind the argument order: text then code for the input, but code then text for the output.
    table.SetInputAndOutputDimUnit(GetDim(inputCode), inputCode, outputCode, GetDim(outputCode));
    for (int i = 0; i < VMTPagePairs; ++i) {
        // Page 2 begins at item 20. On the last page the loop ends at the first index without an
        // item, so the unused pairs are ignored.
        TVMTItem* item = table.GetItem(VMTPagePairs * aPage + i);
        if (!item)
            break;
        item->BeginUpdate();
        item->SetStatus(FHARTErrorStr);
        // Pair 9 has its input at byte 81 and its output at byte 85, which ends exactly at the 89
        // bytes checked above.
        item->SetInputValue(SwapFloat(Data, 9 + 8 * i));
        item->SetOutputValue(SwapFloat(Data, 13 + 8 * i));
        item->SetValueOkValid(true);
        item->EndUpdate();
    }
    table.EndUpdate();
    return true;
}

bool THART_VtlGenWithRWTableCmds::Process_WRTABLEBYPAGE()
{
    const QByteArray& d = FInboundData;
    if (d.size() < PageWriteReplyMinSize)
        return false;
    FErrStat = SwapES(d);
    const uint8_t table = ByteAt(d, 4);
    // The page index after the table index is checked when the device sends it; a reply that stops after
    // the table index confirms the table written.
    const bool pageDiffers = d.size() >= PageReplyMinSize && ByteAt(d, 5) != FLastTableRWPageIndex;
    if (table != FLastTableIndex || pageDiffers)
        return false;
    // Taken from the request, since the reply may not carry a page index.
    FLastTableSuccessRWPageIndex = FLastTableRWPageIndex;
    // Tables 0 to 7 are not written by pages in this layer.
    const bool taken
        = table > static_cast<uint8_t>(TTableRWIndexMode::tTRWIMode_SWEchoMap) && ProcessWriteTablePageExt(d, table);
    if (taken)
        DoChange();
    return taken;
}

bool THART_VtlGenWithRWTableCmds::ProcessReadTablePageExt(const QByteArray&, uint8_t)
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::AddWriteTablePageData(QByteArray&, uint8_t, uint8_t)
{
    return true;
}

bool THART_VtlGenWithRWTableCmds::ProcessWriteTablePageExt(const QByteArray&, uint8_t)
{
    // With this default no page write is reported as taken; a subclass that writes tables by page
    // must override it.
    return false;
}

// ---- Requests ----

bool THART_VtlGenWithRWTableCmds::ReadTableByPageCmd144(uint8_t aTableModeIndex, uint8_t aPageIndexInTable)
{
    if (!BuildLongFrame(HARTCmd::ReadTablePage, TByteWriter().U8(aTableModeIndex).U8(aPageIndexInTable).Data()))
        return false;
    // Remembered only once the frame is built, so a failed build leaves the earlier request's
    // indexes for its reply to match. The -1 says that no page has been answered yet for this
    // request.
    FLastTableIndex = aTableModeIndex;
    FLastTableRWPageIndex = aPageIndexInTable;
    FLastTableSuccessRWPageIndex = -1;
    return true;
}

bool THART_VtlGenWithRWTableCmds::WriteTableByPageCmd145(uint8_t aTableModeIndex, uint8_t aPageIndexInTable)
{
    QByteArray data = TByteWriter().U8(aTableModeIndex).U8(aPageIndexInTable).Data();
    // A page without its content would overwrite the device's with whatever the header implies.
    if (!AddWriteTablePageData(data, aTableModeIndex, aPageIndexInTable))
        return false;
    // The indexes are updated after this point for the same reason as in the page read.
    if (!BuildLongFrame(HARTCmd::WriteTablePage, data))
        return false;
    FLastTableIndex = aTableModeIndex;
    FLastTableRWPageIndex = aPageIndexInTable;
    FLastTableSuccessRWPageIndex = -1;
    return true;
}

// ---- Fast page mode ----

TFastPageTableSupportedModes THART_VtlGenWithRWTableCmds::GetSupportedPageReadTablesSet() const
{
    using M = TFastPageTableSupportedMode;
    return { M::tTSupM_ParamTable, M::tTSupM_VMT, M::tTSupM_EchoList, M::tTSupM_LFEchoMap };
}

bool THART_VtlGenWithRWTableCmds::IsPossibleUsedFastTableByPageReadWriteMode() const
{
    // Three conditions must hold together: the device supports the mode, the engine has it enabled
    // and the user has it enabled.
    return IsFastTableByPageReadWriteModeSupported() && FFastTableByPageReadWriteModeEnabled
        && FFastTableByPageRWModeEnabledUser;
}

bool THART_VtlGenWithRWTableCmds::IsFastTableByPageReadWriteModeEnabledStateInStr(QString& Text) const
{
    const bool on = IsPossibleUsedFastTableByPageReadWriteMode();
    Text = on ? QCoreApplication::translate("THART_VtlGenWithRWTableCmds", "Fast table reading mode enabled.")
              : QCoreApplication::translate("THART_VtlGenWithRWTableCmds", "Fast table reading mode off.");
    return on;
}

bool THART_VtlGenWithRWTableCmds::IsThisFastTablePageReadSupported(int aWhichTable) const
{
    // Each table is one bit of the set, so table 3 is tested with Bits() >> 3 & 1. The range test
    // comes first because a negative or too large shift is undefined.
    return aWhichTable >= 0 && aWhichTable <= 31 && (GetSupportedPageReadTablesSet().Bits() >> aWhichTable & 1) != 0;
}

bool THART_VtlGenWithRWTableCmds::IsThisFastTablePageWriteSupported(int aWhichTable) const
{
    return aWhichTable >= 0 && aWhichTable <= 31 && (GetSupportedPageWriteTablesSet().Bits() >> aWhichTable & 1) != 0;
}

bool THART_VtlGenWithRWTableCmds::IsThisFastTablesPageReadSupported(TFastPageTableSupportedModes aWhichTables) const
{
    // True only when every table asked for is supported: the difference keeps the unsupported
    // ones. An empty request is therefore true.
    return (aWhichTables - GetSupportedPageReadTablesSet()).Empty();
}

bool THART_VtlGenWithRWTableCmds::IsThisFastTablesPageWriteSupported(TFastPageTableSupportedModes aWhichTables) const
{
    return (aWhichTables - GetSupportedPageWriteTablesSet()).Empty();
}

void THART_VtlGenWithRWTableCmds::CheckSupportedFastPageTablesAndSetEchoMapTablesEnabledState()
{
    if (!FEchoInfoStorageHolder)
        return;
    // Relies on the four echo-map values of TFastPageTableSupportedMode following each other in
    // the order of the holder's map indexes. With the read set this class returns, only map 0 is
    // enabled.
    for (int map = 0; map < 4; ++map)
        if (TEchoMapItems* items = FEchoInfoStorageHolder->GetEchoMapByIndex(map))
            items->SetEnabled(IsThisFastTablePageReadSupported(
                static_cast<int>(TFastPageTableSupportedMode::tTSupM_LFEchoMap) + map));
}

int THART_VtlGenWithRWTableCmds::GetParamRWPageCountWFTPg() const
{
    return FReadWritePageItemsListForParams ? FReadWritePageItemsListForParams->Count() : 0;
}
