#pragma once
// The node window of one network: the devices the network found, one row each, the tool bar of the
// device actions, and a status bar with the transport's messages and state. It owns the network (and so
// its devices) and reaches the transport engine through it; the main window owns the engine and the log
// window. The five events tell the main window what the project tree must mirror.

#include "app/rules/NodeWindowRules.h"
#include "app/rules/TNodeDeviceRows.h"
#include "hart/HARTNetworkTypes.h"
#include "hart/TParameterTransfer.h"
#include "platform/Events.h"
#include "platform/OwnedObject.h"
#include "platform/TObject.h"

#include <QMap>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class TPanelLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
enum class TComState : uint8_t;
class TAddNetworkForm;
class TBaseHARTNetwork;
class TDev_HartGeneric;
class TDeviceHozzaferesForm;
class TEventTakeover;
class THART_Generic;
class TLogForm;
class TNodeNetworkSettingsHolder;
class TParameterItem;
class TScanningNetworkForm;

using TChangeNodeSettingsEvent
    = std::function<void(TObject* Sender, const QString& oldComportNev, const QString& NewComportNev, int ID)>;
using TCloseNodeDeviceListFormEvent = std::function<void(TObject* Sender, int ID)>;
using TAddDeviceToNodeEvent = std::function<void(TObject* Sender, int Node_ID, int Dev_ID, const QString& DeviceName,
    TDevice& Dev, uint8_t NewDeviceNum, const QString& status_str)>;
using TEndDeviceDetectEvent = std::function<void(TObject* Sender, int Node_ID, int NewDevNum)>;
using TMeasWinCHStateChangeEvent = std::function<void(TObject* Sender, int Node_ID, int Dev_ID, bool new_mwinstate)>;

class TNodeListForm : public QWidget, public TObject {
    Q_OBJECT

public:
    TNodeListForm(QWidget* AOwner, int NodeID);
    ~TNodeListForm() override;

    int GetMyFORM_ID() const { return FMyID; }
    bool GetImHide() const { return FMyHide; }
    const QString& GetFormTitleComName() const { return FComNev; }
    void SetFormTitleComName(const QString& Value);
    TBaseHARTNetwork* GetHartNetwork() const { return FHartNetworks.get(); }
    // Takes the network over (it is freed with the window).
    void SetHartNetwork(TOwnedObject<TBaseHARTNetwork> Value);
    TLogForm* GetLogForm() const { return FLogForm; }
    void SetLogForm(TLogForm* Value);
    TNodeNetworkSettingsHolder* GetMyNodeNetworkSettings() const { return FMyNodeNetworkSettings.get(); }
    // Copies the given settings into the window's own holder.
    void SetMyNodeNetworkSettings(TNodeNetworkSettingsHolder* Value);
    bool GetDownloadAutomatikDeviceInfoTagAndMessage() const { return FAutomatikDeviceTagAndMessageOn; }
    void SetDownloadAutomatikDeviceInfoTagAndMessage(bool Value) { FAutomatikDeviceTagAndMessageOn = Value; }
    bool GetDownloadDeviceStatusAutomatikATDShowDevicePrgWin() const { return FAutomatikDeviceStatusLekeresOn; }
    void SetDownloadDeviceStatusAutomatikATDShowDevicePrgWin(bool Value) { FAutomatikDeviceStatusLekeresOn = Value; }

    QAction* Action(const QString& ObjectName) const { return FActions.value(ObjectName); }
    const TNodeDeviceRows& Rows() const { return FRows; }
    QTreeWidget* DeviceListView() const { return FDeviceListView; }
    QString StatusPanelText(int Panel) const;

    // ---- Rows
    void ClearDeviceRows();
    void AddDeviceRow(int Index);
    void RefreshDeviceRow(int Index);
    void SetRowStatusText(int Index, const QString& Text);
    void RebuildDeviceRows(int Count);
    void SetRowState(int Index, TDeviceRowState State);

    // ---- Events of the network and the engine
    void AttachNetworkEvents();
    void DetachNetworkEvents();

    // ---- Operations of the main window
    bool IsLogWindowEnabled() const;
    bool IsLogWindowOn();
    bool SetLogWindowOnOffState(bool On);
    void SetEnableDisableFormAtModemError(bool Enabled);
    bool IsFormDisabledAtModemError() const { return FErrorModem; }
    void FormElrejt();
    void FormMutat();
    bool TryConnectToCommunicationPort();
    // Before the network closes: a batch still running ends and its devices still owed the cancel of a
    // remote mode get it, the window and its device windows out of use meanwhile; Done runs when they have
    // answered or stayed silent. False (Done not run) when nothing runs or is owed, or the port is not open;
    // a port that is gone while a cancel is owed is said to the user.
    bool SendOwedRemoteCancelsBeforeClose(std::function<void()> Done);
    void DisconnectFromCommunicationPort();
    // Starts "Detect" when it is enabled and neither a detection nor a recording runs.
    void NodeDetectStart();
    void NodeDetectStop();
    // Both switch "Polling" (on or off, whichever applies) when it is enabled.
    void PollingON();
    void PollingOFF();
    // Ticks or unticks a row; with no row ticked any more, polling stops and every measurement window goes.
    void MeasWindowOnOFF(int Index, bool On);
    void ProgWindowOnOFF(int Index, bool On);
    void NodeSettingsShow();
    // The window became the active one: its docked log panel comes to the front of its dock area.
    void ActivateLogPanel();
    // Where a measurement window opens.
    QRect GetMeasWindowRect() const;
    int CheckedRowCount() const;
    // The selected row, -1 for none.
    int SelectedRow() const;
    void SelectRow(int Index);
    // Applies the pop-up menu's rules (also when the menu opens).
    void UpdatePopupMenuStates();
    QMenu* PopupMenu() const { return FPopupMenu; }
    TDeviceHozzaferesForm* BatchProgressForm() const { return FBatchProgressForm; }
    // A settings file's save or load waits to run after the command list before it has ended.
    bool SettingsFileStepPending() const { return FSettingsFileStepPending; }
    TScanningNetworkForm* ScanningForm() const { return FScanningNetworkForm.get(); }

