#pragma once
// The GOB900 device objects: the maker's generic-family device object with the GOB900 engine (which gets
// the device's parameter holder) and the GOB900 parameter list. The edition object
// (TDev_HartVtlPelkorGOB900) is the one the network's factory makes; the offline parameter editor offers
// no GOB900.

#include "devicewindows/TDev_HartVtlGeneric.h"

class TDev_HartVtlGOB900 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlGOB900_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlGOB900_Device"); }
    // The family's error and status word, then the engine's command 48 holder.
    void UpdateDevStatusWinFields() override;
    // The family's refresh; after a command 200 reply the window's addressing fields too.
    void UpdateDevProgWinFields() override;

protected:
    // A THART_VtlGOB900 owned by AOwner with this object's parameter holder.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlGOB900PrgWForm over the engine and this object's parameter holder.
    IDeviceProgWindow* CreateProgWindow() override;
    // A THARTVtlGOB900MeasWForm.
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    // A THARTVtlGOB900TrendWindow.
    IDeviceTrendWindow* CreateTrendWindow() override;
    // A TVtlGOB900DeviceStatusANDErrorForm.
    IDeviceStatusWindow* CreateStatusWindow() override;
};

class TDev_HartVtlPelkorGOB900 : public TDev_HartVtlGOB900 {
public:
    using TDev_HartVtlGOB900::TDev_HartVtlGOB900;

protected:
    // The edition window, THARTVtlGOB900PelkorPrgWForm.
    IDeviceProgWindow* CreateProgWindow() override;
};

// Registers the GOB900 with the network's factory (the edition object).
void RegisterGOB900Package();
