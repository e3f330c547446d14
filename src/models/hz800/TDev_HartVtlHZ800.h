#pragma once
// The HZ800 device objects: the maker's generic-family device object with the HZ800 engine and the HZ800
// parameter list. The edition object (TDev_HartVtlPelkorHZ800, "PWR") is the one the network's factory
// makes; the plain one serves the offline parameter editor. Both open the HZ800's own windows.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlHZ800 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlHZ800_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlHZ800_Device"); }

protected:
    // A THART_VtlHZ800 owned by AOwner.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlHZ800PrgWForm with the device's parameter holder.
    IDeviceProgWindow* CreateProgWindow() override;
    // A THARTVtlHZ800MeasWForm at (mwLeft, mwTop).
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    // A THARTVtlHZ800TrendWindow.
    IDeviceTrendWindow* CreateTrendWindow() override;
    // A TVtlHZ800DeviceStatusANDErrorForm.
    IDeviceStatusWindow* CreateStatusWindow() override;
};

class TDev_HartVtlPelkorHZ800 : public TDev_HartVtlHZ800 {
public:
    using TDev_HartVtlHZ800::TDev_HartVtlHZ800;

protected:
    // The edition window, THARTVtlHZ800PelkorPrgWForm.
    IDeviceProgWindow* CreateProgWindow() override;
};

// Registers the HZ800 with the network's factory (the edition object) and with the offline parameter
// editor (the plain object, device type 30).
void RegisterHZ800Package();
