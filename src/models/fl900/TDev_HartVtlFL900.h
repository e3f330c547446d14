#pragma once
// The FL900 device objects: the maker's generic-family device object with the FL900 engine, its
// programming, measurement and status windows and the FL900 parameter list. The edition object
// (TDev_HartVtlPelkorFL900) is the one the network's factory makes; it opens the edition programming
// window.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlFL900 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlFL900_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlFL900_Device"); }

protected:
    // A THART_VtlFL900 owned by AOwner.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlFL900PrgWForm over the engine and the device's parameter holder.
    IDeviceProgWindow* CreateProgWindow() override;
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    IDeviceStatusWindow* CreateStatusWindow() override;
    // The primary value and the loop current only: a float transmitter fills none of the level, totaliser
    // and echo-amplitude values of the maker's generic trend window.
    IDeviceTrendWindow* CreateTrendWindow() override;
};

class TDev_HartVtlPelkorFL900 : public TDev_HartVtlFL900 {
public:
    using TDev_HartVtlFL900::TDev_HartVtlFL900;

protected:
    // The edition's window (THARTVtlFL900PelkorPrgWForm).
    IDeviceProgWindow* CreateProgWindow() override;
};

// Registers the FL900 with the network's factory (the edition object).
void RegisterFL900Package();