    // ---- In-place editing of a row's address, tag, descriptor and message
    bool BeginCellEdit(int Row, int SubItem);
    void CancelCellEdit();
    void CommitCellEdit();
    QLineEdit* CellEditor() const { return FDeviceListEdit; }
    // A double click at a point of the list (viewport coordinates).
    void ListDoubleClicked(const QPoint& Point);
    void ReevaluateAddressConflicts(int Edited);

    TChangeNodeSettingsEvent OnChangeNodeSettings;
    TCloseNodeDeviceListFormEvent OnCloseNodeDeviceForm;
    TAddDeviceToNodeEvent OnAddDeviceToNode;
    TEndDeviceDetectEvent OnDeviceDetectEnd;
    TMeasWinCHStateChangeEvent OnDeviceMeasWinChangeCheckedState;
    // How the window leaves and regains its place in the main window (its tab); plain hide and show
    // without a host.
    std::function<void(TNodeListForm*)> OnHideInHost;
    std::function<void(TNodeListForm*)> OnShowInHost;
    // The system log of the main window (the engine's messages go there too).
    std::function<void(const QString&)> OnSystemLog;
    // The main window's add-network dialog, used for "Node Settings"; null when it does not exist.
    std::function<TAddNetworkForm*()> AddNetworkDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    void RetranslateUi();
    void UpdateCaption();
    void PaintRow(int Index);
    void PaintAllRows();
    void SetCell(int Index, TDeviceListColumn Column, const QString& Text);
    void SetStatePanel(const QString& State, TComState ComState);
    void SetStatusPanel(int Panel, const QString& Text);
    void OnItemChecked(int Index, bool Checked);
    void SetModemErrorActionsDisabled();

    void CreatePopupMenu();
    void ConnectActions();
    void SetAction(const char* Name, bool Enabled);
    bool ActionEnabled(const char* Name) const;
    void ApplyActionStates(const TNodeActionStates& States);
    // The tooltips of the actions polling greys: why, while polling greys them; their hints otherwise.
    void UpdatePollingToolTips();
    void SetFormEnabled(bool Enabled);
    void FocusDeviceList();
    bool EngineConnected() const;
    bool PollingRuns() const;
    bool RecordingRuns() const;
    TDev_HartGeneric* DeviceObject(int Index) const;
    TNodeDeviceFacts DeviceFacts(int Index) const;
    std::optional<TParameterTransfer> ParameterTransferOf(THART_Generic* Device) const;

    void EngineMessage(const QString& Text);
    void EngineTerminatedError(TObject* Sender, const QString& ErrorStr, int ErrorCode);
    void DeviceChanged(THART_Generic* Device);
    void DeviceFrameError(THART_Generic* Device);

    // ---- Port, detection, polling, ticks and trends
    void OpenPortIfIdle();
    void ClosePort();
    void UpdatePollingAction(bool Enable);
    void DetectClick(bool All);
    void StartConnecting();
    void ConnectingEnd(bool Success);
    void DeviceSearchingStart(int Position, bool Special);
    void DeviceSearchingProgress(int Position, TFoundTypes Result, const QString& Message);
    void DetectEnded(int Count, bool Cancelled);
    void DetectError(int Count, const QString& Message, bool Ended);
    void DetectFinishedCommon(int Count);
    void BatchStart(int Count);
    void BatchProgress(int Device, int Count, int Overall, uint8_t Command);
    void BatchEnd();
    void BatchError(const QString& Message, int Device, TRetryErrorMode& Mode);
    void SetDeviceMeasWindow(int Index, bool On);
    void SetDeviceTrendWindow(int Index, bool On);
    void UpdateTrendActions();
    bool AnyWindowOrTick() const;
    void PollingClick();
    void PollingStartedActions();
    void PollingStopped();
    void PollingProgress(int Device, int WaitMs, int State);
    void PollingError(const QString& Message, int Device);
    void PollingNoMoreError(int Device);
    void PollingMaxTimer(uint32_t Remaining, bool Elapsed, bool Global);
    void TrendOnOff(bool On);
    void AllTrendWindowOn();
    void CloseAllTrendWindow();
    void AllMeasWindow(bool On);
    void SelectInvert();

