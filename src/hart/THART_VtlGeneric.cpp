/*
 * Keeps the local state of a device engine and hands each reply to its parser. The state is a
 * parameter table with check marks, a sensor calibration table, a volume table and the data of
 * passwords, factory reset and remote mode; Init clears most of it. Check marks select parameters:
 * the first and next methods walk them, and they decide which remote mode a write needs. Parameter
 * replies are tied to their request through FLastRDWRIndex. ProcessOwnReply asks the base class
 * first and then chooses a parser by the received command.
 */
#include "hart/THART_VtlGeneric.h"

#include "hart/THART_VtlGenericMeasBlock.h"
#include "hart/TPollingParameterHolder.h"
#include "params/ManufacturerIDs.h"
#include "params/TVMTHolder.h"

namespace {

// The static inside the function is created on first use, so the codes are ready even for a caller
// that runs during the start-up of other static objects.
TVtlAccessCodes& ProgramAccessCodes()
{
    static TVtlAccessCodes codes;
    return codes;
}

} // namespace

TVtlAccessCodes VtlAccessCodes()
{
    return ProgramAccessCodes();
}

// An engine copies the codes in its constructor, so they should be set before the engines that
// need them are created.
void SetVtlAccessCodes(const TVtlAccessCodes& Codes)
{
    ProgramAccessCodes() = Codes;
}

THART_VtlGeneric::THART_VtlGeneric(TComponent* AOwner)
    : THART_Generic(AOwner)
    , FAccessCodes(VtlAccessCodes())
{
    // RemoteModeCancelledOnFailure compares the factory ID with this same constant.
    FDeviceIdentificationData->SetFactoryID(MakerManufacturerID);
    FVMTTable.reset(NewObject<TVMTHolder>(nullptr));
    // The maximum is the capacity and the size is the number of pairs in use: the table starts
    // empty.
    FVMTTable->SetTableMaxSize(VtlVMTMaxPairs);
    FVMTTable->SetTableSize(0);
    FVMTTable->SetInputDimStr(QStringLiteral("m"));
    FVMTTable->SetOutputDimStr(QStringLiteral("m3"));
    FPollingParameterHolder.reset(NewObject<TPollingParameterHolder>(nullptr));
}

THART_VtlGeneric::~THART_VtlGeneric()
{
    FVMTTable.reset();
    FPollingParameterHolder.reset();
}

void THART_VtlGeneric::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlGenericMeasBlock());
}

// The base class is reset first, then the fields of this class. The access codes and the table's
// dimensions and maximum size come from the constructor and are not touched here.
void THART_VtlGeneric::Init()
{
    THART_Generic::Init();
    FSensorCalibAutoExitOn = false;
    FParamTable.fill({});
    FSpecP00ParamItem = {};
    FSpecP00ParamRead = false;
    FVMTTable->DelAllItems();
    FPassword = 0;
    FNewPassword = 0;
    FFactoryResetPsw = 0;
    FFactoryResetMode = 0;
    // A negative level means that no state is known; GetFactoryResetState reports it as 255. Zero
    // would count as a real level.
    FFactoryReset_SecurityLevel = -1;
    FSensorTable = {};
    FRemoteModeIndex = 0;
    FRemoteModeIndexLast = 0;
}

THART_VtlGenericMeasBlock* THART_VtlGeneric::GetMeasBlock() const
{
    // The cast is unchecked and relies on AllocMeasBlock. A derived class that allocates another
    // block must derive it from THART_VtlGenericMeasBlock.
    return static_cast<THART_VtlGenericMeasBlock*>(FMeasBlock.get());
}

void THART_VtlGeneric::SetUserRemoteModeSettingsToDefault()
{
    FUserRemoteModeSettings = { TRemoteModeEnType::tRemMEnT_NormalMode };
}

TRemoteModeEnTypes THART_VtlGeneric::GetSupportedRemoteModes() const
{
    return { TRemoteModeEnType::tRemMEnT_NormalMode, TRemoteModeEnType::tRemMEnT_FactCalMode };
}

