#pragma once
// The node window of one network: the devices the network found, one row each, the tool bar of the
// device actions, and a status bar with the transport's messages and state. It owns the network (and so
// its devices) and reaches the transport engine through it; the main window owns the engine and the log
// window. The five events tell the main window what the project tree must mirror.

#include "app/NodeDeviceRows.h"
#include "hart/HARTNetworkTypes.h"
#include "platform/Events.h"
#include "platform/TObject.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QTreeWidget;
class TBaseHARTNetwork;
class THART_Generic;
class TLogForm;
class TNodeNetworkSettingsHolder;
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
    TBaseHARTNetwork* GetHartNetwork() const { return FHartNetworks; }
    // Takes the network over (it is freed with the window).
    void SetHartNetwork(TBaseHARTNetwork* Value);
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
    void DisconnectFromCommunicationPort();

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

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void RetranslateUi();
    void UpdateCaption();
    void PaintRow(int Index);
    void PaintAllRows();
    void SetCell(int Index, TDeviceListColumn Column, const QString& Text);
    void SetStatePanel(const QString& State);
    void SetStatusPanel(int Panel, const QString& Text);
    void RowTickChanged(int Index, bool Checked);
    void SetModemErrorActionsDisabled();

    void EngineMessage(const QString& Text);
    void EngineTerminatedError(const QString& ErrorStr, int ErrorCode);
    void DeviceChanged(THART_Generic* Device);
    void DeviceFrameError(THART_Generic* Device);

    std::unique_ptr<TNodeNetworkSettingsHolder> FMyNodeNetworkSettings;
    int FMyID = 0;
    bool FMyHide = false;
    QString FComNev;
    bool FErrorModem = false;
    TBaseHARTNetwork* FHartNetworks = nullptr; // owned
    TLogForm* FLogForm = nullptr;
    TScanningNetworkForm* FScanningNetworkForm = nullptr; // child
    bool FAutomatikDeviceTagAndMessageOn = false;
    bool FAutomatikDeviceStatusLekeresOn = false;
    bool FClosingReported = false;

    TNodeDeviceRows FRows;
    QMap<QString, QAction*> FActions;
    QTreeWidget* FDeviceListView = nullptr;
    QList<QLabel*> FStatusPanels;
    int FPainting = 0;
};
