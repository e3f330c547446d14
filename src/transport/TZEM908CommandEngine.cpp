/*
 * Builds the ZEM908 modem's requests and turns its replies into settings, version and state. A
 * request is either a binary byte closed by a check byte or an AT text without one;
 * FSendAndGetMsgBluetooth and FSendMoreTwoByteCmd tell the two apart, and CheckInboundFrame uses
 * the same flags to choose how a reply is parsed. RunReplyHandler then picks the handler by
 * FCmdTransmitted, so a reply is read as the answer to the last request. Handlers store what they
 * decode in FConfigSettings, whose setters would send it straight back if FProcessingProgress were
 * not set.
 */
#include "transport/TZEM908CommandEngine.h"

#include "transport/ZEM908Codec.h"

#include <array>

namespace {

using FE = TCommandEngineFrameError;
using LP = TZEM908LPRSMode;

constexpr int MaxBTModuleNameNew = 26;
constexpr int MaxBTModuleNameOld = 10;
constexpr int MaxPINLength = 6;
constexpr uint16_t StatusFWVersionBit = 0x04; // status bit 2: the data byte is the firmware version
constexpr uint16_t StatusChangedBit = 0x02; // status bit 1, in reply to reset
constexpr uint16_t StatusNoBTModuleBit = 0x01; // status bit 0

// Restores the processing mark however a handler's listener leaves.
class TProcessingMark {
public:
    explicit TProcessingMark(bool& Flag)
        : FFlag(Flag)
        , FOld(Flag)
    {
        FFlag = true;
    }
    ~TProcessingMark() { FFlag = FOld; }
    TProcessingMark(const TProcessingMark&) = delete;
    TProcessingMark& operator=(const TProcessingMark&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

// The reply handler of each command number.
struct TZEM908ReplyHandlers {
    using THandler = bool (TZEM908CommandEngine::*)();
    struct TEntry {
        int CmdNum;
        THandler Handler;
    };
    static THandler Find(int CmdNum)
    {
        using E = TZEM908CommandEngine;
        // The array size must match the rows. With too few rows the rest would be zero entries
        // that answer command 0 with a null handler; too many do not compile.
        static constexpr std::array<TEntry, 26> Table = { {
            { ZEM908Cmd::Reset, &E::HandleResetReply },
            { ZEM908Cmd::GetStatus, &E::HandleStatusReply },
            { ZEM908Cmd::ReadFWVersion, &E::HandleFWVersionReply },
            { ZEM908Cmd::SetOperatingMode, &E::HandleSetConfigReply },
            { ZEM908Cmd::SetServiceInterfaceBaud, &E::HandleSetConfigReply },
            { ZEM908Cmd::SetRSOnly, &E::HandleSetConfigReply },
            { ZEM908Cmd::SetLoopPower, &E::HandleSetConfigReply },
            { ZEM908Cmd::SetBTModule, &E::HandleSetConfigReply },
            { ZEM908Cmd::SwitchToBTSerialMode, &E::HandleSwitchToBTReply },
            { ZEM908Cmd::SetBTModuleName, &E::HandleSetNameReply },
            { ZEM908Cmd::SetBTModulePIN, &E::HandleSetPINReply },
            { ZEM908Cmd::FindBTModem, &E::HandleFindBTReply },
            { ZEM908Cmd::BTSearchGreeting, &E::HandleBTGreetingReply },
            { ZEM908Cmd::TurnOff, &E::HandleTurnOffReply },
            { ZEM908Cmd::GetBTModuleName, &E::HandleGetNameReply },
            { ZEM908Cmd::GetBTModulePIN, &E::HandleGetPINReply },
            { ZEM908Cmd::GetBTModuleType, &E::HandleGetTypeReply },
            { ZEM908Cmd::BTGetStatus, &E::HandleBTStatusReply },
            { ZEM908Cmd::BTReadFWVersion, &E::HandleBTFWVersionReply },
            { ZEM908Cmd::BTRSOnlyOn, &E::HandleBTLPRSReply },
            { ZEM908Cmd::BTRSOnlyOff, &E::HandleBTLPRSReply },
            { ZEM908Cmd::BTLoopPowerOn, &E::HandleBTLPRSReply },
            { ZEM908Cmd::BTLoopPowerOff, &E::HandleBTLPRSReply },
            { ZEM908Cmd::BTSwitchToUSBSerialMode, &E::HandleSwitchToUSBReply },
            { ZEM908Cmd::BTTurnOff, &E::HandleBTTurnOffReply },
            { ZEM908Cmd::CompleteConfig, &E::HandleCompleteConfigReply },
        } };
        for (const TEntry& entry : Table)
            if (entry.CmdNum == CmdNum)
                return entry.Handler;
        return nullptr;
    }
};

QString FWVersionText(const TZEM908FWVersion& Version)
{
    if (Version.VersionW() == 0)
        return QStringLiteral("??");
    return QStringLiteral("%1.%2").arg(Version.MajorVer).arg(Version.MinorVer);
}

TZEM908CommandEngine::TZEM908CommandEngine(TComponent* AOwner)
    : TBaseCommandEngine(AOwner)
    , FConfigSettings(NewObject<TZEM908CmdEConfigSettings>(this))
    , FBTModulASettings(NewObject<TZEM908BTModulAdditionalSettings>(this))
{
    // Called with its class name because virtual dispatch does not reach derived classes from a
    // constructor anyway. Both settings objects must exist by now, since Reset initialises them.
    TZEM908CommandEngine::Reset();
}

TZEM908CommandEngine::~TZEM908CommandEngine()
{
    Destroying();
}

void TZEM908CommandEngine::Reset()
{
    TBaseCommandEngine::Reset();
    FFWVersion = {};
    FConfigSettings->Init();
    FBTModulASettings->Init();
    FCommunicationMode = TZEM908CommunicationMode::zemCommMode_USBSerialPort;
    FModemTurnOffSuccessed = false;
    FFindModemBTSuccessed = false;
}

bool TZEM908CommandEngine::IsBLEModulNewCmdType() const
{
    const int version = GetFWVersionInDec();
    // Version 73 and up is true whatever the status says, 71 is false, and 72 depends on status
    // bit 0 being clear. CheckInboundFrame replaces FErrStat with each reply and zeroes it for
    // text replies, so at 72 the answer follows the latest reply.
    return version > 72 || (version == 72 && (FErrStat.Status & StatusNoBTModuleBit) == 0);
}

// Records which line the program now talks over, without any traffic. FSendAndGetMsgBluetooth is
// the flag that the senders and the reply check obey; the reply handlers for a mode switch move
// FCommunicationMode alone.
void TZEM908CommandEngine::SetCommunicationModeState(TZEM908CommunicationMode aCommSt)
{
    // Held so that the module-mode change below is not sent to the modem.
    TProcessingMark mark(FProcessingProgress);
    const bool bluetooth = aCommSt == TZEM908CommunicationMode::zemCommMode_BTSerialPort;
    FCommunicationMode = aCommSt;
    FSendAndGetMsgBluetooth = bluetooth;
    FConfigSettings->SetBluetoothModuleMode(
        bluetooth ? TZEM908BluetoothModulMode::zemBTMode_On : TZEM908BluetoothModulMode::zemBTMode_Off);
}

// ---- Frame building

void TZEM908CommandEngine::BeginOutgoingFrame(uint8_t CmdNum)
{
    TBaseCommandEngine::BeginOutgoingFrame(CmdNum);
    // Every frame starts out as binary. A text command must therefore set the flag after this
    // call, as SendATCmd does.
    FSendMoreTwoByteCmd = false;
}

int TZEM908CommandEngine::AddFrameTrailer()
{
    // Text frames carry no check byte, whether they are Bluetooth commands or AT commands on the
    // USB line. The result is the number of trailer bytes added.
    if (FOutgoingIndex == 0 || FSendAndGetMsgBluetooth || FSendMoreTwoByteCmd)
        return 0;
    const QByteArray frame(reinterpret_cast<const char*>(FOutgoingFrame.data()), FOutgoingIndex);
    return PutTrailerByte(0, ZEM908Codec::CheckByte(frame)) ? 1 : 0;
}

bool TZEM908CommandEngine::SendBinaryCmd(uint8_t CmdNum, uint8_t Byte)
{
    if (!CanBuild())
        return false;
    BeginOutgoingFrame(CmdNum);
    AddByte(Byte);
    EndOutgoingFrame();
    return FFrameAssmebledComplete;
}

bool TZEM908CommandEngine::SendConfigCmd(uint8_t CmdNum, const TZEM908ConfigValues& Config)
{
    return SendBinaryCmd(CmdNum, ZEM908Codec::EncodeConfigByte(Config));
}

bool TZEM908CommandEngine::SendATCmd(uint8_t CmdNum, const QByteArray& Parameter)
{
    const char* text = ZEM908Codec::ATCommandText(CmdNum);
    // A command number without an AT text is refused before the running frame state is touched.
    if (!CanBuild() || !text)
        return false;
    BeginOutgoingFrame(CmdNum);
    FSendMoreTwoByteCmd = true;
    AddBytes(QByteArray(text));
    // The parameter follows the command text directly; a terminator, where one is needed, must
    // already be part of it.
    AddBytes(Parameter);
    EndOutgoingFrame();
    return FFrameAssmebledComplete;
}

bool TZEM908CommandEngine::SendCMDResetDevice()
{
    // Reset has no text form here, so it is refused while the Bluetooth line is in use.
    return !FSendAndGetMsgBluetooth && SendBinaryCmd(ZEM908Cmd::Reset, ZEM908Codec::ResetByte);
}

bool TZEM908CommandEngine::SendCMDGetStatus()
{
    return FSendAndGetMsgBluetooth ? SendATCmd(ZEM908Cmd::BTGetStatus)
                                   : SendBinaryCmd(ZEM908Cmd::GetStatus, ZEM908Codec::GetStatusByte);
}

bool TZEM908CommandEngine::SendCMDReadFWVersion()
{
    return FSendAndGetMsgBluetooth ? SendATCmd(ZEM908Cmd::BTReadFWVersion)
                                   : SendBinaryCmd(ZEM908Cmd::ReadFWVersion, ZEM908Codec::ReadFWVersionByte);
}

bool TZEM908CommandEngine::SendCMDSetModemOperatingMode(TZEM908ModemMode aModemOpMode)
{
    if (FSendAndGetMsgBluetooth)
        return false;
    // One byte carries all four settings, so the other three are filled in from the stored
    // configuration; otherwise changing the mode would overwrite them in the modem. The stored
    // value itself changes when the reply is decoded, not here.
    TZEM908ConfigValues config = FConfigSettings->Values();
    config.OperatingMode = aModemOpMode;
    return SendConfigCmd(ZEM908Cmd::SetOperatingMode, config);
}

bool TZEM908CommandEngine::SendCMDSetServiceInterfaceBaud(TZEM908SerIntfBaud aServIntfBaud)
{
    if (FSendAndGetMsgBluetooth)
        return false;
    TZEM908ConfigValues config = FConfigSettings->Values();
    config.SerIntfBaud = aServIntfBaud;
    return SendConfigCmd(ZEM908Cmd::SetServiceInterfaceBaud, config);
}

bool TZEM908CommandEngine::SendCMDSetModemLPRSSettings(TZEM908LPRSMode aLPRSSettings)
{
    // Over Bluetooth each state has its own text command, and no config byte is sent.
    if (FSendAndGetMsgBluetooth) {
        switch (aLPRSSettings) {
        case LP::zemLPRSMode_RSOnlyOn:
            return SendATCmd(ZEM908Cmd::BTRSOnlyOn);
        case LP::zemLPRSMode_RSOnlyOff:
            return SendATCmd(ZEM908Cmd::BTRSOnlyOff);
        case LP::zemLPRSMode_LoopPowerOnRSOn:
            return SendATCmd(ZEM908Cmd::BTLoopPowerOn);
        case LP::zemLPRSMode_LoopPowerOffRSOff:
            return SendATCmd(ZEM908Cmd::BTLoopPowerOff);
        }
        return false;
    }
    TZEM908ConfigValues config = FConfigSettings->Values();
    config.LPRSMode = aLPRSSettings;
    // The config byte is built the same way for both commands; the mode decides which command
    // number the request runs under.
    const bool rsOnly = aLPRSSettings == LP::zemLPRSMode_RSOnlyOn || aLPRSSettings == LP::zemLPRSMode_RSOnlyOff;
    return SendConfigCmd(rsOnly ? ZEM908Cmd::SetRSOnly : ZEM908Cmd::SetLoopPower, config);
}

bool TZEM908CommandEngine::SendCMDSetBTModulOn()
{
    if (FSendAndGetMsgBluetooth)
        return false;
    TZEM908ConfigValues config = FConfigSettings->Values();
    config.BluetoothModulMode = TZEM908BluetoothModulMode::zemBTMode_On;
    return SendConfigCmd(ZEM908Cmd::SetBTModule, config);
}

bool TZEM908CommandEngine::SendCmdSetBTModulOff()
{
    if (FSendAndGetMsgBluetooth)
        return false;
    TZEM908ConfigValues config = FConfigSettings->Values();
    config.BluetoothModulMode = TZEM908BluetoothModulMode::zemBTMode_Off;
    return SendConfigCmd(ZEM908Cmd::SetBTModule, config);
}

bool TZEM908CommandEngine::SendCMDSwitchCommunicationMode(TZEM908CommunicationMode aCommunicationMode)
{
    // Each direction can be requested from the opposite mode alone: asking for the mode already in
    // use returns false and builds nothing.
    if (aCommunicationMode == TZEM908CommunicationMode::zemCommMode_USBSerialPort)
        return FSendAndGetMsgBluetooth && SendATCmd(ZEM908Cmd::BTSwitchToUSBSerialMode);
    return !FSendAndGetMsgBluetooth
        && SendBinaryCmd(ZEM908Cmd::SwitchToBTSerialMode, ZEM908Codec::SwitchToBTSerialModeByte);
}

bool TZEM908CommandEngine::SendCMDSwitchToBTSerialCommMode()
{
    return SendCMDSwitchCommunicationMode(TZEM908CommunicationMode::zemCommMode_BTSerialPort);
}

bool TZEM908CommandEngine::SendCMDSwitchToUsbSerialCommMode()
{
    return SendCMDSwitchCommunicationMode(TZEM908CommunicationMode::zemCommMode_USBSerialPort);
}

int TZEM908CommandEngine::BTModuleNameMaxLength() const
{
    // Version 73 gives 26 characters and version 71 gives 10; at 72 the status bit read by
    // IsBLEModulNewCmdType decides.
    return GetFWVersionInDec() > 70 && IsBLEModulNewCmdType() ? MaxBTModuleNameNew : MaxBTModuleNameOld;
}

bool TZEM908CommandEngine::SendCMDSetBTModuleName(const QString& aBTModuleName)
{
    if (FSendAndGetMsgBluetooth || !CanBuild() || !ZEM908Codec::IsATParameterText(aBTModuleName))
        return false;
    // A name that is too long is cut, not refused: 30 characters go out as 26 on a new module and
    // as 10 on an old one. The line feed is added after the cut, so it does not count towards the
    // limit.
    QByteArray parameter = aBTModuleName.left(BTModuleNameMaxLength()).toLatin1();
    if (IsBLEModulNewCmdType())
        parameter += '\n';
    return SendATCmd(ZEM908Cmd::SetBTModuleName, parameter);
}

bool TZEM908CommandEngine::SendCMDSetBTModulePSW(const QString& aBTModulePSW)
{
    // Unlike a long name, a PIN of more than 6 characters is refused. All checks come before the
    // PIN is stored, so a refused request leaves the settings untouched.
    if (FSendAndGetMsgBluetooth || !CanBuild() || aBTModulePSW.size() > MaxPINLength
        || !ZEM908Codec::IsATParameterText(aBTModulePSW))
        return false;
    // Stored already at sending time, because the reply says just OK or ER and HandleSetPINReply
    // has no PIN to take from it.
    FBTModulASettings->SetPINCode(aBTModulePSW);
    return SendATCmd(ZEM908Cmd::SetBTModulePIN, aBTModulePSW.toLatin1());
}

bool TZEM908CommandEngine::SendCMDFindBTModem()
{
    // Tested here as well as in SendATCmd, so that a refused search does not wipe the result of
    // the previous one.
    if (FSendAndGetMsgBluetooth || !CanBuild())
        return false;
    FFindModemBTSuccessed = false;
    return SendATCmd(ZEM908Cmd::FindBTModem);
}

bool TZEM908CommandEngine::SendCMDModemTurnOff()
{
    return SendATCmd(FSendAndGetMsgBluetooth ? ZEM908Cmd::BTTurnOff : ZEM908Cmd::TurnOff);
}

bool TZEM908CommandEngine::SendCMDGetBTModuleName()
{
    return SendATCmd(ZEM908Cmd::GetBTModuleName);
}

bool TZEM908CommandEngine::SendCMDGetBTModulePSW()
{
    return SendATCmd(ZEM908Cmd::GetBTModulePIN);
}

bool TZEM908CommandEngine::SendCMDGetBTModuleType()
{
    return SendATCmd(ZEM908Cmd::GetBTModuleType);
}

bool TZEM908CommandEngine::SendCompleteConfigSettings(TZEM908ModemMode aOperatingMode,
    TZEM908SerIntfBaud aServIntfBaund, TZEM908BluetoothModulMode aBTMode, TZEM908LPRSMode aLPRSSettings)
{
    // Loop power and RS are the one part of the configuration that has text commands; the other
    // three values are dropped on this path.
    if (FSendAndGetMsgBluetooth)
        return SendCMDSetModemLPRSSettings(aLPRSSettings);
    // The values follow the member order of TZEM908ConfigValues, with loop power and RS before the
    // module mode, which is not the order of the parameters.
    return SendConfigCmd(ZEM908Cmd::CompleteConfig, { aOperatingMode, aServIntfBaund, aLPRSSettings, aBTMode });
}

bool TZEM908CommandEngine::SendCompleteConfigSettings(const TZEM908CmdEConfigSettings* aConfigSettings)
{
    if (!aConfigSettings)
        return false;
    const TZEM908ConfigValues config = aConfigSettings->Values();
    return SendCompleteConfigSettings(
        config.OperatingMode, config.SerIntfBaud, config.BluetoothModulMode, config.LPRSMode);
}

// FConfigSettings calls this from its setters whenever no reply is being processed.
bool TZEM908CommandEngine::SendCompleteConfigSettings()
{
    return SendCompleteConfigSettings(FConfigSettings.get());
}

// Runs a command by its number, for callers that hold numbers. The parameter matters for the
// single settings and the PIN; the other commands ignore it.
bool TZEM908CommandEngine::SendCmd(int aCmdNum, int aCmdParam0)
{
    switch (aCmdNum) {
    case ZEM908Cmd::Reset:
        return SendCMDResetDevice();
    case ZEM908Cmd::GetStatus:
        return SendCMDGetStatus();
    case ZEM908Cmd::ReadFWVersion:
        return SendCMDReadFWVersion();
    case ZEM908Cmd::SetOperatingMode:
    case ZEM908Cmd::SetServiceInterfaceBaud:
    case ZEM908Cmd::SetRSOnly:
    case ZEM908Cmd::SetLoopPower:
    case ZEM908Cmd::SetBTModule:
        return SendCmdWithSetting(aCmdNum, aCmdParam0);
    case ZEM908Cmd::SwitchToBTSerialMode:
        return SendCMDSwitchToBTSerialCommMode();
    case ZEM908Cmd::SetBTModuleName:
        return SendCMDSetBTModuleName(FBTModulASettings->GetBTModulAdditionalName());
    case ZEM908Cmd::SetBTModulePIN:
        // A number outside 0 to MaxPINNumber selects the stored PIN. A number is written without
        // leading zeros: 42 goes out as "42", so a PIN such as "0042" has to come from the
        // settings.
        return SendCMDSetBTModulePSW(aCmdParam0 < 0 || aCmdParam0 > MaxPINNumber ? FBTModulASettings->GetPINCode()
                                                                                 : QString::number(aCmdParam0));
    case ZEM908Cmd::FindBTModem:
        return SendCMDFindBTModem();
    case ZEM908Cmd::TurnOff:
    case ZEM908Cmd::BTTurnOff:
        return SendCMDModemTurnOff();
    case ZEM908Cmd::GetBTModuleName:
        return SendCMDGetBTModuleName();
    case ZEM908Cmd::GetBTModulePIN:
        return SendCMDGetBTModulePSW();
    case ZEM908Cmd::GetBTModuleType:
        return SendCMDGetBTModuleType();
    case ZEM908Cmd::BTGetStatus:
    case ZEM908Cmd::BTReadFWVersion:
    case ZEM908Cmd::BTRSOnlyOn:
    case ZEM908Cmd::BTLoopPowerOn:
    case ZEM908Cmd::BTRSOnlyOff:
    case ZEM908Cmd::BTLoopPowerOff:
        return SendATCmd(static_cast<uint8_t>(aCmdNum));
    case ZEM908Cmd::BTSwitchToUSBSerialMode:
        return SendCMDSwitchToUsbSerialCommMode();
    // CompleteConfig and BTSearchGreeting end here too: the first has its own methods, and the
    // second exists just to match a reply.
    default:
        return false;
    }
}

// Commands 3 to 7 take one setting: the parameter, or the current one when it is negative.
bool TZEM908CommandEngine::SendCmdWithSetting(int aCmdNum, int aCmdParam0)
{
    const TZEM908ConfigValues current = FConfigSettings->Values();
    const bool useCurrent = aCmdParam0 < 0;
    switch (aCmdNum) {
    case ZEM908Cmd::SetOperatingMode:
        // The upper bound is tested before the cast, so no value above the last enumerator becomes
        // a mode. Negative values pass because they mean the current setting.
        if (aCmdParam0 > static_cast<int>(TZEM908ModemMode::zemMMode_ServiceIntf))
            return false;
        return SendCMDSetModemOperatingMode(
            useCurrent ? current.OperatingMode : static_cast<TZEM908ModemMode>(aCmdParam0));
    case ZEM908Cmd::SetServiceInterfaceBaud:
        if (aCmdParam0 > static_cast<int>(TZEM908SerIntfBaud::zemServIntfBaudRate921600))
            return false;
        return SendCMDSetServiceInterfaceBaud(
            useCurrent ? current.SerIntfBaud : static_cast<TZEM908SerIntfBaud>(aCmdParam0));
    case ZEM908Cmd::SetRSOnly:
        // 1 means on and any other non-negative number off. With a negative parameter the current
        // mode is sent, and if that is a loop-power mode the request goes out as SetLoopPower.
        return SendCMDSetModemLPRSSettings(useCurrent ? current.LPRSMode
                : aCmdParam0 == 1                     ? LP::zemLPRSMode_RSOnlyOn
                                                      : LP::zemLPRSMode_RSOnlyOff);
    case ZEM908Cmd::SetLoopPower:
        return SendCMDSetModemLPRSSettings(useCurrent ? current.LPRSMode
                : aCmdParam0 == 1                     ? LP::zemLPRSMode_LoopPowerOnRSOn
                                                      : LP::zemLPRSMode_LoopPowerOffRSOff);
    case ZEM908Cmd::SetBTModule: {
        const bool on
            = useCurrent ? current.BluetoothModulMode == TZEM908BluetoothModulMode::zemBTMode_On : aCmdParam0 == 1;
        return on ? SendCMDSetBTModulOn() : SendCmdSetBTModulOff();
    }
    default:
        return false;
    }
}

// ---- Reply checking and processing

TCommandEngineFrameError TZEM908CommandEngine::CheckInboundFrame()
{
    // The command is not read from the reply; it is taken to answer the last request.
    FCmdReceived = FCmdTransmitted;
    FByteCountReceived = FInboundIndex;
    if (FSendAndGetMsgBluetooth || FSendMoreTwoByteCmd) {
        // Text replies have no status or error word, so the values of an earlier binary reply are
        // cleared and cannot reach the handlers.
        FErrStat = {};
        return ZEM908Codec::CheckTextReply(InboundFrame());
    }
    const ZEM908Codec::TBinaryReply reply = ZEM908Codec::ParseBinaryReply(InboundFrame());
    FErrStat = reply.ErrStatus;
    FLastReceivedCRC = reply.ReceivedCheck;
    FLastCalcCRC = reply.CalculatedCheck;
    // Cuts the frame to its data bytes for the handlers. FByteCountReceived was taken before this
    // and keeps the full count. A length error is included because ProcessReceivedData still lets
    // such a reply through to its handler.
    if (reply.FrameError == FE::scfErr_None || reply.FrameError == FE::scfErr_Length)
        FInboundIndex = static_cast<uint16_t>(reply.DataCount);
    return reply.FrameError;
}

TCommandEngineCommError TZEM908CommandEngine::ProcessReceivedData(const QByteArray& Data)
{
    // Must be set before any handler runs: decoding calls the setters of FConfigSettings, and
    // without the mark each decoded reply would cause a new configuration request.
    TProcessingMark mark(FProcessingProgress);
    TBaseCommandEngine::ProcessReceivedData(Data);
    const bool frameUsable = FLastFrameError == FE::scfErr_None || FLastFrameError == FE::scfErr_Length;
    // A reply with a non-zero error word goes to no handler: the port reports the word itself.
    if (FLastCommError == TCommandEngineCommError::SCmErr_OK && frameUsable && FErrStat.Error == 0)
        RunReplyHandler();
    // Logged after the handler, which may still have changed FLastCommError or raised the error
    // flag.
    LogProcessingResult();
    return FLastCommError;
}

bool TZEM908CommandEngine::RunReplyHandler()
{
    // Copied first, because HandleFindBTReply begins a new frame while its own reply is still
    // being processed.
    const int command = FCmdTransmitted;
    const TZEM908ReplyHandlers::THandler handler = TZEM908ReplyHandlers::Find(command);
    if (!handler) {
        FLastCommError = TCommandEngineCommError::SCmErr_UNKOWNCMD;
        return false;
    }
    // HandleBTFWVersionReply is the one handler that can return false. The others report a refusal
    // by the modem through SetErrorFlag and still return true.
    if (!ReplyHasData() || !(this->*handler)()) {
        FLastCommError = TCommandEngineCommError::SCmErr_SLAVEERROR;
        return false;
    }
    // Any other command that was processed shows the modem is on, so an earlier turn-off result no
    // longer holds. The two turn-off commands keep what their handler has just set.
    if (command != ZEM908Cmd::TurnOff && command != ZEM908Cmd::BTTurnOff)
        FModemTurnOffSuccessed = false;
    return true;
}

void TZEM908CommandEngine::DecodeConfigReply()
{
    // SetValues stores all four settings in one bracket, so listeners of the configuration get a
    // single change for the reply.
    FConfigSettings->SetValues(ZEM908Codec::DecodeConfigByte(ReplyData(), FErrStat.Error, FConfigSettings->Values()));
}

void TZEM908CommandEngine::SetErrorFlag()
{
    // Added to the error word after the test in ProcessReceivedData, so the handler still
    // completes and FLastCommError stays OK; a caller has to look at the error word as well.
    FErrStat.Error |= ZEM908Codec::ErrorFlag;
}

QString TZEM908CommandEngine::ReplyText(int MaxChars) const
{
    return ZEM908Codec::ReadReplyText(InboundFrame(), MaxChars);
}

bool TZEM908CommandEngine::HandleResetReply()
{
    DecodeConfigReply();
    if (FErrStat.Status & StatusChangedBit)
        DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleStatusReply()
{
    DecodeConfigReply();
    if (!(FErrStat.Status & StatusFWVersionBit))
        DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleFWVersionReply()
{
    // Without the bit the data byte is no version, so the known version is kept and no change is
    // reported.
    if (FErrStat.Status & StatusFWVersionBit) {
        FFWVersion = ZEM908Codec::VersionFromDataByte(ReplyData());
        DoChanged();
    }
    return true;
}

bool TZEM908CommandEngine::HandleSetConfigReply()
{
    // With the bit set the data byte is a firmware version, and decoding it as a configuration
    // would store false settings.
    if (!(FErrStat.Status & StatusFWVersionBit)) {
        DecodeConfigReply();
        DoChanged();
    }
    return true;
}

bool TZEM908CommandEngine::HandleSwitchToBTReply()
{
    if (!(FErrStat.Status & StatusFWVersionBit) && (FErrStat.Error & 0x07) == 0) {
        DecodeConfigReply();
        // The frame format does not change yet: later requests stay binary until
        // SetCommunicationModeState sets FSendAndGetMsgBluetooth.
        FCommunicationMode = TZEM908CommunicationMode::zemCommMode_BTSerialPort;
        DoChanged();
    }
    return true;
}

bool TZEM908CommandEngine::HandleSetNameReply()
{
    const QByteArray reply = InboundFrame();
    if (ZEM908Codec::ReplyIs(reply, "OK")) {
        // The modem now holds the name. The mark has to go, because the port sends the name for as
        // long as it is set.
        FBTModulASettings->ClearChangedState();
        DoChanged();
    } else if (ZEM908Codec::ReplyIs(reply, "ER")) {
        SetErrorFlag();
    }
    return true;
}

bool TZEM908CommandEngine::HandleSetPINReply()
{
    const QByteArray reply = InboundFrame();
    if (ZEM908Codec::ReplyIs(reply, "OK"))
        DoChanged();
    else if (ZEM908Codec::ReplyIs(reply, "ER"))
        SetErrorFlag();
    return true;
}

bool TZEM908CommandEngine::HandleFindBTReply()
{
    if (ZEM908Codec::ReplyIs(InboundFrame(), "OK")) {
        // The greeting will arrive as the reply of its own command, an AT frame that is never sent.
        BeginOutgoingFrame(ZEM908Cmd::BTSearchGreeting);
        // Has to come after BeginOutgoingFrame, which clears it. It makes CheckInboundFrame read
        // the coming greeting as text.
        FSendMoreTwoByteCmd = true;
        DoChanged();
    } else {
        SetErrorFlag();
    }
    return true;
}

bool TZEM908CommandEngine::HandleBTGreetingReply()
{
    // Assigned either way, so a wrong greeting also clears an earlier success.
    FFindModemBTSuccessed = ZEM908Codec::ReplyIs(InboundFrame(), "HI");
    if (FFindModemBTSuccessed)
        DoChanged();
    else
        SetErrorFlag();
    return true;
}

bool TZEM908CommandEngine::HandleTurnOffReply()
{
    FModemTurnOffSuccessed = ZEM908Codec::ReplyIs(InboundFrame(), "OK");
    if (FModemTurnOffSuccessed)
        DoChanged();
    else
        SetErrorFlag();
    return true;
}

bool TZEM908CommandEngine::HandleGetNameReply()
{
    if (ZEM908Codec::ReplyIs(InboundFrame(), "ER")) {
        SetErrorFlag();
        return true;
    }
    FBTModulASettings->SetBTModulAdditionalName(ReplyText(IsBLEModulNewCmdType() ? 26 : 10));
    // The setter has marked the name as changed although it came from the modem. The mark is
    // removed before DoChanged, so that listeners do not take it for a name still to be sent.
    FBTModulASettings->ClearChangedState();
    DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleGetPINReply()
{
    if (ZEM908Codec::ReplyIs(InboundFrame(), "ER")) {
        SetErrorFlag();
        return true;
    }
    // At most 6 characters are taken from a module with the new command set and 4 from an older
    // one.
    FBTModulASettings->SetPINCode(ReplyText(IsBLEModulNewCmdType() ? 6 : 4));
    FBTModulASettings->ClearChangedState();
    DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleGetTypeReply()
{
    if (ZEM908Codec::ReplyIs(InboundFrame(), "ER")) {
        SetErrorFlag();
        return true;
    }
    FBTModulASettings->SetBluetoothModulType(ReplyText(16));
    FBTModulASettings->ClearChangedState();
    DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleBTStatusReply()
{
    // A text that names no known mode leaves the setting alone, yet the change is still reported
    // below.
    if (const auto mode = ZEM908Codec::LPRSModeFromText(InboundFrame()))
        FConfigSettings->SetLPRSSettings(*mode);
    DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleBTFWVersionReply()
{
    // Only two digits are a version; anything else ("ER") is refused rather than read as 21.34.
    const auto version = ZEM908Codec::VersionFromText(InboundFrame());
    if (!version)
        return false;
    FFWVersion = *version;
    DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleBTLPRSReply()
{
    // Any other answer leaves the stored mode as it was and raises no error flag.
    if (!ZEM908Codec::ReplyIs(InboundFrame(), "OK"))
        return true;
    switch (FCmdTransmitted) {
    case ZEM908Cmd::BTRSOnlyOn:
        FConfigSettings->SetLPRSSettings(LP::zemLPRSMode_RSOnlyOn);
        break;
    case ZEM908Cmd::BTRSOnlyOff:
        FConfigSettings->SetLPRSSettings(LP::zemLPRSMode_RSOnlyOff);
        break;
    case ZEM908Cmd::BTLoopPowerOn:
        FConfigSettings->SetLPRSSettings(LP::zemLPRSMode_LoopPowerOnRSOn);
        break;
    // The handler table sends four commands here, so what remains is BTLoopPowerOff.
    default:
        FConfigSettings->SetLPRSSettings(LP::zemLPRSMode_LoopPowerOffRSOff);
        break;
    }
    DoChanged();
    return true;
}

bool TZEM908CommandEngine::HandleSwitchToUSBReply()
{
    if (ZEM908Codec::ReplyIs(InboundFrame(), "OK")) {
        FCommunicationMode = TZEM908CommunicationMode::zemCommMode_USBSerialPort;
        DoChanged();
    }
    return true;
}

bool TZEM908CommandEngine::HandleBTTurnOffReply()
{
    // An answer other than OK changes nothing here, whereas HandleTurnOffReply clears the result
    // and raises the error flag.
    if (ZEM908Codec::ReplyIs(InboundFrame(), "OK")) {
        FModemTurnOffSuccessed = true;
        DoChanged();
    }
    return true;
}

bool TZEM908CommandEngine::HandleCompleteConfigReply()
{
    // The same command can be answered with either a version or a configuration, and status bit 2
    // tells which; the change is reported in both cases.
    if (FErrStat.Status & StatusFWVersionBit)
        FFWVersion = ZEM908Codec::VersionFromDataByte(ReplyData());
    else
        DecodeConfigReply();
    DoChanged();
    return true;
}
