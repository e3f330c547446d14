#pragma once
// The K400 device objects: the maker's generic-family device object with the K400 engine and the K400
// parameter list. The edition object (TDev_HartVtlPelkorK400) is the one the network's factory makes; the
// plain one serves the offline parameter editor. Both open the K400's own windows.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlK400 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlK400_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlK400_Device"); }

protected:
    // A THART_VtlK400 owned by AOwner.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlK400PrgWForm owned by the engine, on the device's parameter holder.
    IDeviceProgWindow* CreateProgWindow() override;
    // A THARTVtlK400TrendWindow on the engine.
    IDeviceTrendWindow* CreateTrendWindow() override;
    // A THARTVtlK400MeasWForm owned by the engine.
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    // A TVtlK400DeviceStatusANDErrorForm owned by the device object.
    IDeviceStatusWindow* CreateStatusWindow() override;
};

class TDev_HartVtlPelkorK400 : public TDev_HartVtlK400 {
public:
    using TDev_HartVtlK400::TDev_HartVtlK400;

protected:
    // The edition window (THARTVtlK400PelkorPrgWForm), made the same way.
    IDeviceProgWindow* CreateProgWindow() override;
};

// Registers the K400 with the network's factory (the edition object) and with the offline parameter
// editor (the plain object, device type 12).
void RegisterK400Package();
