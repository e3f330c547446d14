#pragma once
// The DR600 device objects: the maker's generic-family device object with the DR600 engine and the DR600
// parameter list. The edition object (TDev_HartVtlPelkorDR600) is the one the network's factory makes; the
// plain one serves the offline parameter editor. Until the DR600's own windows exist both open the
// family's windows.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlDR600 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlDR600_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlDR600_Device"); }

protected:
    // A THART_VtlDR600 owned by AOwner.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
};

class TDev_HartVtlPelkorDR600 : public TDev_HartVtlDR600 {
public:
    using TDev_HartVtlDR600::TDev_HartVtlDR600;
};

// Registers the DR600 with the network's factory (the edition object) and with the offline parameter
// editor (the plain object, device type 3).
void RegisterDR600Package();
