#pragma once
// The offline parameter-set editor: loads a parameter-set file, checks every loaded value against the
// parameter list of a device model, lets the user correct what does not fit, applies the accepted values to
// the target holder (a device's, or its own), saves parameter sets and downloads the accepted values into
// a connected device with a write batch.
//
// It runs modally, operated by the user, or in quick mode, driven by a caller through LoadFromFile and
// SaveToFile, showing itself only when a check fails. When its owner is a network and it is given a device
// of that network, it takes over the network's single-device events (and the transport's state and
// messages) and, when the device is taken away, before a quick-mode download and when it is destroyed,
// puts the handlers that were there back in reverse order.
//
// The static layout is the form TDeviceParameterEditorForm.ui; the status bar's panels are made in code.

#include "devicewindows/rules/ParameterEditorRules.h"
#include "devicewindows/rules/TWaitingRows.h"
#include "foundation/TEventTakeover.h"
#include "hart/HARTNetworkTypes.h"
#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/UserDialogs.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStatusBar;
class TPanelLabel;
class TBaseHARTNetwork;
class TComEngine;
class TDev_HartGeneric;
class THART_VtlGeneric;
class TDeviceHozzaferesForm;
class TDeviceIdentData;
class TMyBaseCustomComboBox;
class TParameterHolder;
class TParameterItem;
class TParameterList_Frame;
class TParameterSaveAndLoader;

class TDeviceParameterEditorForm : public QDialog, public TComponent {
    Q_OBJECT
public:
    // Posted to itself after it is shown.
    static constexpr uint32_t AfterShowMessage = 2589;

    // AOwner: a network connects the editor to it (with a device of that network); Device: the device whose
    // parameters are edited, or null (the editor then has its own holder and identity).
    TDeviceParameterEditorForm(TComponent* AOwner, TDev_HartGeneric* Device, QWidget* Parent = nullptr);
    ~TDeviceParameterEditorForm() override;

    TDev_HartGeneric* GetDevice() const { return FDevice; }
    // Takes the device's holder and identity (or its own ones for null) and connects to the network.
    void SetDevice(TDev_HartGeneric* Value);
    TParameterHolder* ParameterHolder() const { return FParameterHolder; }
    TDeviceIdentData* DeviceInfo() const { return FDeviceInfo; }
    TParameterSaveAndLoader* SaveAndLoader() const { return FSaveAndLoader; }
    TParameterList_Frame* ParameterList() const { return ParameterList_Frame; }
    TDeviceHozzaferesForm* WaitDialog() const { return FWaitProgressForm; }

    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value);
    bool GetDownloadModeEnabled() const { return FDownloadModeEnabled; }
    // False hides and disables "Download".
    void SetDownloadModeEnabled(bool Value);
    bool GetExitOnApply() const { return FExitOnApplyComplete; }
    void SetExitOnApply(bool Value) { FExitOnApplyComplete = Value; }
    bool GetExitOnDownloadComplete() const { return FExitOnDownloadCompleteEnabled; }
    void SetExitOnDownloadComplete(bool Value) { FExitOnDownloadCompleteEnabled = Value; }
    bool GetShowFormATFoundError() const { return FShowFormATFoundError; }
    void SetShowFormATFoundError(bool Value) { FShowFormATFoundError = Value; }
    bool IsConnected() const { return FConnectedHARTNetwork; }
    bool GetNewParamHolderLoadedOk() const { return FNewParamHolderLoadedOk; }
    bool GetAnyError() const { return FAnyError; }
    QString LoadedDeviceTypeText() const;
    QString StatusPanelText(int Index) const;

    // ---- Operations ----

    // Quick load: 1 when at the end no check error is pending and a set was accepted; otherwise the modal
    // result of the editor shown for correction (0 when it was not shown). An empty name asks.
    virtual int LoadFromFile(bool DownloadMode, const QString& FileName);
    // Quick save of the target holder's used, not read-only parameters of the groups "Parameters" and
    // "Info" (overwriting FileName; an empty name asks); 1 when something was saved.
    virtual int SaveToFile(const QString& FileName);
    virtual void ReadParametersFromDevice();
    virtual void DownloadParametersToDevice();
    virtual void ShowDeviceType(const TDeviceIdentData* Identity);
    QString ShowSaveDialogAndGetSaveFileName();
    QString ShowLoadDialogAndGetLoadFileName();
    // Escape and the close box end a modal run with Cancel.
    void reject() override;

    // The buttons' work.
    void ApplyPressed();
    void DownloadPressed();
    void LoadPressed();
    void SaveToFilePressed();

    // ---- Network handlers ----

    virtual void DoDeviceChanged(TObject* Sender, uint8_t Index, TSystemStatus State, TRetryErrorMode& Mode);
    virtual void DoDeviceError(TObject* Sender, uint8_t Index, TSystemStatus State, TRetryErrorMode& Mode);
    virtual void DoOneDeviceCMDEnd(TObject* Sender, bool EndError);

    TNotifyEvent OnWindowShow;
    TNotifyEvent OnWindowClosed;
    TNotifyEvent OnWindowAfterShow;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

    // The loader found a file's identity: the loaded-type text (the viewer also takes the model).
    virtual void LoadedDeviceInfo(TDeviceIdentData* Loaded);
    void SetLoadedTypeText(const TLoadedTypeText& Text);
    // Fills the model choice with "caption=type" Lines; the box is made wide enough for its longest caption.
    void SetDeviceTypeLines(const QStringList& Lines);
    // The holder and identity loading, checking and downloading go to; null: the editor's own ones.
    void SetTarget(TParameterHolder* Holder, TDeviceIdentData* Identity);
    // The wait dialog shown with Title, centred on the editor (disabled meanwhile) when it shows, else on
    // the main window.
    void ShowWait(const QString& Title, int Maximum, bool Progress, bool Cancel);
    void HideWait();
    void ConnectToNetwork();
    void DisconnectFromNetwork();

    TMyBaseCustomComboBox* DeviceType_ComboBox;
    QPushButton* DeviceTypeApplyGomb;
    QLabel* LoadedDeviceTypeLabel;
    TParameterList_Frame* ParameterList_Frame;
    QPushButton* ApplyGomb;
    QPushButton* LoadGomb;
    QPushButton* SaveGomb;
    QPushButton* DownloadGomb;
    QPushButton* UploadGomb;
    QStatusBar* StatusBar;
    // Fed through SetPanelText (repaint only, never a new layout of the bar); 2 is the transfer state.
    std::array<TPanelLabel*, 4> FStatusPanels {};

    bool FQuickMode = false;
    bool FAnyError = false;
    bool FNewParamHolderLoadedOk = false;
    bool FDownloadModeEnabled = true;