// Example: with P52 and P85 checked the answer is the sensor mode; with P52 alone it is the
// calibration mode. Checked rows outside both ranges do not end the search, and if there are no
// others the normal mode is returned.
TRemoteModeEnType THART_VtlGeneric::GetParamWriteRemoteMode() const
{
    // The rows are looked at from P101 down, so a checked sensor parameter (P84..P87) wins over a checked
    // calibration parameter (P50..P59).
    for (int index = VtlParamCount - 1; index >= 0; --index) {
        if (!FParamTable[static_cast<size_t>(index)].Checked)
            continue;
        if (index >= 84 && index <= 87)
            return TRemoteModeEnType::tRemMEnT_SensAndDiagMode;
        if (index >= 50 && index <= 59)
            return TRemoteModeEnType::tRemMEnT_FactCalMode;
    }
    return TRemoteModeEnType::tRemMEnT_NormalMode;
}

// ---- Parameter table ----

THART_VtlGenericParamItem* THART_VtlGeneric::ParamRow(int Index)
{
    if (Index < 0 || Index >= VtlParamCount)
        return nullptr;
    return &FParamTable[static_cast<size_t>(Index)];
}

THART_VtlGenericParamItem THART_VtlGeneric::GetParam(int Index) const
{
    // An index outside the table gives a default item, which looks the same as a row untouched
    // since Init. Callers that need to tell them apart must check the index themselves.
    if (Index < 0 || Index >= VtlParamCount)
        return {};
    return FParamTable[static_cast<size_t>(Index)];
}

bool THART_VtlGeneric::SetParam(int Index, double Value)
{
    THART_VtlGenericParamItem* row = ParamRow(Index);
    if (row)
        row->Value = Value;
    return row != nullptr;
}

// The row is the one remembered from the request; it is not read from the reply.
QList<int> THART_VtlGeneric::ReplyParameterRows() const
{
    if (FCmdReceived == HARTCmd::ReadParameter || FCmdReceived == HARTCmd::WriteParameter)
        return { FLastRDWRIndex };
    return {};
}

std::optional<int> THART_VtlGeneric::RequestParameterRow() const
{
    // Looks at the command sent, where ReplyParameterRows looks at the command received. Other
    // commands have no row, which is told apart from row 0 by the empty optional.
    if (FCmdTransmitted == HARTCmd::ReadParameter || FCmdTransmitted == HARTCmd::WriteParameter)
        return FLastRDWRIndex;
    return std::nullopt;
}

void THART_VtlGeneric::PutOwedCancelFirst()
{
    // Both items go to the front of the batch, so they are inserted in reverse: the check added
    // second runs first. It lets CancelRemote run when a cancel is owed and skips it otherwise.
    InsertBatchItemFirst([this] { return CancelRemote(); });
    InsertBatchItemFirst(
        {}, {}, [this] { return FRemoteCancelOwed ? uint8_t { bcr_Next } : uint8_t { bcr_SkipNext }; });
}

// All conditions must hold: the maker's own device, in remote mode, and not in the mode entered
// with vrm_EnterFactCal.
bool THART_VtlGeneric::RemoteModeCancelledOnFailure() const
{
    return DeviceIdentData()->GetFactoryID() == MakerManufacturerID && DeviceIsRemoteMode()
        && GetAktRemoteModeIndex() != vrm_EnterFactCal;
}

bool THART_VtlGeneric::SetParamStatus(int Index, const QString& Text)
{
    THART_VtlGenericParamItem* row = ParamRow(Index);
    if (row)
        row->Status = Text;
    return row != nullptr;
}

bool THART_VtlGeneric::SetParamChecked(int Index, bool Checked)
{
    THART_VtlGenericParamItem* row = ParamRow(Index);
    if (row)
        row->Checked = Checked;
    return row != nullptr;
}

void THART_VtlGeneric::ClearParamTableChecked()
{
    for (THART_VtlGenericParamItem& row : FParamTable)
        row.Checked = false;
}

int THART_VtlGeneric::GetParamCheckedNum() const
{
    int count = 0;
    for (const THART_VtlGenericParamItem& row : FParamTable)
        count += row.Checked ? 1 : 0;
    return count;
}

uint8_t THART_VtlGeneric::GetFirstCheckedParam() const
{
    for (int index = 0; index < VtlParamCount; ++index)
        if (FParamTable[static_cast<size_t>(index)].Checked)
            return static_cast<uint8_t>(index);
    // Row 0 is a valid result, so "nothing checked" needs its own value.
    return VtlNoIndex;
}

