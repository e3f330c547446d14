/*
 * Adapts the generic transmitter engine to the HZ800 by overriding its hooks. The Alloc methods
 * supply the model's measurement block and status holder, which the getters cast back to their own
 * types. A prepared batch step sends a command; its reply reaches ProcessOwnReply, where the base
 * class parses first and the sub-command engine gets what is left of command 200. Command 128 data
 * goes straight into the measurement block. The sub-command engine works on a storage that this
 * class owns, so the storage has to outlive it.
 */
#include "models/hz800/engine/THART_VtlHZ800.h"

#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"
#include "hart/TVtlHZ800SubCommandEngine.h"
#include "models/hz800/engine/TAdditionalTransmitterStatusAndErrorHZ800.h"
#include "models/hz800/engine/THART_VtlHZ800MeasBlock.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

// The last field read is the four-byte loop current at offset 18, so 18 + 4 = 22 bytes are needed.
constexpr int HZ800MeasReplySize = 22;
// The calibration points table of the pressure sensor: 2 to 5 points, target in millibar, the extra column
// in millimetres of water column.
constexpr int CalPointsMin = 2;
constexpr int CalPointsMax = 5;
constexpr uint8_t MillibarUnitCode = 8;
constexpr uint8_t MmH2OUnitCode = 239;

struct THZ800UnitName {
    int Code;
    const char* Name;
};
const THZ800UnitName HZ800UnitNames[] = {
    { 240, "cmH2O" },
    { 241, "mH2O" },
};

QString hz800Tr(const char* Text)
{
    return QCoreApplication::translate("THART_VtlHZ800", Text);
}

} // namespace

THART_VtlHZ800::THART_VtlHZ800(TComponent* AOwner)
    : THART_VtlGeneric(AOwner)
{
    FSubCommandEngine.reset(NewObject<TVtlHZ800SubCommandEngine>(this));
    FSubCommandDataStorage.reset(NewObject<TBaseSubCommandEngineDataHoldersStorage>(this));
    TCalTableItems_V3* points
        = FSubCommandDataStorage->GetDeviceCalibrationData()->GetCalibrationPointsTable()->GetCalTable();
    points->SetTableMinSize(CalPointsMin);
    points->SetTableMaxSize(CalPointsMax);
    points->DelAllItems();
    points->SetSourceValueUnit(QString(), 0);
    points->SetTargetValueUnit(QStringLiteral("mBar"), MillibarUnitCode);
    points->SetExtraValueUnit(QStringLiteral("mmH2O"), MmH2OUnitCode);
    TParameterNItems* words = FSubCommandDataStorage->GetDeviceParameters()->GetParameterNTable();
    words->AddNewItem(0, 0);
    words->AddNewItem(1, 0);
    // The engine receives a bare pointer while FSubCommandDataStorage keeps the ownership; the
    // tables are filled before the two are joined.
    FSubCommandEngine->SetDataHolderStorage(FSubCommandDataStorage.get());
}

THART_VtlHZ800::~THART_VtlHZ800()
{
    // Reverse member order would give the same sequence, since the storage is declared first in
    // the class; the explicit resets keep it even if the members are reordered.
    FSubCommandEngine.reset();
    FSubCommandDataStorage.reset();
}

void THART_VtlHZ800::AllocMeasBlock()
{
    // Process_RDDEVVAR_VOL dereferences the result of GetHZ800MeasBlock without a test, so the
    // block made here must stay of that type.
    FMeasBlock.reset(new THART_VtlHZ800MeasBlock());
}

void THART_VtlHZ800::AllocAdditionalTransmitterStatusHolder(uint32_t)
{
    FAdditionalTransmitterStatus.reset(NewObject<TAdditionalTransmitterStatusAndErrorHZ800>(nullptr));
}

THART_VtlHZ800MeasBlock* THART_VtlHZ800::GetHZ800MeasBlock() const
{
    return dynamic_cast<THART_VtlHZ800MeasBlock*>(FMeasBlock.get());
}

TAdditionalTransmitterStatusAndErrorHZ800* THART_VtlHZ800::AdditionalTransmitterStatusAndError() const
{
    return dynamic_cast<TAdditionalTransmitterStatusAndErrorHZ800*>(FAdditionalTransmitterStatus.get());
}

