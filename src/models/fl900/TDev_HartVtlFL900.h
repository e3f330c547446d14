#pragma once
// The FL900 device objects: the maker's generic-family device object with the FL900 engine and the FL900
// parameter list. The edition object (TDev_HartVtlPelkorFL900) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// FL900Descriptor's.

#include "models/common/ModelEditions.h"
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

// Opens THARTVtlFL900PelkorPrgWForm ("Pelkor - PQZ").
class TDev_HartVtlPelkorFL900 : public TModelEditionDevice<TDev_HartVtlFL900> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
