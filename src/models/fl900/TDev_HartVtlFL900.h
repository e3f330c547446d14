#pragma once
// The FL900 device objects: the maker's generic-family device object with the FL900 engine and the FL900
// parameter list. The edition object (TDev_HartVtlPelkorFL900) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// FL900Descriptor's.

#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor FL900Descriptor;

class TDev_HartVtlFL900 : public TDev_HartVtlModel {
public:
    TDev_HartVtlFL900(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(FL900Descriptor, AOwner, DevID, NodeID)
    {
    }
};

class TDev_HartVtlPelkorFL900 : public TDev_HartVtlFL900 {
public:
    using TDev_HartVtlFL900::TDev_HartVtlFL900;

protected:
    // THARTVtlFL900PelkorPrgWForm ("Pelkor - PQZ").
    bool EditionWindows() const override { return true; }
};
