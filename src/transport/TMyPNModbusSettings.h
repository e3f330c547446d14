#pragma once
// Link settings of the Modbus gateway: the gateway's slave address beside the serial link settings (reply
// time-out and gap, the retry limit in gateway mode, and the serial line to the gateway, 9600 baud 8O1 by
// default). The transport engine applies them to its gateway port whenever they change; the port list and
// the network setup keep copies.
//
// Make it with NewObject<TMyPNModbusSettings>(owner) so that Init sets the defaults.

#include "foundation/WeakRef.h"
#include "transport/TSerialLinkSettings.h"

class TMyPNModbusSettings : public TSerialLinkSettings, public TWeakReferable {
public:
    static constexpr uint8_t DefaultDeviceMBusAddress = 1;

    explicit TMyPNModbusSettings(TComponent* AOwner);

    uint8_t GetDeviceMBusAddress() const { return FDeviceMBusAddress; }
    void SetDeviceMBusAddress(uint8_t Value) { Store(FDeviceMBusAddress, Value); }

    // Copies all eleven values into another TMyPNModbusSettings and notifies it once; any other
    // destination raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;

private:
    uint8_t FDeviceMBusAddress = DefaultDeviceMBusAddress;
};
