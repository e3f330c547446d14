#pragma once
// The programming window of the maker's devices (engine THART_VtlGeneric). Beside the profile window's
// pages it shows the maker's parameter table as a checkable list, the level-to-volume table, the device
// passwords, the device-ID write, the identity frame of the Basic mode and an info box; it reads the
// device's status when it opens and sends identity, table and parameters as one batch.
//
// The page frames of the model windows report a user's change through FrameParameterChangeEventHandler,
// which writes the value into the parameter holder and marks it for sending. At the end of a transfer the
// window posts itself message 6027 (wParam 0 error, 1 settings read, 2 parameters read or written; lParam
// 3), which the model windows act on through DoTransferEnd.
//
// Construction: NewObject<THARTVtlGenericPrgWForm>(Engine, ParameterHolder).

#include "devicewindows/THARTGenericProfilePrgWForm.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "devicewindows/rules/VtlPrgWindowRules.h"
#include "hart/TParameterTransfer.h"

#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class TDevIDAndInfo_Frame;
class TDeviceInfoBox;
class THART_VtlGeneric;
class TParamEventsLink;
class TParameterItem;
class TParameterItems;
class TParameters_Frame;
class TVMT_Frame;
struct THART_VtlGenericParamItem;

class TVMTHolder;

class THARTVtlGenericPrgWForm : public THARTGenericProfilePrgWForm {
    Q_OBJECT
public:
    THARTVtlGenericPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);
    ~THARTVtlGenericPrgWForm() override;
    void AfterConstruction() override;

    THART_VtlGeneric* VtlEngine() const { return FVtlEngine; }

    // A page frame's change: the value goes into parameter ParameterNumber at Digit (-1: nothing); when the
    // item took it and its value really changed, it is checked, marked for transfer and counted as a change.
    // A value given to a parameter the device gave none for is such a change, also one equal to what the item
    // held; a digit given to it is one once every digit the pages ask for was given (PageDigitsOf); the digits
    // they do not ask for keep what the device gave last, or the list's default.
    void FrameParameterChangeEventHandler(TObject* Sender, int ParameterNumber, int Digit, double NewValue);
    // The digits of parameter ParameterNumber that the pages ask the user for now, as
    // TParameterItem::SelectorDigits counts them: those of the controls they show and enable (a part the
    // device's firmware hides, or the chosen mode disables, is none). None here (no page shows digits).
    virtual uint8_t PageDigitsOf(int ParameterNumber) const
    {
        (void)ParameterNumber;
        return 0;
    }

    // ---- Overridden operations ----
    void DownloadSettingsATFormShow() override;
    void ShowUserSecurityLevel(uint8_t Level) override;
    bool IsDevSettingsChanged() const override;
    void DevSettingsChanged() override;
    bool PrepareUploadSettings() override;
    void StartUploadSettings() override;
    QString NothingToSendMessage() const override;
    // Closing also asks about the parts the user gave of a parameter no read gave whole (PartsGivenNotSent),
    // which Send cannot write yet.
    bool ChangesWaitAtClose() const override;
    // The parameters ("P12") of which the user gave some parts, while the device gave no whole value and the
    // others are still to give: nothing of them is sent, and no end of a batch takes them for the device's.
    virtual QStringList PartsGivenNotSent() const;
    void SetVMTInputUnit(const QString& Text, uint8_t Code) override;
    void SetVMTOutputUnit(const QString& Text, uint8_t Code) override;
    void DoDeviceChanged(TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState,
        TRetryErrorMode& RetryReSendMode) override;
    void DoDeviceError(TObject* Sender, uint8_t ErrorDeviceIndex, TSystemStatus SystemState,
        TRetryErrorMode& RetryReSendMode) override;
    void DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError) override;
    void DoOneDeviceCMDEndCancel(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index) override;
    void UpdateDeviceStatusPanelFromHART_ErrANDStat() override;
    void UpdateAddressingFields() override;
    void UpdateTagAndDateFields() override;
    void UpdateMessageFields() override;

    // ---- Operations of this window (the model windows override them) ----
    virtual void DownloadParametersFromDevice();
    // A hook for models to add requests to a parameter read.
    virtual void PrepareExtraReadBatch() { }
    // Whether the window shows the device's simulation settings: a read or a refresh then reads them too.
    virtual bool SimulationSettingsShown() const { return false; }
    void CheckOnShownSimulationSettings();
    // Reads every parameter of the read groups (the normal and the info parameters), with the model's
    // extra requests; Plan says whether the unsent edits are left out.
    void ReadParameters(const TUserReadPlan& Plan);
    // "Refresh" in Advanced mode: the marked rows, or every parameter of the read groups when none is.
    virtual void DownloadDeviceSettings();
    virtual void BeforeDownloadDeviceSettings() { }
    // The table check; a failure is reported (and its row selected) except for an empty table.
    bool CheckVMTTableBeforeSend();
    // The table check of every send (the table's Send and the window's Send): the frame's; a model may
    // refuse more with a code of its own, whose text it gives in VMTCheckMessage.
    virtual bool CheckVMTTableForSend(int& ErrorCode, int& ErrorRow);
    virtual QString VMTCheckMessage(int ErrorCode, int ErrorRow) const;
    // Parameters 97 and 98 show as the software and hardware version of the info box.
    virtual void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item);
    // Device-ID writing: allowed by Value, taken by the engine and the user level above 126.
    virtual void SetDevIDEditEnabled(bool Value);
    bool DeviceIDWriteAllowed() const override { return FDevIDWriteOn; }
    // Models show or hide frame groups by the watched parameter.
    virtual void UpdateFramesByParameterItem(TParameterItem*) { }
    // Row Index of the engine's parameter table into the list and the info box (Index below 102).
    virtual void UpdateParameterItem(int Index);
    // Whether the engine's last reply replaces what the list holds for row Index: not when it only read a
    // parameter the user edited and has not sent (the edit stays as typed, marked for Send).
    bool ReplyReplacesParameter(int Index) const;
    virtual void UpdateParameterItemsATError(int Index, const QString& Text);
    void UpdateParameterListFromParameters() override;

    // The watched parameter (98 after creation, -1 none).
    int GetHwCodeParameterIDNum() const { return FHwCodeParameterIDNum; }
    void SetHwCodeParameterIDNum(int Value);
    bool GetEnabledDevIDEdit() const { return FEnabledDevIDEdit; }
    bool GetParameterItemChanged() const { return FParameterItemChanged; }
    bool GetVMTItemSettingsChanged() const { return FVMT_ItemSettingsChanged; }
    bool IsShowTimeReadRunning() const { return FFirstSettingsDownloadATFormShow; }

    TParameters_Frame* ParametersFrame() const { return Parameters_Frm; }
    TVMT_Frame* VMTFrame() const { return VMT_Frm; }
    TDevIDAndInfo_Frame* IdentityFrame() const { return DevIDAndInfo_Frm; }
    TDeviceInfoBox* DeviceInfoBox() const { return fDeviceInfoBox; }

