// The K700 engine: construction with its reshaped echo-information parameters and polling list, the reply
// dispatch, the identification, measurement and status batches, the firmware version from P96, P95 and
// P94, the extended variable block (command 141) and the progress texts.

#include "models/k700/engine/THART_VtlK700.h"

#include "echo/TEchoMapItems.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "hart/TPollingParamItems.h"
#include "hart/TPollingParameterHolder.h"
#include "models/k700/engine/K700Commands.h"
#include "models/k700/engine/K700VariablesExtReply.h"
#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"
#include "params/THARTValueConverter.h"
#include "params/TVMTHolder.h"
#include "platform/LogSink.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int K700VMTMaxSize = 100;
constexpr uint16_t K700InfoSecurityLevel = 49407;
constexpr int32_t K700InfoGroupDevice = 1;
constexpr int32_t K700InfoGroupMeasurement = 2;
constexpr int32_t K700InfoGroupRaw = 3;
constexpr int K700FwVersionParam = 96;
constexpr int K700SubFwVersionParam = 95;
constexpr int K700SubFw3VersionParam = 94;
constexpr uint8_t K700DecimalAttribute = 2;
constexpr uint8_t K700LitreUnitCode = 41;
constexpr int K700FirstSimulationParam = 84;
constexpr int K700LastSimulationParam = 88;

// The information parameters the K700 adds after the base list: number, caption, group.
struct TK700InfoParamRow {
    int32_t Number;
    const char* Caption;
    int32_t Group;
};

const TK700InfoParamRow K700AddedInfoParams[] = {
    { 67, "Delay of the Reference pulse", K700InfoGroupMeasurement },
    { 68, "Reference Amplitude", K700InfoGroupMeasurement },
    { 69, "Reference position in the window", K700InfoGroupMeasurement },
    { 76, "Flange amplitude", K700InfoGroupMeasurement },
    { 77, "Flange position in the window", K700InfoGroupMeasurement },
    { 78, "Number of lost since the last start", K700InfoGroupMeasurement },
    { 79, "Gain of Level pulse", K700InfoGroupMeasurement },
    { 98, "", K700InfoGroupDevice },
    { 2026, "P2026_CoarseTxRiseLoc", K700InfoGroupRaw },
    { 2027, "P2027_CoarseUnitLCorrIF1", K700InfoGroupRaw },
    { 2028, "P2028_CoarseUnitLCorrIF2", K700InfoGroupRaw },
    { 2029, "P2029_DistCalibratedOffset", K700InfoGroupRaw },
};

