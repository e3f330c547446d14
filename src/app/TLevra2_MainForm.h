#pragma once
// The program's main window: node windows as tabs in the middle, the system log, the project tree and the
// network log windows in dock panels, the menus and tool bar of the program's commands, the port list,
// the default network settings and the list of open networks (at most 10).
//
// Construction reads the command line, then the settings file, creates the port list, the shared dialogs,
// the system log and the project tree, docks them, and shows the start-up splash modally while the port
// list is built. Closing writes the settings while the networks still exist; destruction takes the
// networks down before the port list.

#include "app/ApplicationTitle.h"
#include "app/rules/ProgramSettingsFile.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "platform/LogSink.h"
#include "platform/OwnedObject.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class TAboutForm;
class TAddNetworkForm;
class TClockTimer;
class TClosingWaitForm;
class THandOverQueue;
class TZEM908AdditionalModemSettingsForm;
enum class TCommunicationMode : uint8_t;
class TOneNetworksNodeItem;
class TDeviceHozzaferesForm;
class TDeviceWaitingParameterForm;
class TCommunicationPortList;
class TFormSplashScreen;
class TLevraLocalizationPack;
class TLogForm;
class TNodeokListForm;
class TNodeListForm;
class TNodeTabHost;
class TProgramSettingsForm;
class TListMapViewerForm;
class TDeviceParameterEditorViewerForm;
enum class TCommUpdateProgressStates : int;

// What the program's entry (or a test) decides for the main window.
struct TLevra2MainFormSetup {
    QString SettingsPath; // the settings file
    QStringList Arguments; // the command line without the program name
    // The port list to use (owned by the window); null: the computer's.
    std::function<TCommunicationPortList*()> MakePortList;
    int SplashMinScreenTime = 1500;
    TLevraLocalizationPack* Localization = nullptr; // not owned; null: no language menu entries
};

