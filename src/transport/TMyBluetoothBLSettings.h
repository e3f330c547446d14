#pragma once
// Link settings of the transport's Bluetooth LE link (the values of TBluetoothBLLinkValues). The transport
// engine keeps its own; the port list and the network setup keep copies.
//
// Make it with NewObject<TMyBluetoothBLSettings>(owner) so that Init sets the defaults. Every setter stores
// only a changed value and then notifies (Changed).

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "transport/TBluetoothBLLinkValues.h"

class TMyBluetoothBLSettings : public TBasePropertyHolderToSubCommandEngine, public TBluetoothBLLinkValues {
public:
    static constexpr int32_t DefaultGapTimeInMiliSec = 10;

    explicit TMyBluetoothBLSettings(TComponent* AOwner);

    // Copies all nine values into another TMyBluetoothBLSettings and notifies it once; any other
    // destination raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    void LinkValueChanged() override { Changed(); }
};