// The captions of the descriptor mirror, parameters 3000 to 3056 (3014 is not used).
const char* const K700MirrorCaptions[] = { "ThS_Init", "ThS_tx_pk_amplitude", "ThS_Gain",
    "ThS_UserSet_Gain_multipliers1", "ThS_UserSet_Gain_multipliers2", "ThS_UserSet_Gain_multipliers3",
    "ThS_UserSet_Gain_multipliers4", "ThS_CalSet_Gain_multipliers1", "ThS_CalSet_Gain_multipliers2",
    "ThS_CalSet_Gain_multipliers3", "ThS_CalSet_Gain_multipliers4", "ThS_UserSet_AutWidthRel",
    "ThS_UserSet_AutHeightRel", "ThS_UserSet_AutWidthAbs", nullptr, "ThS_UserSet_AutHeightAbs",
    "ThS_CalSet_AutWidthRel", "ThS_CalSet_AutHeightRel", "ThS_CalSet_AutWidthAbs", "ThS_CalSet_AutHeightAbs", "ThS_Fix",
    "ThS_UserSet_MainTh_Startpoint_DistCoarse", "ThS_UserSet_MainTh_Startpoint_AdcVal",
    "ThS_UserSet_MainTh_Midpoint_DistCoarse", "ThS_UserSet_MainTh_Midpoint_AdcVal",
    "ThS_UserSet_MainTh_Endpoint_DistCoarse", "ThS_UserSet_MainTh_Endpoint_AdcVal",
    "ThS_CalSet_MainTh_Startpoint_DistCoarse", "ThS_CalSet_MainTh_Startpoint_AdcVal",
    "ThS_CalSet_MainTh_Midpoint_DistCoarse", "ThS_CalSet_MainTh_Midpoint_AdcVal",
    "ThS_CalSet_MainTh_Endpoint_DistCoarse", "ThS_CalSet_MainTh_Endpoint_AdcVal", "ThS_UserSet_MaskTh1_DistCoarse",
    "ThS_UserSet_MaskTh1_WidthCoarse", "ThS_UserSet_MaskTh1_AdcVal", "ThS_UserSet_MaskTh2_DistCoarse",
    "ThS_UserSet_MaskTh2_WidthCoarse", "ThS_UserSet_MaskTh2_AdcVal", "ThS_UserSet_MaskTh3_DistCoarse",
    "ThS_UserSet_MaskTh3_WidthCoarse", "ThS_UserSet_MaskTh3_AdcVal", "ThS_UserSet_MaskTh4_DistCoarse",
    "ThS_UserSet_MaskTh4_WidthCoarse", "ThS_UserSet_MaskTh4_AdcVal", "ThS_CalSet_MaskTh1_DistCoarse",
    "ThS_CakSet_MaskTh1_WidthCoarse", "ThS_CalSet_MaskTh1_AdcVal", "ThS_CakSet_MaskTh2_DistCoarse",
    "ThS_CalSet_MaskTh2_WidthCoarse", "ThS_CakSet_MaskTh2_AdcVal", "ThS_CalSet_MaskTh3_DistCoarse",
    "ThS_CalSet_MaskTh3_WidthCoarse", "ThS_CakSet_MaskTh3_AdcVal", "ThS_CalSet_MaskTh4_DistCoarse",
    "ThS_CalSet_MaskTh4_WidthCoarse", "ThS_CalSet_MaskTh4_AdcVal" };

struct TK700CommandNameRow {
    uint16_t Cmd;
    const char* Name;
};

// The macro marks the texts for translation and leaves them untranslated here; k700Tr looks them
// up when a name is asked for.
const TK700CommandNameRow K700CommandNames[] = {
    { K700Cmd::ReadFactoryIDTables, QT_TRANSLATE_NOOP("THART_VtlK700", "Read ID Tables data") },
    { K700Cmd::WriteFactoryIDTables, QT_TRANSLATE_NOOP("THART_VtlK700", "Write ID Tables data") },
    { K700Cmd::SimulationMode, QT_TRANSLATE_NOOP("THART_VtlK700", "Enter/Exit device simulation mode") },
};

QString k700Tr(const char* Text)
{
    return QCoreApplication::translate("THART_VtlK700", Text);
}

// The whole number of a parameter value, when it is finite and fits in 32 bits.
std::optional<int64_t> k700WholeParam(double aValue)
{
    // NaN fails both comparisons, so without the finite test it would reach the cast, which is
    // undefined for it. The limits admit signed and unsigned 32-bit values: 4294967295.5 is taken
    // as 4294967295, while 4294967296 is refused.
    if (!std::isfinite(aValue) || aValue < -2147483648.0 || aValue >= 4294967296.0)
        return std::nullopt;
    return static_cast<int64_t>(std::trunc(aValue));
}

// The four decimal digits of "%0.4d" (the leading four characters of a longer text).
std::array<uint16_t, 4> k700FourDigits(int64_t aValue)
{
    // The sign is dropped, and four is the least width, not the greatest: 57 becomes 0057 and
    // gives 0, 0, 5, 7, while 12345 gives 1, 2, 3, 4. The padding guarantees that the loop finds
    // four characters.
    const QString text = QStringLiteral("%1").arg(aValue < 0 ? -aValue : aValue, 4, 10, QLatin1Char('0'));
    std::array<uint16_t, 4> digits {};
    for (int i = 0; i < 4; ++i)
        digits[static_cast<size_t>(i)] = static_cast<uint16_t>(text[i].digitValue());
    return digits;
}

