/*
 * Translates the modem's loop-power/resistor mode to and from a three-entry list and a pair of
 * buttons, and derives the dialog's control states from the port's facts. The functions keep no
 * state. LoopPowerOffRSOff has no list entry, so it comes back from the list as RSOnlyOff, whereas
 * the buttons turn RSOnlyOff into LoopPowerOffRSOff.
 */
#include "app/rules/ZEM908ModemSettingsRules.h"

#include <array>
#include <cstddef>

namespace {

// The position is the list index, so reordering changes what both list functions mean.
constexpr std::array<TZEM908LPRSMode, 3> ModemRulesListModes = {
    TZEM908LPRSMode::zemLPRSMode_RSOnlyOff,
    TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn,
    TZEM908LPRSMode::zemLPRSMode_RSOnlyOn,
};

} // namespace

TZEM908LPRSMode ModemLPRSModeOfListIndex(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(ModemRulesListModes.size()))
        return TZEM908LPRSMode::zemLPRSMode_RSOnlyOff;
    return ModemRulesListModes[static_cast<std::size_t>(Index)];
}

int ModemLPRSListIndexOfMode(TZEM908LPRSMode Mode)
{
    if (Mode == TZEM908LPRSMode::zemLPRSMode_LoopPowerOffRSOff)
        return 0;
    for (std::size_t i = 0; i < ModemRulesListModes.size(); ++i)
        if (ModemRulesListModes[i] == Mode)
            return static_cast<int>(i);
    return 0;
}

TZEM908LPRSMode ModemLPRSModeOfButtons(TModemLPRSButtons Buttons)
{
    // Loop power wins over the resistor flag: {true, false} gives LoopPowerOnRSOn, which
    // ModemButtonsOfLPRSMode turns back into {true, true}.
    if (Buttons.LoopPowerOn)
        return TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn;
    return Buttons.ResistorOn ? TZEM908LPRSMode::zemLPRSMode_RSOnlyOn : TZEM908LPRSMode::zemLPRSMode_LoopPowerOffRSOff;
}

TModemLPRSButtons ModemButtonsOfLPRSMode(TZEM908LPRSMode Mode)
{
    TModemLPRSButtons buttons;
    buttons.LoopPowerOn = Mode == TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn;
    buttons.ResistorOn = buttons.LoopPowerOn || Mode == TZEM908LPRSMode::zemLPRSMode_RSOnlyOn;
    return buttons;
}

TModemViewState ModemViewStateOf(const TModemViewFacts& Facts)
{
    TModemViewState state;
    if (!Facts.HasPort)
        return state;
    const bool usb = !Facts.BluetoothSerialMode;
    state.BluetoothPagesOffered = Facts.ShouldHaveBluetoothModule;
    state.ModuleStateEnabled = Facts.ModulePresent;
    state.NameEditEnabled = Facts.ModulePresent && usb;
    // Only the error half counts: 0x00050000 sets ClearName, 0x00000001 does not.
    state.ClearName = (Facts.ErrorAndStatus & 0xFFFFu) == 0;
    state.SwitchToBTEnabled = usb;
    state.SwitchToUSBEnabled = !usb;
    state.ResetEnabled = usb;
    return state;
}