private:
    void BuildStatusPanels();
    void ShowPortPanel(const TComEngine& Transport);
    TBaseHARTNetwork* OwnerNetwork() const;
    void TakeFailedDownload();
    void StopListeningToSession();
    void LoadSet();
    // LeftOut: what the message adds about rows the save left out (DeviceSaveLeftOutText).
    bool SaveHolder(TParameterHolder* Holder, const QString& LeftOut = {});
    void CheckFinished();
    void LoadCompleted(int32_t Count, int32_t Code);
    void UpdateCheckedButtons();
    // The ticked used parameters of Holder; of the target holder only those a download takes.
    int CheckedCount(const TParameterHolder* Holder) const;
    QList<int> DownloadedNumbers() const;
    // Whether Item of the target holder is a row of the device's list that waits for the window it came
    // from (FWaitingRows); the list does not show those. An offline holder has none.
    bool WaitsForAnotherWindow(const TParameterItem& Item) const;
    // Whether a download takes Item of the target holder: ticked, and not waiting for another window.
    bool DownloadTakes(const TParameterItem& Item) const;
    void StartParameterBatch(bool Write);
    void DoOneDeviceCMDStart(uint8_t Count, TSystemStatus Status);
    void DoBatchError(const QString& Message, TRetryErrorMode& Mode);
    void BindLoaderEvents();

    TDev_HartGeneric* FDevice = nullptr;
    TParameterHolder* FParameterHolder = nullptr;
    TDeviceIdentData* FDeviceInfo = nullptr;
    TParameterHolder* FOwnParameterHolder;
    TDeviceIdentData* FOwnDeviceInfo;
    TParameterSaveAndLoader* FSaveAndLoader;
    TDeviceHozzaferesForm* FWaitProgressForm;
    bool FConnectedHARTNetwork = false;
    // The engine whose write session the editor listens to (the cancel of a failed download answered).
    THART_VtlGeneric* FListenedEngine = nullptr;
    // The network's and the transport's events, borrowed while connected.
    std::unique_ptr<TEventTakeover> FNetworkTakeover;
    std::unique_ptr<TEventTakeover> FTransportTakeover;
    bool FExitOnDownloadComplete = false;
    bool FExitOnDownloadCompleteEnabled = false;
    bool FExitOnApplyComplete = false;
    bool FShowFormATFoundError = true;
    QString FSaveFilename;
    QString FLoadFilename;
    bool FSaveFileOverWrite = false;
    bool FStartDownloadSettingsToDeviceOn = false;
    uint8_t FUserSecurityLevel = 17;
    // What the last matching check said, while a load runs.
    bool FCheckRan = false;
    bool FCheckPassed = false;
    // The target's rows that waited to be sent when the last load started: a load confirms only the values
    // the device holds, and the apply of the set gives the others back.
    TWaitingRows FWaitingRows;
};
