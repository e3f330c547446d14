#pragma once
// The ZEM908 modem's command engine: builds the modem's command frames and interprets its replies. It
// keeps the configuration as the modem last reported it, the Bluetooth module's settings, the firmware
// version and the current serial mode. The modem port sends each assembled frame and hands each reply
// back (ExecuteProcessRecivedData); the frames and replies themselves are ZEM908Codec's.
//
// Command numbers (LastTransmittedCmdNum) are named in ZEM908Cmd.
// Every builder returns whether it assembled a frame; none builds while a reply is being processed.

#include "transport/TBaseCommandEngine.h"
#include "transport/TZEM908BTModulAdditionalSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/ZEM908Types.h"

#include <memory>

class TZEM908CommandEngine : public TBaseCommandEngine {
public:
    explicit TZEM908CommandEngine(TComponent* AOwner);
    ~TZEM908CommandEngine() override;

    // The base reset, firmware unknown, both settings objects at their defaults, USB serial mode, the
    // turned-off and found flags cleared.
    void Reset() override;

    TZEM908FWVersion GetFWVersion() const { return FFWVersion; }
    int GetFWVersionInDec() const { return FFWVersion.InDec(); }
    TZEM908CmdEConfigSettings* GetConfigSettings() const { return FConfigSettings.get(); }
    TZEM908BTModulAdditionalSettings* GetBTModulAdditionalSettings() const { return FBTModulASettings.get(); }
    bool GetSendCommandThroughBluetooth() const { return FSendAndGetMsgBluetooth; }
    void SetSendCommandThroughBluetooth(bool Value) { FSendAndGetMsgBluetooth = Value; }
    bool GetProcessingProgress() const { return FProcessingProgress; }
    TZEM908CommunicationMode GetCommunicationMode() const { return FCommunicationMode; }
    // Only the mode; SetCommunicationModeState also switches the Bluetooth flags.
    void SetCommunicationMode(TZEM908CommunicationMode Value) { FCommunicationMode = Value; }
    bool GetModemTurnOffSuccesfulled() const { return FModemTurnOffSuccessed; }
    bool GetFindModemBTSuccessed() const { return FFindModemBTSuccessed; }
    void ClearFindModemBTSuccessedState() { FFindModemBTSuccessed = false; }
    // The module takes the newer command forms: firmware above 7.2, or 7.2 with status bit 0 clear.
    bool IsBLEModulNewCmdType() const;
    // The highest PIN SendCmd takes as a number for command 10 (six digits).
    static constexpr int MaxPINNumber = 999999;
    // The longest module name SendCMDSetBTModuleName sends whole for this firmware and module (a longer one
    // is cut to it).
    int BTModuleNameMaxLength() const;

    // USB: mode USB, Bluetooth sending off, module off. Bluetooth: mode Bluetooth, sending on, module on.
    // The module-mode change is not sent to the modem.
    void SetCommunicationModeState(TZEM908CommunicationMode aCommSt);

