/*
 * Sends the programming window's batch events one of two ways, depending on whether a service
 * batch is running. Without one, the family window handles them. With one, replies about unsent
 * edits go past the parameter list, and the end or cancel goes to the profile window and then to a
 * plan made by FServiceBatch. That member is the shared state: it hears of the start, then of the
 * replies taken into the list, then of the end.
 */
#include "models/common/TVtlServicePrgWForm.h"

#include "hart/THART_VtlGeneric.h"
#include "params/TParameterItems.h"

bool TVtlServicePrgWForm::StartPreparedBatch(bool Prepared, TSystemStatus Status)
{
    // When nothing was prepared, the short circuit leaves FServiceBatch untouched. StartBatch is
    // handed over as a callable, not called here.
    return Prepared && FServiceBatch.Start([&] { StartBatch(Status); });
}

void TVtlServicePrgWForm::DoOneDeviceCMDStart(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, TSystemStatus SystemStatus)
{
    FServiceBatch.BatchStarted();
    THARTVtlGenericPrgWForm::DoOneDeviceCMDStart(Sender, Dev_index_send_cmd, dev_batch_count_num, SystemStatus);
}

bool TVtlServicePrgWForm::ServiceBatchKeepsEdit(int Index) const
{
    const TParameterItems* items = ParameterItems();
    const THART_VtlGeneric* engine = VtlEngine();
    // Stays empty unless the engine reports a written change and Index is a valid parameter
    // number, as GetParam is asked only within 0 to VtlParamCount - 1.
    std::optional<double> written;
    if (engine->ReplyChanges().Contains(TReplyChange::Written) && Index >= 0 && Index < VtlParamCount)
        written = engine->GetParam(Index).Value;
    return FServiceBatch.KeepsEdit(items ? items->GetItemByPID(Index) : nullptr, written);
}

void TVtlServicePrgWForm::UpdateParameterItem(int Index)
{
    // A service batch reads or writes a parameter for its own sake: only the device's information shows what
    // the device answered about an edit the user has not sent.
    if (ServiceBatchKeepsEdit(Index)) {
        if (Index >= 0 && Index < VtlParamCount)
            UpdateDeviceInfoParamItem(Index, VtlEngine()->GetParam(Index));
        return;
    }
    THARTVtlGenericPrgWForm::UpdateParameterItem(Index);
    // Comes after the family's update, and counts a reply only if the parameter has an item in the
    // list.
    if (const TParameterItems* items = ParameterItems(); items && items->GetItemByPID(Index))
        FServiceBatch.Replied(Index);
}

void TVtlServicePrgWForm::DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError)
{
    if (!FServiceBatch.Running()) {
        THARTVtlGenericPrgWForm::DoOneDeviceCMDEnd(Sender, ProgressEnd_EndError);
        return;
    }
    // The profile window's end (wait window, progress) without the family's marks of its status.
    THARTGenericProfilePrgWForm::DoOneDeviceCMDEnd(Sender, ProgressEnd_EndError);
    // The false says that the batch ended by itself; the cancel handler passes true in its place.
    ApplyBatchEndPlan(FServiceBatch.End(BatchEndInputs(ProgressEnd_EndError), false, ParameterItems(),
        [this](int Number) { ServiceBatchMarkedSaved(Number); }));
}

void TVtlServicePrgWForm::DoOneDeviceCMDEndCancel(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index)
{
    if (!FServiceBatch.Running()) {
        THARTVtlGenericPrgWForm::DoOneDeviceCMDEndCancel(
            Sender, Dev_index_send_cmd, dev_batch_count_num, akt_bacth_index);
        return;
    }
    THARTGenericProfilePrgWForm::DoOneDeviceCMDEndCancel(
        Sender, Dev_index_send_cmd, dev_batch_count_num, akt_bacth_index);
    // A cancel brings no end flag of its own, so BatchEndInputs is given false.
    ApplyBatchEndPlan(FServiceBatch.End(
        BatchEndInputs(false), true, ParameterItems(), [this](int Number) { ServiceBatchMarkedSaved(Number); }));
}
