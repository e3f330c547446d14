#pragma once
// The add-network dialog (also the node window's "Node settings"): link mode, port, timing and detection
// options, edited in the dialog's own settings holder. It shows the port list filtered by the link mode,
// follows port-list updates and modems that come and go, checks that the chosen port is free and marks it
// used on OK. A port the list does not know may be typed in: an existing character device is accepted.

#include "app/rules/TNodeNetworkSettingsHolder.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QWidget;
namespace Ui {
class TAddNetworkForm;
}
class TCommPortListEventLink;
class TCommunicationPortList;
class TCommunicationPortListItem;

enum class TStartRefreshMode {
    tSRefM_Idle,
    tSRefM_ManualRefresh,
    tSRefM_ManualRefreshDevArrived,
    tSRefM_ManualRefreshDevRemoved,
    tSRefM_AutoRefreshDevArrived,
    tSRefM_AutoRefreshDevRemoved,
    tSRefM_FirstShow
};

using TMoreModemSettingsClickEvent = std::function<int(TObject* Sender, QString& PortName, TCommunicationMode Mode)>;
using TMoreModemSettingsSendCmdEvent = std::function<bool(
    TObject* Sender, const QString& PortName, TCommunicationMode Mode, bool LoopPowerOn, bool ResistorOn)>;
using TMoreModemSettingsRefreshStatusEvent = std::function<bool(
    TObject* Sender, const QString& PortName, TCommunicationMode Mode, bool& LoopPowerOn, bool& ResistorOn)>;

// The states of the LP and RS buttons after a click on RS, from their states before and after the click.
struct TLPRSButtons {
    bool LoopPower = false;
    bool Resistor = false;
};
TLPRSButtons AddNetworkRSClick(TLPRSButtons Before, bool ResistorNowDown, bool LoopPowerDown);

class TAddNetworkForm : public QDialog, public TObject {
    Q_OBJECT

public:
    explicit TAddNetworkForm(QWidget* AOwner);
    ~TAddNetworkForm() override;

    int GetNodeID() const { return FNodeID; }
    void SetNodeID(int Value);
    void SetSpecialDetectModeEnabledAndVisible(bool Value);
    TNodeNetworkSettingsHolder* GetNetworkSettings() const { return FSettings.get(); }
    void SetNetworkSettings(TNodeNetworkSettingsHolder* Value);
    void SetDefaultNetworkSettings(TNodeNetworkSettingsHolder* Value) { FDefaultNetworkSettings = Value; }
    void RefreshNetworkSettings();
    void RefreshAllNetworkSettingsFromOut();
    QString GetSelectedComPort() const;
    void SetSelectedComPort(const QString& Value);
    TCommunicationPortListItem* GetSelectedComPortListItem() const;
    void SetCommunicationPortList(TCommunicationPortList* Value);
    void SetOnClickMoreModemSettingsGomb(TMoreModemSettingsClickEvent Value);
    void UpadateRSLPButtonsStates(bool LoopPowerOn, bool ResistorOn);
    // The port list's own refresh in one of the dialog's modes (ignored while one runs).
    void StartRefresh(TStartRefreshMode Mode);

    // Whether a network other than the one being edited uses a port the port list does not know.
    std::function<bool(const QString& PortName)> IsPortUsedByNetwork;
    TMoreModemSettingsSendCmdEvent OnMoreModemSettingsSendCmd;
    TMoreModemSettingsRefreshStatusEvent OnMoreModemSettingsRefreshStatus;
    std::function<void(TObject* Sender)> OnAfterShowForm;
    std::function<void(TObject* Sender, int& CloseAction)> OnAfterClosedForm;

    // The OK button's checks; public for the main window's "Node settings" and tests.
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int Result) override;

private:
    void CreateControls();
    void RetranslateUi();
    void FillPortList();
    void UpdateModemButtons();
    void SetMoreMode(bool On);
    void PortListUpdateStarted();
    void PortListUpdateEnded();
    void DevicePortArrived();
    void DevicePortRemoved();
    void SelectPortAsOnFirstShow();
    void SelectFirstFreeModemOrPort(bool ModemsOnly);
    bool AskChooseAnother(const QString& Text);
    void LPClicked(bool Down);
    void RSClicked(bool Down);
    void SendLPRS(bool LoopPower, bool Resistor);
    void MoreModemSettingsClick();
    bool OnClickMoreModemSettingsGomb() const;

    TMoreModemSettingsClickEvent FOnClickMoreModemSettingsGomb;

    int FNodeID = -1;
    std::unique_ptr<TNodeNetworkSettingsHolder> FSettings;
    TNodeNetworkSettingsHolder* FDefaultNetworkSettings = nullptr;
    TCommunicationPortList* FCommunicationPortList = nullptr;
    std::unique_ptr<TCommPortListEventLink> FPortListLink;
    QString FEntryPort;
    TStartRefreshMode FRefreshMode = TStartRefreshMode::tSRefM_Idle;
    bool FSelfRefresh = false;
    bool FModemDialogRunning = false;
    TLPRSButtons FRemembered;
    int FButtonUpdate = 0;
    int FFilling = 0;
    bool FSpecialDetectEnabled = false;

    std::unique_ptr<Ui::TAddNetworkForm> FUi;
    QComboBox* FModeList = nullptr;
    QComboBox* FPortList = nullptr;
    QPushButton* FRefreshButton = nullptr;
    QSpinBox* FTimeOut = nullptr;
    QPushButton* FModemButton = nullptr;
    QPushButton* FModBusButton = nullptr;
    QPushButton* FOrvixButton = nullptr;
    QWidget* FMorePanel = nullptr;
    QSpinBox* FCycle = nullptr;
    QCheckBox* FFullRange = nullptr;
    QGroupBox* FSpecialGroup = nullptr;
    QSpinBox* FStartAddress = nullptr;
    QSpinBox* FEndAddress = nullptr;
    QSpinBox* FRetryCount = nullptr;
    QCheckBox* FOnlyFirst = nullptr;
    QCheckBox* FSaveAsDefault = nullptr;
    QPushButton* FClearDefaults = nullptr;
    QCheckBox* FAutoRefresh = nullptr;
    QCheckBox* FOnlyCompatible = nullptr;
    QPushButton* FMoreButton = nullptr;
    QPushButton* FLPButton = nullptr;
    QPushButton* FRSButton = nullptr;
    QPushButton* FOkButton = nullptr;
    QPushButton* FCancelButton = nullptr;
};