protected:
    // Message 6027 arrived (this window does nothing with it).
    virtual void DoTransferEnd(int, int) { }
    // Message 6026 arrived: the network ended an auto-repeated batch (nothing to do here; the model
    // windows stop their echo map).
    virtual void DoAutoRepeatEnd() { }
    void SaveSettingsToFile() override;
    void LoadSettingsFromFile() override;
    void SendPressed() override;
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // The device password of a locked device: true when it is not locked or the dialog ended with OK (the
    // number then becomes the engine's password).
    virtual bool AskDevicePasswordWhenLocked();
    // Starts the engine's batch as a single-device batch with that status.
    void StartBatch(TSystemStatus Status);
    TParameterItems* ParameterItems() const;
    // The parameter gives this window a value (RowValue): its read gave it as a number, or the user (or a
    // file) gave one; not the list's default, nor what an earlier window or a refused read left.
    bool ParameterValueKnown(int Number) const;
    // The transfer between the parameter list and the engine's table; none without a parameter list.
    std::optional<TParameterTransfer> Transfer() const;
    // Clears every transfer mark (holder and engine table), then marks the used items Pick chooses in both,
    // for a read (TParameterTransfer::MarkForRead); the number marked.
    int MarkTransferItems(const std::function<bool(const TParameterItem&)>& Pick);
    // The used items marked for transfer handed to the engine's table (for a write with their values); the
    // number.
    int HandMarkedItemsToEngine(TTransferDirection Direction);
    void ClearTransferMarks();
    // The linearisation table's handlers, shared by every page that shows the table: a change marks the
    // table for sending; Get and Send ask for the device password first when the device is locked.
    void VMTItemChanged();
    void VMTGetRequested();
    void VMTSendRequested();
    // The end of a batch: what the window knows of it, and the plan carried out.
    TVtlBatchEnd BatchEndInputs(bool EndError) const;
    void ApplyBatchEndPlan(const TVtlBatchEndPlan& Plan);
    // The values of a batch's end confirmed as the plan says, and the parameter rows whose edited tick that
    // cleared shown unticked: the list shows no tick that Send would not honour.
    void ConfirmValues(const TVtlBatchEndPlan& Plan);
    // Before a read the user starts: the used items Pick chooses that hold an unsent edit are discarded (back
    // to the device's last value) or left out of the read, as the user answers "Discard the changes?"; no
    // question when there is none.
    TUserReadPlan AskBeforeReadingEdits(const std::function<bool(const TParameterItem&)>& Pick);
    // The user discarded the edits of Items (each back to its last value from the device): a window with
    // a model of its own takes them over.
    virtual void EditsDiscarded(const QList<TParameterItem*>&) { }
    // A failed write session left Items unsent (each changed, checked, with the status of the failure): a
    // window with a model of its own, or that sent them on behalf of other parameters, follows.
    virtual void EditsNotKept(const QList<TParameterItem*>&) { }
    // The parameter list's changed state follows the edits still waiting; Send is disabled when nothing waits.
    void RecountParameterEdits();
    // The parameter edits waiting to be sent (IsWaitingEdit).
    int ParameterEditsToSend() const;
    // The parameters of a failed write session back to unsent in the items and the parameter rows; the items.
    QList<TParameterItem*> TakeFailedWriteIntoRows();
    // The device answered the cancel of the failed session: its "unknown" rows are "not kept".
    virtual void TakeCancelAnsweredIntoRows();
    void ShowUnsentRows(const QList<TParameterItem*>& Unsent);
    // Item, left unsent by a failed write session, shown so in its parameter row: its status, ticked.
    void ShowNotKeptRow(const TParameterItem& Item);

    QWidget* ParamtetersTabSheet;
    QWidget* VMTTabSheet;
    QWidget* SpecialTabSheet;
    TParameters_Frame* Parameters_Frm;
    TVMT_Frame* VMT_Frm;
    TDevIDAndInfo_Frame* DevIDAndInfo_Frm;
    TDeviceInfoBox* fDeviceInfoBox;
    QGroupBox* SecurityGroupBox;
    QPushButton* ChangePasswordGomb;
    QPushButton* ClearPasswordGomb;
    QGroupBox* DeviceRestartGroupBox;
    QPushButton* RestartGomb;
    QGroupBox* SpecialSettingsGroupBox;
    QPushButton* LoginGomb;

