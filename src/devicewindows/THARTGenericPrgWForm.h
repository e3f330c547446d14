#pragma once
// The modal programming window of one HART device and the root of the programming-window hierarchy. It
// offers what every HART device answers with the universal commands (polling address, final assembly
// number, tag, descriptor, date, message, long tag, sensor, output and range, damping, fixed current, DAC
// trim), holds the network's single-device events and the transport's state and message while it is shown,
// shows every batch in its wait dialog and sends the identity settings the user changed as one batch.
//
// The static layout is the form THARTGenericPrgWForm.ui (tree, caption, the pages of the universal
// commands, the button row, the status bar); the status bar's panels and the pages of derived windows
// (AddPage) are made in code.
//
// The device object makes it (owner: the device's engine, whose owner is the network), runs it modally
// with ShowDeviceProgWindow and frees it. Construction: NewObject<Form>(Engine, ParameterHolder).

#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/RunWithFlag.h"
#include "devicewindows/TReadHeldButtons.h"
#include "devicewindows/rules/GenericPrgWindowRules.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QTreeWidgetItem;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class TEventTakeover;
enum class TComState : uint8_t;
class QTreeWidget;
class TPanelLabel;
namespace Ui {
class THARTGenericPrgWForm;
}
class TBaseHARTNetwork;
class TDeviceHozzaferesForm;
class THART_Generic;
class TParameterHolder;

enum class TDwnlSetATFormShow { t_dwnl_status, t_dwnl_pr_settings, t_dwnl_exit_when_not_succesfull };
using TDownloadSettingsFormShow = TSet<TDwnlSetATFormShow>;

class THARTGenericPrgWForm : public QDialog, public IDeviceProgWindow {
    Q_OBJECT
public:
    // The message the window posts itself when an auto-update cycle ends.
    static constexpr uint32_t AutoRepeatEndMessage = 6026;
    // The highest final assembly number: the field is three bytes on the wire.
    static constexpr int MaxFinalAssemblyNumber = 16777215;

    THARTGenericPrgWForm(THART_Generic* AOwner, TParameterHolder* aParameterHolder);
    ~THARTGenericPrgWForm() override;
    // Builds the page tree (page 1 active).
    void AfterConstruction() override;

