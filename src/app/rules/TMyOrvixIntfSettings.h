#pragma once
// Link settings of the maker's Orvix interface: automatic baud detection beside the serial link settings
// (reply time-out, gap, retries and the serial line). Kept with every network's settings and copied with
// them; nothing applies them to a port yet (no link mode uses them).
//
// Make it with NewObject<TMyOrvixIntfSettings>(owner).

#include "transport/TSerialLinkSettings.h"

class TMyOrvixIntfSettings : public TSerialLinkSettings {
public:
    explicit TMyOrvixIntfSettings(TComponent* AOwner);

    bool GetAutoBaudEnabled() const { return FAutoBaudEnabled; }
    void SetAutoBaudEnabled(bool Value) { Store(FAutoBaudEnabled, Value); }

    // Copies every value, PortAutoApplyOn included, into another holder of this class and notifies it
    // once; any other destination raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    // Back to the defaults without a notice (the network settings holder calls it from its own Init); the
    // custom baud rate and PortAutoApplyOn keep their values.
    void Init() override;

private:
    bool FAutoBaudEnabled = true;
};
