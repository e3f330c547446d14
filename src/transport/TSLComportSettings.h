#pragma once
// A complete set of serial line settings kept apart from any port, so that one port can hold several
// sets (the user's line, the modem's command channel over USB and over its Bluetooth serial port), load
// a set from itself and put a set onto itself in one step.

#include "platform/Events.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"
#include "transport/ComPortTypes.h"

#include <memory>

class TCustomComPort;

class TSLComportSettingsCustom : public TPersistent {
public:
    // A set that belongs to no port yet (all settings at their first values).
    TSLComportSettingsCustom();
    // A set that belongs to aComPort and starts as a copy of its settings. The port must outlive the set
    // (the port owns the sets it holds).
    explicit TSLComportSettingsCustom(TCustomComPort* aComPort);
    ~TSLComportSettingsCustom() override;
    TSLComportSettingsCustom(const TSLComportSettingsCustom&) = delete;
    TSLComportSettingsCustom& operator=(const TSLComportSettingsCustom&) = delete;

    TCustomComPort* GetComPort() const { return FComPort; }
    TPersistent* GetOwner() const override;

    TBaudRate GetBaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudRate Value);
    int32_t GetCustomBaudRate() const { return FCustomBaudRate; }
    void SetCustomBaudRate(int32_t Value);
    TComParity* GetParity() const { return FParity.get(); }
    // Copies Value into the owned parity (nil is ignored) and reports a change.
    void SetParity(TComParity* Value);
    TStopBits GetStopBits() const { return FStopBits; }
    void SetStopBits(TStopBits Value);
    TDataBits GetDataBits() const { return FDataBits; }
    void SetDataBits(TDataBits Value);
    TComBuffer* GetBuffer() const { return FBufferSizeSettings.get(); }
    // Copies Value into the owned buffer sizes and reports a change (nil raises EConvertError).
    void SetBuffer(TComBuffer* Value);
    TComFlowControl* GetFlowControl() const { return FFlowControlSettings.get(); }
    // Copies Value into the owned flow control and reports a change (nil raises EConvertError).
    void SetFlowControl(TComFlowControl* Value);
    TComEvents GetEvents() const { return FEvents; }
    void SetEvents(TComEvents Value);
    const QString& GetPort() const { return FPort; }
    void SetPort(const QString& Value);
    // Whether ApplyToComport also puts the port name onto the port. Switching it reports no change.
    bool GetPortAutoApplyOn() const { return FPortAutoApplyOn; }
    void SetPortAutoApplyOn(bool Value) { FPortAutoApplyOn = Value; }

    // Changes inside a bracket are reported once, at the outermost EndUpdate. EndUpdate without
    // BeginUpdate does nothing.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdate.Active(); }

    // Copies every setting of aComPort into this set as one change. False for nil.
    bool LoadFromComport(TCustomComPort* aComPort);
    bool LoadFromComport() { return LoadFromComport(FComPort); }
    // Puts every setting onto aComPort inside the port's own bracket, the port name last and only while
    // PortAutoApplyOn holds. 0 for nil (nothing changes), else 1.
    int ApplyToComport(TCustomComPort* aComPort);
    int ApplyToComport() { return ApplyToComport(FComPort); }
    // Puts only the port name onto aComPort. 0 for nil, else 1.
    int ApplyPortNameToComport(TCustomComPort* aComPort);
    int ApplyPortNameToComport() { return ApplyPortNameToComport(FComPort); }

    // Copies every setting (PortAutoApplyOn too) into another line-settings set, which then reports one
    // change; any other target raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    // Raised for a change outside an update bracket, or once at the end of a bracket with changes.
    TNotifyEvent OnChanged;

protected:
    // The change step: marks the change and reports it unless a bracket is open.
    virtual void DoChanged();

private:
    TCustomComPort* FComPort = nullptr;
    TUpdateCount FUpdate;
    TBaudRate FBaudRate = TBaudRate::brCustom;
    int32_t FCustomBaudRate = 0;
    std::unique_ptr<TComParity> FParity;
    TStopBits FStopBits = TStopBits::sbOneStopBit;
    TDataBits FDataBits = TDataBits::dbFive;
    std::unique_ptr<TComBuffer> FBufferSizeSettings;
    std::unique_ptr<TComFlowControl> FFlowControlSettings;
    TComEvents FEvents;
    QString FPort;
    bool FPortAutoApplyOn = true;
};

// The user's line settings of a port, all of them published.
class TSLComportSettings : public TSLComportSettingsCustom {
public:
    using TSLComportSettingsCustom::TSLComportSettingsCustom;
};