    // ---- IDeviceProgWindow ----
    QObject* WindowObject() override { return this; }
    void Show() override { show(); }
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }
    bool IsModal() const override { return FRunning; }
    // Stores the result and closes the window (the close query still runs).
    void SetModalResult(TModalResult Value) override;
    uint8_t GetUserSecurityLevel() const override { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value) override;
    TModalResult ShowDeviceProgWindow(uint8_t DevIndex) override;
    bool ChangesDeclinedAtClose() const override { return FChangesDeclined; }
    void UpdateDeviceStatusPanelFromHART_ErrANDStat() override;
    void UpdateMessageFields() override;
    void UpdateTagAndDateFields() override;
    void UpdateSensorInfoFields() override;
    void UpdateOutputAndPVFields() override;
    void UpdateCalibrationFields() override;

    TModalResult GetModalResult() const { return FModalResult; }
    THART_Generic* Engine() const { return FEngine; }
    TParameterHolder* ParameterHolder() const { return FParameterHolder; }
    uint8_t DevIndex() const { return FDeviceSAddressIndex; }
    TDeviceHozzaferesForm* WaitDialog() const { return FDeviceHozzaferesForm.get(); }
    TDownloadSettingsFormShow GetDownloadSettingATFormShow() const { return FAutoDownloadDeviceSettingsATFormShow; }
    void SetDownloadSettingATFormShow(TDownloadSettingsFormShow Value)
    {
        FAutoDownloadDeviceSettingsATFormShow = Value;
    }
    QString GetDeviceStatusPanelStr() const { return FDeviceStatusPanelStr; }
    bool GetAblakTiltva() const { return FWindowDisabled; }
    // True disables the window; false enables it (and focuses it when it was disabled).
    void SetAblakTiltva(bool Value);
    bool GetRootElemTabSheetOn() const { return FRootElemTabSheetOn; }
    void SetRootElemTabSheetOn(bool Value);
    // Clears the changed marks and disables Send.
    void ClearDevSettingsChanged();
    void UpdateDeviceStatusPanel();
    // The network the device is on (the engine's owner); null without one.
    TBaseHARTNetwork* Network() const;
    // The text of status panel Index (0..4).
    QString StatusPanelText(int Index) const;

    // ---- Operations the derived windows override ----

    virtual void DownloadSettingsATFormShow();
    virtual void PrepareExtraDownloadBatch() { }
    virtual void ShowUserSecurityLevel(uint8_t Level);
    virtual bool IsDevSettingsChanged() const { return FChangedDevSettingsArray.Any(); }
    virtual void DevSettingsChanged();
    virtual void SetSendButtonEnabled(bool Value);
    virtual bool PrepareUploadSettings();
    virtual void StartUploadSettings();
    virtual void SetVMTInputUnit(const QString&, uint8_t) { }
    virtual void SetVMTOutputUnit(const QString&, uint8_t) { }
    virtual void DoDeviceChanged(
        TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode);
    virtual void DoDeviceError(TObject*, uint8_t, TSystemStatus, TRetryErrorMode&) { }
    virtual void DoOneDeviceCMDStart(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, TSystemStatus SystemStatus);
    // The network asks whether a cancel stands: while the wait dialog offers Cancel, the user is asked.
    virtual void DoOneDeviceCMDCancel(TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num,
        uint8_t akt_bacth_index, bool& EnabledCancel);
    virtual void DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError);
    virtual void DoOneDeviceCMDEndCancel(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index);
    virtual void DoOneDeviceCMDError(
        TObject* Sender, const QString& ErrorMsg, uint8_t ErrorDevIndex, TRetryErrorMode& RetryReSendMode);
    virtual void UpdateAddressingFields();
    virtual void UpdateDeviceAllFields();