// P96 in the hexadecimal layout "%0.8x": build (digits 1-4), spec (5), major (6), minor (7-8), each read as
// a decimal number; a group that is not decimal stops the decoding there.
void k700DecodeHexFirmware(int64_t aValue, TDevInfoFwVersionType& aVersion)
{
    // 1192197 is 00123105 in hexadecimal, which gives build 12, spec 3, major 1 and minor 5. A
    // negative value wraps to its 32-bit pattern, so -1 becomes ffffffff and its first group
    // already fails.
    const QString text = QStringLiteral("%1").arg(static_cast<uint32_t>(aValue), 8, 16, QLatin1Char('0'));
    const auto group = [&text](int aFrom, int aCount, uint16_t& aTarget) {
        bool ok = false;
        const int value = text.mid(aFrom, aCount).toInt(&ok, 10);
        if (ok)
            aTarget = static_cast<uint16_t>(value);
        return ok;
    };
    // The chain is there for its short circuit: at 0012a105 the build becomes 12, then the letter
    // stops it, and spec, major and minor keep what the caller passed in.
    group(0, 4, aVersion.BuildVer) && group(4, 1, aVersion.SpecVer) && group(5, 1, aVersion.MajorVer)
        && group(6, 2, aVersion.MinorVer);
}

} // namespace

// Reshapes the holders that the base constructor made, then creates the K700's own. The VMT table,
// the echo storage and the polling holder are used without a null test, so the base must have
// created them by now.
THART_VtlK700::THART_VtlK700(TComponent* AOwner)
    : THART_VtlGenWithRWTableCmds(AOwner)
{
    FFastTableByPageReadWriteModeEnabled = true;
    FEnabledAutoCheckSupportedFastPageModesAtDevChanged = true;
    DeviceIdentData()->SetDevSerialNumberEQDevID(false);
    FP00NumberID = 0;
    FVMTTable->SetTableMaxSize(K700VMTMaxSize);
    FMaxPossibleThreholdADValue = -1;
    FCompleteLFEchoMap = std::make_unique<TEchoMapItems>(nullptr);
    ReshapeEchoInfoParameters();
    for (int map = 0; map < 4; ++map)
        if (TEchoMapItems* items = FEchoInfoStorageHolder->GetEchoMapByIndex(map)) {
            items->SetSampleTimeInUSec(0);
            items->SetUplDwlChecked(map == 0);
        }
    FVariablesExtHolder.reset(NewObject<TVtlK700VariablesExtHolder>(this));
    SetUpPollingList();
    FThresholdCurveDescriptorSettings.reset(NewObject<TThresholdCurveDescriptorSettings>(this));
    FThresholdCurveDescriptorSettings->SetValid(false);
    // The storage holder gets a plain pointer while this engine keeps ownership, so the destructor
    // has to withdraw it before the settings go.
    FEchoInfoStorageHolder->SetThresholdCurveDescriptorSettings(FThresholdCurveDescriptorSettings.get());
    FDevFactoryIDTablesDataHolder.reset(NewObject<TDeviceFactoryIDTablesDataHolder>(this));
}

// The block and the echo storage belong to the base and outlive this body, so their pointers to
// objects of this class are cleared before those objects are freed. Both may be absent, hence the
// tests.
THART_VtlK700::~THART_VtlK700()
{
    FDevFactoryIDTablesDataHolder.reset();
    if (THART_VtlK700MeasBlock* block = GetK700MeasBlock())
        block->SetVariablesExtHolder(nullptr);
    FVariablesExtHolder.reset();
    if (FEchoInfoStorageHolder)
        FEchoInfoStorageHolder->SetThresholdCurveDescriptorSettings(nullptr);
    FThresholdCurveDescriptorSettings.reset();
}

void THART_VtlK700::AfterConstruction()
{
    THART_VtlGenWithRWTableCmds::AfterConstruction();
    // The block is made by the base's AfterConstruction, so the holder is attached once it exists.
    if (THART_VtlK700MeasBlock* block = GetK700MeasBlock())
        block->SetVariablesExtHolder(FVariablesExtHolder.get());
}

