#pragma once
// The K700's additional device status: the HART 7 command 48 layout whatever revision the device
// reports, with the level states of device-specific byte 0 and the command-141 warning word carried in
// device-specific bytes 4 and 5.

#include "hart/TAdditionalDevStatusAndErrorHV7.h"

// Device-specific status byte 0 as bits, bit 0 first; all false when the byte was not delivered.
struct TTransAddST_LevelStatus {
    TTransAddST_BoolArray LevelStatus {};
    bool TankFull() const { return LevelStatus[0]; }
    bool TankEmpty() const { return LevelStatus[1]; }
    bool LevelLost() const { return LevelStatus[2]; }
};

class TAdditionalDevStatusAndErrorK700 : public TAdditionalDevStatusAndErrorHV7 {
public:
    // Create with NewObject so that InitValues reaches the layout.
    using TAdditionalDevStatusAndErrorHV7::TAdditionalDevStatusAndErrorHV7;

    TTransAddST_LevelStatus LevelStatus() const;

    // The warning word of the extended variable block: high byte into device-specific byte 4, low byte
    // into byte 5, in one update; the holder is marked in use.
    void SetWarningWord(uint16_t aWarningBits);
};
