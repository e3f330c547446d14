#pragma once
// The serial link settings an interface holder keeps beside its own: reply time-out, gap, retry limit, the
// line framing (9600 baud 8O1 by default) and the port, with the copy to and from a port. The Modbus
// gateway and the Orvix interface holders derive from it; each copies and resets these values in its own
// AssignTo and Init.
//
// Every setter but SetPortAutoApplyOn stores only a changed value and then notifies (Changed); a change
// inside the owned parity object counts as a change of the holder.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "transport/ComPortTypes.h"

#include <memory>

class TCustomComPort;

class TSerialLinkSettings : public TBasePropertyHolderToSubCommandEngine {
public:
    static constexpr int32_t DefaultTimeOutTimeInMiliSec = 3000;
    static constexpr int32_t DefaultGapTimeInMiliSec = 400;
    static constexpr int32_t DefaultMaxRetryCount = 1;
    static constexpr TBaudRate DefaultBaudRate = TBaudRate::br9600;

    ~TSerialLinkSettings() override;

    int32_t GetTimeOutTimeInMiliSec() const { return FTimeOutTimeInMiliSec; }
    void SetTimeOutTimeInMiliSec(int32_t Value) { Store(FTimeOutTimeInMiliSec, Value); }
    int32_t GetGapTimeInMiliSec() const { return FGapTimeInMiliSec; }
    void SetGapTimeInMiliSec(int32_t Value) { Store(FGapTimeInMiliSec, Value); }
    int32_t GetMaxRetryCount() const { return FMaxRetryCount; }
    void SetMaxRetryCount(int32_t Value) { Store(FMaxRetryCount, Value); }
    TBaudRate GetBaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudRate Value) { Store(FBaudRate, Value); }
    int32_t GetCustomBaudRate() const { return FCustomBaudRate; }
    void SetCustomBaudRate(int32_t Value) { Store(FCustomBaudRate, Value); }
    // The holder's own parity object. Writing copies the given object's settings (nothing for the
    // holder's own object or none).
    TComParity* GetParity() const { return FParity.get(); }
    void SetParity(TComParity* Value);
    TStopBits GetStopBits() const { return FStopBits; }
    void SetStopBits(TStopBits Value) { Store(FStopBits, Value); }
    TDataBits GetDataBits() const { return FDataBits; }
    void SetDataBits(TDataBits Value) { Store(FDataBits, Value); }
    const QString& GetPort() const { return FPort; }
    void SetPort(const QString& Value) { Store(FPort, Value); }
    // Whether ApplyToComport also sets the port name. Stored without a notification.
    bool GetPortAutoApplyOn() const { return FPortAutoApplyOn; }
    void SetPortAutoApplyOn(bool Value) { FPortAutoApplyOn = Value; }

    // Sets the line settings (and, with PortAutoApplyOn, the port name) on aComPort inside the port's
    // update bracket, so the port reopens its line at most once. False for no port.
    bool ApplyToComport(TCustomComPort* aComPort) const;
    // Sets only the port name, inside the port's update bracket. False for no port.
    bool ApplyPortNameToComport(TCustomComPort* aComPort) const;
    // Takes the line settings and the port name from aComPort with one notification. False for no port.
    bool LoadFromComport(TCustomComPort* aComPort);

protected:
    explicit TSerialLinkSettings(TComponent* AOwner);
    // Copies these values into Target without notifying it (the caller notifies once for all it copied).
    void CopyLinkSettingsTo(TSerialLinkSettings& Target) const;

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