// Adapts the inherited parameter list in place: all entries are switched off, the wanted ones are
// switched on again, and the K700's own are appended. The switching off has to come first, since
// later it would undo the rest.
void THART_VtlK700::ReshapeEchoInfoParameters()
{
    TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    infos.BeginUpdate();
    infos.SetAllUsedOnState(false);
    const auto use = [&infos](int32_t aNumber, bool aUsed, const char* aCaption) {
        // A number that is not in the base list is passed over. A null caption keeps the present
        // one, whereas an empty string replaces it with an empty caption.
        TEchoMapInfoParamItem* item = infos.FindItemByParamNumberID(aNumber);
        if (!item)
            return;
        item->SetUsedOn(aUsed);
        if (aCaption)
            item->SetCaption(QString::fromLatin1(aCaption));
    };
    use(4, true, nullptr);
    use(5, true, "Min. distance");
    use(6, false, nullptr);
    use(10, true, nullptr);
    use(11, true, nullptr);
    // This entry is found by its position, not by its number, and is renumbered to 34, so the
    // result depends on the order of the base list.
    if (TEchoMapInfoParamItem* threshold = infos.GetItem(5)) {
        threshold->SetItemNumberID(34);
        threshold->SetUsedOn(true);
    }
    use(70, true, "");
    use(71, true, "");
    use(72, true, "Level Amplitude");
    use(73, true, "Level position in the window");
    use(74, true, "");
    use(75, true, "");
    use(31, false, nullptr);
    for (const TK700InfoParamRow& row : K700AddedInfoParams)
        infos.AddNew(row.Number, TParamDigitSType::pdst_NotSegmented, true, nullptr, QString::fromLatin1(row.Caption),
            row.Group, K700InfoSecurityLevel);
    // The number follows from the index, so the null entry at 14 must stay: it holds the place
    // that lets index 15 become parameter 3015 and the last, 56, parameter 3056.
    for (int i = 0; i < static_cast<int>(std::size(K700MirrorCaptions)); ++i)
        if (K700MirrorCaptions[i])
            infos.AddNew(3000 + i, TParamDigitSType::pdst_NotSegmented, true, nullptr,
                QString::fromLatin1(K700MirrorCaptions[i]), K700InfoGroupRaw, K700InfoSecurityLevel);
    infos.DwnlUplCheckedAll(-1);
    infos.SetAllSelectedToDownloadStateTo(-1, false);
    infos.EndUpdate();
}

void THART_VtlK700::SetUpPollingList()
{
    FEnabledReadPollingParametersAtPolling = true;
    TPollingParamItems& table = *FPollingParameterHolder->PollingParameterTable();
    table.BeginUpdate();
    table.Clear();
    table.AddNewItem(72, k700Tr(QT_TRANSLATE_NOOP("THART_VtlK700", "Amplitude of the echo in the measuring window")),
        -1, QStringLiteral("dB"), 0, 0);
    table.AddNewItem(77, k700Tr(QT_TRANSLATE_NOOP("THART_VtlK700", "TOT1 volume flow totaliser")), -1, QString(), 0, 0);
    table.UplDwnlCheckedAll();
    table.UnCheckedAll();
    table.EndUpdate();
}

// The K700 type made here is what GetK700MeasBlock looks for; with another type the cast gives
// null and the variable holder would not be linked.
void THART_VtlK700::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlK700MeasBlock());
}

void THART_VtlK700::AllocAdditionalTransmitterStatusHolder(uint32_t)
{
    // The K700 reports its command 48 bytes in the HART 7 layout whatever revision it announces.
    FAdditionalTransmitterStatus.reset(NewObject<TAdditionalDevStatusAndErrorK700>(nullptr));
}

// Null until the base has made the block, and null for a block of another type, so callers test
// the result or pass it where null is allowed.
THART_VtlK700MeasBlock* THART_VtlK700::GetK700MeasBlock() const
{
    return dynamic_cast<THART_VtlK700MeasBlock*>(FMeasBlock.get());
}

