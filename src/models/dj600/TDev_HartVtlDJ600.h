#pragma once
// The DJ600 device objects: the maker's generic-family device object with the DJ600 engine and the DJ600
// parameter list. The edition object (TDev_HartVtlPelkorDJ600) is the one the network's factory makes; the
// plain one serves the offline parameter editor.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlDJ600 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlDJ600_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlDJ600_Device"); }

protected:
    // A THART_VtlDJ600 owned by AOwner.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlDJ600PrgWForm over the engine and this object's parameter holder.
    IDeviceProgWindow* CreateProgWindow() override;
    // A THARTVtlDJ600MeasWForm.
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    // A TVtlDJ600DeviceStatusANDErrorForm.
    IDeviceStatusWindow* CreateStatusWindow() override;
};

class TDev_HartVtlPelkorDJ600 : public TDev_HartVtlDJ600 {
public:
    using TDev_HartVtlDJ600::TDev_HartVtlDJ600;

protected:
    // The edition window, THARTVtlDJ600PelkorPrgWForm.
    IDeviceProgWindow* CreateProgWindow() override;
};

// Registers the DJ600 with the network's factory (the edition object) and with the offline parameter
// editor (the plain object, device type 4).
void RegisterDJ600Package();