    // ---- Device actions, single-device lists, device windows, node settings
    void SelectionChanged(int Index, bool Selected);
    // The row actions follow the row the user sees selected, however it became selected.
    void FollowSelectedRow();
    void ListContentChanged();
    void OpenDeviceProgWindow(int Index);
    void OpenDeviceCalWindow(int Index);
    void EchoDiagram();
    void EchoDiagramClose();
    void ShowStatusWindow();
    void ShowMarkersWindow();
    void ClearSelectedCounters();
    void ClearAllCounters();
    void SaveSettingsToFile();
    void LoadSettingsFromFile();
    void WriteSettingsFile(int Index);
    bool LastSaveReadStillHeld(int Row, THART_VtlGeneric& Engine, TParameterItems& Items) const;
    static int MarkForNodeRead(
        THART_VtlGeneric& Engine, TParameterItems& Items, const std::function<bool(const TParameterItem&)>& Pick);
    void LoadSettingsAfterStatusRead(int Index);
    void OneCmdStart(uint8_t Count, TSystemStatus Status);
    void OneCmdProgress(bool Query, uint8_t Device, uint8_t Count, uint8_t Step, uint8_t Command);
    void OneCmdEnd(bool WithError);
    void RunSettingsFileStep(bool Save, int SaveIndex, bool Load, int LoadIndex);
    void OnOndeDeviceCMDEndCancel();
    void OneCmdError(const QString& Message, TRetryErrorMode& Mode);
    // The end of a settings download this window runs: a failed or cancelled one leaves its rows saying what
    // the device kept.
    void SettingsDownloadEnd(bool Failed);
    void ProgWinShow();
    void ProgWinClose(int Device);
    void NodeSettingsClick(QObject* Sender);
    void ApplyEngineSettings(const QString& NewPort);

    // ---- In-place editing
    bool CommitAddress(const QString& Text);
    bool CommitText(const QString& Text);
    bool FindAddressConflict(int Address, int First, int LeftOut, int& Other) const;

    std::unique_ptr<TNodeNetworkSettingsHolder> FMyNodeNetworkSettings;
    int FMyID = 0;
    bool FMyHide = false;
    QString FComNev;
    bool FErrorModem = false;
    TOwnedObject<TBaseHARTNetwork> FHartNetworks;
    // The transport's port-lost report, borrowed from the network, whose own handling runs with the window's.
    std::unique_ptr<TEventTakeover> FEngineTakeover;
    TLogForm* FLogForm = nullptr;
    // A child that goes at a set step of the tear-down (before the network), so it is held here.
    std::unique_ptr<TScanningNetworkForm> FScanningNetworkForm;
    bool FAutomatikDeviceTagAndMessageOn = false;
    bool FAutomatikDeviceStatusLekeresOn = false;
    bool FClosingReported = false;

    TDeviceHozzaferesForm* FBatchProgressForm = nullptr; // child
    TDeviceHozzaferesForm* FPortOpeningForm = nullptr; // child

    TNodeDeviceRows FRows;
    QMap<QString, QAction*> FActions;
    QTreeWidget* FDeviceListView = nullptr;
    QLineEdit* FDeviceListEdit = nullptr;
    QMenu* FPopupMenu = nullptr;
    QMenu* FDeviceSettingMenu = nullptr;
    // The pop-up menu's entry of the user calibration, which names it "Device Calibration" where the tool
    // bar says "Calibration": it follows that action's state and runs it.
    QAction* FDeviceCalibrationEntry = nullptr;
    QList<TPanelLabel*> FStatusPanels;
    QList<QWidget*> FContent;
    int FPainting = 0;
    // The row the actions last followed (-1: none selected).
    int FFollowedRow = -1;

    // Editing and the device last opened in a programming or calibration window.
    int FEditedDeviceIndex = -1;
    int FEditedItemIndex = -1;
    int FEditedSubItemIndex = -1;
    int FEditedOtherDevIndex = -1;
    QString FOldEditSubItemValue;
    bool FItemSubItemEditEnabled = true;

    // Settings files: the read that precedes a save, and the status read that precedes a load.
    bool FRefreshBeforeSave = true;
    bool FSettingsSaveWhenSuccessDWNL = false;
    int FSettingsSaveDevIndexWhenSuccessDWNL = 0;
    bool FSettingsLoadWhenSuccessDWNL = false;
    int FSettingsLoadDevIndexWhenSuccessDWNL = 0;
    int FLastRefreshesSettingsIndexID = 0;
    int64_t FLastTimeWhenRefreshSettingsBeforeSave = 0; // program clock, ms; 0: never
    bool FEverRefreshedBeforeSave = false;
    // The device's count of parameter writes (TWriteSessionRecord::WritesSent) when that read ended: a list
    // read before a later write is not what the device holds.
    uint64_t FWritesSentAtLastRefresh = 0;
    // The row whose settings download (the editor's quick load, run on this window's events) is under way.
    std::optional<int> FSettingsDownloadDevIndex;
    QString FSaveSettingsFileName;
    bool FSettingsFileStepPending = false;
};