TAdditionalDevStatusAndErrorK700* THART_VtlK700::AdditionalDevStatusAndError() const
{
    return dynamic_cast<TAdditionalDevStatusAndErrorK700*>(FAdditionalTransmitterStatus.get());
}

TRemoteModeEnTypes THART_VtlK700::GetSupportedRemoteModes() const
{
    return { TRemoteModeEnType::tRemMEnT_NormalMode, TRemoteModeEnType::tRemMEnT_FactCalMode };
}

bool THART_VtlK700::DeviceIsLocked() const
{
    return UserPSWIsPresent() || DeviceIsUserLocked() || DeviceIsFactLocked();
}

TFastPageTableSupportedModes THART_VtlK700::GetSupportedPageReadTablesSet() const
{
    using M = TFastPageTableSupportedMode;
    return { M::tTSupM_ParamTable, M::tTSupM_VMT, M::tTSupM_EchoList, M::tTSupM_LFEchoMap,
        M::tTSupM_OT10_ThermicHistrogramData, M::tTSupM_OT11_VoltageHistrogramData,
        M::tTSupM_OT12_ThresholdCurveDescriptor, M::tTSupM_OT20_HWDiagnosticData };
}

TFastPageTableSupportedModes THART_VtlK700::GetSupportedPageWriteTablesSet() const
{
    return { TFastPageTableSupportedMode::tTSupM_OT12_ThresholdCurveDescriptor };
}

void THART_VtlK700::WarnLog(const QString& Text) const
{
    if (FLogSink)
        FLogSink->Add_Log(QStringLiteral("WARNING"), Text);
}

// ---- Replies ----

THART_Generic::TOwnReply THART_VtlK700::ProcessOwnReply()
{
    // The base sees the reply first, and any answer but NotHandled ends the dispatch here; the
    // switch gets just the commands the base does not take.
    if (const TOwnReply inherited = THART_VtlGenWithRWTableCmds::ProcessOwnReply(); inherited != TOwnReply::NotHandled)
        return inherited;
    switch (FCmdReceived) {
    case K700Cmd::ClearTOT1:
        return Took(Process_ClearTOT1());
    case K700Cmd::ReadFactoryIDTables:
        return Took(Process_ReadFactoryIDTables());
    case K700Cmd::WriteFactoryIDTables:
        return Took(Process_WriteFactoryIDTables());
    case K700Cmd::SimulationMode:
        return Took(Process_SimulationMode());
    case K700Cmd::HARTTestSignal:
        return Took(Process_WriteHARTTestSignalMode());
    case K700Cmd::RelayTest:
        return Took(Process_WriteRelayTestMode());
    default:
        return TOwnReply::NotHandled;
    }
}

TReplyChanges THART_VtlK700::ReplyChanges() const
{
    TReplyChanges changes = THART_VtlGenWithRWTableCmds::ReplyChanges();
    if (FCmdReceived == K700Cmd::ReadFactoryIDTables || FCmdReceived == K700Cmd::WriteFactoryIDTables)
        changes.Include(TReplyChange::FactoryIdentity);
    return changes;
}

bool THART_VtlK700::Process_RDDEVVARSEXT()
{
    const QByteArray& d = FInboundData;
    // This repeats the length test of ApplyK700VariablesExtReply because FErrStat is taken first
    // and must not change for a reply that is refused.
    if (d.size() < K700VariablesExtMinDataSize)
        return false;
    FErrStat = SwapES(d);
    TK700VariablesExtTargets targets;
    targets.Holder = FVariablesExtHolder.get();
    targets.AdditionalStatus = AdditionalDevStatusAndError();
    targets.MeasBlock = GetK700MeasBlock();
    targets.UnitText = [this](uint8_t aCode) { return GetDim(aCode); };
    targets.LitresToUnit = [this](double aLitres, uint8_t aCode) {
        // Starting with the litre value means litres are returned if the converter leaves its
        // target alone.
        double converted = aLitres;
        FValueUnitConverter->ConvertValueByUnitCode(aLitres, K700LitreUnitCode, aCode, converted, -1);
        return converted;
    };
    // A block of 57 to 84 bytes is older firmware's whole block, not a cut reply: the polled parameters
    // keep their values.
    if (!ApplyK700VariablesExtReply(d, targets))
        return false;
    // Notifies after both holders have closed their updates, so a listener reads the complete
    // block.
    DoChange();
    return true;
}

