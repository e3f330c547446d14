#pragma once
// The DR600 device objects: the maker's generic-family device object with the DR600 engine and the DR600
// parameter list. The edition object (TDev_HartVtlPelkorDR600) is the one the network's factory makes; the
// plain one serves the offline parameter editor. Both open the DR600 windows; the edition object's
// programming window carries the edition texts. The trend window is the family's.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlDR600 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlDR600_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlDR600_Device"); }

protected:
    // A THART_VtlDR600 owned by AOwner.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlDR600PrgWForm (engine owner, the device's parameter holder).
    IDeviceProgWindow* CreateProgWindow() override;
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    IDeviceStatusWindow* CreateStatusWindow() override;
};

class TDev_HartVtlPelkorDR600 : public TDev_HartVtlDR600 {
public:
    using TDev_HartVtlDR600::TDev_HartVtlDR600;

protected:
    // A THARTVtlDR600PelkorPrgWForm ("Pelkor - PYL-8").
    IDeviceProgWindow* CreateProgWindow() override;
};

// Registers the DR600 with the network's factory (the edition object) and with the offline parameter
// editor (the plain object, device type 3).
void RegisterDR600Package();