    bool SendCMDResetDevice();
    bool SendCMDGetStatus();
    bool SendCMDReadFWVersion();
    bool SendCMDSetModemOperatingMode(TZEM908ModemMode aModemOpMode);
    bool SendCMDSetServiceInterfaceBaud(TZEM908SerIntfBaud aServIntfBaud);
    // Through Bluetooth "AT+RS", "AT+OF" or "AT+LP"; over USB command 5 (RS only) or 6 (loop power).
    bool SendCMDSetModemLPRSSettings(TZEM908LPRSMode aLPRSSettings);
    bool SendCMDSetBTModulOn();
    bool SendCmdSetBTModulOff();
    bool SendCMDSwitchCommunicationMode(TZEM908CommunicationMode aCommunicationMode);
    bool SendCMDSwitchToBTSerialCommMode();
    bool SendCMDSwitchToUsbSerialCommMode();
    // "AT+N=" and the name, cut to 26 characters for a newer module on firmware above 7.0 (then ended by
    // a line feed), else to 10. Refused for a name with control characters or characters that do not fit
    // in one byte: they would end the command early or start another one.
    bool SendCMDSetBTModuleName(const QString& aBTModuleName);
    // Stores the PIN in the module settings, then sends "AT+P=" and the PIN. Refused for more than six
    // characters, or characters an AT parameter cannot carry.
    bool SendCMDSetBTModulePSW(const QString& aBTModulePSW);
    bool SendCMDFindBTModem();
    bool SendCMDModemTurnOff();
    bool SendCMDGetBTModuleName();
    bool SendCMDGetBTModulePSW();
    bool SendCMDGetBTModuleType();
    // The whole configuration: through Bluetooth only its loop-power/RS part, over USB command 255.
    bool SendCompleteConfigSettings(TZEM908ModemMode aOperatingMode, TZEM908SerIntfBaud aServIntfBaund,
        TZEM908BluetoothModulMode aBTMode, TZEM908LPRSMode aLPRSSettings);
    bool SendCompleteConfigSettings(const TZEM908CmdEConfigSettings* aConfigSettings);
    bool SendCompleteConfigSettings();
    // Builds command aCmdNum; aCmdParam0 is its value where it takes one (negative: the current setting).
    // A value outside a setting's range, and a number without a builder, give false.
    bool SendCmd(int aCmdNum, int aCmdParam0);

protected:
    TCommandEngineFrameError CheckInboundFrame() override;
    int AddFrameTrailer() override;
    TCommandEngineCommError ProcessReceivedData(const QByteArray& Data) override;
    void BeginOutgoingFrame(uint8_t CmdNum) override;

private:
    friend struct TZEM908ReplyHandlers;

    bool CanBuild() const { return !FProcessingProgress; }
    bool SendBinaryCmd(uint8_t CmdNum, uint8_t Byte);
    bool SendConfigCmd(uint8_t CmdNum, const TZEM908ConfigValues& Config);
    bool SendATCmd(uint8_t CmdNum, const QByteArray& Parameter = QByteArray());
    bool SendLPRSCmd(TZEM908LPRSMode aLPRSSettings);
    bool SendCmdWithSetting(int aCmdNum, int aCmdParam0);
    bool RunReplyHandler();

    // Reply handlers by command; each returns false to refuse the reply.
    uint8_t ReplyData() const { return FInboundFrame[0]; }
    bool ReplyHasData() const { return FByteCountReceived >= 2; }
    void DecodeConfigReply();
    void SetErrorFlag();
    bool HandleResetReply();
    bool HandleStatusReply();
    bool HandleFWVersionReply();
    bool HandleSetConfigReply();
    bool HandleSwitchToBTReply();
    bool HandleSetNameReply();
    bool HandleSetPINReply();
    bool HandleFindBTReply();
    bool HandleBTGreetingReply();
    bool HandleTurnOffReply();
    bool HandleGetNameReply();
    bool HandleGetPINReply();
    bool HandleGetTypeReply();
    bool HandleBTStatusReply();
    bool HandleBTFWVersionReply();
    bool HandleBTLPRSReply();
    bool HandleSwitchToUSBReply();
    bool HandleBTTurnOffReply();
    bool HandleCompleteConfigReply();
    QString ReplyText(int MaxChars) const;

    TZEM908FWVersion FFWVersion;
    std::unique_ptr<TZEM908CmdEConfigSettings> FConfigSettings;
    std::unique_ptr<TZEM908BTModulAdditionalSettings> FBTModulASettings;
    bool FSendAndGetMsgBluetooth = false;
    bool FSendMoreTwoByteCmd = false;
    bool FProcessingProgress = false;
    TZEM908CommunicationMode FCommunicationMode = TZEM908CommunicationMode::zemCommMode_USBSerialPort;
    bool FModemTurnOffSuccessed = false;
    bool FFindModemBTSuccessed = false;
};

// "??" while the version is unknown (0), else "major.minor".
QString FWVersionText(const TZEM908FWVersion& Version);