// Continues the walk begun by GetFirstCheckedParam. Last itself need not be checked any more. The
// sum is an int, so a Last of 255 gives 256 and ends the walk instead of wrapping round to row 0.
uint8_t THART_VtlGeneric::GetNextCheckedParam(uint8_t Last) const
{
    for (int index = Last + 1; index < VtlParamCount; ++index)
        if (FParamTable[static_cast<size_t>(index)].Checked)
            return static_cast<uint8_t>(index);
    return VtlNoIndex;
}

// ---- Sensor calibration table and factory reset ----

bool THART_VtlGeneric::GetSensorCalibItem(int Index, uint8_t& Total, THART_VtlGenSENSItem& Item) const
{
    // The limit is the number of slots, not Total, so slots beyond Total can be read too. On false
    // neither output is changed.
    if (Index < 0 || Index >= VtlSensorTableSlots)
        return false;
    Total = FSensorTable.Total;
    Item = FSensorTable.Items[static_cast<size_t>(Index)];
    return true;
}

bool THART_VtlGeneric::SetSensorCalibItem(int Index, float Output, float UnCal)
{
    // The upper limit is itself a permitted index, unlike the slot count used by
    // GetSensorCalibItem.
    if (Index < 0 || Index > VtlSensorWritableItemMask)
        return false;
    THART_VtlGenSENSItem& item = FSensorTable.Items[static_cast<size_t>(Index)];
    item.Output = Output;
    item.UnCal = UnCal;
    return true;
}

uint8_t THART_VtlGeneric::GetFactoryResetState() const
{
    if (FFactoryReset_SecurityLevel < 0)
        return 255;
    return static_cast<uint8_t>(FFactoryReset_SecurityLevel);
}

// ---- Replies ----

std::optional<THARTReplyEcho> THART_VtlGeneric::ReplyEchoOf(uint8_t Command, const QByteArray& RequestData) const
{
    // The first request byte is paired with position 4 of the reply, the first byte after the
    // status. An empty request has no such byte and is left to the base class.
    if ((Command == HARTCmd::ReadParameter || Command == HARTCmd::WriteParameter) && !RequestData.isEmpty())
        return THARTReplyEcho { 4, RequestData.left(1) };
    return THART_Generic::ReplyEchoOf(Command, RequestData);
}

THART_Generic::TOwnReply THART_VtlGeneric::ProcessOwnReply()
{
    // A final answer from the base class ends the search, so a command it has settled never
    // reaches the cases below.
    if (const TOwnReply inherited = THART_Generic::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    switch (FCmdReceived) {
    case HARTCmd::ReadDeviceVariableVolume:
        return Took(Process_RDDEVVAR_VOL());
    case HARTCmd::ReadDeviceVariableFlow:
        return Took(Process_RDDEVVAR_FLOW());
    case HARTCmd::EnterExitRemoteMode:
        return Took(Process_ENTEREXIT());
    case HARTCmd::ReadParameter:
    case HARTCmd::WriteParameter:
        return Took(Process_RDWRPARAM());
    case HARTCmd::ReadLevelToVolumePair:
        return Took(Process_RDVMTPAIR());
    case HARTCmd::WriteLevelToVolumePair:
        return Took(Process_WRVMTPAIR());
    case HARTCmd::LoadDefault:
    case HARTCmd::ClearSensorInfo:
        return Took(Process_ERRSTATONLY());
    case HARTCmd::WritePassword:
        return Took(Process_WRITEPASSWORD());
    case HARTCmd::WriteDeviceID:
        // A model that does not write its device ID with command 140 has no parser for its reply.
        if (!DeviceIsSupportedWriteDevIDCmd140())
            return TOwnReply::NotHandled;
        return Took(Process_WRDEVIDCMD140());
    case HARTCmd::ReadSensorCalibrationItem:
        return Took(Process_RDSENSCALTABLE());
    case HARTCmd::WriteSensorCalibrationItem:
        return Took(Process_WRSENSCALTABLE());
    case HARTCmd::DeleteSensorCalibrationItem:
        return Took(Process_DELSENSCALTABLE());
    case HARTCmd::FactoryReset:
        return Took(Process_FACTORYRESET191());
    default:
        // NotHandled says that no parser took the command, which differs from a parser that ran
        // and returned false: that result goes through Took.
        return TOwnReply::NotHandled;
    }
}