protected:
    // The part of the window whose buttons stay usable while a repeated read runs in the background (the echo
    // page with its Stop); none: a repeated read takes the window like any batch. With one, the read shows
    // its progress in the status panel; pages, fields and tree stay usable, and the other buttons, which
    // would start a transfer, are greyed with the reason until the repetition ends.
    virtual QWidget* BackgroundReadKeepsEnabled() const { return nullptr; }
    // Asked when the user closes the window, before the settings question: edits of the window's own that the
    // parameters do not hold (a model's threshold set). False keeps the window open. The base has none.
    virtual bool MayCloseWithOwnEdits() { return true; }
    // Whether closing asks the settings question: something the user changed waits. The base: what Send
    // offers.
    virtual bool ChangesWaitAtClose() const { return IsDevSettingsChanged(); }

    // A node of the tree was selected (absolute index: root 0, then its children 1, 2, ...): the matching
    // page of the bound page control becomes active and the caption panel shows its caption and, when it
    // has one, " - " and its hint.
    virtual void SelectTreeNode(int NodeIndex);
    // Every value an identity Write sends was read from the device or typed by the user.
    bool IdentityWritable(TIdentityWrite Write) const { return FIdentityGroups[Write].CanWrite(); }
    // Whether the engine's last reply refills the fields of Group (not when it is about another group and
    // the user typed into this one); a refilled group no longer counts as typed.
    bool RefillsIdentityGroup(TIdentityWrite Group);
    // Before the user's Read of one identity group: with typed, unsent fields in that group the read asks
    // "Discard the changes?" as every read the user starts; true when the read may go (no typed field, or
    // Yes: the reply then refills the group), false on No (nothing is read, the fields stay as typed).
    bool IdentityReadMayReplace(TIdentityWrite Group);
    // What a Send that found nothing to send tells the user.
    virtual QString NothingToSendMessage() const;
    // The device ID may be written (the base offers no device-ID write).
    virtual bool DeviceIDWriteAllowed() const { return false; }
    // Each Write button enabled exactly when its values are known and its window allows it.
    void RefreshWriteButtons();
    // Shows a page's caption (and hint) in the caption panel.
    void ShowPageCaption(QWidget* Page, const QString& Caption);
    // Binds the tree to Pages: the root node takes the caption of the main control's page 0; with
    // FirstPageIsRoot page 0 of Pages is the root, else every page of Pages is a child candidate.
    // The tree's width from its longest page name.
    void FitTreeWidth(QTreeWidgetItem* Root);
    void FillTree(QTabWidget* Pages, bool FirstPageIsRoot);
    QTabWidget* TreePageControl() const { return FTreePageControl; }
    int TreeSelectedIndex() const;
    void SelectTreeIndex(int NodeIndex);
    // A page added in page order (the constructors of derived windows add theirs before the tree is built).
    QWidget* AddPage(const QString& Name, const QString& Caption);
    // Runs while the window writes into the identity controls: their change handlers mark nothing.
    template <class F> void WithoutDevSettingsMarks(F Write) { RunWithFlag(FDevSettingsChangedDisabled, Write); }
    // Sets the mark of a changed setting and reports the change once.
    void MarkDevSetting(TDevSetting Setting);
    // After a refresh: with no mark left, the changes are cleared (Send disabled).
    void ReEvaluateDevSettings();
    // The polling address conflict question for Address; true when the write may go on.
    bool AddressConflictAllowsWrite(int Address);
    // Builds one request with Build and sends it at once when it succeeds (or always).
    void SendOneRequest(const std::function<bool()>& Build, bool Always);
    bool GoodReply() const;
    // "Send": with changes, prepares and starts the upload.
    virtual void SendPressed();
    // Stores and shows the text of status panel 2.
    void ShowDeviceStatusPanelText(const QString& Text);

    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override { close(); }
    bool event(QEvent* Event) override;

    QTreeWidget* DevicePrgTreeView;
    QTabWidget* DevicePrgPageControl;
    QLabel* PageCaptionPanel;
    QPushButton* MentesGomb;
    // The row of buttons at the bottom (Send last); descendants put theirs before it.
    QHBoxLayout* FBottomBar;
    QStatusBar* DeviceStatusBar;
    // Fed through SetPanelText (repaint only, never a new layout of the bar); 1 is the transfer state.
    std::array<TPanelLabel*, 5> FStatusPanels {};

    // Identity page
    QSpinBox* PollingAddressSpinEdit;
    QSpinBox* DeviceIDSpinEdit;
    QPushButton* WriteDeviceIDGomb;
    QSpinBox* FinalAssemblyNumberSpinEdit;
    QLineEdit* TagEdit;
    QLineEdit* DescriptorEdit;
    QDateEdit* DateEdit;
    QLineEdit* MessageEdit;
    QGroupBox* LongTagGroupBox;
    QLineEdit* LongTagEdit;
    // Sensor, output and calibration pages
    std::array<QLabel*, 5> FSensorTexts {};
    std::array<QLabel*, 5> FOutputTexts {};
    std::array<QLabel*, 2> FRangeUnitLabels {};
    QDoubleSpinBox* UpperRangeSpinEdit;
    QDoubleSpinBox* LowerRangeSpinEdit;
    QDoubleSpinBox* DampingSpinEdit;
    QDoubleSpinBox* FixedCurrentSpinEdit;
    QDoubleSpinBox* TrimZeroSpinEdit;
    QDoubleSpinBox* TrimSpanSpinEdit;
    // A read of this window gave the sensor page (command 14) and the output page (15) their values: until
    // then the engine's records hold an earlier window's values, or none the device gave.
    bool FSensorInfoGiven = false;
    bool FOutputInfoGiven = false;

