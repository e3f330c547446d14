#pragma once
// The maker-family programming window whose service operations (a simulation start, stop or read, a
// background image save or clear, a threshold or echo-information transfer) run as service batches. Every
// model window derives from it, so the way a service batch meets the user's unsent edits and marks its
// replies at its end is one piece of code for all of them: a reply about a parameter the user edited and
// has not sent leaves the edit in place (only the device's information shows the reply), and the end or
// cancel marks saved only the parameters the batch itself replied about.

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "models/common/rules/TModelServiceBatch.h"

class TVtlServicePrgWForm : public THARTVtlGenericPrgWForm {
    Q_OBJECT
public:
    using THARTVtlGenericPrgWForm::THARTVtlGenericPrgWForm;

    // Starts the engine's prepared service batch when Prepared (the engine's Prepare... result). Status is
    // the one the operation runs under (a settings send or read), but its end counts none of the user's
    // edits as sent or read. Whether the batch started.
    bool StartPreparedBatch(bool Prepared, TSystemStatus Status);
    bool ServiceBatchRunning() const { return FServiceBatch.Running(); }

protected:
    void DoOneDeviceCMDStart(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, TSystemStatus SystemStatus) override;
    void DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError) override;
    void DoOneDeviceCMDEndCancel(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index) override;
    // During a service batch a reply about an unsent edit shows only in the device's information; any other
    // reply goes into the list and counts for the batch's end.
    void UpdateParameterItem(int Index) override;
    // Whether the running service batch leaves the user's unsent edit of parameter Index in place.
    bool ServiceBatchKeepsEdit(int Index) const;
    // A service batch's end counts parameter Number as the device's value. A window that shows the
    // parameters in a second model marks its row there too.
    virtual void ServiceBatchMarkedSaved(int /*Number*/) { }

private:
    TModelServiceBatch FServiceBatch;
};
