#pragma once
// Line settings of the modem's command channel. Besides the line settings it says whether the command
// channel leaves the user's settings in force instead of putting this set onto the port.

#include "transport/TSLComportSettings.h"

class TCommandEComportSettingsCustom : public TSLComportSettingsCustom {
public:
    using TSLComportSettingsCustom::TSLComportSettingsCustom;

    bool GetUseUserComportSettings() const { return FUseUserComportSettings; }
    // Stored when different; reports no change.
    void SetUseUserComportSettings(bool Value) { FUseUserComportSettings = Value; }

    // Copies UseUserComportSettings first when Dest is also a command-channel set, then every line setting.
    void AssignTo(TPersistent* Dest) override;

private:
    bool FUseUserComportSettings = false;
};

// The command-channel settings a port publishes: rate, framing, port name and the user-settings switch.
class TCommandEComportSettings : public TCommandEComportSettingsCustom {
public:
    using TCommandEComportSettingsCustom::TCommandEComportSettingsCustom;
};
