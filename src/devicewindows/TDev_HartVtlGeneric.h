#pragma once
// The device object of the maker's generic family: the maker's engine (THART_VtlGeneric), the generic
// parameter list "DevVtlGeneric_ParameterList", a status window for every device (it shows the maker's
// four-byte error-and-status word), and a measurement window that also follows the maker's process-value
// commands 128 and 129. The model packages derive their device objects from this class and override the
// same operations for their own engine, windows and list.

#include "devicewindows/TDev_HartGeneric.h"

class THART_VtlGeneric;

class TDev_HartVtlGeneric : public TDev_HartGeneric {
public:
    using TDev_HartGeneric::TDev_HartGeneric;

    // The maker's engine; null when a model's engine is not one.
    THART_VtlGeneric* VtlEngine() const;

    // The status window is handed the error-and-status word of the last maker reply.
    void UpdateDevStatusWinFields() override;
    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlGeneric_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlGeneric_Device"); }
    // The generic rule, then once more after the maker's process values (commands 128 and 129), whatever
    // the options.
    void UpdateDevMeasWinFields() override;
    bool IsDeviceHasStatusWindow() const override { return true; }

protected:
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // A THARTVtlGenericPrgWForm ("Vantrel Generic Device...").
    IDeviceProgWindow* CreateProgWindow() override;
    // A THARTVtlGenericMeasWForm at (mwLeft, mwTop).
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    // A TVtlGenDeviceStatusANDErrorForm, whatever the HART revision.
    IDeviceStatusWindow* CreateStatusWindow() override;
    // A THARTVtlGenTrendWindow.
    IDeviceTrendWindow* CreateTrendWindow() override;
};
