#pragma once
// The modem's configuration: operating mode, service-interface baud, loop power and RS, Bluetooth module.
// The engine keeps one as the modem last reported it; the modem port keeps another as the configuration
// the user wants the modem to have. Listeners register links or set OnChanged, OnBeginUpdate and
// OnEndUpdate (the holder base's events).

#include "foundation/TBasePropertyHolder.h"
#include "transport/ZEM908Types.h"

class TZEM908CommandEngine;

class TZEM908CmdEConfigSettings : public TBasePropertyHolder {
public:
    // aOwnerCommandEngine, when given, owns the settings and is told to send the whole configuration
    // whenever a setter is called. Make with NewObject; the settings start at their first values either way.
    explicit TZEM908CmdEConfigSettings(TZEM908CommandEngine* aOwnerCommandEngine = nullptr);

    // The four settings to their first values (HART, 38400, RS only off, module off), without events.
    void Init() override;

    TZEM908CommandEngine* GetCommandEngine() const { return FOwnerCommandEngine; }

    TZEM908ModemMode GetOperatingMode() const { return FOperatingMode; }
    TZEM908SerIntfBaud GetServiceInterfaceBaudSettings() const { return FSerIntfBaudSettings; }
    TZEM908LPRSMode GetLPRSSettings() const { return FLPRSSettings; }
    TZEM908BluetoothModulMode GetBluetoothModuleMode() const { return FBluetoothModulMode; }
    // Each setter stores a different value, marks the change and raises OnChanged outside a bracket;
    // then, changed or not, an owning engine sends the whole configuration unless it is processing a
    // reply (the reply is what set the value).
    void SetOperatingMode(TZEM908ModemMode Value);
    void SetServiceInterfaceBaudSettings(TZEM908SerIntfBaud Value);
    void SetLPRSSettings(TZEM908LPRSMode Value);
    void SetBluetoothModuleMode(TZEM908BluetoothModulMode Value);

    TZEM908ConfigValues Values() const;
    // All four through their setters inside one bracket: listeners see one change, and an owning engine
    // sends the configuration once.
    void SetValues(const TZEM908ConfigValues& Values);

    // Set by a change; cleared by the outermost BeginUpdate and at the end of the outermost bracket, where
    // OnChanged (when something changed) comes before the clearing and OnEndUpdate after it.
    bool IsChanged() const { return FChangedConfSettings; }
    bool IsUpdating() const { return UpdateInProgress(); }

    // Copies the four settings into another configuration, without events.
    void AssignTo(TPersistent* Dest) override;
    // False for nil; else whether all four settings are equal.
    bool IsEqual(const TZEM908CmdEConfigSettings* aEConfigSettings) const;

protected:
    void Changed() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    template <class T> void Store(T& Field, T Value);
    void SendToEngine();

    TZEM908CommandEngine* FOwnerCommandEngine = nullptr;
    TZEM908ModemMode FOperatingMode = TZEM908ModemMode::zemMMode_HART;
    TZEM908SerIntfBaud FSerIntfBaudSettings = TZEM908SerIntfBaud::zemServIntfBaudRate38400;
    TZEM908LPRSMode FLPRSSettings = TZEM908LPRSMode::zemLPRSMode_RSOnlyOff;
    TZEM908BluetoothModulMode FBluetoothModulMode = TZEM908BluetoothModulMode::zemBTMode_Off;
    bool FChangedConfSettings = false;
    bool FSendHeld = false;
};
