#pragma once
// Link settings of the maker's Orvix interface: reply time-out, gap, retries, automatic baud detection and
// the serial line. Kept with every network's settings and copied with them; nothing applies them to a port
// yet (no link mode uses them).
//
// Make it with NewObject<TMyOrvixIntfSettings>(owner). Setters store only a changed value and then notify;
// PortAutoApplyOn is stored without a notice. A change inside the owned parity object counts as a change.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "transport/ComPortTypes.h"

#include <memory>

class TCustomComPort;

class TMyOrvixIntfSettings : public TBasePropertyHolderToSubCommandEngine {
public:
    explicit TMyOrvixIntfSettings(TComponent* AOwner);
    ~TMyOrvixIntfSettings() override;

    int32_t GetTimeOutTimeInMiliSec() const { return FTimeOutTimeInMiliSec; }
    void SetTimeOutTimeInMiliSec(int32_t Value) { Store(FTimeOutTimeInMiliSec, Value); }
    int32_t GetGapTimeInMiliSec() const { return FGapTimeInMiliSec; }
    void SetGapTimeInMiliSec(int32_t Value) { Store(FGapTimeInMiliSec, Value); }
    int32_t GetMaxRetryCount() const { return FMaxRetryCount; }
    void SetMaxRetryCount(int32_t Value) { Store(FMaxRetryCount, Value); }
    bool GetAutoBaudEnabled() const { return FAutoBaudEnabled; }
    void SetAutoBaudEnabled(bool Value) { Store(FAutoBaudEnabled, Value); }
    TBaudRate GetBaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudRate Value) { Store(FBaudRate, Value); }
    int32_t GetCustomBaudRate() const { return FCustomBaudRate; }
    void SetCustomBaudRate(int32_t Value) { Store(FCustomBaudRate, Value); }
    // Writing copies the given object's settings (nothing for the own object or none).
    TComParity* GetParity() const { return FParity.get(); }
    void SetParity(TComParity* Value);
    TStopBits GetStopBits() const { return FStopBits; }
    void SetStopBits(TStopBits Value) { Store(FStopBits, Value); }
    TDataBits GetDataBits() const { return FDataBits; }
    void SetDataBits(TDataBits Value) { Store(FDataBits, Value); }
    const QString& GetPort() const { return FPort; }
    void SetPort(const QString& Value) { Store(FPort, Value); }
    bool GetPortAutoApplyOn() const { return FPortAutoApplyOn; }
    void SetPortAutoApplyOn(bool Value) { FPortAutoApplyOn = Value; }

    // Copies every value, PortAutoApplyOn included, into another holder of this class and notifies it
    // once; any other destination raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    // Takes the line settings and the port name from aComPort with one notification; false without a port.
    bool LoadFromComport(TCustomComPort* aComPort);
    // Sets the line (and, with PortAutoApplyOn, the port name) inside the port's update bracket;
    // 0 without a port, else 1.
    int ApplyToComport(TCustomComPort* aComPort) const;
    void ApplyPortNameToComport(TCustomComPort* aComPort) const;

    // Back to the defaults without a notice (the network settings holder calls it from its own Init).
    void Init() override;

private:
    int32_t FTimeOutTimeInMiliSec = 3000;
    int32_t FGapTimeInMiliSec = 400;
    int32_t FMaxRetryCount = 1;
    bool FAutoBaudEnabled = true;
    TBaudRate FBaudRate = TBaudRate::br9600;
    int32_t FCustomBaudRate = 0;
    std::unique_ptr<TComParity> FParity;
    TStopBits FStopBits = TStopBits::sbOneStopBit;
    TDataBits FDataBits = TDataBits::dbEight;
    QString FPort;
    bool FPortAutoApplyOn = true;
};