class TLevra2_MainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TLevra2_MainForm(const TLevra2MainFormSetup& Setup);
    ~TLevra2_MainForm() override;

    // ---- State read by other windows and by tests
    const QString& GetVerzioStr() const { return FVerzioStr; }
    const QString& GetVerzioDatum() const { return FVerzioDatum; }
    const QString& GetSettingsFileName() const { return FSaveLoadSettingsFileNameWithPath; }
    TCommunicationPortList* GetCommunicationPortsList() const { return FCommunicationPortsList.get(); }
    TNodeNetworkSettingsHolder* GetDefaultNetworkSettings() const { return FDefaultNetworkSettings.get(); }
    TNodeokListForm* GetNodeokListForm() const { return FNodeokListForm; }
    TLogForm* GetSystemLogForm() const { return FSystemLogForm; }
    TDeviceHozzaferesForm* GetAltWaitMsgForm() const { return FAltWaitMsgForm; }
    QDockWidget* GetProjectDockPanel() const { return FProjectDockPanel; }
    QDockWidget* GetMainLogFormDockPanel() const { return FMainLogFormDockPanel; }
    TNodeTabHost* GetNodeTabHost() const { return FNodeTabHost; }
    bool GetDevIDPossibleZeroModeOn() const { return FDevIDPossibleZeroModeOn; }
    bool GetVisibleOnMainLogForm() const { return FSwitches.MainLogVisible; }
    int GetNodeNums() const { return FNodeNums; }
    int GetNodeIDNums() const { return FNodeIDNums; }
    // The fast page read/write switch of the "Setup" menu; on at every start, never stored.
    bool IsFastPageRWModeEnabled() const;
    QAction* Action(const QString& ObjectName) const;

    // ---- Settings (the main window's part of the ini file)
    void SetSettingsFilePath(const QString& Path);
    void ReadMainSettings(const QString& Path);
    // Raises EIniFileException when the file cannot be written.
    void WriteMainSettings(const QString& Path);

    // ---- Logging to the system log (lines appear only while it is shown)
    void AddSysLog(const QString& Text);

    // ---- Networks
    static constexpr int MaxNetworks = 10;
    // Runs the add-network dialog and, on OK, builds a network; false when nothing was created.
    bool AddNewNetwork();
    // A network whose devices still owe the cancel of a remote mode leaves the list at once but closes its
    // port only after they have had it (answered or stayed silent): ClosingNetworkCount() counts those.
    bool DeleteNetworkAt(int Index);
    bool DeleteNetworkByNodeID(int NodeID);
    // Every network, without questions.
    void DeleteAllNetworks();
    int ClosingNetworkCount() const { return static_cast<int>(FClosingNetworks.size()); }
    // Shown while the program's end waits for closing networks; none before the main window has closed.
    TClosingWaitForm* GetClosingWaitForm() const { return FClosingWaitForm.get(); }
    TOneNetworksNodeItem* GetNetworkItem(int Index) const;
    TOneNetworksNodeItem* FindNetworkByNodeID(int NodeID) const;
    // The network whose transport uses PortName (exact), or none.
    TOneNetworksNodeItem* FindNetworkByPortName(const QString& PortName) const;
    int NetworkCount() const { return static_cast<int>(FNodeLists.size()); }
    TAddNetworkForm* GetAddNetworkForm() const { return FAddNetworkForm.get(); }
    // The modem settings dialog, made on first use by the add-network dialog's modem buttons.
    TZEM908AdditionalModemSettingsForm* GetModemMoreSettingsForm() const { return FModemMoreSettings.get(); }
    // The network whose node window is the current tab, or none.
    TOneNetworksNodeItem* ActiveNetwork() const;

    // Brings the program back from the task bar or from hiding: every minimised window is restored, then
    // the main window comes to the front.
    void RestoreApplication();
    // The command line of a later start, handed over by it: an echo recording it names opens in the echo
    // file viewer, which comes to the front; a recording that does not load says why in a message. Without
    // a recording, a parameter file it names opens in the parameter file editor the same way. Either takes
    // input while another window runs modal.
    void OpenHandedOverArguments(const QStringList& Arguments);
    // Queues a later start's command line for OpenHandedOverArguments, run from the event loop one at a
    // time; false when too many wait already (the start is told its file was not taken).
    bool QueueHandedOverArguments(const QStringList& Arguments);
    int HandOversPending() const;
    // The parameter file editor, made when the command line or a later start names a parameter file.
    TDeviceParameterEditorViewerForm* GetParameterEditor() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FreeNetwork(std::unique_ptr<TOneNetworksNodeItem> Item);
    void FinishClosingNetwork(const TOneNetworksNodeItem* Item);
    // The window that says what the program's end waits for, brought up to date (hidden when nothing is left).
    void ShowClosingWait();
    void StopWaitingForClosingNetworks();
    void InterpretCommandLine(const QStringList& Arguments);
    void CreateActionsAndMenus();
    void CreateToolBarAndStatusBar();
    void RetranslateUi();
    void CreatePortList(const TLevra2MainFormSetup& Setup);
    void CreateSystemLogAndProjectTree();
    void DockSystemLogAndProjectTree();
    void FreeAllDockPanels();
    // Holds a new dock panel (null passes through) and returns it.
    QDockWidget* KeepDockPanel(QDockWidget* Panel);
    // The dock panel of a log window (the system log, a network's log) or of the project tree, placed at its
    // saved layout or at DefaultSite; held by the main window. Null when Window is null.
    QDockWidget* CreateLogDockPanel(QWidget* Window, int DefaultSite, const TOneDockedSettingsPersistent& Record,
        bool UseDefaults, bool DefaultVisible, const QString& PanelName);
    QDockWidget* CreateProjectDockPanel(QWidget* Window, int DefaultSite, const TOneDockedSettingsPersistent& Record,
        bool UseDefaults, bool DefaultVisible);
    void RunSplash(int MinScreenTime);
    // The menus, tool bar and status bar, the shared dialogs, the system log and the project tree with their
    // docks, the languages and the placement: built while the splash is on the screen (the splash comes up
    // first), or after it when it never painted.
    void BuildBehindSplash();
    void RestorePlacement();
    void DoAfterShow();
    void UpdateActionStates();
    void ConnectProjectTreeEvents();
    bool AskYesNo(const QString& Question);

    void PortListStarted();
    void PortListProgress(const QString& Message, TCommUpdateProgressStates State);
    void PortListEnded();

    void ProjectWindowShowHide();
    void DelNetworkAction();
    void DelAllNetworkAction();
    void DetectStartAllNode();
    void SetAllNodeLogWindowsVisible(bool Visible);
    void ConnectActiveNetwork(bool Connect);
    void RefreshNodeLogMenu();
    // The "Window" menu's list of open network windows, made anew each time the menu opens.
    void RefreshWindowListMenu();
    void ProjectTreeDeviceTicked(int NodeID, int DevID, bool State);
    void ShowNetworkWindow(int NodeID);
    void DevicesPortArrived(const QString& PortName);
    void DevicesPortRemoved(const QString& PortName);
    void EnsureAddNetworkDialog();
    // The add-network dialog's modem events (TLevra2_MainFormModem.cpp).
    TOneNetworksNodeItem* ModemNetwork() const;
    void PrepareModemDialog(const QString& PortName, TCommunicationMode Mode);
    void EndModemDialogUse();
    void ModemSettingsStatusChanged();
    int MoreModemSettingsClick(TObject* Sender, QString& PortName, TCommunicationMode Mode);
    bool MoreModemSettingsSendCmd(
        TObject* Sender, const QString& PortName, TCommunicationMode Mode, bool LoopPowerOn, bool ResistorOn);
    bool MoreModemSettingsRefreshStatus(
        TObject* Sender, const QString& PortName, TCommunicationMode Mode, bool& LoopPowerOn, bool& ResistorOn);
    void AddNetworkFormClosed();
    // The open networks' log panels as the settings file keeps them.
    QList<TNodeLogDockEntry> NodeLogPanelsToWrite() const;

    QString FVerzioStr;
    QString FVerzioDatum;
    QString FSaveLoadSettingsFileNameWithPath;
    TOwnedObject<TCommunicationPortList> FCommunicationPortsList;
    int FNodeIDNums = 0;
    int FNodeNums = 0;
    TNodeokListForm* FNodeokListForm = nullptr;
    bool FDevIDPossibleZeroModeOn = false;
    bool FShowEchomapListFormOn = false;
    bool FShowParamEditViewFormOn = false;
    // Why the command line's echo recording did not load, shown once the window is up; empty when it did.
    QString FEchoFileLoadError;
    // The echo file viewer (owned, a child window), created on demand.
    QPointer<TListMapViewerForm> FDeviceEchoListMapViewerForm;
    // Loads a recording named on a command line into the viewer (made when missing), without the viewer's
    // own messages; why it did not load, empty when it did.
    QString LoadEchoRecordingInViewer(const QString& FileName);
    void ShowEchoListMapViewer();
    QString FPendingParamFile;
    // The parameter file editor (a child window), made on demand.
    QPointer<TDeviceParameterEditorViewerForm> FDeviceParamViewAndEditForm;
    // Loads FileName into the editor (made when missing); true when the editor accepted the set. A file that
    // cannot be read is named in a message; the editor says itself why a file it read did not load.
    bool LoadParameterFileInEditor(const QString& FileName);
    // The parameter file a later start names: loaded once the hand-over has returned, shown when it loads.
    void OpenHandedOverParameterFile(const QStringList& Arguments);
    QDockWidget* FProjectDockPanel = nullptr;
    QDockWidget* FMainLogFormDockPanel = nullptr;
    // Every dock panel in the order made: FreeAllDockPanels frees them newest first, each with the window
    // docked in it, before ~QObject would free the children.
    std::vector<std::unique_ptr<QDockWidget>> FDockPanels;
    TMainFormSwitches FSwitches;
    std::unique_ptr<TNodeNetworkSettingsHolder> FDefaultNetworkSettings;
    bool FRefreshActive = false;
    // Lines written before the system log existed (settings read at start).
    QList<QPair<QString, QString>> FEarlyLog;

    TLogForm* FSystemLogForm = nullptr;
    TAboutForm* FAboutForm = nullptr;
    TDeviceWaitingParameterForm* FDeviceWaitingParameterForm = nullptr;
    // Shown while the port list is refreshed after start-up.
    TDeviceHozzaferesForm* FAltWaitMsgForm = nullptr;
    TProgramSettingsForm* FProgramSettingsForm = nullptr;
    TFormSplashScreen* FSplash = nullptr; // set only while the splash exists
    TNodeTabHost* FNodeTabHost = nullptr;
    TLevraLocalizationPack* FLocalization = nullptr;
    bool FAfterShowDone = false;
    bool FBuiltBehindSplash = false;
    bool FSettingsWritten = false;

    std::vector<std::unique_ptr<TOneNetworksNodeItem>> FNodeLists;
    // Out of the list, sending the owed cancels before their ports close.
    std::vector<std::unique_ptr<TOneNetworksNodeItem>> FClosingNetworks;
    // When each closing network is given up at the latest (a tick of the program's clock), and the timer that
    // does it.
    struct TClosingLimit {
        int64_t DeadlineMs = 0;
        std::unique_ptr<TClockTimer> Timer;
    };
    std::map<const TOneNetworksNodeItem*, TClosingLimit> FClosingLimits;
    // Made when the program's end first waits. A window of its own, not the hidden main window's child: a
    // secondary window would neither keep the program running once the main window has closed (Qt quits
    // with the last primary window) nor be shown by every window manager over a hidden parent.
    std::unique_ptr<TClosingWaitForm> FClosingWaitForm;
    THandOverQueue* FHandOverQueue = nullptr; // a child
    // Set by the main window's close: the program ends when the last closing network has gone.
    bool FQuitWhenNetworksClosed = false;
    // Set by the destructor: nothing waits for a device any more.
    bool FClosingAtOnce = false;
    // Children that go at set steps of the tear-down (see the destructor), so they are held here; the
    // handles go before ~QObject would free the children.
    std::unique_ptr<TAddNetworkForm> FAddNetworkForm;
    std::unique_ptr<TZEM908AdditionalModemSettingsForm> FModemMoreSettings;
    bool FModemStatusReadRunning = false;
    void BuildNetwork(TAddNetworkForm& Dialog);
    void ConnectNodeFormEvents(TNodeListForm* Form);

    QMap<QString, QAction*> FActions;
    QMenu* FFileMenu = nullptr;
    QMenu* FNetworkMenu = nullptr;
    QMenu* FSetupMenu = nullptr;
    QMenu* FLanguageMenu = nullptr;
    QMenu* FFastPageMenu = nullptr;
    QMenu* FToolsMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    QMenu* FNodeLogMenu = nullptr;
    QMenu* FWindowMenu = nullptr;
    QList<QAction*> FWindowListEntries;
    QMenu* FHelpMenu = nullptr;
    QMenu* FPopupMenu = nullptr;
    QList<QLabel*> FStatusPanels;
};

// The one main window, set while it exists (the device windows read the fast page switch through it).
extern TLevra2_MainForm* Levra2_MainForm;
