#pragma once
// The DR600 device objects: the maker's generic-family device object with the DR600 engine and the DR600
// parameter list. The edition object (TDev_HartVtlPelkorDR600) is the one the network's factory makes; the
// plain one serves the offline parameter editor. Both open the DR600 windows; the edition object's
// programming window carries the edition texts. The trend window is the family's. What they make is
// DR600Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor DR600Descriptor;

class TDev_HartVtlDR600 : public TDev_HartVtlModel {
public:
    TDev_HartVtlDR600(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(DR600Descriptor, AOwner, DevID, NodeID)
    {
    }
};

// Opens THARTVtlDR600PelkorPrgWForm ("Pelkor - PYL-8").
class TDev_HartVtlPelkorDR600 : public TModelEditionDevice<TDev_HartVtlDR600> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
