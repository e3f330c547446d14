/*
 * Turns the command engine's states and send results into display texts by using the enum value as
 * an index into a fixed table. Both lookups go through one bounds-checked helper, so a value
 * beyond its table gives an empty string.
 */
#include "transport/ZEM908PortTypes.h"

#include <array>

namespace {

// Entries follow the order of TCommandEngineState; a state inserted there needs its text at the
// same position, or later states show the wrong one.
constexpr std::array<const char*, 11> CommandEngineStateTexts {
    "Idle",
    "Tx",
    "Wait",
    "Rx",
    "Ready",
    "TimeOut",
    "Failed",
    "Idle-StepNextCmd",
    "WaitBTFound",
    "WaitSwitchToBTSerMode",
    "WaitConnectTo",
};

// Same positional rule, for TCommandSendError.
constexpr std::array<const char*, 18> CommandSendErrorTexts {
    "No Error Cmd Successfull",
    "Device Port Not Open",
    "Device Busy",
    "No Answer - TimeOut",
    "Unknow Command",
    "Command Length Error",
    "Command Checksum Error",
    "Illegal Command Error",
    "Illegal Baud Error",
    "No Data Frame To Send",
    "Send Data Not Successfull",
    "Frame Error",
    "Command Slave Error",
    "Not Compatible Device",
    "Dev. Answered Error - See Error Code",
    "This Cmd. Not Implemented This Comm. Mode",
    "Unknown Error",
    "Try Open Port But Error Open Port",
};

template <std::size_t N> QString TextAt(const std::array<const char*, N>& Table, std::size_t Index)
{
    return Index < N ? QString::fromLatin1(Table[Index]) : QString();
}

} // namespace

QString CommandEngineStateText(TCommandEngineState State)
{
    return TextAt(CommandEngineStateTexts, static_cast<std::size_t>(State));
}

QString CommandSendErrorText(TCommandSendError Error)
{
    return TextAt(CommandSendErrorTexts, static_cast<std::size_t>(Error));
}
