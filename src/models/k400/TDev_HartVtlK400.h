#pragma once
// The K400 device objects: the maker's generic-family device object with the K400 engine and the K400
// parameter list. The edition object (TDev_HartVtlPelkorK400) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// K400Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor K400Descriptor;

class TDev_HartVtlK400 : public TDev_HartVtlModel {
public:
    TDev_HartVtlK400(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(K400Descriptor, AOwner, DevID, NodeID)
    {
    }
};

// Opens THARTVtlK400PelkorPrgWForm ("Pelkor - PHX").
class TDev_HartVtlPelkorK400 : public TModelEditionDevice<TDev_HartVtlK400> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
