#pragma once
// The DJ600 device objects: the maker's generic-family device object with the DJ600 engine and the DJ600
// parameter list. The edition object (TDev_HartVtlPelkorDJ600) is the one the network's factory makes; the
// plain one serves the offline parameter editor. What they make is DJ600Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor DJ600Descriptor;

class TDev_HartVtlDJ600 : public TDev_HartVtlModel {
public:
    TDev_HartVtlDJ600(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(DJ600Descriptor, AOwner, DevID, NodeID)
    {
    }
};

// Opens THARTVtlDJ600PelkorPrgWForm ("Pelkor - PYL-3").
class TDev_HartVtlPelkorDJ600 : public TModelEditionDevice<TDev_HartVtlDJ600> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
