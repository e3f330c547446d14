#pragma once
// Link settings of the Modbus gateway: the gateway's slave address, the reply time-out and gap, the retry
// limit in gateway mode, and the serial line to the gateway (9600 baud 8O1 by default). The transport
// engine applies them to its gateway port whenever they change; the port list and the network setup keep
// copies.
//
// Make it with NewObject<TMyPNModbusSettings>(owner) so that Init sets the defaults. Every setter but
// SetPortAutoApplyOn stores only a changed value and then notifies (Changed); a change inside the owned
// parity object counts as a change of the holder.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "foundation/WeakRef.h"
#include "transport/ComPortTypes.h"

#include <memory>

class TCustomComPort;

class TMyPNModbusSettings : public TBasePropertyHolderToSubCommandEngine, public TWeakReferable {
public:
    static constexpr uint8_t DefaultDeviceMBusAddress = 1;
    static constexpr int32_t DefaultTimeOutTimeInMiliSec = 3000;
    static constexpr int32_t DefaultGapTimeInMiliSec = 400;
    static constexpr int32_t DefaultMaxRetryCount = 1;
    static constexpr TBaudRate DefaultBaudRate = TBaudRate::br9600;

    explicit TMyPNModbusSettings(TComponent* AOwner);
    ~TMyPNModbusSettings() override;

    uint8_t GetDeviceMBusAddress() const { return FDeviceMBusAddress; }
    void SetDeviceMBusAddress(uint8_t Value);
    int32_t GetTimeOutTimeInMiliSec() const { return FTimeOutTimeInMiliSec; }
    void SetTimeOutTimeInMiliSec(int32_t Value);
    int32_t GetGapTimeInMiliSec() const { return FGapTimeInMiliSec; }
    void SetGapTimeInMiliSec(int32_t Value);
    int32_t GetMaxRetryCount() const { return FMaxRetryCount; }
    void SetMaxRetryCount(int32_t Value);
    TBaudRate GetBaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudRate Value);
    int32_t GetCustomBaudRate() const { return FCustomBaudRate; }
    void SetCustomBaudRate(int32_t Value);
    // The holder's own parity object. Writing copies the given object's settings (nothing for the
    // holder's own object or none).
    TComParity* GetParity() const { return FParity.get(); }
    void SetParity(TComParity* Value);
    TStopBits GetStopBits() const { return FStopBits; }
    void SetStopBits(TStopBits Value);
    TDataBits GetDataBits() const { return FDataBits; }
    void SetDataBits(TDataBits Value);
    const QString& GetPort() const { return FPort; }
    void SetPort(const QString& Value);
    // Whether ApplyToComport also sets the port name. Stored without a notification.
    bool GetPortAutoApplyOn() const { return FPortAutoApplyOn; }
    void SetPortAutoApplyOn(bool Value) { FPortAutoApplyOn = Value; }

    // Copies all eleven values into another TMyPNModbusSettings and notifies it once; any other
    // destination raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    // Sets the line settings (and, with PortAutoApplyOn, the port name) on aComPort inside the port's
    // update bracket, so the port reopens its line at most once. False for no port.
    bool ApplyToComport(TCustomComPort* aComPort) const;
    // Sets only the port name, inside the port's update bracket. False for no port.
    bool ApplyPortNameToComport(TCustomComPort* aComPort) const;
    // Takes the line settings and the port name from aComPort with one notification. False for no port.
    bool LoadFromComport(TCustomComPort* aComPort);

protected:
    void Init() override;

private:
    uint8_t FDeviceMBusAddress = DefaultDeviceMBusAddress;
    int32_t FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    int32_t FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    int32_t FMaxRetryCount = DefaultMaxRetryCount;
    TBaudRate FBaudRate = DefaultBaudRate;
    int32_t FCustomBaudRate = 0;
    std::unique_ptr<TComParity> FParity;
    TStopBits FStopBits = TStopBits::sbOneStopBit;
    TDataBits FDataBits = TDataBits::dbEight;
    QString FPort;
    bool FPortAutoApplyOn = true;
};