TErrorCountersHolderToSubCommandEngine* THART_VtlHZ800::DeviceErrorCounters() const
{
    return FSubCommandDataStorage->GetDeviceErrorCounters();
}

QString THART_VtlHZ800::GetDim(int UnitCode) const
{
    // The model's rows are searched first, so they win over whatever the base table holds for 240
    // and 241.
    for (const THZ800UnitName& row : HZ800UnitNames)
        if (row.Code == UnitCode)
            return QLatin1String(row.Name);
    return THART_VtlGeneric::GetDim(UnitCode);
}

QString THART_VtlHZ800::GetCommandNameStr(uint16_t Cmd) const
{
    if (Cmd != HARTCmd::SubCommand)
        return THART_VtlGeneric::GetCommandNameStr(Cmd);
    // Index and sub-command come from the engine's last transmission, not from Cmd, so the name
    // describes the latest command 200. A negative index means there is none to show.
    const int index = FSubCommandEngine->GetLastRWIndex();
    const int sub = FSubCommandEngine->GetTransmittedCmd();
    if (index >= 0)
        return Format(hz800Tr(QT_TRANSLATE_NOOP("THART_VtlHZ800", "D. F. C. Cmd (SubCommand : %0.2d; Index: %0.2d)")),
            { sub, index });
    return Format(hz800Tr(QT_TRANSLATE_NOOP("THART_VtlHZ800", "D. F. C. Cmd (SubCommand : %0.2d)")), { sub });
}

THART_Generic::TOwnReply THART_VtlHZ800::ProcessOwnReply()
{
    if (const TOwnReply inherited = THART_VtlGeneric::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    // The model's rule: whatever its family left open is a slave error unless the sub-command engine
    // takes it.
    if (FCmdReceived != HARTCmd::SubCommand || !FSubCommandEngine->ExecuteProcessData(ReplyData()))
        return TOwnReply::SlaveError;
    DoChange();
    return TOwnReply::Taken;
}

void THART_VtlHZ800::PrepareMeasBatch()
{
    ClearBatchList();
    AddQueryStep([this] { return RdDevVar_Vol(); });
}

bool THART_VtlHZ800::Process_RDDEVVAR_VOL()
{
    if (ReplyData().size() < HZ800MeasReplySize)
        return false;
    return TakeErrStatReply(HZ800MeasReplySize, [this](const QByteArray& d) {
        THART_VtlHZ800MeasBlock& block = *GetHZ800MeasBlock();
        // The whole reply is stored between one BeginUpdate and EndUpdate, because the three
        // temperature setters alone can each call Changed().
        block.BeginUpdate();
        block.SetValidState(true);
        block.SetES(FErrStat.AsLongWord());
        block.SetPVUnitANDUnitCode(GetDim(ByteAt(d, 4)), ByteAt(d, 4));
        block.SetPV(SwapFloat(d, 5));
        block.SetPVValidStateNonNAN(!IsNaNSwapFloat(d, 5));
        block.SetSensorTempUnitCode(ByteAt(d, 9));
        block.SetSensorTempUnitStr(GetDim(ByteAt(d, 9)));
        block.SetSensorTemp(SwapFloat(d, 10));
        block.SetCurrent(SwapFloat(d, 18));
        block.EndUpdate();
    });
}

bool THART_VtlHZ800::HZ800_FactoryCalibrationCommands(uint16_t aSubCommand, uint8_t aIndex, uint16_t aParameter)
{
    // Without a valid device ID the sub-command engine is not called at all. SubCommandExecute
    // must succeed before GetOutgoingFrame, which takes no arguments and hands over the frame left
    // by that call.
    if (!IsDeviceIDValid() || !FSubCommandEngine->SubCommandExecute(aSubCommand, aIndex, aParameter))
        return false;
    return BuildLongFrame(HARTCmd::SubCommand, FSubCommandEngine->GetOutgoingFrame());
}

void THART_VtlHZ800::PrepareReadErrorAndErrorCounters()
{
    // The batch list is shared with PrepareMeasBatch, so the measuring step is dropped here and
    // has to be prepared again afterwards.
    ClearBatchList();
    AddQueryStep([this] { return HZ800_FactoryCalibrationCommands(ReadErrorCountersSubCommand, 0, 0); });
}
