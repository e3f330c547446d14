#pragma once
// The device object of a model package: the maker's generic-family device object whose engine, parameter
// list and windows come from the package's descriptor. Each package's plain device object
// (TDev_HartVtlDR600, ...) is this class with its descriptor; its edition device object
// (TDev_HartVtlPelkorDR600, ...) differs only in opening the edition programming window.

#include "devicewindows/TDev_HartVtlGeneric.h"

struct TModelDescriptor;

class TDev_HartVtlModel : public TDev_HartVtlGeneric {
public:
    TDev_HartVtlModel(const TModelDescriptor& Model, TComponent* AOwner, int DevID, int NodeID);

    const TModelDescriptor& Model() const { return FModel; }

    // "DevVtl" + model code + "_ParameterList", as the descriptor names it.
    QString GetParametersResourceName() const override;
    // "Vtl" + model code + "_Device".
    QString GetClassName() const override;

protected:
    // The edition device object opens the edition programming window.
    virtual bool EditionWindows() const { return false; }

    // The descriptor's engine, owned by AOwner, with this object's parameter holder; it carries the
    // descriptor's first device type.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    // The descriptor's programming window (the edition one for the edition object) over the engine and this
    // object's parameter holder; none when the engine is not a maker engine (the window needs one).
    IDeviceProgWindow* CreateProgWindow() override;
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    // The descriptor's trend window; the family's where the model has none of its own.
    IDeviceTrendWindow* CreateTrendWindow() override;
    IDeviceStatusWindow* CreateStatusWindow() override;

private:
    const TModelDescriptor& FModel;
};