// The K700's own names win over the inherited ones. Page commands serve several tables, so the
// last table index decides whether the threshold curve wording applies; for other tables the
// inherited name stands.
QString THART_VtlK700::GetCommandNameStr(uint16_t Cmd) const
{
    const QString inherited = THART_VtlGenWithRWTableCmds::GetCommandNameStr(Cmd);
    for (const TK700CommandNameRow& row : K700CommandNames)
        if (row.Cmd == Cmd)
            return k700Tr(row.Name);
    if ((Cmd == K700Cmd::ReadTablePage || Cmd == K700Cmd::WriteTablePage)
        && FLastTableIndex == K700Table::ThresholdCurveDescriptor) {
        const bool read = Cmd == K700Cmd::ReadTablePage;
        // With a count of zero the text names the page alone, so no total of 00 is shown.
        if (FAllReadableWriteablePageCount != 0)
            return Format(
                k700Tr(read
                        ? QT_TRANSLATE_NOOP("THART_VtlK700", "Read threshold curve destriptor pages (%0.2d/%0.2d)")
                        : QT_TRANSLATE_NOOP("THART_VtlK700", "Write threshold curve destriptor pages (%0.2d/%0.2d)")),
                { static_cast<int>(FAllReadableWriteablePageCount), static_cast<int>(FLastTableRWPageIndex) });
        return Format(
            k700Tr(read ? QT_TRANSLATE_NOOP("THART_VtlK700", "Read threshold curve destriptor page (%0.2d)")
                        : QT_TRANSLATE_NOOP("THART_VtlK700", "Write threshold curve destriptor page (%0.2d)")),
            { static_cast<int>(FLastTableRWPageIndex) });
    }
    return inherited;
}

// ---- Batches ----

void THART_VtlK700::PrepareIdentBatch()
{
    THART_VtlGenWithRWTableCmds::PrepareIdentBatch();
    AddBatchTo_RdFactoryIDTablesAtStart();
}

void THART_VtlK700::AddBatchTo_RdFactoryIDTablesAtStart()
{
    AddQueryStep([this] { return ReadFactoryID_BasicID(); });
}

void THART_VtlK700::AddBatchTo_GetInfosAfterParamRDBatch()
{
    THART_VtlGenWithRWTableCmds::AddBatchTo_GetInfosAfterParamRDBatch();
    // This test runs while the batch is being put together, unlike the control step below, whose
    // flag is read when the batch gets to it.
    if (SimulationIsActive())
        for (int p = K700FirstSimulationParam; p <= K700LastSimulationParam; ++p)
            SetParamChecked(p, true);
    // bcr_SkipNext passes over one step, so the control step and the read it guards must stay side
    // by side. Once the tables have been read, the second read falls away.
    AddControlStep([this]() -> uint8_t { return FDevFactoryIDTablesReadedOk ? bcr_SkipNext : bcr_Next; });
    AddQueryStep([this] { return ReadFactoryID_AllExluseBasic(); });
}

void THART_VtlK700::AddBatchTo_GetDeviceStatusBatch()
{
    AddQueryStep([this] { return RdDevVar_Vol(); });
    AddQueryStep([this] { return RdAllAdditionalTransmitteStatus(); });
}