private:
    // The "Special" page is the form THARTVtlGenericPrgWForm.ui; the parameter and table pages hold frames
    // and the tree's pages come from the base (AddPage).
    void BuildSpecialPage();
    void BindFrames();
    void BindIdentityFrame();
    void ParametersGetRequested();
    void ParametersSendRequested();
    void ParametersDefaultRequested(bool& SetDefaultValue);
    void ChangePassword();
    void ClearPassword();
    // The password-write batch, its first request sent at once.
    void SendPasswordWrite();
    void WriteDeviceID();
    void WatchedItemChanged();
    TParameterItem* WatchedItem() const;

    THART_VtlGeneric* FVtlEngine;
    std::unique_ptr<TParamEventsLink> FHwCodeParameterLink;
    int FHwCodeParameterIDNum = -1;
    bool FEnabledDevIDEdit = false;
    // Device-ID writing is on (window, engine and user level agree).
    bool FDevIDWriteOn = false;
    bool FParameterItemChanged = false;
    bool FVMT_ItemSettingsChanged = false;
    // The send being prepared left the edited table out (Ignore, No, or an empty table).
    bool FVMTLeftOutOfSend = false;
    // The level-to-volume table as the device holds it, so far as this window knows: as the window found it,
    // then as each read or send of the table left it. A table edit declined at closing goes back to it.
    std::unique_ptr<TVMTHolder> FVMTAsTheDeviceHolds;
    void KeepVMTAsTheDeviceHolds();
    bool FFirstSettingsDownloadATFormShow = false;
};