private:
    void BeginBackgroundRead(QWidget* Kept);
    void EndBackgroundRead();
    void BuildStatusPanels();
    void BuildIdentityPage(const Ui::THARTGenericPrgWForm& Form);
    // The tag, descriptor and date of the fields into the engine (a date the picker does not hold stays).
    void PutTagDescriptorDate();
    void BuildSensorPage(const Ui::THARTGenericPrgWForm& Form);
    void BuildOutputPage(const Ui::THARTGenericPrgWForm& Form);
    void BuildCalibrationPage(const Ui::THARTGenericPrgWForm& Form);
    void BuildPageTree();
    // Write is enabled once every value of Group is known; typing into an edit marks its value.
    void BindWriteGroup(
        TWriteGroup& Group, QPushButton* Write, std::initializer_list<std::pair<QDoubleSpinBox*, int>> Edits);
    void AddWriteButton(TWriteGroup& Group, QPushButton* Write, std::function<bool()> Allowed = {});
    // The user typed value Index of an identity write (the window's own writes into the fields do not count).
    void TypedIdentity(TIdentityWrite Write, int Index = 0);
    // The identity fields of Writes were just filled from the engine: their values are known exactly where
    // the device gave them.
    void TakeIdentityFromEngine(std::initializer_list<TIdentityWrite> Writes);
    // A value from the device (or the window's own reset): not counted as typed.
    static void SetReadValue(QDoubleSpinBox* Edit, double Value);
    // Field shows a value again (Given), or no value with "Not read" as its hint.
    static void ShowValueOrNotRead(QWidget* Field, bool Given);
    void ConnectToNetwork();
    void DisconnectFromNetwork();
    void FirstActivation();
    void ShowWaitDialogCentred();
    void DoOneDeviceCMDProgress(bool Query, uint8_t Count, uint8_t Index, uint8_t Cmd);
    void DoAutoUpdateProgress(int RemainingTimer, int TimerStateIndex);
    void DoAbortRequest();
    void ShowTransportMessage(const QString& Text);
    void PaintTransferState(const QString& Text, TComState State);
    // A batch is over (ended or cancelled): the window comes back and the wait dialog goes.
    void CloseBatchWaitDialog();
    bool CloseQuery();

    THART_Generic* FEngine;
    bool FHARTNetworkConnected = false;
    // The network's and the transport's events, borrowed while the window is connected.
    std::unique_ptr<TEventTakeover> FNetworkTakeover;
    std::unique_ptr<TEventTakeover> FTransportTakeover;
    bool FWindowDisabled = false;
    // A repeated read runs in the background: the buttons it holds greyed until the repetition ends.
    bool FBackgroundRead = false;
    TReadHeldButtons FReadHeldButtons;
    bool FForwShowFirstStart = false;
    bool FDeviceHozzaferesFormKiKellTenniMajd = false;
    bool FIsChangeWhicheverDevSettings = false;
    TDevSettingsChangedMarks FChangedDevSettingsArray;
    TParameterHolder* FParameterHolder;
    bool FDevSettingsChangedDisabled = false;
    TDownloadSettingsFormShow FAutoDownloadDeviceSettingsATFormShow;
    uint8_t FDeviceSAddressIndex = 0;
    QString FDeviceStatusPanelStr;
    uint8_t FUserSecurityLevel = 0;
    bool FRootElemTabSheetOn = false;
    // A child of this window that goes at a set step of its tear-down (before the closed event), so it
    // is held here; the handle goes before ~QObject would free the children.
    std::unique_ptr<TDeviceHozzaferesForm> FDeviceHozzaferesForm;
    TModalResult FModalResult = TModalResult::mrNone;
    bool FRunning = false;
    // The user answered No to the settings question of the close.
    bool FChangesDeclined = false;
    QList<int> FPageTags;
    QTabWidget* FTreePageControl = nullptr;
    // Range: unit, upper, lower.
    TWriteGroup FRangeGroup { 3 };
    TWriteGroup FDampingGroup { 1 };
    TWriteGroup FFixedCurrentGroup { 1 };
    TWriteGroup FTrimZeroGroup { 1 };
    TWriteGroup FTrimSpanGroup { 1 };
    TIdentityWriteGroups FIdentityGroups;
    // The identity groups with a value the user typed and the device has not confirmed or given since.
    TSet<TIdentityWrite> FTypedIdentity;
    // Each Write button with the values it sends and, where the window has one, its own further condition.
    struct TWriteButton {
        TWriteGroup* Group;
        QPushButton* Button;
        std::function<bool()> Allowed;
    };
    std::vector<TWriteButton> FWriteButtons;
};
