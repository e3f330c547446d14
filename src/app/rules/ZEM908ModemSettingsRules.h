#pragma once
// The modem settings dialog's decisions without widgets: how the loop-power list and the add-network
// dialog's LP/RS buttons stand for the modem's loop-power/resistor mode, and what the dialog offers for
// the facts its modem port reports.

#include "transport/ZEM908Types.h"

#include <cstdint>

// Entries of the "Loop power && RS settings:" list, in list order.
TZEM908LPRSMode ModemLPRSModeOfListIndex(int Index);
// The entry that shows Mode; "loop power and RS off" shows as the plain "off" entry.
int ModemLPRSListIndexOfMode(TZEM908LPRSMode Mode);

struct TModemLPRSButtons {
    bool LoopPowerOn = false;
    bool ResistorOn = false;
};
TZEM908LPRSMode ModemLPRSModeOfButtons(TModemLPRSButtons Buttons);
TModemLPRSButtons ModemButtonsOfLPRSMode(TZEM908LPRSMode Mode);

// What the modem port reports, as far as the dialog's controls depend on it.
struct TModemViewFacts {
    bool HasPort = false;
    bool BluetoothSerialMode = false;
    bool ShouldHaveBluetoothModule = false;
    bool ModulePresent = false;
    uint32_t ErrorAndStatus = 0; // status in the high 16 bits, error in the low 16
};

struct TModemViewState {
    bool BluetoothPagesOffered = false;
    bool ModuleStateEnabled = false;
    bool NameEditEnabled = false;
    bool ClearName = false;
    bool SwitchToBTEnabled = false;
    bool SwitchToUSBEnabled = false;
    bool ResetEnabled = false;
};
TModemViewState ModemViewStateOf(const TModemViewFacts& Facts);