// Builds one of two polling cycles. In normal operation it is the extended block plus the enabled
// polling parameters; with the calibration mode flag on, it may first enter that mode and fetch
// echo data, then reads the status, the extended block and, if wanted, the current and variables.
// Clearing first keeps steps of an earlier batch from being run again.
void THART_VtlK700::PrepareMeasBatch()
{
    ClearBatchList();
    if (!FDeviceCalUzemModOn) {
        AddQueryStep([this] { return ReadDeviceVariablesExtCmd141(); });
        AddBatchTo_ReadPollingParametersIfEnabledRead();
        return;
    }
    // Whether the mode may be entered at all is decided here, when the batch is built; whether it
    // is needed is decided at run time, so a device already in calibration mode skips the command.
    if (FEnabledEnterFactCalModeAtDevMeasPolling) {
        AddControlStep([this]() -> uint8_t { return DeviceIsCalMode() ? bcr_SkipNext : bcr_Next; });
        AddQueryStep([this] { return EnterFactCalMode(); });
    }
    if (FReadEnabledEchoMapAtDevMeasPolling)
        AddBatchTo_EchoListPairsAtCalPolling();
    AddQueryStep([this] { return RdAllAdditionalTransmitteStatus(); });
    AddQueryStep([this] { return ReadDeviceVariablesExtCmd141(); });
    AddControlStep([this]() -> uint8_t { return FReadOnCmd003AtCalPolling ? bcr_Next : bcr_SkipNext; });
    AddQueryStep([this] { return RdCurrAndFourDVar(); });
}

// ---- Firmware version ----

bool THART_VtlK700::RdFwVersionInfo()
{
    // Requests P96 alone; ProcessFwVersionInfo takes P95 and P94 from the parameter values already
    // held.
    return RdParam(K700FwVersionParam);
}

uint8_t THART_VtlK700::ProcessFwVersionInfo()
{
    // Works on a copy of the present version data, so whatever a parameter cannot supply keeps its
    // former value when the copy is stored back at the end.
    TDevInfoDevStaticControllersFwVersionsType fw = DeviceIdentData()->GetDevFwInfo();
    const THART_VtlGenericParamItem p96 = GetParam(K700FwVersionParam);
    // A value that is not finite or does not fit leaves the main version as it was.
    if (const auto whole = k700WholeParam(p96.Value)) {
        // The attribute selects the layout: in the decimal one 1234 gives spec 1, major 2 and
        // minor 34, and the build number is left as it was.
        if (p96.Attrib == K700DecimalAttribute) {
            const auto d = k700FourDigits(*whole);
            fw.MainCFwVer.SpecVer = d[0];
            fw.MainCFwVer.MajorVer = d[1];
            fw.MainCFwVer.MinorVer = static_cast<uint16_t>(d[2] * 10 + d[3]);
        } else {
            k700DecodeHexFirmware(*whole, fw.MainCFwVer);
        }
    } else {
        WarnLog(QStringLiteral("P96 (%1) is no firmware version; the main version is kept.").arg(p96.Value));
    }
    // P95 holds two versions of two digits each: 1203 gives 1.2 for the first sub-controller and
    // 0.3 for the second. A pair of zeros marks its controller as not used, so 2100 gives 2.1 and
    // switches the second off. A value that does not fit leaves both versions and flags alone.
    if (const auto p95 = k700WholeParam(GetParam(K700SubFwVersionParam).Value)) {
        const auto d = k700FourDigits(*p95);
        fw.SubC01FwVer.MajorVer = d[0];
        fw.SubC01FwVer.MinorVer = d[1];
        fw.SubC01Used = d[0] != 0 || d[1] != 0;
        fw.SubC02FwVer.MajorVer = d[2];
        fw.SubC02FwVer.MinorVer = d[3];
        fw.SubC02Used = d[2] != 0 || d[3] != 0;
    }
    // The first digit is ignored here: 0215 and 7215 both give major 2 and minor 15. With the last
    // three digits zero, the third sub-controller counts as not used.
    if (const auto p94 = k700WholeParam(GetParam(K700SubFw3VersionParam).Value)) {
        const auto d = k700FourDigits(*p94);
        fw.SubC03FwVer.MajorVer = d[1];
        fw.SubC03FwVer.MinorVer = static_cast<uint16_t>(d[2] * 10 + d[3]);
        fw.SubC03Used = d[1] != 0 || d[2] * 10 + d[3] != 0;
    }
    fw.SubC04Used = false;
    DeviceIdentData()->SetDevFwInfo(fw);
    // The batch goes on even when P96 was refused, since that is just logged.
    return bcr_Next;
}
