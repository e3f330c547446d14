#pragma once
// The HZ800 device objects: the maker's generic-family device object with the HZ800 engine and the HZ800
// parameter list. The edition object (TDev_HartVtlPelkorHZ800) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// HZ800Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor HZ800Descriptor;

class TDev_HartVtlHZ800 : public TDev_HartVtlModel {
public:
    TDev_HartVtlHZ800(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(HZ800Descriptor, AOwner, DevID, NodeID)
    {
    }
};

// Opens THARTVtlHZ800PelkorPrgWForm ("Pelkor - PWR").
class TDev_HartVtlPelkorHZ800 : public TModelEditionDevice<TDev_HartVtlHZ800> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
