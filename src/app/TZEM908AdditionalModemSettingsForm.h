#pragma once
// The ZEM908 modem's settings dialog: loop power and RS, the Bluetooth module (state, name suffix, PIN)
// and the serial link mode. It works on a modem port borrowed from a network's transport engine (whose
// handlers it saves and gives back) or on one it makes for itself, and reads the modem when it shows.

#include "app/rules/ZEM908ModemSettingsRules.h"
#include "foundation/TEventTakeover.h"
#include "platform/TObject.h"
#include "transport/CommandEngineTypes.h"
#include "transport/ZEM908PortTypes.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TCommunicationPortList;
class TDeviceHozzaferesForm;
class TZEM908CmdEConfigSettings;
class TZEM908ComPort;

enum class TLogMsgOnType { TLogMsg_Off, TLogMsg_OnOriginal, TLogMsg_OnInnerLog };

class TZEM908AdditionalModemSettingsForm : public QDialog, public TObject {
    Q_OBJECT

public:
    static constexpr int FirstShowMessage = 39935;
    static constexpr int ModemWaitMs = 3000;

    explicit TZEM908AdditionalModemSettingsForm(QWidget* AOwner);
    ~TZEM908AdditionalModemSettingsForm() override;

    int GetCommunicationMode() const;
    void SetCommunicationMode(int Value);
    QString GetComPortName() const;
    void SetComPortName(const QString& Value);
    TZEM908ComPort* GetComPortZEM908() const { return FPort; }
    void SetComPortZEM908(TZEM908ComPort* Value);
    void SetCommunicationPortList(TCommunicationPortList* Value);
    void SetEnabledAutoCheckAndSetDevSubTypeID(bool Value);
    TLogMsgOnType GetLogMsgOnMode() const { return FLogMode; }
    void SetLogMsgOnMode(TLogMsgOnType Value);
    void SetRevertEnabled(bool Value) { FRevertEnabled = Value; }

    void RefreshStatusSettingsFromModem(bool& LoopPowerOn, bool& ResistorOn);
    void SetAndSendLPRSStateFromOut(bool LoopPowerOn, bool ResistorOn);
    void CloseFormCancelNotDoAnything();
    QString GetSwitchedToUsbSerialPortName() const { return FSwitchedToUsbPortName; }
    bool GetRefreshingProgress() const { return FRefreshingProgress; }

    // Routes the port's log lines to OnLogMsgEvent no more (the owner's routing ends with each use).
    std::function<void(TObject* Sender, const QString& ClassName, const QString& Msg, TLogClassType Type)>
        OnLogMsgEvent;
    std::function<void(TObject* Sender)> OnSettingsStatusChangedEvent;

    // The button actions; public for tests and the main window.
    void OkClick();
    void CancelClick();
    void ApplyClick();
    void RefreshClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int Result) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void HookPort();
    void ReleasePort();
    void ApplySubTypeFromPortList();
    void RefreshViews();
    void ShowWait(const QString& Text);
    void CloseWait();
    bool MayShowWait() const;
    void FirstRead(bool MarkFirstRead);

    void PortBeforeOpen();
    void PortAfterOpen();
    void PortError(TCommandSendError Error);
    void PortStateChanged(TCommandEngineState State);
    void PortCommandSuccessfull(uint16_t CmdNum);
    void PortListEnd(bool Successfull);
    void SwitchedBack();
    void SetBTEntryMoreSettings(bool Enabled);

    void LPRSListChanged(int Index);
    void ModuleStateChanged(int Index);
    void SendImmediatelyToggled(bool On);
    void SetNameClick();
    void ChangePINClick();
    void ResetClick();
    void SwitchToBTClick();
    void SwitchToUSBClick();
    void SleepClick();
    void CancelStep();
    bool WaitWhileBusy();
    void SetSendImmediately(bool On);
    bool GetSendImmediately() const;

    TZEM908ComPort* FPort = nullptr;
    std::unique_ptr<TZEM908ComPort> FOwnPort;
    // The port's events, borrowed while the dialog works through it.
    std::unique_ptr<TEventTakeover> FPortTakeover;
    bool FConnected = false;
    bool FPortWasOpen = false;
    TDeviceHozzaferesForm* FWait = nullptr;
    TCommunicationPortList* FPortList = nullptr;
    int FSelectedMode = 0;
    QString FSwitchedToUsbPortName;
    bool FForcedShowWait = false;
    bool FRefreshingProgress = false;
    bool FApplyAndExit = false;
    bool FCancelAndExit = false;
    bool FSettingsChanged = false;
    bool FAutoSubType = true;
    bool FFirstRead = false;
    TLogMsgOnType FLogMode = TLogMsgOnType::TLogMsg_Off;
    std::unique_ptr<TZEM908CmdEConfigSettings> FFirstReadConfig;
    QString FFirstReadName;
    bool FFirstReadValid = false;
    bool FRevertEnabled = false;
    int FViewUpdate = 0;
    // Ending without the close questions (a failed first read, a port that went away).
    bool FClosingQuietly = false;

    QLabel* FVersion = nullptr;
    QLabel* FCommMode = nullptr;
    QLabel* FModuleLine = nullptr;
    QTabWidget* FPages = nullptr;
    QWidget* FBTPage = nullptr;
    QWidget* FSpecialPage = nullptr;
    QComboBox* FLPRSList = nullptr;
    QPushButton* FRefreshButton = nullptr;
    QPushButton* FResetButton = nullptr;
    QComboBox* FModuleState = nullptr;
    QLineEdit* FNameEdit = nullptr;
    QPushButton* FSetNameButton = nullptr;
    QPushButton* FChangePINButton = nullptr;
    QPushButton* FToBTButton = nullptr;
    QPushButton* FToUSBButton = nullptr;
    QPushButton* FSleepButton = nullptr;
    QCheckBox* FSendImmediately = nullptr;
    QCheckBox* FRevert = nullptr;
    QPushButton* FOkButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    QPushButton* FApplyButton = nullptr;
    std::array<QLabel*, 4> FPanels {};
};
