#pragma once
// The maker's engine as a model package would derive it: the supported remote modes and the device-ID
// write can be switched on, as the model packages do.

#include "hart/THART_VtlGeneric.h"

class TestVtlEngine : public THART_VtlGeneric {
public:
    using THART_VtlGeneric::THART_VtlGeneric;

    TRemoteModeEnTypes Supported { TRemoteModeEnType::tRemMEnT_NormalMode, TRemoteModeEnType::tRemMEnT_FactCalMode };
    bool Supports140 = false;

    TRemoteModeEnTypes GetSupportedRemoteModes() const override { return Supported; }
    bool DeviceIsSupportedWriteDevIDCmd140() const override { return Supports140; }
    // A request for a command this engine has no builder of (a model engine's command).
    bool BuildCommand(uint16_t Cmd) { return BuildLongFrame(Cmd); }
};

inline TOwnedObject<TestVtlEngine> NewVtlEngine()
{
    return TOwnedObject<TestVtlEngine>(NewObject<TestVtlEngine>(nullptr));
}

// Every remote mode, as a user who allows them all would set it.
inline TRemoteModeEnTypes AllRemoteModes()
{
    return { TRemoteModeEnType::tRemMEnT_NormalMode, TRemoteModeEnType::tRemMEnT_FactCalMode,
        TRemoteModeEnType::tRemMEnT_SensAndDiagMode };
}
