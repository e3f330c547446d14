/*
 * Runs the GOB900's HART dialogue on top of the generic family engine. A sub-command request is
 * prepared by the sub-command engine and sent inside one long frame; its reply returns through
 * ProcessOwnReply to the same engine, which works on the shared data storage. Batches are lists of
 * query steps, and a control step follows where a reply must be carried further, as with the
 * serial number. The storage must exist before the sub-command engine uses it and outlive it.
 */
#include "models/gob900/engine/THART_VtlGOB900.h"

#include "hart/TVtlGOB900UserSubCommandEngine.h"
#include "models/gob900/engine/TAdditionalTransmitterStatusAndErrorGOB900.h"
#include "models/gob900/engine/THART_VtlGOB900MeasBlock.h"
#include "params/TVMTHolder.h"

#include <QCoreApplication>

namespace {

// A sub-command number carried inside the SubCommand frame, not the HART command 48 that reads the
// additional status.
constexpr uint16_t SerialNumberSubCommand = 48;

} // namespace

THART_VtlGOB900::THART_VtlGOB900(TComponent* AOwner, TParameterHolder* ADeviceParametersHolder)
    : THART_VtlGeneric(AOwner)
    , FDeviceParametersHolder(ADeviceParametersHolder)
{
    FP00NumberID = 0;
    // The device has no linearisation table, so its size is zero.
    VMTTable()->SetTableSize(0);
    FDataHoldersStorage.reset(NewObject<TGOB900USubCommandEngineDataHoldersStorage>(this));
    FUserSubCommandEngine.reset(NewObject<TVtlGOB900UserSubCommandEngine>(this));
    // The sub-command engine gets a plain pointer; ownership stays with FDataHoldersStorage.
    FUserSubCommandEngine->SetDataHolderStorage(FDataHoldersStorage.get());
    // The identity keeps the serial number read by sub-command 48 instead of the device ID.
    FDeviceIdentificationData->SetDevSerialNumberEQDevID(false);
}

THART_VtlGOB900::~THART_VtlGOB900()
{
    // The sub-command engine goes first because it still points to the storage.
    FUserSubCommandEngine.reset();
    FDataHoldersStorage.reset();
}

void THART_VtlGOB900::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlGOB900MeasBlock());
}

void THART_VtlGOB900::AllocAdditionalTransmitterStatusHolder(uint32_t)
{
    // The size argument is ignored, as the GOB900 holder has its own layout.
    FAdditionalTransmitterStatus.reset(NewObject<TAdditionalTransmitterStatusAndErrorGOB900>(nullptr));
    FAdditionalTransmitterStatus->SetUsedOn(true);
}

THART_VtlGOB900MeasBlock* THART_VtlGOB900::GetGOB900MeasBlock() const
{
    // Null while no block is allocated or when the block is of another type.
    return dynamic_cast<THART_VtlGOB900MeasBlock*>(FMeasBlock.get());
}

TAdditionalTransmitterStatusAndErrorGOB900* THART_VtlGOB900::AdditionalDevStatusAndError() const
{
    return dynamic_cast<TAdditionalTransmitterStatusAndErrorGOB900*>(FAdditionalTransmitterStatus.get());
}

THART_Generic::TOwnReply THART_VtlGOB900::ProcessOwnReply()
{
    // The family answers first, and a final result ends the matter. For what remains, the command
    // is tested before the sub-command engine is asked, so that engine never sees data of another
    // command.
    if (const TOwnReply inherited = THART_VtlGeneric::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    // The model's rule: whatever its family left open is a slave error unless the sub-command engine
    // takes it.
    if (FCmdReceived != HARTCmd::SubCommand || !FUserSubCommandEngine->ExecuteProcessData(ReplyData()))
        return TOwnReply::SlaveError;
    // Announced after the reply has been processed, so listeners find the new data in place.
    DoChange();
    return TOwnReply::Taken;
}

QString THART_VtlGOB900::GetCommandNameStr(uint16_t Cmd) const
{
    if (Cmd != HARTCmd::SubCommand)
        return THART_VtlGeneric::GetCommandNameStr(Cmd);
    const int subCommand = FUserSubCommandEngine->GetTransmittedCmd();
    const int32_t index = FUserSubCommandEngine->GetLastRWIndex();
    // A negative index means that the sub-command has none, and the text leaves it out. Numbers
    // are padded to two digits: sub-command 48 with index 5 reads "SubC.: 48; Index: 05".
    if (index < 0)
        return QCoreApplication::translate("THART_VtlGOB900", "D.F.C.C. (SubC.: %1)")
            .arg(subCommand, 2, 10, QLatin1Char('0'));
    return QCoreApplication::translate("THART_VtlGOB900", "D.F.C.C. (SubC.: %1; Index: %2)")
        .arg(subCommand, 2, 10, QLatin1Char('0'))
        .arg(index, 2, 10, QLatin1Char('0'));
}

bool THART_VtlGOB900::SubCommandRequest(uint16_t aSubCommandNum, uint8_t aIndex, uint16_t aParamB)
{
    // SubCommandExecute must succeed before GetOutgoingFrame is used below, as it prepares that
    // frame. Without a valid device ID it is not called at all.
    if (!IsDeviceIDValid() || !FUserSubCommandEngine->SubCommandExecute(aSubCommandNum, aIndex, aParamB))
        return false;
    return BuildLongFrame(HARTCmd::SubCommand, FUserSubCommandEngine->GetOutgoingFrame());
}

void THART_VtlGOB900::PrepareIdentBatch()
{
    THART_VtlGeneric::PrepareIdentBatch();
    AddBatchTo_SerialNumberSteps();
}

void THART_VtlGOB900::PrepareMeasBatch()
{
    // This batch starts from an empty list, whereas the identification batch extends the inherited
    // one.
    ClearBatchList();
    AddQueryStep([this] { return RdAllAdditionalTransmitteStatus(); });
    AddQueryStep([this] { return RdCurrentPercentOfRange(); });
    AddQueryStep([this] { return RdDevVar_Vol(); });
    AddQueryStep([this] { return RdCurrAndFourDVar(); });
}

void THART_VtlGOB900::AddBatchTo_GetDeviceStatusBatch()
{
    // Appends to the current batch, so the list is not cleared here.
    AddQueryStep([this] { return RdDevVar_Vol(); });
    AddQueryStep([this] { return RdAllAdditionalTransmitteStatus(); });
}

void THART_VtlGOB900::AddBatchTo_GetInfosAfterParamRDBatch()
{
    THART_VtlGeneric::AddBatchTo_GetInfosAfterParamRDBatch();
    // A second chance to get the serial number if identification did not bring it.
    AddBatchTo_SerialNumberSteps();
}

void THART_VtlGOB900::AddBatchTo_SerialNumberSteps()
{
    // A number already in the storage adds no steps. This is decided while the batch is being
    // prepared, not while it runs.
    if (!FDataHoldersStorage->GetDeviceIdentification()->GetVantrelSerialNumber().isEmpty())
        return;
    AddQueryStep([this] { return SubCommandRequest(SerialNumberSubCommand, 0, 0); });
    // Must follow the request, because it copies what the reply left in the storage.
    AddControlStep([this] { return TakeSerialNumber(); });
}

uint8_t THART_VtlGOB900::TakeSerialNumber()
{
    // If the storage is still empty, the empty text is passed on and the next preparation asks the
    // device again.
    FDeviceIdentificationData->SetSerialNumber(
        FDataHoldersStorage->GetDeviceIdentification()->GetVantrelSerialNumber());
    DoChange();
    return bcr_Next;
}
